#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QAction;
class QMenu;
class QScreen;
class QWidget;

// The zoom of the program: the main window's design shown larger or smaller
// through Qt's own scaling of the whole application (ZoomScale), so that
// every window, menu, list, tool tip and dialog follows with no code of its
// own. This object only chooses the scale and places the window; it knows no
// window of the program but the one it is given.
//
// The window fits inside its screen's available area, frame included,
// smaller than the zoom asks where the screen is too small; on a screen
// 850 pixels wide or narrower it is maximised. In full screen the design is
// as large as the screen allows. A window larger than its design (maximised,
// full screen) shows the design in its middle: that is the window's own
// layout.
class Zoom : public QObject
{
    Q_OBJECT
public:
    // `window`: the main window (a top-level widget whose design is
    // Design::size() pixels), not yet shown.
    explicit Zoom(QWidget *window);

    int zoom() const { return m_percent; }          // chosen, percent
    double scale() const { return m_scale; }        // shown, over the desktop's scale
    bool fullScreenMode() const { return m_fullScreen; }
    // "Affichage": the zoom steps, larger, smaller, normal size and "Plein
    // écran"; also offered in the window's context menu.
    QMenu *displayMenu() const { return m_menu; }

    // Before the application exists: the zoom remembered in the settings,
    // applied from the start where the scale cannot change later.
    static void prepareStart();

public slots:
    void setZoom(int percent); // to the nearest step within 50 ... 300 %
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void setFullScreenMode(bool on);
    // Sizes the window for the zoom and centres it on its screen.
    void fitToScreen();
    // Sizes the window for the zoom where the user has it: around its
    // centre, moved only as much as needed to stay on the screen.
    void refit();

signals:
    // The user changed the zoom or the full-screen choice.
    void displayChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    void updateChecks();
    void place();
    void applyScale(QScreen *screen, double scale);
    QMargins frame() const;
    void noteUserPlace();
    void checkFrame();
    void watchScreen();
    void sayNextStart();

    QPointer<QWidget> m_window;
    QMenu *m_menu = nullptr;
    QList<QAction *> m_zoomSteps;
    QAction *m_fullScreenAction = nullptr;
    int m_percent = 100;
    double m_scale = 1;         // shown: screen pixels per design pixel, desktop's scale aside
    bool m_fullScreen = false;
    bool m_fitting = false;
    bool m_hasCentre = false;   // false: the next fit centres the window on the screen
    bool m_centred = false;     // centred on the screen, not moved since
    QPoint m_centre;            // centre of the normal window's inside, desktop pixels
    QMargins m_frame;           // the frame last known, desktop pixels
    QPointer<QScreen> m_screen; // the screen the window was last placed on
    int m_wheelAngle = 0;       // eighths of a degree not yet turned into a step
};
