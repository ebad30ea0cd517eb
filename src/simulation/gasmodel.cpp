#include "simulation/gasmodel.h"

#include "core/limits.h"

#include <algorithm>

GasModel::GasModel(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(40);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &GasModel::step);

    m_pulse.setSingleShot(true);
    m_pulse.setInterval(ValvePulseMs);
    connect(&m_pulse, &QTimer::timeout, this, [this]() { m_gas.Slidernb_MouseUp(); });

    m_gas.onSlidernbChange = [this]() {
        emit amountCodeChanged(m_gas.Slidernb.Value);
        majmano();
    };
    m_gas.onSliderTChange = [this]() {
        emit temperatureCodeChanged(m_gas.sliderT.Value);
        majmano();
    };
    m_gas.onValvesChanged = [this]() { emit valvesChanged(); };
}

GasModel::~GasModel()
{
    m_timer.stop();
    m_pulse.stop();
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
    if (code != m_gas.Slidernb.Value && (m_gas.curseurtenu == 0 || m_pulse.isActive())) {
        m_gas.Slidernb_MouseDown();
        m_pulse.start();
    }
    return m_gas.setSlidernbValue(code);
}

void GasModel::stepAmount(int smallChanges)
{
    const ControlValue &amount = m_gas.Slidernb;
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
    left = std::clamp(left, std::max(PistonLimits::Min, m_gas.enceinteLeft + 90), PistonLimits::Max);
    setPistonLeft(left);
    m_gas.rescalePartx();
    step(); // puts back the particles left beyond the new wall
    majmano();
}

void GasModel::rescalePartx()
{
    m_gas.rescalePartx();
}

void GasModel::holdAmount()
{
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
    m_gas.step();
    emit particlesChanged();
}

void GasModel::majmano()
{
    emit readoutsChanged();
}
