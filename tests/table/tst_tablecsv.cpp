// The table as a CSV file: what is written, what is read (the separators,
// decimal marks and quoting of spreadsheets), what is refused and why, and
// the same table read back by LibreOffice Calc.

#include "platform/hostilefiles.h"
#include "table/tablecsv.h"
#include "table/valuetable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The three bytes TableCsv::write puts before the text; write checks them and strips them with
// mid(3) before splitting lines, and read_data prepends them to show that read skips them.
const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");
// The refusal read gives for bytes it cannot take as a table; refused_data uses it for a lone
// byte-order mark and for cut UTF-16, while the other rows spell the same text out.
const QString NotATableText = QStringLiteral("Ce fichier n'est pas un tableau de valeurs (CSV).");

// n separators follow a filled cell as n empty cells: a row with C1 and C2 filled and C3 to C9
// empty ends with seven semicolons, so emptyCells(7) completes a nine-column line.
QString emptyCells(int n)
{
    return QString(n, u';');
}

// A small table: titles in C1 and C2, three rows, an empty cell.
void fill(ValueTable &table)
{
    // Row 0 holds the titles, so four rows give three data rows; untitled columns keep their C3 to
    // C9 default titles, as the first line expected in write shows.
    table.setRows(4);
    table.setTextMatrix(0, 0, QStringLiteral("V (mL)"));
    table.setTextMatrix(0, 1, QStringLiteral("P (bar)"));
    // Row 2 has an empty P cell, so its written line has two separators in a row after 24.
    const QStringList v{"48,1", "24", "12,05"};
    const QStringList p{"1,01", "", "4,04"};
    for (int r = 1; r <= 3; ++r) {
        table.setTextMatrix(r, 0, v.at(r - 1));
        table.setTextMatrix(r, 1, p.at(r - 1));
    }
    // A negative number in exponent form in C9, the last column, so written lines reach the ninth
    // cell and the round trips cover a form unlike the other cells.
    table.setTextMatrix(2, 8, QStringLiteral("-1,5E-07"));
}

// WriteBom makes the encoded bytes start with the byte-order mark of the chosen endianness; read
// is given only the bytes and a limit, so it must find the encoding from them.
QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

// `n` lines of one number each.
QByteArray numberLines(int n)
{
    // Each line holds its own index, 1 to n, ended by a bare line feed;
    // loadTakesNoMoreRowsThanTheTable relies on row r holding r to check the last row.
    QByteArray lines;
    for (int i = 1; i <= n; ++i)
        lines += QByteArray::number(i) + "\n";
    return lines;
}

// True only if the file opened and every byte was written; a short write counts as failure, so a
// QVERIFY on it catches a truncated fixture.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Flattens the table row by row, nine cells a row, so index r * 9 + c is cell (r, c): mid(9, 3) is
// row 1's first three cells and mid(18, 3) row 2's. Comparing two such lists also compares row
// counts.
QStringList cells(const ValueTable &table)
{
    QStringList all;
    for (int r = 0; r < table.Rows(); ++r)
        for (int c = 0; c < ValueTable::Cols; ++c)
            all.append(table.TextMatrix(r, c));
    return all;
}

} // namespace

// Each slot builds its own ValueTable and, where a file is needed, its own temporary directory, so
// no slot depends on another having run.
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
    void titlesAConfigurationCannotHold_data();
    void titlesAConfigurationCannotHold();
    void applyReplacesTheTable();
    void loadRefusalChangesNothing();
    void loadRefusesWhatIsNoRegularFile_data();
    void loadRefusesWhatIsNoRegularFile();
    void loadTakesNoMoreRowsThanTheTable_data();
    void loadTakesNoMoreRowsThanTheTable();
    void exportThenImportGivesTheSameTable_data();
    void exportThenImportGivesTheSameTable();
    void saveAndLoad();
    void saveToAMissingFolder();
    void libreOfficeReadsTheSameTable();
};

