#pragma once

#include <QRect>
#include <QSize>

class Surface;
struct FigureSnapshot;

// Composes the pictures of the figure that are copied or printed, on the
// off-screen picture Picture1: a rectangle of the main window's persistent
// image, with the controls that show the current state drawn over it at the
// same relative places.
namespace FigureComposer {

// The whole figure: everything below the row of buttons, full width.
inline constexpr QRect WholeSource{0, 44, 797, 500}; // window pixels
inline constexpr QSize WholeSize{797, 500};
// The cylinder alone, its scale and the piston. The source is 200 rows high
// but the picture keeps only its top 193 rows.
inline constexpr QRect CylinderSource{55, 64, 742, 200}; // window pixels
inline constexpr QSize CylinderSize{742, 193};
// Picture1 between two uses.
inline constexpr QSize IdleSize{2, 2};

// The whole figure (797 x 500): window image, enclosure, piston, thermometer,
// needle, piston rod, thermometer column, valves and readout labels, in this
// order. Picture1 keeps the font and colours of the last label written.
void composeWholeFigure(Surface &Picture1, const FigureSnapshot &figure);

// The cylinder alone (742 x 193): window image, enclosure, piston, rod.
void composeCylinder(Surface &Picture1, const FigureSnapshot &figure);

// Clears Picture1 and brings it back to its idle 2 x 2 size.
void release(Surface &Picture1);

} // namespace FigureComposer
