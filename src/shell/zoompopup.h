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
    // Shows this view and gives it the mouse and the keyboard.
    void showOnScreen();
    // The view showing `popup`, or null.
    static ZoomPopup *hostOf(const QWidget *popup);

    // What a popup hangs from on the screen (its combo box, its menu, the
    // pointer), and along which sides of it: it goes before or after the
    // anchor along these; elsewhere it only stays on the screen.
    struct Anchor
    {
        QRect rect;
        Qt::Orientations sides;
    };
    // Where a popup of `size` (pixels) goes on the screen, when at its own
    // size it asked for `asked`: on the same side of its anchor (below the
    // pointer, above it where it asked to be above, its current item over
    // its combo box as it asked), else on the other side where the larger
    // popup fits only there, and moved in to lie in `available`.
    static QRect placeOnScreen(QSize size, const QRect &asked, const Anchor &anchor,
                               const QRect &available);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followPopupSize();
    void release();

    QPointer<QWidget> m_popup;
    QPointer<QGraphicsProxyWidget> m_proxy;
    double m_scale = 1;
};
