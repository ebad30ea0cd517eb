/*
 * Asks OK/Cancel questions through a standard message box and opens local files with the desktop's
 * viewer.
 */
#include "shell/prompts.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

bool Prompts::okCancel(QWidget *parent, const QString &text, const QString &title)
{
    // Any answer but OK returns false.
    return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

bool Prompts::openDocument(const QString &path)
{
    // The local path becomes a file URL first.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
