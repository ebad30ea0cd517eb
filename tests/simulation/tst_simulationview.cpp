#include "figure/pictures.h"
#include "platform/surfacewidget.h"
#include "simulation/gasmodel.h"
#include "simulation/readouts.h"
#include "simulation/simulationview.h"

#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QMessageBox>
#include <QToolTip>

#include <cmath>

namespace {

// The view's controls, found by the names the form gives them.
struct Controls
{
    explicit Controls(SimulationView &v) : view(v) {}
    template<typename T>
    T *find(const char *name) const
    {
        T *w = view.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    SimulationView &view;
    SurfaceWidget *enceinte = find<SurfaceWidget>("enceinte");
    QLabel *piston = find<QLabel>("piston");
    QWidget *Shape1 = find<QWidget>("Shape1");
    SurfaceWidget *thermo = find<SurfaceWidget>("thermo");
    QWidget *Shape3 = find<QWidget>("Shape3");
    QScrollBar *sliderT = find<QScrollBar>("sliderT");
    QSlider *Slidernb = find<QSlider>("Slidernb");
    QLabel *poigaz = find<QLabel>("poigaz");
    QLabel *poivide = find<QLabel>("poivide");
    QLabel *Label1 = find<QLabel>("Label1");
    QLabel *Label2 = find<QLabel>("Label2");
    QLabel *Label3 = find<QLabel>("Label3");
    QLabel *Label4 = find<QLabel>("Label4");
    QLabel *Label5 = find<QLabel>("Label5");
    QLabel *Label6 = find<QLabel>("Label6");
    QLabel *labeln = find<QLabel>("labeln");
    QLabel *Label7 = find<QLabel>("Label7");
    QLabel *Label8 = find<QLabel>("Label8");
    QLabel *LabelT = find<QLabel>("LabelT");
    QLabel *info = find<QLabel>("info");
};

// The drawing area after the window's start-up, the timer stopped so that
// only the handlers under test move the particles.
struct StartedView
{
    GasModel model;
    SimulationView view{&model};
    StartedView()
    {
        view.paintBackground();
        view.setHint(SimulationView::hintStart());
        view.initialiseState();
        view.placePistonAtStart();
        view.dessinenc();
        view.majmano();
    }
    GasSimulation &gas() { return model.simulation(); }
};

void sendMouse(QWidget *w, QEvent::Type type, QPointF local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void hover(QWidget *w, QPointF local)
{
    sendMouse(w, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
}

void press(QWidget *w, QPointF local, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, local, button, button);
}

void drag(QWidget *w, QPointF local, Qt::MouseButtons held = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseMove, local, Qt::NoButton, held);
}

void release(QWidget *w, QPointF local, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonRelease, local, button, Qt::NoButton);
}

void sendKey(QWidget *w, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &event);
}

QString pressureText(int sliderT, int amount, int width)
{
    ReadoutInputs in;
    in.sliderTValue = sliderT;
    in.slidernbValue = amount;
    in.enceinteWidth = width;
    return computeReadouts(in).pressureText;
}

bool showsOpen(const SimulationView &, const QLabel *valve)
{
    return valve->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) ==
           Pictures::valveOpen().convertToFormat(QImage::Format_ARGB32);
}

bool showsClosed(const SimulationView &, const QLabel *valve)
{
    return valve->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) ==
           Pictures::valveClosed().convertToFormat(QImage::Format_ARGB32);
}

void wheel(QWidget *w, int angleDeltaY)
{
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, angleDeltaY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// Runs the animation for `ticks` steps, the timer's work without waiting.
void runTicks(SimulationView &v, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        v.animationStep();
}

QPoint thumbCentre(QSlider *slider)
{
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.singleStep = slider->singleStep();
    opt.pageStep = slider->pageStep();
    opt.tickPosition = slider->tickPosition();
    opt.tickInterval = slider->tickInterval();
    opt.upsideDown = slider->invertedAppearance();
    opt.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider)
        .center();
}

} // namespace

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

    void sliderChangeByCode_data();
    void sliderChangeByCode();
    void sliderThumbDrag();
    void sliderKeys();
    void sliderReleaseWithoutChangeClosesValves();
    void heldSliderStopsValve();
    void wheelNotch_data();
    void wheelNotch();
    void changeByCodeDoesNotKeepAmountRunning();
    void sliderTipAndDragText();

    void valves_data();
    void valves();
    void valveHeldAddsOneParticlePerTick();

    void hints_data();
    void hints();
    void backgroundHint_data();
    void backgroundHint();
    void sliderTFocusHint();
    void focusHintOnlyForUserFocus_data();
    void focusHintOnlyForUserFocus();
    void closingDialogKeepsHint();
    void needleIsExactPixelLine_data();
    void needleIsExactPixelLine();
    void accessibleNames();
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

