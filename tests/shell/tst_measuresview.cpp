// The live view of the measurements: its readouts say what the figure's
// labels say, a row recorded with "Relever la mesure" appears on its graph
// at once, it follows the graph window's choices, and it is placed beside
// the main window or in the bands of a wide full screen.

#include "childlookup.h"
#include "graph/grapheur.h"
#include "shell/feuillep.h"
#include "shell/livegraph.h"
#include "shell/measurereadouts.h"
#include "shell/measuresplacement.h"
#include "shell/measuresview.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"
#include "table/tablepanel.h"
#include "table/valuetable.h"

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QToolButton>

#include <cmath>

namespace {

QString labelText(const feuilleP &w, const char *name)
{
    const auto *view = ChildLookup::only<SimulationView>(&w);
    const auto *l = view ? view->findChild<QLabel *>(QLatin1String(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

// The amount label's n in mmol, with the digits it shows: "= 2,00.10" and
// "-3" give "2,00"; "= 5,0.10" and "-4" give "0,50".
QString expectedMillimoles(const QString &labeln, const QString &label7)
{
    QString mantissa = labeln.mid(2);
    mantissa.chop(3); // ".10"
    const int digits = int(mantissa.size()) - 1;       // significant digits shown
    const double mmol = mantissa.replace(u',', u'.').toDouble() * std::pow(10.0, label7.toInt() + 3);
    const int decimals = digits - 1 - int(std::floor(std::log10(mmol)));
    return QString::number(mmol, 'f', std::max(0, decimals)).replace(u'.', u',');
}

// T in kelvin, one decimal, from the thermometer's code: 7069 -> "293,1".
QString expectedKelvin(int temperatureCode)
{
    const int tenths = 10000 - temperatureCode;
    return QString::number(tenths / 10) + u',' + QString::number(tenths % 10);
}

} // namespace

class TestMeasuresView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readoutsFollowTheLabels_data();
    void readoutsFollowTheLabels();
    void millimoles_data();
    void millimoles();
    void recordedRowsAppearAtOnce();
    void followsTheGraphWindowsChoice();
    void rememberedAndClosedByTheUser();
    void bands_data();
    void bands();
    void besideTheWindow_data();
    void besideTheWindow();
    void digitsATwentiethOfTheScreen();
};

void TestMeasuresView::init()
{
    QSettings().remove(QStringLiteral("affichage/mesures"));
}

void TestMeasuresView::readoutsFollowTheLabels_data()
{
    QTest::addColumn<int>("temperatureCode");
    QTest::addColumn<int>("amountCode");
    QTest::addColumn<int>("piston"); // left edge, pixels

    QTest::newRow("start") << TemperatureCode::Start << AmountCode::Start << PistonLimits::Start;
    QTest::newRow("coldest, least gas, smallest") << TemperatureCode::Max << AmountCode::Min
                                                   << PistonLimits::Min;
    QTest::newRow("hottest, most gas, largest") << TemperatureCode::Min << AmountCode::Max
                                                << PistonLimits::Max;
    QTest::newRow("below one millimole") << 5000 << 999 << 400;
    QTest::newRow("below zero celsius") << 8000 << 1500 << 600;
}

// Each value is the text of the figure's label, without its unit.
void TestMeasuresView::readoutsFollowTheLabels()
{
    QFETCH(int, temperatureCode);
    QFETCH(int, amountCode);
    QFETCH(int, piston);

    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    GasModel &gas = w.gasModel();
    gas.stopTimer();
    w.measuresAction()->trigger();
    QVERIFY(w.measuresView() && w.measuresView()->isShown());
    MeasureReadouts *readouts = w.measuresView()->readouts();
    QVERIFY(readouts && readouts->isVisible());

    QVERIFY(gas.setTemperatureCode(temperatureCode) || temperatureCode == gas.temperatureCode());
    QVERIFY(gas.setAmountCode(amountCode) || amountCode == gas.amountCode());
    gas.dragPiston(piston);

    QString volume = labelText(w, "Label1").trimmed();
    volume.chop(QStringLiteral(" mL").size());
    QString celsius = labelText(w, "LabelT");
    celsius.chop(QStringLiteral(" ° C").size());
    const QStringList expected = {labelText(w, "Label2"), volume.trimmed(), celsius.trimmed(),
                                  expectedKelvin(temperatureCode),
                                  expectedMillimoles(labelText(w, "labeln"), labelText(w, "Label7"))};
    // Shown within the refresh interval.
    QTRY_COMPARE_WITH_TIMEOUT(readouts->shownValues(), expected, 1000);
}

void TestMeasuresView::millimoles_data()
{
    QTest::addColumn<QString>("mantissa");
    QTest::addColumn<QString>("exponent");
    QTest::addColumn<QString>("mmol");
    QTest::newRow("2 mmol") << "= 2,00.10" << "-3" << "2,00";
    QTest::newRow("0,5 mmol") << "= 5,0.10" << "-4" << "0,50";
    QTest::newRow("0,99 mmol") << "= 9,9.10" << "-4" << "0,99";
}

void TestMeasuresView::millimoles()
{
    QFETCH(QString, mantissa);
    QFETCH(QString, exponent);
    QFETCH(QString, mmol);
    QCOMPARE(MeasureReadouts::millimoleText(mantissa, exponent), mmol);
}

// Each "Relever la mesure" adds its point to the live graph before the next event; the
// gas's present state is the moving point, in the recorded columns' units.
void TestMeasuresView::recordedRowsAppearAtOnce()
{
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    GasModel &gas = w.gasModel();
    gas.stopTimer();
    auto *check = w.findChild<QToolButton *>(QStringLiteral("Check1"));
    QVERIFY(check);
    check->click(); // the table
    w.measuresAction()->trigger();
    LiveGraph *graph = w.measuresView()->graph();
    QVERIFY(graph);
    QCOMPARE(graph->pointCount(), 0);
    // (The test platform activates every window it shows, whatever the
    // window asks, so the command is triggered rather than typed.)
    QVERIFY(w.measuresView()->readoutsWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
    VZ_ONLY_CHILD(TablePanel, panel, &w);
    auto *relever = panel->findChild<QAction *>(QStringLiteral("relever"));
    QVERIFY(relever);
    QVERIFY(!graph->presentState()); // untitled columns: no quantity of the gas

    const int pistons[] = {300, 450, 600, 750};
    for (int i = 0; i < 4; ++i) {
        gas.dragPiston(pistons[i]);
        relever->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(graph->pointCount(), i + 1, 1000);
    }
    const auto state = graph->presentState();
    QVERIFY(state);
    QCOMPARE(state->x(), gas.enceinteWidth() / 10.0);
    QCOMPARE(state->y(), gas.readouts().pressureBar);
    // Drawn without fault at a small and a large size.
    for (QSize size : {QSize(120, 100), QSize(900, 700)}) {
        graph->resize(size);
        QVERIFY(!graph->grab().isNull());
    }
}

// The columns and model chosen in the graph window are the live graph's.
void TestMeasuresView::followsTheGraphWindowsChoice()
{
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.gasModel().stopTimer();
    w.findChild<QToolButton *>(QStringLiteral("Check1"))->click();
    w.measuresAction()->trigger();
    VZ_ONLY_CHILD(TablePanel, panel, &w);

    bool answered = false;
    QTimer::singleShot(0, this, [&]() {
        auto *window = qobject_cast<grapheur *>(QApplication::activeModalWidget());
        if (!window)
            return;
        auto *abscissa = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
        auto *model = window->findChild<QComboBox *>(QStringLiteral("comboModel"));
        abscissa->setCurrentIndex(2);
        model->setCurrentIndex(model->findData(int(ModelKind::Inverse)));
        answered = true;
        window->reject();
    });
    emit panel->repgrapheTriggered();
    QVERIFY(answered);
    const GraphChoice live = w.measuresView()->graph()->choice();
    QCOMPARE(live.abscissa, 2);
    QCOMPARE(live.ordinate, 1);
    QCOMPARE(live.model, int(ModelKind::Inverse));
}

// The choice is kept for the next start; closing the view's window unticks it.
void TestMeasuresView::rememberedAndClosedByTheUser()
{
    {
        feuilleP w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.measuresAction()->trigger();
        QVERIFY(QSettings().value(QStringLiteral("affichage/mesures")).toBool());
    }
    feuilleP w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY_WITH_TIMEOUT(w.measuresAction()->isChecked(), 5000);
    QWidget *window = w.measuresView()->readoutsWindow();
    QVERIFY(window && window->isVisible());
    QVERIFY(window->close());
    QVERIFY(!w.measuresAction()->isChecked());
    QVERIFY(!QSettings().value(QStringLiteral("affichage/mesures")).toBool());
}

void TestMeasuresView::bands_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QRect>("left");
    QTest::addColumn<QRect>("right");

    // 1920 x 1080 at 180 %: 1067 x 600 logical pixels, the page centred.
    QTest::newRow("16:9") << QRect(0, 0, 1067, 600) << QRect(133, 0, 800, 600)
                          << QRect(0, 0, 133, 600) << QRect(933, 0, 134, 600);
    // A second screen to the right of the first.
    QTest::newRow("16:10, second screen") << QRect(1920, 0, 960, 600) << QRect(2000, 0, 800, 600)
                                           << QRect(1920, 0, 80, 600) << QRect(2800, 0, 80, 600);
    // 4:3: no band.
    QTest::newRow("4:3") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QRect() << QRect();
    QTest::newRow("bands too narrow") << QRect(0, 0, 900, 600) << QRect(50, 0, 800, 600)
                                      << QRect() << QRect();
}

void TestMeasuresView::bands()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, page);
    QFETCH(QRect, left);
    QFETCH(QRect, right);
    const MeasuresPlacement::Bands b = MeasuresPlacement::fullScreenBands(screen, page);
    QCOMPARE(b.left, left);
    QCOMPARE(b.right, right);
    QCOMPARE(b.usable(), !left.isEmpty());
    if (b.usable()) {
        QVERIFY(!b.left.intersects(page) && !b.right.intersects(page));
        QVERIFY(screen.contains(b.left) && screen.contains(b.right));
    }
}

