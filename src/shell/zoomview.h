#pragma once

#include <QDeadlineTimer>
#include <QFont>
#include <QGraphicsView>
#include <QList>
#include <QMargins>
#include <QPointer>

class QAction;
class QActionGroup;
class QGraphicsProxyWidget;
class QMenu;
class ZoomHost;
class ZoomPopup;

// The main window as the user sees it: the unchanged 800 x 600 design
// (`page`) shown at a zoom. At 100 % in a normal window the page itself is
// the window (no view in between: same pixels, same accessible tree, no
// cost); at other zooms and in full screen the page is shown through this
// view, which then is the window. Everything inside the design keeps working in
// design pixels: the view maps the mouse back to them before any control
// sees it, and texts are drawn at the zoomed size, hence sharp; pictures
// are enlarged pixel by pixel, never smoothed.
//
// The window fits inside its screen's available area (frame included),
// smaller than the zoom asks where the screen is too small; on a screen
// 850 pixels wide or narrower it is maximised. In full screen the design is
// as large as the screen allows, centred on a neutral background.
class ZoomView : public QGraphicsView
{
    Q_OBJECT
public:
    // Takes `page` (a top-level widget, not yet shown) and owns it.
    explicit ZoomView(QWidget *page, QWidget *parent = nullptr);
    ~ZoomView() override;

    QWidget *page() const { return m_page; }
    // The window the user sees: the page itself at 100 %, this view otherwise.
    QWidget *shownWindow();
    bool showsPageDirectly() const { return m_direct; }
    // The accessible tree shows the page's controls under this view while
    // the page is shown through it; safe to call more than once, before or
    // after the application exists.
    static void installAccessibility();
    int zoom() const { return m_percent; }              // chosen, percent
    double scale() const { return m_scale; }            // shown, screen pixels per design pixel
    bool fullScreenMode() const { return m_fullScreen; }
    // The zoom of the windows opened from the page (screen pixels per
    // design pixel): the chosen zoom, or in full screen the design's.
    double windowScale() const;

    // "Affichage": the zoom steps, larger, smaller, normal size and
    // "Plein écran"; also offered in the page's context menu.
    QMenu *displayMenu() const { return m_menu; }

    void setVisible(bool visible) override;

public slots:
    void setZoom(int percent); // to the nearest step within 50 ... 300 %
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void setFullScreenMode(bool on);
    void toggleFullScreen();
    // Sizes the window for the zoom and centres it on its screen (at
    // start-up and on another screen).
    void fitToScreen();
    // Sizes the window for the zoom where the user has it: around its
    // centre, moved only as much as needed to stay on the screen.
    void refit();

signals:
    // The user changed the zoom or the full-screen choice.
    void displayChanged();

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    void offerMenuInPage();
    void applyScale(double scale);
    void unfixSize();
    void updateChecks();
    QMargins frameMarginsNow() const;
    void checkFrame();
    void startSettling();
    void coverScreen();
    static bool isDescendantOf(const QWidget *widget, const QWidget *ancestor);
    void keepOnTop(QWidget *window);
    bool hostAtZoom(QWidget *window);
    double popupScale(const QWidget *popup) const;
    void hostPopup(QWidget *popup);
    bool keyEndedPopup(QEvent *event);
    bool pageUpdatedNow(QObject *watched, QEvent *event);
    void zoomPlainWindow(QWidget *window);
    void zoomPlainWindows();
    bool takesPagePlace(const QWidget *window) const;
    QWidget *ownerOnScreen(QWidget *window);
    QMargins expectedFrame() const;
    void watchScreen(QWindow *window);
    QWidget *focusInPage() const;
    bool embedPage();                 // true when the page was on the screen
    bool detachPage();                // true when the view was on the screen
    void revealView(QWidget *focus);
    void revealPage(QWidget *focus);
    void place();
    void noteUserPlace();

    QPointer<QWidget> m_page;
    QGraphicsProxyWidget *m_proxy = nullptr;
    QMenu *m_menu = nullptr;
    QActionGroup *m_zoomGroup = nullptr;
    QList<QAction *> m_zoomSteps;
    QAction *m_fullScreenAction = nullptr;
    int m_percent = 100;
    double m_scale = 1;
    QFont m_toolTipFont; // the tool tips' font at 100 %
    bool m_fullScreen = false;
    bool m_maximised = false;   // a narrow screen: maximised, the design fitted in
    bool m_fitting = false;
    // A moment after the window shows, while the window manager frames and
    // places it: its moves are not the user's, and it goes back where it
    // was placed.
    QDeadlineTimer m_settling{0};
    QRect m_placed;             // where the shown window was placed
    bool m_replaced = false;    // put back once since it showed
    bool m_direct = false;      // the page is the window itself
    QList<QWindow *> m_watchedWindows;
    QList<QPointer<ZoomHost>> m_hosts; // windows opened from the page, at the zoom
    QList<QPointer<ZoomPopup>> m_popups; // their menus and lists, at the zoom
    QList<QPointer<QWidget>> m_plainWindows; // windows of the page that are no dialogs
    QPointer<QWidget> m_keyPopup; // the popup at the zoom a key is going to
    int m_popupKey = 0;           // that key, until its press
    bool m_pageUpdating = false;  // the page is bringing its picture up to date
    QMargins m_frame;           // the window frame last used to fit, pixels
    QPoint m_centre;            // centre of the normal window's inside, screen pixels
    bool m_hasCentre = false;   // false: the next fit centres the window on the screen
    int m_wheelAngle = 0;       // eighths of a degree not yet turned into a step
};
