/*
 * Checks the text TableCopy::cop003Text makes from a ValueTable. Rows are joined by line feeds,
 * cells by tabs, and row 0 holds the titles. The tests also check the current cell after a copy,
 * that a cell still being typed is formatted before it is copied, and the hint shown when a copied
 * picture holds fewer rows than the table.
 */
#include "output/tablecopy.h"
#include "table/valuetable.h"

#include <QtTest>

namespace {

QString emptyRow()
{
    // A row with every cell empty is just its separators, one tab fewer than ValueTable::Cols.
    return QString(ValueTable::Cols - 1, QLatin1Char('\t'));
}

QString titles()
{
    return QStringLiteral("C1\tC2\tC3\tC4\tC5\tC6\tC7\tC8\tC9");
}

} // namespace

class TestTableCopy : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void currentCellAfterwards();
    void cellBeingTypedIsFormattedFirst();
    void pictureHint_data();
    void pictureHint();
};

void TestTableCopy::text_data()
{
    QTest::addColumn<int>("rows");
    // Only the first two commas split an entry, so the text part may itself hold commas, as in
    // "48,1".
    QTest::addColumn<QStringList>("cells"); // "row,col,text"
    QTest::addColumn<QString>("expected");

    QStringList empties;
    for (int r = 1; r < 11; ++r)
        empties << emptyRow();
    // An untouched 11-row table copies as the default titles followed by ten rows of bare tabs.
    QTest::newRow("empty table: titles and tabs")
        << 11 << QStringList() << (titles() + QLatin1Char('\n') + empties.join(QLatin1Char('\n')));

    QTest::newRow("one data row, no line feed after it")
        << 2 << QStringList{QStringLiteral("1,0,48,1"), QStringLiteral("1,8,1,01")}
        << (titles() + QStringLiteral("\n48,1\t\t\t\t\t\t\t\t1,01"));

    QTest::newRow("titles renamed, values kept as written")
        << 3 << QStringList{QStringLiteral("0,0,V (mL)"), QStringLiteral("0,1,p (bar)"),
                            QStringLiteral("1,0,48,1"),   QStringLiteral("1,1,1,01"),
                            QStringLiteral("2,0,24,05"),  QStringLiteral("2,1,2,02")}
        << QStringLiteral("V (mL)\tp (bar)\tC3\tC4\tC5\tC6\tC7\tC8\tC9\n"
                          "48,1\t1,01\t\t\t\t\t\t\t\n"
                          "24,05\t2,02\t\t\t\t\t\t\t");

    // The carriage return is written inside a title cell, which is why the line-count check in
    // text() adds one line for "a\nb".
    QTest::newRow("a carriage return inside a cell becomes a line feed")
        << 2 << QStringList{QStringLiteral("0,4,a\rb")}
        << QStringLiteral("C1\tC2\tC3\tC4\ta\nb\tC6\tC7\tC8\tC9\n") + emptyRow();
}

void TestTableCopy::text()
{
    QFETCH(int, rows);
    QFETCH(QStringList, cells);
    QFETCH(QString, expected);

    ValueTable table;
    QVERIFY(table.setRows(rows));
    for (const QString &cell : cells) {
        // Splits "row,col,text" at its first two commas; the remainder is the cell text, taken
        // verbatim.
        const qsizetype first = cell.indexOf(QLatin1Char(','));
        const qsizetype second = cell.indexOf(QLatin1Char(','), first + 1);
        QVERIFY(table.setTextMatrix(cell.left(first).toInt(),
                                    cell.mid(first + 1, second - first - 1).toInt(),
                                    cell.mid(second + 1)));
    }
    const QString text = TableCopy::cop003Text(table);
    QCOMPARE(text, expected);
    QVERIFY(!text.contains(QLatin1Char('\r')));
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
    // Expects one line feed between each pair of rows and none after the last, plus any that came
    // from a carriage return in a cell.
    QCOMPARE(text.count(QLatin1Char('\n')), rows - 1 + int(text.contains(QLatin1String("a\nb"))));
}

void TestTableCopy::currentCellAfterwards()
{
    ValueTable table;
    // The current cell is moved away from (1, 0) first, so the check after the copy shows that the
    // copy sets it there.
    QVERIFY(table.setCurrentCell(7, 5));
    TableCopy::cop003Text(table);
    QCOMPARE(table.Row(), 1);
    QCOMPARE(table.Col(), 0);
}

void TestTableCopy::cellBeingTypedIsFormattedFirst()
{
    ValueTable table;
    table.setFormatnum(QStringLiteral("########0.000"));
    QVERIFY(table.setCurrentCell(2, 3));
    // Typing "1.5" leaves "1,5" in the cell; the copy must apply the three-decimal format, giving
    // "1,500".
    for (QChar key : QStringLiteral("1.5"))
        table.KeyPress(key);
    QCOMPARE(table.Text(), QStringLiteral("1,5"));
    const QString text = TableCopy::cop003Text(table);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 11);
    // Row 2, column 3: three tabs before the value and five after it.
    QCOMPARE(lines.at(2), QStringLiteral("\t\t\t1,500\t\t\t\t\t"));
}

void TestTableCopy::pictureHint_data()
{
    QTest::addColumn<int>("rowsInPicture");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("hint");
    QTest::newRow("whole table") << 11 << 11 << "copié";
    // The hint counts rows without the title row: 1927 in the picture of 2000 is reported as 1926
    // of 1999. When both counts match, the given text comes back unchanged.
    QTest::newRow("cut") << 1927 << 2000
                         << "L'image est copiée avec les 1926 premières lignes du tableau sur "
                            "1999: les autres applications n'acceptent pas d'image plus haute.";
}

void TestTableCopy::pictureHint()
{
    QFETCH(int, rowsInPicture);
    QFETCH(int, rows);
    QFETCH(QString, hint);
    QCOMPARE(TableCopy::pictureHint(QStringLiteral("copié"), rowsInPicture, rows), hint);
}

QTEST_MAIN(TestTableCopy)
#include "tst_tablecopy.moc"
