// The graph window's drawing: the picture with its axes, scale, model and
// marks, kept also as vectors; the graduations and titles around it; the
// handed-in sheet.

#include "graph/grapheur.h"

#include "core/rounding.h"
#include "graph/grapheurstyle.h"
#include "graph/graphtext.h"
#include "platform/surfacewidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace GrapheurStyle;

void grapheur::majgraf()
{
    const int cx = Combo1->currentIndex();
    const int cy = Combo2->currentIndex();
    if (cx < 0 || cy < 0)
        return;

    const std::vector<GraphCell> xs = readColumn(cx);
    const std::vector<GraphCell> ys = readColumn(cy);
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    std::optional<PlotGeometry> geometry;
    if (m_xRange.resolve(xs, xmin, xmax) && m_yRange.resolve(ys, ymin, ymax))
        geometry = PlotGeometry::fromExtents(xmin, xmax, ymin, ymax);
    m_geometry = geometry;
    m_plotted.clear();
    m_fit = ModelFit();

    Surface &s = m_picture;
    s.Cls();
    s.DrawStyle = Surface::Solid;
    m_strokes.clear();
    m_dots.clear();
    m_captions.clear();
    Picture1->update();
    update(); // the graduations and titles around the picture

    if (!geometry) {
        const QString message =
            QStringLiteral("Choisir des grandeurs valides pour l'abscisse et l'ordonnée");
        s.Font = typeFace(12, false);
        const double x = (s.width() - s.TextWidth(message)) / 2.0;
        s.CurrentX = x + 1;
        s.CurrentY = 102;
        caption(message, panelGrey);
        s.CurrentX = x;
        s.CurrentY = 101;
        caption(message, QColor(0, 0, 255));
        showModel();
        emit choiceChanged(choice());
        return;
    }
    const PlotGeometry &g = *geometry;

    // Axes through zero (on the nearer edge when zero is out of range),
    // with their arrow heads.
    const float bx = g.axisX();
    const float hy = g.axisY(); // row of the horizontal axis
    stroke(bx, 0, bx, 495, axisColour);
    stroke(bx, 0, bx - 3, 5, axisColour);
    stroke(bx, 0, bx + 3, 5, axisColour);
    stroke(5, hy, 500, hy, axisColour);
    stroke(495, hy - 3, 500, hy, axisColour);
    stroke(495, hy + 3, 500, hy, axisColour);

    Label1->setText(g.scaleText());

    // Scale: a dotted grid across the picture, or short ticks across the axes.
    const bool grid = Check2->isChecked();
    if (grid)
        s.DrawStyle = Surface::Dot;
    for (int c : g.scaleColumns()) {
        if (grid)
            stroke(c, 495, c, 5, axisColour);
        else
            stroke(c, hy + 2, c, hy - 3, axisColour);
    }
    for (int r : g.scaleRows()) {
        if (grid)
            stroke(495, r, 5, r, axisColour);
        else
            stroke(bx + 2, r, bx - 3, r, axisColour);
    }
    s.DrawStyle = Surface::Solid;

    // The model under the points, so that every point stays visible.
    const int kind = comboModel->currentData().isValid() ? comboModel->currentData().toInt() : -1;
    if (kind >= 0) {
        std::vector<double> mx, my;
        const std::size_t n = std::min(xs.size(), ys.size());
        for (std::size_t i = 0; i < n; ++i) {
            const GraphCell &a = xs[i];
            const GraphCell &b = ys[i];
            if (a.blank || b.blank || !a.value || !b.value || std::isnan(*a.value) ||
                std::isnan(*b.value))
                continue;
            mx.push_back(*a.value);
            my.push_back(*b.value);
        }
        m_fit = LeastSquares::fit(ModelKind(kind), mx, my);
        drawModel(g);
    }
    showModel();

    // One mark per row, joined to the previous row's mark.
    const bool cross = Check3->isChecked();
    const bool join = Check1->isChecked();
    int previousX = 0, previousY = 0;
    std::size_t row = 0;
    for (const GraphPoint &p : g.points(xs, ys)) {
        // A point outside a chosen range has no mark, and the lines to it
        // stop at the edge of the data area.
        const bool shown = PlotGeometry::inDataArea(p.px, p.py);
        if (!shown) {
        } else if (cross) {
            stroke(p.px - 2, p.py, p.px + 3, p.py, pointColour);
            stroke(p.px, p.py - 2, p.px, p.py + 3, pointColour);
        } else {
            dot(p.px, p.py, pointColour);
        }
        if (join && p.joined)
            clippedStroke(previousX, previousY, p.px, p.py, pointColour);
        previousX = p.px;
        previousY = p.py;
        // The values of this mark: the next row with both cells numbers.
        while (row < xs.size() && row < ys.size() &&
               (xs[row].blank || ys[row].blank || !xs[row].value || !ys[row].value ||
                std::isnan(*xs[row].value) || std::isnan(*ys[row].value)))
            ++row;
        if (shown && row < xs.size() && row < ys.size())
            m_plotted.push_back({p.px, p.py, *xs[row].value, *ys[row].value});
        ++row;
    }
    emit choiceChanged(choice());
}

