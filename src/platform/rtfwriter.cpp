/*
 * Converts a QTextDocument into rich-text bytes. Writer::run walks the document's blocks in order,
 * writing each plain paragraph through writeBlock and each top-level table through writeTable into
 * a body buffer. While the body is built, charProperties and cellDefinition register every font
 * family and colour they use through fontIndex and colorIndex. Only then does run write the header
 * with the font and colour tables, followed by the body, so the body has to be finished first.
 * RtfWriter::write uses a fresh Writer for each call, and writeFile saves that result through
 * saveWholeFile, which fills m_error.
 */
#include "platform/rtfwriter.h"

#include "platform/commitsavefile.h"
#include "platform/rtfcodepage.h"
#include "platform/rtfformat.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// std::nearbyint follows the current rounding mode; under the default mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
int nint(double value)
{
    return int(std::nearbyint(value));
}

// Scales by RtfFormat::twipsPerPixel and rounds to a whole twip.
int twips(double pixels)
{
    return nint(pixels * RtfFormat::twipsPerPixel);
}

// Appends `text` as rich-text characters: ASCII as it is, the rest as \uN with a
// Windows-1252 fallback ("?" for characters the code page lacks).
void appendEscaped(QByteArray &out, QStringView text)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        // All three become a soft line break inside the current paragraph, because writeBlock
        // alone ends paragraphs.
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case u'\n':
            out += "\\line ";
            continue;
        // The non-breaking space, soft hyphen and non-breaking hyphen (U+2011) each have their own
        // control symbol.
        case QChar::Nbsp:
            out += "\\~";
            continue;
        case QChar::SoftHyphen:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        // Dropped here because writeBlock writes pictures from image fragments itself.
        case QChar::ObjectReplacementCharacter:
            continue;
        default:
            break;
        }
        // Any other control character below 0x20 has no plain-text form and is left out.
        if (c < 0x20)
            continue;
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        out += "\\u" + QByteArray::number(c > 0x7FFF ? int(c) - 0x10000 : int(c));
        // The fallback is always a hex escape: some readers drop the whole run of
        // plain text that follows \uN instead of its first character.
        int fallback = RtfCodePage::toWindows1252(c);
        if (fallback < 0)
            fallback = '?';
        out += "\\'";
        // The code is always two lowercase hex digits, so the fallback '?' (63) becomes \'3f.
        out += QByteArray::number(fallback, 16).rightJustified(2, '0');
    }
}

// The table of the text's main flow that holds `block`, or none; a table in a cell
// belongs to its outer table.
const QTextTable *outermostTable(const QTextBlock &block)
{
    // An invalid block (for example, past the document's end) is in no table.
    if (!block.isValid())
        return nullptr;
    const QTextTable *outermost = nullptr;
    // Climbs from the innermost frame towards the root and stops before the root frame, which has
    // no parent. Each table met overwrites the last one, so the final one kept is the outermost.
    for (QTextFrame *frame = QTextCursor(block).currentFrame(); frame && frame->parentFrame();
         frame = frame->parentFrame()) {
        if (const auto *table = qobject_cast<const QTextTable *>(frame))
            outermost = table;
    }
    return outermost;
}

// A table's width on paper when its columns say nothing: the text's width on an A4
// page with margins of 2 cm.
constexpr int kTextWidthTwips = 9638;
// The widest cell written: 22 inches.
constexpr int kMaxCellTwips = 31680;

// Solid and every style not listed give \brdrs. cellDefinition never calls this for
// BorderStyle_None, which it skips.
QByteArray borderStyleWord(QTextFrameFormat::BorderStyle style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_Dotted:
        return "\\brdrdot";
    case QTextFrameFormat::BorderStyle_Dashed:
        return "\\brdrdash";
    case QTextFrameFormat::BorderStyle_Double:
        return "\\brdrdb";
    case QTextFrameFormat::BorderStyle_DotDash:
        return "\\brdrdashd";
    case QTextFrameFormat::BorderStyle_DotDotDash:
        return "\\brdrdashdd";
    case QTextFrameFormat::BorderStyle_Groove:
        return "\\brdrengrave";
    case QTextFrameFormat::BorderStyle_Ridge:
        return "\\brdremboss";
    case QTextFrameFormat::BorderStyle_Inset:
        return "\\brdrinset";
    case QTextFrameFormat::BorderStyle_Outset:
        return "\\brdroutset";
    default:
        return "\\brdrs";
    }
}

