#include "config/filebrowser.h"

#include "config/drivelist.h"
#include "config/filelist.h"
#include "config/folderlist.h"

#include <QDir>
#include <QRegion>

FileBrowser::FileBrowser(QWidget *host, const Places &places, const QString &pattern)
    : QWidget(host)
{
    setObjectName(QStringLiteral("FileBrowser"));
    // Created in this order, the lists follow each other in the host's Tab
    // order, after the controls made before the browser.
    m_drives = new DriveList(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_folders = new FolderList(this);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_files = new FileList(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setPattern(pattern);
    placeLists(places);

    connect(m_drives, &DriveList::driveChosen, this, &FileBrowser::driveChosen);
    connect(m_folders, &FolderList::pathChanged, this, &FileBrowser::foldersMoved);
    connect(m_files, &FileList::pathChanged, this, &FileBrowser::folderChanged);
    connect(m_files, &FileList::fileClicked, this, &FileBrowser::fileChosen);
    connect(m_files, &FileList::fileDoubleClicked, this, &FileBrowser::fileDoubleClicked);
    connect(m_files, &FileList::fileDoubleClicked, this, &FileBrowser::fileActivated);
    connect(m_files, &FileList::fileEntered, this, &FileBrowser::fileActivated);
}

void FileBrowser::placeLists(const Places &places)
{
    // The browser's own origin is the host's, so the lists' geometries are
    // the host's coordinates; the mask leaves the rest of the host alone.
    const QRect lists = places.drives | places.folders | places.files;
    setGeometry(0, 0, lists.right() + 1, lists.bottom() + 1);
    m_drives->setGeometry(places.drives);
    m_folders->setGeometry(places.folders);
    m_files->setGeometry(places.files);
    setMask(QRegion(places.drives) + QRegion(places.folders) + QRegion(places.files));
}

QString FileBrowser::pattern() const
{
    return m_files->pattern();
}

void FileBrowser::setPattern(const QString &pattern)
{
    m_files->setPattern(pattern);
}

QString FileBrowser::folder() const
{
    return m_files->path();
}

bool FileBrowser::setFolder(const QString &path)
{
    const QString before = m_folders->path();
    if (!m_folders->setPath(path))
        return false;
    // The folder list was already there (no signal): the other two catch up
    // all the same.
    if (m_folders->path() == before)
        foldersMoved(before);
    return true;
}

void FileBrowser::startOnCurrentFolder()
{
    if (!setFolder(QDir::currentPath()) && !setFolder(QDir::homePath()))
        setFolder(QDir::rootPath());
}

int FileBrowser::fileCount() const
{
    return m_files->count();
}

bool FileBrowser::chooseFirstFile()
{
    if (m_files->count() == 0)
        return false;
    m_files->setCurrentRow(0);
    emit fileChosen(m_files->item(0)->text());
    return true;
}

void FileBrowser::setAccessibleNames(const QString &folders, const QString &files)
{
    m_folders->setAccessibleName(folders);
    m_files->setAccessibleName(files);
}

void FileBrowser::driveChosen(const QString &rootPath)
{
    // A drive that cannot be read leaves the lists where they were; the
    // drive list shows the folder list's drive again.
    m_folders->setPath(rootPath);
    m_drives->showDriveOf(m_folders->path());
    m_files->setPath(m_folders->path());
}

void FileBrowser::foldersMoved(const QString &path)
{
    m_drives->showDriveOf(path);
    m_files->setPath(path);
}