void TestSimulationView::sliderChangeByCode_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("airOpen");
    QTest::addColumn<bool>("videOpen");
    QTest::addColumn<QString>("mantissa");
    QTest::newRow("more gas") << 2100 << true << false << "= 2,10.10";
    QTest::newRow("less gas") << 1500 << false << true << "= 1,50.10";
    QTest::newRow("below 1000, one decimal") << 999 << false << true << "= 1,0.10";
    QTest::newRow("same value, no change") << 2000 << false << false << "= 2,00.10";
}

void TestSimulationView::sliderChangeByCode()
{
    QFETCH(int, value);
    QFETCH(bool, airOpen);
    QFETCH(bool, videOpen);
    QFETCH(QString, mantissa);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    c.Slidernb->setValue(value);
    QCOMPARE(s.gas().Slidernb.Value, value);
    QCOMPARE(s.gas().valeurnb, short(value));
    QCOMPARE(showsOpen(v, c.poigaz), airOpen);
    QCOMPARE(showsOpen(v, c.poivide), videOpen);
    QCOMPARE(showsClosed(v, c.poigaz), !airOpen);
    QCOMPARE(c.labeln->text(), mantissa);
    // The loader's release closes both and resynchronises.
    v.Slidernb_MouseUp();
    QVERIFY(showsClosed(v, c.poigaz));
    QVERIFY(showsClosed(v, c.poivide));
    QCOMPARE(s.gas().valeurnb, short(value));
    // Out of range: the control keeps its value.
    c.Slidernb->setValue(3000);
    QVERIFY(!s.gas().setSlidernbValue(3010));
    QCOMPARE(c.Slidernb->value(), 3000);
}

void TestSimulationView::sliderThumbDrag()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const QPoint thumb = thumbCentre(c.Slidernb);
    QTest::mousePress(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb);
    QCOMPARE(s.gas().curseurtenu, short(1));
    drag(c.Slidernb, thumb - QPoint(60, 0));
    QVERIFY(c.Slidernb->value() < 2000);
    QCOMPARE(s.gas().Slidernb.Value, c.Slidernb->value());
    // Gas going out: "vide" shows open while the thumb is held...
    QVERIFY(showsOpen(v, c.poivide));
    QVERIFY(showsClosed(v, c.poigaz));
    // ...and the animation leaves the slider alone meanwhile.
    const int held = c.Slidernb->value();
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), held);
    QTest::mouseRelease(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb - QPoint(60, 0));
    QVERIFY(showsClosed(v, c.poivide));
    QCOMPARE(s.gas().curseurtenu, short(0));
    QCOMPARE(s.gas().valeurnb, short(held));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), held);
}

void TestSimulationView::sliderKeys()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    c.Slidernb->setFocus();
    sendKey(c.Slidernb, QEvent::KeyPress, Qt::Key_Right);
    QCOMPARE(s.gas().curseurtenu, short(1));
    QCOMPARE(c.Slidernb->value(), 2010);
    QVERIFY(showsOpen(v, c.poigaz));
    // A held key repeats its press; its repeated releases end nothing.
    sendKey(c.Slidernb, QEvent::KeyRelease, Qt::Key_Right, true);
    QCOMPARE(s.gas().curseurtenu, short(1));
    sendKey(c.Slidernb, QEvent::KeyPress, Qt::Key_Right, true);
    QCOMPARE(c.Slidernb->value(), 2020);
    sendKey(c.Slidernb, QEvent::KeyRelease, Qt::Key_Right);
    QCOMPARE(s.gas().curseurtenu, short(0));
    QVERIFY(showsClosed(v, c.poigaz));
    QCOMPARE(s.gas().valeurnb, short(2020));
    // Page keys move by the large change.
    sendKey(c.Slidernb, QEvent::KeyPress, Qt::Key_PageDown);
    sendKey(c.Slidernb, QEvent::KeyRelease, Qt::Key_PageDown);
    QCOMPARE(qAbs(c.Slidernb->value() - 2020), 100);
}

