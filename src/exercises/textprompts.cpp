#include "exercises/textprompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString kTextFilter = QStringLiteral("Texte au format RTF (*.RTF *.rtf)");

} // namespace

QString TextPrompts::textToOpen(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QDir::currentPath(), kTextFilter);
}

QString TextPrompts::textToSave(QWidget *parent)
{
    return QFileDialog::getSaveFileName(parent, QString(), QDir::currentPath(), kTextFilter,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

bool TextPrompts::setUpPrinter(QWidget *parent, QPrinter &printer)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // No printer on this machine: the text goes to a PDF file.
        QString name = QFileDialog::getSaveFileName(
            parent, QString::fromUtf8("Imprimer le contenu de la fenêtre exercice"),
            QDir::current().filePath(QStringLiteral("exercice.pdf")),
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
    return dialog.exec() == QDialog::Accepted;
}
