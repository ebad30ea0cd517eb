// The table as a CSV file: what is written, what is read (the separators,
// decimal marks and quoting of spreadsheets), what is refused and why, and
// the same table read back by LibreOffice Calc.

#include "table/tablecsv.h"
#include "table/valuetable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

QString emptyCells(int n)
{
    return QString(n, u';');
}

// A small table: titles in C1 and C2, three rows, an empty cell.
void fill(ValueTable &table)
{
    table.setRows(4);
    table.setTextMatrix(0, 0, QStringLiteral("V (mL)"));
    table.setTextMatrix(0, 1, QStringLiteral("P (bar)"));
    const QStringList v{"48,1", "24", "12,05"};
    const QStringList p{"1,01", "", "4,04"};
    for (int r = 1; r <= 3; ++r) {
        table.setTextMatrix(r, 0, v.at(r - 1));
        table.setTextMatrix(r, 1, p.at(r - 1));
    }
    table.setTextMatrix(2, 8, QStringLiteral("-1,5E-07"));
}

QStringList cells(const ValueTable &table)
{
    QStringList all;
    for (int r = 0; r < table.Rows(); ++r)
        for (int c = 0; c < ValueTable::Cols; ++c)
            all.append(table.TextMatrix(r, c));
    return all;
}

} // namespace

class TestTableCsv : public QObject
{
    Q_OBJECT

private slots:
    void write();
    void writeQuotes();
    void read_data();
    void read();
    void refused_data();
    void refused();
    void applyReplacesTheTable();
    void loadRefusalChangesNothing();
    void saveAndLoad();
    void saveToAMissingFolder();
    void libreOfficeReadsTheSameTable();
};

void TestTableCsv::write()
{
    ValueTable table;
    fill(table);
    const QByteArray bytes = TableCsv::write(table);
    QVERIFY(bytes.startsWith(Bom));
    const QString text = QString::fromUtf8(bytes.mid(3));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5); // four rows, then the last line break
    QCOMPARE(lines.at(0), QStringLiteral("V (mL);P (bar);C3;C4;C5;C6;C7;C8;C9"));
    QCOMPARE(lines.at(1), QStringLiteral("48,1;1,01") + emptyCells(7));
    QCOMPARE(lines.at(2), QStringLiteral("24;") + emptyCells(7) + QStringLiteral("-1,5E-07"));
    QCOMPARE(lines.at(3), QStringLiteral("12,05;4,04") + emptyCells(7));
    QCOMPARE(lines.at(4), QString());
}

void TestTableCsv::writeQuotes()
{
    ValueTable table;
    table.setRows(2);
    table.setTextMatrix(0, 0, QStringLiteral("a;b"));
    table.setTextMatrix(0, 1, QStringLiteral("dit \"x\""));
    table.setTextMatrix(0, 2, QStringLiteral("θ (°C)"));
    const QString first = QString::fromUtf8(TableCsv::write(table).mid(3)).section(u'\n', 0, 0);
    QCOMPARE(first, QStringLiteral("\"a;b\";\"dit \"\"x\"\"\";θ (°C);C4;C5;C6;C7;C8;C9\r"));
    // And back.
    const TableCsv::ReadResult back = TableCsv::read(TableCsv::write(table), 100);
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(back.table.titles.mid(0, 3), (QStringList{"a;b", "dit \"x\"", "θ (°C)"}));
}

