#pragma once

#include <QAbstractFileIconProvider>
#include <QIcon>

// The icons and the type names of the program's file dialogs, from a file's name
// alone. Qt's own provider reads the start of every file listed to tell its type, and
// a file that never ends or never answers (/proc/kmsg, a file on a dead network disk)
// then holds the dialog for good. Here nothing is ever opened: a folder is a folder, a
// file's type is what its extension says. The names are French.
class SuffixIconProvider : public QAbstractFileIconProvider
{
public:
    SuffixIconProvider(); // in the user-interface thread: it makes the icons
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

private:
    QIcon m_drive;
    QIcon m_folder;
    QIcon m_file;
    QIcon m_fileLink;
    QIcon m_folderLink;
    QIcon m_computer;
    QIcon m_network;
    QIcon m_desktop;
    QIcon m_trashcan;
};
