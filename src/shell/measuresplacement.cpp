/*
 * Pure rectangle arithmetic: fullScreenBands splits the screen outside the page into a left and a
 * right band, and besideWindow picks a side of the main window's frame and sizes a rectangle that
 * stays within the available area. Neither function touches a widget, so their results depend only
 * on their arguments.
 */
#include "shell/measuresplacement.h"

#include <algorithm>

namespace MeasuresPlacement {

Bands fullScreenBands(const QRect &screen, const QRect &page, int minimumWidth)
{
    Bands b;
    // right() is the last pixel column, so the right band starts one past the page. Worked: a
    // 1920-wide screen with a 1440-wide page at x 240 gives two bands 240 wide, at 0 and at 1680.
    const QRect left(screen.left(), screen.top(), page.left() - screen.left(), screen.height());
    const QRect right(page.right() + 1, screen.top(), screen.right() - page.right(),
                      screen.height());
    // Both bands or neither: if either is too narrow, both stay empty and usable() is false.
    if (left.width() >= minimumWidth && right.width() >= minimumWidth) {
        b.left = left;
        b.right = right;
    }
    return b;
}

QRect besideWindow(const QRect &available, const QRect &mainFrame, const QSize &wanted,
                   const QSize &minimum)
{
    // The frame is clipped to the available area first, so the rooms are measured from its visible
    // part.
    const QRect frame = mainFrame.intersected(available);
    // Room on each side of the main window, inside the available area.
    const int rightRoom = available.right() - frame.right();
    const int leftRoom = frame.left() - available.left();
    const int belowRoom = available.bottom() - frame.bottom();
    const int aboveRoom = frame.top() - available.top();

    // Beside (left or right) first: the view is tall, as the window is.
    const int sideRoom = std::max(rightRoom, leftRoom);
    const int levelRoom = std::max(belowRoom, aboveRoom);
    // Sideways wins when a side holds the minimum width, or when side room per screen height is at
    // least level room per screen width. Worked: on 1920 x 1040 with 100 free beside and 150
    // below, 100 × 1040 < 150 × 1920, so the view goes below.
    const bool sideways = sideRoom >= minimum.width() || sideRoom * available.height() >=
                                                             levelRoom * available.width();
    if (sideways) {
        if (sideRoom <= 0)
            return {};
        const int w = std::min(wanted.width(), sideRoom);
        // Height follows the frame's, at least the minimum (if the screen allows it) and at most
        // the available height; the top is then clamped so the whole height fits.
        const int h = std::clamp(frame.height(), std::min(minimum.height(), available.height()),
                                 available.height());
        const int top = std::clamp(frame.top(), available.top(), available.bottom() + 1 - h);
        // On a tie the right side wins, as below wins over above further down.
        const int left = rightRoom >= leftRoom ? frame.right() + 1 : frame.left() - w;
        return QRect(left, top, w, h);
    }
    if (levelRoom <= 0)
        return {};
    const int h = std::min(wanted.height(), levelRoom);
    const int w = std::clamp(frame.width(), std::min(minimum.width(), available.width()),
                             available.width());
    const int left = std::clamp(frame.left(), available.left(), available.right() + 1 - w);
    const int top = belowRoom >= aboveRoom ? frame.bottom() + 1 : frame.top() - h;
    return QRect(left, top, w, h);
}

} // namespace MeasuresPlacement
