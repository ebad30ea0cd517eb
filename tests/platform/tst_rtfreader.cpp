/*
 * Drives RtfReader through Qt Test. Each case hands it RTF bytes through read() or readFile() and
 * then inspects the QTextDocument it fills. The checks cover raw text, character and paragraph
 * formats, stylesheet styles, hyperlinks, embedded pictures, tables, and refusals of bad or
 * oversized input. Most checks are data-driven: a _data slot fills named rows, and the slot of the
 * same name fetches each row's columns and runs its comparisons once per row. The helpers below
 * build documents parented to the test object, read the format of one character, and make small
 * encoded images for the picture rows. Failure cases also check what the target document still
 * holds afterwards, because that differs between kinds of failure.
 */
#include "platform/rtfformat.h"
#include "platform/hostilefiles.h"
#include "platform/rtfreader.h"
#include "platform/rtftablelayout.h"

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

// Builds a fresh document owned by parent and fills it. A failed read only logs the error string,
// so callers still get a document and the comparison that follows is what fails.
QTextDocument *readDocument(const QByteArray &rtf, QObject *parent)
{
    auto *doc = new QTextDocument(parent);
    RtfReader reader;
    if (!reader.read(rtf, doc))
        qWarning() << "not read:" << reader.errorString();
    return doc;
}

// The character format at character `position` of the document.
QTextCharFormat formatAt(QTextDocument *doc, int position)
{
    QTextCursor cursor(doc);
    cursor.setPosition(position);
    // Selecting up to position + 1 leaves the cursor after the wanted character. charFormat()
    // reports the format of the character just before the cursor, which is the one at position.
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

// Returns the image encoded in format as raw bytes, not as hex. The picture rows call toHex()
// themselves, or embed the bytes directly after \bin.
QByteArray hexOf(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A green image with a red top-left pixel. The pictures check reads the bottom-right pixel and
// only asks for a strong green, which a lossy JPEG still keeps.
QImage sampleImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(0, 0, Qt::red);
    return image;
}

} // namespace

// Each slot ending in _data declares columns and rows for the slot of the same name, and the
// framework runs that slot once per row.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void paragraphs();
    void characterFormats_data();
    void characterFormats();
    void paragraphFormats();
    void styleSheet();
    void hyperlink();
    void pictures_data();
    void pictures();
    void refusesWhatIsNotRichText_data();
    void refusesWhatIsNotRichText();
    void damagedInput_data();
    void damagedInput();
    void deepNestingKeepsOuterFormat();
    void readFile();
    void textsPastTheBoundsAreRefused_data();
    void textsPastTheBoundsAreRefused();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void tables_data();
    void tables();
    void tableFormats();
};

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QByteArray("{\\rtf1\\ansi Hello world}") << "Hello world";
    // The first space after \b ends the control word and is dropped. The second space is text,
    // hence the leading space in the result.
    QTest::newRow("delimiter space eaten") << QByteArray("{\\rtf1 \\b  bold\\b0 x}") << " boldx";
    QTest::newRow("line ends ignored") << QByteArray("{\\rtf1 ab\r\ncd\nef}") << "abcdef";
    QTest::newRow("escaped symbols") << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << "a{b}c\\d";
    // Each \' escape is one byte decoded through the declared code page, so \'80 comes out as the
    // euro sign.
    QTest::newRow("hex in cp1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'e9t\\'e9 \\'80 \\'93x\\'94}")
        << QString::fromUtf8("été € “x”");
    QTest::newRow("hex upper case") << QByteArray("{\\rtf1 \\'C9}") << QString::fromUtf8("É");
    // With no \ansicpg, the escaped byte is still decoded through code page 1252.
    QTest::newRow("default code page is 1252")
        << QByteArray("{\\rtf1 \\'9c}") << QString::fromUtf8("œ");
    // A high byte written raw, outside any escape, is decoded the same way as an escaped one.
    QTest::newRow("raw high byte") << QByteArray("{\\rtf1 caf\xe9}") << QString::fromUtf8("café");
    QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}")
                                 << QString::fromUtf8("При");
    // \fcharset204 on font 1 changes how the same byte \'c0 is decoded: it yields a Cyrillic
    // letter under \f1 and a Latin one once \f0 returns.
    QTest::newRow("font charset")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
                      "\\f1 \\'c0\\f0 \\'c0}")
        << QString::fromUtf8("АÀ");
    QTest::newRow("unicode with fallback")
        << QByteArray("{\\rtf1 \\u8364?x\\u233\\'e9y}") << QString::fromUtf8("€xéy");
    QTest::newRow("uc2") << QByteArray("{\\rtf1\\uc2 \\u8364ab c}") << QString::fromUtf8("€ c");
    QTest::newRow("uc0") << QByteArray("{\\rtf1\\uc0 \\u8364 ab}") << QString::fromUtf8("€ab");
    QTest::newRow("uc scoped to group")
        << QByteArray("{\\rtf1{\\uc0 \\u233}\\u233?}") << QString::fromUtf8("éé");
    // A closing brace ends the skip early: none of the three fallback characters owed inside the
    // group is taken, and the x after the group is kept.
    QTest::newRow("fallback ended by group")
        << QByteArray("{\\rtf1\\uc3 {\\u233}x}") << QString::fromUtf8("éx");
    // Negative parameters are read as unsigned 16-bit values: -4064 + 65536 = 61472, which is
    // 0xF020.
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-4064?}") << QString(QChar(0xF020));
    // Two negative escapes give the two halves of a surrogate pair, -10179 + 65536 = 0xD83D and
    // -8704 + 65536 = 0xDE00, which join into one character.
    QTest::newRow("surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("😀");
    QTest::newRow("fallback counts a control word")
        << QByteArray("{\\rtf1 \\u233\\'e9\\u232\\lquote x}") << QString::fromUtf8("éèx");
    // \~ gives a non-breaking space, \- a soft hyphen and \_ a non-breaking hyphen; the named
    // dash, bullet and quote words follow.
    QTest::newRow("special characters")
        << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\emdash\\endash\\bullet\\lquote\\rquote"
                      "\\ldblquote\\rdblquote}")
        << QString::fromUtf8("a\u00A0b\u00ADc\u2011d—–•‘’“”");
    // \line becomes U+2028 inside the same block rather than starting a new paragraph.
    QTest::newRow("tab and line") << QByteArray("{\\rtf1 a\\tab b\\line c}")
                                  << QString::fromUtf8("a\tb\u2028c");
    // A \* group whose destination word is unknown is dropped whole, nested groups included.
    QTest::newRow("ignorable destination")
        << QByteArray("{\\rtf1 a{\\*\\unknowndest hidden {nested} text}b}") << "ab";
    // A starred group with a known destination is entered, but its metafile picture adds nothing,
    // so only a and b remain.
    QTest::newRow("known destination with star")
        << QByteArray("{\\rtf1 a{\\*\\shppict{\\pict\\wmetafile8 0102}}b}") << "ab";
    // Unknown control words are dropped together with their numeric parameter, negative ones too,
    // and with their delimiter space.
    QTest::newRow("unknown control word ignored")
        << QByteArray("{\\rtf1 \\frobnicate42 a\\zz-5 b}") << "ab";
    // Font, colour and style tables, document info, headers, footers and the generator group add
    // no text.
    QTest::newRow("skipped destinations")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}"
                      "{\\header H}{\\footer F}{\\*\\generator G;}text}")
        << "text";
    // \v hides text until \v0 or until the end of its group.
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 a{\\v hidden}b\\v c\\v0 d}") << "abd";
    // Of a field only its result is kept; the instruction PAGE is not.
    QTest::newRow("field result") << QByteArray(
                                         "{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 12}}}")
                                  << "12";
    // List text is kept as ordinary text, so the bullet byte and the tab appear before the item.
    QTest::newRow("list text kept")
        << QByteArray("{\\rtf1 {\\listtext \\'95\\tab}item}") << QString::fromUtf8("•\titem");
    // \bin3 swallows the three bytes }}{ as data, so b still lies inside the skipped objdata group
    // and the next brace closes that group.
    QTest::newRow("bin skipped") << QByteArray("{\\rtf1 a{\\*\\objdata \\bin3 }}{b}c}") << "ac";
    // \bin2 in running text takes xy as data, so they are not shown.
    QTest::newRow("bin in text skipped") << QByteArray("{\\rtf1 a\\bin2 xyb}") << "ab";
    QTest::newRow("characters a document keeps for itself")
        << QByteArray("{\\rtf1 a\\u1?b\\'0dc\\u65532?d\\u-560?e\\u8233?f\\u10?g}")
        << QString::fromUtf8("abcde\u2028fg");
    // Reading stops at the brace that closes the outer group.
    QTest::newRow("text after document ignored") << QByteArray("{\\rtf1 a}b") << "a";
    // A UTF-8 byte order mark and blank lines before the opening brace are passed over.
    QTest::newRow("byte order mark and blanks")
        << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 ok}") << "ok";
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument *doc = readDocument(rtf, this);
    // toRawText() keeps U+2028, non-breaking spaces and soft hyphens as stored, unlike
    // toPlainText(), and the expected strings rely on that.
    QString raw = doc->toRawText();
    QCOMPARE(raw, text);
}

