/*
 * Table-driven test of placeHelpWindow. Each row gives the screen's available area, the main
 * window's frame, the figure's rectangle, the help window's minimum client size and the frame the
 * help window is expected to get. The function returns client geometry, so the test adds the fixed
 * frame margins back before comparing. It then checks three bounds on every row: the frame lies
 * inside the screen, it is at most half the screen wide unless the minimum needs more, and the
 * client never exceeds the help window's own size.
 */
#include "help/helpplacement.h"

#include <QTest>

// Where the help window opens, for screens of classrooms and projectors.
class TestHelpPlacement : public QObject
{
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
};

namespace {
// A window manager's frame: borders of 1 pixel and a title bar of 28.
const QMargins kFrame(1, 28, 1, 1);
// The help window's own size, and the smallest it can take.
const QSize kHelp(880, 620);
const QSize kSmallest(300, 200);
} // namespace

void TestHelpPlacement::placement_data()
{
    QTest::addColumn<QRect>("screen");   // available area
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QRect>("figure");   // empty: the whole main window
    QTest::addColumn<QSize>("smallest"); // the help window's minimum
    QTest::addColumn<QRect>("expected"); // frame included

    // The full size fits to the right after an 8-pixel gap: 802 + 8 = 810. The client 880 x 620,
    // plus the 1 + 1 side borders and the 28 + 1 top and bottom, gives 882 x 649.
    QTest::newRow("1920 x 1080, main window at the top left: beside it, on the right")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 802, 629) << QRect()
        << kSmallest << QRect(810, 0, 882, 649);
    // 1920 − 1361 = 559 pixels lie right of the main frame; after the 8-pixel gap, 551 remain, and
    // the frame shrinks to them instead of overlapping.
    QTest::newRow("1920 x 1080, main window centred: the free part's width")
        << QRect(0, 0, 1920, 1080) << QRect(559, 225, 802, 629) << QRect()
        << kSmallest << QRect(1369, 225, 551, 649);
    // 1118 − 8 − 882 = 228.
    QTest::newRow("main window at the right edge: beside it, on the left")
        << QRect(0, 0, 1920, 1080) << QRect(1118, 40, 802, 629) << QRect()
        << kSmallest << QRect(228, 40, 882, 649);
    // The frame takes the 1366 − 810 = 556 pixels that remain, and keeps its full height of 649,
    // which fits in 740.
    QTest::newRow("1366 x 768: beside, narrower than asked")
        << QRect(0, 0, 1366, 740) << QRect(0, 0, 802, 629) << QRect()
        << kSmallest << QRect(810, 0, 556, 649);
    // The figure is the main frame less kFrame. The result is the right half of 911: a width of
    // 455 at 911 − 455 = 456, as tall as the 488-pixel screen.
    QTest::newRow("1366 x 768 at 150 %: the main window fills the screen; half of it, wholly inside")
        << QRect(0, 0, 911, 488) << QRect(0, 0, 911, 488) << QRect(1, 28, 909, 459)
        << kSmallest << QRect(456, 0, 455, 488);
    // The frame keeps its full 882 width and ends at the right edge: 1920 − 882 = 1038.
    QTest::newRow("full screen 1920 x 1080, figure centred: half the screen, the piston's side")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << QRect(240, 0, 1440, 1080)
        << kSmallest << QRect(1038, 0, 882, 649);
    QTest::newRow("full screen, figure off to the right: over the left side")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << QRect(700, 0, 1220, 1080)
        << kSmallest << QRect(0, 0, 882, 649);
    // 1280 − 902 − 8 = 370 pixels lie on the right and 100 − 8 = 92 on the left; the frame takes
    // half of 1280, 640, on the right.
    QTest::newRow("too little room on the right: over the right side, which hides less")
        << QRect(0, 0, 1280, 1024) << QRect(100, 0, 802, 629) << QRect()
        << kSmallest << QRect(640, 0, 640, 649);
    QTest::newRow("too little room on the left: over the left side, which hides less")
        << QRect(0, 0, 1280, 1024) << QRect(478, 0, 802, 629) << QRect()
        << kSmallest << QRect(0, 0, 640, 649);
    // Coordinates are absolute: 1920 + 802 + 8 = 2730.
    QTest::newRow("second screen to the right of the first")
        << QRect(1920, 0, 1920, 1080) << QRect(1920, 0, 802, 629) << QRect()
        << kSmallest << QRect(2730, 0, 882, 649);
    QTest::newRow("a free part too narrow to read in: over the side that hides less")
        << QRect(0, 0, 1280, 1024) << QRect(0, 0, 802, 629) << QRect()
        << kSmallest << QRect(640, 0, 640, 649);
    // The available area starts at y = 40, so the frame's top moves from 10 down to 40.
    QTest::newRow("panel at the top: below it")
        << QRect(0, 40, 1920, 1040) << QRect(0, 10, 802, 629) << QRect()
        << kSmallest << QRect(810, 40, 882, 649);
    // Aligned with the main frame, a 649-pixel frame at 700 would end at 1349; it is raised to
    // 1080 − 649 = 431.
    QTest::newRow("main window low on the screen: raised to fit")
        << QRect(0, 0, 1920, 1080) << QRect(0, 700, 802, 629) << QRect()
        << kSmallest << QRect(810, 431, 882, 649);
    // The main frame ends at 502 and the frame starts at 510. 1090 pixels are free, but the width
    // is capped at half of 1600, 800.
    QTest::newRow("main window partly off the screen's left edge")
        << QRect(0, 0, 1600, 900) << QRect(-300, 0, 802, 629) << QRect()
        << kSmallest << QRect(510, 0, 800, 649);
    // 551 free pixels less the 2 of the borders give 549, under the 679 minimum; the frame falls
    // back to 882 at the right edge, 1920 − 882 = 1038.
    QTest::newRow("a free part narrower than the window can be: over the side that hides less")
        << QRect(0, 0, 1920, 1080) << QRect(559, 225, 802, 629) << QRect() << QSize(679, 300)
        << QRect(1038, 225, 882, 649);
    // Half of 911 would give a client narrower than 500, so the frame is 500 + 2 = 502 wide at 911
    // − 502 = 409.
    QTest::newRow("a minimum wider than half a small screen: the minimum, inside the screen")
        << QRect(0, 0, 911, 488) << QRect(0, 0, 911, 488) << QRect() << QSize(500, 300)
        << QRect(409, 0, 502, 488);
    // The frame is held to the 400-pixel screen, so the client is 400 − 29 = 371 tall, under the
    // 500 minimum.
    QTest::newRow("a minimum taller than the screen: the screen's height")
        << QRect(0, 0, 911, 400) << QRect(0, 0, 911, 400) << QRect() << QSize(300, 500)
        << QRect(456, 0, 455, 400);
}

void TestHelpPlacement::placement()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, mainFrame);
    QFETCH(QRect, figure);
    QFETCH(QSize, smallest);
    QFETCH(QRect, expected);
    const QRect geometry = placeHelpWindow(screen, mainFrame, figure, kHelp, smallest, kFrame);
    // marginsAdded turns client geometry into the frame, so 880 x 620 at (811, 28) becomes 882 x
    // 649 at (810, 0).
    const QRect frame = geometry.marginsAdded(kFrame);
    QCOMPARE(frame, expected);
    // What every placement keeps to.
    QVERIFY2(screen.contains(frame), "wholly inside the screen");
    // The + 2 makes room for the two side borders when the minimum client width exceeds half the
    // screen: for the 500 minimum, max(455, 502) = 502.
    QVERIFY(frame.width() <= std::max(screen.width() / 2, smallest.width() + 2));
    QVERIFY(geometry.width() <= kHelp.width() && geometry.height() <= kHelp.height());
}

QTEST_MAIN(TestHelpPlacement)
#include "tst_helpplacement.moc"