void grapheur::drawModel(const PlotGeometry &g)
{
    if (!m_fit.fitted)
        return;
    // One point per pixel column across the whole data area; a piece
    // where the model is not defined breaks the curve.
    bool previous = false;
    double previousRow = 0;
    constexpr double far = 2000; // rows beyond the picture, yet safe to draw towards
    for (int c = PlotGeometry::margin; c <= PlotGeometry::margin + PlotGeometry::dataSize; ++c) {
        const double x = (c - double(g.bx)) / double(g.ax);
        const double y = m_fit.value(x);
        if (!std::isfinite(y)) {
            previous = false;
            continue;
        }
        const double r =
            std::clamp(double(PlotGeometry::frame) - (double(g.ay) * y + double(g.by)), -far, far);
        if (previous && (std::fabs(r) < far || std::fabs(previousRow) < far))
            stroke(c - 1, previousRow, c, r, modelColour);
        previous = true;
        previousRow = r;
    }
}

void grapheur::stroke(double x1, double y1, double x2, double y2, QColor colour)
{
    m_picture.line(x1, y1, x2, y2, colour);
    m_strokes.push_back({QPoint(nintInt(x1), nintInt(y1)), QPoint(nintInt(x2), nintInt(y2)), colour,
                         m_picture.DrawStyle == Surface::Dot});
}

void grapheur::clippedStroke(int x1, int y1, int x2, int y2, QColor colour)
{
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!PlotGeometry::clipToDataArea(ax, ay, bx, by))
        return;
    stroke(ax, ay, bx, by, colour);
    // A line cut at the edge ends on it: its last pixel is drawn.
    const int ex = nintInt(bx), ey = nintInt(by);
    if (ex != x2 || ey != y2)
        dot(ex, ey, colour);
}

void grapheur::dot(int x, int y, QColor colour)
{
    m_picture.PSet(x, y, colour);
    m_dots.emplace_back(QPoint(x, y), colour);
}

void grapheur::caption(const QString &text, QColor colour)
{
    Surface &s = m_picture;
    s.ForeColor = colour;
    m_captions.push_back({QPointF(s.CurrentX, s.CurrentY), text, s.Font, colour});
    s.Print(text);
}

void grapheur::drawVectors(QPainter &p, QPoint origin) const
{
    p.save();
    p.translate(origin);
    p.setClipRect(QRect(0, 0, m_picture.width(), m_picture.height()));
    p.fillRect(QRect(0, 0, m_picture.width(), m_picture.height()), m_picture.BackColor());
    // A line joins the centres of its first and last pixels, the last one
    // left out as in the picture.
    const QPointF centre(0.5, 0.5);
    for (const Stroke &st : m_strokes) {
        if (st.from == st.to)
            continue;
        QPen pen(st.colour, 1, Qt::SolidLine, Qt::FlatCap);
        if (st.dotted)
            pen.setDashPattern({1, 1});
        p.setPen(pen);
        p.drawLine(QPointF(st.from) + centre, QPointF(st.to) + centre);
    }
    for (const auto &[at, colour] : m_dots)
        p.fillRect(QRectF(at, QSizeF(1, 1)), colour);
    for (const Caption &c : m_captions) {
        p.setFont(c.font);
        p.setPen(c.colour);
        p.drawText(c.topLeft + QPointF(0, QFontMetricsF(c.font, p.device()).ascent()), c.text);
    }
    p.restore();
}

