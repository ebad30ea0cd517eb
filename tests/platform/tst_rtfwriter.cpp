/*
 * Checks that RtfWriter output, read back with RtfReader, rebuilds the source document. The areas
 * covered are character formats, escaped characters, paragraph formats, empty paragraphs,
 * pictures, the default font, file output and tables. Most tests build a QTextDocument with a
 * cursor and pass it through roundTrip, which writes the bytes and reads them into a new document
 * owned by the test object. Character tests then compare flattened Run lists from runsOf. Table
 * tests build one shared table with insertMeasurements and compare the results of documentLayout
 * and tablesOf for the source and read-back documents.
 */
#include "platform/rtfformat.h"
#include "platform/rtfreader.h"
#include "platform/rtftablelayout.h"
#include "platform/rtfwriter.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace {

// One run of text and the formatting that matters for the round trip.
struct Run
{
    // Holds the fragment text; runsOf appends a ParagraphSeparator to the last run of each block,
    // so block boundaries take part in the comparison.
    QString text;
    QString family;
    double points = 0;
    bool bold = false;
    bool italic = false;
    // Stored as the int of QTextCharFormat::UnderlineStyle so that the defaulted comparison and
    // the debug output deal in plain numbers.
    int underline = 0;
    bool strike = false;
    QRgb color = 0; // 0: automatic
    // Uses the same convention as color: 0 when the brush is NoBrush; an explicit colour never
    // gives 0, since rgb() carries an opaque alpha (black is 0xff000000).
    QRgb background = 0;
    // Stored as the int of QTextCharFormat::VerticalAlignment.
    int vertical = 0;
    // Read with intProperty, which yields 0 when the property is unset, so "no offset" and "offset
    // 0" compare equal.
    int offset = 0;
    QString href;

    // Compares every field, text included; runsOf clears the text on copies when it needs to
    // compare formats alone.
    bool operator==(const Run &) const = default;
};

// Prints a Run with its colours in hex, so a failing comparison shows readable values.
QDebug operator<<(QDebug d, const Run &r)
{
    // Restores the stream's spacing and number base on return, so the hex switch does not leak to
    // the caller.
    QDebugStateSaver saver(d);
    d.nospace() << "Run(" << r.text << ' ' << r.family << ' ' << r.points << "pt b" << r.bold
                << " i" << r.italic << " u" << r.underline << " s" << r.strike << " c" << Qt::hex
                << r.color << " bg" << r.background << Qt::dec << " v" << r.vertical << " o"
                << r.offset << ' ' << r.href << ')';
    return d;
}

// Flattens a document into runs, skipping images. Each font is resolved against the document's
// default font, so a family or size inherited from the default compares equal to the same value
// set explicitly.
QList<Run> runsOf(const QTextDocument &doc)
{
    QList<Run> runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            // Pictures are checked on their own in pictures and pastedPicture.
            if (c.isImageFormat())
                continue;
            // resolve fills unset font properties from the default; without it, a reader that
            // writes the default font on every fragment would differ from a source that inherits
            // it.
            const QFont font = c.font().resolve(doc.defaultFont());
            // families() may be empty, in which case family() is the fallback.
            Run r{f.text(),
                  font.families().value(0, font.family()),
                  font.pointSizeF(),
                  font.bold(),
                  font.italic(),
                  int(c.underlineStyle()),
                  font.strikeOut(),
                  c.foreground().style() == Qt::NoBrush ? 0 : c.foreground().color().rgb(),
                  c.background().style() == Qt::NoBrush ? 0 : c.background().color().rgb(),
                  int(c.verticalAlignment()),
                  c.intProperty(RtfFormat::offsetProperty),
                  c.isAnchor() ? c.anchorHref() : QString()};
            // Neighbouring runs of the same format read back as one.
            if (!runs.isEmpty() && runs.last().text.back() != QChar::ParagraphSeparator) {
                // Compares the formats only, by clearing the text on both copies. A run that
                // already ends a block is never extended, so runs do not merge across paragraphs.
                Run last = runs.last();
                last.text.clear();
                Run probe = r;
                probe.text.clear();
                // For example, the "default" row gives "before ", "formatted" and " after" all
                // with the same format, which collapse into one run "before formatted after" plus
                // a separator, however the reader splits the fragments.
                if (last == probe) {
                    runs.last().text += r.text;
                    continue;
                }
            }
            runs.append(r);
        }
        // An empty block adds only its separator to the previous run; an empty first block adds
        // nothing.
        if (!runs.isEmpty())
            runs.last().text += QChar::ParagraphSeparator;
    }
    return runs;
}

