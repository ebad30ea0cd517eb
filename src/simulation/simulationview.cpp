/*
 * Builds the simulation window's controls at fixed design coordinates over an 800 x 600 persistent
 * image and keeps them in step with a GasModel. The user's changes to the two sliders reach the
 * model through valueChanged, and the model's signals come back to the show* slots, which rewrite
 * the controls under m_syncing so that nothing is sent back. dessinenc reads the controls'
 * geometry into a FigureLayout, draws the figure into m_fond, m_thermo and the enclosure image,
 * and takes back the placed positions of the needle pivot, Label2 and Shape3. paintEvent then
 * copies m_fond region by region and draws the manometer needle over the areas it crosses.
 */
#include "simulation/simulationview.h"

#include "core/limits.h"
#include "core/rounding.h"
#include "figure/dessinenc.h"
#include "figure/pictures.h"
#include "platform/pixelzoom.h"
#include "platform/surfacewidget.h"
#include "simulation/figureaccessible.h"
#include "simulation/gasmodel.h"
#include "simulation/readouts.h"
#include "simulation/roundedshape.h"

#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace {

QLabel *makeLabel(QWidget *parent, const QString &text, QPoint pos, int pointSize = 8,
                  bool bold = false)
{
    // adjustSize runs only after the font is set, so the label's size fits the chosen point size
    // and weight; labels made with empty text start small and are resized again when their text
    // arrives.
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    label->move(pos);
    label->adjustSize();
    return label;
}

} // namespace

