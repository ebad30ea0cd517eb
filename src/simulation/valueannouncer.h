#pragma once

#include "simulation/figureaccessible.h"

#include <QAccessible>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>

class GasModel;
class QWidget;

// Tells assistive technology when a quantity of the gas changes: a value
// change event for each control whose value moved, at most once per
// interval, so that a drag or an open valve is read out a few times a
// second, and the last value always reaches the reader; a valve's opening
// and closing as they happen.
class ValueAnnouncer : public QObject
{
    Q_OBJECT
public:
    static constexpr int IntervalMs = 250;

    struct Target
    {
        QWidget *widget;
        FigureAccessible::Kind kind;
    };

    ValueAnnouncer(GasModel *model, const QList<Target> &targets, QObject *parent = nullptr);

    // A quantity may have changed: announced now, or at the end of the
    // current interval.
    void changed();

signals:
    // After each event sent: a value change (with the new value) or a
    // valve's state change (with 1 when open).
    void announced(QWidget *control, QAccessible::Event type, const QVariant &value);

private:
    // Tells the values of the controls (or the states of the valves) that
    // changed since they were last told.
    void announce(bool valves);

    GasModel *m_model;
    QList<Target> m_targets;
    QHash<QWidget *, QString> m_said;
    QTimer m_interval;
    bool m_pending = false;
};
