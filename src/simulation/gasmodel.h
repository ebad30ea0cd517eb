#pragma once

#include "simulation/gassimulation.h"
#include "simulation/readouts.h"

#include <QObject>
#include <QTimer>

// The gas as the windows see it: owns the simulation, its 40 ms animation
// timer and the piston's place. Views, copies, prints and configurations
// read it and drive it through its slots; it tells them what changed
// through its signals. Knows no widget.
class GasModel : public QObject
{
    Q_OBJECT
public:
    explicit GasModel(QObject *parent = nullptr);
    ~GasModel() override;

    GasSimulation &simulation() { return m_gas; }
    const GasSimulation &simulation() const { return m_gas; }

    int temperatureCode() const { return m_gas.sliderT.Value; } // T in kelvin = (10000 - code) / 10
    int amountCode() const { return m_gas.Slidernb.Value; }     // n in micromole
    int pistonLeft() const { return m_gas.pistonLeft; }          // pixels of the main window
    int enceinteWidth() const { return m_gas.enceinteWidth(); }  // V in tenths of mL
    bool poigazOpen() const { return m_gas.poigazOpen; }
    bool poivideOpen() const { return m_gas.poivideOpen; }
    // The readouts of the current state (pressure, needle, temperature,
    // thermometer column, amount) and the volume label's text.
    Readouts readouts() const;
    QString volumeText() const;

    // How long a change of the amount that no press holds (a wheel notch,
    // a change made by code) shows its valve open before it closes, ms.
    static constexpr int ValvePulseMs = 150;
    bool amountPulseActive() const { return m_pulse.isActive(); }

    // Start-up: colours, vitessemax, the random layout of every particle
    // slot and largref; then the piston at its start.
    void initialise();

    bool timerActive() const { return m_timer.isActive(); }
    int timerIntervalMs() const { return m_timer.interval(); }
    Qt::TimerType timerType() const { return m_timer.timerType(); }

public slots:
    void startTimer(); // Timer1, 40 ms
    void stopTimer();

    // Controls: a value outside the range is refused (false) and nothing
    // changes; an accepted value runs the change handling and the readouts.
    bool setTemperatureCode(int code);
    bool setAmountCode(int code);
    // A change of the amount that no press of the user holds: the amount
    // is held for a moment as by a key press, then released, so that its
    // valve shows open and then closes, never keeping the amount running.
    bool pulseAmountCode(int code);
    // Moves the amount by whole small changes (a wheel's notches), within
    // the range, as pulseAmountCode.
    void stepAmount(int smallChanges);

    // The piston's left edge (pixels of the main window): the enclosure
    // fitted to it, without rescaling the particles.
    void setPistonLeft(int left);
    // A drag of the piston to `left`: kept within its limits, the particles
    // rescaled to the new width, one animation step and the readouts.
    void dragPiston(int left);
    // partx(i) = partx(i) * width / largref, then largref = width.
    void rescalePartx();

    // The user holds the amount slider (mouse button or key) and lets it go
    // (also the configuration loader's release): Slidernb_MouseDown/Up.
    void holdAmount();
    void releaseAmount();
    // A press and a release of a bottle's valve.
    void pressValve(bool air);
    void releaseValve(bool air);

    // One animation step.
    void step();
    // Recomputes the pressure and tells the readouts' views (majmano).
    void majmano();

signals:
    void readoutsChanged();
    void particlesChanged();
    void valvesChanged();
    void pistonMoved(int left);
    void temperatureCodeChanged(int code);
    void amountCodeChanged(int code);

private:
    GasSimulation m_gas;
    QTimer m_timer;
    QTimer m_pulse;
};
