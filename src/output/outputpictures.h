#pragma once

#include <QPixmap>

// The pictures of the print dialog, drawn in code: its three buttons and its
// waiting frame.
namespace OutputPictures {
QPixmap printers();  // 32 x 32, a printer
QPixmap cancel();    // 32 x 32, a red cross
QPixmap ok();        // 32 x 32, a printer with a green tick
QPixmap hourglass(); // 32 x 32
} // namespace OutputPictures
