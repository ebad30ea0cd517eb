/*
 * Turns key presses and focus changes on the figure's picture controls into model calls, through
 * one event filter that the constructor installs on the piston, the thermometer and both valves.
 * Piston keys become clamped drags, and thermometer keys are forwarded to the temperature scroll
 * bar. Space on a valve presses and releases it, with m_valveHeld recording which valve Space
 * holds so that it is let go only once. Focus events move the shared marker onto the focused
 * control.
 */
#include "simulation/figurekeys.h"

#include "core/limits.h"
#include "simulation/focusmarker.h"
#include "simulation/gasmodel.h"
#include "simulation/simulationview.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

FigureKeys::FigureKeys(GasModel *model, const Controls &controls, FocusMarker *marker,
                       HintFunction hint, QObject *parent)
    : QObject(parent), m_model(model), m_controls(controls), m_marker(marker),
      m_hint(std::move(hint))
{
    // sliderT is only the target that thermometer keys are forwarded to, so it gets neither the
    // filter nor the Tab focus policy.
    for (QWidget *w : {controls.piston, controls.thermo, controls.poigaz, controls.poivide}) {
        w->setFocusPolicy(Qt::TabFocus);
        w->installEventFilter(this);
    }
}

bool FigureKeys::eventFilter(QObject *watched, QEvent *event)
{
    // The air flag then serves both as the index into m_valveHeld and as the argument to the
    // model's valve calls.
    const bool air = watched == m_controls.poigaz;
    const bool valve = air || watched == m_controls.poivide;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (valve)
            return valveKey(key, air);
        // For the piston and the thermometer only presses act; returning false lets releases go on
        // to the control.
        if (event->type() == QEvent::KeyRelease)
            return false;
        if (watched == m_controls.piston)
            return pistonKey(key);
        if (watched == m_controls.thermo) {
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                m_hint(SimulationView::hintTemperature());
                // The scroll bar moves the temperature as its own keys do.
                QCoreApplication::sendEvent(m_controls.sliderT, event);
                // Returning true keeps the thermometer widget from also handling the key it
                // forwarded.
                return true;
            default:
                return false;
            }
        }
        return false;
    }
    case QEvent::FocusIn:
        m_marker->follow(static_cast<QWidget *>(watched));
        return false;
    case QEvent::FocusOut:
        if (m_marker->target() == watched)
            m_marker->follow(nullptr);
        // Losing the focus while Space is down would otherwise leave the valve open, because no
        // release reaches it.
        if (valve)
            letGoValve(air);
        return false;
    default:
        return false;
    }
}

bool FigureKeys::pistonKey(const QKeyEvent *key)
{
    const int left = m_model->pistonLeft();
    const int lowest = m_model->pistonMinimum();
    int target = left;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        target = left - PistonStep;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        target = left + PistonStep;
        break;
    case Qt::Key_PageDown:
        target = left - PistonPage;
        break;
    case Qt::Key_PageUp:
        target = left + PistonPage;
        break;
    case Qt::Key_Home:
        // Home and End ask for the limits directly; Page Down from 200 asks for 190, and
        // dragPiston clamps any overshoot.
        target = lowest;
        break;
    case Qt::Key_End:
        target = PistonLimits::Max;
        break;
    default:
        return false;
    }
    m_hint(SimulationView::hintVolume());
    m_model->dragPiston(target); // kept within the limits there
    return true;
}

bool FigureKeys::valveKey(const QKeyEvent *key, bool air)
{
    if (key->key() != Qt::Key_Space)
        return false;
    // A held key repeats: only its first press and its last release count.
    if (key->isAutoRepeat())
        return true;
    if (key->type() == QEvent::KeyPress) {
        m_hint(SimulationView::hintAmount());
        m_valveHeld[air] = true;
        m_model->pressValve(air);
    } else {
        letGoValve(air);
    }
    return true;
}

void FigureKeys::letGoValve(bool air)
{
    // A release after a focus loss, or a focus loss with no press before it, finds the flag
    // cleared and does nothing.
    if (!m_valveHeld[air])
        return;
    m_valveHeld[air] = false;
    m_model->releaseValve(air);
}
