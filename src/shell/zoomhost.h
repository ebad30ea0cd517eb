#pragma once

#include <QGraphicsView>
#include <QMargins>
#include <QPointer>

class QGraphicsProxyWidget;

// A window opened from the zoomed main window (a dialog, the calculator,
// the graph, a message box) shown at the zoom. The window itself stays as it
// is, in design pixels, embedded in this view; this view is the desktop
// window that shows it scaled: it maps the mouse back to design pixels,
// carries the window's title, icon, frame and modality, follows its size,
// and goes when the window hides (a dialog's exec() returns as usual). The
// window is never owned here: it is given back, unembedded, when it hides,
// when it is deleted, or when this host goes first.
class ZoomHost : public QGraphicsView
{
    Q_OBJECT
public:
    // Embeds `window`, a top-level widget being shown, at `scale` screen
    // pixels per design pixel; `owner` is the window it belongs to on the
    // screen (the desktop keeps this one above it). The host deletes itself
    // once the window has hidden; whoever makes it deletes it if it is
    // still there when the program ends.
    ZoomHost(QWidget *window, double scale, QWidget *owner);
    ~ZoomHost() override;

    QWidget *hosted() const { return m_window; }
    double scale() const { return m_scale; }
    // The host showing `window`, or null when it is a plain window.
    static ZoomHost *hostOf(const QWidget *window);

    // Shows the host with its inside at `client` (screen pixels); `frame`
    // is the frame expected until the window manager tells its own.
    void showAt(const QRect &client, const QMargins &frame);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize scaled(QSize design) const;
    QMargins frameNow() const;
    void followWindowSize();
    void release();
    void giveFocus();
    void checkFrame();
    void updateNow(QEvent *event);

    QPointer<QWidget> m_window;
    QPointer<QGraphicsProxyWidget> m_proxy;
    QPointer<QWidget> m_owner;
    QMargins m_frame;         // the frame expected, pixels
    double m_scale = 1;       // screen pixels per design pixel
    bool m_resizable = false; // the window can be resized by the user
    bool m_sizing = false;    // this host is resizing itself
    bool m_updating = false;  // the window is bringing its picture up to date
};
