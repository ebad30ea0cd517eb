#include "platform/pixelzoom.h"

#include <QtTest>

#include <QPainter>
#include <QRegion>

#include <cmath>

namespace {

// A picture whose every pixel has its own colour, so that a pixel taken
// from the wrong place shows.
QImage numbered(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x * 3 + y * 5) % 256));
    return image.convertToFormat(format);
}

// The enlargement worked out pixel by pixel, independently: each device
// pixel whose centre falls inside the placed rectangle takes the colour of
// the source pixel under that centre.
QImage naiveEnlargement(const QImage &image, const QRect &source, QPointF target, double sx,
                        double sy, double dx, double dy, QRect *device)
{
    const QRect from = source.intersected(image.rect());
    target += QPointF(from.topLeft() - source.topLeft());
    const double left = sx * target.x() + dx;
    const double top = sy * target.y() + dy;
    const double right = left + sx * from.width();
    const double bottom = top + sy * from.height();
    QRect covered;
    for (int y = static_cast<int>(std::floor(top)) - 1; y <= std::ceil(bottom) + 1; ++y)
        for (int x = static_cast<int>(std::floor(left)) - 1; x <= std::ceil(right) + 1; ++x) {
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            if (cx >= left && cx < right && cy >= top && cy < bottom)
                covered |= QRect(x, y, 1, 1);
        }
    *device = covered;
    QImage out(covered.size(), QImage::Format_ARGB32_Premultiplied);
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = covered.top(); y <= covered.bottom(); ++y)
        for (int x = covered.left(); x <= covered.right(); ++x) {
            const int px = static_cast<int>(std::floor((x + 0.5 - left) / sx));
            const int py = static_cast<int>(std::floor((y + 0.5 - top) / sy));
            out.setPixel(x - covered.left(), y - covered.top(),
                         src.pixel(from.left() + px, from.top() + py));
        }
    return out;
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage ca = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage cb = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int count = 0;
    for (int y = 0; y < ca.height(); ++y)
        for (int x = 0; x < ca.width(); ++x)
            if (ca.pixel(x, y) != cb.pixel(x, y))
                ++count;
    return count;
}

} // namespace

class TestPixelZoom : public QObject
{
    Q_OBJECT
private slots:
    void enlargesOnlyPureEnlargements_data();
    void enlargesOnlyPureEnlargements();
    void matchesPixelByPixelEnlargement_data();
    void matchesPixelByPixelEnlargement();
    void wholeFactorsMatchFastScaling_data();
    void wholeFactorsMatchFastScaling();
    void staysExactWhileThePlacementChanges();
    void paintsAsThePainterWould_data();
    void paintsAsThePainterWould();
    void keepsInsideAComplexClip();
    void keepsInsideTheAreaBeingPainted_data();
    void keepsInsideTheAreaBeingPainted();
};

void TestPixelZoom::enlargesOnlyPureEnlargements_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<bool>("enlarges");
    QTest::newRow("identity") << QTransform() << false;
    QTest::newRow("translation") << QTransform::fromTranslate(30, 12) << false;
    QTest::newRow("200 %") << QTransform::fromScale(2, 2) << true;
    QTest::newRow("150 % moved") << QTransform(1.5, 0, 0, 1.5, 40.5, 7) << true;
    QTest::newRow("300 %") << QTransform::fromScale(3, 3) << true;
    QTest::newRow("75 %") << QTransform::fromScale(0.75, 0.75) << false;
    QTest::newRow("wider only") << QTransform::fromScale(2, 1) << true;
    QTest::newRow("one axis shrunk") << QTransform::fromScale(2, 0.5) << false;
    QTest::newRow("mirrored") << QTransform::fromScale(-2, 2) << false;
    QTest::newRow("rotated") << QTransform().rotate(90).scale(2, 2) << false;
    QTest::newRow("sheared") << QTransform(2, 0.1, 0, 2, 0, 0) << false;
}

void TestPixelZoom::enlargesOnlyPureEnlargements()
{
    QFETCH(QTransform, transform);
    QFETCH(bool, enlarges);
    QCOMPARE(PixelZoom::enlarges(transform), enlarges);
}

