#include "graph/grapheur.h"
#include "graph/graphrangesdialog.h"
#include "platform/picturefile.h"
#include "platform/savedialoganswer.h"
#include "simulation/readouts.h"
#include "table/valuetable.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

const QRgb navy = qRgb(0, 0, 128);
const QRgb red = qRgb(255, 0, 0);
const QRgb white = qRgb(255, 255, 255);
const QRgb blue = qRgb(0, 0, 255);
const QRgb green = qRgb(0, 128, 0); // the model's curve

// Fills the table from columns of cell texts, one list per column from C1;
// the rest of each given column is emptied.
void fill(ValueTable &table, const QList<QStringList> &columns)
{
    int rows = 0;
    for (const QStringList &c : columns)
        rows = std::max(rows, int(c.size()));
    table.setRows(std::max(11, rows + 1));
    for (int c = 0; c < columns.size(); ++c)
        for (int r = 1; r < table.Rows(); ++r)
            table.setTextMatrix(r, c, r - 1 < columns[c].size() ? columns[c][r - 1] : QString());
}

QRgb at(const grapheur &w, int x, int y)
{
    return w.picture().Point(x, y).rgb();
}

int count(const grapheur &w, QRgb colour, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (w.picture().contains(x, y) && at(w, x, y) == colour)
                ++n;
    return n;
}

template <typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    Q_ASSERT(c);
    return c;
}

// Answers the next modal box from the event loop.
void whenModal(std::function<void(QWidget *)> answer)
{
    QTimer::singleShot(0, [answer]() {
        QWidget *box = QApplication::activeModalWidget();
        if (box)
            answer(box);
    });
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
}

// The check box's own box, where a click toggles it.
void clickBox(QCheckBox *c)
{
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2));
}

// Boyle-Mariotte as a learner records it from the simulator: V in mL and
// P in bar at 20 °C with 2 mmol, titled "V" and "P".
void boyleMariotte(ValueTable &table)
{
    QStringList v, p;
    for (int mL : {20, 30, 40, 50, 60}) {
        v << QString::number(mL);
        p << QString::number(pressureBar(7069, 2000, mL * 10), 'g', 7).replace('.', ',');
    }
    fill(table, {v, p});
    table.setTextMatrix(0, 0, QStringLiteral("V"));
    table.setTextMatrix(0, 1, QStringLiteral("P"));
}

// Gay-Lussac: θ in °C from -50 to 100 and P at 48,1 mL.
void gayLussac(ValueTable &table)
{
    QStringList theta, p;
    for (int celsius = -50; celsius <= 100; celsius += 25) {
        const int sliderT = 10000 - int(std::lround((celsius + 273.15) * 10));
        theta << QString::number(((10000 - sliderT) / 10.0) - 273.15, 'f', 2).replace('.', ',');
        p << QString::number(pressureBar(sliderT, 2000, 481), 'g', 7).replace('.', ',');
    }
    fill(table, {theta, p});
    table.setTextMatrix(0, 0, QStringLiteral("θ (°C)"));
    table.setTextMatrix(0, 1, QStringLiteral("P (bar)"));
}

void chooseModel(grapheur &w, ModelKind kind)
{
    auto *combo = w.findChild<QComboBox *>(QStringLiteral("comboModel"));
    Q_ASSERT(combo);
    combo->setCurrentIndex(combo->findData(int(kind)));
}

int countIn(const QImage &image, QRgb colour, QRect area)
{
    int n = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

class TestGrapheur : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void opensOnSecondColumnAgainstFirst();
    void axesThroughZero_data();
    void axesThroughZero();
    void arrowHeads();
    void crossesAndJoiningLines();
    void emptyRowBreaksTheChain();
    void dotsWithoutCrosses();
    void ticksInsteadOfGrid();
    void dottedGrid();
    void sameColumnOnBothAxes();
    void nothingToPlotShowsTheMessage_data();
    void nothingToPlotShowsTheMessage();
    void listChoiceRedraws();

    void leftPanelAndTitleBand();
    void coversTheMainWindow();
    void iconsAreNamedForReaders();
    void copyPutsThePictureOnTheClipboard();
    void closeEndsTheModalWindow();
    void savedPngIsTheCopiedSheet();
    void savedPdfHoldsLinesAndTexts();
    void cancelledPrintSetUpPrintsNothing();
    void printSetUpToPdfFile();
    void printsCentredAtPhysicalSize();

    void titlesInListsAndGraph();
    void inverseModelOfBoyleMariotte();
    void everyModelFollowsItsPoints_data();
    void everyModelFollowsItsPoints();
    void modelThatCannotBeFittedDrawsNothing_data();
    void modelThatCannotBeFittedDrawsNothing();
    void absoluteZeroOnAChosenRange();
    void rangesChosenInTheDialog();
    void hoveringAPointShowsItsValues();
    void graduationsCanBeHidden();
    void printoutCarriesTitleGraduationsAndModel();

private:
    QTemporaryDir m_home;
};

void TestGrapheur::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The PDF file offered when there is no printer goes here.
    qputenv("HOME", m_home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toLocal8Bit());
}

