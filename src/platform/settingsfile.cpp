/*
 * Decides whether the settings files can be read before QSettings opens them. paths() lists the
 * candidate files, problem() runs each through FileCheck and returns a French message for the
 * first one that is a folder, not a regular file or too large, and tell() shows that message.
 */
#include "platform/settingsfile.h"

#include "platform/filecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

// Folders come in this order: the writable user folder, then the other standard folders without
// duplicates, then /etc/xdg. Each folder gives organisation/application.conf and then
// organisation.conf, so an organisation "O" and an application "A" under /etc/xdg give
// /etc/xdg/O/A.conf and /etc/xdg/O.conf.
QStringList SettingsFile::paths()
{
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QStringList folders;
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!user.isEmpty())
        folders.append(user);
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        if (!folders.contains(folder))
            folders.append(folder);
    // /etc/xdg is added even when the standard locations leave it out, so it is always checked.
    if (!folders.contains(QStringLiteral("/etc/xdg")))
        folders.append(QStringLiteral("/etc/xdg"));

    QStringList files;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        if (!organization.isEmpty() && !application.isEmpty())
            files.append(dir.filePath(organization + u'/' + application + QStringLiteral(".conf")));
        // Without an organisation name, the application's name alone names the file.
        if (!organization.isEmpty())
            files.append(dir.filePath(organization + QStringLiteral(".conf")));
        else if (!application.isEmpty())
            files.append(dir.filePath(application + QStringLiteral(".conf")));
    }
    return files;
}

QString SettingsFile::problem()
{
    for (const QString &path : paths()) {
        // Opened without waiting and without reading: a pipe answers at once.
        const FileCheck::Problem found = FileCheck::check(path, FileCheck::Settings.maxBytes);
        switch (found) {
        case FileCheck::Problem::None:
        case FileCheck::Problem::Missing:
        case FileCheck::Problem::Unreadable: // QSettings reads nothing from it, and waits for nothing
            continue;
        // The first such file ends the search, and the files after it are not checked.
        case FileCheck::Problem::Folder:
        case FileCheck::Problem::NotRegular:
        case FileCheck::Problem::TooLarge:
            return QStringLiteral("Les réglages du programme n'ont pas été lus.\n") +
                   FileCheck::message(found, path, FileCheck::Settings) +
                   QStringLiteral("\n\nLe programme démarre avec ses réglages par défaut (zoom "
                                  "100 %, pas de plein écran) et ne touchera pas à ce fichier "
                                  "pendant cette séance. Rien d'autre n'est perdu: vos "
                                  "configurations, vos textes et vos tableaux ne sont pas "
                                  "dans ce fichier.");
        }
    }
    // An empty string means that every file is absent, unreadable or fine.
    return {};
}

void SettingsFile::tell(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Information, title(), message, QMessageBox::Ok, parent);
    box.exec();
}
