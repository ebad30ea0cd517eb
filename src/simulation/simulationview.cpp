#include "simulation/simulationview.h"

#include "core/limits.h"
#include "core/rounding.h"
#include "figure/dessinenc.h"
#include "figure/pictures.h"
#include "platform/surfacewidget.h"
#include "simulation/gasmodel.h"
#include "simulation/readouts.h"
#include "simulation/roundedshape.h"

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

SimulationView::SimulationView(GasModel *model, QWidget *parent)
    : QWidget(parent), m_model(model), m_fond(800, 600, QColor(192, 192, 192)),
      m_thermo(24, 457, Qt::white)
{
    setFixedSize(800, 600);
    setAttribute(Qt::WA_OpaquePaintEvent);
    GasSimulation &gas = m_model->simulation();

    enceinte = new SurfaceWidget(&gas.enceinte(), this);
    enceinte->setGeometry(gas.enceinteLeft, gas.enceinteTop, gas.enceinteWidth(),
                          gas.enceinteHeight);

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
    sliderT->setRange(TemperatureCode::Min, TemperatureCode::Max);
    sliderT->setSingleStep(TemperatureCode::SmallChange);
    sliderT->setPageStep(TemperatureCode::LargeChange);
    sliderT->setValue(gas.sliderT.Value);

    Slidernb = new QSlider(Qt::Horizontal, this);
    Slidernb->setGeometry(232, 272, 265, 33);
    Slidernb->setRange(AmountCode::Min, AmountCode::Max);
    Slidernb->setSingleStep(AmountCode::SmallChange);
    Slidernb->setPageStep(AmountCode::LargeChange);
    Slidernb->setTickPosition(QSlider::TicksBelow);
    Slidernb->setTickInterval(250);
    Slidernb->setValue(gas.Slidernb.Value);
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

    // The form's names, by which tests find the controls.
    const QList<std::pair<QWidget *, const char *>> names = {
        {enceinte, "enceinte"}, {piston, "piston"},   {Shape1, "Shape1"},   {thermo, "thermo"},
        {Shape3, "Shape3"},     {sliderT, "sliderT"}, {Slidernb, "Slidernb"}, {poigaz, "poigaz"},
        {poivide, "poivide"},   {Label1, "Label1"},   {Label2, "Label2"},   {Label3, "Label3"},
        {Label4, "Label4"},     {Label5, "Label5"},   {Label6, "Label6"},   {labeln, "labeln"},
        {Label7, "Label7"},     {Label8, "Label8"},   {LabelT, "LabelT"},   {info, "info"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // Control changes, whether made by the user or by code, run the change
    // handling of the model; the model's changes show on the controls. A
    // change of the amount that no press holds only pulses its valve.
    connect(Slidernb, &QSlider::valueChanged, this, [this](int v) {
        if (!m_syncing)
            m_model->pulseAmountCode(v);
    });
    connect(Slidernb, &QSlider::sliderPressed, this, &SimulationView::showSlidernbText);
    connect(Slidernb, &QSlider::sliderMoved, this, &SimulationView::showSlidernbText);
    connect(Slidernb, &QSlider::sliderReleased, this, []() { QToolTip::hideText(); });
    connect(sliderT, &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_syncing)
            m_model->setTemperatureCode(v);
    });
    connect(m_model, &GasModel::amountCodeChanged, this, &SimulationView::showAmountCode);
    connect(m_model, &GasModel::temperatureCodeChanged, this,
            &SimulationView::showTemperatureCode);
    connect(m_model, &GasModel::readoutsChanged, this, &SimulationView::showReadouts);
    connect(m_model, &GasModel::particlesChanged, this, &SimulationView::showParticles);
    connect(m_model, &GasModel::valvesChanged, this, &SimulationView::showValves);
    connect(m_model, &GasModel::pistonMoved, this, &SimulationView::showPiston);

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

SimulationView::~SimulationView() = default;

void SimulationView::showAmountCode(int code)
{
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
    m_model->initialise();
}

void SimulationView::layoutPiston(int pistonLeft)
{
    m_model->setPistonLeft(pistonLeft);
}

void SimulationView::showPiston(int pistonLeft)
{
    const GasSimulation &gas = m_model->simulation();
    piston->move(pistonLeft, piston->y());
    enceinte->setGeometry(gas.enceinteLeft, gas.enceinteTop, gas.enceinteWidth(),
                          gas.enceinteHeight);
    Shape1->setGeometry(gas.enceinteLeft + gas.enceinteWidth(), gas.enceinteTop, 8,
                        gas.enceinteHeight);
    Shape1->raise();
    piston->raise();
    Label1->setText(m_model->volumeText());
    Label1->adjustSize();
}

void SimulationView::placePistonAtStart()
{
    m_model->setPistonLeft(PistonLimits::Start);
    m_slidernbText = QStringLiteral("Affiner le réglage avec les flêches");
}

void SimulationView::Slidernb_MouseUp()
{
    m_model->releaseAmount();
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
    m_model->stepAmount(notches);
}

void SimulationView::showSlidernbText()
{
    if (m_slidernbText.isEmpty())
        return;
    QToolTip::showText(Slidernb->mapToGlobal(QPoint(Slidernb->width() / 2, Slidernb->height())),
                       m_slidernbText, Slidernb);
}

void SimulationView::dessinenc()
{
    GasSimulation &gas = m_model->simulation();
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

    ::dessinenc(m_fond, gas.enceinte(), m_thermo, layout, pictures);

    enceinte->resize(gas.enceinteWidth(), gas.enceinteHeight);
    m_aiguille.setP1(layout.aiguillePivot);
    Label2->move(layout.label2Left, Label2->y());
    Shape3->move(layout.shape3Left, layout.shape3Top);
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

void SimulationView::setHintPointSize(qreal points)
{
    QFont f = info->font();
    f.setPointSizeF(points);
    info->setFont(f);
}

QString SimulationView::msgcopie()
{
    return QStringLiteral(
        "L'image est copiée: vous pouvez la retrouver depuis toute application Windows (coller)");
}

void SimulationView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect area = event->rect();
    const QLineF aiguille = m_aiguille;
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
    GasSimulation &gas = m_model->simulation();
    if (buttons != Qt::LeftButton) {
        gas.decalpiston = nint16(x);
        return;
    }
    // The grabbed point of the image stays under the pointer; the model
    // keeps the piston within its limits.
    m_model->dragPiston(nintInt(-gas.decalpiston + piston->x() + x));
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
    if (m_model->simulation().sliderT.accepts(value))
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
        if (watched == Slidernb)
            m_model->holdAmount();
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
        if (press)
            m_model->pressValve(air);
        else if (release)
            m_model->releaseValve(air);
        else if (move)
            setHint(hintAmount());
        return true;
    }
    if (watched == Slidernb) {
        // The slider itself moves its thumb. The press is handled before it
        // (the user holds the slider before any change), the release after
        // it (no change left to open a valve once both are closed).
        if (press) {
            m_model->holdAmount();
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
