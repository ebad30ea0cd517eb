#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSizeF>
#include <QString>

class QPrinter;

// One print job on the current printer: a document of pages drawn in
// printer pixels from the printable area's origin, sent when it ends.
class PrintJob
{
public:
    explicit PrintJob(QPrinter *printer);
    ~PrintJob(); // a job still open is ended, so nothing is left half-sent
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Starts the document; false when the printer or the file cannot start.
    bool begin();
    bool isActive() const { return m_painter.isActive(); }

    // The printable area in printer pixels and the printer's resolution.
    double printableWidth() const;
    double printableHeight() const;
    double resolutionX() const;
    double resolutionY() const;

    // Draws a picture with its top-left corner at `topLeft`, scaled to
    // `size` (printer pixels), on the current page.
    void drawPicture(const QImage &picture, QPoint topLeft, QSizeF size);
    // Starts a new page; ends the document (the job goes to the printer).
    bool newPage();
    bool endDoc();

private:
    QPrinter *m_printer;
    QPainter m_painter;
};
