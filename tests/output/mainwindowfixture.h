#pragma once

#include "output/menuf.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"
#include "table/tablepanel.h"
#include "table/valuetable.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <functional>

// A main window as the program builds it, reduced to what the copies and
// prints use: the simulation at start-up (timer stopped), the table panel
// (hidden, as at start-up) and the hidden window menuf.
struct MainWindowFixture
{
    ValueTable table;
    GasModel gas;
    QWidget window;
    SimulationView *view = nullptr;
    TablePanel *panel = nullptr;
    menuf *copies = nullptr;

    MainWindowFixture()
    {
        window.resize(800, 600);
        view = new SimulationView(&gas, &window);
        view->move(0, 0);
        view->paintBackground();
        view->setHint(QStringLiteral("Vous pouvez modifier les paramètres,\nouvrir une "
                                     "configuration ou un exercice"));
        view->initialiseState();
        view->placePistonAtStart();
        view->dessinenc();
        view->majmano();
        panel = new TablePanel(&table, &window);
        panel->setGeometry(TablePanel::designGeometry());
        panel->hide();
        copies = new menuf(view, &table, panel, &window);
    }

    // The copy menu and its entries, found by name ("cop003", "copitout"...).
    QMenu *copyMenu() const { return copies->findChild<QMenu *>(QStringLiteral("menucop")); }
    QAction *copyEntry(const char *name) const
    {
        return copies->findChild<QAction *>(QLatin1String(name));
    }
};

// Runs `action` on the next modal widget that is not `current`, once it is
// shown; gives up after a few seconds so that a test never hangs on it.
inline void whenModal(std::function<void(QWidget *)> action, QWidget *current = nullptr)
{
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, current]() {
        QWidget *modal = QApplication::activeModalWidget();
        if ((modal && modal != current && modal->isVisible()) || clock->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            if (modal && modal != current)
                action(modal);
        }
    });
    timer->start();
}
