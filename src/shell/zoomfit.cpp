/*
 * Computes the zoom steps and where the scaled main window goes. zoomIn, zoomOut and snap keep a
 * percent on 25 % steps within 50 ... 300. fitScaleOf finds the largest scale at which a design
 * fits an area. placeWindow turns a percent into a framed window centred in the available area,
 * and placeAround recentres that size through centredOn and keepInside.
 */
#include "shell/zoomfit.h"

#include <algorithm>
#include <cmath>

namespace ZoomFit {

int zoomIn(int percent)
{
    // Integer division drops any part step: 110 gives (4 + 1) * 25 = 125; 300 gives 325, capped to
    // 300.
    const int next = (std::clamp(percent, minimumPercent, maximumPercent) / stepPercent + 1) *
                     stepPercent;
    return std::min(next, maximumPercent);
}

int zoomOut(int percent)
{
    const int clamped = std::clamp(percent, minimumPercent, maximumPercent);
    // Rounds up before stepping down: 110 gives 5 - 1 = 4, so 100; 100 gives 75; 50 gives 25,
    // raised to 50.
    const int below = (clamped + stepPercent - 1) / stepPercent - 1;
    return std::max(below * stepPercent, minimumPercent);
}

int snap(int percent)
{
    const int clamped = std::clamp(percent, minimumPercent, maximumPercent);
    // Adding half a step rounds to the nearest: 112 gives 100, 113 gives 125.
    return (clamped + stepPercent / 2) / stepPercent * stepPercent;
}

double fitScale(QSize area, double limit)
{
    return fitScaleOf(QSize(designWidth, designHeight), area, limit);
}

double fitScaleOf(QSize design, QSize area, double limit)
{
    // The max with 1 keeps an empty design from dividing by zero.
    const double fit = std::min(static_cast<double>(area.width()) / std::max(design.width(), 1),
                                static_cast<double>(area.height()) / std::max(design.height(), 1));
    // Whole 1/200 steps, with a little room for the division's rounding.
    const double stepped = std::floor(std::min(fit, limit) * 200.0 + 1e-9) / 200.0;
    return std::max(stepped, 0.05);
}

Placement placeWindow(const QRect &available, const QMargins &frame, int percent)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    Placement p;
    // The frame is taken off the area first; 150 % becomes a limit of 1.5.
    p.scale = fitScale(QSize(available.width() - frameWidth, available.height() - frameHeight),
                       percent / 100.0);
    const int width = static_cast<int>(std::lround(designWidth * p.scale));
    const int height = static_cast<int>(std::lround(designHeight * p.scale));
    const int left = available.x() + (available.width() - width - frameWidth) / 2;
    const int top = available.y() + (available.height() - height - frameHeight) / 2;
    p.client = QRect(left + frame.left(), top + frame.top(), width, height);
    return p;
}

QPoint centreOf(const QRect &client)
{
    return {client.x() + client.width() / 2, client.y() + client.height() / 2};
}

QRect keepInside(const QRect &outer, const QRect &available)
{
    QRect r = outer;
    // Right and bottom are moved in before left and top, so a rectangle larger than the area ends
    // with its top-left corner inside.
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

QRect centredOn(QSize size, QPoint centre, const QMargins &frame, const QRect &available)
{
    const QRect client(centre.x() - size.width() / 2, centre.y() - size.height() / 2,
                       size.width(), size.height());
    // The frame is added before moving, so the title bar is kept inside as well.
    return keepInside(client.marginsAdded(frame), available).marginsRemoved(frame);
}

Placement placeAround(const QRect &available, const QMargins &frame, int percent, QPoint centre)
{
    Placement p = placeWindow(available, frame, percent);
    p.client = centredOn(p.client.size(), centre, frame, available);
    return p;
}

} // namespace ZoomFit
