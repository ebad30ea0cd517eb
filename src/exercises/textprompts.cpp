/*
 * Holds the default answers to the exercise menu's questions: both file dialogs start in the
 * process's current directory and list RTF files only, and printing goes through PrinterSetUp,
 * with a PDF named exercice.pdf in that directory offered as the default file.
 */
#include "exercises/textprompts.h"

#include "platform/filedialogs.h"
#include "platform/printersetup.h"

#include <QDir>

namespace {

const QString kTextFilter = QStringLiteral("Texte au format RTF (*.RTF *.rtf)");

} // namespace

QString TextPrompts::textToOpen(QWidget *parent)
{
    return FileDialogs::openFileName(parent, QString(), QDir::currentPath(), kTextFilter);
}

QString TextPrompts::textToSave(QWidget *parent)
{
    // DontConfirmOverwrite asks the save dialog not to confirm overwriting an existing file.
    return FileDialogs::saveFileName(parent, QString(), QDir::currentPath(), kTextFilter,
                                     QFileDialog::DontConfirmOverwrite);
}

bool TextPrompts::setUpPrinter(QWidget *parent, QPrinter &printer)
{
    return PrinterSetUp::choose(printer, parent,
                                QString::fromUtf8("Imprimer le contenu de la fenêtre exercice"),
                                QDir::current().filePath(QStringLiteral("exercice.pdf")));
}
