#include "platform/designfonts.h"
#include "shell/commandline.h"
#include "shell/feuillep.h"
#include "shell/startup.h"
#include "shell/zoom.h"
#include "shell/zoomchoice.h"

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
    Zoom::prepareStart();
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

    // The window at the zoom the user chose last time.
    feuilleP window;
    auto *zoom = new Zoom(&window);
    {
        QSettings settings;
        const ZoomChoice choice = ZoomChoice::load(settings);
        zoom->setZoom(choice.percent);
        zoom->setFullScreenMode(choice.fullScreen);
        zoom->fitToScreen(); // centred on the screen at start-up
    }
    QObject::connect(zoom, &Zoom::displayChanged, zoom, [zoom]() {
        QSettings settings;
        ZoomChoice{zoom->zoom(), zoom->fullScreenMode()}.save(settings);
    });
    window.show();

    // A configuration or an exercise named on the command line (a
    // double-click in the file manager) opens once the window is up.
    if (!line.file().isEmpty()) {
        const QString path = line.file();
        QTimer::singleShot(0, &window, [&window, path]() { window.openFile(path); });
    }
    return app.exec();
}
