/*
 * Wraps the simulation with a 40 ms animation timer, a short single-shot pulse of the amount
 * slider, and the constant-pressure hold. Every change of volume, temperature or amount ends in
 * follow(). follow() either moves the follower control to keep m_heldBar or records a new held
 * pressure. When follow sends nothing, majmano emits readoutsChanged instead. The m_following and
 * m_inStep flags tell follow when it is re-entered or running inside an animation step.
 */
#include "simulation/gasmodel.h"

#include "core/gasunits.h"
#include "core/limits.h"
#include "core/rounding.h"

#include <algorithm>

GasModel::GasModel(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(40);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &GasModel::step);

    m_pulse.setSingleShot(true);
    m_pulse.setInterval(ValvePulseMs);
    // When the pulse runs out, the amount slider is released as if the user let go of it.
    connect(&m_pulse, &QTimer::timeout, this, [this]() { m_gas.Slidernb_MouseUp(); });

    // These callbacks also run for changes made by follow itself; the m_following guard then makes
    // follow return false, so majmano sends the readouts.
    m_gas.onSlidernbChange = [this]() {
        emit amountCodeChanged(m_gas.Slidernb.Value);
        if (!follow(Change::Amount))
            majmano();
    };
    m_gas.onSliderTChange = [this]() {
        emit temperatureCodeChanged(m_gas.sliderT.Value);
        if (!follow(Change::Temperature))
            majmano();
    };
    m_gas.onValvesChanged = [this]() { emit valvesChanged(); };
}

GasModel::~GasModel()
{
    m_timer.stop();
    m_pulse.stop();
    // Cleared so that the simulation, destroyed after this body, cannot call back into a model
    // being torn down.
    m_gas.onSlidernbChange = nullptr;
    m_gas.onSliderTChange = nullptr;
    m_gas.onValvesChanged = nullptr;
}

Readouts GasModel::readouts() const
{
    ReadoutInputs in;
    in.sliderTValue = m_gas.sliderT.Value;
    in.slidernbValue = m_gas.Slidernb.Value;
    in.enceinteWidth = m_gas.enceinteWidth();
    in.enceinteLeft = m_gas.enceinteLeft;
    in.enceinteTop = m_gas.enceinteTop;
    in.enceinteHeight = m_gas.enceinteHeight;
    return computeReadouts(in);
}

QString GasModel::volumeText() const
{
    return ::volumeText(m_gas.enceinteWidth());
}

GasMeasurement GasModel::measurement() const
{
    return GasMeasurement::fromReadings(volumeText(), readouts().pressureText,
                                        GasUnits::kelvin(m_gas.sliderT.Value),
                                        GasUnits::millimol(m_gas.Slidernb.Value));
}

int GasModel::pistonMinimum() const
{
    // At least 90 pixels right of the enclosure's left edge: with enceinteLeft 50 the piston stops
    // at 140, unless PistonLimits::Min is higher.
    return std::max(PistonLimits::Min, m_gas.enceinteLeft + 90);
}

QString GasModel::pistonStopMessage()
{
    return QStringLiteral("Le piston est en butée: la pression ne peut plus rester constante.");
}

QString GasModel::thermometerStopMessage()
{
    return QStringLiteral(
        "Le thermomètre est en butée: la pression ne peut plus rester constante.");
}

void GasModel::initialise()
{
    m_gas.initialiseParticles();
}

void GasModel::startTimer()
{
    m_timer.start();
}

void GasModel::stopTimer()
{
    m_timer.stop();
}

bool GasModel::setTemperatureCode(int code)
{
    return m_gas.setSliderTValue(code);
}

bool GasModel::setAmountCode(int code)
{
    return m_gas.setSlidernbValue(code);
}

bool GasModel::pulseAmountCode(int code)
{
    if (!m_gas.Slidernb.accepts(code))
        return false;
    // A pulse starts only when the value changes and either curseurtenu is 0 or a pulse is already
    // running, which restarts it. When the user holds the slider, the value changes without a
    // pulse.
    if (code != m_gas.Slidernb.Value && (m_gas.curseurtenu == 0 || m_pulse.isActive())) {
        m_gas.Slidernb_MouseDown();
        m_pulse.start();
    }
    return m_gas.setSlidernbValue(code);
}

void GasModel::stepAmount(int smallChanges)
{
    const ControlValue &amount = m_gas.Slidernb;
    // With Value 100, SmallChange 10 and three notches, the target is 130, clamped into Min..Max.
    pulseAmountCode(std::clamp(amount.Value + smallChanges * amount.SmallChange, amount.Min,
                               amount.Max));
}

void GasModel::setPistonLeft(int left)
{
    m_gas.placePiston(left);
    emit pistonMoved(left);
}

void GasModel::dragPiston(int left)
{
    left = std::clamp(left, pistonMinimum(), PistonLimits::Max);
    setPistonLeft(left);
    m_gas.rescalePartx();
    step(); // puts back the particles left beyond the new wall
    if (!follow(Change::Volume))
        majmano();
}

void GasModel::grabPiston(double x)
{
    m_gas.decalpiston = nint16(x);
}