void TestRtfReader::paragraphs()
{
    // A final \par adds no empty block: four marks give four blocks, the third of them empty.
    QTextDocument *doc = readDocument("{\\rtf1 one\\par two\\par\\par four\\par}", this);
    QCOMPARE(doc->blockCount(), 4);
    QCOMPARE(doc->findBlockByNumber(0).text(), QStringLiteral("one"));
    QCOMPARE(doc->findBlockByNumber(2).text(), QString());
    QCOMPARE(doc->findBlockByNumber(3).text(), QStringLiteral("four"));

    // No \par at the end: the last paragraph is still there.
    doc = readDocument("{\\rtf1 one\\par two}", this);
    QCOMPARE(doc->blockCount(), 2);
    QCOMPARE(doc->findBlockByNumber(1).text(), QStringLiteral("two"));

    // An escaped line end is a paragraph mark.
    doc = readDocument("{\\rtf1 one\\\ntwo}", this);
    QCOMPARE(doc->blockCount(), 2);

    // An empty body still yields the single block that every QTextDocument holds.
    doc = readDocument("{\\rtf1 }", this);
    QCOMPARE(doc->blockCount(), 1);
    QVERIFY(doc->isEmpty());

    // \page both splits the paragraph and marks the new block to start on a new page.
    doc = readDocument("{\\rtf1 a\\page b}", this);
    QCOMPARE(doc->blockCount(), 2);
    QVERIFY(doc->findBlockByNumber(1).blockFormat().pageBreakPolicy() &
            QTextFormat::PageBreak_AlwaysBefore);
}

