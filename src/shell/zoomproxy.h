#pragma once

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QRegion>

// The proxy that shows a window (the page, a dialog) inside a zooming view.
// The mouse behaves as in a window of the desktop: the release goes to the
// widget that was pressed even when that widget did not take the press (a
// picture that acts on release, such as the exercise tab). Qt's proxy would
// lose such a release, and send the next presses to the stale widget.
//
// Only what changed is drawn again. Qt's proxy draws every widget in the
// bounding rectangle of the exposed area, and the view grows each changed
// rectangle by a pixel on every side, which at a zoom reaches the widgets
// next to it: every frame of the animation drew the piston's rod and a ring
// of the figure around the gas. This proxy draws the exposed region itself,
// shrunk back to the pixels that may have changed.
class ZoomProxy : public QGraphicsProxyWidget
{
    Q_OBJECT
public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    // The part of `exposed` (a view's paint region, in viewport pixels) that
    // must be drawn again: the region shrunk by one pixel, the viewport's
    // outside `area` counting as exposed, plus any part too thin to be a
    // changed rectangle grown by a pixel, kept whole.
    static QRegion changedPart(const QRegion &exposed, const QRect &area);

    // `widget` shown in `view` through a new proxy in a scene of its own,
    // the view set up as a window shown at a zoom is: no frame, no scroll
    // bars, pictures smoothed only when shrunk, no anchors, `scale` screen
    // pixels a design pixel. Returns the proxy.
    static ZoomProxy *showIn(QGraphicsView *view, QWidget *widget, double scale);

    // The view of kind `View` that shows `widget` through its proxy, if any.
    template <class View>
    static View *viewShowing(const QWidget *widget)
    {
        const QGraphicsProxyWidget *proxy = widget ? widget->graphicsProxyWidget() : nullptr;
        if (!proxy || !proxy->scene())
            return nullptr;
        const QList<QGraphicsView *> views = proxy->scene()->views();
        for (QGraphicsView *view : views)
            if (auto *shown = qobject_cast<View *>(view); shown && shown->hosted() == widget)
                return shown;
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void watch(QWidget *viewport);
    // The widget whose drawing alone gives `area` (in `page`'s pixels,
    // changed to that widget's): the deepest opaque widget holding it with
    // nothing above it there; `page` itself at worst.
    static QWidget *owner(QWidget *page, QRect &area);

    QPointer<QWidget> m_viewport;
    QRegion m_exposed;      // the viewport's paint region being drawn
    bool m_exposedKnown = false;
};