void TestTableCsv::write()
{
    ValueTable table;
    fill(table);
    // The output is the byte-order mark, then UTF-8 text with CRLF line ends, semicolons between
    // cells and a decimal comma.
    const QByteArray bytes = TableCsv::write(table);
    QVERIFY(bytes.startsWith(Bom));
    const QString text = QString::fromUtf8(bytes.mid(3));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5); // four rows, then the last line break
    // Columns without a title are written under their default names, C3 to C9, not as empty cells.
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
    // section on '\n' keeps the '\r' of the CRLF line end, hence the \r closing the expected line.
    const QString first = QString::fromUtf8(TableCsv::write(table).mid(3)).section(u'\n', 0, 0);
    // A cell holding the separator or a quote is wrapped in quotes with each inner quote doubled;
    // θ and ° need no quoting and pass as UTF-8.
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
    // Each row gives a whole file, the expected C1 and C2 titles, then C1 and C2 of every data row
    // flattened in order; read compares only those two columns.
    QTest::newRow("spreadsheet: semicolons, decimal comma")
        << QByteArray("V (mL);P (bar)\r\n48,1;1,01\r\n24;2,02\r\n") << titles
        << QStringList{"48,1", "1,01", "24", "2,02"};
    QTest::newRow("byte-order mark") << Bom + "V (mL);P (bar)\n48,1;1,01\n" << titles
                                     << QStringList{"48,1", "1,01"};
    // A comma separator comes with a decimal point; the expected cells may keep the point because
    // read() turns every '.' in the expected list into ',' before comparing.
    QTest::newRow("commas, decimal point") << QByteArray("V (mL),P (bar)\n48.1,1.01\n") << titles
                                           << QStringList{"48,1", "1,01"};
    // Tabs separate the cells; the last line has no line break and is still a row, and it mixes a
    // point and a comma as decimal marks.
    QTest::newRow("tabs") << QByteArray("V (mL)\tP (bar)\n48.1\t1,01") << titles
                          << QStringList{"48,1", "1,01"};
    QTest::newRow("quoted cells") << QByteArray("\"V (mL)\";\"P (bar)\"\n\"48,1\";1,01\n")
                                  << titles << QStringList{"48,1", "1,01"};
    // Inside quotes the comma belongs to the cell, even in a file whose separator is the comma.
    QTest::newRow("quoted comma in a comma file")
        << QByteArray("V (mL),P (bar)\n\"48,1\",1.01\n") << titles
        << QStringList{"48,1", "1,01"};
    // The empty line between rows is kept as a row of empty cells, so three data rows come back,
    // the middle one blank.
    QTest::newRow("empty cells and an empty row")
        << QByteArray("V (mL);P (bar)\n;1,01\n\n5;\n") << titles
        << QStringList{"", "1,01", "", "", "5", ""};
    // Empty columns past C9 are dropped, while ten filled ones are refused in refused_data.
    QTest::newRow("empty columns beyond the ninth")
        << QByteArray("V (mL);P (bar);;;;;;;;;;;\n1;2;;;;;;;;;;;\n") << titles
        << QStringList{"1", "2"};
    // read() trims each cell before comparing, so only the exponent forms matter here: 1E3 and
    // -2,5e-2 are taken as numbers.
    QTest::newRow("exponents and blanks") << QByteArray("V (mL);P (bar)\n 1E3 ;-2,5e-2\n")
                                          << titles << QStringList{"1E3", "-2,5e-2"};
    // The file is not valid UTF-8; the expected titles give the characters read must make of its
    // single bytes, and °C being text makes the first line titles.
    QTest::newRow("Latin-1 file") << QByteArray("\xb0" "C;P\n1;2\n")
                                  << QStringList{QString::fromUtf8("°C"), "P"}
                                  << QStringList{"1", "2"};
    // A second single-byte file whose expected titles pin down how read decodes bytes that this
    // row and the previous one together cover.
    QTest::newRow("Windows-1252 file")
        << QByteArray("Volume d\x92"
                      "air;\x8C"
                      "uf\n1;2\n")
        << QStringList{QString::fromUtf8("Volume d’air"), QString::fromUtf8("Œuf")}
        << QStringList{"1", "2"};
    // The same text encoded both ways; only the byte order and its mark differ, and both must give
    // the same titles and cells.
    const QString text = QStringLiteral("V (mL);P (bar)\r\n48,1;1,01\r\n");
    QTest::newRow("UTF-16, little-endian")
        << utf16(text, QStringConverter::Utf16LE) << titles << QStringList{"48,1", "1,01"};
    QTest::newRow("UTF-16, big-endian")
        << utf16(text, QStringConverter::Utf16BE) << titles << QStringList{"48,1", "1,01"};
    // Only the leading mark is taken as a byte-order mark; the U+FEFF right after it is text and
    // stays at the start of the C1 title.
    QTest::newRow("a title that starts with U+FEFF keeps it")
        << Bom + QString(QChar(0xFEFF)).toUtf8() + "V (mL);P (bar)\n1;2\n"
        << QStringList{QChar(0xFEFF) + QStringLiteral("V (mL)"), "P (bar)"}
        << QStringList{"1", "2"};
    // When every cell of the first line is a number, the line is data and the titles come back
    // empty.
    QTest::newRow("a first line of numbers is data, not titles")
        << QByteArray("48,1;1,01\n24;\n") << QStringList{"", ""}
        << QStringList{"48,1", "1,01", "24", ""};
    // Empty cells do not make a line titles: this line still counts as numbers and gives one data
    // row, with 1.5 read as 1,5.
    QTest::newRow("a first line of numbers and empty cells")
        << QByteArray(";1.5;;\n") << QStringList{"", ""} << QStringList{"", "1,5"};
    // One cell that is not a number is enough to make the whole first line titles, the number in
    // it included.
    QTest::newRow("a first line with one title is titles")
        << QByteArray("1;P (bar)\n2;3\n") << QStringList{"1", "P (bar)"} << QStringList{"2", "3"};
    // Blank lines at the end, with LF or CRLF, add no rows, unlike blank lines between rows, which
    // refused_data counts.
    QTest::newRow("blank lines after the last row are no rows")
        << QByteArray("V (mL);P (bar)\n1;2\n3;4\n5;6\n\n\r\n\n") << titles
        << QStringList{"1", "2", "3", "4", "5", "6"};
    // The bound is inclusive: a title of exactly MaxCellLength characters is taken whole.
    QTest::newRow("a title of the longest length")
        << QByteArray(QByteArray(TableCsv::MaxCellLength, 'x') + ";P (bar)\n1;2\n")
        << QStringList{QString(TableCsv::MaxCellLength, u'x'), "P (bar)"} << QStringList{"1", "2"};
}

