/*
 * Holds the gas state and advances it one tick at a time. The control handlers move the amount
 * slider and open or close the two valves, and report to the window through the on… callbacks.
 * step() first lets an open valve move the slider by one SmallChange. It then moves each live
 * particle, bounces it off the walls and probes the previous frame's pixels for collisions, and
 * finally redraws the enclosure. initialiseParticles sets vitessemax and largref, which step() and
 * rescalePartx rely on. Slot 0 is laid out but never moved or drawn, because both loops start at
 * 1.
 */
#include "simulation/gassimulation.h"

#include "core/rounding.h"
#include "platform/discstamp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The enclosure starts at 459 x 161, the designed size that initialiseParticles lays particles out
// in by default.
GasSimulation::GasSimulation() : m_enceinte(459, 161, Qt::black) {}

void GasSimulation::setEnceinteWidth(int widthPx)
{
    // Only the width varies; partx is not rescaled here, which is rescalePartx's job.
    m_enceinte.resize(widthPx, enceinteHeight);
}

void GasSimulation::initialiseParticles(int designWidth, int designHeight)
{
    m_enceinte.ForeColor = QColor(128, 0, 0);
    m_enceinte.FillColor = QColor(255, 0, 0);
    m_enceinte.FillStyle = Surface::FillSolid;
    vitessemax = 6;
    const double w = designWidth;
    const double h = designHeight;
    auto velocity = [this]() {
        // 2 * 6 * r - 6 spans [-6, 6) before rounding. A zero is replaced by -1 when a second draw
        // is at least 0.5, otherwise by 1, so no particle starts still on an axis.
        std::int16_t v = nint16(2 * vitessemax * m_random.next() - vitessemax);
        if (v == 0)
            v = static_cast<int>(2 * m_random.next()) != 0 ? -1 : 1;
        return v;
    };
    for (int i = 0; i < kSlots; ++i) {
        partetat[i] = 0;
        partx[i] = nint16(w * m_random.next());
        party[i] = nint16(h * m_random.next());
        partvx[i] = velocity();
        partvy[i] = velocity();
        // Clamped to [2, size - 3], the same band the walls in step() keep.
        if (partx[i] <= 1)
            partx[i] = 2;
        if (party[i] <= 1)
            party[i] = 2;
        if (partx[i] > w - 3)
            partx[i] = static_cast<std::int16_t>(designWidth - 3);
        if (party[i] > h - 3)
            party[i] = static_cast<std::int16_t>(designHeight - 3);
    }
    // largref is taken from the surface's actual width, not from designWidth.
    largref = static_cast<std::int16_t>(m_enceinte.width());
}

void GasSimulation::placePiston(int left)
{
    pistonLeft = left;
    // The enclosure's width follows the piston: piston left minus enclosure left minus the gap.
    setEnceinteWidth(pistonLeft - enceinteLeft - PistonLimits::Gap);
}

bool GasSimulation::setSlidernbValue(int value)
{
    // An out-of-range value leaves Value as it was. An equal value returns true without running
    // the handlers, so no callback fires.
    if (!Slidernb.accepts(value))
        return false;
    if (value == Slidernb.Value)
        return true;
    Slidernb.Value = value;
    Slidernb_Change();
    return true;
}

void GasSimulation::Slidernb_Change()
{
    // Snapshots of the valve states, so that onValvesChanged fires only when one of them actually
    // changes.
    const bool gazBefore = poigazOpen;
    const bool videBefore = poivideOpen;
    // The direction is judged against valeurnb, the last value seen. An equal value leaves both
    // valves as they are.
    if (Slidernb.Value > valeurnb) { // gas is coming in
        poigazOpen = true;
        poivideOpen = false;
    }
    if (Slidernb.Value < valeurnb) { // gas is going out
        poivideOpen = true;
        poigazOpen = false;
    }
    valeurnb = static_cast<short>(Slidernb.Value);
    // The valve callback runs before the readout callback.
    if ((gazBefore != poigazOpen || videBefore != poivideOpen) && onValvesChanged)
        onValvesChanged();
    if (onSlidernbChange)
        onSlidernbChange();
}

