// The pointer and the keys on the figure's controls, as the form's event
// handlers take them.

#include "platform/surfacewidget.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The design pixel under the pointer's hotspot: at a zoom the pointer falls
// between two design pixels, inside the one it is over.
QPointF underPointer(const QMouseEvent *event)
{
    return {std::floor(event->position().x()), std::floor(event->position().y())};
}

} // namespace

void SimulationView::piston_MouseMove(Qt::MouseButtons buttons, double x)
{
    setHint(hintVolume());
    if (buttons != Qt::LeftButton)
        m_model->grabPiston(x);
    else
        m_model->dragPistonGrip(x); // kept within the piston's limits there
}

void SimulationView::thermo_MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, double y)
{
    if (button == Qt::LeftButton && buttons == Qt::LeftButton)
        thermo_MouseMove(buttons, y);
}

void SimulationView::thermo_MouseMove(Qt::MouseButtons buttons, double y)
{
    setHint(hintTemperature());
    if (buttons != Qt::LeftButton)
        return;
    const int top = GasSimulation::thermoY(y);
    // The model takes the setting and the readouts show it; a setting
    // outside the scroll bar's range (the top of the band gives 68) is
    // refused and the temperature stays as it was, the column drawn at the
    // pointer.
    if (!m_model->setTemperatureCode(GasSimulation::sliderTValueForThermoY(top)))
        Shape3->setGeometry(Shape3->x(), top, Shape3->width(),
                            std::max(0, thermo->height() - top - thermo->width() / 2 - 4));
}

void SimulationView::Form_MouseMove(QPointF pos)
{
    const bool dial = pos.x() > 70 && pos.x() < 210 && pos.y() > 270 && pos.y() < 410;
    setHint(dial ? hintPressure() : hintStart());
}

void SimulationView::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove(underPointer(event));
    QWidget::mouseMoveEvent(event);
}

bool SimulationView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return handleMouse(watched, event);
    case QEvent::KeyPress:
        if (watched == Slidernb)
            m_model->holdAmount();
        return false;
    case QEvent::Wheel:
        if (watched == Slidernb) {
            wheelSlidernb(static_cast<QWheelEvent *>(event));
            return true;
        }
        return false;
    case QEvent::KeyRelease:
        // A held key repeats its press only, as on the original platform.
        if (watched == Slidernb && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            static_cast<QObject *>(Slidernb)->event(event);
            Slidernb_MouseUp();
            return true;
        }
        return false;
    case QEvent::FocusIn:
        if (watched == sliderT && userFocusChange(static_cast<QFocusEvent *>(event)->reason()))
            setHint(hintTemperature());
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

bool SimulationView::userFocusChange(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

bool SimulationView::handleMouse(QObject *watched, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    const bool move = type == QEvent::MouseMove;

    if (watched == piston) {
        if (move)
            piston_MouseMove(mouse->buttons(), underPointer(mouse).x());
        return true; // the piston keeps the pointer while a button is held
    }
    if (watched == thermo) {
        if (press)
            thermo_MouseDown(mouse->button(), mouse->buttons(), underPointer(mouse).y());
        else if (move)
            thermo_MouseMove(mouse->buttons(), underPointer(mouse).y());
        return true;
    }
    if (watched == poigaz || watched == poivide) {
        const bool air = watched == poigaz;
        if (press)
            m_model->pressValve(air);
        else if (release)
            m_model->releaseValve(air);
        else if (move)
            setHint(hintAmount());
        return true;
    }
    if (watched == Slidernb) {
        // The slider itself moves its thumb. The press is handled before it
        // (the user holds the slider before any change), the release after
        // it (no change left to open a valve once both are closed).
        if (press) {
            m_model->holdAmount();
        } else if (release) {
            static_cast<QObject *>(Slidernb)->event(event);
            Slidernb_MouseUp();
            return true;
        } else if (move) {
            setHint(hintAmount());
        }
        return false;
    }
    if (watched == sliderT)
        return false;
    if (move) {
        if (watched == enceinte)
            setHint(hintEnceinte());
        else if (watched == Label1)
            setHint(hintVolume());
        else if (watched == LabelT || watched == Label3)
            setHint(hintTemperature());
        else if (watched == Label4 || watched == Label5 || watched == Label6 || watched == labeln)
            setHint(hintAmount());
    }
    // Labels and the enclosure keep their pointer events from the window
    // behind them.
    return true;
}
