// The gas figure: its piston, its thermometer and the drawing of the dial.

#include "viewfixture.h"

class TestSimulationView : public QObject
{
    Q_OBJECT
private slots:
    void figureWiredToControls();

    void pistonHoverRecordsOffset();
    void pistonDrag_data();
    void pistonDrag();
    void pistonDragKeepsGrabbedPoint();
    void pistonOtherButtonsDoNotDrag();
    void pistonDragRescalesParticles();
    void pistonFollowsPointerOutsideItsPicture();

    void thermometer_data();
    void thermometer();
    void thermometerDrag();
    void thermometerRightButton();
    void fineAdjustScrollBar();

    void needleIsExactPixelLine_data();
    void needleIsExactPixelLine();
};

void TestSimulationView::figureWiredToControls()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    QCOMPARE(v.aiguille().p1(), QPointF(140, 341));
    QCOMPARE(c.Label2->x(), 140 - c.Label2->width() / 2);
    QCOMPARE(c.Shape3->x(), 10);
    QCOMPARE(c.enceinte->width(), 481);
    QCOMPARE(s.gas().enceinte().Picture().width(), 680);
    // The enclosure shows the gradient (cleared to it at every step).
    s.gas().enceinte().Cls();
    QCOMPARE(s.gas().enceinte().Point(300, 0), QColor(130, 130, 117));
    // The thermometer's column follows the temperature from the start.
    QCOMPARE(c.Shape3->y(), 370);
}

void TestSimulationView::pistonHoverRecordsOffset()
{
    StartedView s;
    s.view.setHint(QString());
    hover(Controls(s.view).piston, QPointF(21, 10));
    QCOMPARE(s.gas().decalpiston, short(21));
    QCOMPARE(s.view.hint(), SimulationView::hintVolume());
    QCOMPARE(Controls(s.view).piston->x(), 565); // hovering moves nothing
    hover(Controls(s.view).piston, QPointF(12.5, 10));
    QCOMPARE(s.gas().decalpiston, short(12)); // halves to even
}

void TestSimulationView::pistonDrag_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("volume");
    QTest::newRow("left by 100") << -100 << 465 << " 38.1 mL";
    QTest::newRow("right by 100") << 100 << 665 << " 58.1 mL";
    QTest::newRow("exactly at the left limit") << 170 - 565 << 170 << " 8.6 mL";
    QTest::newRow("far left stops at 170") << -1000 << 170 << " 8.6 mL";
    QTest::newRow("just past the left limit") << 169 - 565 << 170 << " 8.6 mL";
    QTest::newRow("exactly at the right limit") << 756 - 565 << 756 << " 67.2 mL";
    QTest::newRow("far right stops at 756") << 1000 << 756 << " 67.2 mL";
}

void TestSimulationView::pistonDrag()
{
    QFETCH(int, dx);
    QFETCH(int, left);
    QFETCH(QString, volume);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    hover(c.piston, QPointF(10, 16));
    press(c.piston, QPointF(10, 16));
    drag(c.piston, QPointF(10 + dx, 16));
    const int width = left - 80 - 4;
    QCOMPARE(c.piston->x(), left);
    QCOMPARE(s.gas().enceinteWidth(), width);
    QCOMPARE(c.enceinte->geometry(), QRect(80, 80, width, 161));
    QCOMPARE(c.Shape1->geometry(), QRect(80 + width, 80, 8, 161));
    QCOMPARE(c.Label1->text(), volume);
    QCOMPARE(s.gas().largref, std::int16_t(width));
    // majmano ran: the pressure follows the volume.
    QCOMPARE(c.Label2->text(), pressureText(7069, 2000, width));
    release(c.piston, QPointF(10 + dx, 16));
    QCOMPARE(c.piston->x(), left);
}

void TestSimulationView::pistonDragKeepsGrabbedPoint()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    // Grabbed near its right edge, the piston keeps that point under the
    // pointer: pointer at window x = 565 + 30 + 40 puts its left at 605.
    hover(c.piston, QPointF(30, 16));
    press(c.piston, QPointF(30, 16));
    drag(c.piston, QPointF(70, 16));
    QCOMPARE(c.piston->x(), 605);
    // The next move is seen from the piston's new place.
    drag(c.piston, QPointF(20, 16));
    QCOMPARE(c.piston->x(), 595);
    // The offset comes from the last move without a button.
    release(c.piston, QPointF(20, 16));
    hover(c.piston, QPointF(5, 16));
    press(c.piston, QPointF(5, 16));
    drag(c.piston, QPointF(15, 16));
    QCOMPARE(c.piston->x(), 605);
}