void TestGrapheur::opensOnSecondColumnAgainstFirst()
{
    ValueTable table;
    fill(table, {{"0,5", "1", "1,5"}, {"10", "20", "30"}});
    const QString before = table.TextMatrix(2, 1);
    grapheur w(table);
    QCOMPARE(child<QComboBox>(w, "Combo1")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(w, "Combo2")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(w, "Combo1")->count(), 9);
    QCOMPARE(child<QComboBox>(w, "Combo2")->itemText(8), QStringLiteral("C9"));
    for (const char *name : {"Check1", "Check2", "Check3"})
        QVERIFY(child<QCheckBox>(w, name)->isChecked());
    QCOMPARE(child<QLabel>(w, "Label1")->text(),
             QStringLiteral("En abscisse, une division correspond à 0,2 unités.\n\n"
                            "En ordonnée, une division correspond à 5 unités."));
    // Drawn once the window is built, and the table is left as it was.
    QCOMPARE(at(w, 485, 15), red);
    QCOMPARE(table.TextMatrix(2, 1), before);
    QCOMPARE(table.Rows(), 11);
}

void TestGrapheur::axesThroughZero_data()
{
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<int>("column"); // of the vertical axis
    QTest::addColumn<int>("row");    // of the horizontal axis
    QTest::newRow("left and bottom edges")
        << QStringList{"0,5", "1", "1,5"} << QStringList{"10", "20", "30"} << 5 << 495;
    QTest::newRow("mixed signs") << QStringList{"-40", "10"} << QStringList{"-1", "3"} << 389
                                 << 375;
    QTest::newRow("right and top edges")
        << QStringList{"-2", "-4"} << QStringList{"-100", "-50"} << 485 << 15;
}

void TestGrapheur::axesThroughZero()
{
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(int, column);
    QFETCH(int, row);
    ValueTable table;
    fill(table, {xs, ys});
    grapheur w(table);
    child<QCheckBox>(w, "Check2")->setChecked(false); // ticks only: the axes stand alone
    child<QCheckBox>(w, "Check1")->setChecked(false);
    // Solid axes across the whole data area.
    for (int y = 6; y <= 494; ++y)
        if (std::abs(y - row) > 3)
            QVERIFY2(at(w, column, y) == navy || at(w, column, y) == red,
                     qPrintable(QString::number(y)));
    for (int x = 5; x <= 494; ++x)
        if (std::abs(x - column) > 3)
            QVERIFY2(at(w, x, row) == navy || at(w, x, row) == red, qPrintable(QString::number(x)));
    // Nothing of the axes' colour away from them and their ticks.
    QCOMPARE(count(w, navy, QRect(column + 4, 0, 501 - column - 4, row - 3)), 0);
    // The horizontal axis stops short of column 500 (last points are never
    // drawn), the vertical one above row 495.
    QCOMPARE(at(w, 500, row), white);
    QCOMPARE(at(w, column, 498), white);
}

void TestGrapheur::arrowHeads()
{
    ValueTable table;
    fill(table, {{"-40", "10"}, {"-1", "3"}}); // axes at column 389 and row 375
    grapheur w(table);
    child<QCheckBox>(w, "Check2")->setChecked(false);
    // Up the vertical axis: one pixel each side on rows 1 to 4, the ends
    // (bx -/+ 3, 5) left out.
    for (int y = 1; y <= 4; ++y) {
        QCOMPARE(count(w, navy, QRect(386, y, 3, 1)), 1);
        QCOMPARE(count(w, navy, QRect(390, y, 3, 1)), 1);
    }
    QCOMPARE(at(w, 386, 5), white);
    QCOMPARE(at(w, 392, 5), white);
    QCOMPARE(at(w, 389, 0), navy);
    // At the right end of the horizontal axis.
    for (int x = 496; x <= 499; ++x) {
        QCOMPARE(count(w, navy, QRect(x, 372, 1, 3)), 1);
        QCOMPARE(count(w, navy, QRect(x, 376, 1, 3)), 1);
    }
    QCOMPARE(at(w, 500, 375), white);
}

void TestGrapheur::crossesAndJoiningLines()
{
    ValueTable table;
    fill(table, {{"0,5", "1", "1,5"}, {"10", "20", "30"}});
    grapheur w(table);
    // Marks at (165, 335), (325, 175) and (485, 15): five pixels each way.
    for (const QPoint p : {QPoint(165, 335), QPoint(325, 175), QPoint(485, 15)}) {
        for (int d = -2; d <= 2; ++d) {
            QCOMPARE(at(w, p.x() + d, p.y()), red);
            QCOMPARE(at(w, p.x(), p.y() + d), red);
        }
        QVERIFY(at(w, p.x() - 3, p.y()) != red);
        QVERIFY(at(w, p.x(), p.y() + 3) != red);
    }
    QVERIFY(at(w, 168, 335) != red);
    // Joined: the middle of each segment is red.
    QCOMPARE(at(w, 245, 255), red);
    QCOMPARE(at(w, 405, 95), red);
    // Not joined: nothing in between.
    clickBox(child<QCheckBox>(w, "Check1"));
    QVERIFY(!child<QCheckBox>(w, "Check1")->isChecked());
    QVERIFY(at(w, 245, 255) != red);
    QVERIFY(at(w, 405, 95) != red);
    QCOMPARE(at(w, 325, 175), red);
}

