#include "table/tablefileprompts.h"

#include <QFileDialog>

namespace {

const QString CsvFilter = QStringLiteral("Tableaux CSV (*.csv *.CSV *.txt);;Tous les fichiers (*)");

} // namespace

QString TableFilePrompts::exportPath(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Exporter le tableau (CSV)"), QString(), CsvFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("tableau.csv"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TableFilePrompts::importPath(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Importer un tableau (CSV)"),
                                        QString(), CsvFilter);
}
