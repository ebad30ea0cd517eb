#pragma once

#include <QSize>

// The main window's design: its controls sit at these pixel positions in an
// 800 x 600 area, whatever size the window is given (a larger window shows
// the design in its middle).
namespace Design {

constexpr int width = 800;  // design pixels
constexpr int height = 600; // design pixels
constexpr QSize size() { return {width, height}; }

// On a screen this wide (desktop pixels) or narrower, the window is maximised.
constexpr bool allowsNormalWindow(int screenWidthPx) { return screenWidthPx > 850; }

} // namespace Design