// A single-use converter: the font and colour tables fill up while run builds the body, so run
// should be called only once on each instance.
class Writer
{
public:
    explicit Writer(const QTextDocument *document) : m_document(document) {}

    QByteArray run();

private:
    QFont effectiveFont(const QTextCharFormat &format) const;
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);
    QByteArray charProperties(const QTextCharFormat &format);
    QByteArray paragraphProperties(const QTextBlock &block) const;
    // Writes `block` as a paragraph ended by `end` (\par, or \cell for the last
    // paragraph of a table's cell); `inTable` for the paragraphs of a cell.
    void writeBlock(QByteArray &out, const QTextBlock &block, const char *end = "\\par",
                    bool inTable = false);
    void writeTable(QByteArray &out, const QTextTable *table);
    QByteArray cellDefinition(const QTextTable *table, const QTextTableCell &cell);
    void writeText(QByteArray &out, const QTextCharFormat &format, QStringView text);
    void writePicture(QByteArray &out, const QTextImageFormat &format);

    // The document is only read and must outlive the Writer.
    const QTextDocument *m_document;
    // A family's position in this list is its \fN number in the font table.
    QStringList m_fonts;
    // Maps a family to its position in m_fonts, so each family is listed only once.
    QHash<QString, int> m_fontIndex;
    QList<QColor> m_colors; // colour table entries from index 1 (0 is the automatic colour)
    // Keyed by 24-bit RGB; the value is the colour-table index, which starts at 1.
    QHash<QRgb, int> m_colorIndex;
};

QByteArray Writer::run()
{
    // Registers the document's default family first, so it gets index 0, which the header's \deff0
    // names as the default font.
    fontIndex(effectiveFont(QTextCharFormat()).family());
    QByteArray body;
    QTextBlock block = m_document->begin();
    // A text that starts with a table holds an empty line before it, which is only
    // the place where the table starts.
    if (block.length() == 1 && outermostTable(block.next()))
        block = block.next();
    // The loop ends once the block becomes invalid.
    while (block.isValid()) {
        // A block anywhere inside a table, even a nested one, makes the whole outermost table be
        // written at once.
        if (const QTextTable *table = outermostTable(block)) {
            writeTable(body, table);
            // Resumes at the first block after the table, so none of the table's blocks is written
            // a second time.
            block = m_document->findBlock(table->lastPosition() + 1);
            continue;
        }
        writeBlock(body, block);
        block = block.next();
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\deflang1036\r\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        QString name = m_fonts.at(i);
        // ';' ends an entry in the font table, so it is taken out of the name.
        name.remove(QLatin1Char(';'));
        appendEscaped(out, name);
        out += ";}";
    }
    // The lone ';' is entry 0, the automatic colour, which is why colorIndex hands out numbers
    // from 1.
    out += "}\r\n{\\colortbl;";
    for (const QColor &c : std::as_const(m_colors)) {
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
               "\\blue" + QByteArray::number(c.blue()) + ';';
    }
    // \* marks the group as one that a reader which doesn't know it may skip.
    out += "}\r\n{\\*\\generator Veruruzi Zuziva;}\r\n";
    out += body;
    out += "}\r\n";
    return out;
}

QFont Writer::effectiveFont(const QTextCharFormat &format) const
{
    // Any property the format leaves unset is taken from the document's default font.
    return format.font().resolve(m_document->defaultFont());
}

int Writer::fontIndex(const QString &family)
{
    // The first use of a family appends it; later uses get the same number back. With families A,
    // B and then A again, the indices are 0, 1 and 0.
    const auto found = m_fontIndex.constFind(family);
    if (found != m_fontIndex.cend())
        return *found;
    m_fonts.append(family);
    m_fontIndex.insert(family, int(m_fonts.size()) - 1);
    return int(m_fonts.size()) - 1;
}