// m_model is used without a null check here and in every slot, so it must be non-null and live as
// long as the view; m_thermo has the same 24 x 457 size as the thermo widget that shows it.
SimulationView::SimulationView(GasModel *model, QWidget *parent)
    : QWidget(parent), m_model(model), m_fond(800, 600, QColor(192, 192, 192)),
      m_thermo(24, 457, Qt::white)
{
    FigureAccessible::install(); // before any control is read by assistive technology
    setFixedSize(800, 600);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // gas supplies the enclosure's starting geometry and the sliders' starting values; the
    // reference is used only during construction.
    const GasSimulation &gas = m_model->simulation();

    // The widget is given the model's enclosure image by address, so the view keeps no copy and a
    // redraw of that image shows on the next update().
    enceinte = new SurfaceWidget(&m_model->enceinteImage(), this);
    enceinte->setGeometry(gas.enceinteLeft, gas.enceinteTop, gas.enceinteWidth(),
                          gas.enceinteHeight);

    piston = new QLabel(this);
    // Named at once: assistive technology tells the figure's controls by
    // their names (the loop below names the others).
    piston->setObjectName(QStringLiteral("piston"));
    piston->setPixmap(QPixmap::fromImage(Pictures::piston()));
    piston->setGeometry(552, 144, 32, 32);
    piston->setCursor(Qt::SizeHorCursor);
    piston->setToolTip(QStringLiteral("Déplacer le piston pour modifier le volume"));
    piston->setAccessibleName(piston->toolTip());

    Shape1 = new RoundedShape(this);
    Shape1->setGeometry(552, 80, 17, 161);
    // Transparent for the mouse, so presses reach whatever lies under it; showPiston later makes
    // it 8 pixels wide against the enclosure's right edge.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    thermo = new SurfaceWidget(&m_thermo, this);
    thermo->setObjectName(QStringLiteral("thermo"));
    thermo->setGeometry(24, 72, 24, 457);
    thermo->setCursor(Qt::SizeVerCursor);
    thermo->setToolTip(QStringLiteral("Modifier la température"));

    // A child of thermo, so its geometry is in thermometer pixels; this is the red column whose
    // top and height showReadouts and thermo_MouseMove rewrite.
    Shape3 = new QWidget(thermo);
    Shape3->setGeometry(8, 360, 3, 81);
    Shape3->setAutoFillBackground(true);
    {
        QPalette pal = Shape3->palette();
        pal.setColor(QPalette::Window, QColor(255, 0, 0));
        Shape3->setPalette(pal);
    }
    Shape3->setAttribute(Qt::WA_TransparentForMouseEvents);

    sliderT = new QScrollBar(Qt::Vertical, this);
    sliderT->setObjectName(QStringLiteral("sliderT"));
    sliderT->setGeometry(56, 504, 17, 33);
    // The range and steps are the TemperatureCode limits, the same codes setTemperatureCode takes,
    // so the bar's value passes to the model unchanged.
    sliderT->setRange(TemperatureCode::Min, TemperatureCode::Max);
    sliderT->setSingleStep(TemperatureCode::SmallChange);
    sliderT->setPageStep(TemperatureCode::LargeChange);
    sliderT->setValue(gas.sliderT.Value);

    Slidernb = new QSlider(Qt::Horizontal, this);
    Slidernb->setObjectName(QStringLiteral("Slidernb"));
    Slidernb->setGeometry(232, 272, 265, 33);
    Slidernb->setRange(AmountCode::Min, AmountCode::Max);
    Slidernb->setSingleStep(AmountCode::SmallChange);
    Slidernb->setPageStep(AmountCode::LargeChange);
    Slidernb->setTickPosition(QSlider::TicksBelow);
    Slidernb->setTickInterval(250);
    Slidernb->setValue(gas.Slidernb.Value);
    Slidernb->setToolTip(QStringLiteral("Nombre de mol de gaz"));

    poigaz = new QLabel(this);
    poigaz->setObjectName(QStringLiteral("poigaz"));
    poigaz->setGeometry(236, 372, 32, 32);
    poigaz->setCursor(Qt::PointingHandCursor);
    poigaz->setToolTip(QStringLiteral("Ajouter des particules"));
    poigaz->setAccessibleName(poigaz->toolTip());
    poivide = new QLabel(this);
    poivide->setObjectName(QStringLiteral("poivide"));
    poivide->setGeometry(236, 452, 32, 32);
    poivide->setCursor(Qt::PointingHandCursor);
    poivide->setToolTip(QStringLiteral("Enlever des particules"));
    poivide->setAccessibleName(poivide->toolTip());
    // Sets both valve pictures from the model's state at start; later changes arrive through
    // valvesChanged, connected below.
    showValves();

    Label5 = makeLabel(this, QStringLiteral("air"), QPoint(296, 378));
    Label6 = makeLabel(this, QStringLiteral("vide"), QPoint(296, 458));
    // Translucent so the gradient of m_fond shows around the text.
    for (QLabel *l : {Label5, Label6})
        l->setAttribute(Qt::WA_TranslucentBackground);

    Label1 = makeLabel(this, QString(), QPoint(368, 44), 10, true);
    Label1->setToolTip(QStringLiteral("Déplacer le piston sur la figure pour modifier V"));
    Label2 = makeLabel(this, QString(), QPoint(88, 312), 10, true);
    // A fixed width with centred text keeps a pressure of any length centred on the dial;
    // dessinenc moves it sideways and showReadouts changes only its text.
    Label2->setFixedWidth(104);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setToolTip(QStringLiteral("La pression dépend des autres paramètres"));
    Label4 = makeLabel(this, QStringLiteral("Quantité de matière:"), QPoint(232, 312));
    const QString amountTip =
        QStringLiteral("Utiliser les bouteilles ou le curseur pour modifier n");
    labeln = makeLabel(this, QString(), QPoint(272, 332), 10, true);
    // The exponent, in a smaller size; showReadouts places it right after labeln and Label8 right
    // after it.
    Label7 = makeLabel(this, QStringLiteral("-3"), QPoint(328, 328), 7, true);
    Label8 = makeLabel(this, QStringLiteral(" mol"), QPoint(352, 332), 10, true);
    for (QLabel *l : {labeln, Label7, Label8})
        l->setToolTip(amountTip);
    LabelT = makeLabel(this, QString(), QPoint(56, 472), 10, true);
    {
        QPalette pal = LabelT->palette();
        pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
        LabelT->setPalette(pal);
    }
    LabelT->setToolTip(QStringLiteral("Utiliser la souris sur le thermomètre pour modifier T"));
    Label3 =
        makeLabel(this, QStringLiteral("Affiner le réglage de la température."), QPoint(80, 512));

    info = new QLabel(this);
    info->setGeometry(552, 272, 233, 33);
    info->setFrameStyle(QFrame::Box | QFrame::Plain);
    info->setAlignment(Qt::AlignCenter);
    info->setWordWrap(true);
    info->setAutoFillBackground(true);
    {
        QPalette pal = info->palette();
        // The hint line takes the tooltip colours of the current palette.
        pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
        info->setPalette(pal);
    }

    pressionConstante = new QLabel(this);
    // Beside the dial, above the air bottle: still in sight when the table
    // covers the lower part of the figure.
    pressionConstante->setGeometry(218, 349, 204, 14);
    pressionConstante->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    {
        QFont f = pressionConstante->font();
        f.setPointSize(8);
        f.setBold(true);
        pressionConstante->setFont(f);
        QPalette pal = pressionConstante->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
        pressionConstante->setPalette(pal);
    }
    pressionConstante->setAttribute(Qt::WA_TranslucentBackground);
    pressionConstante->setAttribute(Qt::WA_TransparentForMouseEvents);
    pressionConstante->hide();

    // The form's names, by which tests find the controls.
    const QList<std::pair<QWidget *, const char *>> names = {
        {enceinte, "enceinte"}, {piston, "piston"},   {Shape1, "Shape1"},   {thermo, "thermo"},
        {Shape3, "Shape3"},     {sliderT, "sliderT"}, {Slidernb, "Slidernb"}, {poigaz, "poigaz"},
        {poivide, "poivide"},   {Label1, "Label1"},   {Label2, "Label2"},   {Label3, "Label3"},
        {Label4, "Label4"},     {Label5, "Label5"},   {Label6, "Label6"},   {labeln, "labeln"},
        {Label7, "Label7"},     {Label8, "Label8"},   {LabelT, "LabelT"},   {info, "info"},
        {pressionConstante, "pressionConstante"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // Control changes, whether made by the user or by code, run the change
    // handling of the model; the model's changes show on the controls. A
    // change of the amount that no press holds only pulses its valve.
    connect(Slidernb, &QSlider::valueChanged, this, [this](int v) {
        // m_syncing is set only while showAmountCode writes the value, so a change coming from the
        // model is not sent back to it.
        if (!m_syncing)
            m_model->pulseAmountCode(v);
    });
    // The drag text follows the thumb while pressed or moved and is hidden on release.
    connect(Slidernb, &QSlider::sliderPressed, this, &SimulationView::showSlidernbText);
    connect(Slidernb, &QSlider::sliderMoved, this, &SimulationView::showSlidernbText);
    connect(Slidernb, &QSlider::sliderReleased, this, []() { QToolTip::hideText(); });
    connect(sliderT, &QScrollBar::valueChanged, this, [this](int v) {
        // The same guard as the amount slider: only changes not written by showTemperatureCode
        // reach the model.
        if (!m_syncing)
            m_model->setTemperatureCode(v);
    });
    // Every readout and control position shown from here on is written by these slots, fed by the
    // model's signals.
    connect(m_model, &GasModel::amountCodeChanged, this, &SimulationView::showAmountCode);
    connect(m_model, &GasModel::temperatureCodeChanged, this,
            &SimulationView::showTemperatureCode);
    connect(m_model, &GasModel::readoutsChanged, this, &SimulationView::showReadouts);
    connect(m_model, &GasModel::particlesChanged, this, &SimulationView::showParticles);
    connect(m_model, &GasModel::valvesChanged, this, &SimulationView::showValves);
    connect(m_model, &GasModel::pistonMoved, this, &SimulationView::showPiston);
    connect(m_model, &GasModel::pressureHoldChanged, this, &SimulationView::showPressureHold);
    connect(m_model, &GasModel::pressureHoldStopped, this, &SimulationView::showHoldStopped);

    // The hint line follows the pointer: every control reports its moves,
    // with or without a button held.
    setMouseTracking(true);
    // StrongFocus lets both sliders take focus by Tab and by click, so their keys pass through the
    // event filter's KeyPress and KeyRelease cases.
    sliderT->setFocusPolicy(Qt::StrongFocus);
    Slidernb->setFocusPolicy(Qt::StrongFocus);
    setupAccess();
    const QList<QWidget *> watched = {enceinte, piston, thermo, sliderT, Slidernb, poigaz,
                                      poivide,  Label1, Label2, Label3,  Label4,   Label5,
                                      Label6,   labeln, Label7, Label8,  LabelT,   info};
    // Shape1, Shape3 and pressionConstante are left out because they are transparent for mouse
    // events. WA_NoMousePropagation keeps a child's unaccepted mouse event from reaching this
    // window's mouseMoveEvent, which would overwrite the child's hint with hintStart or
    // hintPressure.
    for (QWidget *w : watched) {
        w->setMouseTracking(true);
        w->setAttribute(Qt::WA_NoMousePropagation);
        w->installEventFilter(this);
    }
}

// The controls are Qt children of the view and are deleted with it; the model is not owned and
// stays.
SimulationView::~SimulationView() = default;

void SimulationView::showAmountCode(int code)
{
    // A plain flag, set around the write so the slider's valueChanged handler skips the model; no
    // write happens when the slider already shows the code.
    m_syncing = true;
    if (Slidernb->value() != code)
        Slidernb->setValue(code);
    m_syncing = false;
}

void SimulationView::showTemperatureCode(int code)
{
    m_syncing = true;
    if (sliderT->value() != code)
        sliderT->setValue(code);
    m_syncing = false;
}

// The hint quotes the pressure text of the current readouts; Off clears only the caption and
// leaves the hint line as it was.
void SimulationView::showPressureHold()
{
    switch (m_model->pressureHold()) {
    case PressureHold::Mode::VolumeFollows:
        pressionConstante->setText(QStringLiteral("P constante: le volume suit"));
        setHint(QStringLiteral("La pression reste à %1 bar: le piston suit la température et "
                               "la quantité de matière.")
                    .arg(m_model->readouts().pressureText));
        break;
    case PressureHold::Mode::TemperatureFollows:
        pressionConstante->setText(QStringLiteral("P constante: la température suit"));
        setHint(QStringLiteral("La pression reste à %1 bar: le thermomètre suit le volume et "
                               "la quantité de matière.")
                    .arg(m_model->readouts().pressureText));
        break;
    case PressureHold::Mode::Off:
        pressionConstante->clear();
        break;
    }
    pressionConstante->setVisible(m_model->pressureHold() != PressureHold::Mode::Off);
}

void SimulationView::showHoldStopped(const QString &message)
{
    setHint(message);
    // Every message reaches the hint line, but a box opens only when none shows. With
    // WA_DeleteOnClose the box is deleted on closing and the QPointer reads null again, so the
    // next stop opens a new box.
    if (m_holdStoppedBox)
        return;
    // Not modal: a drag of the thermometer or a valve held open goes on
    // under it, and the hint line keeps the reason once it is closed.
    auto *box = new QMessageBox(QMessageBox::Information,
                                QStringLiteral("Maintenir la pression constante"), message,
                                QMessageBox::Ok, window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    m_holdStoppedBox = box;
    box->show();
}

void SimulationView::paintBackground()
{
    for (int i = 0; i <= 600; ++i) {
        // Row i fades from (255, 255, 255) at the top to (200, 200, 180) at i = 600; at i = 120, r
        // = 255 - 11 = 244 and b = 255 - 15 = 240.
        const int r = nintInt(255 - i / 600.0 * 55);
        const int b = nintInt(255 - i / 600.0 * 75);
        m_fond.line(0, i, 800, i, QColor(r, r, b));
    }
    // The window's image is persistent and never cleared: it keeps the
    // gradient under the figure without a second 800 x 600 copy as its
    // background picture.
    update();
}

void SimulationView::initialiseState()
{
    m_model->initialise();
}

// Only the model's piston position changes here; the controls move in showPiston, connected to the
// model's pistonMoved.
void SimulationView::layoutPiston(int pistonLeft)
{
    m_model->setPistonLeft(pistonLeft);
}

void SimulationView::showPiston(int pistonLeft)
{
    const GasSimulation &gas = m_model->simulation();
    // The piston keeps its y: only its left edge follows the model.
    piston->move(pistonLeft, piston->y());
    enceinte->setGeometry(gas.enceinteLeft, gas.enceinteTop, gas.enceinteWidth(),
                          gas.enceinteHeight);
    Shape1->setGeometry(gas.enceinteLeft + gas.enceinteWidth(), gas.enceinteTop, 8,
                        gas.enceinteHeight);
    // Shape1 is raised first and the piston after it, so the piston stays drawn over Shape1 at the
    // enclosure's edge.
    Shape1->raise();
    piston->raise();
    Label1->setText(m_model->volumeText());
    Label1->adjustSize();
    Label1->setAccessibleDescription(QStringLiteral("Volume:") + Label1->text());
}

void SimulationView::placePistonAtStart()
{
    m_model->setPistonLeft(PistonLimits::Start);
    // Until this runs m_slidernbText is empty and showSlidernbText shows nothing while the slider
    // is dragged.
    m_slidernbText = QStringLiteral("Affiner le réglage avec les flêches");
}

void SimulationView::Slidernb_MouseUp()
{
    // Run by the event filter after the slider has handled the release itself, for both mouse and
    // non-repeated key releases.
    m_model->releaseAmount();
}

void SimulationView::wheelSlidernb(QWheelEvent *event)
{
    // One notch (120 eighths of a degree) is one small change, whatever the
    // desktop's scroll settings; fine-grained wheels add up to a notch.
    const QPoint delta = event->angleDelta();
    // The vertical delta is used, the horizontal one only when there is no vertical one. Three
    // events of 40 make 120: one notch, remainder 0. A single -200 gives -1 notch (integer
    // division truncates towards zero) and keeps -80 for the next event.
    m_wheelRemainder += delta.y() != 0 ? delta.y() : delta.x();
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    // Less than a whole notch reaches nothing in the model; it waits in m_wheelRemainder.
    if (notches == 0)
        return;
    m_model->stepAmount(notches);
}

void SimulationView::showSlidernbText()
{
    if (m_slidernbText.isEmpty())
        return;
    // Placed at the middle of the slider's lower edge, mapped to screen coordinates, with Slidernb
    // as the tip's widget.
    QToolTip::showText(Slidernb->mapToGlobal(QPoint(Slidernb->width() / 2, Slidernb->height())),
                       m_slidernbText, Slidernb);
}

void SimulationView::dessinenc()
{
    const GasSimulation &gas = m_model->simulation();
    // The layout is read from the controls' current geometry, so the piston, thermometer and
    // labels must be placed before this runs; placePistonAtStart comes before it in the start-up
    // order.
    FigureLayout layout;
    layout.enceinteLeft = gas.enceinteLeft;
    layout.enceinteTop = gas.enceinteTop;
    layout.enceinteHeight = gas.enceinteHeight;
    layout.pistonLeft = piston->x();
    layout.thermoLeft = thermo->x();
    layout.thermoTop = thermo->y();
    layout.thermoWidth = thermo->width();
    layout.thermoHeight = thermo->height();
    layout.shape3Width = Shape3->width();
    layout.shape3Height = Shape3->height();
    layout.label1Left = Label1->x();
    layout.label1Top = Label1->y();
    layout.label2Width = Label2->width();
    layout.labelnLeft = labeln->x();
    layout.labelnTop = labeln->y();
    layout.labelnPointSize = labeln->font().pointSize();
    layout.labelnColour = labeln->palette().color(QPalette::WindowText);
    const FigurePictures pictures{Pictures::bottle(false), Pictures::bottle(true)};

    // The drawing runs inside the model's callback, which hands over the enclosure image; layout
    // is captured by reference, and the fields read after the call (aiguillePivot, label2Left,
    // shape3Left, shape3Top) are set by that drawing, not here.
    m_model->paintEnceinte([&](Surface &enceinteImage) {
        ::dessinenc(m_fond, enceinteImage, m_thermo, layout, pictures);
    });

    enceinte->resize(gas.enceinteWidth(), gas.enceinteHeight);
    // The needle's first end, the pivot; showReadouts sets the second end.
    m_aiguille.setP1(layout.aiguillePivot);
    Label2->move(layout.label2Left, Label2->y());
    Shape3->move(layout.shape3Left, layout.shape3Top);
    // Three images changed, each shown by a different widget: m_fond by the view, m_thermo by
    // thermo and the enclosure image by enceinte.
    update();
    thermo->update();
    enceinte->update();
}

void SimulationView::startTimer()
{
    m_model->startTimer();
}

void SimulationView::stopTimer()
{
    m_model->stopTimer();
}

void SimulationView::showValves()
{
    // Built once, on the first call, and shared by both valves.
    static const QPixmap open = QPixmap::fromImage(Pictures::valveOpen());
    static const QPixmap closed = QPixmap::fromImage(Pictures::valveClosed());
    poigaz->setPixmap(m_model->poigazOpen() ? open : closed);
    poivide->setPixmap(m_model->poivideOpen() ? open : closed);
}

void SimulationView::animationStep()
{
    m_model->step();
}

void SimulationView::showParticles()
{
    const GasSimulation &gas = m_model->simulation();
    // The widget is resized only when the enclosure's width has changed; every call repaints it.
    if (enceinte->width() != gas.enceinteWidth())
        enceinte->resize(gas.enceinteWidth(), gas.enceinteHeight);
    enceinte->update();
}

void SimulationView::majmano()
{
    m_model->majmano();
}

void SimulationView::showReadouts()
{
    const Readouts r = m_model->readouts();

    Label2->setText(r.pressureText);
    Label2->setAccessibleDescription(QStringLiteral("Pression: ") + r.pressureText +
                                     QStringLiteral(" bar"));
    // Only the old and new needle rectangles, united and grown by 3 pixels, are repainted: a
    // needle from (100, 300) to (130, 280) moving to (130, 320) unites (100, 280, 30 x 20) and
    // (100, 300, 30 x 20) into a 30 x 40 rectangle, repainted as 36 x 46 from (97, 277).
    const QRect oldNeedle =
        QRectF(m_aiguille.p1(), m_aiguille.p2()).normalized().toAlignedRect();
    m_aiguille.setP2(r.needleTip);
    const QRect newNeedle =
        QRectF(m_aiguille.p1(), m_aiguille.p2()).normalized().toAlignedRect();
    update(oldNeedle.united(newNeedle).adjusted(-3, -3, 3, 3));

    LabelT->setText(r.temperatureText);
    LabelT->adjustSize();
    LabelT->setToolTip(QStringLiteral("Utiliser la souris sur le thermomètre pour modifier T") +
                       QStringLiteral("\nT = ") + r.kelvinText);
    LabelT->setAccessibleDescription(QStringLiteral("Température: ") + r.temperatureText +
                                     QStringLiteral(", soit ") + r.kelvinText);

    const int top = nintInt(r.columnTop);
    // The column's top is rounded and its height clamped at 0, so a negative computed height gives
    // an empty column rather than a negative size.
    Shape3->setGeometry(Shape3->x(), top, Shape3->width(), std::max(0, nintInt(r.columnHeight)));

    labeln->setText(r.amountMantissa);
    labeln->adjustSize();
    Label7->setText(r.amountExponent);
    Label7->adjustSize();
    // After the texts change width, the exponent is moved to labeln's new right edge and the unit
    // to the exponent's, keeping mantissa, exponent and mol side by side.
    Label7->move(labeln->x() + labeln->width(), Label7->y());
    Label8->move(Label7->x() + Label7->width(), Label8->y());
    labeln->setAccessibleDescription(QStringLiteral("Quantité de matière: ") +
                                     FigureAccessible::valueText(
                                         *m_model, FigureAccessible::Kind::Amount));
}

void SimulationView::setHint(const QString &text)
{
    info->setText(text);
}

QString SimulationView::hint() const
{
    return info->text();
}

void SimulationView::setHintPointSize(qreal points)
{
    QFont f = info->font();
    f.setPointSizeF(points);
    info->setFont(f);
}

void SimulationView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Rectangle by rectangle: under the enclosure (an opaque child redrawn
    // every frame) the region is a thin frame whose bounding rectangle would
    // be the whole enclosure.
    for (const QRect &area : event->region())
        paintArea(p, area);
}

void SimulationView::paintArea(QPainter &p, const QRect &area)
{
    // A copy, so the needle tested and the needle drawn are the same for this rectangle.
    const QLineF aiguille = m_aiguille;
    const QRect needle = QRectF(aiguille.p1(), aiguille.p2()).normalized().toAlignedRect();
    // The needle's bounding rectangle grown by 1 pixel; an area outside it, or any area while the
    // needle has no length, gets only the background and its texts.
    if (aiguille.isNull() || !area.intersects(needle.adjusted(-1, -1, 1, 1))) {
        PixelZoom::drawImage(p, area.topLeft(), m_fond.Image(), area);
        m_fond.drawTextsSharp(p, area.topLeft(), area);
        return;
    }
    // The needle is drawn as every line of the figure is: one exact pixel
    // wide, in dark blue, its ends rounded to pixels in window coordinates.
    const QColor blue(0, 0, 128);
    // The needle's ends, rounded in window coordinates and then shifted by the area's origin into
    // the area's own surface.
    const QLine shownNeedle(nintInt(aiguille.x1()) - area.x(), nintInt(aiguille.y1()) - area.y(),
                            nintInt(aiguille.x2()) - area.x(), nintInt(aiguille.y2()) - area.y());
    // The area's background is copied into a surface of its size and the needle drawn into that
    // copy, then shown in one piece.
    Surface shown(area.width(), area.height());
    shown.PaintPicture(m_fond.Image(), 0, 0, area);
    shown.line(shownNeedle.x1(), shownNeedle.y1(), shownNeedle.x2(), shownNeedle.y2(), blue);
    PixelZoom::drawImage(p, area.topLeft(), shown.Image(), shown.Image().rect());
    if (!PixelZoom::enlarges(p.deviceTransform()))
        return;
    // Zoomed: the dial's texts drawn again at the zoomed size, and the
    // needle's own pixels over them.
    m_fond.drawTextsSharp(p, area.topLeft(), area);
    // A white surface with only the needle drawn on it; the pixels that come out blue are copied
    // into a transparent overlay, so only the needle's own pixels cover the texts drawn again at
    // the zoomed size.
    Surface mask(area.width(), area.height(), Qt::white);
    mask.line(shownNeedle.x1(), shownNeedle.y1(), shownNeedle.x2(), shownNeedle.y2(), blue);
    QImage overlay(area.size(), QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (mask.pixelUnchecked(x, y) == blue.rgb())
                overlay.setPixel(x, y, blue.rgb());
    PixelZoom::drawImage(p, area.topLeft(), overlay, overlay.rect());
}