void TestTableCsv::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, rows);
    // A limit of 3 data rows, which every row above fits and which refused_data exceeds with four.
    const TableCsv::ReadResult result = TableCsv::read(bytes, 3);
    QVERIFY2(result.ok, qPrintable(result.error));
    // Whatever the file's width, titles and every row are padded to the table's nine columns.
    QCOMPARE(result.table.titles.size(), ValueTable::Cols);
    QCOMPARE(result.table.titles.mid(0, 2), titles);
    QStringList got;
    for (const QStringList &row : result.table.rows) {
        QCOMPARE(row.size(), ValueTable::Cols);
        got << row.at(0).trimmed() << row.at(1).trimmed();
    }
    // read gives data cells with a decimal comma, so the expected list is converted the same way
    // before the comparison.
    for (QString &cell : rows)
        cell.replace(u'.', u',');
    QCOMPARE(got, rows);
}

void TestTableCsv::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    // The empty file has its own message, distinct from the ones for a lone byte-order mark or for
    // blank lines.
    QTest::newRow("empty file") << QByteArray() << "Ce fichier est vide.";
    // The length 16 is passed so the zero bytes stay in the array instead of ending it.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                               << "Ce fichier n'est pas un tableau de valeurs (CSV).";
    // A quote opened and never closed takes in the rest of the file, so the whole is refused as
    // not a table.
    QTest::newRow("quote never closed") << QByteArray("a;\"b\n1;2\n")
                                        << "Ce fichier n'est pas un tableau de valeurs (CSV).";
    // Ten cells on one line exceed the nine columns; the message gives the count found and the
    // limit.
    QTest::newRow("ten columns") << QByteArray("1;2;3;4;5;6;7;8;9;10\n")
                                 << "Ce tableau a 10 colonnes: le tableau de valeurs en a 9 au "
                                    "plus.";
    // The column count is checked on every line, not just the first.
    QTest::newRow("ten columns further down")
        << QByteArray("a;b\n1;2\n1;2;3;4;5;6;7;8;9;10\n")
        << "Ce tableau a 10 colonnes: le tableau de valeurs en a 9 au plus.";
    // With the limit of 3, the four lines after the title line are four data rows, one too many.
    QTest::newRow("too many rows") << QByteArray("a\n1\n2\n3\n4\n")
                                   << "Ce tableau a 4 lignes de valeurs: le tableau de valeurs en "
                                      "a 3 au plus.";
    // Data cells must be numbers; the message names the data row counted from 1 after the titles,
    // the column as C1 to C9, and quotes the cell.
    QTest::newRow("text in a data cell")
        << QByteArray("V;P\n48,1;1,01\n24;abc\n")
        << QString::fromUtf8("La cellule de la ligne 2, colonne C2 (« abc ») n'est pas un "
                             "nombre.");
    // A space grouping thousands is not accepted, so such a cell is refused as text.
    QTest::newRow("thousands grouped") << QByteArray("V;P\n1 234,5;1\n")
                                       << QString::fromUtf8("La cellule de la ligne 1, colonne "
                                                            "C1 (« 1 234,5 ») n'est pas un "
                                                            "nombre.");
    const QString noRow = QStringLiteral("Ce fichier ne contient aucune ligne de valeurs.");
    // A title line with no data row after it is refused.
    QTest::newRow("titles only") << QByteArray("V (mL);P (bar)\n") << noRow;
    // A single line of text is taken as a title line, so it is refused for having no rows rather
    // than as not a table; its byte that is not UTF-8 does not change that.
    QTest::newRow("a one-line note") << QByteArray("Penser aux mesures de la s\xE9"
                                                   "ance, puis au graphe.")
                                     << noRow;
    // A byte-order mark with nothing after it is refused as not a table, not as an empty file.
    QTest::newRow("a byte-order mark alone") << Bom << NotATableText;
    // Lines holding nothing give no rows, the same outcome as titles only.
    QTest::newRow("blank lines") << QByteArray("\n\r\n\n") << noRow;
    // Without a title line all four number lines are data rows, so the count is 4, not 3.
    QTest::newRow("a first line of numbers counts as a row")
        << numberLines(4)
        << "Ce tableau a 4 lignes de valeurs: le tableau de valeurs en a 3 au plus.";
    // The message counts every row, 1000, instead of stopping at the first past the limit.
    QTest::newRow("a thousand rows, counted")
        << "a\n" + numberLines(1000)
        << "Ce tableau a 1000 lignes de valeurs: le tableau de valeurs en a 3 au plus.";
    // Rows past the limit are counted but not checked: the text row x;y and the 21-cell line would
    // each be refused on their own, yet the message is the row limit with 5 rows.
    QTest::newRow("rows past the limit are not read")
        << "a\n" + numberLines(3) + "x;y\n" + QByteArray(20, ';') + "z\n"
        << "Ce tableau a 5 lignes de valeurs: le tableau de valeurs en a 3 au plus.";
    // Blank lines between data rows are rows: 1, two blank lines and 2 make four.
    QTest::newRow("empty lines between rows count")
        << QByteArray("a\n1\n\n\n2\n")
        << "Ce tableau a 4 lignes de valeurs: le tableau de valeurs en a 3 au plus.";
    // The 1001 cells of the title line are reported exactly, not capped at the limit.
    QTest::newRow("a thousand columns") << "a" + QByteArray(1000, ';') + "b\n1\n"
                                        << "Ce tableau a 1001 colonnes: le tableau de valeurs en "
                                           "a 9 au plus.";
    // Long cells are quoted by their first 40 characters followed by the ellipsis character
    // U+2026.
    const QString forty = QString(40, u'x') + QChar(0x2026);
    // A million bytes with no separator or line break make one title cell, refused for its length
    // and named as C1.
    QTest::newRow("a long title is quoted by its beginning")
        << QByteArray(1000000, 'x')
        << QString::fromUtf8("Le titre de la colonne C1 a plus de 256 caractères (« %1 »).")
               .arg(forty);
    // Length is checked on quoted data cells too, and the 300-character cell is quoted in the same
    // shortened way.
    QTest::newRow("a long quoted cell further on")
        << "a;b\n1;\"" + QByteArray(300, 'x') + "\"\n"
        << QString::fromUtf8("La cellule de la ligne 1, colonne C2 a plus de 256 caractères "
                             "(« %1 »).")
               .arg(forty);
    // A 200-character text cell is under the length limit, so it is refused as not a number, yet
    // its quote in the message is still cut to 40 characters.
    QTest::newRow("a text cell is quoted by its beginning")
        << "a;b\n1;2\n;" + QByteArray(200, 'x') + "\n"
        << QString::fromUtf8("La cellule de la ligne 2, colonne C2 (« %1 ») n'est pas un "
                             "nombre.")
               .arg(forty);
    // A quoted line break stays inside the cell; the message shows it as a space so the message
    // keeps to one line.
    QTest::newRow("quoted line breaks are quoted on one line")
        << QByteArray("a\n\"x\ny\"\n")
        << QString::fromUtf8("La cellule de la ligne 1, colonne C1 (« x y ») n'est pas un "
                             "nombre.");
    // An odd byte count cannot be whole UTF-16 code units, so the bytes are refused as not a
    // table.
    QTest::newRow("UTF-16 cut in the middle of a character")
        << utf16(QStringLiteral("a;b\n1;2\n"), QStringConverter::Utf16LE).chopped(1)
        << NotATableText;
    // A lone half of a surrogate pair at the end is refused the same way.
    QTest::newRow("UTF-16 with half a surrogate pair")
        << utf16(QStringLiteral("a;b\n1;2\n"), QStringConverter::Utf16LE) + QByteArray("\x00\xD8", 2)
        << NotATableText;
}