void TestSimulationView::sliderReleaseWithoutChangeClosesValves()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    press(c.poigaz, QPointF(16, 16));
    QVERIFY(showsOpen(v, c.poigaz));
    // The valve's release is lost (the pointer came back elsewhere): the
    // slider's press and release still close it.
    const QPoint thumb = thumbCentre(c.Slidernb);
    QTest::mousePress(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb);
    QTest::mouseRelease(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb);
    QCOMPARE(c.Slidernb->value(), 2000);
    QVERIFY(showsClosed(v, c.poigaz));
    QVERIFY(showsClosed(v, c.poivide));
}

void TestSimulationView::heldSliderStopsValve()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    press(c.poigaz, QPointF(16, 16));
    s.gas().Slidernb_MouseDown(); // the user now holds the slider
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 2000);
    QVERIFY(showsOpen(v, c.poigaz));
}

void TestSimulationView::wheelNotch_data()
{
    QTest::addColumn<QList<int>>("deltas"); // angle deltas, eighths of a degree
    QTest::addColumn<int>("value");
    QTest::newRow("one notch up") << QList<int>{120} << 2010;
    QTest::newRow("one notch down") << QList<int>{-120} << 1990;
    QTest::newRow("two notches in one event") << QList<int>{-240} << 1980;
    QTest::newRow("three notches, one by one") << QList<int>{120, 120, 120} << 2030;
    QTest::newRow("half notches add up") << QList<int>{60, 60} << 2010;
    QTest::newRow("half a notch alone") << QList<int>{60} << 2000;
    QTest::newRow("there and back") << QList<int>{120, -120} << 2000;
}

void TestSimulationView::wheelNotch()
{
    QFETCH(QList<int>, deltas);
    QFETCH(int, value);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    for (int delta : deltas)
        wheel(c.Slidernb, delta);
    // Each notch is one small change of the slider.
    QCOMPARE(c.Slidernb->value(), value);
    QCOMPARE(s.gas().Slidernb.Value, value);
    // The valve of the side of the last change shows open for a moment...
    const int last = deltas.last();
    const bool moved = value != 2000 || deltas.size() > 1;
    QCOMPARE(showsOpen(v, c.poigaz), moved && last > 0);
    QCOMPARE(showsOpen(v, c.poivide), moved && last < 0);
    // ...and meanwhile the animation does not run the amount.
    runTicks(v, 2);
    QCOMPARE(c.Slidernb->value(), value);
    // Then it closes, as after a key's release, and nothing runs.
    QTRY_VERIFY(showsClosed(v, c.poigaz) && showsClosed(v, c.poivide));
    QCOMPARE(s.gas().curseurtenu, short(0));
    QCOMPARE(s.gas().valeurnb, short(value));
    runTicks(v, 50);
    QCOMPARE(c.Slidernb->value(), value);
}

void TestSimulationView::changeByCodeDoesNotKeepAmountRunning()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    c.Slidernb->setValue(2500);
    QVERIFY(showsOpen(v, c.poigaz));
    runTicks(v, 2);
    QCOMPARE(c.Slidernb->value(), 2500);
    QTRY_VERIFY(showsClosed(v, c.poigaz));
    runTicks(v, 50);
    QCOMPARE(c.Slidernb->value(), 2500);
    // At a limit too: the valve closes and the amount stays.
    c.Slidernb->setValue(500);
    QVERIFY(showsOpen(v, c.poivide));
    QTRY_VERIFY(showsClosed(v, c.poivide));
    runTicks(v, 5);
    QCOMPARE(c.Slidernb->value(), 500);
    // A valve pressed meanwhile is the user's: the change's end does not
    // close it.
    c.Slidernb->setValue(1000);
    press(c.poigaz, QPointF(16, 16));
    QTest::qWait(400); // longer than a wheel notch shows its valve
    QVERIFY(showsOpen(v, c.poigaz));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 1010);
    release(c.poigaz, QPointF(16, 16));
}

