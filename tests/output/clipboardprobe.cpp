// A small program for the clipboard session check: it builds the main
// window's simulation and table, chooses one entry of the copy menu as a user
// does, says "ready" on its standard output and keeps the clipboard until the
// file named by its second argument appears (or 30 seconds pass), so that
// another program can read the clipboard meanwhile.
//
//   clipboardprobe text|figure|cylinder|tablepicture DONE_FILE

#include "mainwindowfixture.h"
#include "probetable.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: clipboardprobe text|figure|cylinder|tablepicture DONE_FILE\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString doneFile = QString::fromLocal8Bit(argv[2]);

    MainWindowFixture main;
    fillProbeTable(main.table);
    main.panel->show();
    main.window.show();

    QAction *entry = mode == QLatin1String("text")           ? main.copyEntry("cop003")
                     : mode == QLatin1String("tablepicture") ? main.copyEntry("cop002")
                     : mode == QLatin1String("cylinder")     ? main.copyEntry("enceinte")
                                                             : main.copyEntry("copitout");

    QTimer::singleShot(300, [&]() {
        // The toolbar's "Co&pier" pops the menu up; the entry is clicked.
        main.copies->Command4_Click(main.window.mapToGlobal(QPoint(200, 44)));
        QTimer::singleShot(300, [&]() {
            QMenu *menu = main.copyMenu();
            const QPoint at = menu->actionGeometry(entry).center();
            QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(menu, &press);
            QApplication::sendEvent(menu, &release);
            std::printf(main.view->hint() == SimulationView::msgcopie() ? "ready\n" : "not copied\n");
            std::fflush(stdout);
        });
    });

    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (QFile::exists(doneFile) || clock.elapsed() > 30000)
            app.quit();
    });
    poll.start(50);
    return app.exec();
}
