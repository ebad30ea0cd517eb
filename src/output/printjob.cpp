/*
 * Wraps a QPrinter and one QPainter on it. begin() opens the painter, drawPicture() draws on the
 * current page and newPage() moves to the next one; endDoc() or the destructor ends the painter,
 * which sends the document.
 */
#include "output/printjob.h"

#include <QPrinter>

PrintJob::PrintJob(QPrinter *printer) : m_printer(printer) {}

PrintJob::~PrintJob()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PrintJob::begin()
{
    if (!m_printer)
        return false;
    // Calling begin() on a job that has already started does nothing and reports success.
    if (m_painter.isActive())
        return true;
    return m_painter.begin(m_printer);
}

double PrintJob::printableWidth() const
{
    // QPrinter's width and height give the printable area in device pixels; without a printer,
    // every size and resolution here is 0.
    return m_printer ? m_printer->width() : 0;
}

double PrintJob::printableHeight() const
{
    return m_printer ? m_printer->height() : 0;
}

double PrintJob::resolutionX() const
{
    return m_printer ? m_printer->logicalDpiX() : 0;
}

double PrintJob::resolutionY() const
{
    return m_printer ? m_printer->logicalDpiY() : 0;
}

void PrintJob::drawPicture(const QImage &picture, QPoint topLeft, QSizeF size)
{
    if (!m_painter.isActive() || picture.isNull())
        return;
    // Pixels stay sharp: the figure is a screen picture enlarged to its
    // physical size.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Exact colours in a PDF too (not JPEG).
    m_painter.setRenderHint(QPainter::LosslessImageRendering, true);
    m_painter.drawImage(QRectF(topLeft, size), picture);
}

bool PrintJob::newPage()
{
    // Both return false on a job that never began or has already ended.
    return m_painter.isActive() && m_printer->newPage();
}

bool PrintJob::endDoc()
{
    return m_painter.isActive() && m_painter.end();
}