void TestTableCsv::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // Every refusal is checked with the same limit of 3 data rows.
    const TableCsv::ReadResult result = TableCsv::read(bytes, 3);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, error);
}

// Titles a configuration file cannot save are taken, with a warning that
// says which and what to do.
void TestTableCsv::titlesAConfigurationCannotHold_data()
{
    QTest::addColumn<QByteArray>("firstLine");
    QTest::addColumn<QString>("warning");
    // The C3 title, with €, curly quotes and œ, draws no warning, so only C2's characters that the
    // .P04 files cannot store are listed, in the order they appear.
    QTest::newRow("Windows-1252 titles")
        << QString::fromUtf8("V (mL);θ ≠ T;€ “x” œ").toUtf8()
        << QString::fromUtf8("Le titre de la colonne C2 (« θ ≠ T ») contient "
                             "θ, ≠, que les fichiers de configuration (.P04) "
                             "ne peuvent pas enregistrer: le renommer "
                             "(« Nommer C2 ») avant d'enregistrer la "
                             "configuration.");
    // Each title at fault gets its own sentence, joined by a line break; the empty C2 title
    // between them draws nothing.
    QTest::newRow("two titles") << QString::fromUtf8("Δθ (K);;ΔV").toUtf8()
                                << QString::fromUtf8(
                                       "Le titre de la colonne C1 (« Δθ (K) ») contient Δ, θ, "
                                       "que les fichiers de configuration (.P04) ne peuvent pas "
                                       "enregistrer: le renommer (« Nommer C1 ») avant "
                                       "d'enregistrer la configuration.\n"
                                       "Le titre de la colonne C3 (« ΔV ») contient Δ, que les "
                                       "fichiers de configuration (.P04) ne peuvent pas "
                                       "enregistrer: le renommer (« Nommer C3 ») avant "
                                       "d'enregistrer la configuration.");
    // Over 126 characters the warning is about length and quotes the title cut to 40 characters
    // and an ellipsis; exactly 126, the next row, gives no warning.
    QTest::newRow("127 characters")
        << "P;" + QByteArray(127, 'y')
        << QString::fromUtf8("Le titre de la colonne C2 (« %1 ») a plus de 126 caractères, la "
                             "limite d'un titre dans les fichiers de configuration (.P04): le "
                             "renommer (« Nommer C2 ») avant d'enregistrer la configuration.")
               .arg(QString(40, u'y') + QChar(0x2026));
    QTest::newRow("126 characters") << "P;" + QByteArray(126, 'y') << QString();
}

