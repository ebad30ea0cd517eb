#include "platform/designfonts.h"
#include "platform/settingsfile.h"
#include "shell/commandline.h"
#include "shell/feuillep.h"
#include "shell/startup.h"
#include "shell/zoom.h"
#include "shell/zoomchoice.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

int main(int argc, char *argv[])
{
    // --help, --version and a refused line answer without a screen.
    const CommandLine line = CommandLine::fromMain(argc, argv);
    if (line.action() != CommandLine::Run)
        return line.answer();

    Startup::FontConfiguration fonts;
    Zoom::prepareStart();
    int qtArgc = 1; // Qt sees the program's name alone, none of its own options
    QApplication app(qtArgc, argv);
    QApplication::setApplicationVersion(CommandLine::version());
    Startup::configure(app);
    fonts.wait();
    const QStringList missing = DesignFonts::missingFamilies();
    if (!missing.isEmpty())
        qWarning("Polices manquantes : %s. Le texte risque de déborder de sa place "
                 "(paquets Debian fonts-liberation2 et fonts-dejavu-core).",
                 qPrintable(missing.join(QStringLiteral(", "))));

    // The window at the zoom the user chose last time. A settings file that
    // cannot be read safely (a pipe, a device) is left alone: the defaults are used.
    feuilleP window;
    auto *zoom = new Zoom(&window);
    const QString settingsProblem = SettingsFile::problem();
    {
        ZoomChoice choice;
        if (settingsProblem.isEmpty()) {
            QSettings settings;
            choice = ZoomChoice::load(settings);
        }
        zoom->setZoom(choice.percent);
        zoom->setFullScreenMode(choice.fullScreen);
        zoom->fitToScreen(); // centred on the screen at start-up
    }
    QObject::connect(zoom, &Zoom::displayChanged, zoom, [zoom]() {
        if (!SettingsFile::problem().isEmpty())
            return;
        QSettings settings;
        ZoomChoice{zoom->zoom(), zoom->fullScreenMode()}.save(settings);
    });
    window.show();
    if (!settingsProblem.isEmpty())
        QTimer::singleShot(0, &window, [&window, settingsProblem]() {
            SettingsFile::tell(&window, settingsProblem);
        });

    // A configuration or an exercise named on the command line (a
    // double-click in the file manager) opens once the window is up.
    if (!line.file().isEmpty()) {
        const QString path = line.file();
        QTimer::singleShot(0, &window, [&window, path]() {
            if (!window.openFile(path))
                CommandLine::tellUnopened(&window, path);
        });
    }
    return app.exec();
}
