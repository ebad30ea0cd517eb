// The calculator in the column mode of the table: the column calculation,
// its progress window and its closing messages, the options and the column
// keys in that mode, "Recalculer".

#include "machinefixture.h"

using namespace MachineTest;

// Tests the calculator opened on one table column: it types a script on the calculator's keys or
// keyboard, ends with EXE, then checks the cells of that column, the expression stored for it and
// any closing message box. Each case goes through runColumn with a ValueTable, the column index,
// whether the stored expression is reopened, and a lambda that drives the open Machine. The last
// flag is true where a test expects the stored expression in the display ("Recalculer"), false for
// a fresh calculation that starts empty. Boxes shown during a run are collected in m_boxes,
// cleared per test, together with the state of the progress window and calculator at that moment.
class TestMachineColumn : public QObject, protected MachineFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void columnCalculation_data();
    void columnCalculation();
    void columnModeWindow();
    void radiansInColumn();
    void scientificInColumn();
    void recalculer();
    void typedColumnReferences();
    void closingWithoutExeChangesNothing();
};

void TestMachineColumn::initTestCase()
{
    // Started once for the whole case; each test sees only the boxes recorded since its init
    // cleared m_boxes.
    startBoxWatcher(this);
}

void TestMachineColumn::init()
{
    // Reset before each test so that no calculator memory from a previous test changes a result.
    memcalc = 0.0;
    m_boxes.clear();
}

void TestMachineColumn::cleanup()
{
    // Each test must end with no visible top-level window named "avancalc" left open.
    QVERIFY(!visibleTopLevel(QStringLiteral("avancalc")));
}

// The column calculation's edge cases: rows, results and closing message.
// clang-format off
void TestMachineColumn::columnCalculation_data()
{
    QTest::addColumn<QStringList>("c1");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("c3");
    QTest::addColumn<QString>("exprcol");
    QTest::addColumn<QString>("message");

    // The message expected when exactly one row fails; for more rows the count leads the text, as
    // in the other rows.
    const QString one = QString::fromUtf8("Une valeur n'a pas \u00e9t\u00e9 calcul\u00e9e.");
    // 1,5 * 2 = 3 and -2 * 2 = -4; the empty middle cell cannot be computed, stays empty and
    // counts as one failure.
    QTest::newRow("C1 * 2 with an empty cell")
        << QStringList{"1,5", "", "-2"} << "" << "Command6(0) multip 2"
        << QStringList{"3", "", "-4"} << "C1 * 2" << one;
    // Dividing by zero fails on all 10 rows, so every cell is emptied and the message gives the
    // count 10.
    QTest::newRow("every row fails")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << ""
        << "Command6(0) div 0" << QStringList(10, QString()) << "C1 / 0"
        << QString::fromUtf8(" 10 valeurs n'ont pas \u00e9t\u00e9 calcul\u00e9es.");
    // Only row 2 holds a value, and sqrt(4) = 2; rows 1, 3 and 4 are empty, hence three failures.
    QTest::newRow("three rows not calculated")
        << QStringList{"", "4", "", ""} << "" << "racine Command6(0)"
        << QStringList{"", "2", "", ""} << "SQR C1"
        << QString::fromUtf8(" 3 valeurs n'ont pas \u00e9t\u00e9 calcul\u00e9es.");
    // With no script the column is filled with zero in every row, shown through the table format
    // as "0,00", and the stored expression stays empty.
    QTest::newRow("empty expression fills zeros")
        << QStringList{"1", "", "3"} << "########0.00" << "" << QStringList(3, "0,00") << ""
        << QString();
    QTest::newRow("no column reference")
        << QStringList{"", "", ""} << "" << "2 plus 3" << QStringList(3, "5") << "2 + 3"
        << QString();
    // Results are shown through the table's number format: 3,14159 gives 3,14E+00 and -32135,35
    // gives -3,21E+04.
    QTest::newRow("in the table's format")
        << QStringList{"3,14159", "-32135,35"} << "0.00E+00" << "Command6(0) multip 1"
        << QStringList{"3,14E+00", "-3,21E+04"} << "C1 * 1" << QString();
    // Without a format, 1 / 3 is written with fifteen significant digits.
    QTest::newRow("fifteen digits in the free form")
        << QStringList{"3"} << "" << "1 div Command6(0)" << QStringList{"0,333333333333333"}
        << "1 / C1" << QString();
    // Cell values are read with seven significant digits before the calculation, so 1234567,89
    // enters as 1234568.
    QTest::newRow("values enter with seven digits")
        << QStringList{"1234567,89", "-0,5"} << "" << "Command6(0) plus 0"
        << QStringList{"1234568", "-0,5"} << "C1 + 0" << QString();
    // Column C2 holds 10 in every row (set in columnCalculation), so 2 * 10 = 20 and 3 * 10 = 30.
    QTest::newRow("two columns")
        << QStringList{"2", "3"} << "" << "Command6(0) multip Command6(1)"
        << QStringList{"20", "30"} << "C1 * C2" << QString();
}

