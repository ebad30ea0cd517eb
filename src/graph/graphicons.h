#pragma once

#include <QPixmap>

// The 32 x 32 pictures of the graph window's title band, drawn by the
// program: a printer, two sheets (copy), a disk (save) and a closing cross.
namespace GraphIcons {
QPixmap printer();
QPixmap copy();
QPixmap save();
QPixmap close();
} // namespace GraphIcons
