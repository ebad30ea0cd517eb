#include "help/helpplacement.h"

#include <algorithm>

namespace {

constexpr int kGap = 8;        // pixels between the two windows
constexpr int kNarrowest = 480; // pixels: a narrower free part is no room for the help

// The area of the part of `a` that lies over `b`.
qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

} // namespace

QRect placeHelpWindow(const QRect &screen, const QRect &mainFrame, const QRect &figure,
                      const QSize &wanted, const QSize &minimum, const QMargins &frame)
{
    if (screen.isEmpty())
        return QRect(QPoint(0, 0), wanted);
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // Frame included.
    const int narrowest = std::min(minimum.width() + frameWidth, screen.width());
    const int lowest = std::min(minimum.height() + frameHeight, screen.height());
    int width = std::max(std::min(wanted.width() + frameWidth, screen.width() / 2), narrowest);
    const int height =
        std::max(std::min(wanted.height() + frameHeight, screen.height()), lowest);

    // The free parts of the screen on either side of the main window.
    const int freeRight = screen.x() + screen.width() - (mainFrame.x() + mainFrame.width()) - kGap;
    const int freeLeft = mainFrame.x() - screen.x() - kGap;
    int x = 0;
    if (std::max(freeRight, freeLeft) >= std::max(std::min(width, kNarrowest), narrowest)) {
        width = std::min(width, std::max(freeRight, freeLeft));
        x = freeRight >= freeLeft ? mainFrame.x() + mainFrame.width() + kGap
                                  : mainFrame.x() - kGap - width;
    } else {
        // No room beside: against the screen's side that hides the least
        // of the figure.
        const QRect kept = figure.isEmpty() ? mainFrame : figure;
        const int right = screen.x() + screen.width() - width;
        const int left = screen.x();
        const auto hidden = [&](int at) {
            return overlap(QRect(at, screen.y(), width, screen.height()), kept);
        };
        x = hidden(left) < hidden(right) ? left : right;
    }
    x = std::clamp(x, screen.x(), screen.x() + screen.width() - width);
    const int y =
        std::clamp(mainFrame.y(), screen.y(), screen.y() + screen.height() - height);
    return QRect(x, y, width, height).marginsRemoved(frame);
}