// Encodes the image into an in-memory byte array in the named format; if saving fails, the array
// stays empty.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Writes source to RTF, optionally hands back the bytes, and reads them into a new document
// parented to parent, so each test's documents are freed with the test object. The default font is
// copied first, so runsOf resolves both documents against the same font. A read failure only
// warns, and the later comparisons then fail.
QTextDocument *roundTrip(const QTextDocument &source, QObject *parent, QByteArray *rtf = nullptr)
{
    RtfWriter writer;
    const QByteArray bytes = writer.write(&source);
    if (rtf)
        *rtf = bytes;
    auto *doc = new QTextDocument(parent);
    doc->setDefaultFont(source.defaultFont());
    RtfReader reader;
    if (!reader.read(bytes, doc))
        qWarning() << "not read back";
    return doc;
}

} // namespace

// Each slot with a _data companion runs once per row added there.
class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void characterFormats_data();
    void characterFormats();
    void specialCharacters_data();
    void specialCharacters();
    void paragraphFormats();
    void emptyParagraphsAndDocument();
    void pictures();
    void pastedPicture();
    void readsBackItsOwnDefaults();
    void writeFile();
    void tables_data();
    void tables();
    void tableFormats();
};

void TestRtfWriter::characterFormats_data()
{
    QTest::addColumn<QTextCharFormat>("format");

    // Each row starts from an empty format, so properties from the previous row never carry over.
    auto fmt = [] { return QTextCharFormat(); };
    QTextCharFormat f = fmt();
    // With an empty format, all three pieces of text form one run on both sides.
    QTest::newRow("default") << f;
    f = fmt();
    f.setFontFamilies({QStringLiteral("Liberation Serif")});
    f.setFontPointSize(18);
    QTest::newRow("font and size") << f;
    f = fmt();
    f.setFontPointSize(10.5);
    QTest::newRow("half point size") << f;
    f = fmt();
    f.setFontWeight(QFont::Bold);
    f.setFontItalic(true);
    f.setFontStrikeOut(true);
    f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    QTest::newRow("bold italic strike underline") << f;
    f = fmt();
    f.setUnderlineStyle(QTextCharFormat::DotLine);
    QTest::newRow("dotted underline") << f;
    f = fmt();
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    QTest::newRow("wavy underline") << f;
    f = fmt();
    f.setForeground(QColor(0, 0, 200));
    f.setBackground(QColor(255, 255, 0));
    QTest::newRow("colours") << f;
    f = fmt();
    // Explicit black is 0xff000000 in a Run, while automatic is 0, so the writer must keep a set
    // colour apart from none.
    f.setForeground(QColor(0, 0, 0));
    QTest::newRow("explicit black") << f;
    f = fmt();
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    QTest::newRow("super") << f;
    f = fmt();
    f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    QTest::newRow("sub") << f;
    f = fmt();
    // Both the offset property and the baseline offset are set; runsOf compares only the property
    // and the font size.
    f.setFontPointSize(8);
    f.setProperty(RtfFormat::offsetProperty, 8);
    f.setBaselineOffset(RtfFormat::baselinePercent(8, 8));
    QTest::newRow("raised by up") << f;
    f = fmt();
    f.setProperty(RtfFormat::offsetProperty, -5);
    f.setBaselineOffset(RtfFormat::baselinePercent(-5, 10));
    QTest::newRow("lowered by dn") << f;
    f = fmt();
    f.setAnchor(true);
    // The query characters and the braces, which delimit groups in RTF, must survive unchanged
    // inside the field.
    f.setAnchorHref(QStringLiteral("https://example.org/?q=1&r={2}"));
    QTest::newRow("hyperlink") << f;
}

void TestRtfWriter::characterFormats()
{
    QFETCH(QTextCharFormat, format);
    QTextDocument source;
    // A 10-point default that is not the formatted row's size, so the size rows really change the
    // size.
    source.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    QTextCursor cursor(&source);
    cursor.insertText(QStringLiteral("before "));
    cursor.insertText(QStringLiteral("formatted"), format);
    // An explicit empty format gives the trailing text no formatting, whatever the formatted word
    // carries.
    cursor.insertText(QStringLiteral(" after"), QTextCharFormat());
    QTextDocument *back = roundTrip(source, this);
    QCOMPARE(runsOf(*back), runsOf(source));
}

