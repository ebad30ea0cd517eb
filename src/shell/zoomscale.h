#pragma once

class QScreen;

// The one lever of the zoom: Qt's own scaling of every window of the
// program on a screen (its device pixel ratio), on top of the desktop's.
// Every window, menu, list, tool tip, dialog and the accessible tree follow
// it with no code of their own. Where Qt lets the program change it while it
// runs (a build with Qt's private high-DPI interface), the change is at
// once; otherwise the scale is set once, before the application starts.
namespace ZoomScale {

// True when the scale can change while the program runs.
bool live();

// The program's own factor on `screen` (1: the desktop's scale alone).
double factor(const QScreen *screen);

// Changes it. Every top-level window on the screen keeps its size in
// logical pixels (so it grows or shrinks on the screen) and its centre,
// inside the screen's available area; its texts, pictures and buffers follow
// the new ratio. False when the scale cannot change while the program runs.
bool setFactor(QScreen *screen, double factor);

// Before the application exists: every screen at `factor` on top of the
// desktop's scale (the start-up scale of a build that cannot change it
// later). Nothing where the scale changes live.
void setStartFactor(double factor);

} // namespace ZoomScale
