#include "shell/feuillep.h"
#include "shell/startup.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    Startup::FontConfiguration fonts;
    QApplication app(argc, argv);
    Startup::configure(app);
    fonts.wait();

    feuilleP window;
    window.show();

    // A configuration or an exercise named on the command line (a
    // double-click in the file manager) opens once the window is up.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        const QString path = args.at(1);
        QTimer::singleShot(0, &window, [&window, path]() { window.openFile(path); });
    }
    return app.exec();
}