void TestRtfWriter::specialCharacters_data()
{
    QTest::addColumn<QString>("text");
    // Backslashes and braces, including a literal "\par", must come back as text, not as control
    // words or groups.
    QTest::newRow("rtf symbols") << QStringLiteral("a{b}c\\d \\par {\\b x}");
    QTest::newRow("french") << QString::fromUtf8("Ça fait été, où ? « déjà » œuvre ÿ");
    QTest::newRow("cp1252 punctuation") << QString::fromUtf8("€ ‘’ “” – — … ™ •");
    QTest::newRow("outside cp1252") << QString::fromUtf8("Δp = ρ·g·h, 10⁻³ mol, ≤ ≈ →");
    QTest::newRow("outside the basic plane") << QString::fromUtf8("gaz 😀 𝑃𝑉 = 𝑛𝑅𝑇");
    // U+2028 is the line break inside a paragraph in QTextDocument.
    QTest::newRow("tab and line break") << QString::fromUtf8("a\tb\u2028c");
    QTest::newRow("spaces") << QStringLiteral("  lead, double  space, trail  ");
    // Covers the no-break space (U+00A0), the soft hyphen (U+00AD) and the non-breaking hyphen
    // (U+2011).
    QTest::newRow("non-breaking and hyphens")
        << QString::fromUtf8("10\u00A0mL co\u00ADop a\u2011b");
    // RTF control words may take a numeric parameter, so digits that follow an escaped character
    // must not be read as part of that escape.
    QTest::newRow("digits after a control word") << QString::fromUtf8("é1é2\t3");
}

void TestRtfWriter::specialCharacters()
{
    QFETCH(QString, text);
    QTextDocument source;
    QTextCursor(&source).insertText(text);
    QByteArray rtf;
    QTextDocument *back = roundTrip(source, this, &rtf);
    // toRawText keeps separators and special characters that toPlainText would replace.
    QCOMPARE(back->toRawText(), source.toRawText());
    // Only 7-bit bytes are written.
    for (char c : std::as_const(rtf))
        QVERIFY2(uchar(c) < 0x80, rtf.constData());
}