void TestRtfReader::characterFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("underline");
    QTest::addColumn<bool>("strike");
    QTest::addColumn<QColor>("color");      // invalid: automatic
    QTest::addColumn<QColor>("background"); // invalid: none
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("offsetHalfPoints");

    // Colour table entry 0 is empty, so \cf1 is the blue and \highlight2 the red. \deff0 makes
    // Arial the default font.
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}"
                            "{\\f1\\froman\\fcharset0 Times New Roman;}}"
                            "{\\colortbl;\\red0\\green0\\blue200;\\red255\\green0\\blue0;}";
    const QColor none;
    const int normal = QTextCharFormat::AlignNormal;
    const int single = QTextCharFormat::SingleUnderline;
    const int noUl = QTextCharFormat::NoUnderline;
    QTest::newRow("defaults") << head + "x}" << 0 << "Arial" << 12.0 << false << false << noUl
                              << false << none << none << normal << 0;
    // \fs counts half-points, so \fs21 gives 10.5 points.
    QTest::newRow("font and size")
        << head + "\\f1\\fs21 x}" << 0 << "Times New Roman" << 10.5 << false << false << noUl
        << false << none << none << normal << 0;
    QTest::newRow("bold italic underline strike")
        << head + "\\b\\i\\ul\\strike x}" << 0 << "Arial" << 12.0 << true << true << single << true
        << none << none << normal << 0;
    // Position 1 is x, written after each toggle has been switched off with its 0 form.
    QTest::newRow("toggles off") << head + "\\b\\i\\ul\\strike a\\b0\\i0\\ulnone\\strike0 x}" << 1
                                 << "Arial" << 12.0 << false << false << noUl << false << none
                                 << none << normal << 0;
    // The bold and 20-point size set inside the group end with it, so x after the group is back to
    // the defaults.
    QTest::newRow("group restores") << head + "{\\b\\fs40 a}x}" << 1 << "Arial" << 12.0 << false
                                    << false << noUl << false << none << none << normal << 0;
    // \plain goes back to the default font and size and drops the colour, not only the bold flag.
    QTest::newRow("plain resets") << head + "\\f1\\b\\fs40\\cf1 a\\plain x}" << 1 << "Arial" << 12.0
                                  << false << false << noUl << false << none << none << normal << 0;
    QTest::newRow("dotted underline")
        << head + "\\uld x}" << 0 << "Arial" << 12.0 << false << false
        << int(QTextCharFormat::DotLine) << false << none << none << normal << 0;
    QTest::newRow("colours") << head + "\\cf1\\highlight2 x}" << 0 << "Arial" << 12.0 << false
                             << false << noUl << false << QColor(0, 0, 200) << QColor(255, 0, 0)
                             << normal << 0;
    // \cf0 picks the empty first entry, which means no foreground brush at all.
    QTest::newRow("automatic colour") << head + "\\cf1 a\\cf0 x}" << 1 << "Arial" << 12.0 << false
                                      << false << noUl << false << none << none << normal << 0;
    // An index past the table's three entries is ignored rather than failing the read.
    QTest::newRow("colour beyond the table")
        << head + "\\cf9 x}" << 0 << "Arial" << 12.0 << false << false << noUl << false << none
        << none << normal << 0;
    QTest::newRow("super") << head + "\\super x}" << 0 << "Arial" << 12.0 << false << false << noUl
                           << false << none << none << int(QTextCharFormat::AlignSuperScript) << 0;
    QTest::newRow("sub") << head + "\\sub x}" << 0 << "Arial" << 12.0 << false << false << noUl
                         << false << none << none << int(QTextCharFormat::AlignSubScript) << 0;
    QTest::newRow("nosupersub") << head + "\\super a\\nosupersub x}" << 1 << "Arial" << 12.0
                                << false << false << noUl << false << none << none << normal << 0;
    QTest::newRow("up") << head + "\\fs16\\up8 x}" << 0 << "Arial" << 8.0 << false << false << noUl
                        << false << none << none << normal << 8;
    QTest::newRow("dn") << head + "\\dn4 x}" << 0 << "Arial" << 12.0 << false << false << noUl
                        << false << none << none << normal << -4;
}

void TestRtfReader::characterFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, position);
    QTextDocument *doc = readDocument(rtf, this);
    const QTextCharFormat f = formatAt(doc, position);
    // Only the first font family is compared.
    QTEST(f.fontFamilies().toStringList().value(0), "family");
    QTEST(f.fontPointSize(), "points");
    QTEST(f.fontWeight() >= QFont::Bold, "bold");
    QTEST(f.fontItalic(), "italic");
    QTEST(int(f.underlineStyle()), "underline");
    QTEST(f.fontStrikeOut(), "strike");
    QFETCH(QColor, color);
    QFETCH(QColor, background);
    // An invalid expected colour means the format must carry no brush, not a black one.
    if (color.isValid())
        QCOMPARE(f.foreground().color(), color);
    else
        QCOMPARE(f.foreground().style(), Qt::NoBrush);
    if (background.isValid())
        QCOMPARE(f.background().color(), background);
    else
        QCOMPARE(f.background().style(), Qt::NoBrush);
    QTEST(int(f.verticalAlignment()), "vertical");
    QFETCH(int, offsetHalfPoints);
    // offsetProperty holds the raw half-point count. The next check converts baselineOffset, a
    // percent of the font size, back to half-points: for the up row, 50 * 8 / 50 = 8.
    QCOMPARE(f.intProperty(RtfFormat::offsetProperty), offsetHalfPoints);
    // The offset shows as a baseline shift of the same size.
    QCOMPARE(f.baselineOffset() * f.fontPointSize() / 50.0, double(offsetHalfPoints));
}

