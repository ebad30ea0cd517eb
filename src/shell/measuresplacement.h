#pragma once

#include <QRect>

// Where the live view of the measurements goes, in logical pixels of the
// screen. Pure geometry, so that every screen can be tried in a test.
namespace MeasuresPlacement {

// Full screen: the free bands left and right of the page (the page keeps
// its size and place). Empty rects when the screen is not wider than the
// page's 4:3 (a band narrower than `minimumWidth` is no band).
struct Bands
{
    QRect left;
    QRect right;
    bool usable() const { return !left.isEmpty() && !right.isEmpty(); }
};
Bands fullScreenBands(const QRect &screen, const QRect &page, int minimumWidth = 80);

// A window of its own: beside the main window's frame, on the side with the
// most room, wholly inside the screen's available area and never over the
// main window; as tall as the main window where it can be, at most `wanted`
// wide. Where no side has `minimum` width free, the side with the most room
// is taken all the same, squeezed to what is there (still never over the
// main window), or, where no side has any room at all, an empty rect.
QRect besideWindow(const QRect &available, const QRect &mainFrame, const QSize &wanted,
                   const QSize &minimum);

} // namespace MeasuresPlacement
