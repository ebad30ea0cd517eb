#pragma once

#include "core/limits.h"

#include "platform/surface.h"

#include <QColor>
#include <QImage>
#include <QPointF>

// Positions of the main window's controls that the apparatus figure is laid
// out from, and the positions it sets. Window pixels unless said otherwise.
struct FigureLayout
{
    // Read.
    int enceinteLeft = PistonLimits::EnceinteLeft;     // L
    int enceinteTop = PistonLimits::EnceinteTop;       // T
    int enceinteHeight = PistonLimits::EnceinteHeight; // H
    int pistonLeft = PistonLimits::Start;              // P, the piston already placed
    int thermoLeft = 24;      // tx
    int thermoTop = 72;       // ty
    int thermoWidth = 24;     // w
    int thermoHeight = 457;   // h
    int shape3Width = 3;      // thermo pixels
    int shape3Height = 81;    // thermo pixels
    int label1Left = 368;
    int label1Top = 44;
    int label2Width = 104;
    int labelnLeft = 272;
    int labelnTop = 332;
    int labelnPointSize = 10; // font size of labeln, points
    QColor labelnColour = Qt::black;

    // Set by the figure.
    QPointF aiguillePivot; // first end of the manometer needle
    int label2Left = 0;    // pressure label centred on the dial's axis
    int shape3Left = 0;    // thermo pixels
    int shape3Top = 0;     // thermo pixels
    int enceinteWidth = 0; // restored to P - L - 4
};

// The two gas bottles (image-list entries 1 and 2): 126 x 51, white
// transparent.
struct FigurePictures
{
    QImage airBottle;
    QImage videBottle;
};

// Draws, once, the static apparatus around the particle enclosure: the
// enclosure's gradient (which becomes its background picture), the glass
// cylinder with its volume scale, the pipes, the bottles, the manometer
// dial and the thermometer scale, and the prefixes "V =" and "n".
//   fond     - the main window's persistent image (800 x 600)
//   enceinte - the enclosure's image; left with the width P - L - 4
//   thermo   - the thermometer box's image (w x h)
void dessinenc(Surface &fond, Surface &enceinte, Surface &thermo, FigureLayout &layout,
               const FigurePictures &pictures);