void TestRtfReader::paragraphFormats()
{
    // Six blocks result: centred, right, just, fixed, the scoped one and after.
    QTextDocument *doc = readDocument(
        "{\\rtf1 \\pard\\qc centred\\par \\pard\\qr\\li300\\ri150\\fi-150\\sb120\\sa240 right\\par"
        "\\pard\\qj\\sl360\\slmult1\\tqr\\tx1500\\tx3000 just\\par \\pard\\sl-300\\slmult0 "
        "fixed\\par"
        "{\\qc scoped\\par}after}",
        this);
    QCOMPARE(doc->blockCount(), 6);
    const QTextBlockFormat centred = doc->findBlockByNumber(0).blockFormat();
    QCOMPARE(centred.alignment(), Qt::AlignHCenter);
    const QTextBlockFormat right = doc->findBlockByNumber(1).blockFormat();
    QCOMPARE(right.alignment(), Qt::AlignRight);
    // Twips convert at 15 per pixel, so \ri150 gives 10, \fi-150 gives -10, \sb120 gives 8 and
    // \sa240 gives 16.
    QCOMPARE(right.leftMargin(), 20.0); // 300 twips at 15 twips per pixel
    QCOMPARE(right.rightMargin(), 10.0);
    QCOMPARE(right.textIndent(), -10.0);
    QCOMPARE(right.topMargin(), 8.0);
    QCOMPARE(right.bottomMargin(), 16.0);
    const QTextBlockFormat just = doc->findBlockByNumber(2).blockFormat();
    QCOMPARE(just.alignment(), Qt::AlignJustify);
    // \sl360 with \slmult1 is a multiple of a 240-twip line, so 360 / 240 gives 150 percent.
    QCOMPARE(just.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(just.lineHeight(), 150.0);
    // \tqr applies only to the next stop, \tx1500 (100 pixels); \tx3000 stays a left tab.
    const QList<QTextOption::Tab> tabs = just.tabPositions();
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs.at(0).position, 100.0);
    QCOMPARE(tabs.at(0).type, QTextOption::RightTab);
    QCOMPARE(tabs.at(1).type, QTextOption::LeftTab);
    // A negative \sl with \slmult0 is an exact height: 300 twips gives 20 pixels.
    const QTextBlockFormat fixed = doc->findBlockByNumber(3).blockFormat();
    QCOMPARE(fixed.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    QCOMPARE(fixed.lineHeight(), 20.0);
    QCOMPARE(doc->findBlockByNumber(4).blockFormat().alignment(), Qt::AlignHCenter);
    // Paragraph properties set in a group end with it.
    QCOMPARE(doc->findBlockByNumber(5).blockFormat().alignment(), Qt::AlignLeft);
}

void TestRtfReader::styleSheet()
{
    // \s1 after \plain takes style 1 from the stylesheet: centred paragraph, bold, Courier New,
    // and \fs32 as 16 points. \s0 then brings back the plain Normal style.
    QTextDocument *doc =
        readDocument("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                     "{\\stylesheet{\\s0 Normal;}{\\s1\\qc\\b\\f1\\fs32 heading 1;}}"
                     "\\pard\\plain\\s1 Title\\par\\pard\\plain\\s0 body}",
                     this);
    QCOMPARE(doc->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    const QTextCharFormat title = formatAt(doc, 0);
    QVERIFY(title.fontWeight() >= QFont::Bold);
    QCOMPARE(title.fontPointSize(), 16.0);
    QCOMPARE(title.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    // Position 7 falls inside body, past Title and the block separator.
    const QTextCharFormat body = formatAt(doc, 7);
    QCOMPARE(body.fontWeight(), int(QFont::Normal));
    QCOMPARE(doc->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignLeft);
}

void TestRtfReader::hyperlink()
{
    // The HYPERLINK target keeps its inner space but loses its quotes, and the anchor covers only
    // the field result.
    QTextDocument *doc =
        readDocument("{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"https://example.org/a b\"}}"
                     "{\\fldrslt{\\ul link}}} end}",
                     this);
    QCOMPARE(doc->toPlainText(), QStringLiteral("see link end"));
    // Position 5 is inside link, while position 10 is in end, after the field.
    const QTextCharFormat link = formatAt(doc, 5);
    QVERIFY(link.isAnchor());
    QCOMPARE(link.anchorHref(), QStringLiteral("https://example.org/a b"));
    QVERIFY(!formatAt(doc, 10).isAnchor());
}

void TestRtfReader::pictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QSize>("imageSize"); // empty: no picture expected
    QTest::addColumn<QSizeF>("shownSize");

    // The sample images are encoded here, so each row carries valid picture data without needing a
    // file.
    const QByteArray png = hexOf(sampleImage(6, 4), "PNG");
    const QByteArray jpeg = hexOf(sampleImage(8, 8), "JPEG");
    // With no goal sizes, the image is shown at its pixel size.
    QTest::newRow("png hex") << "{\\rtf1 a{\\pict\\pngblip\\picw6\\pich4 " + png.toHex() + "}b}"
                             << QSize(6, 4) << QSizeF(6, 4);
    // Goal sizes are in twips and scales in percent: 900 / 15 = 60 at 50 percent gives 30 wide,
    // and 600 / 15 = 40 at 200 percent gives 80 high. Upper-case hex is accepted too.
    QTest::newRow("png goal and scale")
        << "{\\rtf1 {\\pict\\pngblip\\picwgoal900\\pichgoal600\\picscalex50\\picscaley200\n" +
               png.toHex().toUpper() + "}}"
        << QSize(6, 4) << QSizeF(30, 80);
    QTest::newRow("jpeg") << "{\\rtf1 {\\pict\\jpegblip " + jpeg.toHex() + "}}" << QSize(8, 8)
                          << QSizeF(8, 8);
    // The \picprop group inside \pict does not stop the PNG data that follows it from being read.
    QTest::newRow("png in shppict with wmf fallback")
        << "{\\rtf1 {\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\pngblip " +
               png.toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0000}}}"
        << QSize(6, 4) << QSizeF(6, 4);
    // \bin followed by the byte count carries the PNG raw instead of as hex.
    QTest::newRow("binary png") << "{\\rtf1 {\\pict\\pngblip\\bin" +
                                       QByteArray::number(png.size()) + " " + png + "}}"
                                << QSize(6, 4) << QSizeF(6, 4);
    QTest::newRow("metafile not shown")
        << QByteArray("{\\rtf1 {\\pict\\wmetafile8 0102030405}}") << QSize() << QSizeF();
    // A PNG signature followed by junk does not decode, so no image is inserted.
    QTest::newRow("damaged png") << QByteArray("{\\rtf1 {\\pict\\pngblip 89504e470d0a1a0aff}}")
                                 << QSize() << QSizeF();
    // Only the first 40 hex digits and no closing braces: a truncated picture inserts nothing.
    QTest::newRow("cut picture") << "{\\rtf1 {\\pict\\pngblip " + png.toHex().left(40) << QSize()
                                 << QSizeF();
}

