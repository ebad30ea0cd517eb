/*
 * Draws the value table's rows through a grapheur that is never shown, scaled to fit this widget,
 * then rings the gas's present state on top. Table edits restart a zero-interval single-shot
 * timer, so the many cell signals of one change cause a single majgraf recomputation on the next
 * event-loop turn. Gas readout changes only repaint, through a 100 ms throttle, without
 * recomputing the sheet. pointCount and presentState read the renderer's current choice, so they
 * follow setChoice at once.
 */
#include "shell/livegraph.h"

#include "graph/grapheur.h"
#include "simulation/gasmodel.h"
#include "table/valuetable.h"

#include <QPaintEvent>
#include <QPainter>

LiveGraph::LiveGraph(GasModel &gas, const ValueTable &table, QWidget *parent)
    : QWidget(parent), m_gas(gas), m_table(table)
{
    setObjectName(QStringLiteral("liveGraph"));
    setAccessibleName(QStringLiteral("Graphique des mesures"));
    // The renderer has no parent and is deleted in the destructor; it only ever paints into this
    // widget's painter.
    m_renderer = new grapheur(table, nullptr);
    m_renderer->setAttribute(Qt::WA_DontShowOnScreen);

    m_tableChange.setSingleShot(true);
    m_tableChange.setInterval(0);
    connect(&m_tableChange, &QTimer::timeout, this, &LiveGraph::redraw);
    connect(&table, &ValueTable::cellChanged, &m_tableChange, qOverload<>(&QTimer::start));
    connect(&table, &ValueTable::tableChanged, &m_tableChange, qOverload<>(&QTimer::start));

    m_throttle.setSingleShot(true);
    m_throttle.setInterval(100);
    // An active throttle is never restarted, so the first change fixes the deadline: a steady
    // stream of changes still repaints about every 100 ms instead of being put off forever.
    connect(&m_gas, &GasModel::readoutsChanged, this, [this]() {
        if (!m_throttle.isActive())
            m_throttle.start();
    });
    connect(&m_throttle, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

LiveGraph::~LiveGraph()
{
    delete m_renderer;
}

QSize LiveGraph::sizeHint() const
{
    return grapheur::sheetSize() / 2;
}

QSize LiveGraph::minimumSizeHint() const
{
    return grapheur::sheetSize() / 5;
}

void LiveGraph::setChoice(const GraphChoice &choice)
{
    m_renderer->setChoice(choice);
    update();
}

GraphChoice LiveGraph::choice() const
{
    return m_renderer->choice();
}

void LiveGraph::redraw()
{
    m_renderer->majgraf();
    update();
}

int LiveGraph::pointCount() const
{
    const GraphChoice c = m_renderer->choice();
    int count = 0;
    // Row 0 is not counted; a row counts only when both chosen columns hold non-blank text.
    for (int row = 1; row < m_table.Rows(); ++row) {
        if (!m_table.TextMatrix(row, c.abscissa).trimmed().isEmpty() &&
            !m_table.TextMatrix(row, c.ordinate).trimmed().isEmpty())
            ++count;
    }
    // Without plot geometry nothing was drawn, so the count is 0 whatever the table holds.
    return m_renderer->plotGeometry() ? count : 0;
}

std::optional<double> LiveGraph::gasQuantity(const QString &title, const GasModel &gas)
{
    // Titles are compared after simplified(), so extra or doubled spaces still match; any other
    // title yields nothing. Worked: an enclosure width of 481 gives 48.1 mL, an amount code of
    // 2000 gives 2 mmol.
    const QString t = title.simplified();
    const Readouts r = gas.readouts();
    if (t == QStringLiteral("V (mL)"))
        return gas.enceinteWidth() / 10.0;
    if (t == QStringLiteral("P (bar)"))
        return r.pressureBar;
    if (t == QStringLiteral("T (K)"))
        return r.celsius + 273.15;
    if (t == QString::fromUtf8("θ (°C)"))
        return r.celsius;
    if (t == QStringLiteral("n (mmol)"))
        return gas.amountCode() / 1000.0;
    return std::nullopt;
}

std::optional<QPointF> LiveGraph::presentState() const
{
    const GraphChoice c = m_renderer->choice();
    const auto x = gasQuantity(m_renderer->columnTitle(c.abscissa), m_gas);
    const auto y = gasQuantity(m_renderer->columnTitle(c.ordinate), m_gas);
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

void LiveGraph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QSize sheet = grapheur::sheetSize();
    // k is the one scale that fits the whole sheet; for a sheet of 800 x 600 in a 400 x 400
    // widget, k = 0.5 and the 100 spare pixels of height are split 50 above and 50 below by the
    // translate.
    const double k = std::min(width() / double(sheet.width()), height() / double(sheet.height()));
    // A zero width or height gives k = 0, and nothing more than the white fill is drawn.
    if (k <= 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate((width() - sheet.width() * k) / 2, (height() - sheet.height() * k) / 2);
    p.scale(k, k);
    m_renderer->paintSheet(p, true);

    // The gas as it is now: a ring around the place its point would take,
    // inside the data area only.
    const auto &g = m_renderer->plotGeometry();
    const auto state = presentState();
    if (!g || !state)
        return;
    const float x = float(state->x()), y = float(state->y());
    // A state outside the axis limits would land outside the data area, so no ring is drawn.
    if (x < g->xmin || x > g->xmax || y < g->ymin || y > g->ymax)
        return;
    // column() and row() give positions relative to the picture's origin on the sheet, so that
    // origin is added back.
    const QPointF at = QPointF(grapheur::sheetPictureOrigin()) + QPointF(g->column(x), g->row(y));
    // Sizes are divided by k so the ring keeps its look on screen after scaling: at k = 0.5 the
    // pen is 6 sheet units and the radius 14, that is 3 and 7 screen pixels; above k = 1 the
    // radius stays 7 sheet units and grows on screen.
    p.setPen(QPen(QColor(220, 0, 0), 3 / std::max(k, 0.5)));
    p.setBrush(QColor(255, 160, 0));
    const double radius = 7 / std::min(1.0, k);
    p.drawEllipse(at, radius, radius);
}