int Writer::colorIndex(const QColor &color)
{
    // Alpha is masked off, so colours that differ only in transparency share one entry.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    const auto found = m_colorIndex.constFind(rgb);
    if (found != m_colorIndex.cend())
        return *found;
    m_colors.append(QColor(rgb));
    m_colorIndex.insert(rgb, int(m_colors.size()));
    // The index is the list size after the append, so the first colour is 1, matching the empty
    // entry 0 in the colour table.
    return int(m_colors.size());
}

QByteArray Writer::charProperties(const QTextCharFormat &format)
{
    const QFont font = effectiveFont(format);
    // Uses the first entry of families(), or family() when that list is empty.
    const QString family = font.families().value(0, font.family());
    QByteArray p = "\\f" + QByteArray::number(fontIndex(family));
    // Text shown smaller by a proportion keeps the size of the text around it.
    const bool proportional = format.hasProperty(RtfFormat::proportionProperty);
    // A proportional run uses the stored full size in half-points: 24 gives 12 points. If the size
    // is not in points (pointSizeF() is 0 or less), 12 points is used.
    const double points = proportional ? format.intProperty(RtfFormat::fullSizeProperty) / 2.0
                          : font.pointSizeF() > 0 ? font.pointSizeF()
                                                  : 12.0;
    // \fs counts half-points and is kept at least 1, so 10.5 points becomes \fs21.
    p += "\\fs" + QByteArray::number(std::max(1, nint(points * 2)));
    if (font.bold())
        p += "\\b";
    if (font.italic())
        p += "\\i";
    if (font.strikeOut())
        p += "\\strike";
    switch (format.underlineStyle()) {
    case QTextCharFormat::NoUnderline:
        break;
    case QTextCharFormat::DotLine:
        p += "\\uld";
        break;
    case QTextCharFormat::DashUnderline:
    case QTextCharFormat::DashDotLine:
    case QTextCharFormat::DashDotDotLine:
        p += "\\uldash";
        break;
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        p += "\\ulwave";
        break;
    default:
        p += "\\ul";
        break;
    }
    // Covers an underline that comes only from the font, for example the document's default font,
    // with no underline style on the format.
    if (format.underlineStyle() == QTextCharFormat::NoUnderline && font.underline())
        p += "\\ul";
    // Colours are written only when a brush is set; otherwise the reader's defaults apply.
    if (format.foreground().style() != Qt::NoBrush)
        p += "\\cf" + QByteArray::number(colorIndex(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush)
        p += "\\highlight" + QByteArray::number(colorIndex(format.background().color()));
    // A proportion rules out \super and \sub, and it is written as an ignorable group so that
    // readers that don't know it skip it.
    if (proportional)
        p += "{\\*\\updnprop" +
             QByteArray::number(format.intProperty(RtfFormat::proportionProperty)) + "}";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p += "\\sub";
    int offset = 0;
    if (format.hasProperty(RtfFormat::offsetProperty))
        offset = format.intProperty(RtfFormat::offsetProperty);
    else if (format.baselineOffset() != 0)
        offset = nint(format.baselineOffset() * points / 50.0);
    if (offset > 0)
        p += "\\up" + QByteArray::number(offset);
    else if (offset < 0)
        p += "\\dn" + QByteArray::number(-offset);
    return p;
}

QByteArray Writer::paragraphProperties(const QTextBlock &block) const
{
    const QTextBlockFormat f = block.blockFormat();
    // \pard resets every paragraph property, so nothing carries over from the previous paragraph.
    QByteArray p = "\\pard";
    const Qt::Alignment a = f.alignment();
    // Justify is tested first. AlignTrailing counts as right whatever the text's direction.
    if (a & Qt::AlignJustify)
        p += "\\qj";
    else if (a & Qt::AlignHCenter)
        p += "\\qc";
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
        p += "\\qr";
    else
        p += "\\ql";
    // Each indent level adds the document's indentWidth to the left margin.
    const double left = f.leftMargin() + f.indent() * m_document->indentWidth();
    // A length that rounds to 0 twips is left out, since 0 is already the reset value.
    const auto length = [&p](const char *word, double pixels) {
        const int value = twips(pixels);
        if (value != 0)
            p += QByteArray(word) + QByteArray::number(value);
    };
    length("\\li", left);
    length("\\ri", f.rightMargin());
    length("\\fi", f.textIndent());
    length("\\sb", f.topMargin());
    length("\\sa", f.bottomMargin());
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // \slmult1 counts in 240ths of a line, so 150% gives 150 * 2.4 = \sl360. Exactly 100% is
        // single spacing and is not written.
        if (nint(f.lineHeight()) != 100)
            p += "\\sl" + QByteArray::number(nint(f.lineHeight() * 2.4)) + "\\slmult1";
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative \sl asks for this exact height; the positive form in the next case means at
        // least this height.
        p += "\\sl-" + QByteArray::number(twips(f.lineHeight())) + "\\slmult0";
        break;
    case QTextBlockFormat::MinimumHeight:
        p += "\\sl" + QByteArray::number(twips(f.lineHeight())) + "\\slmult0";
        break;
    default:
        break;
    }
    // A left tab gets only \tx; other kinds put their type word first. A position below 0 is
    // written as 0.
    const QList<QTextOption::Tab> tabs = f.tabPositions();
    for (const QTextOption::Tab &tab : tabs) {
        if (tab.type == QTextOption::RightTab)
            p += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            p += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            p += "\\tqdec";
        p += "\\tx" + QByteArray::number(std::max(0, twips(tab.position)));
    }
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        p += "\\pagebb";
    return p;
}