void TestTableCsv::titlesAConfigurationCannotHold()
{
    QFETCH(QByteArray, firstLine);
    QFETCH(QString, warning);
    // A data row after the first line makes it a title line, so the titles below are read as
    // titles.
    const TableCsv::ReadResult result = TableCsv::read(firstLine + "\n1;2\n", 100);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.warning, warning);
    // The title is kept as read, not changed to fit the configuration file.
    QCOMPARE(result.table.titles.first(), QString::fromUtf8(firstLine.split(';').first()));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("titres.csv"));
    QVERIFY(writeFile(path, firstLine + "\n1;2\n"));
    ValueTable table;
    QString error;
    // said starts non-empty, so the comparison shows load overwrites it, with an empty string when
    // there is no warning.
    QString said = QStringLiteral("left over");
    QVERIFY2(TableCsv::load(path, table, &error, &said), qPrintable(error));
    QCOMPARE(said, warning);
}

void TestTableCsv::applyReplacesTheTable()
{
    ValueTable table;
    // The old table differs from the file in row count, a stray cell, a title, an expression and
    // its number format.
    table.setRows(20);
    table.setTextMatrix(15, 4, QStringLiteral("9"));
    table.setTextMatrix(0, 6, QStringLiteral("ancien"));
    table.setExprcol(2, QStringLiteral("C1 * 2"));
    table.setFormatnum(QStringLiteral("########0.00"));
    const TableCsv::ReadResult result =
        TableCsv::read(QByteArray("V (mL);;P\n48.1;3;1,01\n24;;\n"), 100);
    QVERIFY2(result.ok, qPrintable(result.error));
    TableCsv::apply(result.table, table);
    // Rows now come from the file: one title row and two data rows, the 20 old rows gone.
    QCOMPARE(table.Rows(), 3);
    // A title left empty in the file becomes the column's default name, C2, and the old C7 title
    // is replaced by its default.
    QCOMPARE(cells(table).mid(0, 9), (QStringList{"V (mL)", "C2", "P", "C4", "C5", "C6", "C7",
                                                  "C8", "C9"}));
    // Cells are written in the table's own two-decimal format, whatever decimal mark the file
    // used: 48.1 becomes 48,10.
    QCOMPARE(cells(table).mid(9, 3), (QStringList{"48,10", "3,00", "1,01"}));
    // Empty cells stay empty rather than being formatted as zero.
    QCOMPARE(cells(table).mid(18, 3), (QStringList{"24,00", "", ""}));
    // The old expression of C3 is cleared; the number format is the one setting kept.
    QCOMPARE(table.exprcol(2), QString());
    QCOMPARE(table.formatnum(), QStringLiteral("########0.00"));
}

