#pragma once

#include <QString>

class QPrinter;
class QWidget;

// Where a document is printed: the print dialog, or, on a machine without any
// printer, a PDF file the user names in a save dialog.
class PrinterSetUp
{
public:
    // Sets `printer` up. With no printer installed, the save dialog titled
    // `pdfTitle` proposes `suggestedPdf` and the printer writes PDF to the
    // file chosen; otherwise the print dialog opens, titled
    // `printDialogTitle` (Qt's own title when empty). False when the user
    // cancels.
    static bool choose(QPrinter &printer, QWidget *parent, const QString &pdfTitle,
                       const QString &suggestedPdf, const QString &printDialogTitle = QString());

    // The save dialog of a PDF file: the name chosen, ".pdf" added when it
    // has no extension; empty when the user cancels.
    static QString askPdfFile(QWidget *parent, const QString &title, const QString &suggested);
};
