#include "simulation/simulationview.h"

#include "expression/rounding.h"
#include "figure/dessinenc.h"
#include "figure/pictures.h"
#include "platform/surfacewidget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The piston face and its rod: a grey rounded rectangle with a black border.
class RoundedShape : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(128, 128, 128));
        p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 3, 3);
    }
};

QLabel *makeLabel(QWidget *parent, const QString &text, QPoint pos, int pointSize = 8,
                  bool bold = false)
{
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

SimulationView::SimulationView(QWidget *parent)
    : QWidget(parent), m_fond(800, 600, QColor(192, 192, 192)), m_thermo(24, 457, Qt::white)
{
    setFixedSize(800, 600);
    setAttribute(Qt::WA_OpaquePaintEvent);
    msgcopie = QStringLiteral(
        "L'image est copiée: vous pouvez la retrouver depuis toute application Windows (coller)");

    enceinte = new SurfaceWidget(&m_gas.enceinte(), this);
    enceinte->setGeometry(m_gas.enceinteLeft, m_gas.enceinteTop, m_gas.enceinteWidth(),
                          m_gas.enceinteHeight);

    Image1 = Pictures::valveOpen();
    Image3 = Pictures::valveClosed();

    piston = new QLabel(this);
    piston->setPixmap(QPixmap::fromImage(Pictures::piston()));
    piston->setGeometry(552, 144, 32, 32);
    piston->setCursor(Qt::SizeHorCursor);
    piston->setToolTip(QStringLiteral("Déplacer le piston pour modifier le volume"));
    piston->setAccessibleName(piston->toolTip());

    Shape1 = new RoundedShape(this);
    Shape1->setGeometry(552, 80, 17, 161);
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    thermo = new SurfaceWidget(&m_thermo, this);
    thermo->setGeometry(24, 72, 24, 457);
    thermo->setCursor(Qt::SizeVerCursor);
    thermo->setToolTip(QStringLiteral("Modifier la température"));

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
    sliderT->setGeometry(56, 504, 17, 33);
    sliderT->setRange(m_gas.sliderT.Min, m_gas.sliderT.Max);
    sliderT->setSingleStep(m_gas.sliderT.SmallChange);
    sliderT->setPageStep(m_gas.sliderT.LargeChange);
    sliderT->setValue(m_gas.sliderT.Value);

    Slidernb = new QSlider(Qt::Horizontal, this);
    Slidernb->setGeometry(232, 272, 265, 33);
    Slidernb->setRange(m_gas.Slidernb.Min, m_gas.Slidernb.Max);
    Slidernb->setSingleStep(m_gas.Slidernb.SmallChange);
    Slidernb->setPageStep(m_gas.Slidernb.LargeChange);
    Slidernb->setTickPosition(QSlider::TicksBelow);
    Slidernb->setTickInterval(250);
    Slidernb->setValue(m_gas.Slidernb.Value);
    Slidernb->setToolTip(QStringLiteral("Nombre de mol de gaz"));

    poigaz = new QLabel(this);
    poigaz->setGeometry(236, 372, 32, 32);
    poigaz->setCursor(Qt::PointingHandCursor);
    poigaz->setToolTip(QStringLiteral("Ajouter des particules"));
    poigaz->setAccessibleName(poigaz->toolTip());
    poivide = new QLabel(this);
    poivide->setGeometry(236, 452, 32, 32);
    poivide->setCursor(Qt::PointingHandCursor);
    poivide->setToolTip(QStringLiteral("Enlever des particules"));
    poivide->setAccessibleName(poivide->toolTip());
    showValves();

    Label5 = makeLabel(this, QStringLiteral("air"), QPoint(296, 378));
    Label6 = makeLabel(this, QStringLiteral("vide"), QPoint(296, 458));
    for (QLabel *l : {Label5, Label6})
        l->setAttribute(Qt::WA_TranslucentBackground);

    Label1 = makeLabel(this, QString(), QPoint(368, 44), 10, true);
    Label1->setToolTip(QStringLiteral("Déplacer le piston sur la figure pour modifier V"));
    Label2 = makeLabel(this, QString(), QPoint(88, 312), 10, true);
    Label2->setFixedWidth(104);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setToolTip(QStringLiteral("La pression dépend des autres paramètres"));
    Label4 = makeLabel(this, QStringLiteral("Quantité de matière:"), QPoint(232, 312));
    const QString amountTip =
        QStringLiteral("Utiliser les bouteilles ou le curseur pour modifier n");
    labeln = makeLabel(this, QString(), QPoint(272, 332), 10, true);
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
        pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
        info->setPalette(pal);
    }

    Timer1.setInterval(40);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &SimulationView::animationStep);

    // Control changes, whether made by the user or by code, run the change
    // handling of the simulation.
    connect(Slidernb, &QSlider::valueChanged, this, [this](int v) {
        if (m_syncing)
            return;
        if (m_gas.curseurtenu == 0)
            pulseSlidernb();
        m_gas.setSlidernbValue(v);
    });
    m_slidernbPulse.setSingleShot(true);
    m_slidernbPulse.setInterval(kValvePulseMs);
    connect(&m_slidernbPulse, &QTimer::timeout, this, [this]() { m_gas.Slidernb_MouseUp(); });
    connect(Slidernb, &QSlider::sliderPressed, this, &SimulationView::showSlidernbText);
    connect(Slidernb, &QSlider::sliderMoved, this, &SimulationView::showSlidernbText);
    connect(Slidernb, &QSlider::sliderReleased, this, []() { QToolTip::hideText(); });
    connect(sliderT, &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_syncing)
            m_gas.setSliderTValue(v);
    });
    m_gas.onSlidernbChange = [this]() {
        syncControlsFromState();
        majmano();
    };
    m_gas.onSliderTChange = [this]() {
        syncControlsFromState();
        majmano();
    };
    m_gas.onValvesChanged = [this]() { showValves(); };

    // The hint line follows the pointer: every control reports its moves,
    // with or without a button held.
    setMouseTracking(true);
    sliderT->setFocusPolicy(Qt::StrongFocus);
    Slidernb->setFocusPolicy(Qt::StrongFocus);
    const QList<QWidget *> watched = {enceinte, piston, thermo, sliderT, Slidernb, poigaz,
                                      poivide,  Label1, Label2, Label3,  Label4,   Label5,
                                      Label6,   labeln, Label7, Label8,  LabelT,   info};
    for (QWidget *w : watched) {
        w->setMouseTracking(true);
        w->setAttribute(Qt::WA_NoMousePropagation);
        w->installEventFilter(this);
    }
}

