#pragma once

#include "shell/design.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The geometry of the zoomed main window: the zoom steps, and where the
// window goes so that all of it, frame included, lies inside the screen's
// available area. The design is 800 x 600 design pixels; a scale of 1 shows
// one design pixel per desktop pixel (a pixel of the screen at the
// desktop's own scale).
namespace ZoomFit {

constexpr int designWidth = Design::width;   // design pixels
constexpr int designHeight = Design::height; // design pixels
constexpr int minimumPercent = 50;
constexpr int maximumPercent = 300;
constexpr int stepPercent = 25;
constexpr int defaultPercent = 100;

// The next zoom step up or down, kept within 50 ... 300 %.
int zoomIn(int percent);
int zoomOut(int percent);
// A zoom read from outside (settings): the nearest step within the range.
int snap(int percent);

// The largest scale, at most `limit`, at which the design fits `area`
// (pixels); a multiple of 1/200, so that the design's width and height are
// whole pixels. Never below 0.05.
double fitScale(QSize area, double limit);
// The same for a window of `design` design pixels.
double fitScaleOf(QSize design, QSize area, double limit);

struct Placement
{
    double scale = 1;  // screen pixels per design pixel
    QRect client;      // the window's inside, frame excluded (screen pixels)
};

// The window at `percent` %, or smaller where the screen is too small, its
// frame (margins around the inside) included, centred in `available`.
Placement placeWindow(const QRect &available, const QMargins &frame, int percent);

// The same window kept where the user has it: its inside centred on
// `centre` (the centre of the window as it was), moved only as much as
// needed for all of it, frame included, to lie in `available`; where it
// cannot, its top-left corner (the title bar) stays on the screen.
Placement placeAround(const QRect &available, const QMargins &frame, int percent, QPoint centre);

// The centre used by placeAround for a window's inside (screen pixels):
// growing and shrinking again around it brings the window back to its
// first place.
QPoint centreOf(const QRect &client);

// A window of `size` (its inside, pixels) centred on `centre`, moved only
// as much as needed for all of it, frame included, to lie in `available`.
QRect centredOn(QSize size, QPoint centre, const QMargins &frame, const QRect &available);

// `outer` moved as little as possible to lie inside `available`; its
// top-left corner stays inside where both cannot.
QRect keepInside(const QRect &outer, const QRect &available);

} // namespace ZoomFit