void Writer::writeBlock(QByteArray &out, const QTextBlock &block, const char *end, bool inTable)
{
    // The paragraph properties come before \intbl because \pard would clear it.
    out += paragraphProperties(block);
    if (inTable)
        out += "\\intbl";
    out += "\r\n";
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        // A fragment can hold several adjacent images with the same format, so one picture is
        // written for each object replacement character.
        if (format.isImageFormat()) {
            const QString text = fragment.text();
            for (const QChar c : text) {
                if (c == QChar::ObjectReplacementCharacter)
                    writePicture(out, format.toImageFormat());
            }
            continue;
        }
        const QString text = fragment.text();
        // A link becomes a HYPERLINK field whose result group shows the text. Quotes are removed
        // from the target because it sits inside quotes in the instruction.
        if (format.isAnchor() && !format.anchorHref().isEmpty()) {
            out += "{\\field{\\*\\fldinst HYPERLINK \"";
            QString href = format.anchorHref();
            href.remove(QLatin1Char('"'));
            appendEscaped(out, href);
            out += "\"}{\\fldrslt";
            writeText(out, format, text);
            out += "}}";
        } else {
            writeText(out, format, text);
        }
    }
    // The paragraph mark carries the block's character format (the height of an
    // empty line).
    out += '{' + charProperties(block.charFormat()) + end + "}\r\n";
}

QByteArray Writer::cellDefinition(const QTextTable *table, const QTextTableCell &cell)
{
    const QTextTableFormat tableFormat = table->format();
    const QTextTableCellFormat f = cell.format().toTableCellFormat();
    QByteArray d;
    // Each side: the cell's own border, or the table's around every cell.
    struct Side
    {
        const char *word;
        int width, style, brush;
    };
    // Each border word is paired with the cell-format property ids for its width, style and brush.
    static constexpr Side sides[] = {
        {"\\clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
         QTextFormat::TableCellTopBorderBrush},
        {"\\clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
         QTextFormat::TableCellLeftBorderBrush},
        {"\\clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
         QTextFormat::TableCellBottomBorderBrush},
        {"\\clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
         QTextFormat::TableCellRightBorderBrush},
    };
    for (const Side &side : sides) {
        double width = tableFormat.border();
        auto style = tableFormat.borderStyle();
        QBrush brush = tableFormat.borderBrush();
        // A cell with its own width on a side takes its own style, or solid when unset, and its
        // own brush, or the table's when unset.
        if (f.hasProperty(side.width)) {
            width = f.doubleProperty(side.width);
            style = f.hasProperty(side.style)
                        ? QTextFrameFormat::BorderStyle(f.intProperty(side.style))
                        : QTextFrameFormat::BorderStyle_Solid;
            brush = f.hasProperty(side.brush) ? f.brushProperty(side.brush) : brush;
        }
        // Writing '!(width > 0)' also skips a NaN width, along with zero and negative widths.
        if (!(width > 0) || style == QTextFrameFormat::BorderStyle_None)
            continue;
        // The width is capped at 100 pixels and then kept between 1 and 255 twips, so a width that
        // rounds to 0 twips still appears as \brdrw1.
        d += side.word + borderStyleWord(style) + "\\brdrw" +
             QByteArray::number(std::clamp(twips(std::min(width, 100.0)), 1, 255));
        if (brush.style() != Qt::NoBrush)
            d += "\\brdrcf" + QByteArray::number(colorIndex(brush.color()));
    }
    // The cell background is added to the colour table like any text colour.
    if (f.background().style() != Qt::NoBrush)
        d += "\\clcbpat" + QByteArray::number(colorIndex(f.background().color()));
    // Top alignment is the default and writes nothing.
    if (f.verticalAlignment() == QTextCharFormat::AlignMiddle)
        d += "\\clvertalc";
    else if (f.verticalAlignment() == QTextCharFormat::AlignBottom)
        d += "\\clvertalb";
    return d;
}

