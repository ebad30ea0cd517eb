// The zoomed window draws again only what changed: the region the view
// asks for (each changed rectangle grown by a pixel) shrunk back, and the
// one widget that holds it. What the screen shows after an animation must
// be exactly the window drawn afresh, and the widgets next to the gas must
// not be drawn every frame.
#include "zoomfixture.h"

#include "core/limits.h"
#include "shell/zoomproxy.h"

#include <QPaintEvent>
#include <QScreen>

namespace {

// Paint events of named widgets, counted.
struct PaintCounter : QObject
{
    QHash<QString, int> paints;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !watched->objectName().isEmpty())
            ++paints[watched->objectName()];
        return false;
    }
};

QImage onScreen(QWidget *window)
{
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// The pixels that differ, and the first of them; none when `allowed` or
// fewer differ.
QString difference(const QImage &a, const QImage &b, int allowed)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (!count)
                    first = QPoint(x, y);
                ++count;
            }
    return count > allowed ? QStringLiteral("%1 pixels differ, the first at %2, %3")
                       .arg(count)
                       .arg(first.x())
                       .arg(first.y())
                 : QString();
}

QRegion grown(const QRegion &region)
{
    QRegion out;
    for (const QRect &r : region)
        out += r.adjusted(-1, -1, 1, 1);
    return out;
}

} // namespace

class TestZoomProxy : public QObject
{
    Q_OBJECT
private slots:
    void changedPart_data();
    void changedPart();
    void animationShowsWhatAFreshDrawingShows_data();
    void animationShowsWhatAFreshDrawingShows();
    void neighboursOfTheGasAreNotDrawnEachFrame();
};

void TestZoomProxy::changedPart_data()
{
    QTest::addColumn<QRegion>("changed");  // what the page changed
    QTest::addColumn<QRegion>("exposed");  // what the view asks to draw
    QTest::addColumn<QRegion>("expected"); // what must be drawn, exactly
    const QRect area(0, 0, 200, 100);
    const QRegion one(QRect(20, 10, 30, 15));
    QTest::newRow("one rectangle") << one << (grown(one) & area) << one;
    const QRegion corner(QRect(0, 0, 12, 8));
    QTest::newRow("at the viewport's corner") << corner << (grown(corner) & area) << corner;
    const QRegion bottomRight(QRect(190, 95, 10, 5));
    QTest::newRow("at the opposite corner")
        << bottomRight << (grown(bottomRight) & area) << bottomRight;
    const QRegion apart = QRegion(QRect(20, 10, 30, 15)) | QRegion(QRect(100, 50, 8, 20));
    QTest::newRow("two apart") << apart << (grown(apart) & area) << apart;
    const QRegion overlapping = QRegion(QRect(20, 10, 30, 15)) | QRegion(QRect(40, 20, 30, 30));
    QTest::newRow("two overlapping")
        << overlapping << (grown(overlapping) & area) << overlapping;
    const QRegion line(QRect(60, 30, 2, 40));
    QTest::newRow("a thin line asked for itself") << line << line << line;
    const QRegion whole(area);
    QTest::newRow("the whole viewport") << whole << whole << whole;
    QTest::newRow("nothing") << QRegion() << QRegion() << QRegion();
}

void TestZoomProxy::changedPart()
{
    QFETCH(QRegion, changed);
    QFETCH(QRegion, exposed);
    QFETCH(QRegion, expected);
    const QRegion part = ZoomProxy::changedPart(exposed, QRect(0, 0, 200, 100));
    // Never less than what changed, never outside what the view asked for.
    QVERIFY((changed - part).isEmpty());
    QVERIFY((part - exposed).isEmpty());
    QCOMPARE(part, expected);
}

void TestZoomProxy::animationShowsWhatAFreshDrawingShows_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("allowed");
    // At whole-number zooms every pixel is the same. Between them, a label
    // whose text changed leaves a few device pixels along its edges that
    // its own drawing and its neighbour's share, as Qt's own proxy does too;
    // a stale band along the gas or the needle would be hundreds.
    QTest::newRow("200 %") << 200 << false << 0;
    QTest::newRow("300 %") << 300 << false << 0;
    QTest::newRow("full screen") << 100 << true << 0;
    QTest::newRow("150 %") << 150 << false << 60;
    QTest::newRow("75 %") << 75 << false << 60;
}

void TestZoomProxy::animationShowsWhatAFreshDrawingShows()
{
    QFETCH(int, percent);
    QFETCH(bool, fullScreen);
    QFETCH(int, allowed);
    Shown s;
    s.view.setZoom(percent);
    s.view.setFullScreenMode(fullScreen);
    QApplication::processEvents();
    GasModel &gas = s.page->gasModel();
    // The gas moving, and now and then the temperature (the needle, the
    // thermometer's column and its label), the amount and the piston.
    for (int i = 0; i < 24; ++i) {
        gas.step();
        if (i % 6 == 2)
            QVERIFY(gas.setTemperatureCode(TemperatureCode::Start - 300 * i));
        if (i == 9)
            QVERIFY(gas.setAmountCode(1500));
        if (i == 15)
            gas.setPistonLeft(450);
        QApplication::processEvents();
    }
    const QImage animated = onScreen(s.window());
    s.view.viewport()->update();
    QApplication::processEvents();
    const QImage fresh = onScreen(s.window());
    QVERIFY(!animated.isNull());
    QCOMPARE(difference(animated, fresh, allowed), QString());
}

void TestZoomProxy::neighboursOfTheGasAreNotDrawnEachFrame()
{
    Shown s;
    s.view.setZoom(200);
    QApplication::processEvents();
    GasModel &gas = s.page->gasModel();
    gas.step();
    QTest::qWait(100); // the window shown and settled
    PaintCounter counter;
    for (QWidget *w : s.page->findChildren<QWidget *>())
        w->installEventFilter(&counter);
    for (int i = 0; i < 10; ++i) {
        gas.step();
        QApplication::processEvents();
    }
    // The gas is drawn each frame; the piston's rod beside it and the
    // figure around it are not.
    QVERIFY(counter.paints.value(QStringLiteral("enceinte")) >= 5);
    QCOMPARE(counter.paints.value(QStringLiteral("Shape1")), 0);
    QCOMPARE(counter.paints.keys(), QList<QString>{QStringLiteral("enceinte")});
}

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (!useLargeScreen(dir))
        return 1;
    QApplication app(argc, argv);
    TestZoomProxy test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoomproxy.moc"