void TestTableCsv::loadRefusalChangesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mauvais.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Row 2 has text in C2, so the refusal comes only after the earlier rows were read.
    file.write("V;P\n1;2\n3;x\n");
    file.close();
    ValueTable table;
    fill(table);
    // An expression as well, to show a refused load leaves expressions unchanged along with cells.
    table.setExprcol(1, QStringLiteral("C1"));
    const QStringList before = cells(table);
    QString error;
    QVERIFY(!TableCsv::load(path, table, &error));
    QCOMPARE(error,
             QString::fromUtf8("La cellule de la ligne 2, colonne C2 (« x ») n'est pas un nombre."));
    QCOMPARE(cells(table), before);
    QCOMPARE(table.exprcol(1), QStringLiteral("C1"));
    // A missing file is refused with a message and also leaves the table as it was.
    QVERIFY(!TableCsv::load(dir.filePath(QStringLiteral("absent.csv")), table, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(cells(table), before);
}

// Whatever is no regular file of a table's size is refused at once, naming
// the file, without reading it: the table stays as it was.
void TestTableCsv::loadRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("says");
    using K = HostileFiles::Kind;
    // The expected words are part of the French message, which must also name the path in native
    // form.
    QTest::newRow("link to /dev/zero")
        << int(K::EndlessDevice) << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("named pipe") << int(K::Pipe) << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("socket") << int(K::Socket) << QStringLiteral("n'est pas un fichier ordinaire");
    QTest::newRow("folder") << int(K::Folder) << QStringLiteral("est un dossier");
    QTest::newRow("unreadable") << int(K::Unreadable) << QString::fromUtf8("ne peut pas être lu");
    // A file one byte larger than MaxFileBytes is refused by its size.
    QTest::newRow("one byte over")
        << int(K::OneByteOver) << QString::fromUtf8("le tableau importé ne peut pas dépasser");
}

