#include "platform/suffixiconprovider.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

SuffixIconProvider::SuffixIconProvider()
{
    QStyle *style = QApplication::style();
    if (!style)
        return;
    m_drive = style->standardIcon(QStyle::SP_DriveHDIcon);
    m_folder = style->standardIcon(QStyle::SP_DirIcon);
    m_file = style->standardIcon(QStyle::SP_FileIcon);
    m_fileLink = style->standardIcon(QStyle::SP_FileLinkIcon);
    m_folderLink = style->standardIcon(QStyle::SP_DirLinkIcon);
    m_computer = style->standardIcon(QStyle::SP_ComputerIcon);
    m_network = style->standardIcon(QStyle::SP_DriveNetIcon);
    m_desktop = style->standardIcon(QStyle::SP_DesktopIcon);
    m_trashcan = style->standardIcon(QStyle::SP_TrashIcon);
}

QIcon SuffixIconProvider::icon(IconType type) const
{
    switch (type) {
    case Computer:
        return m_computer;
    case Desktop:
        return m_desktop;
    case Trashcan:
        return m_trashcan;
    case Network:
        return m_network;
    case Drive:
        return m_drive;
    case Folder:
        return m_folder;
    case File:
        return m_file;
    }
    return m_file;
}

// Called by the dialog's file-information thread: only the icons made at the start are
// handed out, and only the file's kind is looked at (one stat, no read).
QIcon SuffixIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return m_drive;
    if (info.isDir())
        return info.isSymLink() ? m_folderLink : m_folder;
    return info.isSymLink() ? m_fileLink : m_file;
}

QString SuffixIconProvider::type(const QFileInfo &info) const
{
    if (info.isFile()) {
        // The name alone: MatchExtension never opens the file.
        static const QMimeDatabase mimeDatabase;
        const QMimeType mime =
            mimeDatabase.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        if (mime.isValid() && !mime.isDefault())
            return mime.comment().isEmpty() ? mime.name() : mime.comment();
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("Fichier")
                                : QStringLiteral("Fichier %1").arg(suffix.toUpper());
    }
    // Folders, drives, links leading nowhere, pipes and devices: told from their kind,
    // without opening them, in French whatever Qt's translations hold.
    if (info.isRoot())
        return QStringLiteral("Lecteur");
    if (info.isDir())
        return QStringLiteral("Dossier");
    if (info.isSymLink())
        return QStringLiteral("Raccourci");
    return QStringLiteral("Fichier spécial");
}