void TestRtfWriter::paragraphFormats()
{
    QTextDocument source;
    QTextCursor cursor(&source);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The first block already exists, so its format is set in place; each later block takes its
    // format from insertBlock.
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("centred"));
    QTextBlockFormat indented;
    indented.setAlignment(Qt::AlignRight);
    indented.setLeftMargin(20);
    indented.setRightMargin(10);
    // A negative first-line indent, that is, a hanging first line.
    indented.setTextIndent(-6);
    indented.setTopMargin(4);
    indented.setBottomMargin(8);
    cursor.insertBlock(indented);
    cursor.insertText(QStringLiteral("indented"));
    QTextBlockFormat spaced;
    spaced.setAlignment(Qt::AlignJustify);
    spaced.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    spaced.setTabPositions({QTextOption::Tab(100, QTextOption::RightTab),
                            QTextOption::Tab(200, QTextOption::CenterTab)});
    spaced.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(spaced);
    cursor.insertText(QStringLiteral("spaced\tx"));
    QTextBlockFormat fixed;
    fixed.setLineHeight(20, QTextBlockFormat::FixedHeight);
    // An indent level, not a margin; it is checked below as a left margin equal to the document's
    // indent width.
    fixed.setIndent(1);
    cursor.insertBlock(fixed);
    cursor.insertText(QStringLiteral("fixed"));

    QTextDocument *back = roundTrip(source, this);
    QCOMPARE(back->blockCount(), 4);
    const QTextBlockFormat b0 = back->findBlockByNumber(0).blockFormat();
    QCOMPARE(b0.alignment(), Qt::AlignHCenter);
    const QTextBlockFormat b1 = back->findBlockByNumber(1).blockFormat();
    QCOMPARE(b1.alignment(), Qt::AlignRight);
    QCOMPARE(b1.leftMargin(), 20.0);
    QCOMPARE(b1.rightMargin(), 10.0);
    QCOMPARE(b1.textIndent(), -6.0);
    QCOMPARE(b1.topMargin(), 4.0);
    QCOMPARE(b1.bottomMargin(), 8.0);
    const QTextBlockFormat b2 = back->findBlockByNumber(2).blockFormat();
    QCOMPARE(b2.alignment(), Qt::AlignJustify);
    QCOMPARE(b2.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(b2.lineHeight(), 150.0);
    QCOMPARE(b2.tabPositions().size(), 2);
    QCOMPARE(b2.tabPositions().at(0).position, 100.0);
    QCOMPARE(b2.tabPositions().at(0).type, QTextOption::RightTab);
    QCOMPARE(b2.tabPositions().at(1).type, QTextOption::CenterTab);
    // The policy is a set of flags, so only the bit is tested.
    QVERIFY(b2.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    const QTextBlockFormat b3 = back->findBlockByNumber(3).blockFormat();
    QCOMPARE(b3.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    QCOMPARE(b3.lineHeight(), 20.0);
    // An indent level is written as its width.
    QCOMPARE(b3.leftMargin(), source.indentWidth());
}

void TestRtfWriter::emptyParagraphsAndDocument()
{
    QTextDocument empty;
    // A QTextDocument always has at least one block, so an empty document reads back as one empty
    // block.
    QTextDocument *back = roundTrip(empty, this);
    QCOMPARE(back->blockCount(), 1);
    QVERIFY(back->isEmpty());

    QTextDocument source;
    QTextCursor cursor(&source);
    QTextCharFormat big;
    big.setFontPointSize(18);
    cursor.insertText(QStringLiteral("a"));
    // The new empty block carries an 18-point character format, which sets the height of the empty
    // line.
    cursor.insertBlock(QTextBlockFormat(), big);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("b"));
    // The trailing empty block gives four blocks: "a", empty, "b", empty.
    cursor.insertBlock();
    back = roundTrip(source, this);
    QCOMPARE(back->blockCount(), 4);
    QCOMPARE(back->toPlainText(), source.toPlainText());
    // The empty line keeps its height.
    QCOMPARE(back->findBlockByNumber(1).charFormat().fontPointSize(), 18.0);
}

void TestRtfWriter::pictures()
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    const QByteArray png = encoded(image, "PNG");
    const QByteArray jpeg = encoded(image, "JPEG");
    // The RTF is built by hand so that the pictures carry their original PNG and JPEG bytes; only
    // the first picture has a goal size, 150 by 90 twips.
    const QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip\\picwgoal150\\pichgoal90 " + png.toHex() +
                           "}b{\\pict\\jpegblip " + jpeg.toHex() + "}c}";
    QTextDocument source;
    RtfReader reader;
    QVERIFY(reader.read(rtf, &source));
    QByteArray written;
    QTextDocument *back = roundTrip(source, this, &written);
    QVERIFY(written.contains("\\pngblip"));
    QVERIFY(written.contains("\\jpegblip"));
    // The pictures are written back byte for byte.
    QVERIFY(written.contains(png.toHex().left(100)));
    QVERIFY(written.contains(jpeg.toHex().right(100)));
    QList<QTextImageFormat> images;
    // All pictures are in the first paragraph, so only its fragments are scanned.
    for (auto it = back->begin().begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            images.append(it.fragment().charFormat().toImageFormat());
    }
    QCOMPARE(images.size(), 2);
    // 150 and 90 twips read back as 10 and 6, which is 15 twips per unit.
    QCOMPARE(images.at(0).width(), 10.0);
    QCOMPARE(images.at(0).height(), 6.0);
    QCOMPARE(back->toPlainText(), source.toPlainText());
}

void TestRtfWriter::pastedPicture()
{
    // A picture that came from elsewhere (pasted) is an image resource only: it is
    // written as PNG.
    QTextDocument source;
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor(200, 0, 0));
    // The image exists only as a named resource; the image format refers to it by that name.
    source.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted-1")), image);
    QTextImageFormat f;
    f.setName(QStringLiteral("pasted-1"));
    QTextCursor(&source).insertImage(f);
    QByteArray written;
    QTextDocument *back = roundTrip(source, this, &written);
    QVERIFY(written.contains("\\pngblip"));
    const auto fragment = back->begin().begin().fragment();
    QVERIFY(fragment.charFormat().isImageFormat());
    // The name in the read-back document may differ, so the resource is looked up under the name
    // found on the fragment.
    const QImage read = back->resource(QTextDocument::ImageResource,
                                       QUrl(fragment.charFormat().toImageFormat().name()))
                            .value<QImage>();
    QCOMPARE(read.size(), QSize(4, 4));
    QCOMPARE(QColor(read.pixel(1, 1)), QColor(200, 0, 0));
}

