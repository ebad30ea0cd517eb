#pragma once

#include "platform/surface.h"
#include "simulation/figuresnapshot.h"

#include <QLineF>
#include <QPointer>
#include <QWidget>

class GasModel;
class QLabel;
class QMessageBox;
class QScrollBar;
class QSlider;
class QPainter;
class QWheelEvent;
class SurfaceWidget;

// The main window's drawing area with the simulation's controls at their
// designed places: the enclosure and its piston, the thermometer and its
// fine-adjust scroll bar, the amount slider, the two valves, the readouts
// and the hint line. It shows the gas model and forwards the user's input
// to it. The window's persistent image (its background and the apparatus
// figure) is painted behind every child control. Tests find the controls
// by their object names (the names the form gives them).
class SimulationView : public QWidget
{
    Q_OBJECT
public:
    explicit SimulationView(GasModel *model, QWidget *parent = nullptr);
    ~SimulationView() override;

    GasModel &model() const { return *m_model; }
    // The window's persistent image: the background and the figure.
    const Surface &fond() const { return m_fond; }
    Surface &fond() { return m_fond; }

    // Start-up of the simulation, in its order (the window's load runs
    // these between its own steps).
    void paintBackground();    // white to (200, 200, 180) gradient
    void initialiseState();    // colours, vitessemax, particles, largref
    void placePistonAtStart(); // piston at its start, Shape1, volume label
    void dessinenc();          // the apparatus figure, drawn once
    void startTimer();         // Timer1, 40 ms
    void stopTimer();

    // Recomputes the pressure and rewrites every readout.
    void majmano();
    // One animation step, then the enclosure is shown.
    void animationStep();
    // Places the piston, the enclosure's width and Shape1 for a piston left
    // edge (window pixels), without any other handling.
    void layoutPiston(int pistonLeft);
    // Release of the amount slider (also the configuration loader's).
    void Slidernb_MouseUp();

    // The manometer needle as shown, window pixels.
    QLineF aiguille() const { return m_aiguille; }
    // What the figure shows now, for its copies and prints.
    FigureSnapshot figureSnapshot() const;

    // Hint line.
    void setHint(const QString &text);
    QString hint() const;
    void setHintPointSize(qreal points);
    // The text shown in the hint line after a copy to the clipboard.
    static QString msgcopie();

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
    // The figure's controls in the order of Tab.
    QList<QWidget *> focusChain() const;

    // Handlers of the controls, run from their events.
    // The pointer moved over the piston (x inside its image, pixels), or
    // anywhere while a button pressed on it is held: with the left button
    // alone it drags the piston, otherwise it records decalpiston.
    void piston_MouseMove(Qt::MouseButtons buttons, double x);
    // A press on the thermometer (y in thermo pixels): with the left button
    // alone, as a move with it held.
    void thermo_MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, double y);
    // With the left button alone held: the temperature from y.
    void thermo_MouseMove(Qt::MouseButtons buttons, double y);
    // The window's own background under the pointer (window pixels).
    void Form_MouseMove(QPointF pos);

    // Names, keys, focus frame and value announcements of the controls.
    void setupAccess();
    void showReadouts();
    // One rectangle of the window's image, the needle drawn over it.
    void paintArea(QPainter &painter, const QRect &area);
    void showParticles();
    void showValves();
    void showPiston(int pistonLeft);
    void showAmountCode(int code);
    void showTemperatureCode(int code);
    void showPressureHold();
    // The hold stopped at a limit: the hint line and a message say why.
    void showHoldStopped(const QString &message);
    bool handleMouse(QObject *watched, QEvent *event);
    void wheelSlidernb(QWheelEvent *event);
    void showSlidernbText();
    // A focus change made by the user (click, Tab, shortcut), not by the
    // window's activation or a closing dialog.
    static bool userFocusChange(Qt::FocusReason reason);

    GasModel *m_model;
    Surface m_fond;
    Surface m_thermo;
    bool m_syncing = false;
    int m_wheelRemainder = 0; // eighths of a degree not yet a whole notch
    QLineF m_aiguille;        // first end set by the figure, second by the readouts
    // The slider's own text, shown beside its thumb while it is dragged (its
    // hover tip is "Nombre de mol de gaz").
    QString m_slidernbText;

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
    // The caption under the manometer while the pressure is held.
    QLabel *pressionConstante = nullptr;
    // The message of a hold that stopped, while it shows.
    QPointer<QMessageBox> m_holdStoppedBox;
};
