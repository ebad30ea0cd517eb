#pragma once

#include <QObject>
#include <QString>

#include <functional>

class FocusMarker;
class GasModel;
class QKeyEvent;
class QWidget;

// The keyboard on the figure's picture controls, beside their mouse use:
// - the piston: Left/Down one pixel to the left, Right/Up one to the right,
//   Page Down / Page Up ten, Home / End its limits, each move taking the
//   path of a drag (hint, enclosure, particles rescaled, one step, readouts);
// - a valve: opens while Space is held on it and closes when Space is let
//   go (or the focus leaves it), as a held mouse button; the key's repeats
//   change nothing;
// - the thermometer: the keys of its fine-adjust scroll bar (Up warms).
// The controls take the focus with Tab only, so that a click keeps the
// focus where it was; the focused one is framed by the marker.
class FigureKeys : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QWidget *piston = nullptr;
        QWidget *thermo = nullptr;
        QWidget *sliderT = nullptr;
        QWidget *poigaz = nullptr;
        QWidget *poivide = nullptr;
    };
    using HintFunction = std::function<void(const QString &)>;

    FigureKeys(GasModel *model, const Controls &controls, FocusMarker *marker,
               HintFunction hint, QObject *parent = nullptr);

    // Piston moves of the keys, pixels.
    static constexpr int PistonStep = 1;
    static constexpr int PistonPage = 10;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pistonKey(const QKeyEvent *key);
    bool valveKey(const QKeyEvent *key, bool air);
    void letGoValve(bool air);

    GasModel *m_model;
    Controls m_controls;
    FocusMarker *m_marker;
    HintFunction m_hint;
    bool m_valveHeld[2] = {false, false}; // poivide, poigaz held by Space
};
