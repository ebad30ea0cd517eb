/*
 * Tests ConfigFile against record files of 128-byte records, each holding a 2-byte little-endian
 * length and up to 126 bytes of text. A configuration takes 15 + 9 * rows records: the signature
 * "VERURUZI", three control values, the row count, 9 cells per row, 9 column expressions and the
 * number format. Files are built in memory with RecordBytes, read through a QBuffer under
 * RecordFile, and written through RecordWriter so that the bytes can be checked record by record.
 * Reads return Ok, NotConfiguration or ReadFailure, and a failed read leaves the Configuration
 * untouched.
 */
#include "config/configfile.h"
#include "config/recordbytes.h"
#include "config/recordfile.h"
#include "config/recordwriter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QtTest>

using RecordBytes::configTexts;
using RecordBytes::records;
using ReadStatus = ConfigFile::ReadStatus;

// Lets ReadStatus be used as a data column of the data-driven tests.
Q_DECLARE_METATYPE(ConfigFile::ReadStatus)

namespace {

// The QBuffer points at this local copy of the bytes, which outlives the read. currentRows is the
// row count kept when record 5 gives no usable count.
ReadStatus readBytes(QByteArray bytes, Configuration &config, int currentRows = 11)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    RecordFile file;
    file.setDevice(&buffer);
    return ConfigFile::read(file, currentRows, config);
}

// Row 0 holds titles C1 to C9 and the other cells "row,col"; only column index 3 has an
// expression, and the format is scientific.
Configuration sample(int rows)
{
    Configuration c;
    c.sliderT = 5000;
    c.Slidernb = 1230;
    c.pistonLeft = 400;
    c.Rows = rows;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < Configuration::Cols; ++col)
            c.cells.append(r == 0 ? QStringLiteral("C%1").arg(col + 1)
                                  : QStringLiteral("%1,%2").arg(r).arg(col));
    for (int col = 0; col < Configuration::Cols; ++col)
        c.exprcol.append(col == 3 ? QStringLiteral("C1 * 2 + 3") : QString());
    c.formatnum = QStringLiteral("0.00E+00");
    return c;
}

} // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT
private slots:
    void handMadeFileLoads();
    void writtenFileFollowsTheRecordMap_data();
    void writtenFileFollowsTheRecordMap();
    void controlValues_data();
    void controlValues();
    void rowCount_data();
    void rowCount();
    void damagedFiles_data();
    void damagedFiles();
    void hugeRowCountIsRefusedAtOnce();
    void textsTheFileCannotHold_data();
    void textsTheFileCannotHold();
};

void TestConfigFile::handMadeFileLoads()
{
    Configuration c;
    QCOMPARE(
        ConfigFile::read(QStringLiteral(VZ_SOURCE_DIR "/tests/config/data/exemple.P04"), 11, c),
        ReadStatus::Ok);
    QCOMPARE(c.sliderT, 7069);
    QCOMPARE(c.Slidernb, 2500);
    QCOMPARE(c.pistonLeft, 600.0);
    QVERIFY(c.rowsFromFile);
    QCOMPARE(c.Rows, 3);
    // Three rows of nine cells, titles included.
    QCOMPARE(c.cells.size(), 27);
    QCOMPARE(c.cell(0, 0), QStringLiteral("V (mL)"));
    QCOMPARE(c.cell(0, 2), QStringLiteral("T (°C)"));
    QCOMPARE(c.cell(0, 8), QStringLiteral("n élèves"));
    QCOMPARE(c.cell(1, 0), QStringLiteral("48,1"));
    QCOMPARE(c.cell(2, 1), QStringLiteral("0,93"));
    QCOMPARE(c.cell(2, 8), QString());
    QCOMPARE(c.exprcol, (QStringList{"", "", "C1 * C2", "", "", "", "", "", ""}));
    QCOMPARE(c.formatnum, QStringLiteral("########0.00"));
}

