// Rich text exchanged with outside programs: LibreOffice Writer and pandoc read the
// files we write, and the files LibreOffice Writer writes load here. The tests are
// skipped where the programs are not installed.

#include "platform/rtfformat.h"
#include "platform/rtfreader.h"
#include "platform/rtftablelayout.h"
#include "platform/rtfwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace {

// What a reader must keep of one character.
struct CharLook
{
    // The character itself; looksOf adds QChar::ParagraphSeparator at each block end, with every
    // other field left at its default.
    QChar c;
    QString family;
    // Twice the point size, rounded, so fractional sizes compare as whole numbers; for example, 10
    // pt is stored as 20.
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QRgb color = 0xFF000000; // black for the automatic colour
    int raised = 0;          // 1 above the baseline, -1 below, 0 on it

    // Member-wise equality, so QCOMPARE on two lists of looks fails at the first character whose
    // text or formatting differs.
    bool operator==(const CharLook &) const = default;
};

QDebug operator<<(QDebug d, const CharLook &l)
{
    QDebugStateSaver saver(d);
    // Prints the size back in points and the colour without its alpha byte, so black shows as
    // "#0".
    d.nospace() << '\'' << l.c << "' " << l.family << ' ' << l.halfPoints / 2.0 << "pt"
                << (l.bold ? " b" : "") << (l.italic ? " i" : "") << (l.underline ? " u" : "")
                << (l.strike ? " s" : "") << " #" << Qt::hex << (l.color & 0xFFFFFF) << Qt::dec
                << " raised " << l.raised;
    return d;
}

// Flattens a document into one look per character, with a separator look after each block. Image
// fragments are skipped. Trailing separators are then dropped, so two documents that differ only
// by empty paragraphs at the end compare equal.
QList<CharLook> looksOf(const QTextDocument &doc)
{
    QList<CharLook> looks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                continue;
            // Resolving against the document's default font fills in unset properties. Two
            // documents therefore compare equal only if they share a default font, which is why
            // the round-trip test copies it.
            const QFont font = f.font().resolve(doc.defaultFont());
            int raised = 0;
            // Vertical alignment and a baseline offset both count as raising. An exponent made
            // either way yields the same look.
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
                f.baselineOffset() > 0)
                raised = 1;
            else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript ||
                     f.baselineOffset() < 0)
                raised = -1;
            // A foreground with no brush is the automatic colour and is mapped to opaque black.
            // Text coloured explicitly black is therefore not told apart from it.
            const QRgb color =
                f.foreground().style() == Qt::NoBrush ? 0xFF000000 : f.foreground().color().rgb();
            for (const QChar c : it.fragment().text()) {
                // Takes the first of the font's families, falling back to family() when the list
                // is empty; qRound(pointSizeF * 2) turns 18 pt into 36 and 8 pt into 16.
                looks.append(CharLook{c, font.families().value(0, font.family()),
                                      qRound(font.pointSizeF() * 2), font.bold(), font.italic(),
                                      f.underlineStyle() != QTextCharFormat::NoUnderline,
                                      font.strikeOut(), color, raised});
            }
        }
        looks.append(CharLook{QChar::ParagraphSeparator, {}});
    }
    while (!looks.isEmpty() && looks.last().c == QChar::ParagraphSeparator)
        looks.removeLast();
    return looks;
}

QString findProgram(const char *name)
{
    // Returns an empty string when the program is not on the search path; every test skips on
    // that.
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Runs a program and waits for it; false when it cannot start, fails or takes more
// than `seconds`.
bool runProgram(const QString &program, const QStringList &arguments, int seconds,
                QByteArray *output = nullptr)
{
    QProcess process;
    // Merging stderr into the output lets the warning below show everything the program printed
    // when it fails.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The start is given 30 seconds regardless of `seconds`, which limits only the run itself.
    if (!process.waitForStarted(30000))
        return false;
    if (!process.waitForFinished(seconds * 1000)) {
        // On a timeout the process is killed and briefly waited for, so it does not outlive the
        // QProcess object.
        process.kill();
        process.waitForFinished(5000);
        qWarning() << program << "did not finish in time";
        return false;
    }
    const QByteArray all = process.readAll();
    if (output)
        *output = all;
    // A crash counts as failure just like a non-zero exit code.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << program << arguments << all;
        return false;
    }
    return true;
}