void TestRtfReader::pictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QSize, imageSize);
    QFETCH(QSizeF, shownSize);
    QTextDocument *doc = readDocument(rtf, this);
    QTextImageFormat image;
    bool found = false;
    // Every fragment of every block is scanned, and the last image format found is kept.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                image = it.fragment().charFormat().toImageFormat();
                found = true;
            }
        }
    }
    if (imageSize.isEmpty()) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    // The image is fetched back as a document resource under the name the format carries, so it
    // must have been stored as a QImage there.
    const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(image.name()));
    const QImage loaded = resource.value<QImage>();
    QCOMPARE(loaded.size(), imageSize);
    // Only a high green is asked of the bottom-right pixel, so JPEG loss does not fail the row.
    QVERIFY(QColor(loaded.pixel(loaded.width() - 1, loaded.height() - 1)).green() > 150);
    QCOMPARE(image.width(), shownSize.width());
    QCOMPARE(image.height(), shownSize.height());
}

void TestRtfReader::refusesWhatIsNotRichText_data()
{
    QTest::addColumn<QByteArray>("data");
    // Inputs that do not open an RTF group with the full \rtf word, a bare \rt included, must be
    // refused.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("Hello");
    QTest::newRow("html") << QByteArray("<html><body>x</body></html>");
    QTest::newRow("brace only") << QByteArray("{");
    QTest::newRow("rt only") << QByteArray("{\\rt");
}

void TestRtfReader::refusesWhatIsNotRichText()
{
    QFETCH(QByteArray, data);
    QTextDocument doc;
    // A refused input leaves the earlier content in place, unlike the bound errors further down,
    // which empty the document.
    doc.setPlainText(QStringLiteral("kept"));
    RtfReader reader;
    QVERIFY(!reader.read(data, &doc));
    QVERIFY(!reader.errorString().isEmpty());
    QCOMPARE(doc.toPlainText(), QStringLiteral("kept"));
}

void TestRtfReader::damagedInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // Groups left open at the end are closed implicitly, and their text is kept.
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 {\\b a{\\i b") << "ab";
    // Text after the outer group has closed is not read, even when extra closing braces come
    // first.
    QTest::newRow("extra closing brace") << QByteArray("{\\rtf1 a}}}b") << "a";
    QTest::newRow("cut hex escape") << QByteArray("{\\rtf1 a\\'") << "a";
    // One hex digit is not enough for an escape: the 4 is lost and the x after it is kept.
    QTest::newRow("one-digit hex escape") << QByteArray("{\\rtf1 a\\'4x}") << "ax";
    QTest::newRow("backslash at end") << QByteArray("{\\rtf1 a\\") << "a";
    // A \bin longer than what is left consumes the rest, so only a remains. The 20-digit count,
    // past any integer range, ends the same way.
    QTest::newRow("huge bin") << QByteArray("{\\rtf1 a\\bin2147483647 xyz}") << "a";
    QTest::newRow("huger bin") << QByteArray("{\\rtf1 a\\bin99999999999999999999 x}") << "a";
    // A negative \bin takes no bytes, so b is read as text.
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    QTest::newRow("huge parameters")
        << QByteArray("{\\rtf1 \\fs999999999999\\li-99999999999\\u99999999 ab\\u-99999999 cd"
                      "\\uc99999 \\u65 0123456789abcdefgh}")
        << "bdAgh";
    // A 5000-letter control word is dropped whole, and reading resumes at b.
    QTest::newRow("long control word")
        << QByteArray("{\\rtf1 \\") + QByteArray(5000, 'a') + QByteArray(" b}") << "b";
    // The input ends inside the font table, so there is no text, yet the read still succeeds.
    QTest::newRow("unterminated font table")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial") << QString();
    // A colour table whose entry lacks its semicolon and has out-of-range components still lets
    // \cf0 and its text through.
    QTest::newRow("colour table without semicolon")
        << QByteArray("{\\rtf1{\\colortbl\\red300\\green-4}\\cf0 a}") << "a";
    // The explicit length of 11 keeps the NUL byte in the input; the byte is then dropped from the
    // text.
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b}", 11) << "ab";
    // 100000 opening braces, far past maxGroupDepth, with none closed, still read as x.
    QTest::newRow("deep unbalanced") << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "x"
                                     << "x";
    // Once balanced, the closing braces return to the outer level, so y is read as body text.
    QTest::newRow("deep balanced")
        << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "y}"
        << "xy";
    QTest::newRow("many unicode skips")
        << QByteArray("{\\rtf1\\uc1 ") + QByteArray("\\u65 x").repeated(20000) + "}"
        << QString(20000, QLatin1Char('A'));
    // A picture inside the font table inserts no image, and the text after the table is kept.
    QTest::newRow("picture in font table")
        << QByteArray("{\\rtf1{\\fonttbl{\\pict\\pngblip 00}}a}") << "a";
}