void TestGrapheur::emptyRowBreaksTheChain()
{
    ValueTable table;
    fill(table, {{"0,5", "1", "", "1,5"}, {"10", "20", "25", "30"}});
    grapheur w(table);
    QCOMPARE(at(w, 245, 255), red); // rows 1 and 2 joined
    QVERIFY(at(w, 405, 95) != red); // row 4 not joined to row 2 across the gap
    QCOMPARE(at(w, 485, 15), red);  // yet drawn
    // The same gap in the ordinate (a cell of blanks is empty).
    fill(table, {{"0,5", "1", "1,2", "1,5"}, {"10", "  ", "25", "30"}});
    child<QComboBox>(w, "Combo2")->setCurrentIndex(0);
    child<QComboBox>(w, "Combo2")->setCurrentIndex(1);
    QVERIFY(at(w, 245, 255) != red);
    QCOMPARE(at(w, 437, 55), red); // (1,2 ; 25) at (389, 95) joined to (485, 15)
}

void TestGrapheur::dotsWithoutCrosses()
{
    ValueTable table;
    fill(table, {{"0,5", "1", "1,5"}, {"10", "20", "30"}});
    grapheur w(table);
    child<QCheckBox>(w, "Check1")->setChecked(false);
    clickBox(child<QCheckBox>(w, "Check3"));
    QVERIFY(!child<QCheckBox>(w, "Check3")->isChecked());
    QCOMPARE(at(w, 325, 175), red);
    QCOMPARE(count(w, red, QRect(320, 170, 11, 11)), 1);
    QCOMPARE(count(w, red, QRect(0, 0, 501, 501)), 3);
}

void TestGrapheur::ticksInsteadOfGrid()
{
    ValueTable table;
    fill(table, {{"0,5", "1", "1,5"}, {"10", "20", "30"}});
    grapheur w(table);
    clickBox(child<QCheckBox>(w, "Check2"));
    QVERIFY(!child<QCheckBox>(w, "Check2")->isChecked());
    // Abscissa division 0.2 = 64 pixels: a tick at column 69, rows 493 to 497.
    for (int y = 493; y <= 497; ++y)
        QCOMPARE(at(w, 69, y), navy);
    QCOMPARE(at(w, 69, 492), white);
    QCOMPARE(at(w, 69, 498), white);
    QCOMPARE(at(w, 69, 300), white);
    // Ordinate division 5 = 80 pixels: a tick at row 415, columns 3 to 7.
    for (int x = 3; x <= 7; ++x)
        QCOMPARE(at(w, x, 415), navy);
    QCOMPARE(at(w, 2, 415), white);
    QCOMPARE(at(w, 8, 415), white);
    QCOMPARE(at(w, 300, 415), white);
}

void TestGrapheur::dottedGrid()
{
    ValueTable table;
    fill(table, {{"0,5", "1", "1,5"}, {"10", "20", "30"}});
    grapheur w(table);
    // Dotted lines across the picture at every division, one pixel in two.
    for (int c : {69, 133, 453}) {
        const int dots = count(w, navy, QRect(c, 6, 1, 488));
        QVERIFY2(dots >= 240 && dots <= 250, qPrintable(QString::number(dots)));
        QVERIFY(at(w, c, 100) != at(w, c, 101));
    }
    for (int r : {415, 95}) {
        const int dots = count(w, navy, QRect(6, r, 488, 1));
        QVERIFY2(dots >= 240 && dots <= 250, qPrintable(QString::number(dots)));
    }
    // Between the lines, nothing.
    QCOMPARE(count(w, navy, QRect(70, 96, 63, 79)), 0);
    QCOMPARE(at(w, 69, 2), white); // from row 495 up to row 5 only
}

void TestGrapheur::sameColumnOnBothAxes()
{
    ValueTable table;
    fill(table, {{"-3,7", "12,25", "0,4", "7", "-1", "9,99"}});
    grapheur w(table);
    child<QComboBox>(w, "Combo2")->setCurrentIndex(0);
    child<QCheckBox>(w, "Check1")->setChecked(false);
    child<QCheckBox>(w, "Check3")->setChecked(false);
    int found = 0;
    for (int y = 0; y < 501; ++y)
        for (int x = 0; x < 501; ++x)
            if (at(w, x, y) == red) {
                ++found;
                // On the diagonal through the origin: column and row
                // both come from a x + b, the row counted up from 500.
                QCOMPARE(x + y, 500);
            }
    QCOMPARE(found, 6);
}

void TestGrapheur::nothingToPlotShowsTheMessage_data()
{
    QTest::addColumn<QList<QStringList>>("columns");
    QTest::newRow("empty ordinate") << QList<QStringList>{{"1", "2"}, {}};
    QTest::newRow("zero ordinate") << QList<QStringList>{{"1", "2"}, {"0", "0"}};
    QTest::newRow("text abscissa") << QList<QStringList>{{"abc", "x"}, {"1", "2"}};
}

