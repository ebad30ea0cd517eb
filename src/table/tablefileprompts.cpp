/*
 * Default file prompts for the table's CSV commands. Export uses a save dialog that proposes
 * tableau.csv and adds the csv suffix to a name typed without one. Import uses the shared open
 * dialog with the same filter. Both return an empty path when cancelled.
 */
#include "table/tablefileprompts.h"

#include "platform/filedialogs.h"

#include <QFileDialog>

namespace {

const QString CsvFilter = QStringLiteral("Tableaux CSV (*.csv *.CSV *.txt);;Tous les fichiers (*)");

} // namespace

QString TableFilePrompts::exportPath(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Exporter le tableau (CSV)"), QString(), CsvFilter);
    FileDialogs::prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("tableau.csv"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TableFilePrompts::importPath(QWidget *parent)
{
    return FileDialogs::openFileName(parent, QStringLiteral("Importer un tableau (CSV)"),
                                     QString(), CsvFilter);
}