// clang-format on

void TestMachineColumn::columnCalculation()
{
    QFETCH(QStringList, c1);
    QFETCH(QString, format);
    QFETCH(QString, script);
    QFETCH(QStringList, c3);
    QFETCH(QString, exprcol);
    QFETCH(QString, message);

    ValueTable table;
    // Row 0 is the title row, so n data values need n + 1 rows, with data in rows 1 to n.
    table.setRows(int(c1.size()) + 1);
    table.setFormatnum(format);
    for (int r = 1; r <= c1.size(); ++r) {
        table.setTextMatrix(r, 0, c1.at(r - 1));
        table.setTextMatrix(r, 1, QStringLiteral("10"));
        // Pre-filling the target column with 99 shows that each row is either written or emptied
        // by the run.
        table.setTextMatrix(r, 2, QStringLiteral("99")); // overwritten or emptied
    }
    runColumn(table, 2, false, [&](Machine *m) {
        clickKeys(*m, script);
        clickKeys(*m, QStringLiteral("EXE"));
    });
    for (int r = 1; r <= c3.size(); ++r)
        QCOMPARE(table.TextMatrix(r, 2), c3.at(r - 1));
    QCOMPARE(table.exprcol(2), exprcol);
    if (message.isEmpty()) {
        QCOMPARE(m_boxes.size(), 0);
    } else {
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].title, QString::fromUtf8("Calcul termin\u00e9"));
        QCOMPARE(m_boxes[0].text, message);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        // The progress window is up, at its last row; the calculator is hidden.
        QVERIFY(m_boxes[0].progressVisible);
        // The progress window counts data rows, so its maximum and its final value both equal
        // Rows() - 1 when the box appears.
        QCOMPARE(m_boxes[0].progressMaximum, table.Rows() - 1);
        QCOMPARE(m_boxes[0].progressValue, table.Rows() - 1);
        QVERIFY(!m_boxes[0].calculatorVisible);
    }
}

