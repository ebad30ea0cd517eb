/*
 * Prepares a QPrinter before printing. When the machine lists no printer, the user names a PDF
 * file in the shared save dialog and the printer switches to PDF output into that file; otherwise
 * Qt's print dialog edits the printer in place. A cancel in either dialog gives false.
 */
#include "platform/printersetup.h"

#include "platform/filedialogs.h"
#include "platform/picturefile.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

bool PrinterSetUp::choose(QPrinter &printer, QWidget *parent, const QString &pdfTitle,
                          const QString &suggestedPdf, const QString &printDialogTitle)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // No printer on this machine: the document goes to a PDF file.
        const QString name = askPdfFile(parent, pdfTitle, suggestedPdf);
        if (name.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    if (!printDialogTitle.isEmpty())
        dialog.setWindowTitle(printDialogTitle);
    return dialog.exec() == QDialog::Accepted;
}

QString PrinterSetUp::askPdfFile(QWidget *parent, const QString &title, const QString &suggested)
{
    QString name = FileDialogs::saveFileName(parent, title, suggested, PictureFile::pdfFilter());
    // Only a bare name gets ".pdf": a name typed with some other extension keeps it unchanged.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    return name;
}
