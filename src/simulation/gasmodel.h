#pragma once

#include "core/gasmeasurement.h"
#include "simulation/gassimulation.h"
#include "simulation/pressurehold.h"
#include "simulation/readouts.h"
#include "simulation/typedsetting.h"

#include <QObject>
#include <QTimer>

// The gas as the windows see it: owns the simulation, its 40 ms animation
// timer and the piston's place. Views, copies, prints and configurations
// read it and change it only through its verbs (its slots); it tells them
// what changed through its signals. Knows no widget.
class GasModel : public QObject
{
    Q_OBJECT
public:
    explicit GasModel(QObject *parent = nullptr);
    ~GasModel() override;

    // The state, to read.
    const GasSimulation &simulation() const { return m_gas; }

    int temperatureCode() const { return m_gas.sliderT.Value; } // the thermometer's code
    int amountCode() const { return m_gas.Slidernb.Value; }     // n in micromole
    int pistonLeft() const { return m_gas.pistonLeft; }          // pixels of the main window
    int enceinteWidth() const { return m_gas.enceinteWidth(); }  // V in tenths of mL
    // The lowest left edge of the piston, window pixels.
    int pistonMinimum() const;
    bool poigazOpen() const { return m_gas.poigazOpen; }
    bool poivideOpen() const { return m_gas.poivideOpen; }
    // The readouts of the current state (pressure, needle, temperature,
    // thermometer column, amount) and the volume label's text.
    Readouts readouts() const;
    QString volumeText() const;
    // What "Relever la mesure" records: V, P, T and n as the labels show them.
    GasMeasurement measurement() const;
    // The enclosure's image as the last step drew it.
    const Surface &enceinteImage() const { return m_gas.enceinte(); }

    // "Maintenir la pression constante": the mode, and the pressure it holds
    // (bar, computed when the mode was chosen or the follower was moved by
    // the user).
    PressureHold::Mode pressureHold() const { return m_hold; }
    double heldPressure() const { return m_heldBar; }
    // The messages of a hold that can go no further.
    static QString pistonStopMessage();
    static QString thermometerStopMessage();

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
    // The pointer over the piston with no drag: the grabbed point, x inside
    // the piston's picture (pixels), is recorded (decalpiston).
    void grabPiston(double x);
    // The pointer at x inside the piston's picture with the left button
    // held: the grabbed point follows it (a drag).
    void dragPistonGrip(double x);
    // Draws into the enclosure's image (its background picture), then fits
    // it to the piston again.
    void paintEnceinte(const std::function<void(Surface &)> &draw);

    // Chooses a mode: choosing the active one again, or Off, ends it.
    void setPressureHold(PressureHold::Mode mode);
    // Back to the plain mode (a configuration is being opened).
    void endPressureHold();
    // A typed value: the control moves to the nearest setting through the
    // user's own path; a refused value changes nothing.
    TypedSetting::Result setTypedValue(TypedSetting::Quantity quantity, const QString &text);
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
    void pressureHoldChanged(PressureHold::Mode mode);
    // The hold stopped at a control's limit; `message` says why.
    void pressureHoldStopped(const QString &message);

private:
    friend class GasModelProbe; // tests lay out particles through it

    enum class Change { Temperature, Amount, Volume };
    // After a change of one quantity: the follower moves to keep the held
    // pressure (or, moved itself, sets the pressure held). Returns whether
    // the readouts were sent.
    bool follow(Change change);
    void stopHold(const QString &message);

    GasSimulation m_gas;
    QTimer m_timer;
    QTimer m_pulse;
    PressureHold::Mode m_hold = PressureHold::Mode::Off;
    double m_heldBar = 0; // P held, in bar
    bool m_following = false; // the follower is being moved
    bool m_inStep = false;    // an animation step is running
};