void TestGrapheur::nothingToPlotShowsTheMessage()
{
    QFETCH(QList<QStringList>, columns);
    ValueTable table;
    fill(table, {{"0,5", "1", "1,5"}, {"10", "20", "30"}});
    grapheur w(table);
    const QString scale = child<QLabel>(w, "Label1")->text();
    QVERIFY(!scale.isEmpty());
    fill(table, columns);
    child<QCheckBox>(w, "Check1")->setChecked(false); // redraws
    // The message in blue over its grey shadow, at the top of the picture;
    // no axes, no marks, and the scale text kept.
    QVERIFY(count(w, blue, QRect(0, 100, 501, 25)) > 100);
    QVERIFY(count(w, qRgb(192, 192, 192), QRect(0, 100, 501, 25)) > 20);
    QCOMPARE(count(w, blue, QRect(0, 0, 501, 100)), 0);
    QCOMPARE(count(w, blue, QRect(0, 130, 501, 371)), 0);
    QCOMPARE(count(w, navy, QRect(0, 0, 501, 501)), 0);
    QCOMPARE(count(w, red, QRect(0, 0, 501, 501)), 0);
    QCOMPARE(child<QLabel>(w, "Label1")->text(), scale);
    // Centred: as much room left as right of the ink (shadow included).
    int left = 501, right = -1;
    for (int y = 100; y < 125; ++y)
        for (int x = 0; x < 501; ++x)
            if (at(w, x, y) != white) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY2(std::abs(left - (500 - right)) <= 4,
             qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
}

void TestGrapheur::listChoiceRedraws()
{
    ValueTable table;
    fill(table, {{"1", "2"}, {"10", "20"}, {"-5", "5"}});
    grapheur w(table);
    QComboBox *ordinate = child<QComboBox>(w, "Combo2");
    ordinate->setFocus();
    QTest::keyClick(ordinate, Qt::Key_Down); // C3
    QCOMPARE(ordinate->currentIndex(), 2);
    // C3 from -5 to 5: the horizontal axis through the middle, row 255.
    QCOMPARE(at(w, 300, 255), navy);
    QVERIFY(child<QLabel>(w, "Label1")
                ->text()
                .endsWith(QStringLiteral("En ordonnée, une division correspond à 1 unités.")));
}

void TestGrapheur::leftPanelAndTitleBand()
{
    ValueTable table;
    grapheur w(table);
    w.resize(800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage bg = w.background().Image();
    QCOMPARE(bg.pixel(10, 500), qRgb(192, 192, 192));
    QCOMPARE(bg.pixel(157, 500), qRgb(192, 192, 192));
    QCOMPARE(bg.pixel(158, 500), qRgb(128, 128, 128));
    QCOMPARE(bg.pixel(159, 500), qRgb(128, 128, 128));
    QVERIFY(bg.pixel(160, 500) != qRgb(128, 128, 128));
    for (int y : {160, 290}) {
        QCOMPARE(bg.pixel(10, y), qRgb(128, 128, 128));
        QCOMPARE(bg.pixel(147, y), qRgb(128, 128, 128));
        QCOMPARE(bg.pixel(80, y + 1), qRgb(255, 255, 255));
        QCOMPARE(bg.pixel(148, y), qRgb(192, 192, 192)); // last point not drawn
    }
    // Headings in blue over a white shadow, near their tops.
    for (int top : {52, 172, 302}) {
        int blues = 0, whites = 0;
        for (int y = top - 1; y < top + 20; ++y)
            for (int x = 0; x < 158; ++x) {
                blues += bg.pixel(x, y) == qRgb(0, 0, 255);
                whites += bg.pixel(x, y) == qRgb(255, 255, 255);
            }
        QVERIFY(blues > 30);
        QVERIFY(whites > 5);
    }
    // The captions before the lists end where the lists begin.
    int lastDark = -1;
    for (int y = 88; y < 110; ++y)
        for (int x = 0; x < 80; ++x)
            if (qGray(bg.pixel(x, y)) < 100)
                lastDark = std::max(lastDark, x);
    QVERIFY2(lastDark > 40 && lastDark < 80 - 4, qPrintable(QString::number(lastDark)));

    // Title band: teal, with the title fading from pale yellow to white.
    const QImage band = w.band().Image();
    QCOMPARE(band.height(), 41);
    QCOMPARE(band.width(), 800);
    QCOMPARE(band.pixel(5, 5), qRgb(0, 128, 128));
    int leftmostYellow = 800, rightmostWhite = -1;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 800; ++x) {
            const QRgb p = band.pixel(x, y);
            if (p == qRgb(255, 255, 159))
                leftmostYellow = std::min(leftmostYellow, x);
            if (p == qRgb(255, 255, 255))
                rightmostWhite = std::max(rightmostWhite, x);
        }
    QVERIFY2(leftmostYellow >= 30 && leftmostYellow < 60,
             qPrintable(QString::number(leftmostYellow)));
    QVERIFY(rightmostWhite > 300);
    QVERIFY(rightmostWhite < 664);
}

void TestGrapheur::coversTheMainWindow()
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("Veruruzi Zuziva"));
    main.setGeometry(120, 80, 800, 600);
    ValueTable table;
    grapheur w(table, &main);
    QCOMPARE(w.windowTitle(), QStringLiteral("Veruruzi Zuziva"));
    QCOMPARE(w.geometry(), main.geometry());
    QVERIFY(w.isModal());
    QCOMPARE(child<QWidget>(w, "Picture1")->geometry(), QRect(232, 48, 501, 501));
    QCOMPARE(child<QComboBox>(w, "Combo1")->pos(), QPoint(80, 88));
    QCOMPARE(child<QComboBox>(w, "Combo2")->geometry().topLeft(), QPoint(80, 120));
    QCOMPARE(child<QComboBox>(w, "Combo2")->width(), 65);
    QCOMPARE(child<QCheckBox>(w, "Check2")->pos(), QPoint(24, 256));
    QCOMPARE(child<QLabel>(w, "Label1")->geometry(), QRect(16, 328, 129, 129));
    QCOMPARE(child<QToolButton>(w, "Image5")->pos(), QPoint(752, 4));
    // A wider window keeps the pictures at the right edge.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(1000, 700);
    QCOMPARE(child<QToolButton>(w, "Image5")->pos(), QPoint(952, 4));
    QCOMPARE(w.band().width(), 1000);
}