void TestSimulationView::sliderTipAndDragText()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    // The hover tip is the slider's designed tip...
    QCOMPARE(c.Slidernb->toolTip(), QStringLiteral("Nombre de mol de gaz"));
    // ...and its own text shows while the thumb is dragged.
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const QPoint thumb = thumbCentre(c.Slidernb);
    QTest::mousePress(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb);
    drag(c.Slidernb, thumb - QPoint(30, 0));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Affiner le réglage avec les flêches"));
    QTest::mouseRelease(c.Slidernb, Qt::LeftButton, Qt::NoModifier, thumb - QPoint(30, 0));
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(c.Slidernb->toolTip(), QStringLiteral("Nombre de mol de gaz"));
}

void TestSimulationView::valves_data()
{
    QTest::addColumn<bool>("air");
    QTest::addColumn<int>("button");
    QTest::newRow("air, left button") << true << int(Qt::LeftButton);
    QTest::newRow("air, right button") << true << int(Qt::RightButton);
    QTest::newRow("vide, left button") << false << int(Qt::LeftButton);
    QTest::newRow("vide, middle button") << false << int(Qt::MiddleButton);
}

void TestSimulationView::valves()
{
    QFETCH(bool, air);
    QFETCH(int, button);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    QLabel *valve = air ? c.poigaz : c.poivide;
    QLabel *other = air ? c.poivide : c.poigaz;
    QVERIFY(showsClosed(v, valve));
    // The other valve open first: pressing this one closes it.
    press(other, QPointF(16, 16));
    release(other, QPointF(16, 16));
    press(other, QPointF(16, 16));
    QVERIFY(showsOpen(v, other));
    s.gas().curseurtenu = 1;
    press(valve, QPointF(16, 16), Qt::MouseButton(button));
    QVERIFY(showsOpen(v, valve));
    QVERIFY(showsClosed(v, other));
    QCOMPARE(s.gas().curseurtenu, short(0));
    QCOMPARE(air ? s.gas().poigazOpen : s.gas().poivideOpen, true);
    release(valve, QPointF(16, 16), Qt::MouseButton(button));
    QVERIFY(showsClosed(v, valve));
    QVERIFY(!s.gas().poigazOpen && !s.gas().poivideOpen);
}

void TestSimulationView::valveHeldAddsOneParticlePerTick()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    c.Slidernb->setValue(2980);
    v.Slidernb_MouseUp();
    press(c.poigaz, QPointF(16, 16));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 2990);
    QCOMPARE(s.gas().liveCount(), 299);
    QVERIFY(showsOpen(v, c.poigaz));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 3000);
    QCOMPARE(c.labeln->text(), QStringLiteral("= 3,00.10"));
    v.animationStep(); // at the maximum the step closes the valve
    QCOMPARE(c.Slidernb->value(), 3000);
    QVERIFY(showsClosed(v, c.poigaz));
    release(c.poigaz, QPointF(16, 16));
    QVERIFY(showsClosed(v, c.poigaz));
    // The vacuum bottle takes gas out, one particle per tick.
    press(c.poivide, QPointF(16, 16));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 2990);
    release(c.poivide, QPointF(16, 16));
    v.animationStep();
    QCOMPARE(c.Slidernb->value(), 2990);
}

void TestSimulationView::hints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("enceinte") << "enceinte" << SimulationView::hintEnceinte();
    QTest::newRow("piston") << "piston" << SimulationView::hintVolume();
    QTest::newRow("Label1") << "Label1" << SimulationView::hintVolume();
    QTest::newRow("thermo") << "thermo" << SimulationView::hintTemperature();
    QTest::newRow("LabelT") << "LabelT" << SimulationView::hintTemperature();
    QTest::newRow("Label3") << "Label3" << SimulationView::hintTemperature();
    QTest::newRow("poigaz") << "poigaz" << SimulationView::hintAmount();
    QTest::newRow("poivide") << "poivide" << SimulationView::hintAmount();
    QTest::newRow("Label5") << "Label5" << SimulationView::hintAmount();
    QTest::newRow("Label6") << "Label6" << SimulationView::hintAmount();
    QTest::newRow("Label4") << "Label4" << SimulationView::hintAmount();
    QTest::newRow("labeln") << "labeln" << SimulationView::hintAmount();
    QTest::newRow("Slidernb") << "Slidernb" << SimulationView::hintAmount();
    // Controls without a hint leave the line as it is.
    QTest::newRow("Label2") << "Label2" << QString("unchanged");
    QTest::newRow("Label7") << "Label7" << QString("unchanged");
    QTest::newRow("sliderT, pointer only") << "sliderT" << QString("unchanged");
}

