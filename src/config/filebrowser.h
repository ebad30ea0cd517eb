#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class DriveList;
class FileList;
class FolderList;

// The drive, folder and file lists of a file dialog, wired together: a drive
// chosen moves the folder list to its root, a folder opened lists its files
// and brings the drive list along. The lists (object names Drive1, Dir1 and
// File1) are its children, each at the place the host dialog designed for
// it, in the host's coordinates: the browser lies over the host from its
// top-left corner and is only where its lists are, so a caption or a control
// of the host between two lists stays visible and within reach of the mouse.
class FileBrowser : public QWidget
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

    // Moves the lists to `places`, in the host's coordinates.
    void placeLists(const Places &places);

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
