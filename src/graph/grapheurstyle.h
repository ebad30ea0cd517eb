#pragma once

#include "core/rounding.h"

#include <QColor>
#include <QFont>
#include <QString>

// The graph window's colours, sizes and type, shared by its window and its
// drawing.
namespace GrapheurStyle {

inline const QColor panelGrey(192, 192, 192);
inline const QColor darkGrey(128, 128, 128);
inline const QColor bandColour(0, 128, 128);
inline const QColor axisColour(0, 0, 128);  // axes, arrow heads, scale lines
inline const QColor pointColour(255, 0, 0); // marks and joining lines
inline const QColor headingColour(0, 0, 255);
inline const QColor modelColour(0, 128, 0); // the fitted model's curve and equation
inline const QColor messageColour(128, 0, 0);

inline constexpr int panelWidth = 158;  // pixels
inline constexpr int bandHeight = 41;   // pixels
inline constexpr int pictureSide = 501; // pixels
inline constexpr int designWidth = 800; // pixels: the main window the icons were placed for
inline constexpr int modelTop = 462;    // pixels: the separator above the "Modélisation" panel

// Margins of the handed-in sheet around the picture, in pixels.
inline constexpr int sheetLeft = 84;
inline constexpr int sheetTop = 52;
inline constexpr int sheetRight = 40;
inline constexpr int sheetBottom = 96; // graduations, axis title and three lines of the model

inline const QString designFace = QStringLiteral("Liberation Sans");

inline QFont typeFace(int points, bool bold)
{
    QFont f(designFace);
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The same type in pixels, so that it keeps its size on any device the
// graph is drawn on (window, picture, printer).
inline QFont pixelFace(int points, bool bold)
{
    QFont f(designFace);
    f.setPixelSize(nintInt(points * 96.0 / 72.0));
    f.setBold(bold);
    return f;
}

} // namespace GrapheurStyle
