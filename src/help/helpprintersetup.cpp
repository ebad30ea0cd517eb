#include "help/helpprintersetup.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

bool HelpPrinterSetUp::setUp(QPrinter &printer, QWidget *parent, const QString &suggestedPdf)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // No printer on this machine: the page goes to a PDF file.
        QString name =
            QFileDialog::getSaveFileName(parent, QStringLiteral("Imprimer la page"), suggestedPdf,
                                         QStringLiteral("Document PDF (*.pdf)"));
        if (name.isEmpty())
            return false;
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimer la page"));
    return dialog.exec() == QDialog::Accepted;
}
