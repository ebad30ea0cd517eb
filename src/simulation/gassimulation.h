#pragma once

#include "core/gasunits.h"
#include "core/limits.h"
#include "platform/surface.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <random>

// A control value with its range, as the scroll bar and the slider hold it.
struct ControlValue
{
    int Min = 0;
    int Max = 0;
    int SmallChange = 1;
    int LargeChange = 1;
    int Value = 0;

    // Refuses a value outside the range, as the original controls do: the
    // value is kept and false is returned.
    bool accepts(int v) const { return v >= Min && v <= Max; }
};

// Uniform random numbers in [0, 1), never reseeded: every run starts with
// the same particle layout and draws the same collisions.
class UniformRandom
{
public:
    double next() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_engine{20040101u};
};

// The gas of the main window: the three controlled quantities (held as the
// values of their controls), the particle arrays and the enclosure's image,
// and the animation step. Knows no widget: the window mirrors this state.
class GasSimulation
{
public:
    static constexpr int kSlots = 301; // particle slots 0 ... 300

    GasSimulation();

    // Temperature: the thermometer's code (core/gasunits.h).
    ControlValue sliderT{TemperatureCode::Min, TemperatureCode::Max, TemperatureCode::SmallChange,
                         TemperatureCode::LargeChange, TemperatureCode::Start};
    // Amount: n in mol = value * 1e-6; live particles = value / 10.
    ControlValue Slidernb{AmountCode::Min, AmountCode::Max, AmountCode::SmallChange,
                          AmountCode::LargeChange, AmountCode::Start};

    // Geometry of the enclosure on the window, pixels. Its width is the
    // volume: V in mL = width / 10.
    int enceinteLeft = PistonLimits::EnceinteLeft;
    int enceinteTop = PistonLimits::EnceinteTop;
    int enceinteHeight = PistonLimits::EnceinteHeight;
    int pistonLeft = 552; // as designed, until the start-up places it
    int enceinteWidth() const { return m_enceinte.width(); }
    void setEnceinteWidth(int widthPx);

    // The enclosure's persistent image (cleared to its background picture
    // and redrawn by every step).
    Surface &enceinte() { return m_enceinte; }
    const Surface &enceinte() const { return m_enceinte; }

    // Valves of the two bottles: true while the open-valve picture shows.
    bool poigazOpen = false;
    bool poivideOpen = false;

    // Form-level values.
    short decalpiston = 0; // pointer offset inside the piston image, pixels
    short valeurnb = AmountCode::Start; // last Slidernb value seen by its handlers
    short curseurtenu = 0; // 1 while the user holds the slider

    // Particle arrays, pixels of the enclosure (16-bit as the original).
    std::array<std::int16_t, kSlots> partx{};
    std::array<std::int16_t, kSlots> party{};
    std::array<std::int16_t, kSlots> partvx{};
    std::array<std::int16_t, kSlots> partvy{};
    std::array<std::int16_t, kSlots> partetat{};
    std::int16_t vitessemax = 0; // pixels per step at speed factor 1
    std::int16_t largref = 0;    // width at which partx was laid out, pixels

    // Start-up: colours of the enclosure, vitessemax, the random layout of
    // every slot (in the enclosure's designed 459 x 161), largref, and the
    // piston at 565 with the enclosure 481 wide.
    void initialiseParticles(int designWidth = 459, int designHeight = 161);
    void placePiston(int left);

    // Sets the amount slider's value as the controls do: a value outside
    // the range is refused (false); an accepted value runs the change
    // handling.
    bool setSlidernbValue(int value);
    bool setSliderTValue(int value);

    // Handlers of the amount slider and the valves (the window calls them
    // from its controls' events).
    // Change of the slider, by the user, a valve or code: the valve on the
    // side of the change shows open, valeurnb follows, then
    // onSlidernbChange (the readouts). setSlidernbValue runs it.
    void Slidernb_Change();
    // Press of a mouse button or a key on the slider: the user holds it.
    void Slidernb_MouseDown() { curseurtenu = 1; }
    // Release of the button or the key (also called by the configuration
    // loader): both valves closed, valeurnb = the value, curseurtenu = 0.
    void Slidernb_MouseUp();
    // A press on a valve opens it and closes the other; a release closes it.
    void poigaz_MouseDown();
    void poigaz_MouseUp();
    void poivide_MouseDown();
    void poivide_MouseUp();

    // partx(i) = partx(i) * width / largref, rounded, for every slot
    // 0 ... 300, then largref = width: the particles follow a new width of
    // the enclosure. y positions and velocities are kept.
    void rescalePartx();

    // The temperature code the thermometer gives for a pointer at y (thermo
    // pixels), the band 20 ... 422 applied: the code of t in degrees Celsius
    // = (380 - y) * 2, rounded. May lie outside the scroll bar's range, which
    // then refuses it.
    static int thermoY(double y); // y clamped to the band, thermo pixels
    static int sliderTValueForThermoY(int y);

    // Change handling of the two controls and the valves' pictures; the
    // window connects them (the slider's change updates the readouts).
    std::function<void()> onSlidernbChange;
    std::function<void()> onSliderTChange;
    std::function<void()> onValvesChanged;

    // Number of live particles: Slidernb / 10, halves to even, at most 300.
    int liveCount() const;
    // Speed factor f = T / 500, T in kelvin.
    double speedFactor() const { return GasUnits::tenthsOfKelvin(sliderT.Value) / 5000.0; }

    // One animation step: valves, motion with wall bounces and collision
    // probes on the previous frame, clear, redraw.
    void step();

    UniformRandom &random() { return m_random; }

private:

    Surface m_enceinte;
    UniformRandom m_random;
};

// Particle colours: outline and fill of the red and the blue particles.
namespace ParticleColours {
constexpr QRgb redOutline = 0xff800000;  // palette 4
constexpr QRgb redFill = 0xffff0000;     // palette 12
constexpr QRgb blueOutline = 0xff000080; // palette 1
constexpr QRgb blueFill = 0xff0000ff;    // palette 9
} // namespace ParticleColours