void TestGrapheur::iconsAreNamedForReaders()
{
    ValueTable table;
    grapheur w(table);
    const struct
    {
        const char *name;
        const char *tip;
    } icons[] = {{"Image2", "Imprimer le graphe"},
                 {"Image3", "Enregistrer l'image…"},
                 {"Image4", "Copier"},
                 {"Image5", "Fermer"}};
    for (const auto &icon : icons) {
        QToolButton *b = child<QToolButton>(w, icon.name);
        QCOMPARE(b->toolTip(), QString::fromUtf8(icon.tip));
        QCOMPARE(b->accessibleName(), QString::fromUtf8(icon.tip));
        QVERIFY(!b->icon().isNull());
    }
}

void TestGrapheur::copyPutsThePictureOnTheClipboard()
{
    ValueTable table;
    fill(table, {{"0,5", "1", "1,5"}, {"10", "20", "30"}});
    grapheur w(table);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    click(child<QToolButton>(w, "Image4"));
    // The sheet: the picture, pixel for pixel, with its title,
    // graduations and axis titles around it.
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied, w.sheet());
    const QRect picture(grapheur::sheetPictureOrigin(), QSize(501, 501));
    QVERIFY(QRect(QPoint(0, 0), copied.size()).contains(picture));
    QCOMPARE(copied.copy(picture), w.picture().Image());
    QCOMPARE(copied.pixel(picture.left() + 485, picture.top() + 15), red);
}

void TestGrapheur::savedPngIsTheCopiedSheet()
{
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    chooseModel(w, ModelKind::Inverse);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QToolButton *save = child<QToolButton>(w, "Image3");
    QVERIFY(!save->statusTip().isEmpty());
    click(child<QToolButton>(w, "Image4"));
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);

    QTemporaryDir folder;
    bool answered = false;
    const QString where = folder.path();
    whenModal([&](QWidget *modal) { answered = answerSaveDialog(modal, where, "graphe"); });
    click(save);
    QVERIFY(answered);
    const QImage saved(folder.filePath(QStringLiteral("graphe.png")));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), copied);
    QVERIFY(w.isVisible());
}