void TestMachineColumn::columnModeWindow()
{
    ValueTable table;
    table.setExprcol(2, QStringLiteral("C1 + 1"));
    QString title;
    QRect display;
    QList<bool> visible;
    QList<bool> enabled;
    QString shownText;
    runColumn(table, 2, false, [&](Machine *m) {
        const Controls ui(*m);
        // The check below returns from the lambda on failure; closing the window first lets
        // runColumn's modal opening come back instead of hanging.
        if (!ui.missing.isEmpty())
            m->close(); // so that the opening returns
        QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
        title = m->windowTitle();
        display = ui.z1->geometry();
        for (int i = 0; i < 9; ++i) {
            visible.append(ui.Command6[i]->isVisible());
            enabled.append(ui.Command6[i]->isEnabled());
        }
        shownText = ui.z1->toPlainText();
        QCOMPARE(ui.Command6[0]->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(ui.Command6[5]->cursor().shape(), Qt::ArrowCursor);
        m->close();
    });
    QCOMPARE(title, QStringLiteral("Calculer: C3 ="));
    QCOMPARE(display, QRect(16, 8, 273, 81));
    QCOMPARE(visible, QList<bool>(9, true));
    // Only Command6[2], the key of C3, the column being computed, is disabled; the other eight
    // keys stay usable.
    QCOMPARE(enabled, (QList<bool>{true, true, false, true, true, true, true, true, true}));
    QCOMPARE(shownText, QString()); // "Calculer" starts from an empty input
}

void TestMachineColumn::radiansInColumn()
{
    ValueTable table;
    table.setRows(3);
    table.setTextMatrix(1, 0, QStringLiteral("1"));
    table.setTextMatrix(2, 0, QStringLiteral("30"));
    runColumn(table, 1, false,
              [&](Machine *m) { clickKeys(*m, QStringLiteral("rad bsin Command6(0) EXE")); });
    // "rad" switches to radians for this run: sin(1) = 0,841470984807897 and sin(30) =
    // -0,988031624092862.
    QCOMPARE(table.TextMatrix(1, 1), QStringLiteral("0,841470984807897"));
    QCOMPARE(table.TextMatrix(2, 1), QStringLiteral("-0,988031624092862"));
    // A new opening without "rad" gives sin(30) = 0,5 in degrees, so the radian choice does not
    // carry over to the next opening.
    runColumn(table, 1, false,
              [&](Machine *m) { clickKeys(*m, QStringLiteral("bsin Command6(0) EXE")); });
    QCOMPARE(table.TextMatrix(2, 1), QStringLiteral("0,5"));
}

// "Scientifique" keeps 8 significant digits of each row's result.
void TestMachineColumn::scientificInColumn()
{
    ValueTable table;
    table.setRows(2);
    table.setTextMatrix(1, 0, QStringLiteral("3"));
    runColumn(table, 3, false,
              [&](Machine *m) { clickKeys(*m, QStringLiteral("sci 1 div Command6(0) EXE")); });
    // 1 / 3 is kept to eight significant digits here, against fifteen in the free form.
    QCOMPARE(table.TextMatrix(1, 3), QStringLiteral("0,33333333"));
}

void TestMachineColumn::recalculer()
{
    ValueTable table;
    table.setRows(3);
    table.setTextMatrix(1, 0, QStringLiteral("1"));
    table.setTextMatrix(2, 0, QStringLiteral("2"));
    runColumn(table, 2, false,
              [&](Machine *m) { clickKeys(*m, QStringLiteral("Command6(0) multip 2 EXE")); });
    // First run: C1 * 2 on rows of 1 and 2 gives 2 and 4, and the expression is stored for column
    // 2.
    QCOMPARE(table.TextMatrix(2, 2), QStringLiteral("4"));

    // After editing the cells, the stored expression recomputes the column.
    table.setTextMatrix(1, 0, QStringLiteral("5"));
    QString shownText;
    // Reopened with the stored expression: the display shows "C1 * 2", and EXE alone recomputes
    // with the new C1 value, 5 * 2 = 10.
    runColumn(table, 2, true, [&](Machine *m) {
        const Controls ui(*m);
        if (!ui.missing.isEmpty())
            m->close(); // so that the opening returns
        QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
        shownText = ui.z1->toPlainText();
        clickKeys(*m, QStringLiteral("EXE"));
    });
    QCOMPARE(shownText, QStringLiteral("C1 * 2"));
    QCOMPARE(table.TextMatrix(1, 2), QStringLiteral("10"));

    // The expression can be edited first; the edited one is stored.
    runColumn(table, 2, true, [&](Machine *m) { clickKeys(*m, QStringLiteral("plus 1 EXE")); });
    QCOMPARE(table.exprcol(2), QStringLiteral("C1 * 2 + 1"));
    QCOMPARE(table.TextMatrix(1, 2), QStringLiteral("11"));
    QCOMPARE(table.TextMatrix(2, 2), QStringLiteral("5"));
    QCOMPARE(m_boxes.size(), 0);
}

// Typed on the keyboard: "c1" is the key C1, "," the decimal point; the
// column computed cannot be typed either.
void TestMachineColumn::typedColumnReferences()
{
    ValueTable table;
    table.setRows(3);
    table.setTextMatrix(1, 0, QStringLiteral("4"));
    table.setTextMatrix(2, 0, QStringLiteral("0,5"));
    QString afterOwnColumn;
    runColumn(table, 2, false, [&](Machine *m) {
        const Controls ui(*m);
        if (!ui.missing.isEmpty())
            m->close(); // so that the opening returns
        QVERIFY2(ui.missing.isEmpty(), qPrintable(ui.missing));
        // Typing "C3", the column being computed, leaves the display empty.
        QTest::keyClicks(ui.z1, QStringLiteral("C3"));
        afterOwnColumn = ui.z1->toPlainText();
        QTest::keyClicks(ui.z1, QStringLiteral("1,5/c1"));
        // Return ends the input as EXE does: 1.5 / 4 = 0,375 and 1.5 / 0.5 = 3, stored as "1.5 /
        // C1" with a decimal point.
        QTest::keyClick(ui.z1, Qt::Key_Return);
    });
    QCOMPARE(afterOwnColumn, QString());
    QCOMPARE(table.exprcol(2), QStringLiteral("1.5 / C1"));
    QCOMPARE(table.TextMatrix(1, 2), QStringLiteral("0,375"));
    QCOMPARE(table.TextMatrix(2, 2), QStringLiteral("3"));
}

void TestMachineColumn::closingWithoutExeChangesNothing()
{
    ValueTable table;
    table.setTextMatrix(1, 0, QStringLiteral("1"));
    table.setTextMatrix(1, 2, QStringLiteral("7"));
    table.setExprcol(2, QStringLiteral("C1"));
    runColumn(table, 2, true, [&](Machine *m) {
        // The keys change the input, but closing without EXE must leave both the cell (7) and the
        // stored expression ("C1") as they were.
        clickKeys(*m, QStringLiteral("multip 3"));
        m->close();
    });
    QCOMPARE(table.TextMatrix(1, 2), QStringLiteral("7"));
    QCOMPARE(table.exprcol(2), QStringLiteral("C1"));
}

QTEST_MAIN(TestMachineColumn)
#include "tst_machinecolumn.moc"
