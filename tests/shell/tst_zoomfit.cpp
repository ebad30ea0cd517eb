/*
 * Data-driven Qt Test cases for the zoom code. They cover stepping and snapping a percentage on a
 * 25-point scale from 50 to 300, and fitting the scaled 800 x 600 design plus its window frame
 * into a screen's free area, either centred or around a remembered centre. They also check whether
 * a screen width allows a normal window, and how the zoom choice is read from and written to an
 * INI file. Qt Test fills each slot's rows from the matching _data slot first, and main prepares
 * the screen through the fixture before it creates the application.
 */
#include "shell/design.h"
#include "shell/feuillep.h"
#include "shell/prompts.h"
#include "shell/zoomchoice.h"
#include "shell/zoomfit.h"
#include "calculator/machine.h"
#include "help/helplauncher.h"
#include "help/helpwindow.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"

#include <QtTest>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>
#include "zoomfixture.h"

// Each test slot is paired with a _data slot that Qt Test calls beforehand to build the table its
// QFETCH lines read.
class TestZoomFit : public QObject
{
    Q_OBJECT
private slots:
    void zoomSteps_data();
    void zoomSteps();
    void snapStoredZoom_data();
    void snapStoredZoom();
    void placeWindow_data();
    void placeWindow();
    void placeAround_data();
    void placeAround();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void narrowScreenMaximises_data();
    void narrowScreenMaximises();
};

void TestZoomFit::zoomSteps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
    QTest::newRow("100") << 100 << 125 << 75;
    // At the ends a step goes no further: 50 cannot shrink and 300 cannot grow.
    QTest::newRow("lowest") << 50 << 75 << 50;
    QTest::newRow("75") << 75 << 100 << 50;
    QTest::newRow("highest") << 300 << 300 << 275;
    QTest::newRow("275") << 275 << 300 << 250;
    // Out-of-range values act as if first brought to the nearer end, so 10 behaves like 50 and 900
    // like 300.
    QTest::newRow("below range") << 10 << 75 << 50;
    QTest::newRow("above range") << 900 << 300 << 275;
}

void TestZoomFit::zoomSteps()
{
    QFETCH(int, from);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(ZoomFit::zoomIn(from), larger);
    QCOMPARE(ZoomFit::zoomOut(from), smaller);
}

void TestZoomFit::snapStoredZoom_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("snapped");
    QTest::newRow("step") << 150 << 150;
    // 112 and 113 sit either side of 112.5, the midpoint between the steps 100 and 125, so the
    // snap rounds to the nearest step.
    QTest::newRow("just below half way") << 112 << 100;
    QTest::newRow("just above half way") << 113 << 125;
    // Anything below 50, zero and negative values included, goes to the lowest step, and anything
    // above 300 goes to the highest.
    QTest::newRow("too small") << 0 << 50;
    QTest::newRow("negative") << -200 << 50;
    QTest::newRow("too large") << 1000 << 300;
}

void TestZoomFit::snapStoredZoom()
{
    QFETCH(int, stored);
    QFETCH(int, snapped);
    QCOMPARE(ZoomFit::snap(stored), snapped);
}

void TestZoomFit::placeWindow_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("client");

    // The frame adds 1 pixel on the left, right and bottom and 24 on top, so 2 pixels across and
    // 25 down around the inside.
    const QMargins frame(1, 24, 1, 1);
    // 1366 x 768 at a desktop scale of 150 %: 910 x 512 pixels, less a panel.
    QTest::newRow("1366x768 at 150 %, 100 %")
        << QRect(0, 0, 910, 488) << frame << 100 << 0.770 << QRect(147, 24, 616, 462);
    // 910 x 488 cannot hold the design even at 100 %, so asking for 200 % changes nothing. The
    // height room, 488 - 25 = 463, gives 463 / 600 ≈ 0.772, which the row expects as 0.770, giving
    // 616 x 462.
    QTest::newRow("1366x768 at 150 %, 200 %")
        << QRect(0, 0, 910, 488) << frame << 200 << 0.770 << QRect(147, 24, 616, 462);
    // 1920 x 1080 at 200 %: 960 x 540.
    QTest::newRow("1920x1080 at 200 %")
        << QRect(0, 0, 960, 540) << frame << 100 << 0.855 << QRect(138, 25, 684, 513);
    // With room to spare the window is centred with its frame. The outside is 802 x 625, which
    // leaves (1920 - 802) / 2 = 559 across and 425 / 2 = 212 down after rounding; adding the
    // frame's 1 and 24 gives 560, 236.
    QTest::newRow("1920x1080, 100 %")
        << QRect(0, 0, 1920, 1050) << frame << 100 << 1.0 << QRect(560, 236, 800, 600);
    QTest::newRow("1920x1080, 150 %")
        << QRect(0, 0, 1920, 1050) << frame << 150 << 1.5 << QRect(360, 86, 1200, 900);
    // 300 % asks 2400 x 1800: the height gives 1025 / 600.
    QTest::newRow("1920x1080, 300 %")
        << QRect(0, 0, 1920, 1050) << frame << 300 << 1.705 << QRect(278, 25, 1364, 1023);
    QTest::newRow("1024x768, 100 %, no frame")
        << QRect(0, 0, 1024, 768) << QMargins() << 100 << 1.0 << QRect(112, 84, 800, 600);
    QTest::newRow("1024x768, 50 %")
        << QRect(0, 0, 1024, 768) << frame << 50 << 0.5 << QRect(312, 245, 400, 300);
    // A second screen to the right of the first, its panel at the top.
    QTest::newRow("second screen")
        << QRect(1920, 30, 1280, 994) << frame << 100 << 1.0 << QRect(2160, 238, 800, 600);
    // Exactly the room for 800 x 600 and its frame.
    QTest::newRow("exact fit")
        << QRect(0, 0, 802, 625) << frame << 125 << 1.0 << QRect(1, 24, 800, 600);
}