void TestPixelZoom::matchesPixelByPixelEnlargement_data()
{
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<QPointF>("offset"); // device translation
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<int>("format");
    const int rgb = QImage::Format_RGB32;
    const int premultiplied = QImage::Format_ARGB32_Premultiplied;
    // The picture is 37 x 23.
    QTest::newRow("200 %, whole picture") << 2.0 << 2.0 << QPointF(0, 0) << QRect(0, 0, 37, 23)
                                         << QPointF(0, 0) << rgb;
    QTest::newRow("200 %, inner part, moved") << 2.0 << 2.0 << QPointF(10, 6) << QRect(5, 3, 11, 7)
                                              << QPointF(50, 40) << rgb;
    QTest::newRow("200 %, one pixel") << 2.0 << 2.0 << QPointF(0, 0) << QRect(36, 22, 1, 1)
                                      << QPointF(3, 4) << premultiplied;
    QTest::newRow("200 %, one column") << 2.0 << 2.0 << QPointF(0, 0) << QRect(0, 0, 1, 23)
                                       << QPointF(79, 80) << rgb;
    QTest::newRow("200 %, half-pixel offset") << 2.0 << 2.0 << QPointF(0.5, 1.5)
                                              << QRect(2, 2, 20, 9) << QPointF(1, 1) << rgb;
    QTest::newRow("300 %, right and bottom edges") << 3.0 << 3.0 << QPointF(7, 0)
                                                   << QRect(30, 15, 7, 8) << QPointF(30, 15)
                                                   << premultiplied;
    QTest::newRow("300 %, cut by the picture's edges") << 3.0 << 3.0 << QPointF(0, 0)
                                                       << QRect(-4, -2, 12, 9) << QPointF(10, 10)
                                                       << rgb;
    QTest::newRow("400 %") << 4.0 << 4.0 << QPointF(2, 2) << QRect(0, 0, 9, 5) << QPointF(0, 0)
                           << rgb;
    QTest::newRow("125 %") << 1.25 << 1.25 << QPointF(0, 0) << QRect(0, 0, 37, 23) << QPointF(0, 0)
                           << rgb;
    QTest::newRow("150 %, odd place") << 1.5 << 1.5 << QPointF(3, 1) << QRect(3, 1, 21, 13)
                                      << QPointF(79, 81) << premultiplied;
    QTest::newRow("175 %") << 1.75 << 1.75 << QPointF(0, 0) << QRect(1, 1, 35, 21)
                           << QPointF(7, 9) << rgb;
    QTest::newRow("250 %, fractional offset") << 2.5 << 2.5 << QPointF(0.25, 0.75)
                                              << QRect(0, 0, 37, 23) << QPointF(3, 3) << rgb;
    QTest::newRow("unequal axes") << 2.0 << 3.0 << QPointF(0, 0) << QRect(4, 4, 10, 10)
                                  << QPointF(0, 0) << rgb;
}

void TestPixelZoom::matchesPixelByPixelEnlargement()
{
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(QPointF, offset);
    QFETCH(QRect, source);
    QFETCH(QPointF, target);
    QFETCH(int, format);
    const QImage picture = numbered(37, 23, static_cast<QImage::Format>(format));
    const QTransform transform(sx, 0, 0, sy, offset.x(), offset.y());
    QRect expectedDevice;
    const QImage expected =
        naiveEnlargement(picture, source, target, sx, sy, offset.x(), offset.y(), &expectedDevice);
    QImage out;
    const QRect device = PixelZoom::enlarge(picture, source, target, transform, out);
    QCOMPARE(device, expectedDevice);
    QCOMPARE(differingPixels(out, expected), 0);
}

void TestPixelZoom::wholeFactorsMatchFastScaling_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<QSize>("size");
    for (int factor : {2, 3, 4})
        for (QSize size : {QSize(1, 1), QSize(5, 3), QSize(481, 161), QSize(24, 457)})
            QTest::addRow("%d x, %d x %d", factor, size.width(), size.height()) << factor << size;
}

void TestPixelZoom::wholeFactorsMatchFastScaling()
{
    // Qt's own nearest-neighbour scaling of the whole picture: every pixel
    // an N x N block of its colour.
    QFETCH(int, factor);
    QFETCH(QSize, size);
    const QImage picture = numbered(size.width(), size.height(), QImage::Format_RGB32);
    const QImage expected = picture.scaled(size * factor, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation);
    QImage out;
    const QRect device = PixelZoom::enlarge(picture, picture.rect(), QPointF(0, 0),
                                            QTransform::fromScale(factor, factor), out);
    QCOMPARE(device, QRect(QPoint(0, 0), size * factor));
    QCOMPARE(differingPixels(out, expected), 0);
}

