#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QString>

// A picture shown by a control, with the control's top-left corner in
// pixels of the main window.
struct PlacedPicture
{
    QImage image;
    QPoint pos;
};

// What a label shows: its caption, its place and size in window pixels, its
// font and its text colour.
struct LabelSnapshot
{
    QString text;
    QRect geometry;
    QFont font;
    QColor colour;
};

// The state of the main window's figure at one moment, as the copies and the
// prints of the figure need it: the window's persistent image (background and
// apparatus, no control) and every control that shows the current state, at
// its place in window pixels.
struct FigureSnapshot
{
    QImage window; // the main window's persistent image

    PlacedPicture enceinte; // the enclosure as shown: background and particles
    PlacedPicture piston;   // the piston's picture
    PlacedPicture thermo;   // the thermometer box's image
    QRect Shape1;           // the piston face and rod, window pixels
    QRect Shape3;           // the thermometer column, pixels of thermo
    QLineF aiguille;        // the manometer needle, window pixels
    PlacedPicture poigaz;   // the valves, with the picture each shows now
    PlacedPicture poivide;

    LabelSnapshot Label1; // volume
    LabelSnapshot Label2; // pressure
    LabelSnapshot Label4; // "Quantité de matière:"
    LabelSnapshot Label5; // "air"
    LabelSnapshot Label6; // "vide"
    LabelSnapshot labeln; // amount
    LabelSnapshot Label7; // amount's exponent
    LabelSnapshot Label8; // " mol"
    LabelSnapshot LabelT; // temperature
};
