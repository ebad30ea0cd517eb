// "Relever la mesure" through the main window's controls: Ctrl+R, the
// table's button and its menu item write what the labels show, and the
// thermometer's label tells the temperature in kelvins.

#include "childlookup.h"
#include "shell/feuillep.h"
#include "simulation/gasmodel.h"
#include "simulation/setvaluedialog.h"
#include "simulation/simulationview.h"
#include "table/tablepanel.h"
#include "table/valuetable.h"

#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QLabel *label(const feuilleP &w, const char *name)
{
    const auto *view = ChildLookup::only<SimulationView>(&w);
    auto *l = view ? view->findChild<QLabel *>(QLatin1String(name)) : nullptr;
    if (!l)
        qFatal("no label %s", name);
    return l;
}

// The hint line's text.
QString hintShown(const feuilleP &w)
{
    const auto *view = ChildLookup::only<SimulationView>(&w);
    return view ? view->hint() : QStringLiteral("<no simulation view>");
}

// The volume label's number as a learner types it: " 48.1 mL" -> "48,1".
QString typedVolume(const QString &labelText)
{
    QString s = labelText.trimmed();
    s.chop(QStringLiteral("mL").size());
    return s.trimmed().replace(u'.', u',');
}

// P = nRT/V with R = 8.317 J/(mol.K), n in mol, T in K, V in m3, in bar,
// written as the manometer's label writes it: one or two decimals.
QString expectedPressure(int amountCode, int temperatureCode, int widthPixels)
{
    const double n = amountCode * 1e-6;
    const double t = (10000 - temperatureCode) / 10.0;
    const double v = widthPixels / 10.0 * 1e-6;
    const double bar = n * 8.317 * t / v / 1e5;
    QString s = QString::number(std::round(bar * 100) / 100, 'f', 2);
    if (s.endsWith(u'0'))
        s.chop(1);
    return s.replace(u'.', u',');
}

// The setting of the thermometer in kelvin, one decimal: 7069 -> "293,1".
QString expectedKelvin(int temperatureCode)
{
    const int tenths = 10000 - temperatureCode;
    return QString::number(tenths / 10) + u',' + QString::number(tenths % 10);
}

// A number text as a cell in the table's free form writes it: no trailing
// zero after the comma, no comma without decimals ("800,0" -> "800").
QString freeForm(QString text)
{
    if (text.contains(u',')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u','))
            text.chop(1);
    }
    return text;
}

void showTable(feuilleP &w)
{
    auto *check = w.findChild<QToolButton *>(QStringLiteral("Check1"));
    QVERIFY(check);
    check->click();
    VZ_ONLY_CHILD(TablePanel, panel, &w);
    QVERIFY(panel->isVisible());
}

// "Régler une valeur…" by its shortcut: the dialog is answered with
// `typed` for the quantity at `index` (0 V, 1 θ, 2 T, 3 n) and Enter.
void typeValue(feuilleP &w, int index, const QString &typed)
{
    w.activateWindow(); // back from the last dialog
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto answered = std::make_shared<bool>(false);
    QTimer::singleShot(0, &w, [answered, index, typed]() {
        auto *dialog = qobject_cast<SetValueDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<QComboBox *>(QStringLiteral("grandeur"))->setCurrentIndex(index);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("valeur"));
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        *answered = !dialog->isVisible();
        if (!*answered)
            dialog->reject();
    });
    QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
    QVERIFY2(*answered, qPrintable(typed));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// A cell's number: "65,6" -> 65.6.
double cellNumber(const ValueTable &table, int row, int col)
{
    return table.TextMatrix(row, col).replace(u',', u'.').toDouble();
}

// The largest relative gap between ratios.
double spread(const QList<double> &ratios)
{
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    return *high / *low - 1;
}

} // namespace

class TestRelever : public QObject
{
    Q_OBJECT

private slots:
    void ctrlRThreeTimes_data();
    void ctrlRThreeTimes();
    void buttonAndMenuItem();
    void otherDataIsAskedAbout();
    void labelTellsKelvins_data();
    void labelTellsKelvins();
    void charlesLessonAtConstantPressure();
    void molarVolumeAtConstantPressure();
    void openedConfigurationEndsTheHold();
};