SimulationView::~SimulationView()
{
    Timer1.stop();
    m_gas.onSlidernbChange = nullptr;
    m_gas.onSliderTChange = nullptr;
    m_gas.onValvesChanged = nullptr;
}

void SimulationView::syncControlsFromState()
{
    m_syncing = true;
    if (Slidernb->value() != m_gas.Slidernb.Value)
        Slidernb->setValue(m_gas.Slidernb.Value);
    if (sliderT->value() != m_gas.sliderT.Value)
        sliderT->setValue(m_gas.sliderT.Value);
    m_syncing = false;
}

void SimulationView::paintBackground()
{
    for (int i = 0; i <= 600; ++i) {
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
    m_gas.initialiseParticles();
}

void SimulationView::layoutPiston(int pistonLeft)
{
    m_gas.placePiston(pistonLeft);
    piston->move(pistonLeft, piston->y());
    enceinte->setGeometry(m_gas.enceinteLeft, m_gas.enceinteTop, m_gas.enceinteWidth(),
                          m_gas.enceinteHeight);
    Shape1->setGeometry(m_gas.enceinteLeft + m_gas.enceinteWidth(), m_gas.enceinteTop, 8,
                        m_gas.enceinteHeight);
    Shape1->raise();
    piston->raise();
}

void SimulationView::showVolume()
{
    Label1->setText(volumeText(m_gas.enceinteWidth()));
    Label1->adjustSize();
}

void SimulationView::placePistonAtStart()
{
    layoutPiston(565);
    showVolume();
    SlidernbText = QStringLiteral("Affiner le réglage avec les flêches");
}

void SimulationView::Slidernb_MouseUp()
{
    m_slidernbPulse.stop();
    m_gas.Slidernb_MouseUp();
}

void SimulationView::pulseSlidernb()
{
    m_gas.Slidernb_MouseDown();
    m_slidernbPulse.start();
}

void SimulationView::wheelSlidernb(QWheelEvent *event)
{
    // One notch (120 eighths of a degree) is one small change, whatever the
    // desktop's scroll settings; fine-grained wheels add up to a notch.
    const QPoint delta = event->angleDelta();
    m_wheelRemainder += delta.y() != 0 ? delta.y() : delta.x();
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    if (notches == 0)
        return;
    const ControlValue &amount = m_gas.Slidernb;
    const int value =
        std::clamp(amount.Value + notches * amount.SmallChange, amount.Min, amount.Max);
    if (value == amount.Value)
        return;
    if (m_gas.curseurtenu == 0 || m_slidernbPulse.isActive())
        pulseSlidernb();
    Slidernb->setValue(value);
}

void SimulationView::showSlidernbText()
{
    if (SlidernbText.isEmpty())
        return;
    QToolTip::showText(Slidernb->mapToGlobal(QPoint(Slidernb->width() / 2, Slidernb->height())),
                       SlidernbText, Slidernb);
}

void SimulationView::dessinenc()
{
    FigureLayout layout;
    layout.enceinteLeft = m_gas.enceinteLeft;
    layout.enceinteTop = m_gas.enceinteTop;
    layout.enceinteHeight = m_gas.enceinteHeight;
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

    ::dessinenc(m_fond, m_gas.enceinte(), m_thermo, layout, pictures);

    enceinte->resize(m_gas.enceinteWidth(), m_gas.enceinteHeight);
    aiguille.setP1(layout.aiguillePivot);
    Label2->move(layout.label2Left, Label2->y());
    Shape3->move(layout.shape3Left, layout.shape3Top);
    update();
    thermo->update();
    enceinte->update();
}

void SimulationView::startTimer()
{
    Timer1.start();
}

void SimulationView::stopTimer()
{
    Timer1.stop();
}

void SimulationView::showValves()
{
    poigaz->setPixmap(QPixmap::fromImage(m_gas.poigazOpen ? Image1 : Image3));
    poivide->setPixmap(QPixmap::fromImage(m_gas.poivideOpen ? Image1 : Image3));
}

void SimulationView::animationStep()
{
    m_gas.step();
    if (enceinte->width() != m_gas.enceinteWidth())
        enceinte->resize(m_gas.enceinteWidth(), m_gas.enceinteHeight);
    enceinte->update();
}

void SimulationView::majmano()
{
    ReadoutInputs in;
    in.sliderTValue = m_gas.sliderT.Value;
    in.slidernbValue = m_gas.Slidernb.Value;
    in.enceinteWidth = m_gas.enceinteWidth();
    in.enceinteLeft = m_gas.enceinteLeft;
    in.enceinteTop = m_gas.enceinteTop;
    in.enceinteHeight = m_gas.enceinteHeight;
    in.thermoWidth = thermo->width();
    in.thermoHeight = thermo->height();
    const Readouts r = computeReadouts(in);

    Label2->setText(r.pressureText);
    const QRect oldNeedle = QRectF(aiguille.p1(), aiguille.p2()).normalized().toAlignedRect();
    aiguille.setP2(r.needleTip);
    const QRect newNeedle = QRectF(aiguille.p1(), aiguille.p2()).normalized().toAlignedRect();
    update(oldNeedle.united(newNeedle).adjusted(-3, -3, 3, 3));

    LabelT->setText(r.temperatureText);
    LabelT->adjustSize();

    const int top = nintInt(r.columnTop);
    Shape3->setGeometry(Shape3->x(), top, Shape3->width(), std::max(0, nintInt(r.columnHeight)));

    labeln->setText(r.amountMantissa);
    labeln->adjustSize();
    Label7->setText(r.amountExponent);
    Label7->adjustSize();
    Label7->move(labeln->x() + labeln->width(), Label7->y());
    Label8->move(Label7->x() + Label7->width(), Label8->y());
}

void SimulationView::setHint(const QString &text)
{
    info->setText(text);
}

QString SimulationView::hint() const
{
    return info->text();
}

void SimulationView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect area = event->rect();
    const QRect needle = QRectF(aiguille.p1(), aiguille.p2()).normalized().toAlignedRect();
    if (aiguille.isNull() || !area.intersects(needle.adjusted(-1, -1, 1, 1))) {
        p.drawImage(area.topLeft(), m_fond.Image(), area);
        return;
    }
    // The needle is drawn as every line of the figure is: one exact pixel
    // wide, in dark blue, its ends rounded to pixels in window coordinates.
    Surface shown(area.width(), area.height());
    shown.PaintPicture(m_fond.Image(), 0, 0, area);
    shown.line(nintInt(aiguille.x1()) - area.x(), nintInt(aiguille.y1()) - area.y(),
               nintInt(aiguille.x2()) - area.x(), nintInt(aiguille.y2()) - area.y(),
               QColor(0, 0, 128));
    p.drawImage(area.topLeft(), shown.Image());
}