// Reads into a fresh document that keeps its own default font, unlike roundTrip, so family and
// size can only come from the RTF.
void TestRtfWriter::readsBackItsOwnDefaults()
{
    // The document's default font is written out, so that a reader with other
    // defaults shows the same text.
    QTextDocument source;
    source.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    QTextCursor(&source).insertText(QStringLiteral("x"));
    RtfWriter writer;
    QTextDocument back;
    RtfReader reader;
    QVERIFY(reader.read(writer.write(&source), &back));
    const QTextCharFormat f = back.begin().begin().fragment().charFormat();
    QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Sans"));
    QCOMPARE(f.fontPointSize(), 10.0);
}

void TestRtfWriter::writeFile()
{
    // The temporary folder and its file are removed when dir is destroyed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("contenu"));
    RtfWriter writer;
    const QString path = dir.filePath(QStringLiteral("a.rtf"));
    QVERIFY(writer.writeFile(path, &doc));
    QTextDocument back;
    RtfReader reader;
    QVERIFY(reader.readFile(path, &back));
    QCOMPARE(back.toPlainText(), QStringLiteral("contenu"));
    // A folder that does not exist: refused, with a reason.
    QVERIFY(!writer.writeFile(dir.filePath(QStringLiteral("missing/a.rtf")), &doc));
    QVERIFY(!writer.errorString().isEmpty());
}

namespace {

// A measurement table as a teacher writes one: titles with a line under them, a cell
// of two lines, a cell across two columns and one down two rows.
QTextTable *insertMeasurements(QTextCursor &cursor)
{
    // Collapsed borders with no table border or spacing, fixed column widths of 100, 150 and 200,
    // and a padding of 4.
    QTextTableFormat format;
    format.setBorderCollapse(true);
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                      QTextLength(QTextLength::FixedLength, 150),
                                      QTextLength(QTextLength::FixedLength, 200)});
    QTextTable *table = cursor.insertTable(4, 3, format);
    // Twelve texts fill the grid row by row: text i goes to row i / 3, column i % 3, so "0,75" (i
    // = 7) lands at row 2, column 1.
    const QStringList texts{QStringLiteral("V (mL)"), QStringLiteral("P (bar)"),
                            QStringLiteral("P.V"), QStringLiteral("20"), QStringLiteral("1,5"),
                            QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("0,75"),
                            QStringLiteral("30"), QStringLiteral("moyenne"), QString(),
                            QStringLiteral("30")};
    for (int i = 0; i < texts.size(); ++i)
        table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(texts.at(i));
    // Appends a second paragraph to cell (1, 2), making a cell of two lines.
    QTextCursor two = table->cellAt(1, 2).lastCursorPosition();
    two.insertBlock();
    two.insertText(QStringLiteral("bar.mL"));
    // Only the top and bottom sides of the title cells are set; tableFormats checks that the left
    // side stays unset after reading.
    for (int c = 0; c < 3; ++c) {
        QTextTableCell cell = table->cellAt(0, c);
        QTextTableCellFormat f = cell.format().toTableCellFormat();
        f.setBottomBorder(2);
        f.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Double);
        f.setBottomBorderBrush(QColor(0, 0, 200));
        f.setTopBorder(1);
        f.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        f.setTopBorderBrush(QColor(Qt::black));
        f.setBackground(QColor(230, 230, 230));
        cell.setFormat(f);
    }
    // Row 3 spans columns 0 and 1, so "moyenne" covers the empty cell; then column 0 spans rows 1
    // and 2.
    table->mergeCells(3, 0, 1, 2);
    table->mergeCells(1, 0, 2, 1);
    return table;
}

} // namespace

void TestRtfWriter::tables_data()
{
    QTest::addColumn<QString>("before"); // null for no paragraph before the table
    QTest::addColumn<QString>("after");  // null for none after it
    QTest::newRow("between paragraphs") << QStringLiteral("Avant") << QString::fromUtf8("Après");
    QTest::newRow("first in the text") << QString() << QStringLiteral("fin");
    QTest::newRow("last in the text") << QStringLiteral("début") << QString();
    QTest::newRow("alone") << QString() << QString();
    // An empty but not null string, so an empty paragraph comes before the table, unlike the
    // "alone" row.
    QTest::newRow("after an empty line") << QStringLiteral("") << QString();
}