// Converts `input` with LibreOffice into `outDir` as `format`; each run has its own
// profile folder so that runs never share or wait for one another.
QString libreOfficeConvert(const QString &input, const QString &format, const QString &outDir,
                           const QStringList &extra = {})
{
    const QString soffice = findProgram("soffice");
    // The profile folder is deleted when this function returns, after LibreOffice has exited.
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/vz-lo-profile-XXXXXX"));
    // UserInstallation expects a file URL rather than a path, hence QUrl::fromLocalFile.
    QStringList args{QStringLiteral("-env:UserInstallation=") +
                         QUrl::fromLocalFile(profile.path()).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--norestore")};
    args += extra;
    args += {QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outDir, input};
    if (!runProgram(soffice, args, 240))
        return {};
    // The extension is the part before the first colon, so "txt:Text (encoded):UTF8" gives "txt"
    // and "rtf" stays "rtf".
    const QString extension = format.section(QLatin1Char(':'), 0, 0);
    // The output keeps the input's base name, so converting ours.rtf to rtf gives ours.rtf again.
    // This is why the tests write such outputs to a separate "lo" folder instead of over the
    // input.
    const QString out = outDir + QLatin1Char('/') + QFileInfo(input).completeBaseName() +
                        QLatin1Char('.') + extension;
    // A zero exit code is not enough: the conversion counts only if the expected file exists.
    return QFileInfo::exists(out) ? out : QString();
}

QImage samplePicture()
{
    // A plain 12 x 8 picture; its pixel size is checked after a round trip, separately from the 24
    // x 16 size at which buildSample shows it.
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(QColor(30, 160, 60));
    return image;
}

// A text like those of the panel: a centred title, an indented body with a raised
// exponent, highlights, accents, and characters outside Windows-1252.
void buildSample(QTextDocument &doc)
{
    // The default font matches the base format, so resolving fonts in looksOf changes nothing for
    // text in the base style.
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    QTextCursor c(&doc);
    QTextCharFormat base;
    base.setFontFamilies({QStringLiteral("Liberation Sans")});
    base.setFontPointSize(10);
    QTextBlockFormat title;
    title.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(title);
    QTextCharFormat titleFormat = base;
    titleFormat.setFontPointSize(18);
    titleFormat.setForeground(QColor(0, 0, 200));
    c.insertText(QString::fromUtf8("Énoncé : le gaz parfait"), titleFormat);

    QTextBlockFormat body;
    body.setLeftMargin(20);
    // Giving insertBlock the base character format keeps the new paragraph's own format at base,
    // not at the title's 18 pt.
    c.insertBlock(body, base);
    c.insertText(QStringLiteral("Ici, 10"), base);
    QTextCharFormat exponent = base;
    exponent.setFontPointSize(8);
    // This exponent is raised through a baseline offset and a custom offset property, while the
    // subscript and superscript below use vertical alignment; both ways are exercised.
    exponent.setProperty(RtfFormat::offsetProperty, 8);
    exponent.setBaselineOffset(RtfFormat::baselinePercent(8, 8));
    c.insertText(QStringLiteral("-3"), exponent);
    c.insertText(QString::fromUtf8(" mol de gaz à 25 °C – «\u00A0déjà\u00A0» €"), base);

    c.insertBlock(body, base);
    QTextCharFormat highlight = base;
    highlight.setForeground(QColor(0, 0, 200));
    c.insertText(QString::fromUtf8("- la température : "), highlight);
    QTextCharFormat bold = base;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("gras"), bold);
    c.insertText(QStringLiteral(" "), base);
    QTextCharFormat italic = base;
    italic.setFontItalic(true);
    c.insertText(QStringLiteral("italique"), italic);
    c.insertText(QStringLiteral(" "), base);
    QTextCharFormat underline = base;
    underline.setFontUnderline(true);
    c.insertText(QStringLiteral("souligné"), underline);
    c.insertText(QStringLiteral(" H"), base);
    QTextCharFormat sub = base;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText(QStringLiteral("2"), sub);
    c.insertText(QStringLiteral("O, x"), base);
    QTextCharFormat super = base;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("2"), super);
    // Δ, ≈ and ρ have no Windows-1252 code, so they must survive as Unicode in the written file.
    c.insertText(QString::fromUtf8(" ; Δp ≈ ρ·g·h"), base);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right, base);
    QTextCharFormat serif = base;
    serif.setFontFamilies({QStringLiteral("Liberation Serif")});
    serif.setFontPointSize(12);
    c.insertText(QString::fromUtf8("Réponse :"), serif);
    // A lone tab at the paragraph end; the plain-text comparison keeps it, since trimmed() applies
    // only to the ends of the whole text.
    c.insertText(QStringLiteral("\t"), base);

    c.insertBlock(body, base);
    QTextImageFormat picture;
    const QImage image = samplePicture();
    // The resource is registered under the same name the image format refers to, so that writer
    // and reader can find the pixels.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("sample-picture")), image);
    picture.setName(QStringLiteral("sample-picture"));
    // The picture is shown at twice its pixel size; the reader must keep both sizes.
    picture.setWidth(24);
    picture.setHeight(16);
    c.insertText(QStringLiteral("Figure "), base);
    c.insertImage(picture);
}