void TestTableCsv::loadRefusesWhatIsNoRegularFile()
{
    QFETCH(int, kind);
    QFETCH(QString, says);
    QTemporaryDir dir;
    // The folder is opened to others so the load done with dropped privileges below can reach the
    // path.
    QVERIFY(HostileFiles::openToOthers(dir.path()));
    const QString path = dir.filePath(QStringLiteral("mesures.csv"));
    // MaxFileBytes is passed so the OneByteOver kind can size its file from it.
    QVERIFY(HostileFiles::make(HostileFiles::Kind(kind), path, TableCsv::MaxFileBytes));
    ValueTable table;
    fill(table);
    const QStringList before = cells(table);
    QString error;
    bool loaded = true;
    {
        // Only the load runs as the learner, inside this block; the checks below run after the
        // scope ends.
        HostileFiles::DroppedPrivileges asLearner;
        loaded = TableCsv::load(path, table, &error);
    }
    QVERIFY(!loaded);
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY2(error.contains(says), qPrintable(error));
    QCOMPARE(cells(table), before);
    // Refusing without reading keeps the peak under 200 MB, which reading an endless device could
    // not do.
    QVERIFY(HostileFiles::peakMemoryMegabytes() < 200);
}

// The table holds 100 data rows: a file of more is refused whole, saying
// the limit, and the table stays as it was.
void TestTableCsv::loadTakesNoMoreRowsThanTheTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows"); // the table's Rows() after, 0 when refused
    QTest::addColumn<QString>("error");
    // With or without a title line, 100 data rows fill the table to 101 rows with titles, the load
    // limit being 100.
    QTest::newRow("100 rows") << "V\n" + numberLines(100) << 101 << QString();
    QTest::newRow("100 rows without titles") << numberLines(100) << 101 << QString();
    // One row over the limit is refused whether or not a title line is there.
    QTest::newRow("101 rows")
        << "V\n" + numberLines(101) << 0
        << "Ce tableau a 101 lignes de valeurs: le tableau de valeurs en a 100 au plus.";
    QTest::newRow("101 rows without titles")
        << numberLines(101) << 0
        << "Ce tableau a 101 lignes de valeurs: le tableau de valeurs en a 100 au plus.";
    QTest::newRow("1 000 rows")
        << "V\n" + numberLines(1000) << 0
        << "Ce tableau a 1000 lignes de valeurs: le tableau de valeurs en a 100 au plus.";
}

void TestTableCsv::loadTakesNoMoreRowsThanTheTable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mesures.csv"));
    QVERIFY(writeFile(path, bytes));
    ValueTable table;
    fill(table);
    const QStringList before = cells(table);
    QString said;
    // load succeeds only where rows is above zero, and said must then stay empty.
    QCOMPARE(TableCsv::load(path, table, &said), rows > 0);
    QCOMPARE(said, error);
    if (rows == 0) {
        QCOMPARE(cells(table), before);
    } else {
        QCOMPARE(table.Rows(), rows);
        // numberLines puts r in data row r, so the last row holds rows - 1: 100 in row 100 of 101.
        QCOMPARE(table.TextMatrix(rows - 1, 0), QString::number(rows - 1));
    }
}