QString SimulationView::hintStart()
{
    return QStringLiteral("Vous pouvez modifier les paramètres,\nouvrir une configuration ou un "
                          "exercice");
}

QString SimulationView::hintVolume()
{
    return QStringLiteral(
        "Pour modifier le volume de l'enceinte, déplacer le piston sur la figure avec la souris");
}

QString SimulationView::hintEnceinte()
{
    return QStringLiteral("Modifier V avec le piston, la température avec le thermomètre et n "
                          "avec les bouteilles");
}

QString SimulationView::hintTemperature()
{
    return QStringLiteral("Utiliser la souris sur le thermomètre pour modifier la température et "
                          "les boutons pour affiner");
}

QString SimulationView::hintAmount()
{
    return QStringLiteral("Utiliser les bouteilles ou le curseur pour modifier la quantité de "
                          "matière dans l'enceinte");
}

QString SimulationView::hintPressure()
{
    return QStringLiteral(
        "Pour modifier la pression, changer la quantité de matière, la température ou le volume");
}

void SimulationView::piston_MouseMove(Qt::MouseButtons buttons, double x)
{
    setHint(hintVolume());
    if (buttons != Qt::LeftButton) {
        m_gas.decalpiston = nint16(x);
        return;
    }
    // The grabbed point of the image stays under the pointer, the piston
    // kept between 90 pixels right of the enclosure's left edge and 756.
    int left = nintInt(-m_gas.decalpiston + piston->x() + x);
    if (m_gas.enceinteLeft + 90 > left)
        left = m_gas.enceinteLeft + 90;
    if (left > 756)
        left = 756;
    layoutPiston(left);
    showVolume();
    m_gas.rescalePartx();
    animationStep(); // puts back the particles left beyond the new wall
    majmano();
}