void TestSimulationView::pistonOtherButtonsDoNotDrag()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    hover(c.piston, QPointF(10, 16));
    press(c.piston, QPointF(10, 16));
    drag(c.piston, QPointF(50, 16), Qt::LeftButton | Qt::RightButton);
    QCOMPARE(c.piston->x(), 565);
    QCOMPARE(s.gas().decalpiston, short(50)); // only a new offset
    drag(c.piston, QPointF(60, 16), Qt::RightButton);
    QCOMPARE(c.piston->x(), 565);
    QCOMPARE(s.gas().decalpiston, short(60));
}

void TestSimulationView::pistonDragRescalesParticles()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    GasSimulation &g = s.gas();
    // From the 481-pixel start (largref 459) to 481 first: a no-op drag
    // lays largref at 481.
    hover(c.piston, QPointF(0, 16));
    press(c.piston, QPointF(0, 16));
    drag(c.piston, QPointF(0, 16));
    QCOMPARE(g.largref, std::int16_t(481));
    // Slots that the step does not move show the rescaling itself.
    g.partx[0] = 400;
    g.partx[250] = 400;
    g.partx[251] = 3;
    const auto y250 = g.party[250];
    const auto vx250 = g.partvx[250];
    // Shrink from 481 to 240 pixels: piston at 80 + 240 + 4.
    drag(c.piston, QPointF(324 - 565, 16));
    QCOMPARE(g.enceinteWidth(), 240);
    QCOMPARE(g.partx[0], std::int16_t(200));
    QCOMPARE(g.partx[250], std::int16_t(200));
    QCOMPARE(g.partx[251], std::int16_t(1));
    QCOMPARE(g.party[250], y250);
    QCOMPARE(g.partvx[250], vx250);
    // The animation step ran: every live particle is back inside.
    for (int i = 1; i <= g.liveCount(); ++i)
        QVERIFY2(g.partx[i] >= 2 && g.partx[i] <= 237, qPrintable(QString::number(i)));
    QCOMPARE(c.Label2->text(), QStringLiteral("2,03"));
}

void TestSimulationView::pistonFollowsPointerOutsideItsPicture()
{
    // Through the window system: the button held on the piston keeps its
    // moves coming to it wherever the pointer goes.
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QWindow *window = v.windowHandle();
    const QPoint grab = c.piston->geometry().topLeft() + QPoint(10, 16);
    QTest::mouseMove(window, grab);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(window, QPoint(400, 500)); // over the bottles
    QCOMPARE(c.piston->x(), 390);
    QTest::mouseMove(window, QPoint(20, 590));
    QCOMPARE(c.piston->x(), 170);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 590));
    QCOMPARE(c.Label1->text(), QStringLiteral(" 8.6 mL"));
    // Released: moving on no longer drags.
    QTest::mouseMove(window, QPoint(600, 590));
    QCOMPARE(c.piston->x(), 170);
}

void TestSimulationView::thermometer_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<int>("columnTop");
    // t = (380 - y) * 2; every y gives a half, rounded to even.
    QTest::newRow("y = 370") << 370 << 7068 << "20,1 ° C" << 370;
    QTest::newRow("y = 380, 0 degrees") << 380 << 7268 << "0,1 ° C" << 380;
    QTest::newRow("y = 371") << 371 << 7088 << "18,1 ° C" << 371;
    QTest::newRow("bottom of the band") << 422 << 8108 << "-84,0 ° C" << 422;
    QTest::newRow("below the band") << 450 << 8108 << "-84,0 ° C" << 422;
    QTest::newRow("y = 21") << 21 << 88 << "718,1 ° C" << 21;
    // 68.5 rounds to 68, which the scroll bar refuses: the column stands
    // at the top, the temperature is kept.
    QTest::newRow("top of the band, refused") << 20 << 7069 << "20,0 ° C" << 20;
    QTest::newRow("above the band, refused") << 3 << 7069 << "20,0 ° C" << 20;
}

void TestSimulationView::thermometer()
{
    QFETCH(int, y);
    QFETCH(int, value);
    QFETCH(QString, temperature);
    QFETCH(int, columnTop);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.setHint(QString());
    press(c.thermo, QPointF(12, y));
    QCOMPARE(c.sliderT->value(), value);
    QCOMPARE(s.gas().sliderT.Value, value);
    QCOMPARE(c.LabelT->text(), temperature);
    QCOMPARE(c.Shape3->y(), columnTop);
    QCOMPARE(v.hint(), SimulationView::hintTemperature());
    if (value == 7069) // refused: the handler's own height stays
        QCOMPARE(c.Shape3->height(), 457 - columnTop - 12 - 4);
    else // majmano redrew the column down to the bulb
        QCOMPARE(c.Shape3->y() + c.Shape3->height(), 457 - 12 - 3);
}

