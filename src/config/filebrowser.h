#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class DriveList;
class FileList;
class FolderList;
class QWidget;

// The drive, folder and file lists of a file dialog, wired together: a drive
// chosen moves the folder list to its root, a folder opened lists its files
// and brings the drive list along. Like a button group, it places its lists
// in the host widget at the positions given (object names Drive1, Dir1 and
// File1) and ties them without a widget of its own, so each dialog keeps its
// lists exactly where it draws them.
class FileBrowser : public QObject
{
    Q_OBJECT
public:
    struct Places
    {
        QRect drives;
        QRect folders;
        QRect files;
    };

    // The file list shows the files matching `pattern` (such as "*.P04"),
    // whatever the letter case of their names.
    FileBrowser(QWidget *host, const Places &places, const QString &pattern);

    QString pattern() const;
    void setPattern(const QString &pattern);

    // The folder shown (the folder list's and the file list's).
    QString folder() const;
    // Moves the lists to `path`; false (and nothing moves) when it cannot be
    // read.
    bool setFolder(const QString &path);
    // Starts on the process's current folder, or the home folder, or the root
    // when neither can be read any more.
    void startOnCurrentFolder();

    // The files listed, in their order.
    int fileCount() const;
    // Highlights the first file and chooses it as a click does; false when
    // the list is empty.
    bool chooseFirstFile();

    void setAccessibleNames(const QString &folders, const QString &files);

signals:
    // The folder shown changed (by the drive list, the folder list or code).
    void folderChanged(const QString &path);
    // A file clicked or reached with the arrow keys (its name, no folder).
    void fileChosen(const QString &name);
    // A file double-clicked or confirmed with Enter.
    void fileActivated(const QString &name);
    // A file double-clicked (fileActivated follows).
    void fileDoubleClicked(const QString &name);

private:
    void driveChosen(const QString &rootPath);
    void foldersMoved(const QString &path);

    DriveList *m_drives;
    FolderList *m_folders;
    FileList *m_files;
};