void TestPixelZoom::staysExactWhileThePlacementChanges()
{
    // One enlargement after another, as the animation and the window's
    // other pictures ask for them: each must be worked out for its own
    // scale, place and rectangle, whatever came before, also when a
    // placement comes back after many others, and for rows shorter than a
    // few pixels and runs longer than a few.
    struct Step
    {
        double scale;
        QPointF offset;
        QRect source;
        QPointF target;
    };
    const QList<Step> steps = {
        {1.5, {0, 0}, {0, 0, 37, 23}, {0, 0}},
        {1.5, {0, 0}, {0, 0, 37, 23}, {0, 0}},      // the same again
        {1.5, {0.5, 0}, {0, 0, 37, 23}, {0, 0}},    // moved half a pixel
        {1.5, {0, 0}, {0, 0, 37, 23}, {1, 0}},      // moved a design pixel
        {1.5, {0, 0}, {2, 0, 35, 23}, {2, 0}},      // cut on the left
        {1.75, {0, 0}, {0, 0, 37, 23}, {0, 0}},     // another scale
        {1.25, {3, 2}, {5, 5, 1, 1}, {9, 9}},       // one pixel
        {1.5, {0, 0}, {0, 0, 2, 2}, {0, 0}},        // a row of three
        {2.75, {0, 0}, {0, 0, 37, 23}, {0.5, 0.5}}, // runs of two and three
        {4.5, {0, 0}, {3, 3, 11, 7}, {0, 0}},       // runs longer than four
        {2.0, {0, 0}, {0, 0, 37, 23}, {0, 0}},
        {2.0, {1, 1}, {0, 0, 37, 23}, {0, 0}},
        {1.5, {0.25, 0.75}, {1, 2, 30, 20}, {4, 4}},
        {1.25, {-1, -1}, {0, 0, 37, 23}, {0, 0}},
        {1.25, {-0.975, -0.975}, {0, 0, 37, 23}, {0, 0}}, // the same pixels, other columns
        {1.5, {0, 0}, {0, 0, 37, 23}, {0, 0}},            // the first, long after
        {1.5, {0, 0}, {0, 0, 37, 23}, {0.5, 0}},
    };
    const QImage picture = numbered(37, 23, QImage::Format_RGB32);
    QImage out;
    for (int i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        const QTransform transform(step.scale, 0, 0, step.scale, step.offset.x(), step.offset.y());
        QRect expectedDevice;
        const QImage expected =
            naiveEnlargement(picture, step.source, step.target, step.scale, step.scale,
                             step.offset.x(), step.offset.y(), &expectedDevice);
        const QRect device = PixelZoom::enlarge(picture, step.source, step.target, transform, out);
        QVERIFY2(device == expectedDevice, qPrintable(QString::number(i)));
        QVERIFY2(differingPixels(out, expected) == 0, qPrintable(QString::number(i)));
    }
}

void TestPixelZoom::paintsAsThePainterWould_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<int>("deviceFormat");
    const int rgb = QImage::Format_RGB32;
    const int premultiplied = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("200 % on RGB32") << 2.0 << QPointF(0, 0) << QRect(0, 0, 37, 23) << QPoint(10, 5)
                                    << rgb;
    QTest::newRow("200 % on premultiplied, moved") << 2.0 << QPointF(12, 8) << QRect(3, 4, 20, 10)
                                                   << QPoint(3, 4) << premultiplied;
    QTest::newRow("300 %, part at the edge") << 3.0 << QPointF(6, 3) << QRect(30, 18, 7, 5)
                                             << QPoint(30, 18) << rgb;
    QTest::newRow("100 %, the painter itself") << 1.0 << QPointF(5, 5) << QRect(0, 0, 37, 23)
                                               << QPoint(2, 2) << rgb;
}