// The table of the tests: a 3 x 3 measurement table between two paragraphs.
const QString kTableLayout =
    QString::fromUtf8("Avant\n[V (mL)|P (bar)|PV/20|1,5|30/40|0,75|30]\nAprès");
// The nine cell texts row by row: row 0 holds V (mL), P (bar) and PV. In kTableLayout the rows end
// at '/' and the cells are split by '|'.
const QStringList kTableTexts{QStringLiteral("V (mL)"), QStringLiteral("P (bar)"),
                              QStringLiteral("PV"),     QStringLiteral("20"),
                              QStringLiteral("1,5"),    QStringLiteral("30"),
                              QStringLiteral("40"),     QStringLiteral("0,75"),
                              QStringLiteral("30")};

// The cells of `table` with a line on every side: their own border, or that of the
// cell beside them (a word processor writes a line between two cells once).
int enclosedCells(const QTextTable *table)
{
    // Positions outside the table have no border, so a cell on the table's edge needs its own line
    // on that side.
    const auto border = [table](int r, int c, int side) {
        if (r < 0 || c < 0 || r >= table->rows() || c >= table->columns())
            return false;
        return table->cellAt(r, c).format().toTableCellFormat().doubleProperty(side) > 0;
    };
    using F = QTextFormat;
    int count = 0;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A position covered by a spanning cell reports the spanning cell's origin and is
            // skipped. Each merged cell therefore counts once: a 4 x 3 table with one 1 x 2 merge
            // gives at most 11.
            if (cell.row() != r || cell.column() != c)
                continue;
            // The neighbours below and after are looked up past the span, so a two-column cell
            // checks the column after both of its columns.
            const int below = r + cell.rowSpan();
            const int after = c + cell.columnSpan();
            if ((border(r, c, F::TableCellTopBorder) || border(r - 1, c, F::TableCellBottomBorder)) &&
                (border(r, c, F::TableCellLeftBorder) || border(r, c - 1, F::TableCellRightBorder)) &&
                (border(r, c, F::TableCellBottomBorder) || border(below, c, F::TableCellTopBorder)) &&
                (border(r, c, F::TableCellRightBorder) || border(r, after, F::TableCellLeftBorder)))
                ++count;
        }
    }
    return count;
}