void TestConfigFile::writtenFileFollowsTheRecordMap_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("two rows") << 2;
    QTest::newRow("eleven rows, 114 records") << 11;
    QTest::newRow("101 rows") << 101;
    QTest::newRow("more than the row commands allow") << 150;
}

void TestConfigFile::writtenFileFollowsTheRecordMap()
{
    QFETCH(int, rows);
    const Configuration c = sample(rows);
    RecordWriter writer;
    QVERIFY(ConfigFile::write(c, writer));
    // Five header records, nine per row, nine expressions and one format: for 11 rows that is 114
    // records, or 14592 bytes.
    QCOMPARE(writer.recordCount(), 15 + 9 * rows);
    QCOMPARE(writer.data().size(), (15 + 9 * rows) * 128);
    if (rows == 11)
        QCOMPARE(writer.data().size(), 14592);
    // Each record where the map puts it.
    const QByteArray &d = writer.data();
    // Record n counts from 1; only the low length byte is read, enough for these short texts.
    auto recordAt = [&](int n) {
        const QByteArray r = d.mid((n - 1) * 128, 128);
        return r.mid(2, static_cast<unsigned char>(r[0]));
    };
    QCOMPARE(recordAt(1), QByteArray("VERURUZI"));
    QCOMPARE(recordAt(2), QByteArray(" 5000"));
    QCOMPARE(recordAt(3), QByteArray(" 1230"));
    QCOMPARE(recordAt(4), QByteArray(" 400"));
    QCOMPARE(recordAt(5), " " + QByteArray::number(rows));
    QCOMPARE(recordAt(6), QByteArray("C1"));
    // Row 1, column 4 is record 6 + 9 + 4 = 19.
    QCOMPARE(recordAt(6 + 9 * 1 + 4), QByteArray("1,4"));
    QCOMPARE(recordAt(6 + 9 * (rows - 1) + 8), QByteArray::number(rows - 1) + ",8");
    // The expressions begin right after the last cell record, so record 6 + 9 * rows + c holds
    // column c's expression.
    QCOMPARE(recordAt(6 + 9 * rows + 3), QByteArray("C1 * 2 + 3"));
    QCOMPARE(recordAt(6 + 9 * rows + 4), QByteArray());
    // Offset 9 past the cells is the last record, 15 + 9 * rows, the format.
    QCOMPARE(recordAt(6 + 9 * rows + 9), QByteArray("0.00E+00"));

    // And it reads back the same.
    Configuration back;
    // Read back with the default 11 current rows; record 5 still gives the written count, even for
    // 150 rows.
    QCOMPARE(readBytes(d, back), ReadStatus::Ok);
    QCOMPARE(back.sliderT, c.sliderT);
    QCOMPARE(back.Slidernb, c.Slidernb);
    QCOMPARE(back.pistonLeft, c.pistonLeft);
    QCOMPARE(back.Rows, rows);
    QCOMPARE(back.cells, c.cells);
    QCOMPARE(back.exprcol, c.exprcol);
    QCOMPARE(back.formatnum, c.formatnum);
}