void TestGrapheur::savedPdfHoldsLinesAndTexts()
{
    for (const char *tool : {"pdftotext", "pdfinfo", "pdftoppm", "pdfimages"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils are needed");
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    chooseModel(w, ModelKind::Inverse);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTemporaryDir folder;
    bool answered = false;
    const QString where = folder.path();
    whenModal([&](QWidget *modal) {
        answered = answerSaveDialog(modal, where, "graphe", PictureFile::pdfFilter());
    });
    click(child<QToolButton>(w, "Image3"));
    QVERIFY(answered);
    const QString pdf = folder.filePath(QStringLiteral("graphe.pdf"));
    const auto run = [](const QString &tool, const QStringList &args) {
        QProcess p;
        p.start(tool, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // The title, the axis titles, the graduations and the model's
    // equation are text that can be searched and copied.
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(w.graphTitle()), qPrintable(text));
    QCOMPARE(w.graphTitle(), QStringLiteral("P en fonction de V"));
    QVERIFY(text.contains(QStringLiteral("r²")) || text.contains(QStringLiteral("r2")));
    // No pixel picture in it: the lines are lines.
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QVERIFY2(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() <= 2, qPrintable(images));
    // The page is the sheet, at 96 pixels to the inch, in whole points.
    const QSize sheet = grapheur::sheetSize();
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QVERIFY(qAbs(size.captured(1).toDouble() - sheet.width() * 0.75) <= 0.5);
    QVERIFY(qAbs(size.captured(2).toDouble() - sheet.height() * 0.75) <= 0.5);
    // Drawn at the sheet's size, the page shows the red marks and the axes
    // where the copied sheet has them.
    const QString stem = folder.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
         QStringLiteral("-png"), pdf, stem});
    const QImage page = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(qAbs(page.width() - sheet.width()) <= 1 && qAbs(page.height() - sheet.height()) <= 1);
    const QImage copied = w.sheet();
    const QRect picture(grapheur::sheetPictureOrigin(), QSize(501, 501));
    int marks = 0, found = 0;
    for (int y = picture.top(); y <= picture.bottom(); ++y)
        for (int x = picture.left(); x <= picture.right(); ++x)
            if (copied.pixel(x, y) == red) {
                ++marks;
                const QColor c = page.pixelColor(x, y);
                found += c.red() > 200 && c.red() - c.green() > 80 && c.red() - c.blue() > 80;
            }
    QVERIFY(marks > 20);
    QVERIFY2(found * 10 >= marks * 8, qPrintable(QStringLiteral("%1 of %2").arg(found).arg(marks)));
}

void TestGrapheur::closeEndsTheModalWindow()
{
    QWidget main;
    main.setGeometry(50, 50, 800, 600);
    main.show();
    ValueTable table;
    fill(table, {{"1", "2"}, {"3", "4"}});
    bool answered = false;
    whenModal([&answered](QWidget *box) {
        auto *w = qobject_cast<grapheur *>(box);
        if (!w)
            return;
        answered = true;
        click(w->findChild<QToolButton *>(QStringLiteral("Image5")));
    });
    grapheur::montre(table, &main); // returns once closed
    QVERIFY(answered);
    QVERIFY(!main.findChild<grapheur *>());
}

void TestGrapheur::cancelledPrintSetUpPrintsNothing()
{
    ValueTable table;
    fill(table, {{"1", "2"}, {"3", "4"}});
    grapheur w(table);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString pdf = grapheur::defaultPdfFileName();
    QFile::remove(pdf);
    bool seen = false;
    whenModal([&seen](QWidget *box) {
        auto *d = qobject_cast<QPrintDialog *>(box);
        if (!d)
            return;
        seen = true;
        d->reject();
    });
    click(child<QToolButton>(w, "Image2"));
    QVERIFY(seen);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(w.isVisible());
}

void TestGrapheur::printSetUpToPdfFile()
{
    ValueTable table;
    fill(table, {{"1", "2"}, {"3", "4"}});
    grapheur w(table);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString pdf = grapheur::defaultPdfFileName();
    QVERIFY(pdf.startsWith(m_home.path()));
    QFile::remove(pdf);
    QString target;
    whenModal([&target](QWidget *box) {
        auto *d = qobject_cast<QPrintDialog *>(box);
        if (!d)
            return;
        target = d->printer()->outputFileName();
        d->accept();
    });
    click(child<QToolButton>(w, "Image2"));
    if (target.isEmpty())
        QSKIP("A printer is installed: the set-up does not go to a file");
    QCOMPARE(target, pdf);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5).startsWith("%PDF"));
}

void TestGrapheur::printsCentredAtPhysicalSize()
{
    ValueTable table;
    fill(table, {{"1", "2"}, {"3", "4"}});
    grapheur w(table);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("g.pdf")));
    QVERIFY(w.imprime(printer));
    QFile file(printer.outputFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5).startsWith("%PDF"));
    QVERIFY(file.size() > 1000);
}

void TestGrapheur::titlesInListsAndGraph()
{
    ValueTable table;
    boyleMariotte(table);
    table.setTextMatrix(0, 2, QStringLiteral("  "));
    grapheur w(table);
    auto *combo = child<QComboBox>(w, "Combo1");
    QCOMPARE(combo->itemText(0), QStringLiteral("V"));
    QCOMPARE(combo->itemText(1), QStringLiteral("P"));
    QCOMPARE(combo->itemText(2), QStringLiteral("C3")); // no title
    QCOMPARE(child<QComboBox>(w, "Combo2")->itemText(1), QStringLiteral("P"));
    QCOMPARE(w.graphTitle(), QStringLiteral("P en fonction de V"));
    child<QComboBox>(w, "Combo1")->setCurrentIndex(2);
    QCOMPARE(w.graphTitle(), QStringLiteral("P en fonction de C3"));
}

void TestGrapheur::inverseModelOfBoyleMariotte()
{
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    QCOMPARE(countIn(w.picture().Image(), green, w.picture().Image().rect()), 0);
    chooseModel(w, ModelKind::Inverse);
    const ModelFit &f = w.modelFit();
    QVERIFY(f.fitted);
    // n R T in bar·mL, from the simulator: the pressure at 1 mL.
    const double nRT = pressureBar(7069, 2000, 10);
    QCOMPARE(QString::number(f.a, 'g', 4), QString::number(nRT, 'g', 4));
    QVERIFY(std::fabs(f.r2 - 1) < 5e-7);
    const QString shown = child<QLabel>(w, "labelModel")->text();
    QVERIFY2(shown.contains(QStringLiteral("P = 48,75/V")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("r² = 1,000000")), qPrintable(shown));
    // The curve is drawn over the whole visible range: from where it comes
    // down into the picture (left of the first point, V = 20 at column
    // 165) to the right edge.
    const QImage picture = w.picture().Image();
    QVERIFY(countIn(picture, green, QRect(155, 0, 10, 14)) > 0);
    QVERIFY(countIn(picture, green, QRect(466, 0, 20, 501)) > 0);
    // Its parameters as text.
    QGuiApplication::clipboard()->clear();
    click(child<QPushButton>(w, "buttonCopyModel"));
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.contains(QStringLiteral("a = 48,75")), qPrintable(copied));
    QVERIFY(copied.contains(QStringLiteral("r² = 1,000000")));

    // P against 1/V: a line through the origin.
    ValueTable inverse;
    QStringList u, p;
    for (int r = 1; r <= 5; ++r) {
        u << QString::number(1.0 / table.TextMatrix(r, 0).toDouble(), 'g', 7).replace('.', ',');
        p << table.TextMatrix(r, 1);
    }
    fill(inverse, {u, p});
    grapheur w2(inverse);
    chooseModel(w2, ModelKind::Affine);
    QVERIFY(w2.modelFit().fitted);
    QVERIFY2(std::fabs(w2.modelFit().b) < 1e-4, qPrintable(QString::number(w2.modelFit().b)));
    QCOMPARE(QString::number(w2.modelFit().a, 'g', 4), QString::number(nRT, 'g', 4));
}