void grapheur::paintAnnotations(QPainter &p, QPoint origin, bool forSheet) const
{
    const int cx = Combo1->currentIndex();
    const int cy = Combo2->currentIndex();
    if (cx < 0 || cy < 0)
        return;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont small = pixelFace(8, false);
    p.setFont(small);
    const QFontMetrics fm(small);
    const int side = m_picture.width();
    if (m_geometry && checkGraduations->isChecked()) {
        const PlotGeometry &g = *m_geometry;
        p.setPen(axisColour);
        // Numbers at the divisions inside the range, under the picture and
        // at its left.
        const auto marks = [](float lo, float hi, float step, float from) {
            std::vector<double> v;
            for (int i = 0; i < 2000; ++i) {
                const double value = double(from) + i * double(step);
                if (value > double(hi) + 1e-4 * double(step))
                    break;
                if (value >= double(lo) - 1e-4 * double(step))
                    v.push_back(value);
            }
            return v;
        };
        int lastRight = -1000;
        for (double v : marks(g.xmin, g.xmax, g.ux, g.x0)) {
            const QString t = GraphText::graduation(v, g.ux);
            const int w = fm.horizontalAdvance(t);
            const int left = origin.x() + g.column(float(v)) - w / 2;
            if (left < lastRight + 4)
                continue; // would overwrite the previous number
            p.drawText(QPoint(left, origin.y() + side + 2 + fm.ascent()), t);
            lastRight = left + w;
        }
        int lastTop = 100000;
        for (double v : marks(g.ymin, g.ymax, g.uy, g.y0)) {
            const QString t = GraphText::graduation(v, g.uy);
            const int top = origin.y() + g.row(float(v)) - fm.height() / 2;
            if (top + fm.height() > lastTop)
                continue;
            p.drawText(QPoint(origin.x() - 3 - fm.horizontalAdvance(t), top + fm.ascent()), t);
            lastTop = top;
        }
    }
    // Axis titles: the ordinate's above its numbers, the abscissa's under
    // its numbers at the right.
    p.setPen(Qt::black);
    QFont bold = small;
    bold.setBold(true);
    p.setFont(bold);
    const QFontMetrics fb(bold);
    const QString xTitle = columnTitle(cx);
    const QString yTitle = columnTitle(cy);
    p.drawText(QPoint(origin.x() - 70, origin.y() - 6 + fb.ascent()), yTitle);
    p.drawText(QPoint(origin.x() + side - fb.horizontalAdvance(xTitle),
                      origin.y() + side + 17 + fb.ascent()),
               xTitle);
    // The graph's title: above the picture on the sheet, under the axis
    // title in the window, where the title band leaves no room above.
    QFont titleFont = pixelFace(forSheet ? 12 : 10, true);
    p.setFont(titleFont);
    const QFontMetrics ft(titleFont);
    const QString title = graphTitle();
    const int titleLeft = origin.x() + (side - ft.horizontalAdvance(title)) / 2;
    const int titleTop = forSheet ? 12 : origin.y() + side + 32;
    p.drawText(QPoint(titleLeft, titleTop + ft.ascent()), title);
    if (forSheet && m_fit.fitted) {
        // The panel's lines, two to a line: the equation and r², then the
        // parameters, then why the uncertainties are 0 when they are.
        const QStringList lines = modelLines();
        const int params = m_fit.hasB() ? 2 : 1;
        QStringList rows;
        rows << lines.at(0) + QStringLiteral("    ") + lines.at(1 + params);
        rows << (params == 2 ? lines.at(1) + QStringLiteral("    ") + lines.at(2) : lines.at(1));
        for (qsizetype i = 2 + params; i < lines.size(); ++i)
            rows << lines.at(i);
        p.setFont(pixelFace(10, false));
        const QFontMetrics fe(p.font());
        p.setPen(modelColour);
        int top = origin.y() + side + 36;
        for (const QString &row : rows) {
            p.drawText(
                QPoint(origin.x() + (side - fe.horizontalAdvance(row)) / 2, top + fe.ascent()),
                row);
            top += fe.lineSpacing();
        }
    }
    p.restore();
}

QPoint grapheur::sheetPictureOrigin()
{
    return QPoint(sheetLeft, sheetTop);
}

QSize grapheur::sheetSize()
{
    return QSize(sheetLeft + pictureSide + sheetRight, sheetTop + pictureSide + sheetBottom);
}

void grapheur::paintSheet(QPainter &p, bool vector) const
{
    p.fillRect(QRect(QPoint(0, 0), sheetSize()), Qt::white);
    if (vector)
        drawVectors(p, QPoint(sheetLeft, sheetTop));
    else
        p.drawImage(QPoint(sheetLeft, sheetTop), m_picture.Image());
    paintAnnotations(p, QPoint(sheetLeft, sheetTop), true);
}

QImage grapheur::sheet() const
{
    QImage image(sheetSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintSheet(p, false);
    p.end();
    return image;
}