void TestConfigFile::controlValues_data()
{
    QTest::addColumn<QByteArray>("sliderT");
    QTest::addColumn<QByteArray>("slidernb");
    QTest::addColumn<QByteArray>("piston");
    QTest::addColumn<ConfigFile::ReadStatus>("status");
    QTest::addColumn<int>("sliderTValue");
    QTest::addColumn<int>("slidernbValue");
    QTest::addColumn<double>("pistonLeft");

    const auto ok = ReadStatus::Ok;
    const auto bad = ReadStatus::ReadFailure;
    // Accepted ranges: temperature 69 to 8118, amount 500 to 3000, piston 170 to 756.
    QTest::newRow("as saved") << QByteArray(" 7069") << QByteArray(" 2000") << QByteArray(" 565")
                              << ok << 7069 << 2000 << 565.0;
    QTest::newRow("lowest values") << QByteArray(" 69") << QByteArray(" 500") << QByteArray(" 170")
                                   << ok << 69 << 500 << 170.0;
    QTest::newRow("highest values") << QByteArray(" 8118") << QByteArray(" 3000")
                                    << QByteArray(" 756") << ok << 8118 << 3000 << 756.0;
    // A leading blank is optional, and text after the number is ignored.
    QTest::newRow("no blank, trailing text") << QByteArray("7069 K") << QByteArray("2000abc")
                                             << QByteArray("565px") << ok << 7069 << 2000 << 565.0;
    // The two integer values round halves to even (7068.5 to 7068, 2001.5 to 2002); the piston
    // keeps its fraction.
    QTest::newRow("halves round to even") << QByteArray(" 7068.5") << QByteArray(" 2001.5")
                                          << QByteArray(" 565.5") << ok << 7068 << 2002 << 565.5;
    QTest::newRow("exponent form") << QByteArray(" 7.069E+03") << QByteArray(" 2E3")
                                   << QByteArray(" 5.65E2") << ok << 7069 << 2000 << 565.0;
    QTest::newRow("68.6 rounds into range") << QByteArray(" 68.6") << QByteArray(" 2000")
                                            << QByteArray(" 565") << ok << 69 << 2000 << 565.0;
    // The range check applies after rounding: 68.6 gives 69 and passes, 68.5 gives 68 and fails.
    QTest::newRow("68.5 rounds to 68, refused")
        << QByteArray(" 68.5") << QByteArray(" 2000") << QByteArray(" 565") << bad << 0 << 0 << 0.0;
    QTest::newRow("temperature above range")
        << QByteArray(" 8119") << QByteArray(" 2000") << QByteArray(" 565") << bad << 0 << 0 << 0.0;
    QTest::newRow("temperature not a number reads 0")
        << QByteArray("chaud") << QByteArray(" 2000") << QByteArray(" 565") << bad << 0 << 0 << 0.0;
    QTest::newRow("empty temperature")
        << QByteArray() << QByteArray(" 2000") << QByteArray(" 565") << bad << 0 << 0 << 0.0;
    QTest::newRow("amount below range")
        << QByteArray(" 7069") << QByteArray(" 499") << QByteArray(" 565") << bad << 0 << 0 << 0.0;
    QTest::newRow("amount above range")
        << QByteArray(" 7069") << QByteArray(" 3001") << QByteArray(" 565") << bad << 0 << 0 << 0.0;
    QTest::newRow("amount negative")
        << QByteArray(" 7069") << QByteArray("-2000") << QByteArray(" 565") << bad << 0 << 0 << 0.0;
    QTest::newRow("huge amount") << QByteArray(" 7069") << QByteArray(" 1E300")
                                 << QByteArray(" 565") << bad << 0 << 0 << 0.0;
    QTest::newRow("piston left of its limit") << QByteArray(" 7069") << QByteArray(" 2000")
                                              << QByteArray(" 169.9") << bad << 0 << 0 << 0.0;
    // The piston is checked unrounded, so 756.5 is out of range.
    QTest::newRow("piston right of its limit") << QByteArray(" 7069") << QByteArray(" 2000")
                                               << QByteArray(" 756.5") << bad << 0 << 0 << 0.0;
    QTest::newRow("piston not a number")
        << QByteArray(" 7069") << QByteArray(" 2000") << QByteArray("x") << bad << 0 << 0 << 0.0;
    QTest::newRow("piston overflows") << QByteArray(" 7069") << QByteArray(" 2000")
                                      << QByteArray(" 1E999") << bad << 0 << 0 << 0.0;
}

void TestConfigFile::controlValues()
{
    QFETCH(QByteArray, sliderT);
    QFETCH(QByteArray, slidernb);
    QFETCH(QByteArray, piston);
    QFETCH(ConfigFile::ReadStatus, status);
    Configuration c;
    QCOMPARE(readBytes(records(configTexts(11, sliderT, slidernb, piston)), c), status);
    // A refused read leaves nothing worth comparing.
    if (status != ReadStatus::Ok)
        return;
    QTEST(c.sliderT, "sliderTValue");
    QTEST(c.Slidernb, "slidernbValue");
    QTEST(c.pistonLeft, "pistonLeft");
}