void TestSimulationView::thermometerDrag()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    press(c.thermo, QPointF(12, 370));
    QCOMPARE(c.sliderT->value(), 7068);
    drag(c.thermo, QPointF(12, 300)); // 160 degrees
    QCOMPARE(c.sliderT->value(), 5668);
    QCOMPARE(c.LabelT->text(), QStringLiteral("160,1 ° C"));
    drag(c.thermo, QPointF(12, -40)); // past the top: refused, kept
    QCOMPARE(c.sliderT->value(), 5668);
    QCOMPARE(c.Shape3->y(), 20);
    release(c.thermo, QPointF(12, -40));
    // A move without a button only sets the hint.
    v.setHint(QString());
    hover(c.thermo, QPointF(12, 200));
    QCOMPARE(c.sliderT->value(), 5668);
    QCOMPARE(v.hint(), SimulationView::hintTemperature());
}

void TestSimulationView::thermometerRightButton()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    press(c.thermo, QPointF(12, 200), Qt::RightButton);
    QCOMPARE(c.sliderT->value(), 7069);
    QCOMPARE(c.Shape3->y(), 370);
    v.setHint(QString());
    drag(c.thermo, QPointF(12, 100), Qt::RightButton);
    QCOMPARE(c.sliderT->value(), 7069);
    QCOMPARE(v.hint(), SimulationView::hintTemperature());
    // Left and right together is not the left button alone.
    drag(c.thermo, QPointF(12, 100), Qt::LeftButton | Qt::RightButton);
    QCOMPARE(c.sliderT->value(), 7069);
}

void TestSimulationView::fineAdjustScrollBar()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // The top arrow lowers the value by 1: 0.1 K hotter.
    QTest::mouseClick(c.sliderT, Qt::LeftButton, Qt::NoModifier, QPoint(8, 3));
    QCOMPARE(c.sliderT->value(), 7068);
    QCOMPARE(s.gas().sliderT.Value, 7068);
    QCOMPARE(c.LabelT->text(), QStringLiteral("20,1 ° C"));
    QTest::mouseClick(c.sliderT, Qt::LeftButton, Qt::NoModifier,
                      QPoint(8, c.sliderT->height() - 3));
    QCOMPARE(c.sliderT->value(), 7069);
    // A value set by code runs the same handling.
    c.sliderT->setValue(69);
    QCOMPARE(c.LabelT->text(), QStringLiteral("720,0 ° C"));
    QCOMPARE(c.Label2->text(), QStringLiteral("3,43"));
}

void TestSimulationView::needleIsExactPixelLine_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("temperatureCode");
    QTest::addColumn<int>("pistonLeft");
    QTest::addColumn<QRect>("region"); // repainted part of the window; empty: all
    QTest::newRow("start-up") << 2000 << 7069 << 565 << QRect();
    QTest::newRow("start-up, part of the dial") << 2000 << 7069 << 565 << QRect(101, 351, 31, 29);
    QTest::newRow("high pressure") << 3000 << 5000 << 300 << QRect();
    QTest::newRow("past the scale's end") << 3000 << 69 << 170 << QRect();
    QTest::newRow("low pressure, odd offset") << 500 << 8118 << 756 << QRect(75, 341, 67, 61);
}

void TestSimulationView::needleIsExactPixelLine()
{
    QFETCH(int, amount);
    QFETCH(int, temperatureCode);
    QFETCH(int, pistonLeft);
    QFETCH(QRect, region);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    c.Slidernb->setValue(amount);
    c.sliderT->setValue(temperatureCode);
    v.layoutPiston(pistonLeft);
    v.majmano();
    if (region.isEmpty())
        region = v.rect();

    // The window's own painting, without its controls.
    QImage shown(v.size(), QImage::Format_RGB32);
    shown.fill(Qt::green);
    v.render(&shown, region.topLeft(), QRegion(region), QWidget::DrawWindowBackground);

    // Every line of the figure: one pixel wide, exact colour, no blending.
    Surface expected(800, 600);
    expected.PaintPicture(v.fond().Image(), 0, 0);
    expected.line(std::nearbyint(v.aiguille().x1()), std::nearbyint(v.aiguille().y1()),
                  std::nearbyint(v.aiguille().x2()), std::nearbyint(v.aiguille().y2()),
                  QColor(0, 0, 128));
    int needlePixels = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb want = expected.Image().pixel(x, y) | 0xff000000u;
            const QRgb got = shown.pixel(x, y) | 0xff000000u;
            if (want != got)
                QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(got).name(), QColor(want).name())));
            needlePixels += got == qRgb(0, 0, 128);
        }
    QVERIFY(needlePixels > 10);
}

QTEST_MAIN(TestSimulationView)
#include "tst_simulationview.moc"
