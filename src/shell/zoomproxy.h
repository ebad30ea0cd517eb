#pragma once

#include <QGraphicsProxyWidget>

// The proxy that shows a window (the page, a dialog) inside a zooming view.
// The mouse behaves as in a window of the desktop: the release goes to the
// widget that was pressed even when that widget did not take the press (a
// picture that acts on release, such as the exercise tab). Qt's proxy would
// lose such a release, and send the next presses to the stale widget.
class ZoomProxy : public QGraphicsProxyWidget
{
    Q_OBJECT
public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};
