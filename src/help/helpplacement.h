#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where the help window opens, from rectangles alone (global, logical
// pixels): beside the main window in the free part of the screen, at most
// half the screen's width and wholly inside the screen; where no free part
// is wide enough, over the side of the main window that hides the least of
// its figure (the piston's side when both hide as much).
//
// `screen` is the screen's available area, `mainFrame` the main window as
// the user sees it, frame included, `figure` the part of it to keep in
// sight (empty: the whole main window), `wanted` the help window's own
// size and `minimum` the smallest it can take, `frame` its window frame's
// margins. A free part narrower than the minimum is no room for it; the
// minimum goes before half the screen, never beyond the screen. The result
// is the help window's geometry, frame excluded.
QRect placeHelpWindow(const QRect &screen, const QRect &mainFrame, const QRect &figure,
                      const QSize &wanted, const QSize &minimum, const QMargins &frame);