void TestRtfWriter::tables()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QTextDocument source;
    QTextCursor cursor(&source);
    if (!before.isNull()) {
        cursor.insertText(before);
        // The table then goes into the new, empty block after the text.
        cursor.insertBlock();
    }
    QTextTable *table = insertMeasurements(cursor);
    if (!after.isNull()) {
        // One past the table's last position is the paragraph that follows the table.
        cursor.setPosition(table->lastPosition() + 1);
        cursor.insertText(after);
    }
    QTextDocument *back = roundTrip(source, this);
    // Compares the table structure of both documents as documentLayout gives it, then the text
    // with its separators.
    QCOMPARE(documentLayout(*back), documentLayout(source));
    QCOMPARE(back->toRawText(), source.toRawText());
}

void TestRtfWriter::tableFormats()
{
    QTextDocument source;
    QTextCursor cursor(&source);
    // Keeps the source table so that its column constraints can be compared with the read-back
    // ones.
    const QTextTable *table = insertMeasurements(cursor);
    QTextDocument *back = roundTrip(source, this);
    const QList<QTextTable *> tables = tablesOf(*back);
    QCOMPARE(tables.size(), 1);
    const QTextTableFormat format = tables.at(0)->format();
    QCOMPARE(format.columnWidthConstraints(), table->format().columnWidthConstraints());
    QCOMPARE(format.cellPadding(), 4.0);
    for (int c = 0; c < 3; ++c) {
        const QTextTableCellFormat title = tables.at(0)->cellAt(0, c).format().toTableCellFormat();
        QCOMPARE(title.bottomBorder(), 2.0);
        QCOMPARE(title.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
        QCOMPARE(title.bottomBorderBrush().color(), QColor(0, 0, 200));
        QCOMPARE(title.topBorder(), 1.0);
        QCOMPARE(title.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
        // A side never set on the source cell must not gain a border when read back.
        QVERIFY(!title.hasProperty(QTextFormat::TableCellLeftBorder));
        QCOMPARE(title.background().color(), QColor(230, 230, 230));
        const QTextTableCellFormat data = tables.at(0)->cellAt(1, c).format().toTableCellFormat();
        // Data rows carry neither the title's border nor its background.
        QVERIFY(!data.hasProperty(QTextFormat::TableCellBottomBorder));
        QCOMPARE(data.background().style(), Qt::NoBrush);
    }

    // A table that draws its border around every cell (as one pasted from a web page)
    // and lets its columns share the width: each cell gets the border, and the columns
    // widths that add up to the text's.
    QTextDocument pasted;
    QTextCursor paste(&pasted);
    QTextTableFormat grid;
    grid.setBorder(1);
    grid.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    grid.setBorderBrush(QColor(Qt::black));
    // One 50 percent constraint for three columns, so the writer must work out widths for the
    // columns that lack one.
    grid.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 50)});
    paste.insertTable(2, 3, grid);
    back = roundTrip(pasted, this);
    const QTextTable *read = tablesOf(*back).value(0);
    QVERIFY(read);
    QCOMPARE(read->rows(), 2);
    QCOMPARE(read->columns(), 3);
    const QTextTableCellFormat cell = read->cellAt(1, 1).format().toTableCellFormat();
    // Each side of an inner cell must carry the table's 1-unit border.
    for (const int side : {QTextFormat::TableCellTopBorder, QTextFormat::TableCellLeftBorder,
                           QTextFormat::TableCellBottomBorder, QTextFormat::TableCellRightBorder})
        QCOMPARE(cell.doubleProperty(side), 1.0);
    const QList<QTextLength> widths = read->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 3);
    double total = 0;
    for (const QTextLength &w : widths)
        total += w.rawValue();
    // Widths are in units of 15, the same factor as in pictures; times 15, their sum must be
    // within 45 of 9638, and the 50 percent first column must be exactly half, 4819.
    QVERIFY2(qAbs(total * 15 - 9638) < 3 * 15, qPrintable(QString::number(total)));
    QCOMPARE(widths.at(0).rawValue() * 15, 9638 / 2.0);
}

// Q_OBJECT on a class defined in this .cpp needs the moc output, which the include pulls in.
QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
