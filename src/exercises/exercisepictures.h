#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the exercise tab and the exercise browser, from the
// library's resource file.
namespace ExercisePictures {

// The exercise tab BTEXO: a folder tab titled "Exercices", 97 x 19.
QPixmap tab();
// A difficulty marker: a star, lit or not, 24 x 24.
QPixmap marker(bool lit);
// The browser band's open image (a sheet with a green arrow) and close
// image (a red cross), 28 x 28.
QIcon openIcon();
QIcon closeIcon();
// The waiting notice's hourglass, 32 x 32.
QPixmap hourglass();

} // namespace ExercisePictures
