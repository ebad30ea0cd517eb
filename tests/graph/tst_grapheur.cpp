// The graph window's plot: axes, arrow heads, marks, joining lines, scale
// and the message when there is nothing to plot.

#include "grapheurfixture.h"

using namespace GrapheurTest;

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

private:
    QTemporaryDir m_home;
};

void TestGrapheur::initTestCase()
{
    QVERIFY(useTemporaryHome(m_home));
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

QTEST_MAIN(TestGrapheur)
#include "tst_grapheur.moc"
