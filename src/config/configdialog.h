#pragma once

#include <QString>

class DriveList;
class FileList;
class FolderList;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// What the open and save dialogs share: their look and the start of their
// three linked lists.
namespace ConfigDialog {

// Fixed border, no minimise, maximise or close box, the background
// RGB(232, 213, 191), placed 20 pixels right of and below the main window's
// top-left corner.
void setUp(QDialog *dialog, const QString &title, int width, int height);

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y);
QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y);

// The lists start on the process's current folder (or, when it cannot be
// read any more, the home folder).
void startLists(DriveList *drives, FolderList *folders, FileList *files);

// A new drive chosen: the folder list goes there (an unreadable drive leaves
// it where it was), the drive list shows the folder list's drive again.
void changeDrive(const QString &rootPath, DriveList *drives, FolderList *folders);

} // namespace ConfigDialog
