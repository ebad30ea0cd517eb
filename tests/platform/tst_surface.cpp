/*
 * Tests the drawing surface: reading back pixels, lines that stop short of their end point,
 * ellipses with an aspect ratio, arcs, filled particle discs, clearing to a picture, resizing, and
 * pictures whose white pixels are transparent. Texts printed on a surface are remembered by their
 * rectangles. When the surface is shown enlarged, PixelZoom::drawImage scales the pixels and
 * drawTextsSharp draws each remembered text again at full resolution. Any later drawing that
 * reaches a text, or a clear or resize, must drop that text back to plain pixels, and at 100 % or
 * less no text is drawn again. The helpers measure colour extents, count 2 x 2 blocks that are not
 * of one colour, and count dark pixels.
 */
#include "platform/pixelzoom.h"
#include "platform/surface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtTest>

namespace {

// Extent of the pixels of `colour`: leftmost, rightmost, top and bottom.
QRect extentOf(const Surface &s, QColor colour)
{
    // Starting from the opposite edges means an absent colour yields an inverted, invalid
    // rectangle; pixels found at x 10 to 70 give l = 10 and r = 70.
    int l = s.width(), r = -1, t = s.height(), b = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.Point(x, y) == colour) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    // QRect built from two corners is inclusive, so its width() is r - l + 1; the tests measure
    // right() - left() instead.
    return QRect(QPoint(l, t), QPoint(r, b));
}

// A grey gradient with a printed text, as the figure prints its scales.
Surface surfaceWithText(QRect *textRect)
{
    Surface s(120, 40, Qt::white);
    for (int y = 0; y < 40; ++y)
        s.line(0, y, 120, y, QColor(255 - 2 * y, 255 - 2 * y, 230));
    s.Font.setPointSize(8);
    s.ForeColor = Qt::black;
    s.CurrentX = 20;
    s.CurrentY = 12;
    s.Print(QStringLiteral("pression"));
    *textRect = s.textRects().value(0);
    return s;
}

// The surface as a painter scaled by `scale` shows it: its pixels, then its
// texts drawn again.
QImage shownAt(const Surface &s, double scale)
{
    // qCeil rounds fractional sizes up, so at 0.75 a 120 x 40 surface gives a 90 x 30 image and no
    // surface pixel is cut off.
    QImage shown(qCeil(s.width() * scale), qCeil(s.height() * scale),
                 QImage::Format_ARGB32_Premultiplied);
    // Magenta marks any device pixel the drawing fails to cover.
    shown.fill(Qt::magenta);
    QPainter p(&shown);
    p.scale(scale, scale);
    PixelZoom::drawImage(p, QPoint(0, 0), s.Image(), s.Image().rect());
    s.drawTextsSharp(p, QPoint(0, 0), s.Image().rect());
    // RGB32 drops the alpha byte, so the comparisons see colour only.
    return shown.convertToFormat(QImage::Format_RGB32);
}

// Blocks of 2 x 2 device pixels inside `rect` (surface pixels) that are not
// of one colour: none in an enlarged bitmap.
int mixedBlocks(const QImage &shown, const QRect &rect)
{
    // Works only for scale 2: surface pixel (x, y) covers device pixels 2x and 2x+1 on each axis,
    // and a block counts as mixed if any of those four differs from its top-left pixel.
    int mixed = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb c = shown.pixel(2 * x, 2 * y);
            if (shown.pixel(2 * x + 1, 2 * y) != c || shown.pixel(2 * x, 2 * y + 1) != c ||
                shown.pixel(2 * x + 1, 2 * y + 1) != c)
                ++mixed;
        }
    return mixed;
}

int darkPixels(const QImage &image, const QRect &rect)
{
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

} // namespace

