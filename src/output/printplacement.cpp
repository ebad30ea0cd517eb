/*
 * Sizes and places a picture on the printer page from the fields of PrintPlacement.
 */
#include "output/printplacement.h"

#include "core/rounding.h"

double PrintPlacement::printedWidth(QSize picturePx) const
{
    return picturePx.width() * printerDpiX / screenDpiX;
}

double PrintPlacement::printedHeight(QSize picturePx) const
{
    return picturePx.height() * printerDpiY / screenDpiY;
}

QPoint PrintPlacement::topLeft(QSize picturePx) const
{
    // Example: with a printable width of 6000 and a 797-pixel picture at 600 dpi, centring gives
    // nintInt(509.375); otherwise the result is nintInt(300).
    const int x = centreHorizontally ? nintInt((printableWidth - printedWidth(picturePx)) / 2)
                                     : nintInt(printableWidth / 20);
    const int y = centreVertically ? nintInt((printableHeight - printedHeight(picturePx)) / 2)
                                   : nintInt(printableHeight / 20);
    return {x, y};
}