void TestZoomFit::placeWindow()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(int, percent);
    QFETCH(double, scale);
    QFETCH(QRect, client);

    const ZoomFit::Placement place = ZoomFit::placeWindow(available, frame, percent);
    QCOMPARE(place.scale, scale);
    QCOMPARE(place.client, client);
    // All of the window, frame included, on the screen's free area.
    QVERIFY(available.contains(place.client.marginsAdded(frame)));
    // The design's pixels fill the inside exactly.
    QCOMPARE(place.client.size(), QSize(qRound(800 * scale), qRound(600 * scale)));
}

void TestZoomFit::placeAround_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("before"); // the window's inside as the user left it
    QTest::addColumn<int>("percent");
    QTest::addColumn<QRect>("client");

    const QMargins frame(1, 24, 1, 1);
    // This free area is used by every row except the last three.
    const QRect screen(0, 0, 1920, 1050);
    // Room all around: the window grows and shrinks around its centre.
    QTest::newRow("grows around its centre")
        << screen << frame << QRect(300, 200, 800, 600) << 125 << QRect(200, 125, 1000, 750);
    // Growing and shrinking undo each other here: the centre (700, 500) stays put while 800 x 600
    // becomes 1000 x 750 and back.
    QTest::newRow("shrinks around its centre")
        << screen << frame << QRect(200, 125, 1000, 750) << 100 << QRect(300, 200, 800, 600);
    QTest::newRow("50 %") << screen << frame << QRect(300, 200, 800, 600) << 50
                          << QRect(500, 350, 400, 300);
    // Near an edge: moved only as much as needed, frame included.
    QTest::newRow("pushed from the right edge")
        << screen << frame << QRect(1100, 200, 800, 600) << 150 << QRect(719, 50, 1200, 900);
    // The old centre's y is 440 + 300 = 740, so 1000 x 750 around it would end at 1115, and its
    // frame would pass 1050. It is lifted until the frame's bottom row ends at the area's edge:
    // 1050 - 1 - 750 = 299.
    QTest::newRow("pushed from the bottom")
        << screen << frame << QRect(300, 440, 800, 600) << 125 << QRect(200, 299, 1000, 750);
    QTest::newRow("pushed from the top-left corner")
        << screen << frame << QRect(1, 24, 800, 600) << 150 << QRect(1, 24, 1200, 900);
    // A window already hanging off the left edge is brought back just far enough for its 1-pixel
    // frame to touch x = 0, and its y is left untouched.
    QTest::newRow("already hanging over the left edge")
        << screen << frame << QRect(-200, 200, 800, 600) << 100 << QRect(1, 200, 800, 600);
    // Larger than the screen allows: fitted, filling the free area.
    QTest::newRow("300 % fills the height")
        << screen << frame << QRect(100, 100, 800, 600) << 300 << QRect(1, 24, 1364, 1023);
    // A second screen to the right, its panel at the top.
    QTest::newRow("second screen")
        << QRect(1920, 30, 1280, 994) << frame << QRect(2300, 300, 800, 600) << 125
        << QRect(2199, 225, 1000, 750);
    // The inside's centre left on another screen: brought onto this one.
    QTest::newRow("centre off this screen")
        << QRect(1920, 30, 1280, 994) << frame << QRect(100, 100, 800, 600) << 100
        << QRect(1921, 100, 800, 600);
    // 1366 x 768 at a desktop scale of 150 %: the design shrunk to fit.
    QTest::newRow("small screen") << QRect(0, 0, 910, 488) << frame
                                  << QRect(50, 30, 616, 462) << 150 << QRect(50, 25, 616, 462);
}