void Writer::writeTable(QByteArray &out, const QTextTable *table)
{
    const QTextTableFormat format = table->format();
    const int rows = table->rows();
    const int columns = table->columns();
    // The right edge of each column: fixed widths as they are, the rest shares the
    // text's width.
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    // A negative column count is treated as 0.
    std::vector<int> widths(size_t(std::max(columns, 0)), 0);
    int fixed = 0;
    int variable = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = constraints.value(c);
        // Within what a page can hold (and an int).
        const double value = std::clamp(length.rawValue(), 0.0, 1e5);
        // A fixed width converts from pixels, and a percentage is taken of kTextWidthTwips (50%
        // gives 4819). Both are kept between 1 and kMaxCellTwips, so only variable columns keep a
        // width of 0.
        if (length.type() == QTextLength::FixedLength)
            widths[size_t(c)] = std::clamp(twips(value), 1, kMaxCellTwips);
        else if (length.type() == QTextLength::PercentageLength)
            widths[size_t(c)] = std::clamp(nint(value * kTextWidthTwips / 100), 1, kMaxCellTwips);
        else
            ++variable;
        fixed += widths[size_t(c)];
    }
    // Variable columns share what the fixed ones leave, each getting at least 720 twips. One fixed
    // column of 2000 and two variable ones give (9638 - 2000) / 2 = 3819 each. The division runs
    // only for a zero width, so variable is then above 0.
    for (int c = 0; c < columns; ++c) {
        if (widths[size_t(c)] == 0)
            widths[size_t(c)] = std::max(1440 / 2, (kTextWidthTwips - fixed) / variable);
    }
    const int left = std::clamp(twips(std::clamp(format.leftMargin(), 0.0, 1e5)), 0, kMaxCellTwips);
    // Cumulative right edges: with left 0 and widths 2000, 3819 and 3819, the edges are 2000, 5819
    // and 9638.
    std::vector<int> edges{left};
    for (const int w : widths)
        edges.push_back(edges.back() + w);
    // The table's cell padding serves both as half the gap between cells and as the left and right
    // padding; \trpaddfl3 and \trpaddfr3 give those paddings in twips.
    const QByteArray gap = QByteArray::number(
        std::clamp(twips(std::clamp(format.cellPadding(), 0.0, 1e5)), 0, kMaxCellTwips));

    for (int r = 0; r < rows; ++r) {
        out += "\\trowd\\trgaph" + gap + "\\trpaddl" + gap + "\\trpaddr" + gap +
               "\\trpaddfl3\\trpaddfr3";
        if (left > 0)
            out += "\\trleft" + QByteArray::number(left);
        // A cell spanning columns is one wide cell; one spanning rows continues in the
        // rows below as merged cells.
        std::vector<QTextTableCell> cells;
        // Steps over each cell's column span, so a cell spanning columns is defined once with the
        // right edge of its last column.
        for (int c = 0; c < columns;) {
            const QTextTableCell cell = table->cellAt(r, c);
            const int span = std::max(1, cell.columnSpan());
            out += cellDefinition(table, cell);
            // For a cell that spans rows, cellAt returns the same cell in later rows, whose row()
            // is then above r, so those rows get a merged continuation.
            if (cell.row() != r)
                out += "\\clvmrg";
            else if (cell.rowSpan() > 1)
                out += "\\clvmgf";
            // The edge index is capped at columns, so a span reaching past the last column ends at
            // the table's right edge.
            out += "\\cellx" + QByteArray::number(edges[size_t(std::min(c + span, columns))]);
            cells.push_back(cell);
            c += span;
        }
        out += "\r\n";
        for (const QTextTableCell &cell : cells) {
            if (cell.row() != r) {
                // A continuation cell is written as an empty cell with no text.
                out += "\\pard\\intbl{\\cell}\r\n";
                continue;
            }
            // Its paragraphs, those of a table inside it too, the last one ending the
            // cell.
            const QTextBlock last = cell.lastCursorPosition().block();
            // Walks the document's blocks from the cell's first to its last, so the paragraphs of
            // a nested table come out flat, each marked \intbl.
            for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
                const bool isLast = b == last;
                writeBlock(out, b, isLast ? "\\cell" : "\\par", true);
                if (isLast)
                    break;
            }
        }
        out += "\\row\r\n";
    }
}