void TestRtfReader::damagedInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument doc;
    RtfReader reader;
    // Every damaged row must still read successfully; only its text is checked.
    QVERIFY(reader.read(rtf, &doc));
    QCOMPARE(doc.toRawText(), text);
}

void TestRtfReader::deepNestingKeepsOuterFormat()
{
    // Formatting inside groups past the depth limit does not outlive the group that
    // holds them at the limit.
    QByteArray rtf = "{\\rtf1 ";
    // Braces open maxGroupDepth + 50 deep before \b and close the same count, so y sits in the
    // outer group again.
    rtf += QByteArray(RtfReader::maxGroupDepth + 50, '{') + "\\b x" +
           QByteArray(RtfReader::maxGroupDepth + 50, '}') + "y}";
    QTextDocument *doc = readDocument(rtf, this);
    QCOMPARE(doc->toPlainText(), QStringLiteral("xy"));
    QVERIFY(formatAt(doc, 0).fontWeight() >= QFont::Bold);
    QCOMPARE(formatAt(doc, 1).fontWeight(), int(QFont::Normal));
}

void TestRtfReader::readFile()
{
    QTextDocument doc;
    RtfReader reader;
    // A path that cannot be opened fails, and the failure carries a message.
    QVERIFY(!reader.readFile(QStringLiteral("/nonexistent/folder/x.rtf"), &doc));
    QVERIFY(!reader.errorString().isEmpty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("texte.rtf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // \'e0 is decoded through the declared code page, giving à.
    file.write("{\\rtf1\\ansi Pression \\'e0 volume constant\\par}");
    file.close();
    QVERIFY(reader.readFile(file.fileName(), &doc));
    QCOMPARE(doc.toPlainText(), QString::fromUtf8("Pression à volume constant"));
    // A folder is no file.
    QVERIFY(!reader.readFile(dir.path(), &doc));
    QCOMPARE(doc.toPlainText(), QString::fromUtf8("Pression à volume constant"));
}

namespace {

// Wraps count copies of unit in one outer RTF group. The bound rows use it to build inputs exactly
// at a maximum or one unit past it.
QByteArray repeated(const QByteArray &unit, qsizetype count)
{
    QByteArray data = "{\\rtf1 ";
    for (qsizetype i = 0; i < count; ++i)
        data += unit;
    return data + "}";
}

} // namespace

void TestRtfReader::textsPastTheBoundsAreRefused_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<RtfReader::Error>("error");
    QTest::addColumn<QString>("says");

    using E = RtfReader::Error;
    // Each bound has a row at it, which reads, and a row one past it, which fails with its own
    // error and a French word in the message.
    const int paragraphs = RtfReader::maxParagraphs;
    QTest::newRow("paragraphs at the bound") << repeated("\\par ", paragraphs) << E::None
                                             << QString();
    QTest::newRow("one paragraph over") << repeated("\\par ", paragraphs + 1)
                                        << E::TooManyParagraphs << QStringLiteral("paragraphes");
    // \line counts against the same bound as \par.
    QTest::newRow("line breaks over") << repeated("\\line ", paragraphs + 1)
                                      << E::TooManyParagraphs << QStringLiteral("lignes");
    // Cells with no row end still count toward maxCells.
    QTest::newRow("cells over") << repeated("1\\cell ", RtfReader::maxCells + 1)
                                << E::TooManyCells << QStringLiteral("cellules");
    // maxCells one-cell rows still read, so the bound is on cells, not on the rows they make.
    QTest::newRow("cells at the bound, one a row")
        << repeated("\\intbl 1\\cell\\row ", RtfReader::maxCells) << E::None << QString();
    // Written cells come to four per unit, which is under the bound. The expected refusal means
    // the count includes the cells that pad each row to the widest one: two rows of three columns
    // make six per unit, six fifths of maxCells.
    QTest::newRow("rows of many columns over the cells' bound")
        << repeated("\\trowd\\cellx1\\intbl 1\\cell\\row\\trowd\\cellx2\\cellx3\\cellx4"
                    "\\intbl 1\\cell 2\\cell 3\\cell\\row ",
                    RtfReader::maxCells / 5)
        << E::TooManyCells << QStringLiteral("cellules");
    QTest::newRow("pictures over")
        << repeated("{\\pict\\pngblip 00}", RtfReader::maxPictures + 1) << E::TooManyPictures
        << QStringLiteral("images");
    // maxParagraphLength counts the characters of one paragraph: exactly that many a's read, and
    // one more fails.
    QTest::newRow("paragraph at its bound")
        << repeated("a", RtfReader::maxParagraphLength) << E::None << QString();
    QTest::newRow("paragraph over its bound")
        << repeated("a", RtfReader::maxParagraphLength + 1) << E::ParagraphTooLong
        << QString::fromUtf8("caractères");
    // The quick count does not stop at words hidden in binary data.
    QByteArray binary = "{\\rtf1 {\\pict\\pngblip\\bin800000 ";
    // Each \par is four bytes, so 200000 of them fill exactly the 800000 bytes that \bin takes.
    // Read as words, they would be 200000 paragraph marks.
    for (int i = 0; i < 200000; ++i)
        binary += "\\par";
    binary += "} fin}";
    QTest::newRow("words inside binary data") << binary << E::None << QString();
}

void TestRtfReader::textsPastTheBoundsAreRefused()
{
    QFETCH(QByteArray, rtf);
    QFETCH(RtfReader::Error, error);
    QFETCH(QString, says);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("avant"));
    RtfReader reader;
    const bool read = reader.read(rtf, &doc);
    // A read succeeds exactly when the row expects Error::None.
    QCOMPARE(read, error == RtfReader::Error::None);
    QCOMPARE(reader.error(), error);
    if (read)
        return;
    // A bound error empties the document instead of keeping the earlier text avant.
    QVERIFY(doc.isEmpty());
    QVERIFY2(reader.errorString().contains(says), qPrintable(reader.errorString()));
}

