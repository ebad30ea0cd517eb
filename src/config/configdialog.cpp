#include "config/configdialog.h"

#include "config/drivelist.h"
#include "config/filelist.h"
#include "config/folderlist.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace ConfigDialog {

void setUp(QDialog *dialog, const QString &title, int width, int height)
{
    dialog->setWindowTitle(title);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setFixedSize(width, height);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, QColor(232, 213, 191));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
    if (QWidget *parent = dialog->parentWidget())
        dialog->move(parent->window()->frameGeometry().topLeft() + QPoint(20, 20));
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 121, 25);
    // The Enter key belongs to the lists and the name field, not to a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void startLists(DriveList *drives, FolderList *folders, FileList *files)
{
    if (!folders->setPath(QDir::currentPath()) && !folders->setPath(QDir::homePath()))
        folders->setPath(QDir::rootPath());
    drives->showDriveOf(folders->path());
    files->setPath(folders->path());
}

void changeDrive(const QString &rootPath, DriveList *drives, FolderList *folders)
{
    folders->setPath(rootPath);
    drives->showDriveOf(folders->path());
}

} // namespace ConfigDialog