void GasSimulation::Slidernb_MouseUp()
{
    // Notifies only if a valve was open; both end up closed either way.
    const bool changed = poigazOpen || poivideOpen;
    poigazOpen = false;
    poivideOpen = false;
    valeurnb = static_cast<short>(Slidernb.Value);
    curseurtenu = 0;
    if (changed && onValvesChanged)
        onValvesChanged();
}

void GasSimulation::poigaz_MouseDown()
{
    poigazOpen = true;
    poivideOpen = false;
    // Clearing curseurtenu lets step() move the slider while this valve is held.
    curseurtenu = 0;
    if (onValvesChanged)
        onValvesChanged();
}

void GasSimulation::poigaz_MouseUp()
{
    poigazOpen = false;
    if (onValvesChanged)
        onValvesChanged();
}

void GasSimulation::poivide_MouseDown()
{
    poivideOpen = true;
    poigazOpen = false;
    curseurtenu = 0;
    if (onValvesChanged)
        onValvesChanged();
}

void GasSimulation::poivide_MouseUp()
{
    poivideOpen = false;
    if (onValvesChanged)
        onValvesChanged();
}

void GasSimulation::rescalePartx()
{
    // Example: x = 100, largref 459, width 481 gives 100 * 481 / 459 = 104.79, which rounds to
    // 105. With largref 0 nothing is scaled, but the width is still recorded.
    const int width = enceinteWidth();
    if (largref != 0) {
        // Multiplied first, then divided: exact where the result is a half.
        for (auto &x : partx)
            x = nint16(static_cast<double>(x) * width / largref);
    }
    largref = static_cast<std::int16_t>(width);
}

int GasSimulation::thermoY(double y)
{
    // The pointer's y is rounded and kept within the thermometer's band 20 … 422.
    return std::clamp(nintInt(y), 20, 422);
}

int GasSimulation::sliderTValueForThermoY(int y)
{
    // y = 380 gives 0 °C and y = 20 gives 720 °C. The result goes through kelvin to the code and
    // is rounded; setSliderTValue may refuse it.
    return nintInt(GasUnits::codeFromKelvin(GasUnits::kelvinFromCelsius((380 - y) * 2)));
}

bool GasSimulation::setSliderTValue(int value)
{
    if (!sliderT.accepts(value))
        return false;
    if (value == sliderT.Value)
        return true;
    sliderT.Value = value;
    if (onSliderTChange)
        onSliderTChange();
    return true;
}

int GasSimulation::liveCount() const
{
    // Value 2000 gives 200 live particles. The upper bound kSlots - 1 keeps slots 1 … n indexable.
    return std::clamp(nintInt(Slidernb.Value / 10.0), 0, kSlots - 1);
}

namespace {

inline bool particleColour(QRgb c)
{
    // Alpha is forced opaque so the read pixel compares with the opaque colour constants whatever
    // its alpha.
    c |= 0xff000000u;
    return c == ParticleColours::redOutline || c == ParticleColours::redFill ||
           c == ParticleColours::blueOutline || c == ParticleColours::blueFill;
}

} // namespace