void TestTableCsv::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("titles"); // C1, C2
    QTest::addColumn<QStringList>("rows");   // C1 and C2 of each row, "|" between rows

    const QStringList titles{"V (mL)", "P (bar)"};
    QTest::newRow("spreadsheet: semicolons, decimal comma")
        << QByteArray("V (mL);P (bar)\r\n48,1;1,01\r\n24;2,02\r\n") << titles
        << QStringList{"48,1", "1,01", "24", "2,02"};
    QTest::newRow("byte-order mark") << Bom + "V (mL);P (bar)\n48,1;1,01\n" << titles
                                     << QStringList{"48,1", "1,01"};
    QTest::newRow("commas, decimal point") << QByteArray("V (mL),P (bar)\n48.1,1.01\n") << titles
                                           << QStringList{"48,1", "1,01"};
    QTest::newRow("tabs") << QByteArray("V (mL)\tP (bar)\n48.1\t1,01") << titles
                          << QStringList{"48,1", "1,01"};
    QTest::newRow("quoted cells") << QByteArray("\"V (mL)\";\"P (bar)\"\n\"48,1\";1,01\n")
                                  << titles << QStringList{"48,1", "1,01"};
    QTest::newRow("quoted comma in a comma file")
        << QByteArray("V (mL),P (bar)\n\"48,1\",1.01\n") << titles
        << QStringList{"48,1", "1,01"};
    QTest::newRow("empty cells and an empty row")
        << QByteArray("V (mL);P (bar)\n;1,01\n\n5;\n") << titles
        << QStringList{"", "1,01", "", "", "5", ""};
    QTest::newRow("empty columns beyond the ninth")
        << QByteArray("V (mL);P (bar);;;;;;;;;;;\n1;2;;;;;;;;;;;\n") << titles
        << QStringList{"1", "2"};
    QTest::newRow("exponents and blanks") << QByteArray("V (mL);P (bar)\n 1E3 ;-2,5e-2\n")
                                          << titles << QStringList{"1E3", "-2,5e-2"};
    QTest::newRow("Latin-1 file") << QByteArray("\xb0" "C;P\n1;2\n")
                                  << QStringList{QString::fromUtf8("°C"), "P"}
                                  << QStringList{"1", "2"};
    QTest::newRow("titles only") << QByteArray("V (mL);P (bar)\n") << titles << QStringList();
}

void TestTableCsv::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, rows);
    const TableCsv::ReadResult result = TableCsv::read(bytes, 100);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.table.titles.size(), ValueTable::Cols);
    QCOMPARE(result.table.titles.mid(0, 2), titles);
    QStringList got;
    for (const QStringList &row : result.table.rows) {
        QCOMPARE(row.size(), ValueTable::Cols);
        got << row.at(0).trimmed() << row.at(1).trimmed();
    }
    for (QString &cell : rows)
        cell.replace(u'.', u',');
    QCOMPARE(got, rows);
}

void TestTableCsv::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty file") << QByteArray() << "Ce fichier est vide.";
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                               << "Ce fichier n'est pas un tableau de valeurs (CSV).";
    QTest::newRow("quote never closed") << QByteArray("a;\"b\n1;2\n")
                                        << "Ce fichier n'est pas un tableau de valeurs (CSV).";
    QTest::newRow("ten columns") << QByteArray("1;2;3;4;5;6;7;8;9;10\n")
                                 << "Ce tableau a 10 colonnes: le tableau de valeurs en a 9 au "
                                    "plus.";
    QTest::newRow("ten columns further down")
        << QByteArray("a;b\n1;2\n1;2;3;4;5;6;7;8;9;10\n")
        << "Ce tableau a 10 colonnes: le tableau de valeurs en a 9 au plus.";
    QTest::newRow("too many rows") << QByteArray("a\n1\n2\n3\n4\n")
                                   << "Ce tableau a 4 lignes de valeurs: le tableau de valeurs en "
                                      "a 3 au plus.";
    QTest::newRow("text in a data cell")
        << QByteArray("V;P\n48,1;1,01\n24;abc\n")
        << QString::fromUtf8("La cellule de la ligne 2, colonne C2 (« abc ») n'est pas un "
                             "nombre.");
    QTest::newRow("thousands grouped") << QByteArray("V;P\n1 234,5;1\n")
                                       << QString::fromUtf8("La cellule de la ligne 1, colonne "
                                                            "C1 (« 1 234,5 ») n'est pas un "
                                                            "nombre.");
}

void TestTableCsv::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const TableCsv::ReadResult result = TableCsv::read(bytes, 3);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, error);
}