void TestRtfReader::hostileFilesAreRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<FileCheck::Problem>("problem");

    using K = HostileFiles::Kind;
    using P = FileCheck::Problem;
    QTest::newRow("link to /dev/zero") << int(K::EndlessDevice) << P::NotRegular;
    QTest::newRow("named pipe") << int(K::Pipe) << P::NotRegular;
    QTest::newRow("folder") << int(K::Folder) << P::Folder;
    QTest::newRow("unreadable") << int(K::Unreadable) << P::Unreadable;
    // The row name gives the size: one byte over the rich-text limit that is passed to make()
    // below.
    QTest::newRow("one byte over 20 Mo") << int(K::OneByteOver) << P::TooLarge;
}

void TestRtfReader::hostileFilesAreRefused()
{
    QFETCH(int, kind);
    QFETCH(FileCheck::Problem, problem);
    HostileFiles::resetPeakMemory(); // the table cases before take much under a sanitizer
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is opened to other users, so the file can still be reached once privileges are
    // dropped.
    QVERIFY(HostileFiles::openToOthers(dir.path()));
    const QString path = dir.filePath(QStringLiteral("enonce.rtf"));
    QVERIFY(HostileFiles::make(HostileFiles::Kind(kind), path, FileCheck::RichText.maxBytes));
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("avant"));
    RtfReader reader;
    {
        // The read runs while asLearner is alive, and that object ends with this block.
        HostileFiles::DroppedPrivileges asLearner;
        QVERIFY(!reader.readFile(path, &doc));
    }
    // Every kind here fails as Error::File and is told apart by fileProblem(); the message names
    // the path.
    QCOMPARE(reader.error(), RtfReader::Error::File);
    QCOMPARE(reader.fileProblem(), problem);
    QVERIFY2(reader.errorString().contains(path), qPrintable(reader.errorString()));
    QCOMPARE(doc.toPlainText(), QStringLiteral("avant"));
    // Staying under 200 megabytes at peak shows that none of these files was read into memory
    // whole or without end.
    QVERIFY(HostileFiles::peakMemoryMegabytes() < 200);
}

void TestRtfReader::tables_data()
{
    // In the layout string, a leading newline stands for the placeholder line before a table. /
    // separates rows, | separates cells, <rows x columns> marks a span, and ¶ marks a paragraph
    // break inside a cell.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("layout"); // as documentLayout() writes it

    // A table first in the text starts after an empty line that only holds its place.
    QTest::newRow("definition before each row, as LibreOffice writes it")
        << QByteArray("{\\rtf1\\ansi Avant\\par \\trowd\\trql\\clbrdrt\\brdrs\\brdrw15\\cellx1635"
                      "\\clbrdrt\\brdrs\\brdrw15\\cellx4005\\pard\\plain\\intbl a\\cell\\pard\\plain"
                      "\\intbl b\\cell\\row\\pard\\trowd\\cellx1635\\cellx4005\\pard\\intbl c\\cell"
                      "\\pard\\intbl d\\cell\\row\\pard\\pard Apr\\u232?s\\par}")
        << QString::fromUtf8("Avant\n[a|b/c|d]\nAprès");
    // Groups around rows and cells, and a \par before each \cell, leave the table built the same
    // as before.
    QTest::newRow("rows in groups, paragraphs ended before the cell, as pandoc writes it")
        << QByteArray("{\\rtf1 {\\pard Avant\\par}\n{\n\\trowd \\trgaph120\n\\clbrdrb\\brdrs"
                      "\\cellx2880\\clbrdrb\\brdrs\\cellx5760\n\\trkeep\\intbl\n{\n{{\\pard\\intbl"
                      " \\ql V\\par}\n\\cell}\n{{\\pard\\intbl \\ql P\\par}\n\\cell}\n}\n\\intbl\\row}"
                      "\n{\n\\trowd \\trgaph120\n\\cellx2880\\cellx5760\n\\trkeep\\intbl\n{\n{{\\pard"
                      "\\intbl \\ql 20\\par}\n\\cell}\n{{\\pard\\intbl \\ql 1,5\\par}\n\\cell}\n}\n"
                      "\\intbl\\row}\n{\\pard Apr\\u232?s\\par}\n}")
        << QString::fromUtf8("Avant\n[V|P/20|1,5]\nAprès");
    // A row definition may come after its cells, and the row still gets two cells.
    QTest::newRow("definition after the cells")
        << QByteArray("{\\rtf1 \\pard\\intbl a\\cell b\\cell\\trowd\\cellx1000\\cellx2000\\row"
                      "\\pard x\\par}")
        << QStringLiteral("\n[a|b]\nx");
    // Without \trowd or \intbl, \cell still builds a table, and c follows it as a new paragraph.
    QTest::newRow("no definition") << QByteArray("{\\rtf1 a\\cell b\\cell\\row c}")
                                   << QStringLiteral("\n[a|b]\nc");
    // A \par inside a cell stays in that cell as a break, and the two trailing cells are empty.
    QTest::newRow("paragraphs and an empty cell")
        << QByteArray("{\\rtf1 \\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl a\\par b"
                      "\\cell\\cell\\pard\\intbl \\cell\\row}")
        << QString::fromUtf8("\n[a\u00B6b||]\n");
    // Text cut off after a cell still becomes the next cell.
    QTest::newRow("cut after a cell")
        << QByteArray("{\\rtf1 \\pard\\intbl a\\cell b}") << QStringLiteral("\n[a|b]\n");
    // The second row's only boundary, at 2000 twips, matches the first row's second one, so its
    // cell spans both columns.
    QTest::newRow("a cell as wide as two")
        << QByteArray("{\\rtf1 \\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\cellx2000\\pard\\intbl c\\cell\\row}")
        << QStringLiteral("\n[a|b/c<1x2>]\n");
    // \clvmgf starts a vertical merge and \clvmrg continues it, so a spans two rows and row two
    // shows only d.
    QTest::newRow("cells merged down")
        << QByteArray("{\\rtf1 \\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell"
                      "\\row\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl \\cell d\\cell\\row"
                      "\\pard}")
        << QStringLiteral("\n[a<2x1>|b/d]\n");
    // \clmgf and \clmrg merge across, so the empty second cell is absorbed into a.
    QTest::newRow("cells merged across")
        << QByteArray("{\\rtf1 \\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\pard\\intbl"
                      " a\\cell\\cell c\\cell\\row}")
        << QStringLiteral("\n[a<1x2>|c]\n");
    // A row with fewer cells is padded to the widest row with an empty cell.
    QTest::newRow("a shorter row") << QByteArray("{\\rtf1 \\trowd\\cellx1000\\cellx2000\\cellx3000"
                                                 "\\pard\\intbl a\\cell b\\cell c\\cell\\row"
                                                 "\\trowd\\cellx1000\\cellx2000\\pard\\intbl d"
                                                 "\\cell e\\cell\\row}")
                                   << QStringLiteral("\n[a|b|c/d|e|]\n");
    // Cells at \itap2 are not built as a table of their own: each nested cell ends in a tab, and
    // the nested row ends in a paragraph break inside the outer cell.
    QTest::newRow("a table in a cell")
        << QByteArray("{\\rtf1 \\pard\\intbl\\itap2 a\\nestcell b\\nestcell{\\*\\nesttableprops"
                      "\\trowd\\cellx500\\cellx1000\\nestrow}\\nestrow\\pard\\intbl\\itap1 c\\cell"
                      "\\row}")
        << QString::fromUtf8("\n[a\tb\t\u00B6c]\n");
    // A paragraph between rows ends the table, so the next row starts a second one.
    QTest::newRow("two tables") << QByteArray("{\\rtf1 \\pard\\intbl a\\cell\\row\\pard x\\par"
                                              "\\pard\\intbl b\\cell\\row}")
                                << QStringLiteral("\n[a]\nx\n[b]\n");
    QTest::newRow("rows of a table in styles") // \s keeps the paragraph in its cell
        << QByteArray("{\\rtf1{\\stylesheet{\\s1\\qc Centre;}}\\pard\\intbl\\s1 a\\cell\\row}")
        << QStringLiteral("\n[a]\n");
}

