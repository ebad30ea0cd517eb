#include "platform/designfonts.h"
#include "platform/settingsfile.h"
#include "shell/commandline.h"
#include "shell/feuillep.h"
#include "shell/startup.h"
#include "shell/zoomchoice.h"
#include "shell/zoomview.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // --help and --version answer without a screen.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine early(raw);
    if (early.action() == CommandLine::ShowHelp || early.action() == CommandLine::ShowVersion) {
        std::fputs(early.text().toLocal8Bit().constData(), stdout);
        return 0;
    }

    Startup::FontConfiguration fonts;
    // Before any window exists, for the screen reader's first look.
    ZoomView::installAccessibility();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(CommandLine::version());
    Startup::configure(app);
    fonts.wait();
    const QStringList missing = DesignFonts::missingFamilies();
    if (!missing.isEmpty())
        qWarning("Polices manquantes : %s. Le texte risque de déborder de sa place "
                 "(paquets Debian fonts-liberation2 et fonts-dejavu-core).",
                 qPrintable(missing.join(QStringLiteral(", "))));

    // Qt's own options (-platform...) are gone from arguments() by now.
    const CommandLine line(QCoreApplication::arguments());
    if (line.action() == CommandLine::Refuse) {
        std::fputs(line.text().toLocal8Bit().constData(), stderr);
        return 2;
    }

    // The design shown at the zoom the user chose last time. A settings file that
    // cannot be read safely (a pipe, a device) is left alone: the defaults are used.
    auto *window = new feuilleP;
    ZoomView view(window);
    const QString settingsProblem = SettingsFile::problem();
    {
        ZoomChoice choice;
        if (settingsProblem.isEmpty()) {
            QSettings settings;
            choice = ZoomChoice::load(settings);
        }
        view.setZoom(choice.percent);
        view.setFullScreenMode(choice.fullScreen);
        view.fitToScreen(); // centred on the screen at start-up
    }
    QObject::connect(&view, &ZoomView::displayChanged, &view, [&view]() {
        if (!SettingsFile::problem().isEmpty())
            return;
        QSettings settings;
        ZoomChoice{view.zoom(), view.fullScreenMode()}.save(settings);
    });
    view.show();
    if (!settingsProblem.isEmpty())
        QTimer::singleShot(0, window, [window, settingsProblem]() {
            SettingsFile::tell(window, settingsProblem);
        });

    // A configuration or an exercise named on the command line (a
    // double-click in the file manager) opens once the window is up.
    if (!line.file().isEmpty()) {
        const QString path = line.file();
        QTimer::singleShot(0, window, [window, path]() { window->openFile(path); });
    }
    return app.exec();
}
