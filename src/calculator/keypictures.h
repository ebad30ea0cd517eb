#pragma once

#include "calculator/calculatorkeys.h"

#include <QImage>

// The pictures of the keys that show a sign rather than a text: e to the x,
// 10 to the x, x to the y, x squared, the radical, division and backspace
// signs and pi: black on a transparent image of the given size (pixels),
// from the program's picture files; KeyPicture::None gives a null image.
QImage keyPicture(KeyPicture picture, QSize size = QSize(30, 18));