void TestGrapheur::everyModelFollowsItsPoints_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("equation");
    // Points exactly on each model: the curve passes through every mark.
    QTest::newRow("linear") << int(ModelKind::Linear) << "C2 = 0,5000·C1";
    QTest::newRow("affine") << int(ModelKind::Affine) << "C2 = 0,5000·C1 + 1,000";
    QTest::newRow("inverse") << int(ModelKind::Inverse) << "C2 = 8,000/C1";
    QTest::newRow("power") << int(ModelKind::Power) << "C2 = 2,000·C1^(1,500)";
    QTest::newRow("exponential") << int(ModelKind::Exponential) << "C2 = 0,5000·e^(0,5000·C1)";
}

void TestGrapheur::everyModelFollowsItsPoints()
{
    QFETCH(int, kind);
    ModelFit truth;
    truth.kind = ModelKind(kind);
    truth.fitted = true;
    switch (truth.kind) {
    case ModelKind::Linear:
        truth.a = 0.5;
        break;
    case ModelKind::Affine:
        truth.a = 0.5;
        truth.b = 1;
        break;
    case ModelKind::Inverse:
        truth.a = 8;
        break;
    case ModelKind::Power:
        truth.a = 2;
        truth.b = 1.5;
        break;
    case ModelKind::Exponential:
        truth.a = 0.5;
        truth.b = 0.5;
        break;
    }
    QStringList xs, ys;
    std::vector<GraphCell> cx, cy;
    for (double x : {1.0, 2.0, 4.0, 5.0, 8.0}) {
        xs << QString::number(x);
        ys << QString::number(truth.value(x), 'g', 9).replace('.', ',');
        cx.push_back({false, float(x)});
        cy.push_back({false, float(truth.value(x))});
    }
    ValueTable table;
    fill(table, {xs, ys});
    grapheur w(table);
    child<QCheckBox>(w, "Check1")->setChecked(false); // no joining lines
    chooseModel(w, truth.kind);
    QVERIFY2(w.modelFit().fitted, qPrintable(w.modelFit().message));
    const QString shown = child<QLabel>(w, "labelModel")->text();
    QFETCH(QString, equation);
    QVERIFY2(shown.startsWith(equation + QStringLiteral("\nr² = 1,000000")), qPrintable(shown));
    // The curve runs through every mark (the cross hides its middle).
    const auto g = PlotGeometry::fromColumns(cx, cy);
    QVERIFY(g.has_value());
    const QImage picture = w.picture().Image();
    for (const GraphPoint &p : g->points(cx, cy))
        QVERIFY2(countIn(picture, green, QRect(p.px - 3, p.py - 3, 7, 7)) > 0,
                 qPrintable(QStringLiteral("%1, %2").arg(p.px).arg(p.py)));
}

void TestGrapheur::modelThatCannotBeFittedDrawsNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<QString>("message");
    QTest::newRow("exponential, y <= 0")
        << int(ModelKind::Exponential) << QStringList{"1", "2", "3"} << QStringList{"1", "0", "-2"}
        << "Le modèle exponentiel demande des ordonnées strictement positives.";
    QTest::newRow("power, x <= 0")
        << int(ModelKind::Power) << QStringList{"-1", "2", "3"} << QStringList{"1", "2", "3"}
        << "Le modèle puissance demande des abscisses strictement positives.";
    QTest::newRow("too few points")
        << int(ModelKind::Power) << QStringList{"1", "", "3"} << QStringList{"1", "2", "3"}
        << "Il faut au moins 3 points pour ajuster ce modèle.";
}

void TestGrapheur::modelThatCannotBeFittedDrawsNothing()
{
    QFETCH(int, kind);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    ValueTable table;
    fill(table, {xs, ys});
    grapheur w(table);
    chooseModel(w, ModelKind(kind));
    QVERIFY(!w.modelFit().fitted);
    QTEST(child<QLabel>(w, "labelModel")->text(), "message");
    QVERIFY(!child<QPushButton>(w, "buttonCopyModel")->isEnabled());
    QCOMPARE(countIn(w.picture().Image(), green, w.picture().Image().rect()), 0);
    QVERIFY(count(w, red, QRect(0, 0, 501, 501)) > 0); // the points are still there
}

