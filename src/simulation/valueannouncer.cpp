/*
 * Sends accessibility value events for the gas controls at a limited rate, and valve state events
 * at once. The constructor records each target's current text in m_said and connects the model's
 * signals. Readout changes pass through changed and the single-shot timer, while valve changes go
 * straight to announce(true). announce compares each target's new text with the one last said and
 * sends an event only for targets whose text differs.
 */
#include "simulation/valueannouncer.h"

#include "simulation/gasmodel.h"

#include <QAccessible>
#include <QWidget>

ValueAnnouncer::ValueAnnouncer(GasModel *model, const QList<Target> &targets, QObject *parent)
    : QObject(parent), m_model(model), m_targets(targets)
{
    // Seeding with the starting texts means the first change announces only the controls that
    // really moved.
    for (const Target &t : targets)
        m_said.insert(t.widget, FigureAccessible::valueText(*model, t.kind));
    m_interval.setSingleShot(true);
    m_interval.setInterval(IntervalMs);
    // While changes keep arriving, each timeout that finds one pending sends it and restarts the
    // timer. A drag therefore yields at most one announcement per 250 ms, and the last change is
    // still sent once the drag stops.
    connect(&m_interval, &QTimer::timeout, this, [this]() {
        if (!m_pending)
            return;
        m_pending = false;
        announce(false);
        m_interval.start();
    });
    connect(model, &GasModel::readoutsChanged, this, &ValueAnnouncer::changed);
    // A valve opens and closes at once: its state is told as it changes.
    connect(model, &GasModel::valvesChanged, this, [this]() { announce(true); });
}

void ValueAnnouncer::changed()
{
    if (m_interval.isActive()) {
        m_pending = true;
        return;
    }
    announce(false);
    m_interval.start();
}

void ValueAnnouncer::announce(bool valves)
{
    for (const Target &t : m_targets) {
        const bool valve = t.kind == FigureAccessible::Kind::AirValve ||
                           t.kind == FigureAccessible::Kind::VacuumValve;
        if (valve != valves)
            continue;
        const QString text = FigureAccessible::valueText(*m_model, t.kind);
        QString &said = m_said[t.widget];
        if (text == said)
            continue;
        said = text;
        if (valve) {
            QAccessible::State pressed;
            pressed.pressed = true;
            QAccessibleStateChangeEvent event(t.widget, pressed);
            QAccessible::updateAccessibility(&event);
            emit announced(t.widget, QAccessible::StateChanged,
                           FigureAccessible::numericValue(*m_model, t.kind));
            continue;
        }
        const double value = FigureAccessible::numericValue(*m_model, t.kind);
        QAccessibleValueChangeEvent event(t.widget, value);
        QAccessible::updateAccessibility(&event);
        emit announced(t.widget, QAccessible::ValueChanged, value);
    }
}