void GasModel::dragPistonGrip(double x)
{
    // The grabbed point of the picture stays under the pointer.
    dragPiston(nintInt(-m_gas.decalpiston + m_gas.pistonLeft + x));
}

void GasModel::paintEnceinte(const std::function<void(Surface &)> &draw)
{
    draw(m_gas.enceinte());
    m_gas.placePiston(m_gas.pistonLeft);
}

void GasModel::setPressureHold(PressureHold::Mode mode)
{
    // Choosing the active mode toggles it off, and choosing Off while Off stays Off.
    if (mode == m_hold)
        mode = PressureHold::Mode::Off;
    m_hold = mode;
    // The held pressure is taken from the current readouts on every choice, Off included.
    m_heldBar = readouts().pressureBar;
    emit pressureHoldChanged(m_hold);
}

void GasModel::endPressureHold()
{
    if (m_hold == PressureHold::Mode::Off)
        return;
    m_hold = PressureHold::Mode::Off;
    emit pressureHoldChanged(m_hold);
}

void GasModel::stopHold(const QString &message)
{
    m_hold = PressureHold::Mode::Off;
    emit pressureHoldChanged(m_hold);
    emit pressureHoldStopped(message);
}

bool GasModel::follow(Change change)
{
    using PressureHold::Mode;
    // m_following blocks re-entry while the follower is moved, so the follower's own change is not
    // treated as a new input.
    if (m_hold == Mode::Off || m_following)
        return false;
    const bool volumeFollows = m_hold == Mode::VolumeFollows;
    const bool followerMoved = volumeFollows ? change == Change::Volume
                                             : change == Change::Temperature;
    if (followerMoved) {
        // The user moved the follower: its new pressure is the one held.
        m_heldBar = readouts().pressureBar;
        return false;
    }
    m_following = true;
    bool sent = false;
    bool stopped = false;
    if (volumeFollows) {
        const PressureHold::Setting s =
            PressureHold::pistonFor(m_heldBar, m_gas.sliderT.Value, m_gas.Slidernb.Value,
                                    pistonMinimum(), PistonLimits::Max, m_gas.enceinteLeft);
        // Nothing is sent when the piston already sits where the hold needs it, but an unreachable
        // setting still stops the hold.
        if (s.value != m_gas.pistonLeft) {
            // dragPiston would call step() from inside the running step, so the piston is placed
            // and rescaled here instead.
            if (m_inStep) {
                // A valve changed the amount in a step: the piston moves
                // before the particles do, and this step puts them back
                // inside as the step of a drag would.
                setPistonLeft(s.value);
                m_gas.rescalePartx();
                majmano();
            } else {
                dragPiston(s.value); // the path of a drag: label, particles, step, readouts
            }
            sent = true;
        }
        stopped = !s.reachable;
    } else {
        const PressureHold::Setting s = PressureHold::temperatureCodeFor(
            m_heldBar, m_gas.Slidernb.Value, m_gas.enceinteWidth());
        if (s.value != m_gas.sliderT.Value)
            sent = setTemperatureCode(s.value); // the scroll bar's path
        stopped = !s.reachable;
    }
    m_following = false;
    if (stopped)
        stopHold(volumeFollows ? pistonStopMessage() : thermometerStopMessage());
    return sent;
}

TypedSetting::Result GasModel::setTypedValue(TypedSetting::Quantity quantity, const QString &text)
{
    const TypedSetting::Result r = TypedSetting::read(quantity, text);
    // Any outcome but Set is returned at once and changes nothing.
    if (r.outcome != TypedSetting::Result::Set)
        return r;
    switch (quantity) {
    case TypedSetting::Quantity::Volume:
        dragPiston(r.setting);
        break;
    case TypedSetting::Quantity::Celsius:
    case TypedSetting::Quantity::Kelvin:
        setTemperatureCode(r.setting);
        break;
    case TypedSetting::Quantity::Amount:
        pulseAmountCode(r.setting);
        break;
    }
    return r;
}

void GasModel::rescalePartx()
{
    m_gas.rescalePartx();
}

void GasModel::holdAmount()
{
    // Stopping the pulse first keeps its timeout from releasing the slider that the user now
    // holds.
    m_pulse.stop();
    m_gas.Slidernb_MouseDown();
}

void GasModel::releaseAmount()
{
    m_pulse.stop();
    m_gas.Slidernb_MouseUp();
}

void GasModel::pressValve(bool air)
{
    m_pulse.stop(); // the valve's own press rules now
    air ? m_gas.poigaz_MouseDown() : m_gas.poivide_MouseDown();
}

void GasModel::releaseValve(bool air)
{
    air ? m_gas.poigaz_MouseUp() : m_gas.poivide_MouseUp();
}

void GasModel::step()
{
    // follow reads this flag when a valve changes the amount during the step.
    m_inStep = true;
    m_gas.step();
    m_inStep = false;
    emit particlesChanged();
}

void GasModel::majmano()
{
    // Only emits the signal; listeners call readouts(), which computes the pressure from the
    // current state.
    emit readoutsChanged();
}
