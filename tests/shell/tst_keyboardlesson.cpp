// A whole Boyle-Mariotte lesson with the keyboard alone: the piston set to
// several volumes, the pressures read through the accessibility tree,
// each measurement written to the table with Ctrl+R, P.V computed in a
// column through its menu and the calculator, and the graph opened.

#include "childlookup.h"
#include "shell/feuillep.h"
#include "simulation/simulationview.h"
#include "table/tablepanel.h"
#include "table/valuegrid.h"
#include "table/valuetable.h"

#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

// Presses `key` on whatever has the keyboard focus, as the keyboard does.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// Tab until the control named `name` has the focus.
bool tabTo(const QString &name)
{
    for (int i = 0; i < 60; ++i) {
        if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name)
            return true;
        press(Qt::Key_Tab);
    }
    return false;
}

// Runs `act` once a modal window of class `className` is shown.
void whenModal(const char *className, std::function<void(QWidget *)> act, int tries = 500)
{
    QTimer::singleShot(10, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->inherits(className) && modal->isVisible())
            act(modal);
        else if (tries > 0)
            whenModal(className, act, tries - 1);
    });
}

// Once a pop-up menu is shown (it may run its own event loop), walks down
// it with the arrow keys to the item named `item` and chooses it with
// Enter; `chosen` tells whether it was found.
void chooseWithKeys(const QString &item, bool *chosen, int tries = 500)
{
    QTimer::singleShot(10, [=] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            if (tries > 0)
                chooseWithKeys(item, chosen, tries - 1);
            return;
        }
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
            if (menu->activeAction() && menu->activeAction()->objectName() == item) {
                *chosen = true;
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
}

double number(const QString &cell)
{
    return QString(cell).replace(u',', u'.').toDouble();
}

} // namespace

class TestKeyboardLesson : public QObject
{
    Q_OBJECT
private slots:
    void boyleMariotteWithKeysOnly();
};

void TestKeyboardLesson::boyleMariotteWithKeysOnly()
{
    feuilleP w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    VZ_ONLY_CHILD(SimulationView, view, &w);
    VZ_CHILD(QLabel, pressure, view, "Label2");
    QAccessibleInterface *pressureReader = QAccessible::queryAccessibleInterface(pressure);
    QVERIFY(pressureReader);

    // The table: Tab to "&Tableau", Space.
    QVERIFY(tabTo(QStringLiteral("Check1")));
    press(Qt::Key_Space);
    TablePanel *panel = nullptr;
    QTRY_VERIFY((panel = ChildLookup::only<TablePanel>(&w)) && panel->isVisible());
    VZ_CHILD(ValueGrid, grid, panel, "MSFlexGrid1");
    ValueTable *table = w.table();

    // Five volumes: the piston to its right stop, then 10 mL less each time.
    QVERIFY(tabTo(QStringLiteral("piston")));
    press(Qt::Key_End);
    QStringList pressuresRead;
    for (int m = 0; m < 5; ++m) {
        if (m > 0)
            for (int i = 0; i < 10; ++i)
                press(Qt::Key_PageDown);
        pressuresRead << pressureReader->text(QAccessible::Name);
        press(Qt::Key_R, Qt::ControlModifier);
    }
    // The table holds V and P as the labels showed them, one row each.
    for (int m = 0; m < 5; ++m) {
        QCOMPARE(number(table->TextMatrix(m + 1, 0)), 67.2 - 10 * m);
        QCOMPARE(table->TextMatrix(m + 1, 1), pressuresRead.at(m));
    }

    // The grid with Tab, then the title of C5 and its menu with the keys.
    QVERIFY(tabTo(grid->objectName()));
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Right);
    for (int i = 0; i < 12 && table->Row() > 0; ++i)
        press(Qt::Key_Up);
    QCOMPARE(table->Row(), 0);
    QCOMPARE(table->Col(), 4);
    bool typed = false;
    QString report;
    whenModal("Machine", [&typed, &report](QWidget *machine) {
        // The end of the calculation is told in a box, closed with Enter:
        // the five empty rows are not computed.
        whenModal("QMessageBox", [&report](QWidget *box) {
            report = static_cast<QMessageBox *>(box)->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClicks(machine, QStringLiteral("C1*C2"));
        QTest::keyClick(machine, Qt::Key_Return); // EXE
        typed = true;
    });
    bool chosen = false;
    chooseWithKeys(QStringLiteral("calcutab"), &chosen);
    press(Qt::Key_Menu);
    QTRY_VERIFY(chosen);
    QTRY_VERIFY(typed);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(report.trimmed(), QStringLiteral("5 valeurs n'ont pas été calculées."));
    // The window manager gives the window back its activation, and the
    // focus returns to the grid.
    w.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), grid);

    // P.V is the same for every row, within the rounding of P to 0.01 bar.
    const double first = number(table->TextMatrix(1, 4));
    QVERIFY(first > 0);
    for (int m = 0; m < 5; ++m) {
        const double v = number(table->TextMatrix(m + 1, 0));
        const double p = number(table->TextMatrix(m + 1, 1));
        QVERIFY(std::abs(number(table->TextMatrix(m + 1, 4)) - v * p) < 1e-6);
        QVERIFY2(std::abs(v * p - first) <= 0.005 * v + 0.005 * 67.2,
                 qPrintable(table->TextMatrix(m + 1, 4)));
    }

    // The graph, from the table's menu on a data cell.
    press(Qt::Key_Down);
    QCOMPARE(table->Row(), 1);
    bool graphShown = false;
    whenModal("grapheur", [&graphShown](QWidget *graph) {
        graphShown = true;
        QTest::keyClick(graph, Qt::Key_Escape);
    });
    chosen = false;
    chooseWithKeys(QStringLiteral("repgraphe"), &chosen);
    press(Qt::Key_Menu);
    QTRY_VERIFY(chosen);
    QTRY_VERIFY(graphShown);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestKeyboardLesson)
#include "tst_keyboardlesson.moc"
