#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QPainter;

// A persistent drawing surface: an RGB32 image plus the drawing state that
// the program's pictures rely on (line width and style, fill style and
// colour, text colour, font, current text position).
//
// Every operation draws exact colours, without smoothing, so that Point()
// reads back exactly what was drawn. Lines never draw their last point.
// Circles, ellipses and arcs are centred on a pixel: a circle of radius r
// spans the pixels cx - r ... cx + r.
class Surface
{
public:
    enum LineStyle { Solid, Dot };
    enum FillStyleValue { FillSolid = 0, FillTransparent = 1 };

    explicit Surface(int width = 1, int height = 1, QColor background = Qt::white);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    // Changes the size; what was drawn stays where it was and the new area
    // shows the background picture (or colour).
    void resize(int width, int height);

    // The persistent image (the original's Image property).
    const QImage &Image() const { return m_image; }
    // Direct access to the pixels: the printed texts become plain pixels.
    QImage &imageRef()
    {
        m_runs.clear();
        return m_image;
    }

    // Background: clearing restores the background picture where there is
    // one, the background colour elsewhere.
    QColor BackColor() const { return m_background; }
    void setBackColor(QColor colour);
    const QImage &Picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // Clears to the background and puts the text position back at (0, 0).
    void Cls();

    // Drawing state, kept until changed.
    int DrawWidth = 1;
    LineStyle DrawStyle = Solid;
    int FillStyle = FillTransparent;
    QColor FillColor = Qt::black;
    QColor ForeColor = Qt::black;
    QFont Font;
    double CurrentX = 0; // pixels
    double CurrentY = 0; // pixels

    // Line from (x1, y1) to (x2, y2), the last point not drawn.
    void line(double x1, double y1, double x2, double y2, QColor colour);
    // Rectangle outlined in the colour, filled per FillStyle and FillColor.
    void box(double x1, double y1, double x2, double y2, QColor colour);
    // Rectangle filled with the colour, whatever the fill state.
    void filledBox(double x1, double y1, double x2, double y2, QColor colour);

    // Circle, ellipse or arc. aspect = height / width: above 1 the radius is
    // the vertical semi-axis, below 1 the horizontal one. With angles
    // (radians, 0 to the right, pi/2 up) only the arc from start to end,
    // anticlockwise, is drawn, and it is not filled.
    void circle(double x, double y, double radius, QColor colour);
    void circle(double x, double y, double radius, QColor colour, std::optional<double> start,
                std::optional<double> end, double aspect = 1.0);

    // One pixel; out-of-range coordinates draw nothing.
    void PSet(double x, double y, QColor colour);
    // The colour drawn at (x, y), or an invalid colour outside the surface.
    QColor Point(int x, int y) const;
    // Raw RGB of (x, y) without bounds check: the caller has checked.
    QRgb pixelUnchecked(int x, int y) const
    {
        return reinterpret_cast<const QRgb *>(m_image.constScanLine(y))[x] | 0xff000000u;
    }
    bool contains(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_image.width() && y < m_image.height();
    }

    // Text at the current position (top-left), in ForeColor and Font, no
    // background. Moves the position to the start of the next line, or to
    // the end of the text when `stayOnLine` is true.
    void Print(const QString &text, bool stayOnLine = false);
    int TextWidth(const QString &text) const;
    // Under a painter that enlarges (the zooming window above 100 %), draws
    // the texts printed in `area` again at the painter's scale, over the
    // pixels that were there before each was printed: sharp texts instead
    // of enlarged small ones. `target` is where the painter shows the
    // area's top-left corner. Texts later drawn over (by any other drawing,
    // a clearing or a resize) are plain pixels and are not drawn again.
    // Does nothing under any other painter.
    void drawTextsSharp(QPainter &painter, const QPoint &target, const QRect &area) const;
    // The rectangles of the texts that drawTextsSharp draws again, and
    // those texts.
    QList<QRect> textRects() const;
    QStringList texts() const;
    int TextHeight(const QString &text = QStringLiteral("Ag")) const;

    // Copies a picture (or the rectangle `source` of it) at (x, y), own size;
    // transparent parts of the picture let the surface show through.
    void PaintPicture(const QImage &picture, int x, int y, const QRect &source = QRect());
    // Image-list entry: copied with its white pixels transparent.
    void drawTransparentWhite(const QImage &picture, int x, int y);

    // Fast filled disc for tiny radii (the particles): outline in `outline`,
    // inside in `fill`, same pixels as circle() with FillStyle solid.
    void disc(int x, int y, int radius, QRgb outline, QRgb fill);

private:
    // A text as printed, with the pixels it was printed over.
    struct TextRun
    {
        QRect rect;      // the pixels the text may cover
        QPointF origin;  // the start of its baseline
        QFont font;
        QColor colour;
        QString text;
        QImage under;    // the pixels of `rect` before the text
    };
    // Any drawing in `rect` makes the texts there plain pixels.
    void touch(const QRect &rect)
    {
        if (!m_runs.isEmpty())
            dropRuns(rect);
    }
    void dropRuns(const QRect &rect);

    void plot(int x, int y, QRgb colour);
    void drawEllipse(double cx, double cy, double rx, double ry, QColor colour,
                     std::optional<double> start, std::optional<double> end);

    const QFontMetrics &metrics() const;

    QImage m_image;
    QImage m_picture;
    mutable std::optional<QFontMetrics> m_metrics;
    mutable QFont m_metricsFont;
    QColor m_background;
    int m_dotPhase = 0;
    QList<TextRun> m_runs;
};
