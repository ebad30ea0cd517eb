#pragma once

#include <QGraphicsView>
#include <QPointer>

class QGraphicsProxyWidget;

// A menu or a list (a combo box's) opened from a window shown at the zoom,
// shown at the same zoom. The popup itself stays as it is, in design
// pixels, and stays the application's popup: it gets the mouse and the
// keyboard as usual (Qt maps them to it through this view) and closes as
// usual. This frameless view is only the picture of it on the screen, where
// the popup asked to be (at the pointer, under its combo box), moved to
// stay on the screen. It goes when the popup hides, giving the popup back,
// unembedded; it never owns it.
class ZoomPopup : public QGraphicsView
{
    Q_OBJECT
public:
    // Embeds `popup`, being shown at its place on the screen, at `scale`
    // screen pixels per design pixel. Deletes itself once the popup hides.
    ZoomPopup(QWidget *popup, double scale);
    ~ZoomPopup() override;

    QWidget *hosted() const { return m_popup; }
    double scale() const { return m_scale; }
    // The view showing `popup`, or null.
    static ZoomPopup *hostOf(const QWidget *popup);

    // Where a popup of `size` (pixels) goes on the screen. At its own size
    // it asked for `asked`, hanging from `anchor` (a point, the pointer, or
    // a rectangle, its combo box): below and right of the anchor, or above
    // or left of it where that is where it asked to be. The same side when
    // the larger popup fits in `available` there, else the other side when
    // it fits there, else moved in.
    static QRect placeOnScreen(QSize size, const QRect &asked, const QRect &anchor,
                               const QRect &available);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void followPopupSize();
    void release();
    void grabInput();

    QPointer<QWidget> m_popup;
    QPointer<QGraphicsProxyWidget> m_proxy;
    double m_scale = 1;
};