class TestSurface : public QObject
{
    Q_OBJECT
private slots:
    void pixelReadsBackExactly();
    void lineOmitsLastPoint_data();
    void lineOmitsLastPoint();
    void ellipseAspect_data();
    void ellipseAspect();
    void particleDiscCoversDiagonals();
    void clsRestoresPicture();
    void arcDrawsOnlyItsAngles();
    void resizeKeepsDrawing();
    void textIsMeasuredInTheFontItIsDrawnWith();
    void transparentWhitePictureIsClipped_data();
    void transparentWhitePictureIsClipped();
    void printedTextIsDrawnSharpWhenEnlarged();
    void drawingOverATextMakesItPlainPixels_data();
    void drawingOverATextMakesItPlainPixels();
    void textsAreNotDrawnAgainUnlessEnlarged_data();
    void textsAreNotDrawnAgainUnlessEnlarged();
};

void TestSurface::pixelReadsBackExactly()
{
    Surface s(20, 20, QColor(200, 200, 180));
    s.PSet(3, 4, QColor(255, 0, 0));
    QCOMPARE(s.Point(3, 4), QColor(255, 0, 0));
    QCOMPARE(s.Point(4, 4), QColor(200, 200, 180));
    // Outside the surface, Point returns an invalid QColor instead of a colour.
    QVERIFY(!s.Point(-1, 0).isValid());
    QVERIFY(!s.Point(20, 0).isValid());
    s.PSet(25, 25, Qt::red); // outside: nothing, no crash
}

void TestSurface::lineOmitsLastPoint_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("drawn");
    QTest::addColumn<QPoint>("notDrawn");
    QTest::newRow("rightwards") << QPoint(0, 0) << QPoint(10, 0)
                                << QList<QPoint>{{0, 0}, {5, 0}, {9, 0}} << QPoint(10, 0);
    // Leftwards from 10 to 0 draws 10 down to 1, so the end point is left out whichever way the
    // line runs.
    QTest::newRow("leftwards") << QPoint(10, 0) << QPoint(0, 0) << QList<QPoint>{{10, 0}, {1, 0}}
                               << QPoint(0, 0);
    QTest::newRow("downwards") << QPoint(3, 2) << QPoint(3, 12) << QList<QPoint>{{3, 2}, {3, 11}}
                               << QPoint(3, 12);
    QTest::newRow("upwards") << QPoint(3, 12) << QPoint(3, 2) << QList<QPoint>{{3, 12}, {3, 3}}
                             << QPoint(3, 2);
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(5, 5) << QList<QPoint>{{0, 0}, {4, 4}}
                              << QPoint(5, 5);
}

void TestSurface::lineOmitsLastPoint()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, drawn);
    QFETCH(QPoint, notDrawn);
    Surface s(20, 20, Qt::white);
    s.line(from.x(), from.y(), to.x(), to.y(), Qt::black);
    for (const QPoint &p : drawn)
        QCOMPARE(s.Point(p.x(), p.y()), QColor(Qt::black));
    QCOMPARE(s.Point(notDrawn.x(), notDrawn.y()), QColor(Qt::white));
}

void TestSurface::ellipseAspect_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("aspect");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The radius is the longer semi-axis: with aspect 4 the height is 2 x 96 = 192 and the width
    // 192 / 4 = 48; with aspect 0.5 the width is 2 x 40 = 80 and the height 80 x 0.5 = 40.
    QTest::newRow("tall, aspect 4") << 96.0 << 4.0 << 48 << 192;
    QTest::newRow("flat, aspect 0.5") << 40.0 << 0.5 << 80 << 40;
    QTest::newRow("round") << 30.0 << 1.0 << 60 << 60;
}

void TestSurface::ellipseAspect()
{
    QFETCH(double, radius);
    QFETCH(double, aspect);
    QFETCH(int, width);
    QFETCH(int, height);
    Surface s(260, 260, Qt::white);
    s.circle(130, 130, radius, Qt::blue, std::nullopt, std::nullopt, aspect);
    const QRect e = extentOf(s, Qt::blue);
    // Extent measured from the leftmost to the rightmost pixel.
    QCOMPARE(e.right() - e.left(), width);
    QCOMPARE(e.bottom() - e.top(), height);
    // The centre check shows the ellipse is placed symmetrically around (130, 130), not shifted by
    // a pixel.
    QCOMPARE(e.center(), QPoint(130, 130));
}