// The column widths of `table`, in pixels.
QList<double> columnWidths(const QTextTable *table)
{
    QList<double> widths;
    for (const QTextLength &w : table->format().columnWidthConstraints())
        widths.append(w.type() == QTextLength::FixedLength ? w.rawValue() : -1);
    return widths;
}

// Collects the image formats in document order; the tests use them to check the count and the
// shown size of the pictures.
QList<QTextImageFormat> picturesOf(const QTextDocument &doc)
{
    QList<QTextImageFormat> list;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                list.append(it.fragment().charFormat().toImageFormat());
        }
    }
    return list;
}

} // namespace

class TestRtfClients : public QObject
{
    Q_OBJECT

private slots:
    void libreOfficeReadsOurFile();
    void weReadLibreOfficeFile();
    void pandocReadsOurFile();
    void weReadLibreOfficeTable();
    void weReadPandocTable();
    void libreOfficeReadsOurTable();
};

void TestRtfClients::libreOfficeReadsOurFile()
{
    // Round trip: our rich text goes through LibreOffice as plain text, then as LibreOffice's own
    // rich text read back by RtfReader.
    if (findProgram("soffice").isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTextDocument ours;
    buildSample(ours);
    RtfWriter writer;
    const QString ourFile = dir.filePath(QStringLiteral("ours.rtf"));
    QVERIFY(writer.writeFile(ourFile, &ours));

    // LibreOffice reads our file, then writes what it understood as its own rich text
    // and as plain text: both must hold our text and formatting.
    QDir(dir.path()).mkdir(QStringLiteral("lo"));
    const QString outDir = dir.filePath(QStringLiteral("lo"));
    const QString text =
        libreOfficeConvert(ourFile, QStringLiteral("txt:Text (encoded):UTF8"), outDir);
    QVERIFY2(!text.isEmpty(), "LibreOffice could not convert our file to text");
    QFile textFile(text);
    QVERIFY(textFile.open(QIODevice::ReadOnly));
    QString plain = QString::fromUtf8(textFile.readAll());
    // LibreOffice may start the UTF-8 text with a byte-order mark, which is not part of the
    // document.
    if (plain.startsWith(QChar(0xFEFF)))
        plain.remove(0, 1);
    QString expected = ours.toRawText();
    // The picture becomes an object replacement character in raw text and nothing in LibreOffice's
    // plain text, so it is removed from the expected text.
    expected.remove(QChar::ObjectReplacementCharacter);
    expected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Carriage returns are removed, so CRLF and LF line ends compare the same.
    plain.remove(QLatin1Char('\r'));
    QCOMPARE(plain.trimmed(), expected.trimmed());

    const QString rtf = libreOfficeConvert(ourFile, QStringLiteral("rtf"), outDir);
    QVERIFY2(!rtf.isEmpty(), "LibreOffice could not convert our file");
    QTextDocument back;
    // Same default font as ours, so looksOf resolves unset fonts in both documents to the same
    // values.
    back.setDefaultFont(ours.defaultFont());
    RtfReader reader;
    QVERIFY(reader.readFile(rtf, &back));
    QCOMPARE(looksOf(back), looksOf(ours));
    for (int i = 0; i < ours.blockCount(); ++i) {
        const QTextBlockFormat a = ours.findBlockByNumber(i).blockFormat();
        const QTextBlockFormat b = back.findBlockByNumber(i).blockFormat();
        // Only the horizontal bits are compared, so vertical alignment flags added by either side
        // are ignored.
        QCOMPARE(b.alignment() & Qt::AlignHorizontal_Mask,
                 a.alignment() & Qt::AlignHorizontal_Mask);
        // A tolerance of one pixel absorbs rounding through twips; the block number is the failure
        // message.
        QVERIFY2(qAbs(b.leftMargin() - a.leftMargin()) < 1, qPrintable(QString::number(i)));
    }
    const QList<QTextImageFormat> pictures = picturesOf(back);
    QCOMPARE(pictures.size(), 1);
    QVERIFY(qAbs(pictures.at(0).width() - 24) < 1);
    QVERIFY(qAbs(pictures.at(0).height() - 16) < 1);
    const QImage image =
        back.resource(QTextDocument::ImageResource, QUrl(pictures.at(0).name())).value<QImage>();
    // The pixels must come back at their own 12 x 8 size, not at the 24 x 16 display size.
    QCOMPARE(image.size(), samplePicture().size());
}

void TestRtfClients::weReadLibreOfficeFile()
{
    if (findProgram("soffice").isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A document made in LibreOffice Writer (from a web page it imports), saved by
    // LibreOffice as rich text.
    QFile html(dir.filePath(QStringLiteral("writer.html")));
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.write(R"(<html><head><meta charset="utf-8"></head><body>
<p align="center"><font face="Liberation Serif" color="#c80000" style="font-size:16pt"><b>Titre</b></font></p>
<p style="margin-left:0.5in"><font face="Liberation Sans" style="font-size:10pt">H<sub>2</sub>O <i>ital</i> <u>soul</u> <strike>barré</strike> 10<sup>-3</sup> été € Δ</font></p>
<p align="right"><font face="Liberation Sans" style="font-size:12pt">droite</font></p>
</body></html>)");
    html.close();
    // The input filter makes LibreOffice open the page as a Writer text document before writing it
    // as rich text.
    const QString rtf = libreOfficeConvert(html.fileName(), QStringLiteral("rtf"), dir.path(),
                                           {QStringLiteral("--infilter=HTML (StarWriter)")});
    QVERIFY2(!rtf.isEmpty(), "LibreOffice could not write rich text");

    QTextDocument doc;
    RtfReader reader;
    QVERIFY(reader.readFile(rtf, &doc));
    QCOMPARE(doc.blockCount(), 3);
    QCOMPARE(doc.findBlockByNumber(0).text(), QStringLiteral("Titre"));
    QCOMPARE(doc.findBlockByNumber(1).text(),
             QString::fromUtf8("H2O ital soul barré 10-3 été € Δ"));
    QCOMPARE(doc.findBlockByNumber(2).text(), QStringLiteral("droite"));
    QCOMPARE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    QCOMPARE(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    // Half an inch is 48 pixels at 96 pixels per inch; the comparison is exact.
    QCOMPARE(doc.findBlockByNumber(1).blockFormat().leftMargin(), 48.0); // half an inch

    const QList<CharLook> looks = looksOf(doc);
    // Indexing by block position plus offset works because looksOf adds one look per character and
    // one per block end, just as block positions count. This holds only while no picture sits
    // before the looked-up character.
    const auto lookAt = [&looks, &doc](int block, int offset) {
        return looks.at(doc.findBlockByNumber(block).position() + offset);
    };
    const CharLook title = lookAt(0, 0);
    QVERIFY(title.bold);
    QCOMPARE(title.family, QStringLiteral("Liberation Serif"));
    // 16 pt comes back as 32 half points.
    QCOMPARE(title.halfPoints, 32);
    QCOMPARE(QColor(title.color), QColor(200, 0, 0));
    QCOMPARE(lookAt(1, 0).family, QStringLiteral("Liberation Sans"));
    QCOMPARE(lookAt(1, 0).halfPoints, 20);
    QCOMPARE(lookAt(1, 0).raised, 0);
    QCOMPARE(lookAt(1, 1).raised, -1); // H2O
    QVERIFY(lookAt(1, 4).italic);      // ital
    QVERIFY(lookAt(1, 9).underline);   // soul
    QVERIFY(lookAt(1, 14).strike);     // barré
    // Offset 22 is the '-' of "10-3", and offset 26 is the 't' of "été", which must be neither
    // bold nor italic.
    QCOMPARE(lookAt(1, 22).raised, 1); // 10-3
    QVERIFY(!lookAt(1, 26).bold && !lookAt(1, 26).italic);
}

void TestRtfClients::pandocReadsOurFile()
{
    const QString pandoc = findProgram("pandoc");
    if (pandoc.isEmpty())
        QSKIP("pandoc is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTextDocument ours;
    buildSample(ours);
    RtfWriter writer;
    const QString ourFile = dir.filePath(QStringLiteral("ours.rtf"));
    QVERIFY(writer.writeFile(ourFile, &ours));
    QByteArray html;
    // pandoc writes the HTML to standard output, which runProgram collects.
    QVERIFY(runProgram(pandoc,
                       {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                        QStringLiteral("html"), ourFile},
                       120, &html));
    const QString out = QString::fromUtf8(html);
    for (const char *piece : {"Énoncé : le gaz parfait",
                              "Ici, 10<sup>-3</sup> mol de gaz à 25 °C – «\u00A0déjà\u00A0» €",
                              "<strong>gras</strong>", "<em>italique</em>", "<u>souligné</u>",
                              "H<sub>2</sub>O", "x<sup>2</sup>", "Δp ≈ ρ·g·h", "Réponse :"}) {
        // The whole HTML is printed when a piece is missing, to show how pandoc wrote it.
        QVERIFY2(out.contains(QString::fromUtf8(piece)), qPrintable(out));
    }
}

void TestRtfClients::weReadLibreOfficeTable()
{
    if (findProgram("soffice").isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A 3 x 3 table with a border around every cell and columns of 100, 150 and 200
    // pixels, made in LibreOffice Writer (from a web page it imports) and saved as rich
    // text.
    QFile html(dir.filePath(QStringLiteral("tableau.html")));
    QVERIFY(html.open(QIODevice::WriteOnly));
    QByteArray rows;
    for (int r = 0; r < 3; ++r) {
        rows += "<tr>";
        for (int c = 0; c < 3; ++c)
            rows += "<td>" + kTableTexts.at(r * 3 + c).toUtf8() + "</td>";
        rows += "</tr>\n";
    }
    html.write("<html><head><meta charset=\"utf-8\"></head><body>\n<p>Avant</p>\n"
               "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><col width=\"100\">"
               "<col width=\"150\"><col width=\"200\">\n" +
               rows + "</table>\n<p>Apr\xc3\xa8s</p>\n</body></html>");
    html.close();
    const QString rtf = libreOfficeConvert(html.fileName(), QStringLiteral("rtf"), dir.path(),
                                           {QStringLiteral("--infilter=HTML (StarWriter)")});
    QVERIFY2(!rtf.isEmpty(), "LibreOffice could not write rich text");

    QTextDocument doc;
    RtfReader reader;
    QVERIFY(reader.readFile(rtf, &doc));
    // The table read back lies between the two paragraphs, as in kTableLayout.
    QCOMPARE(documentLayout(doc), kTableLayout);
    const QTextTable *table = tablesOf(doc).value(0);
    // All nine cells must be closed on every side, whether each line is stored on the cell itself
    // or on its neighbour.
    QCOMPARE(enclosedCells(table), 9);
    // The columns keep their proportions.
    const QList<double> widths = columnWidths(table);
    QCOMPARE(widths.size(), 3);
    // Only the ratios 150/100 = 1.5 and 200/100 = 2 are checked, within 0.1, so scaling of the
    // absolute widths is tolerated.
    QVERIFY2(qAbs(widths.at(1) / widths.at(0) - 1.5) < 0.1 &&
                 qAbs(widths.at(2) / widths.at(0) - 2.0) < 0.1,
             qPrintable(QStringLiteral("%1 %2 %3").arg(widths.at(0)).arg(widths.at(1)).arg(
                 widths.at(2))));
}

void TestRtfClients::weReadPandocTable()
{
    const QString pandoc = findProgram("pandoc");
    if (pandoc.isEmpty())
        QSKIP("pandoc is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A 3 x 3 table in markdown: pandoc puts a line under the titles.
    QFile markdown(dir.filePath(QStringLiteral("tableau.md")));
    QVERIFY(markdown.open(QIODevice::WriteOnly));
    QByteArray text = "Avant\n\n";
    for (int r = 0; r < 3; ++r) {
        text += '|';
        for (int c = 0; c < 3; ++c)
            text += ' ' + kTableTexts.at(r * 3 + c).toUtf8() + " |";
        text += '\n';
        if (r == 0)
            text += "|---|---|---|\n";
    }
    text += "\nApr\xc3\xa8s\n";
    markdown.write(text);
    markdown.close();
    const QString rtf = dir.filePath(QStringLiteral("tableau.rtf"));
    // -s makes pandoc write a complete document rather than a fragment.
    QVERIFY(runProgram(pandoc,
                       {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("markdown"),
                        QStringLiteral("-t"), QStringLiteral("rtf"), markdown.fileName(),
                        QStringLiteral("-o"), rtf},
                       120));
    QTextDocument doc;
    RtfReader reader;
    QVERIFY(reader.readFile(rtf, &doc));
    // pandoc writes an empty paragraph after a table.
    QString expected = kTableLayout;
    expected.replace(QStringLiteral("]\n"), QStringLiteral("]\n\n"));
    QCOMPARE(documentLayout(doc), expected);
    const QTextTable *table = tablesOf(doc).value(0);
    for (int c = 0; c < 3; ++c) {
        const QTextTableCellFormat title = table->cellAt(0, c).format().toTableCellFormat();
        QVERIFY(title.bottomBorder() > 0);
        // The header cells carry only a bottom line, and the row under them has no bottom line of
        // its own.
        QVERIFY(!title.hasProperty(QTextFormat::TableCellTopBorder));
        const QTextTableCellFormat data = table->cellAt(1, c).format().toTableCellFormat();
        QVERIFY(!data.hasProperty(QTextFormat::TableCellBottomBorder));
    }
    // pandoc gives each column 2880 twips; at 15 twips per pixel (1440 per inch at 96 pixels per
    // inch), each becomes 192 pixels.
    QCOMPARE(columnWidths(table), (QList<double>{2880 / 15.0, 2880 / 15.0, 2880 / 15.0}));
}

void TestRtfClients::libreOfficeReadsOurTable()
{
    if (findProgram("soffice").isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Our table: titles in a grey row with a double line under them, a border around
    // every cell, columns of 100, 150 and 200 pixels, a cell of two lines, and a last
    // row whose first cell spans two columns.
    QTextDocument ours;
    QTextCursor cursor(&ours);
    cursor.insertText(QStringLiteral("Avant"));
    QTextTableFormat format;
    // With a table border of 0 and collapsed borders, every line comes from the cell borders set
    // below.
    format.setBorderCollapse(true);
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                      QTextLength(QTextLength::FixedLength, 150),
                                      QTextLength(QTextLength::FixedLength, 200)});
    // Four rows: the nine texts fill the first three, and the last row is filled by hand.
    QTextTable *table = cursor.insertTable(4, 3, format);
    // i / 3 and i % 3 walk the cells row by row; for example, i = 5 is cell (1, 2), which gets
    // "30".
    for (int i = 0; i < kTableTexts.size(); ++i)
        table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(kTableTexts.at(i));
    table->cellAt(3, 0).firstCursorPosition().insertText(QStringLiteral("moyenne"));
    table->cellAt(3, 2).firstCursorPosition().insertText(QStringLiteral("30"));
    // A second paragraph in cell (1, 2) gives the "30¶bar.mL" seen in the expected layout.
    QTextCursor two = table->cellAt(1, 2).lastCursorPosition();
    two.insertBlock();
    two.insertText(QStringLiteral("bar.mL"));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            f.setBorder(1);
            f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            f.setBorderBrush(QColor(Qt::black));
            if (r == 0) {
                // The header cells' bottom line is widened to 3 and made double, over the 1-pixel
                // solid line set for every side.
                f.setBottomBorder(3);
                f.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Double);
                f.setBackground(QColor(220, 220, 220));
            }
            cell.setFormat(f);
        }
    }
    // Merging (3, 0) with the empty (3, 1) keeps "moyenne", which the layout shows as a 1 x 2
    // cell.
    table->mergeCells(3, 0, 1, 2);
    // The position just after the table's last one lies in the paragraph after the table, where
    // "Après" goes.
    cursor.setPosition(table->lastPosition() + 1);
    cursor.insertText(QString::fromUtf8("Après"));
    const QString layout = documentLayout(ours);
    QCOMPARE(layout, QString::fromUtf8("Avant\n[V (mL)|P (bar)|PV/20|1,5|30\u00B6bar.mL/40|0,75|30/"
                                       "moyenne<1x2>|30]\nAprès"));
    const QString ourFile = dir.filePath(QStringLiteral("ours.rtf"));
    RtfWriter writer;
    QVERIFY(writer.writeFile(ourFile, &ours));

    // LibreOffice's own web page of it: one table of four rows, the last with a cell
    // across two columns.
    QDir(dir.path()).mkdir(QStringLiteral("lo"));
    const QString outDir = dir.filePath(QStringLiteral("lo"));
    const QString page = libreOfficeConvert(ourFile, QStringLiteral("html"), outDir);
    QVERIFY2(!page.isEmpty(), "LibreOffice could not convert our file to a web page");
    QFile pageFile(page);
    QVERIFY(pageFile.open(QIODevice::ReadOnly));
    const QString markup = QString::fromUtf8(pageFile.readAll());
    QCOMPARE(markup.count(QStringLiteral("<table")), 1);
    QCOMPARE(markup.count(QRegularExpression(QStringLiteral("<tr[ >]"))), 4);
    // Twelve cell positions minus the one covered by the merge gives 11 cells, exactly one of them
    // spanning two columns.
    QCOMPARE(markup.count(QRegularExpression(QStringLiteral("<td[ >]"))), 11);
    QCOMPARE(markup.count(QRegularExpression(QStringLiteral("colspan=\"?2"))), 1);

    // LibreOffice's rich text of it holds the same table, its widths and its borders.
    const QString rtf = libreOfficeConvert(ourFile, QStringLiteral("rtf"), outDir);
    QVERIFY2(!rtf.isEmpty(), "LibreOffice could not convert our file");
    QTextDocument back;
    RtfReader reader;
    QVERIFY(reader.readFile(rtf, &back));
    QCOMPARE(documentLayout(back), layout);
    const QTextTable *read = tablesOf(back).value(0);
    const QList<double> widths = columnWidths(read);
    QCOMPARE(widths.size(), 3);
    for (int c = 0; c < 3; ++c)
        QVERIFY2(qAbs(widths.at(c) - columnWidths(table).at(c)) < 1,
                 qPrintable(QString::number(widths.at(c))));
    // Each of the 11 cells must be closed on all sides, the merged one included.
    QCOMPARE(enclosedCells(read), 11);
    for (int c = 0; c < 3; ++c) {
        const QTextTableCellFormat title = read->cellAt(0, c).format().toTableCellFormat();
        QCOMPARE(title.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
        QCOMPARE(title.background().color(), QColor(220, 220, 220));
    }
}

QTEST_MAIN(TestRtfClients)
#include "tst_rtfclients.moc"
