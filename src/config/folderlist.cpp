/*
 * Shows a folder as the chain of folders from the root down to it, followed by the folders inside
 * it. Each item keeps its full path under PathRole, so opening an item never depends on its
 * indented display text. setPath rebuilds the whole list each time. Double-click and Enter both go
 * through setPath, so a folder that cannot be read leaves the items and m_path as they were.
 * listableFolder is the check FileList uses as well.
 */
#include "config/folderlist.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace {
// The full path is kept in the item's data, because the shown text has indentation and native
// separators.
constexpr int PathRole = Qt::UserRole;
}

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { setPath(item->data(PathRole).toString()); });
}

QString FolderList::listableFolder(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // A folder must be readable to list its entries and executable to enter it.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return {};
    return QDir::cleanPath(info.absoluteFilePath());
}

bool FolderList::setPath(const QString &path)
{
    const QString clean = listableFolder(path);
    if (clean.isEmpty())
        return false;

    QStringList chain;
    // For "/usr/share/doc" the chain becomes "/", "/usr", "/usr/share", "/usr/share/doc"; cdUp
    // fails at the root and ends the loop.
    for (QDir dir(clean);;) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    QStringList children;
    // QDir lists a link to a device among the folders: only what leads to a
    // folder is one.
    for (const QString &child : QDir(clean).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                      QDir::Name | QDir::IgnoreCase))
        if (QFileInfo(QDir(clean).filePath(child)).isDir())
            children.append(child);

    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    QListWidgetItem *current = nullptr;
    for (int level = 0; level < chain.size(); ++level) {
        // The root is shown whole, the others by their last name only, two spaces per level:
        // "/usr/share" at level 2 shows as four spaces then "share".
        const QString name =
            level == 0 ? QDir::toNativeSeparators(chain[0]) : QFileInfo(chain[level]).fileName();
        auto *item = new QListWidgetItem(open, QString(level * 2, u' ') + name, this);
        item->setData(PathRole, chain[level]);
        current = item;
    }
    // Subfolders sit one level past the last chain entry: with four chain entries they get eight
    // spaces.
    const QString indent(chain.size() * 2, u' ');
    for (const QString &child : children) {
        auto *item = new QListWidgetItem(closed, indent + child, this);
        item->setData(PathRole, QDir(clean).filePath(child));
    }
    // current is the deepest chain entry, the folder now open; the chain always holds at least
    // `clean` itself, so it is never null.
    setCurrentItem(current);
    scrollToItem(current, QAbstractItemView::PositionAtTop);

    if (clean != m_path) {
        m_path = clean;
        emit pathChanged(m_path);
    }
    return true;
}

QString FolderList::highlightedPath() const
{
    const QListWidgetItem *item = currentItem();
    // With nothing highlighted this is the open folder itself, so Enter reopens it and, the path
    // being unchanged, emits nothing.
    return item ? item->data(PathRole).toString() : m_path;
}

bool FolderList::openHighlighted()
{
    return setPath(highlightedPath());
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openHighlighted();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