void TestTableCsv::applyReplacesTheTable()
{
    ValueTable table;
    table.setRows(20);
    table.setTextMatrix(15, 4, QStringLiteral("9"));
    table.setTextMatrix(0, 6, QStringLiteral("ancien"));
    table.setExprcol(2, QStringLiteral("C1 * 2"));
    table.setFormatnum(QStringLiteral("########0.00"));
    const TableCsv::ReadResult result =
        TableCsv::read(QByteArray("V (mL);;P\n48.1;3;1,01\n24;;\n"), 100);
    QVERIFY2(result.ok, qPrintable(result.error));
    TableCsv::apply(result.table, table);
    QCOMPARE(table.Rows(), 3);
    QCOMPARE(cells(table).mid(0, 9), (QStringList{"V (mL)", "C2", "P", "C4", "C5", "C6", "C7",
                                                  "C8", "C9"}));
    QCOMPARE(cells(table).mid(9, 3), (QStringList{"48,10", "3,00", "1,01"}));
    QCOMPARE(cells(table).mid(18, 3), (QStringList{"24,00", "", ""}));
    QCOMPARE(table.exprcol(2), QString());
    QCOMPARE(table.formatnum(), QStringLiteral("########0.00"));
}

void TestTableCsv::loadRefusalChangesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mauvais.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("V;P\n1;2\n3;x\n");
    file.close();
    ValueTable table;
    fill(table);
    table.setExprcol(1, QStringLiteral("C1"));
    const QStringList before = cells(table);
    QString error;
    QVERIFY(!TableCsv::load(path, table, &error));
    QCOMPARE(error,
             QString::fromUtf8("La cellule de la ligne 2, colonne C2 (« x ») n'est pas un nombre."));
    QCOMPARE(cells(table), before);
    QCOMPARE(table.exprcol(1), QStringLiteral("C1"));
    QVERIFY(!TableCsv::load(dir.filePath(QStringLiteral("absent.csv")), table, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(cells(table), before);
}

void TestTableCsv::saveAndLoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mesures.csv"));
    ValueTable table;
    fill(table);
    QString error;
    QVERIFY2(TableCsv::save(table, path, &error), qPrintable(error));
    ValueTable other;
    QVERIFY2(TableCsv::load(path, other, &error), qPrintable(error));
    QCOMPARE(cells(other), cells(table));
}

void TestTableCsv::saveToAMissingFolder()
{
    QTemporaryDir dir;
    ValueTable table;
    QString error;
    QVERIFY(!TableCsv::save(table, dir.filePath(QStringLiteral("absent/x.csv")), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("absent"))));
}

// LibreOffice Calc opens the file as a French user's spreadsheet would
// (semicolons, decimal comma) and writes it back as CSV: the same table,
// numbers read as numbers (text cells alone are quoted in what it writes).
void TestTableCsv::libreOfficeReadsTheSameTable()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/vz-lo-profile-XXXXXX"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lu")));
    ValueTable table;
    fill(table);
    table.setTextMatrix(3, 4, QStringLiteral("0,3333333"));
    QString error;
    const QString path = dir.filePath(QStringLiteral("mesures.csv"));
    QVERIFY2(TableCsv::save(table, path, &error), qPrintable(error));

    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    // A French user's LibreOffice: it writes numbers with a decimal comma.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
    lo.setProcessEnvironment(environment);
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                           QUrl::fromLocalFile(profile.path()).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--norestore"),
                       QStringLiteral("--infilter=CSV:59,34,76,1,,1036"), QStringLiteral("--convert-to"),
                       QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,1036,true"),
                       QStringLiteral("--outdir"), dir.filePath(QStringLiteral("lu")), path});
    QVERIFY(lo.waitForStarted(30000));
    QVERIFY2(lo.waitForFinished(240000), "LibreOffice did not finish");
    const QString written = dir.filePath(QStringLiteral("lu/mesures.csv"));
    QVERIFY2(QFile::exists(written), lo.readAll().constData());
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    QVERIFY2(lines.value(1).startsWith("48,1;1,01;"), bytes.constData());  // numbers, unquoted
    QVERIFY2(lines.value(0).startsWith("\"V (mL)\";\"P (bar)\";"), bytes.constData());

    ValueTable back;
    QVERIFY2(TableCsv::load(written, back, &error), qPrintable(error));
    QCOMPARE(cells(back), cells(table));
}

QTEST_MAIN(TestTableCsv)
#include "tst_tablecsv.moc"