void TestSimulationView::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    const QHash<QString, QWidget *> controls = {
        {"enceinte", c.enceinte}, {"piston", c.piston},   {"Label1", c.Label1},
        {"thermo", c.thermo},     {"LabelT", c.LabelT},   {"Label3", c.Label3},
        {"poigaz", c.poigaz},     {"poivide", c.poivide}, {"Label5", c.Label5},
        {"Label6", c.Label6},     {"Label4", c.Label4},   {"labeln", c.labeln},
        {"Slidernb", c.Slidernb}, {"Label2", c.Label2},   {"Label7", c.Label7},
        {"sliderT", c.sliderT}};
    QWidget *w = controls.value(control);
    QVERIFY(w);
    QVERIFY(w->hasMouseTracking());
    v.setHint(QStringLiteral("unchanged"));
    hover(w, QPointF(2, 2));
    QCOMPARE(v.hint(), hint);
}

void TestSimulationView::backgroundHint_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<bool>("manometer");
    QTest::newRow("dial centre") << QPointF(140, 341) << true;
    QTest::newRow("inside, near the corner") << QPointF(71, 271) << true;
    QTest::newRow("inside, far corner") << QPointF(209, 409) << true;
    QTest::newRow("left bound excluded") << QPointF(70, 300) << false;
    QTest::newRow("right bound excluded") << QPointF(210, 300) << false;
    QTest::newRow("top bound excluded") << QPointF(140, 270) << false;
    QTest::newRow("bottom bound excluded") << QPointF(140, 410) << false;
    QTest::newRow("elsewhere") << QPointF(600, 500) << false;
}

void TestSimulationView::backgroundHint()
{
    QFETCH(QPointF, pos);
    QFETCH(bool, manometer);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.setHint(QStringLiteral("unchanged"));
    hover(&v, pos);
    QCOMPARE(v.hint(), manometer ? SimulationView::hintPressure() : SimulationView::hintStart());
    // The zone is fixed on the window: it does not follow the enclosure.
    QVERIFY(v.hasMouseTracking());
}

void TestSimulationView::sliderTFocusHint()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    c.Slidernb->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.Slidernb->hasFocus());
    v.setHint(QString());
    c.sliderT->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(v.hint(), SimulationView::hintTemperature());
}

void TestSimulationView::focusHintOnlyForUserFocus_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("hint");
    QTest::newRow("click") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("popup closed") << int(Qt::PopupFocusReason) << false;
    QTest::newRow("set by the program") << int(Qt::OtherFocusReason) << false;
}

void TestSimulationView::focusHintOnlyForUserFocus()
{
    QFETCH(int, reason);
    QFETCH(bool, hint);
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    c.Slidernb->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.Slidernb->hasFocus());
    v.setHint(SimulationView::hintStart());
    c.sliderT->setFocus(Qt::FocusReason(reason));
    QTRY_VERIFY(c.sliderT->hasFocus());
    QCoreApplication::processEvents();
    QCOMPARE(v.hint(), hint ? SimulationView::hintTemperature() : SimulationView::hintStart());
}

void TestSimulationView::closingDialogKeepsHint()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    c.sliderT->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.sliderT->hasFocus());
    v.setHint(SimulationView::hintStart());
    // A modal box comes and goes: the focus comes back to sliderT with the
    // window's activation, which is no choice of the user.
    QTimer::singleShot(50, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    QMessageBox::information(&v, QStringLiteral("Titre"), QStringLiteral("Texte"));
    // The window manager gives the window back its activation.
    v.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &v);
    QTRY_VERIFY(c.sliderT->hasFocus());
    QCoreApplication::processEvents();
    QCOMPARE(v.hint(), SimulationView::hintStart());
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

void TestSimulationView::accessibleNames()
{
    StartedView s;
    SimulationView &v = s.view;
    const Controls c(v);
    for (QWidget *w : {static_cast<QWidget *>(c.piston), static_cast<QWidget *>(c.poigaz),
                       static_cast<QWidget *>(c.poivide)}) {
        QVERIFY(!w->toolTip().isEmpty());
        QCOMPARE(w->accessibleName(), w->toolTip());
    }
    // Labels that show a value keep their text for the screen reader.
    QVERIFY(c.Label2->accessibleName().isEmpty());
    QVERIFY(c.Label1->accessibleName().isEmpty());
}

QTEST_MAIN(TestSimulationView)
#include "tst_simulationview.moc"