void TestPixelZoom::paintsAsThePainterWould()
{
    // At whole-number zooms the enlarged picture is exactly the painter's
    // own unsmoothed enlargement, with the rest of the device untouched.
    QFETCH(double, scale);
    QFETCH(QPointF, offset);
    QFETCH(QRect, source);
    QFETCH(QPoint, target);
    QFETCH(int, deviceFormat);
    const QImage picture = numbered(37, 23, QImage::Format_RGB32);
    const auto format = static_cast<QImage::Format>(deviceFormat);
    QImage expected(160, 110, format);
    expected.fill(Qt::magenta);
    QImage shown = expected;
    const QTransform transform(scale, 0, 0, scale, offset.x(), offset.y());
    {
        QPainter p(&expected);
        p.setTransform(transform);
        p.drawImage(target, picture, source);
    }
    {
        QPainter p(&shown);
        p.setTransform(transform);
        PixelZoom::drawImage(p, target, picture, source);
        // The painter's own transform is back for what comes next.
        QCOMPARE(p.transform(), transform);
    }
    QCOMPARE(differingPixels(shown, expected), 0);
}

void TestPixelZoom::keepsInsideAComplexClip()
{
    // A frame-shaped clip (a widget's area around an opaque child): the
    // enlarged picture covers the frame and nothing inside or outside it.
    const QImage picture = numbered(37, 23, QImage::Format_RGB32);
    QImage expected(100, 60, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::magenta);
    QImage shown = expected;
    const QRegion frame = QRegion(4, 4, 30, 20).subtracted(QRegion(8, 8, 20, 10));
    for (QImage *device : {&expected, &shown}) {
        QPainter p(device);
        p.scale(2, 2);
        p.setClipRegion(frame);
        for (const QRect &r : frame) {
            if (device == &expected)
                p.drawImage(r.topLeft(), picture, r);
            else
                PixelZoom::drawImage(p, r.topLeft(), picture, r);
        }
    }
    QCOMPARE(differingPixels(shown, expected), 0);
    QCOMPARE(shown.pixel(40, 30), QColor(Qt::magenta).rgb()); // inside the child's place
}

namespace {

// A widget showing the whole of a picture whatever part of it is asked
// for, drawn by the painter itself or enlarged here.
struct PictureWidget : QWidget
{
    QImage picture;
    bool enlargedHere = false;
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (enlargedHere)
            PixelZoom::drawImage(p, QPoint(0, 0), picture, picture.rect());
        else
            p.drawImage(QPoint(0, 0), picture);
    }
};

} // namespace

void TestPixelZoom::keepsInsideTheAreaBeingPainted_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("deviceFormat");
    QTest::newRow("200 %, RGB32") << 2.0 << int(QImage::Format_RGB32);
    QTest::newRow("300 %, premultiplied") << 3.0 << int(QImage::Format_ARGB32_Premultiplied);
}

void TestPixelZoom::keepsInsideTheAreaBeingPainted()
{
    // A widget drawn through a zooming painter for a frame-shaped part of it
    // (what a zoomed window asks for): nothing limits the painter but the
    // area being painted, and the picture goes straight into the image's
    // memory, exactly as the painter would draw it and nowhere else.
    QFETCH(double, scale);
    QFETCH(int, deviceFormat);
    PictureWidget widget;
    widget.setAttribute(Qt::WA_OpaquePaintEvent);
    widget.resize(37, 23);
    widget.picture = numbered(37, 23, QImage::Format_RGB32);
    QImage expected(130, 90, static_cast<QImage::Format>(deviceFormat));
    expected.fill(Qt::magenta);
    QImage shown = expected;
    const QRegion frame = QRegion(2, 2, 30, 18).subtracted(QRegion(8, 6, 10, 6));
    for (QImage *device : {&expected, &shown}) {
        widget.enlargedHere = device == &shown;
        QPainter p(device);
        p.scale(scale, scale);
        widget.render(&p, QPoint(3, 4), frame, QWidget::DrawChildren);
    }
    QCOMPARE(differingPixels(shown, expected), 0);
    // The frame's corner (2, 2) is drawn at (3, 4): the widget's pixel
    // (5, 5) in the frame, (12, 8) in the hole.
    const QPoint inFrame = QPointF((5 + 1) * scale, (5 + 2) * scale).toPoint();
    QCOMPARE(shown.pixel(inFrame), widget.picture.pixel(5, 5));
    const QPoint hole = QPointF((12 + 1) * scale, (8 + 2) * scale).toPoint();
    QCOMPARE(shown.pixel(hole), QColor(Qt::magenta).rgb());
}

QTEST_MAIN(TestPixelZoom)
#include "tst_pixelzoom.moc"
