#pragma once

#include "platform/surface.h"

#include <QWidget>

// A widget that shows a Surface: it only copies the surface's image to the
// screen; child controls sit on top of it.
class SurfaceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SurfaceWidget(const Surface *surface, QWidget *parent = nullptr);

    const Surface *surface() const { return m_surface; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Surface *m_surface;
};