void TestRelever::ctrlRThreeTimes_data()
{
    QTest::addColumn<int>("temperatureCode");
    QTest::addColumn<int>("amountCode");
    QTest::addColumn<QList<int>>("pistons"); // left edges, pixels

    QTest::newRow("start") << TemperatureCode::Start << AmountCode::Start
                           << QList<int>{PistonLimits::Start, 300, 700};
    QTest::newRow("hot, little gas") << 2000 << 700 << QList<int>{PistonLimits::Min, 450,
                                                                  PistonLimits::Max};
    QTest::newRow("cold, much gas") << TemperatureCode::Max << AmountCode::Max
                                    << QList<int>{640, 222, 401};
}

// A fresh window, the table shown, Ctrl+R at three piston places.
void TestRelever::ctrlRThreeTimes()
{
    QFETCH(int, temperatureCode);
    QFETCH(int, amountCode);
    QFETCH(QList<int>, pistons);

    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    showTable(w);
    GasModel &gas = w.gasModel();
    if (temperatureCode != TemperatureCode::Start)
        QVERIFY(gas.setTemperatureCode(temperatureCode));
    if (amountCode != AmountCode::Start)
        QVERIFY(gas.setAmountCode(amountCode));
    gas.stopTimer(); // the amount and the piston stay where the test puts them

    ValueTable *table = w.table();
    QStringList volumes, pressures, amounts;
    for (int left : pistons) {
        gas.dragPiston(left);
        volumes << typedVolume(label(w, "Label1")->text());
        pressures << label(w, "Label2")->text();
        amounts << QString::number(gas.amountCode() / 1000.0).replace(u'.', u',');
        QCOMPARE(pressures.last(),
                 expectedPressure(gas.amountCode(), gas.temperatureCode(), gas.enceinteWidth()));
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    }

    QCOMPARE(table->TextMatrix(0, 0), QStringLiteral("V (mL)"));
    QCOMPARE(table->TextMatrix(0, 1), QStringLiteral("P (bar)"));
    QCOMPARE(table->TextMatrix(0, 2), QStringLiteral("T (K)"));
    QCOMPARE(table->TextMatrix(0, 3), QStringLiteral("n (mmol)"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(table->TextMatrix(i + 1, 0), freeForm(volumes.at(i)));
        QCOMPARE(table->TextMatrix(i + 1, 1), freeForm(pressures.at(i)));
        QCOMPARE(table->TextMatrix(i + 1, 2), freeForm(expectedKelvin(temperatureCode)));
        QCOMPARE(table->TextMatrix(i + 1, 3), amounts.at(i));
        for (int c = 4; c < ValueTable::Cols; ++c)
            QVERIFY(table->TextMatrix(i + 1, c).isEmpty());
    }
    QVERIFY(table->TextMatrix(4, 0).isEmpty());
    QCOMPARE(hintShown(w), QStringLiteral("Mesure relevée à la ligne 3 du tableau."));
}

// The frame's button and the table menu's item do the same; the shortcut
// with the table hidden shows it and records.
void TestRelever::buttonAndMenuItem()
{
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ValueTable *table = w.table();
    w.gasModel().stopTimer();
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    VZ_ONLY_CHILD(TablePanel, panel, &w);
    QVERIFY(panel->isVisible());
    QVERIFY(w.findChild<QToolButton *>(QStringLiteral("Check1"))->isChecked());
    QCOMPARE(table->TextMatrix(1, 0), QStringLiteral("48,1"));
    QCOMPARE(hintShown(w), QStringLiteral("Mesure relevée à la ligne 1 du tableau."));
    QVERIFY(table->TextMatrix(2, 0).isEmpty());
    table->efftableau();

    VZ_CHILD(QToolButton, button, panel, "releverButton");
    VZ_CHILD(QLabel, title, panel, "Label9");
    VZ_CHILD(QToolButton, menuButton, panel, "Image5");
    VZ_CHILD(QMenu, tableMenu, panel, "menutableau");
    QVERIFY(button->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("Relever la mesure (Ctrl+R)"));
    // Inside the title bar, clear of the menu button and the title.
    QVERIFY(title->rect().contains(button->geometry()));
    QVERIFY(!button->geometry().intersects(menuButton->geometry()));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    QCOMPARE(hintShown(w),
             QStringLiteral("Écrire V, P, T et n de la simulation dans la ligne suivante du "
                            "tableau (Ctrl+R)."));

    w.gasModel().stopTimer();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(table->TextMatrix(1, 0), QStringLiteral("48,1"));
    QCOMPARE(table->TextMatrix(1, 1), QStringLiteral("1,01"));

    QAction *item = tableMenu->findChild<QAction *>(QStringLiteral("relever"));
    if (!item)
        item = panel->findChild<QAction *>(QStringLiteral("relever"));
    QVERIFY(item);
    QVERIFY(tableMenu->actions().contains(item));
    QCOMPARE(item->text(), QStringLiteral("Relever la mesure"));
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    w.gasModel().dragPiston(400);
    item->trigger();
    QCOMPARE(table->TextMatrix(2, 0), freeForm(typedVolume(label(w, "Label1")->text())));
    QCOMPARE(table->TextMatrix(2, 1), freeForm(label(w, "Label2")->text()));
}

// A table holding other data: the question names the free columns; Cancel
// writes nothing, OK writes there.
void TestRelever::otherDataIsAskedAbout()
{
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    showTable(w);
    VZ_CHILD(QToolButton, relever, &w, "releverButton");
    w.gasModel().stopTimer();
    ValueTable *table = w.table();
    table->setTextMatrix(1, 0, QStringLiteral("5"));
    table->setTextMatrix(2, 1, QStringLiteral("7"));

    QStringList asked;
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        QTimer::singleShot(50, [&asked, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            asked << box->windowTitle() + u'|' + box->text();
            box->button(answer)->click();
        });
        QTest::mouseClick(relever, Qt::LeftButton);
        if (answer == QMessageBox::Cancel) {
            QCOMPARE(table->TextMatrix(0, 2), QStringLiteral("C3"));
            QVERIFY(table->TextMatrix(1, 2).isEmpty());
        }
    }
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked.at(0).startsWith(QStringLiteral("Relever la mesure|")));
    QVERIFY(asked.at(0).contains(QStringLiteral("C3, C4, C5, C6")));
    QCOMPARE(table->TextMatrix(0, 2), QStringLiteral("V (mL)"));
    QCOMPARE(table->TextMatrix(1, 2), QStringLiteral("48,1"));
    QCOMPARE(table->TextMatrix(1, 5), QStringLiteral("2"));
    QCOMPARE(table->TextMatrix(1, 0), QStringLiteral("5"));
    QCOMPARE(table->TextMatrix(2, 1), QStringLiteral("7"));
}