void Writer::writeText(QByteArray &out, const QTextCharFormat &format, QStringView text)
{
    // Each run is its own group, so its formatting ends with it. The space ends the last control
    // word, so text that starts with a letter or digit isn't read as part of that word.
    out += '{' + charProperties(format) + ' ';
    appendEscaped(out, text);
    out += '}';
}

void Writer::writePicture(QByteArray &out, const QTextImageFormat &format)
{
    const QUrl url(format.name());
    QByteArray bytes;
    QByteArray kind;
    // For an image of the image scheme, the original file bytes are looked up as a user resource
    // under the blip scheme, so a PNG or JPEG can be written unchanged.
    if (url.scheme() == QLatin1String(RtfFormat::imageScheme)) {
        QUrl blip = url;
        blip.setScheme(QLatin1String(RtfFormat::blipScheme));
        bytes = m_document->resource(QTextDocument::UserResource, blip).toByteArray();
    }
    QImage image;
    const QVariant resource = m_document->resource(QTextDocument::ImageResource, url);
    // Bytes from the image resource are used only if no original bytes were found.
    if (resource.userType() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.userType() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.userType() == QMetaType::QByteArray && bytes.isEmpty())
        bytes = resource.toByteArray();
    // Only the PNG and JPEG signatures are recognised, and only those bytes are embedded as they
    // are.
    if (bytes.startsWith("\x89PNG"))
        kind = "\\pngblip";
    else if (bytes.startsWith("\xFF\xD8\xFF"))
        kind = "\\jpegblip";
    // Decodes the bytes only to learn the pixel size for \picw and \pich.
    if (image.isNull() && !kind.isEmpty())
        image.loadFromData(bytes);
    // Any other data, or a decoded image alone, is re-encoded as PNG. With no image, or if saving
    // fails, no picture is written at all.
    if (kind.isEmpty()) {
        if (image.isNull())
            return;
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return;
        kind = "\\pngblip";
    }
    // A display size set on the format wins; otherwise the picture's own pixel size is used.
    const double width = format.width() > 0 ? format.width() : double(image.width());
    const double height = format.height() > 0 ? format.height() : double(image.height());
    out += "{\\pict" + kind + "\\picw" + QByteArray::number(image.width()) + "\\pich" +
           QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(twips(width)) +
           "\\pichgoal" + QByteArray::number(twips(height)) + "\r\n";
    // Hex in lines of 128 characters, which is 64 bytes each.
    const QByteArray hex = bytes.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        out += hex.mid(i, 128);
        out += "\r\n";
    }
    out += '}';
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument *document)
{
    m_error.clear();
    // A null document gives an empty byte array, with the error cleared.
    if (!document)
        return {};
    return Writer(document).run();
}

bool RtfWriter::writeFile(const QString &path, const QTextDocument *document)
{
    // A null document gives empty data, which is still handed to saveWholeFile.
    const QByteArray data = write(document);
    m_error.clear();
    // saveWholeFile is given m_error to report into; its result is returned as it is.
    return saveWholeFile(path, data, &m_error);
}
