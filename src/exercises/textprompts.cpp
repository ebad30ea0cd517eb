#include "exercises/textprompts.h"

#include "platform/printersetup.h"

#include <QDir>
#include <QFileDialog>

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
    return PrinterSetUp::choose(printer, parent,
                                QString::fromUtf8("Imprimer le contenu de la fenêtre exercice"),
                                QDir::current().filePath(QStringLiteral("exercice.pdf")));
}
