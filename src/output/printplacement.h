#pragma once

#include <QPoint>
#include <QSize>

// Where a picture of the figure goes on a printer page. The picture keeps
// the physical size it has on screen, so it spans its width in screen pixels
// times printer resolution / screen resolution printer pixels.
struct PrintPlacement
{
    static constexpr double ScreenDpi = 96.0; // the figure is designed at 96 dpi

    double printableWidth = 0;  // printer pixels
    double printableHeight = 0; // printer pixels
    double printerDpiX = 600;   // dots per inch
    double printerDpiY = 600;
    double screenDpiX = ScreenDpi;
    double screenDpiY = ScreenDpi;
    bool centreHorizontally = false;
    bool centreVertically = false;

    // The picture's size on the page, in printer pixels (not rounded).
    double printedWidth(QSize picturePx) const;
    double printedHeight(QSize picturePx) const;

    // The top-left corner on the page, in printer pixels from the printable
    // area's origin: centred along an axis whose box is ticked, else at one
    // twentieth of the printable extent.
    QPoint topLeft(QSize picturePx) const;
};
