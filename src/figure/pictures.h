#pragma once

#include <QImage>

// The program's own pictures, drawn in code.
namespace Pictures {
QImage valveOpen();   // 32 x 32, the valve handle along the pipe
QImage valveClosed(); // 32 x 32, the valve handle across the pipe
QImage piston();      // 32 x 32, the piston's grip
QImage bottle(bool green); // 126 x 51, lying horizontally, white background
} // namespace Pictures
