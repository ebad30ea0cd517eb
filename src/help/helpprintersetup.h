#pragma once

#include <QString>

class QPrinter;
class QWidget;

// Where the help window prints its page: by default the print dialog, or,
// on a machine without printer, the name of a PDF file (`suggestedPdf` is
// offered). False when the user cancels. Tests replace it to print without
// any dialog.
class HelpPrinterSetUp
{
public:
    virtual ~HelpPrinterSetUp() = default;

    virtual bool setUp(QPrinter &printer, QWidget *parent, const QString &suggestedPdf);
};
