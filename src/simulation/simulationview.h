#pragma once

#include "platform/surface.h"
#include "simulation/gassimulation.h"
#include "simulation/readouts.h"

#include <QImage>
#include <QLineF>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollBar;
class QSlider;
class QWheelEvent;
class SurfaceWidget;

// The main window's drawing area with the simulation's controls at their
// designed places: the enclosure and its piston, the thermometer and its
// fine-adjust scroll bar, the amount slider, the two valves, the readouts
// and the hint line. The window's persistent image (its background and the
// apparatus figure) is painted behind every child control.
class SimulationView : public QWidget
{
    Q_OBJECT
public:
    explicit SimulationView(QWidget *parent = nullptr);
    ~SimulationView() override;

    GasSimulation &gas() { return m_gas; }
    const GasSimulation &gas() const { return m_gas; }
    Surface &fond() { return m_fond; } // the window's persistent image
    Surface &thermoSurface() { return m_thermo; }

    // Start-up of the simulation, in its order (the window's load runs
    // these between its own steps).
    void paintBackground();    // white to (200, 200, 180) gradient
    void initialiseState();    // colours, vitessemax, particles, largref
    void placePistonAtStart(); // piston at 565, Shape1, volume label
    void dessinenc();          // the apparatus figure, drawn once
    void startTimer();         // Timer1, 40 ms
    void stopTimer();

    // Recomputes the pressure and rewrites every readout.
    void majmano();
    // One animation step, then the enclosure is shown.
    void animationStep();

    // Hint line.
    void setHint(const QString &text);
    QString hint() const;
    QString msgcopie;

    // Controls, named as the form names them.
    SurfaceWidget *enceinte = nullptr;
    QLabel *piston = nullptr;
    QWidget *Shape1 = nullptr;
    SurfaceWidget *thermo = nullptr;
    QWidget *Shape3 = nullptr;
    QScrollBar *sliderT = nullptr;
    QSlider *Slidernb = nullptr;
    QLabel *poigaz = nullptr;
    QLabel *poivide = nullptr;
    QImage Image1; // open-valve picture
    QImage Image3; // closed-valve picture
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *labeln = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *LabelT = nullptr;
    QLabel *info = nullptr;
    QTimer Timer1;

    // The manometer needle: first end set by the figure, second by majmano.
    QLineF aiguille;

    // Places the piston image, the enclosure's width and Shape1 for a
    // piston left edge (window pixels), without any other handling.
    void layoutPiston(int pistonLeft);
    // Shows the valves' pictures as the simulation holds them.
    void showValves();
    // The volume label: the enclosure's width / 10, then " mL".
    void showVolume();

    // Handlers of the controls, run from their events (and callable as the
    // original's procedures).
    // The pointer moved over the piston (x inside its image, pixels), or
    // anywhere while a button pressed on it is held: with the left button
    // alone it drags the piston, otherwise it records decalpiston.
    void piston_MouseMove(Qt::MouseButtons buttons, double x);
    // A press on the thermometer (y in thermo pixels): with the left button
    // alone, as a move with it held.
    void thermo_MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, double y);
    // With the left button alone held: the temperature from y.
    void thermo_MouseMove(Qt::MouseButtons buttons, double y);
    // Release of the amount slider (also the configuration loader's).
    void Slidernb_MouseUp();
    // The window's own background under the pointer (window pixels).
    void Form_MouseMove(QPointF pos);

    // The slider's own text, shown beside its thumb while it is dragged
    // (its hover tip is "Nombre de mol de gaz").
    QString SlidernbText;
    // How long a change that no press holds (a wheel notch, a change made
    // by code) shows its valve open before it closes, ms.
    static constexpr int kValvePulseMs = 150;

    // Texts of the hint line.
    static QString hintStart();
    static QString hintVolume();
    static QString hintEnceinte();
    static QString hintTemperature();
    static QString hintAmount();
    static QString hintPressure();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncControlsFromState();
    bool handleMouse(QObject *watched, QEvent *event);
    // A change of the amount that no press of the user holds: held for a
    // moment as a key press would, then released, so that the open valve
    // shows the change and never keeps the amount running.
    void pulseSlidernb();
    void wheelSlidernb(QWheelEvent *event);
    void showSlidernbText();
    // A focus change made by the user (click, Tab, shortcut), not by the
    // window's activation or a closing dialog.
    static bool userFocusChange(Qt::FocusReason reason);

    GasSimulation m_gas;
    Surface m_fond;
    Surface m_thermo;
    bool m_syncing = false;
    QTimer m_slidernbPulse;
    int m_wheelRemainder = 0; // eighths of a degree not yet a whole notch
};