void TestRtfReader::tables()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, layout);
    QTextDocument *doc = readDocument(rtf, this);
    QCOMPARE(documentLayout(*doc), layout);
}

void TestRtfReader::tableFormats()
{
    // Widths, padding, borders (style, width, colour), background and vertical place.
    QTextDocument *doc = readDocument(
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\trowd\\trgaph108"
        "\\trleft300\\clbrdrt\\brdrs\\brdrw30\\brdrcf1\\clbrdrl\\brdrdb\\brdrw15\\clbrdrb\\brdrdot"
        "\\clbrdrr\\brdrnone\\brdrw15\\clcbpat2\\clvertalc\\cellx1800\\trbrdrt\\brdrs\\cellx4800"
        "\\pard\\intbl a\\cell b\\cell\\row}",
        this);
    // Widths are cell boundaries minus the row's left edge: (1800 - 300) / 15 = 100 and (4800 -
    // 1800) / 15 = 200. \trleft300 gives a margin of 20, and \trgaph108 gives a padding of 7.2.
    const QList<QTextTable *> tables = tablesOf(*doc);
    QCOMPARE(tables.size(), 1);
    const QTextTableFormat format = tables.at(0)->format();
    QCOMPARE(format.columnWidthConstraints(),
             (QList<QTextLength>{QTextLength(QTextLength::FixedLength, 100),
                                 QTextLength(QTextLength::FixedLength, 200)}));
    QCOMPARE(format.leftMargin(), 20.0);
    QCOMPARE(format.cellPadding(), 108 / 15.0);
    // Borders are kept on the cells, so the table's own border is zero and collapsed.
    QVERIFY(format.borderCollapse());
    QCOMPARE(format.border(), 0.0);

    const QTextTableCellFormat a = tables.at(0)->cellAt(0, 0).format().toTableCellFormat();
    // \brdrw30 gives 2 pixels and \brdrw15 gives 1. \brdrcf1 picks red, while the double left
    // border, which names no colour, comes out black.
    QCOMPARE(a.topBorder(), 2.0);
    QCOMPARE(a.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    QCOMPARE(a.topBorderBrush().color(), QColor(255, 0, 0));
    QCOMPARE(a.leftBorder(), 1.0);
    QCOMPARE(a.leftBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    QCOMPARE(a.leftBorderBrush().color(), QColor(Qt::black));
    QCOMPARE(a.bottomBorder(), 1.0); // a style without a width: one pixel
    QCOMPARE(a.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Dotted);
    // \brdrnone sets no right border at all, even with a width after it.
    QVERIFY(!a.hasProperty(QTextFormat::TableCellRightBorder));
    QCOMPARE(a.background().color(), QColor(0, 0, 255));
    QCOMPARE(a.verticalAlignment(), QTextCharFormat::AlignMiddle);
    // The row's own border is not the next cell's.
    const QTextTableCellFormat b = tables.at(0)->cellAt(0, 1).format().toTableCellFormat();
    QVERIFY(!b.hasProperty(QTextFormat::TableCellTopBorder));
    QCOMPARE(b.background().style(), Qt::NoBrush);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