void TestSurface::particleDiscCoversDiagonals()
{
    Surface s(20, 20, QColor(200, 200, 150));
    s.FillStyle = Surface::FillSolid;
    s.FillColor = QColor(255, 0, 0);
    s.circle(10, 10, 2, QColor(128, 0, 0));
    Surface fast(20, 20, QColor(200, 200, 150));
    // disc draws with plain RGB values; it must give exactly the same pixels as circle with a
    // solid fill and the same colours.
    fast.disc(10, 10, 2, qRgb(128, 0, 0), qRgb(255, 0, 0));
    QCOMPARE(fast.Image(), s.Image());
    const QList<QColor> particle{QColor(128, 0, 0), QColor(255, 0, 0)};
    // The four diagonal neighbours lie about 1.41 from the centre, inside radius 2; (12, 12) lies
    // about 2.83 away and stays background.
    for (int dy : {-1, 1})
        for (int dx : {-1, 1})
            QVERIFY(particle.contains(s.Point(10 + dx, 10 + dy)));
    QCOMPARE(s.Point(10, 10), QColor(255, 0, 0));
    QCOMPARE(s.Point(12, 12), QColor(200, 200, 150));
    // Near an edge the disc is clipped, never written outside.
    fast.disc(0, 0, 2, qRgb(128, 0, 0), qRgb(255, 0, 0));
    QCOMPARE(fast.Point(0, 0), QColor(255, 0, 0));
}

void TestSurface::clsRestoresPicture()
{
    Surface s(10, 10, Qt::black);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(130, 130, 90));
    s.setPicture(picture);
    // The first Cls copies the picture in; the second, after a red pixel is set and CurrentX is
    // moved, must restore the picture and put CurrentX back to 0.
    s.Cls();
    s.PSet(5, 5, Qt::red);
    s.CurrentX = 4;
    s.Cls();
    QCOMPARE(s.Point(5, 5), QColor(130, 130, 90));
    QCOMPARE(s.CurrentX, 0.0);
    // A surface wider than its picture shows its background colour beyond.
    s.resize(14, 10);
    s.Cls();
    QCOMPARE(s.Point(12, 5), QColor(Qt::black));
}

void TestSurface::arcDrawsOnlyItsAngles()
{
    Surface s(100, 100, Qt::white);
    // Upper half only: from 0 (right) anticlockwise to pi (left).
    s.circle(50, 50, 20, Qt::black, 0.0, 3.14159265358979, 1.0);
    QCOMPARE(s.Point(50, 30), QColor(Qt::black)); // top
    QCOMPARE(s.Point(50, 70), QColor(Qt::white)); // bottom
    QCOMPARE(s.Point(50, 50), QColor(Qt::white)); // never filled
}

void TestSurface::resizeKeepsDrawing()
{
    Surface s(10, 10, Qt::white);
    s.PSet(2, 2, Qt::red);
    s.resize(20, 10);
    QCOMPARE(s.width(), 20);
    QCOMPARE(s.Point(2, 2), QColor(Qt::red));
    // The added columns are filled with the background white, while the drawing already there
    // keeps its place.
    QCOMPARE(s.Point(15, 2), QColor(Qt::white));
}

void TestSurface::textIsMeasuredInTheFontItIsDrawnWith()
{
    // A painter completes the surface's font from the application's font
    // (here its letter spacing): widths and the text position must follow.
    const QFont saved = QGuiApplication::font();
    QFont spaced = saved;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QGuiApplication::setFont(spaced);

    Surface s(200, 40, Qt::white);
    const QString text = QStringLiteral("Vive");
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter p(&probe);
    p.setFont(s.Font);
    // The width is measured with the font the painter actually ends up holding, which carries the
    // application's spacing.
    const int drawnWidth = QFontMetrics(p.font(), &probe).horizontalAdvance(text);
    p.end();
    const int plainWidth = QFontMetrics(s.Font).horizontalAdvance(text);

    QCOMPARE(s.TextWidth(text), drawnWidth);
    // "Vive" has four letters, so four pixels of spacing add at least 3 x 4 = 12 pixels over the
    // plain width.
    QVERIFY(drawnWidth >= plainWidth + 4 * 3);
    s.Print(text, true);
    // Printing from CurrentX 0 must advance it by the drawn width, not the plain width.
    QCOMPARE(qRound(s.CurrentX), drawnWidth);
    QGuiApplication::setFont(saved);
}