void GasSimulation::step()
{
    // 1-2. The valves: one particle per tick, unless the user holds the
    // slider; a valve closes when the slider stands at its limit.
    if (poigazOpen) {
        // Each step adds SmallChange through setSlidernbValue. That runs Slidernb_Change, which
        // keeps poigazOpen true because the value rises above valeurnb. At Max the valve closes
        // and the window is told.
        if (Slidernb.Value < Slidernb.Max) {
            if (curseurtenu == 0)
                setSlidernbValue(Slidernb.Value + Slidernb.SmallChange);
        } else {
            poigazOpen = false;
            if (onValvesChanged)
                onValvesChanged();
        }
    }
    if (poivideOpen) {
        // The vacuum valve mirrors the gas valve, moving down to Min.
        if (Slidernb.Value > Slidernb.Min) {
            if (curseurtenu == 0)
                setSlidernbValue(Slidernb.Value - Slidernb.SmallChange);
        } else {
            poivideOpen = false;
            if (onValvesChanged)
                onValvesChanged();
        }
    }

    // 3-4. Motion; the probes read the image of the previous step.
    const int n = liveCount();
    const double f = speedFactor();
    const int w = m_enceinte.width();
    const int h = m_enceinte.height();
    // The collision speeds r1 * r + 1 fall in [1, vitessemax) before rounding.
    const double r1 = vitessemax - 1;
    // The previous frame, read by the probes: its pixels fetched once.
    const QImage &frame = m_enceinte.Image();
    const auto *pixels = reinterpret_cast<const QRgb *>(frame.constBits());
    // bytesPerLine is converted to a row stride counted in QRgb units, so a pixel is pixels[py *
    // pitch + px].
    const qsizetype pitch = frame.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (int i = 1; i <= n; ++i) {
        partx[i] = nint16(f * partvx[i] + partx[i]);
        party[i] = nint16(f * partvy[i] + party[i]);
        bool wall = false;
        // Each wall clamps the position back into [2, size - 3] and turns the velocity component
        // away from the wall. The wall flag skips the probe for this step.
        if (partx[i] <= 1) {
            partx[i] = 2;
            partvx[i] = static_cast<std::int16_t>(std::abs(partvx[i]));
            wall = true;
        }
        if (party[i] <= 1) {
            party[i] = 2;
            partvy[i] = static_cast<std::int16_t>(std::abs(partvy[i]));
            wall = true;
        }
        if (partx[i] > w - 3) {
            partx[i] = static_cast<std::int16_t>(w - 3);
            partvx[i] = static_cast<std::int16_t>(-std::abs(partvx[i]));
            wall = true;
        }
        if (party[i] > h - 3) {
            party[i] = static_cast<std::int16_t>(h - 3);
            partvy[i] = static_cast<std::int16_t>(-std::abs(partvy[i]));
            wall = true;
        }
        // Probing happens only when the particle is out of its cooldown (partetat 0) and has not
        // just bounced.
        if (partetat[i] == 0 && !wall) {
            const int vx = partvx[i];
            const int vy = partvy[i];
            QRgb c = 0xff000000u; // black: nothing read
            // The probe reads the diagonal pixel one step ahead in the direction of motion. A
            // particle moving along an axis never probes, since c stays black.
            if (vx != 0 && vy != 0) {
                const int px = partx[i] + (vx > 0 ? 1 : -1);
                const int py = party[i] + (vy > 0 ? 1 : -1);
                if (px >= 0 && py >= 0 && px < w && py < h)
                    c = pixels[py * pitch + px];
            }
            if (particleColour(c)) {
                // The state is set to 5 and decremented at once to 4, so the next four steps skip
                // probing.
                partetat[i] = 5;
                const std::int16_t mx = nint16(r1 * m_random.next() + 1);
                // Each component is reversed with a new random magnitude: a negative velocity
                // becomes +mx, any other becomes -mx.
                partvx[i] = partvx[i] < 0 ? mx : static_cast<std::int16_t>(-mx);
                const std::int16_t my = nint16(r1 * m_random.next() + 1);
                partvy[i] = partvy[i] < 0 ? my : static_cast<std::int16_t>(-my);
            }
        }
        if (partetat[i] > 0)
            --partetat[i];
        if (partx[i] <= 1)
            partx[i] = 2;
        if (party[i] <= 1)
            party[i] = 2;
        if (partx[i] > w - 3)
            partx[i] = static_cast<std::int16_t>(w - 3);
        if (party[i] > h - 3)
            party[i] = static_cast<std::int16_t>(h - 3);
    }

    // 5-6. Clear to the background picture and draw every live particle.
    m_enceinte.Cls();
    const int drawn = liveCount();
    // Example: Value 2000 gives redLimit 40 and 200 live particles, so slots 1 … 40 are red and 41
    // … 200 are blue.
    const double redLimit = Slidernb.Value / 50.0;
    bool red = false;
    DiscStamp stamp(m_enceinte, 2); // the image's pixels fetched once for every disc
    for (int i = 1; i <= drawn; ++i) {
        red = i <= redLimit;
        stamp.draw(partx[i], party[i],
                   red ? ParticleColours::redOutline : ParticleColours::blueOutline,
                   red ? ParticleColours::redFill : ParticleColours::blueFill);
    }
    // The enclosure keeps the colours of the last particle drawn.
    if (drawn > 0) {
        // With no particle drawn, the colours stay unchanged.
        m_enceinte.ForeColor =
            QColor::fromRgb(red ? ParticleColours::redOutline : ParticleColours::blueOutline);
        m_enceinte.FillColor =
            QColor::fromRgb(red ? ParticleColours::redFill : ParticleColours::blueFill);
    }
}