void TestMeasuresView::besideTheWindow_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QString>("side"); // right, left, below, none

    QTest::newRow("1920x1080, window centred") << QRect(0, 0, 1920, 1040)
                                               << QRect(560, 220, 800, 620) << "right";
    QTest::newRow("window at the right edge") << QRect(0, 0, 1920, 1040)
                                              << QRect(1100, 100, 800, 620) << "left";
    // 1366 x 768 at 150 %: 911 x 512 logical, the window fitted and centred.
    QTest::newRow("1366x768 at 150 %") << QRect(0, 0, 911, 488) << QRect(137, 0, 636, 488)
                                       << "right";
    QTest::newRow("tall screen") << QRect(0, 0, 820, 1400) << QRect(10, 10, 800, 620) << "below";
    QTest::newRow("no room") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << "none";
}

// Inside the screen, never over the main window, on the side with the most room.
void TestMeasuresView::besideTheWindow()
{
    QFETCH(QRect, available);
    QFETCH(QRect, frame);
    QFETCH(QString, side);
    const QRect at =
        MeasuresPlacement::besideWindow(available, frame, QSize(360, 560), QSize(200, 300));
    if (side == QLatin1String("none")) {
        QVERIFY(at.isEmpty());
        return;
    }
    QVERIFY2(available.contains(at), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
    QVERIFY(!at.intersects(frame));
    if (side == QLatin1String("right") || side == QLatin1String("left"))
        QVERIFY(at.width() <= 360 && at.height() >= 300);
    if (side == QLatin1String("right"))
        QCOMPARE(at.left(), frame.right() + 1);
    else if (side == QLatin1String("left"))
        QCOMPARE(at.right(), frame.left() - 1);
    else
        QCOMPARE(at.top(), frame.bottom() + 1);
}

// In full screen on 1920 x 1080 the pressure's digits are at least a
// twentieth of the screen tall: 54 pixels.
void TestMeasuresView::digitsATwentiethOfTheScreen()
{
    GasModel gas;
    MeasureReadouts readouts(gas);
    readouts.setValuePixelSize(MeasureReadouts::pixelSizeForDigitHeight(readouts.font(), 1080 / 20.0));
    readouts.adjustSize();
    auto *pressure = readouts.findChild<QLabel *>(QStringLiteral("value0"));
    QVERIFY(pressure);
    QVERIFY(!pressure->text().isEmpty());
    const QImage image = pressure->grab().toImage();
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QVERIFY2(bottom - top + 1 >= 54, qPrintable(QString::number(bottom - top + 1)));
}

QTEST_MAIN(TestMeasuresView)
#include "tst_measuresview.moc"
