/*
 * Lists the files of one folder whose names match a pattern, whatever their case, and turns
 * clicks, double-clicks, key moves and Enter into signals that carry the file name. setPath checks
 * the folder with FolderList::listableFolder, stores it and lists it again. setPattern lists the
 * same folder again with the new pattern. refresh rebuilds the items from disk each time.
 * pathChanged goes out only when the clean path differs, so setting the same folder again relists
 * it quietly.
 */
#include "config/filelist.h"

#include "config/folderlist.h"

#include <QDir>
#include <QKeyEvent>

FileList::FileList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit fileClicked(item->text()); });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { emit fileDoubleClicked(item->text()); });
}

bool FileList::setPath(const QString &path)
{
    const QString clean = FolderList::listableFolder(path);
    if (clean.isEmpty())
        return false;
    // Compared before m_path is overwritten; the folder is listed again even when unchanged, which
    // picks up files added since.
    const bool changed = clean != m_path;
    m_path = clean;
    refresh();
    if (changed)
        emit pathChanged(m_path);
    return true;
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    refresh();
}

void FileList::refresh()
{
    clear();
    // Before the first setPath there is no folder, so a pattern set then (as FileBrowser does)
    // lists nothing.
    if (m_path.isEmpty())
        return;
    // Name filters without QDir::CaseSensitive match whatever the case.
    const QStringList names = QDir(m_path).entryList({m_pattern}, QDir::Files | QDir::Hidden,
                                                     QDir::Name | QDir::IgnoreCase);
    addItems(names);
}

QString FileList::fileName() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->text() : QString();
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    // Enter with nothing highlighted falls through to QListWidget's own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        emit fileEntered(currentItem()->text());
        event->accept();
        return;
    }
    // Moving through the list with the keys picks a file as a click does.
    const QListWidgetItem *before = currentItem();
    QListWidget::keyPressEvent(event);
    // Only a change of the highlighted item counts, so Up on the first row emits nothing.
    if (currentItem() && currentItem() != before)
        emit fileClicked(currentItem()->text());
}