void TestConfigFile::rowCount_data()
{
    QTest::addColumn<QByteArray>("record5");
    QTest::addColumn<int>("fileRows"); // rows of cells actually in the file
    QTest::addColumn<int>("currentRows");
    QTest::addColumn<ConfigFile::ReadStatus>("status");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<int>("rows");

    const auto ok = ReadStatus::Ok;
    const auto bad = ReadStatus::ReadFailure;
    // A count of 2 or more is taken from the file, and rowsFromFile is set.
    QTest::newRow("five rows") << QByteArray(" 5") << 5 << 11 << ok << true << 5;
    QTest::newRow("two rows, the fewest") << QByteArray(" 2") << 2 << 11 << ok << true << 2;
    // A count below 2 after rounding, including an unreadable or empty record, keeps currentRows.
    QTest::newRow("record 5 reads 1: current rows kept")
        << QByteArray(" 1") << 7 << 7 << ok << false << 7;
    QTest::newRow("record 5 reads 0") << QByteArray(" 0") << 11 << 11 << ok << false << 11;
    QTest::newRow("record 5 not a number") << QByteArray("beaucoup") << 4 << 4 << ok << false << 4;
    QTest::newRow("record 5 empty") << QByteArray("") << 11 << 11 << ok << false << 11;
    QTest::newRow("negative") << QByteArray("-20") << 11 << 11 << ok << false << 11;
    QTest::newRow("1.4 rounds to 1: current rows kept")
        << QByteArray(" 1.4") << 11 << 11 << ok << false << 11;
    // 2.5 rounds to even, 2, which is accepted.
    QTest::newRow("2.5 rounds to 2") << QByteArray(" 2.5") << 2 << 11 << ok << true << 2;
    // The file holds only 11 rows of cells, so a count of 12 cannot be read.
    QTest::newRow("more rows than records") << QByteArray(" 12") << 11 << 11 << bad << true << 0;
    // With no count in the file, 12 current rows still need more records than the file has.
    QTest::newRow("current rows more than the file holds")
        << QByteArray(" 0") << 11 << 12 << bad << false << 0;
    QTest::newRow("fewer rows than records: the rest ignored")
        << QByteArray(" 3") << 11 << 11 << ok << true << 3;
}

void TestConfigFile::rowCount()
{
    QFETCH(QByteArray, record5);
    QFETCH(int, fileRows);
    QFETCH(int, currentRows);
    QFETCH(ConfigFile::ReadStatus, status);
    QFETCH(bool, fromFile);
    QFETCH(int, rows);
    Configuration c;
    QCOMPARE(readBytes(records(configTexts(fileRows, " 7069", " 2000", " 565", record5)), c,
                       currentRows),
             status);
    if (status != ReadStatus::Ok)
        return;
    QCOMPARE(c.rowsFromFile, fromFile);
    QCOMPARE(c.Rows, rows);
    QCOMPARE(c.cells.size(), rows * 9);
    // The last cell read must be the one of the last row kept.
    QCOMPARE(c.cell(rows - 1, 8),
             rows - 1 == 0 ? QStringLiteral("C9") : QStringLiteral("%1,8").arg(rows - 1));
}

void TestConfigFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ConfigFile::ReadStatus>("status");

    const QByteArray good = records(configTexts(11));
    const auto notConfig = ReadStatus::NotConfiguration;
    const auto bad = ReadStatus::ReadFailure;
    QTest::newRow("empty file") << QByteArray() << notConfig;
    // The signature must match exactly: one other letter, lower case or a trailing blank each make
    // the file no configuration.
    QTest::newRow("other signature") << records({"VERURUZJ"}) + good.mid(128) << notConfig;
    QTest::newRow("signature in small letters")
        << records({"veruruzi"}) + good.mid(128) << notConfig;
    QTest::newRow("signature with a blank") << records({"VERURUZI "}) + good.mid(128) << notConfig;
    QTest::newRow("a text file") << QByteArray("Bonjour, ceci est un texte.\n") << notConfig;
    QTest::newRow("two bytes only") << QByteArray("\x08\0", 2) << notConfig;
    // A length above 126 cannot fit a record, so the first record is not taken for a signature.
    QTest::newRow("signature length above 126")
        << RecordBytes::rawRecord(200, "VERURUZI") + good.mid(128) << notConfig;
    // The right signature followed by nothing is a configuration that cannot be read.
    QTest::newRow("signature only") << records({"VERURUZI"}) << bad;
    QTest::newRow("cut in the cells") << good.left(60 * 128) << bad;
    QTest::newRow("cut before the format") << good.left(113 * 128) << bad;
    // The final record needs only its length and 12 bytes of text, not its filler.
    QTest::newRow("format record without filler")
        << good.left(113 * 128 + 2 + 12) << ReadStatus::Ok;
    QTest::newRow("format record cut in its text") << good.left(113 * 128 + 2 + 5) << bad;
    QByteArray longCell = good;
    // Record 41, a cell, claims 127 bytes, one more than a record can hold.
    longCell.replace(40 * 128, 128, RecordBytes::rawRecord(127, QByteArray(126, '1')));
    QTest::newRow("cell length 127") << longCell << bad;
    QByteArray longFormat = good;
    longFormat.replace(113 * 128, 128, RecordBytes::rawRecord(0xFFFF));
    QTest::newRow("format length 65535") << longFormat << bad;
    // Records past the format are not read.
    QTest::newRow("longer old file: extra records ignored")
        << good + records({"reste", "d'un", "ancien", "fichier"}) << ReadStatus::Ok;
}

void TestConfigFile::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ConfigFile::ReadStatus, status);
    Configuration c;
    // A sentinel: it must stay -1 exactly when the read fails.
    c.sliderT = -1; // untouched unless the read succeeds
    QCOMPARE(readBytes(bytes, c), status);
    QCOMPARE(c.sliderT == -1, status != ReadStatus::Ok);
}

void TestConfigFile::hugeRowCountIsRefusedAtOnce()
{
    QElapsedTimer timer;
    timer.start();
    // Each count needs far more records than the file has, so each read must fail quickly.
    for (const QByteArray rows : {" 1000000000", " 32767", " 1E300", " 40000"}) {
        Configuration c;
        QCOMPARE(readBytes(records(configTexts(11, " 7069", " 2000", " 565", rows)), c),
                 ReadStatus::ReadFailure);
    }
    // Refused from the file's size, without reading or making the rows.
    QVERIFY2(timer.elapsed() < 5000, "a huge row count was read row by row");
}

// Texts that cannot be saved; the detail names the place, with row and column as written in the
// file.
void TestConfigFile::textsTheFileCannotHold_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::newRow("title with a greek letter")
        << 0 << 1 << QStringLiteral("Δp (bar)") << QStringLiteral("titre de la colonne C2");
    QTest::newRow("cell of 127 characters")
        << 3 << 4 << QString(127, u'9') << QStringLiteral("ligne 3, colonne C5");
}

void TestConfigFile::textsTheFileCannotHold()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, what);
    Configuration c = sample(11);
    // Same flat layout as FakeTarget: nine cells per row.
    c.cells[row * 9 + col] = text;
    RecordWriter writer;
    QString detail;
    QVERIFY(!ConfigFile::write(c, writer, &detail));
    QVERIFY2(detail.contains(what), qPrintable(detail));
    if (text.startsWith(u'Δ'))
        QVERIFY(detail.contains(u'Δ'));

    // 126 characters still fit.
    c.cells[row * 9 + col] = QString(126, u'é');
    RecordWriter second;
    QVERIFY(ConfigFile::write(c, second));
}

QTEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
