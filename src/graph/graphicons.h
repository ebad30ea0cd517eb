#pragma once

#include <QPixmap>

// The three 32 x 32 pictures of the graph window's title band, drawn by the
// program: a printer, two sheets (copy) and a closing cross.
namespace GraphIcons {
QPixmap printer();
QPixmap copy();
QPixmap close();
} // namespace GraphIcons