void TestSurface::transparentWhitePictureIsClipped_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("inside") << QPoint(3, 2);
    QTest::newRow("off the left and top") << QPoint(-2, -3);
    QTest::newRow("off the right and bottom") << QPoint(8, 7);
    QTest::newRow("entirely outside") << QPoint(20, 20);
}

void TestSurface::transparentWhitePictureIsClipped()
{
    // A 4 x 4 picture: a white frame (transparent) around 2 x 2 red pixels.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 2; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    QFETCH(QPoint, at);
    Surface s(10, 9, QColor(0, 0, 255));
    s.drawTransparentWhite(picture, at.x(), at.y());
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const int px = x - at.x();
            const int py = y - at.y();
            // Only the centre pixels at picture offsets 1 to 2 are red. At (-2, -3) those fall at
            // rows -2 and -1, so nothing red lands on the surface; at (8, 7) only (9, 8) is red,
            // the last column and row.
            const bool red = px >= 1 && px <= 2 && py >= 1 && py <= 2;
            QCOMPARE(s.Point(x, y), red ? QColor(255, 0, 0) : QColor(0, 0, 255));
        }
}

void TestSurface::printedTextIsDrawnSharpWhenEnlarged()
{
    QRect textRect;
    const Surface s = surfaceWithText(&textRect);
    QVERIFY(!textRect.isEmpty());
    // Scale 2, so every surface pixel becomes a 2 x 2 block of device pixels.
    const QImage shown = shownAt(s, 2);

    // The same text drawn by a painter at twice the size on the enlarged
    // background: what the zoomed surface must show.
    Surface background(120, 40, Qt::white);
    for (int y = 0; y < 40; ++y)
        background.line(0, y, 120, y, QColor(255 - 2 * y, 255 - 2 * y, 230));
    // FastTransformation repeats each pixel into a 2 x 2 block, giving the enlarged background
    // without smoothing.
    QImage expected = background.Image().scaled(240, 80, Qt::IgnoreAspectRatio,
                                                Qt::FastTransformation);
    {
        QPainter p(&expected);
        p.scale(2, 2);
        // Clipping to the recorded text rectangle keeps the expected glyphs inside the area the
        // surface remembers.
        p.setClipRect(textRect);
        p.setFont(s.Font);
        p.setPen(Qt::black);
        // CurrentY is the top of the text, so the baseline sits one ascent below it.
        p.drawText(QPointF(20, 12 + QFontMetrics(s.Font, &expected).ascent()),
                   QStringLiteral("pression"));
    }
    QCOMPARE(shown, expected.convertToFormat(QImage::Format_RGB32));

    // Not an enlarged bitmap: glyph edges fall inside the 2 x 2 blocks,
    // with as much ink as four times the small text.
    QVERIFY(mixedBlocks(shown, textRect) > 50);
    const int smallInk = darkPixels(s.Image(), textRect);
    const int largeInk = darkPixels(shown, QRect(textRect.topLeft() * 2, textRect.size() * 2));
    QVERIFY(smallInk > 0);
    // The area grows four times, so the ink of the sharp text should be about four times the small
    // text's, here anything strictly between three and five times.
    QVERIFY2(largeInk > 3 * smallInk && largeInk < 5 * smallInk,
             qPrintable(QStringLiteral("%1 / %2").arg(largeInk).arg(smallInk)));
    // Around the text, the surface's pixels exactly.
    QCOMPARE(mixedBlocks(shown, QRect(0, 0, 120, textRect.top())), 0);
}

