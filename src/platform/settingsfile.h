#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The program's settings (the zoom and full-screen choice) are kept by QSettings, which
// reads its files without any check: a settings file that is a named pipe would hold
// the start-up for good, a device would never end. Before QSettings is used, its files
// are checked as every file the program reads is (FileCheck); when one of them cannot
// be read safely the program leaves the settings alone for the session and starts with
// its defaults.
class SettingsFile
{
public:
    // The files QSettings reads for the application's settings (the user's own, then
    // the system's), for the application and organisation names set on the
    // application object.
    static QStringList paths();

    // Empty when every one of them is a regular file of reasonable size or absent;
    // otherwise a French message that names the file, tells what is wrong and that
    // nothing else is lost.
    static QString problem();

    // Shows `message` to the user (information icon).
    static void tell(QWidget *parent, const QString &message);

    static QString title() { return QStringLiteral("Réglages non lus"); }
};