void SimulationView::thermo_MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, double y)
{
    if (button == Qt::LeftButton && buttons == Qt::LeftButton)
        thermo_MouseMove(buttons, y);
}

void SimulationView::thermo_MouseMove(Qt::MouseButtons buttons, double y)
{
    setHint(hintTemperature());
    if (buttons != Qt::LeftButton)
        return;
    const int top = GasSimulation::thermoY(y);
    Shape3->setGeometry(Shape3->x(), top, Shape3->width(),
                        std::max(0, thermo->height() - top - thermo->width() / 2 - 4));
    // The scroll bar refuses a value outside its range (the top of the
    // band gives 68): the temperature then stays as it was.
    const int value = GasSimulation::sliderTValueForThermoY(top);
    if (m_gas.sliderT.accepts(value))
        sliderT->setValue(value); // its change handling updates the readouts
}

void SimulationView::Form_MouseMove(QPointF pos)
{
    const bool dial = pos.x() > 70 && pos.x() < 210 && pos.y() > 270 && pos.y() < 410;
    setHint(dial ? hintPressure() : hintStart());
}

void SimulationView::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove(event->position());
    QWidget::mouseMoveEvent(event);
}

bool SimulationView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return handleMouse(watched, event);
    case QEvent::KeyPress:
        if (watched == Slidernb) {
            m_slidernbPulse.stop();
            m_gas.Slidernb_MouseDown();
        }
        return false;
    case QEvent::Wheel:
        if (watched == Slidernb) {
            wheelSlidernb(static_cast<QWheelEvent *>(event));
            return true;
        }
        return false;
    case QEvent::KeyRelease:
        // A held key repeats its press only, as on the original platform.
        if (watched == Slidernb && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            static_cast<QObject *>(Slidernb)->event(event);
            Slidernb_MouseUp();
            return true;
        }
        return false;
    case QEvent::FocusIn:
        if (watched == sliderT && userFocusChange(static_cast<QFocusEvent *>(event)->reason()))
            setHint(hintTemperature());
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

bool SimulationView::userFocusChange(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

bool SimulationView::handleMouse(QObject *watched, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    const bool move = type == QEvent::MouseMove;

    if (watched == piston) {
        if (move)
            piston_MouseMove(mouse->buttons(), mouse->position().x());
        return true; // the piston keeps the pointer while a button is held
    }
    if (watched == thermo) {
        if (press)
            thermo_MouseDown(mouse->button(), mouse->buttons(), mouse->position().y());
        else if (move)
            thermo_MouseMove(mouse->buttons(), mouse->position().y());
        return true;
    }
    if (watched == poigaz || watched == poivide) {
        const bool air = watched == poigaz;
        if (press) {
            m_slidernbPulse.stop(); // the valve's own press rules now
            air ? m_gas.poigaz_MouseDown() : m_gas.poivide_MouseDown();
        }
        else if (release)
            air ? m_gas.poigaz_MouseUp() : m_gas.poivide_MouseUp();
        else if (move)
            setHint(hintAmount());
        return true;
    }
    if (watched == Slidernb) {
        // The slider itself moves its thumb. The press is handled before it
        // (the user holds the slider before any change), the release after
        // it (no change left to open a valve once both are closed).
        if (press) {
            m_slidernbPulse.stop();
            m_gas.Slidernb_MouseDown();
        } else if (release) {
            static_cast<QObject *>(Slidernb)->event(event);
            Slidernb_MouseUp();
            return true;
        } else if (move) {
            setHint(hintAmount());
        }
        return false;
    }
    if (watched == sliderT)
        return false;
    if (move) {
        if (watched == enceinte)
            setHint(hintEnceinte());
        else if (watched == Label1)
            setHint(hintVolume());
        else if (watched == LabelT || watched == Label3)
            setHint(hintTemperature());
        else if (watched == Label4 || watched == Label5 || watched == Label6 || watched == labeln)
            setHint(hintAmount());
    }
    // Labels and the enclosure keep their pointer events from the window
    // behind them.
    return true;
}
