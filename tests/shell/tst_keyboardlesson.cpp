// A whole Boyle-Mariotte lesson with the keyboard alone: the table shown
// and hidden with Alt+T and left with Ctrl+Shift+Tab, the piston set to
// several volumes, the pressures read through the accessibility tree, each
// measurement written to the table with Ctrl+R (the first with the table
// hidden), P.V computed in a column through its menu and the calculator and
// following a later measurement, and the graph opened. The toolbar's access
// keys act on the key press.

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

// Tab (or Shift+Tab) until the control named `name` has the focus.
bool tabTo(const QString &name, bool backwards = false)
{
    for (int i = 0; i < 60; ++i) {
        if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name)
            return true;
        if (backwards)
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        else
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
    void mnemonicsActOnTheKeyPress_data();
    void mnemonicsActOnTheKeyPress();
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

    // Alt+T shows the table with the keyboard in it; Ctrl+Shift+Tab leaves
    // it for the figure; Alt+T hides it, the keyboard back on "&Tableau".
    press(Qt::Key_T, Qt::AltModifier);
    TablePanel *panel = nullptr;
    QTRY_VERIFY((panel = ChildLookup::only<TablePanel>(&w)) && panel->isVisible());
    VZ_CHILD(ValueGrid, grid, panel, "MSFlexGrid1");
    VZ_CHILD(QToolButton, check1, &w, "Check1");
    ValueTable *table = w.table();
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    press(Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(!panel->isVisible());
    QCOMPARE(QApplication::focusWidget(), check1);
    press(Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != grid);
    QVERIFY(view->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(!panel->isVisible());
    QVERIFY(view->isAncestorOf(QApplication::focusWidget()));

    // Five volumes: the piston to its right stop, then 10 mL less each time.
    // The first Ctrl+R, with the table hidden, shows it and records; the
    // keyboard stays on the piston.
    QVERIFY(tabTo(QStringLiteral("piston"), true));
    QWidget *piston = QApplication::focusWidget();
    press(Qt::Key_End);
    QStringList pressuresRead;
    for (int m = 0; m < 5; ++m) {
        if (m > 0)
            for (int i = 0; i < 10; ++i)
                press(Qt::Key_PageDown);
        pressuresRead << pressureReader->text(QAccessible::Name);
        press(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(panel->isVisible());
        QCOMPARE(QApplication::focusWidget(), piston);
        QCOMPARE(view->hint(),
                 QStringLiteral("Mesure relevée à la ligne %1 du tableau.").arg(m + 1));
    }
    // The table holds V and P as the labels showed them, one row each.
    for (int m = 0; m < 5; ++m) {
        QCOMPARE(number(table->TextMatrix(m + 1, 0)), 67.2 - 10 * m);
        QCOMPARE(number(table->TextMatrix(m + 1, 1)), number(pressuresRead.at(m)));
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

    // A sixth measurement, the piston 5 mL further: P.V follows at once.
    w.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(tabTo(QStringLiteral("piston"), true));
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_PageUp);
    press(Qt::Key_R, Qt::ControlModifier);
    const double v = number(table->TextMatrix(6, 0));
    const double p = number(table->TextMatrix(6, 1));
    QCOMPARE(v, 32.2);
    QVERIFY2(std::abs(number(table->TextMatrix(6, 4)) - v * p) < 1e-6,
             qPrintable(table->TextMatrix(6, 4)));
}

void TestKeyboardLesson::mnemonicsActOnTheKeyPress_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opens"); // the class of the window or menu it opens

    QTest::newRow("Alt+T") << int(Qt::Key_T) << QString();
    QTest::newRow("Alt+O") << int(Qt::Key_O) << "ouvrir";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "enregistrer";
    QTest::newRow("Alt+P") << int(Qt::Key_P) << "QMenu";
    QTest::newRow("Alt+C") << int(Qt::Key_C) << "Machine";
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "QMessageBox";
}

// A toolbar button's access key runs its command while the key is handled,
// as a click does, not 100 ms later: the table is shown, or the window
// opened, before the program has gone back to its event loop.
void TestKeyboardLesson::mnemonicsActOnTheKeyPress()
{
    QFETCH(int, key);
    QFETCH(QString, opens);
    feuilleP w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Runs only inside an event loop that the command itself starts.
    QString opened;
    std::function<void(int)> closeWhatOpened = [&](int tries) {
        QWidget *shown = QApplication::activePopupWidget();
        if (!shown)
            shown = QApplication::activeModalWidget();
        if (shown) {
            opened = QString::fromLatin1(shown->metaObject()->className());
            shown->close();
        } else if (tries > 0) {
            QTimer::singleShot(0, &w, [&, tries] { closeWhatOpened(tries - 1); });
        }
    };
    if (!opens.isEmpty())
        QTimer::singleShot(0, &w, [&] { closeWhatOpened(1000); });
    QTest::keyClick(&w, Qt::Key(key), Qt::AltModifier);
    if (QWidget *menu = QApplication::activePopupWidget(); menu && opened.isEmpty()) {
        opened = QString::fromLatin1(menu->metaObject()->className()); // a menu that stays up
        menu->close();
    }
    if (opens.isEmpty()) {
        auto *panel = ChildLookup::only<TablePanel>(&w);
        QVERIFY(panel && panel->isVisible());
    } else {
        QCOMPARE(opened, opens);
    }
    QTRY_VERIFY(!QApplication::activeModalWidget() && !QApplication::activePopupWidget());
}

QTEST_MAIN(TestKeyboardLesson)
#include "tst_keyboardlesson.moc"
