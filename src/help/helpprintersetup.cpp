/*
 * Passes the printer, the parent, the suggested PDF name and one title, given twice, to the
 * platform's printer choice.
 */
#include "help/helpprintersetup.h"

#include "platform/printersetup.h"

bool HelpPrinterSetUp::setUp(QPrinter &printer, QWidget *parent, const QString &suggestedPdf)
{
    const QString title = QStringLiteral("Imprimer la page");
    return PrinterSetUp::choose(printer, parent, title, suggestedPdf, title);
}
