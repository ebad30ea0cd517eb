/*
 * Supports tests of the gas figure that build the window without an event-driven start. Controls
 * resolves each named widget once, as it is constructed, and StartedView runs the start-up calls
 * in order on a model and a view it owns. The input helpers build Qt events and deliver them
 * synchronously with QApplication::sendEvent, so each handler has finished before the helper
 * returns. The other helpers give the expected pressure text, compare a valve label's picture
 * pixel by pixel, step the animation by hand and find a slider handle's centre.
 */
#pragma once

// The gas figure under test: its controls found by their form names, a
// started view with the timer stopped, and the pointer and keys sent to it.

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

// The view's controls, found by the names the form gives them.
struct Controls
{
    // The members are initialised in declaration order, so view must stay declared before the
    // find<> members that use it.
    explicit Controls(SimulationView &v) : view(v) {}
    template<typename T>
    T *find(const char *name) const
    {
        T *w = view.findChild<T *>(QLatin1String(name));
        // qFatal ends the whole test run, so a control that the form names differently stops every
        // test.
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

// The gas state behind a model, for tests that lay out particles or hold
// the slider by hand.
class GasModelProbe
{
public:
    // Returns a reference to the model's own simulation, so changes made through it act on that
    // model.
    static GasSimulation &simulation(GasModel &model) { return model.m_gas; }
};

// The drawing area after the window's start-up, the timer stopped so that
// only the handlers under test move the particles.
struct StartedView
{
    GasModel model;
    // The model is declared first, so it is built before the view that takes its address and
    // destroyed after that view.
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
    GasSimulation &gas() { return GasModelProbe::simulation(model); }
};

inline void sendMouse(QWidget *w, QEvent::Type type, QPointF local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The global position is derived from the local one, so handlers that read either position
    // agree.
    QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

inline void hover(QWidget *w, QPointF local)
{
    // A move event names no triggering button. hover sends a move with no button held, and drag
    // sends the same move with buttons held.
    sendMouse(w, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
}

inline void press(QWidget *w, QPointF local, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, local, button, button);
}

inline void drag(QWidget *w, QPointF local, Qt::MouseButtons held = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseMove, local, Qt::NoButton, held);
}

inline void release(QWidget *w, QPointF local, Qt::MouseButton button = Qt::LeftButton)
{
    // A release names the button that went up and reports no button still held.
    sendMouse(w, QEvent::MouseButtonRelease, local, button, Qt::NoButton);
}

inline void sendKey(QWidget *w, QEvent::Type type, int key, bool autoRepeat = false)
{
    // The event carries no text. autoRepeat lets a test send the repeats of a held key.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &event);
}

// The other inputs keep their defaults, so the expected text comes from the same computeReadouts
// the view uses, for a given slider value, amount and width.
inline QString pressureText(int sliderT, int amount, int width)
{
    ReadoutInputs in;
    in.sliderTValue = sliderT;
    in.slidernbValue = amount;
    in.enceinteWidth = width;
    return computeReadouts(in).pressureText;
}

inline bool showsOpen(const SimulationView &, const QLabel *valve)
{
    // Both images are converted to ARGB32 so that the comparison is made on pixels in a single
    // format.
    return valve->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) ==
           Pictures::valveOpen().convertToFormat(QImage::Format_ARGB32);
}

inline bool showsClosed(const SimulationView &, const QLabel *valve)
{
    return valve->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) ==
           Pictures::valveClosed().convertToFormat(QImage::Format_ARGB32);
}

inline void wheel(QWidget *w, int angleDeltaY)
{
    // The wheel turns at the widget's centre with an angle delta only and no pixel delta.
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, angleDeltaY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// Runs the animation for `ticks` steps, the timer's work without waiting.
inline void runTicks(SimulationView &v, int ticks)
{
    // Calls the step directly, so a test decides exactly how many steps run.
    for (int i = 0; i < ticks; ++i)
        v.animationStep();
}

inline QPoint thumbCentre(QSlider *slider)
{
    // The option is filled from the slider's own state, so the style places the handle where it
    // would paint it.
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