void TestRelever::labelTellsKelvins_data()
{
    QTest::addColumn<int>("temperatureCode");
    QTest::newRow("start") << TemperatureCode::Start;
    QTest::newRow("hottest") << TemperatureCode::Min;
    QTest::newRow("coldest") << TemperatureCode::Max;
    QTest::newRow("0 degrees") << 7268; // 273.2 K
    QTest::newRow("below 0") << 7500;   // 250.0 K
}

void TestRelever::labelTellsKelvins()
{
    QFETCH(int, temperatureCode);
    feuilleP w;
    GasModel &gas = w.gasModel();
    gas.stopTimer();
    if (temperatureCode != gas.temperatureCode())
        QVERIFY(gas.setTemperatureCode(temperatureCode));
    QLabel *labelT = label(w, "LabelT");
    const QString kelvin = expectedKelvin(temperatureCode) + QStringLiteral(" K");
    QVERIFY2(labelT->toolTip().contains(kelvin), qPrintable(labelT->toolTip()));
    QVERIFY2(labelT->accessibleDescription().contains(kelvin),
             qPrintable(labelT->accessibleDescription()));
    QVERIFY(labelT->text().endsWith(QStringLiteral(" ° C"))); // the label keeps its text
    QVERIFY(!labelT->text().contains(u'K'));
}

