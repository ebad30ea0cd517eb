/*
 * Checks how PrintPlacement places a picture on the printable area and how large it prints. Each
 * row of topLeft_data gives the area in printer dots, one resolution used on both axes, the
 * picture in pixels, the centring flags and the expected top-left corner. The printed-size case
 * uses a different resolution on each axis.
 */
#include "output/printplacement.h"

#include <QtTest>

class TestPrintPlacement : public QObject
{
    Q_OBJECT

private slots:
    void topLeft_data();
    void topLeft();
    void printedSizeKeepsThePhysicalSize();
};

void TestPrintPlacement::topLeft_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("centreH");
    QTest::addColumn<bool>("centreV");
    QTest::addColumn<QPoint>("expected");

    // Picture sizes in screen pixels; at 600 dpi the whole figure prints 797 × 6.25 = 4981.25 dots
    // wide and 500 × 6.25 = 3125 high.
    const QSize whole(797, 500);
    const QSize cylinder(742, 193);
    // Centred across: (6000 − 4981.25) / 2 = 509.375, which rounds to 509; without vertical
    // centring y stays at 4500 / 20 = 225.
    QTest::newRow("whole figure centred across: 4981.25 wide")
        << 6000.0 << 4500.0 << 600.0 << whole << true << false << QPoint(509, 225);
    // Without centring each corner coordinate is a twentieth of the printable size: 6000 / 20 =
    // 300 and 4500 / 20 = 225.
    QTest::newRow("no centring: a twentieth of the printable area")
        << 6000.0 << 4500.0 << 600.0 << whole << false << false << QPoint(300, 225);
    // Centred down: (4500 − 3125) / 2 = 687.5, which rounds to 688 here.
    QTest::newRow("centred both ways")
        << 6000.0 << 4500.0 << 600.0 << whole << true << true << QPoint(509, 688);
    QTest::newRow("centred down only")
        << 6000.0 << 4500.0 << 600.0 << whole << false << true << QPoint(300, 688);
    QTest::newRow("cylinder centred, 300 dpi")
        << 3000.0 << 2250.0 << 300.0 << cylinder << true << true << QPoint(341, 823);
    // 6010 / 20 = 300.5 gives 300, while 6030 / 20 = 301.5 gives 302 and 4530 / 20 = 226.5 gives
    // 226, so a half goes to the even neighbour.
    QTest::newRow("halves go to even (300.5)")
        << 6010.0 << 4500.0 << 600.0 << whole << false << false << QPoint(300, 225);
    QTest::newRow("halves go to even (301.5)")
        << 6030.0 << 4530.0 << 600.0 << whole << false << false << QPoint(302, 226);
    // A picture wider than the area gives a negative x: (4000 − 4981.25) / 2 = −490.625, which
    // rounds to −491.
    QTest::newRow("wider than the page: left of the origin")
        << 4000.0 << 4500.0 << 600.0 << whole << true << false << QPoint(-491, 225);
    // At 96 dpi a pixel prints as one dot, so a picture exactly the area's size lands at the
    // origin.
    QTest::newRow("screen resolution printer")
        << 797.0 << 500.0 << 96.0 << whole << true << true << QPoint(0, 0);
}

void TestPrintPlacement::topLeft()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, dpi);
    QFETCH(QSize, picture);
    QFETCH(bool, centreH);
    QFETCH(bool, centreV);
    QFETCH(QPoint, expected);

    PrintPlacement p;
    p.printableWidth = width;
    p.printableHeight = height;
    p.printerDpiX = dpi;
    p.printerDpiY = dpi;
    p.centreHorizontally = centreH;
    p.centreVertically = centreV;
    QCOMPARE(p.topLeft(picture), expected);
}

void TestPrintPlacement::printedSizeKeepsThePhysicalSize()
{
    PrintPlacement p;
    p.printerDpiX = 600;
    p.printerDpiY = 1200;
    // Printed size is pixels × dpi / 96 on each axis: 797 × 600 / 96 = 4981.25 and 500 × 1200 / 96
    // = 6250.
    QCOMPARE(p.printedWidth(QSize(797, 500)), 4981.25);
    QCOMPARE(p.printedHeight(QSize(797, 500)), 6250.0);
}

QTEST_MAIN(TestPrintPlacement)
#include "tst_printplacement.moc"