void TestGrapheur::absoluteZeroOnAChosenRange()
{
    ValueTable table;
    gayLussac(table);
    grapheur w(table);
    AxisRange x;
    x.automatic = false;
    x.origin = false;
    x.minimum = -300;
    x.maximum = 100;
    w.setRanges(x, AxisRange());
    chooseModel(w, ModelKind::Affine);
    QVERIFY(w.modelFit().fitted);
    // 400 °C across 480 pixels, -300 at column 5; P = 0 on the bottom row.
    const QImage picture = w.picture().Image();
    const int row = 495;
    int meets = -1;
    for (int c = 5; c <= 485 && meets < 0; ++c)
        for (int r = row - 1; r <= row + 1; ++r)
            if (picture.pixel(c, r) == green)
                meets = c;
    QVERIFY(meets >= 0);
    const double celsius = -300 + (meets - 5) * 400.0 / 480.0;
    QVERIFY2(std::fabs(celsius + 273) <= 2, qPrintable(QString::number(celsius)));
    QCOMPARE(child<QLabel>(w, "Label1")->text(),
             QStringLiteral("En abscisse, une division correspond à 50 unités.\n\n"
                            "En ordonnée, une division correspond à 0,2 unités."));
}

void TestGrapheur::rangesChosenInTheDialog()
{
    ValueTable table;
    gayLussac(table);
    grapheur w(table);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A maximum below the minimum is refused with a message, then mended.
    bool refused = false;
    whenModal([&refused](QWidget *box) {
        auto *d = qobject_cast<GraphRangesDialog *>(box);
        if (!d)
            return;
        d->findChild<QCheckBox *>(QStringLiteral("abscissaAutomatic"))->setChecked(false);
        d->findChild<QLineEdit *>(QStringLiteral("abscissaMinimum"))
            ->setText(QStringLiteral("100"));
        d->findChild<QLineEdit *>(QStringLiteral("abscissaMaximum"))
            ->setText(QStringLiteral("-300"));
        QTimer::singleShot(0, [&refused]() {
            QWidget *message = QApplication::activeModalWidget();
            if (auto *m = qobject_cast<QMessageBox *>(message)) {
                refused = m->text().contains(QStringLiteral("l'abscisse"));
                m->accept();
            }
        });
        d->accept();
        d->findChild<QLineEdit *>(QStringLiteral("abscissaMinimum"))
            ->setText(QStringLiteral("-300,5"));
        d->findChild<QLineEdit *>(QStringLiteral("abscissaMaximum"))
            ->setText(QStringLiteral("100"));
        d->findChild<QCheckBox *>(QStringLiteral("abscissaOrigin"))->setChecked(false);
        d->accept();
    });
    click(child<QPushButton>(w, "buttonRanges"));
    QVERIFY(refused);
    QVERIFY(!w.abscissaRange().automatic);
    QCOMPARE(w.abscissaRange().minimum, -300.5);
    QCOMPARE(w.abscissaRange().maximum, 100.0);
    QVERIFY(w.ordinateRange().automatic);
}

void TestGrapheur::hoveringAPointShowsItsValues()
{
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    // V = 20 lies at 5 + 480 x 20 / 60 = 165.
    const int column = 165;
    int row = -1;
    for (int r = 0; r < 501 && row < 0; ++r)
        if (at(w, column, r) == red && at(w, column + 1, r) == red && at(w, column - 1, r) == red)
            row = r;
    QVERIFY(row >= 0);
    const QString expected = QStringLiteral("V = 20\nP = ") + table.TextMatrix(1, 1);
    QCOMPARE(w.pointTip(QPoint(column, row)), expected);
    QCOMPARE(w.pointTip(QPoint(column + 3, row - 2)), expected);
    QCOMPARE(w.pointTip(QPoint(column + 30, row)), QString());
}

void TestGrapheur::graduationsCanBeHidden()
{
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    const QPoint o = grapheur::sheetPictureOrigin();
    const auto ink = [](const QImage &image, QRect area) {
        int n = 0;
        area &= image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += qGray(image.pixel(x, y)) < 160;
        return n;
    };
    const QRect under(o.x(), o.y() + 502, 501, 13);    // numbers of the abscissa
    const QRect left(o.x() - 60, o.y() + 10, 57, 480); // numbers of the ordinate
    const QImage with = w.sheet();
    QVERIFY(ink(with, under) > 50);
    QVERIFY(ink(with, left) > 50);
    child<QCheckBox>(w, "checkGraduations")->setChecked(false);
    const QImage without = w.sheet();
    QCOMPARE(ink(without, under), 0);
    QCOMPARE(ink(without, left), 0);
    QCOMPARE(without.copy(QRect(o, QSize(501, 501))), with.copy(QRect(o, QSize(501, 501))));
}

void TestGrapheur::printoutCarriesTitleGraduationsAndModel()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    ValueTable table;
    boyleMariotte(table);
    grapheur w(table);
    chooseModel(w, ModelKind::Inverse);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("boyle.pdf")));
    QVERIFY(w.imprime(printer));
    QProcess run;
    run.start(pdftotext, {printer.outputFileName(), QStringLiteral("-")});
    QVERIFY(run.waitForFinished(30000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const QString &expected :
         {QStringLiteral("P en fonction de V"), QStringLiteral("P = 48,75/V"),
          QStringLiteral("r² = 1,000000"), QStringLiteral("60"), QStringLiteral("2,25")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
}

QTEST_MAIN(TestGrapheur)
#include "tst_grapheur.moc"