// The Charles lesson from the keyboard: the volume follows (Ctrl+Maj+V),
// five temperatures typed from 200 K to 400 K, five Ctrl+R; V/T is the
// same in every row to 0,2 %.
void TestRelever::charlesLessonAtConstantPressure()
{
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    showTable(w);
    GasModel &gas = w.gasModel();
    gas.stopTimer();
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(gas.pressureHold(), PressureHold::Mode::VolumeFollows);
    QLabel *caption = label(w, "pressionConstante");
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), QStringLiteral("P constante: le volume suit"));
    // In sight with the table shown over the figure's lower part.
    VZ_ONLY_CHILD(TablePanel, panel, &w);
    QVERIFY(!panel->geometry().intersects(caption->geometry()));
    const QString pressure = label(w, "Label2")->text();

    const QStringList kelvins{"200", "250", "300", "350", "400"};
    for (const QString &t : kelvins) {
        typeValue(w, 2, t);
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    }
    QCOMPARE(gas.pressureHold(), PressureHold::Mode::VolumeFollows);
    ValueTable *table = w.table();
    QList<double> ratios;
    for (int row = 1; row <= kelvins.size(); ++row) {
        // Whole kelvins written as a typed cell is, in the table's free form.
        QCOMPARE(table->TextMatrix(row, 2), kelvins.at(row - 1));
        ratios << cellNumber(*table, row, 0) / cellNumber(*table, row, 2);
        // The pressure recorded is the one held, to its last shown digit.
        QVERIFY2(std::abs(cellNumber(*table, row, 1) -
                          QString(pressure).replace(u',', u'.').toDouble()) < 0.0101,
                 qPrintable(table->TextMatrix(row, 1)));
    }
    QVERIFY2(spread(ratios) < 0.002, qPrintable(QString::number(spread(ratios))));
    // V = 48,1 mL * T / 293,1 K at the nearest tenth of a millilitre.
    QCOMPARE(table->TextMatrix(1, 0), QStringLiteral("32,8"));
    QCOMPARE(table->TextMatrix(5, 0), QStringLiteral("65,6"));
}

// The molar volume: the volume follows while the amount is typed from 1 to
// 3 mmol; V/n stays the same at constant P and T.
void TestRelever::molarVolumeAtConstantPressure()
{
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    showTable(w);
    GasModel &gas = w.gasModel();
    gas.stopTimer();
    typeValue(w, 3, QStringLiteral("1"));
    typeValue(w, 0, QStringLiteral("20"));
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    for (const char *n : {"1", "1,5", "2", "2,5", "3"}) {
        typeValue(w, 3, QLatin1String(n));
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    }
    QCOMPARE(gas.pressureHold(), PressureHold::Mode::VolumeFollows);
    ValueTable *table = w.table();
    QList<double> ratios;
    for (int row = 1; row <= 5; ++row)
        ratios << cellNumber(*table, row, 0) / cellNumber(*table, row, 3);
    QVERIFY2(spread(ratios) < 0.002, qPrintable(QString::number(spread(ratios))));
    QCOMPARE(table->TextMatrix(1, 0), QStringLiteral("20"));
    QCOMPARE(table->TextMatrix(5, 0), QStringLiteral("60"));
}

void TestRelever::openedConfigurationEndsTheHold()
{
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    GasModel &gas = w.gasModel();
    gas.stopTimer();
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(gas.pressureHold(), PressureHold::Mode::TemperatureFollows);
    QVERIFY(w.openFile(QStringLiteral(VZ_SOURCE_DIR "/examples/boyle.P04")));
    QCOMPARE(gas.pressureHold(), PressureHold::Mode::Off);
    QVERIFY(label(w, "pressionConstante")->isHidden());
    // The configuration's own settings, untouched by a follower.
    const int code = gas.temperatureCode();
    gas.dragPiston(300);
    QCOMPARE(gas.temperatureCode(), code);
}

QTEST_MAIN(TestRelever)
#include "tst_relever.moc"