void TestZoomFit::placeAround()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, before);
    QFETCH(int, percent);
    QFETCH(QRect, client);

    // Only the old window's centre is passed on, so the before rectangle affects the result only
    // through centreOf.
    const ZoomFit::Placement place =
        ZoomFit::placeAround(available, frame, percent, ZoomFit::centreOf(before));
    QCOMPARE(place.client, client);
    // The size is the one of a centred window at this zoom on this screen.
    const ZoomFit::Placement centred = ZoomFit::placeWindow(available, frame, percent);
    QCOMPARE(place.scale, centred.scale);
    QCOMPARE(place.client.size(), centred.client.size());
    // All of the window, frame included, on the screen's free area.
    QVERIFY(available.contains(place.client.marginsAdded(frame)));
    // Where nothing had to move, the centre is where it was.
    if (available.contains(QRect(QPoint(), client.size())
                               .marginsAdded(frame)
                               .translated(ZoomFit::centreOf(before) -
                                           ZoomFit::centreOf(QRect(QPoint(), client.size())))))
        QCOMPARE(ZoomFit::centreOf(place.client), ZoomFit::centreOf(before));
}

void TestZoomFit::narrowScreenMaximises_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<bool>("normal");
    // The limit is 850 pixels: at that width or less the window stays maximised, and from 851 on a
    // normal window is allowed.
    QTest::newRow("850 stays maximised") << 850 << false;
    QTest::newRow("851 is centred") << 851 << true;
    QTest::newRow("800") << 800 << false;
    QTest::newRow("1920") << 1920 << true;
}

void TestZoomFit::narrowScreenMaximises()
{
    QFETCH(int, screenWidth);
    QFETCH(bool, normal);
    QCOMPARE(Design::allowsNormalWindow(screenWidth), normal);
}

void TestZoomFit::settingsRoundTrip_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("fullScreen");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("full");
    // A null string means the key is never written, which must give the defaults of 100 % and not
    // full screen.
    QTest::newRow("nothing stored") << QString() << QString() << 100 << false;
    // An unreadable zoom falls back to 100 % without disturbing the other key, so "true" still
    // reads as full screen.
    QTest::newRow("damaged zoom") << "beaucoup" << "true" << 100 << true;
    // 137 is below 137.5, the midpoint between 125 and 150, so it snaps to 125.
    QTest::newRow("between steps") << "137" << "false" << 125 << false;
    QTest::newRow("too large") << "5000" << "0" << 300 << false;
    // A full-screen value that is not a boolean string reads as false, as "0" does in the row
    // above.
    QTest::newRow("damaged full screen") << "75" << "oui" << 75 << false;
}

void TestZoomFit::settingsRoundTrip()
{
    QFETCH(QString, zoom);
    QFETCH(QString, fullScreen);
    QFETCH(int, percent);
    QFETCH(bool, full);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("choix.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        if (!zoom.isNull())
            settings.setValue(QStringLiteral("affichage/zoom"), zoom);
        if (!fullScreen.isNull())
            settings.setValue(QStringLiteral("affichage/pleinEcran"), fullScreen);
    }
    QSettings settings(path, QSettings::IniFormat);
    // load is expected to snap the percentage and fall back to defaults for values that do not
    // convert.
    const ZoomChoice read = ZoomChoice::load(settings);
    QCOMPARE(read.percent, percent);
    QCOMPARE(read.fullScreen, full);

    // What is saved reads back the same, in a new session.
    for (const ZoomChoice choice : {ZoomChoice{175, true}, ZoomChoice{50, false}}) {
        {
            // Each choice is written through its own QSettings, closed before a second object
            // reads the same file.
            QSettings out(path, QSettings::IniFormat);
            choice.save(out);
        }
        QSettings in(path, QSettings::IniFormat);
        // 175 and 50 are both steps, so nothing on the way back may change them.
        QCOMPARE(ZoomChoice::load(in), choice);
    }
}


int main(int argc, char **argv)
{
    // The temporary directory is declared here so it lasts the whole run. useLargeScreen gets it
    // before the QApplication is constructed, and a false result ends the run with exit code 1
    // before any test runs.
    QTemporaryDir dir;
    if (!useLargeScreen(dir))
        return 1;
    QApplication app(argc, argv);
    TestZoomFit test;
    // This records the test's source directory so Qt Test can locate test data relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoomfit.moc"