// What is exported reads back as the same table: titles of any text, cells
// in every format, the largest table.
void TestTableCsv::exportThenImportGivesTheSameTable_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("column"); // C1's data cells
    QTest::addColumn<QString>("format");
    // A title that is only U+FEFF must also come back, not be taken as a byte-order mark.
    QTest::newRow("a title that starts with U+FEFF")
        << QStringList{QChar(0xFEFF) + QStringLiteral("V"), QString(QChar(0xFEFF))}
        << QStringList{"1"} << QString();
    // Each title needs quoting or has blanks that must survive; " espace " shows titles are not
    // trimmed.
    QTest::newRow("titles with separators, quotes, line breaks")
        << QStringList{"a;b", "\"x\"", "l1\nl2", "t\tu", "v,w", " espace "} << QStringList{"1"}
        << QString();
    // Values with large and small exponents must read back with the same digits.
    QTest::newRow("numbers at the top of a decade")
        << QStringList{} << QStringList{"1E+28", "9,56E-10", "-3,402823E+38", "1E-45"} << QString();
    QTest::newRow("scientific format")
        << QStringList{} << QStringList{"1,000E+28", "-2,500E-03", "-3,403E+38"} << QStringLiteral("0.000E+00");
    // 100 data rows is the table's limit, so the largest table fits; with the two-decimal format
    // each cell reads r,50.
    QStringList hundred;
    for (int r = 1; r <= 100; ++r)
        hundred.append(QString::number(r) + QStringLiteral(",50"));
    QTest::newRow("100 rows") << QStringList{} << hundred << QStringLiteral("########0.00");
    // Written as lines of separators, not blank lines, so the four empty rows are kept on reading.
    QTest::newRow("empty rows") << QStringList{} << QStringList{"", "", "", ""} << QString();
}

void TestTableCsv::exportThenImportGivesTheSameTable()
{
    QFETCH(QStringList, titles);
    QFETCH(QStringList, column);
    QFETCH(QString, format);
    ValueTable table;
    // back gets the same format below, since load writes cells in the destination table's format.
    table.setFormatnum(format);
    // One row for the titles plus one per data cell.
    table.setRows(int(column.size()) + 1);
    for (int c = 0; c < titles.size(); ++c)
        table.setTextMatrix(0, c, titles.at(c));
    for (int r = 0; r < column.size(); ++r)
        table.setTextMatrix(r + 1, 0, column.at(r));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aller-retour.csv"));
    QString error;
    QVERIFY2(TableCsv::save(table, path, &error), qPrintable(error));
    ValueTable back;
    back.setFormatnum(format);
    QVERIFY2(TableCsv::load(path, back, &error), qPrintable(error));
    QCOMPARE(cells(back), cells(table));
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
    // The missing folder is not created: save fails with a message and leaves nothing behind.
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
    // Skipped where no soffice executable is on the path.
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    // A fresh profile directory, passed as UserInstallation, so the run neither uses nor changes
    // an existing LibreOffice profile.
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/vz-lo-profile-XXXXXX"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lu")));
    ValueTable table;
    fill(table);
    // A seven-decimal value in C5 checks that such digits survive the trip through LibreOffice.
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
    // Headless conversion reads the saved file and writes a CSV of the same name into lu.
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                           QUrl::fromLocalFile(profile.path()).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--norestore"),
                       QStringLiteral("--infilter=CSV:59,34,76,1,,1036"), QStringLiteral("--convert-to"),
                       QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,1036,true"),
                       QStringLiteral("--outdir"), dir.filePath(QStringLiteral("lu")), path});
    // Generous timeouts: 30 s to start, 4 min to finish.
    QVERIFY(lo.waitForStarted(30000));
    QVERIFY2(lo.waitForFinished(240000), "LibreOffice did not finish");
    const QString written = dir.filePath(QStringLiteral("lu/mesures.csv"));
    // On failure the merged output of LibreOffice is shown.
    QVERIFY2(QFile::exists(written), lo.readAll().constData());
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    QVERIFY2(lines.value(1).startsWith("48,1;1,01;"), bytes.constData());  // numbers, unquoted
    // Titles are text, so LibreOffice writes them quoted; load must remove the quotes for the
    // tables to match.
    QVERIFY2(lines.value(0).startsWith("\"V (mL)\";\"P (bar)\";"), bytes.constData());

    ValueTable back;
    QVERIFY2(TableCsv::load(written, back, &error), qPrintable(error));
    QCOMPARE(cells(back), cells(table));
}

QTEST_MAIN(TestTableCsv)
#include "tst_tablecsv.moc"
