#include "platform/surface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtTest>

namespace {

// Extent of the pixels of `colour`: leftmost, rightmost, top and bottom.
QRect extentOf(const Surface &s, QColor colour)
{
    int l = s.width(), r = -1, t = s.height(), b = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.Point(x, y) == colour) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    return QRect(QPoint(l, t), QPoint(r, b));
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
};

void TestSurface::pixelReadsBackExactly()
{
    Surface s(20, 20, QColor(200, 200, 180));
    s.PSet(3, 4, QColor(255, 0, 0));
    QCOMPARE(s.Point(3, 4), QColor(255, 0, 0));
    QCOMPARE(s.Point(4, 4), QColor(200, 200, 180));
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
    QCOMPARE(e.center(), QPoint(130, 130));
}

void TestSurface::particleDiscCoversDiagonals()
{
    Surface s(20, 20, QColor(200, 200, 150));
    s.FillStyle = Surface::FillSolid;
    s.FillColor = QColor(255, 0, 0);
    s.circle(10, 10, 2, QColor(128, 0, 0));
    Surface fast(20, 20, QColor(200, 200, 150));
    fast.disc(10, 10, 2, qRgb(128, 0, 0), qRgb(255, 0, 0));
    QCOMPARE(fast.Image(), s.Image());
    const QList<QColor> particle{QColor(128, 0, 0), QColor(255, 0, 0)};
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
    const int drawnWidth = QFontMetrics(p.font(), &probe).horizontalAdvance(text);
    p.end();
    const int plainWidth = QFontMetrics(s.Font).horizontalAdvance(text);

    QCOMPARE(s.TextWidth(text), drawnWidth);
    QVERIFY(drawnWidth >= plainWidth + 4 * 3);
    s.Print(text, true);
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
            const bool red = px >= 1 && px <= 2 && py >= 1 && py <= 2;
            QCOMPARE(s.Point(x, y), red ? QColor(255, 0, 0) : QColor(0, 0, 255));
        }
}

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