void TestSurface::drawingOverATextMakesItPlainPixels_data()
{
    // A drawing operation run after the text, and whether the text is then
    // still drawn again (one that does not reach it leaves it).
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("kept");
    // Only the rows whose drawing stays clear of the text rectangle (a line at y 38 and a pixel
    // two columns right of the text) keep it; clearing, resizing and direct pixel changes drop it
    // too.
    QTest::newRow("line across it") << 0 << false;
    QTest::newRow("line elsewhere") << 1 << true;
    QTest::newRow("box around it") << 2 << false;
    QTest::newRow("filled box on a corner") << 3 << false;
    QTest::newRow("circle over it") << 4 << false;
    QTest::newRow("pixel in it") << 5 << false;
    QTest::newRow("pixel beside it") << 6 << true;
    QTest::newRow("particle disc on it") << 7 << false;
    QTest::newRow("picture over it") << 8 << false;
    QTest::newRow("picture with white over it") << 9 << false;
    QTest::newRow("another text over it") << 10 << false;
    QTest::newRow("cleared") << 11 << false;
    QTest::newRow("resized") << 12 << false;
    QTest::newRow("pixels changed directly") << 13 << false;
}

void TestSurface::drawingOverATextMakesItPlainPixels()
{
    QFETCH(int, operation);
    QFETCH(bool, kept);
    QRect textRect;
    Surface s = surfaceWithText(&textRect);
    const QPoint inside = textRect.center();
    QImage picture(6, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    switch (operation) {
    case 0: s.line(0, inside.y(), 119, inside.y(), Qt::blue); break;
    case 1: s.line(0, 38, 119, 38, Qt::blue); break;
    case 2: s.box(textRect.left() - 3, 2, textRect.right() + 3, 37, Qt::blue); break;
    // The filled box ends at the text's top-left corner, so it reaches the text by that corner
    // pixel alone.
    case 3: s.filledBox(0, 0, textRect.left(), textRect.top(), Qt::blue); break;
    case 4: s.circle(inside.x(), inside.y(), 4, Qt::blue); break;
    case 5: s.PSet(inside.x(), inside.y(), Qt::blue); break;
    case 6: s.PSet(textRect.right() + 2, inside.y(), Qt::blue); break;
    case 7: s.disc(inside.x(), inside.y(), 2, qRgb(0, 0, 255), qRgb(0, 255, 0)); break;
    case 8: s.PaintPicture(picture, inside.x(), inside.y()); break;
    case 9: s.drawTransparentWhite(picture, inside.x() - 8, inside.y() - 8); break;
    case 10:
        s.CurrentX = inside.x();
        s.CurrentY = inside.y();
        s.Print(QStringLiteral("bar"));
        break;
    case 11: s.Cls(); break;
    case 12: s.resize(130, 40); break;
    // imageRef hands out the pixels for direct change, and the surface must then stop treating the
    // text as intact.
    case 13: s.imageRef().setPixel(inside, qRgb(0, 0, 255)); break;
    }
    const bool stillThere = s.textRects().contains(textRect);
    QCOMPARE(stillThere, kept);
    const QImage shown = shownAt(s, 2);
    // Another text is drawn again in its own place: the first text's part
    // left of it is plain pixels.
    const QRect checked = operation == 10 ? QRect(textRect.topLeft(), QPoint(inside.x() - 3,
                                                                             textRect.bottom()))
                                          : textRect;
    // A kept text is drawn again and splits blocks; a dropped one must show only enlarged pixels.
    if (kept)
        QVERIFY(mixedBlocks(shown, checked) > 0);
    else
        QCOMPARE(mixedBlocks(shown, checked), 0); // the surface's pixels, enlarged
}

void TestSurface::textsAreNotDrawnAgainUnlessEnlarged_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("75 %") << 0.75;
    QTest::newRow("50 %") << 0.5;
}

void TestSurface::textsAreNotDrawnAgainUnlessEnlarged()
{
    // At 100 % and below the painter shows the surface's own pixels (with
    // its own smoothing below 100 %): the texts are not drawn a second time.
    QFETCH(double, scale);
    QRect textRect;
    const Surface s = surfaceWithText(&textRect);
    const QImage shown = shownAt(s, scale);
    // The expected picture is the surface drawn by a plain painter at the same scale on the same
    // magenta ground, so any text drawn a second time would change the comparison.
    QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::magenta);
    {
        QPainter p(&expected);
        p.scale(scale, scale);
        p.drawImage(QPoint(0, 0), s.Image());
    }
    QCOMPARE(shown, expected.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
