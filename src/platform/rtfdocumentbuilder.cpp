#include "platform/rtfdocumentbuilder.h"

#include "platform/rtfcodepage.h"
#include "platform/rtfformat.h"
#include "platform/rtftokenizer.h"
#include "platform/rtfwords.h"

#include <QBuffer>
#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextOption>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Lengths in twips are kept within 22 inches, which no page reaches.
constexpr int kMaxTwips = 31680;
constexpr int kMaxTabStops = 64;

enum class Dest : quint8
{
    Text,
    Skip,
    FontTable,
    ColorTable,
    StyleSheet,
    Picture,
    FieldInstruction,
};

enum class Underline : quint8
{
    None,
    Single,
    Dotted,
    Dashed,
    Wavy
};
enum class Vertical : quint8
{
    Normal,
    Super,
    Sub
};

struct CharState
{
    int font = -1; // font number, -1 for the document's default font
    int sizeHalfPoints = 24;
    int foreground = -1; // colour table index, -1 for the automatic colour
    int background = -1;
    int offsetHalfPoints = 0; // \up (positive) or \dn (negative)
    int proportion = 0;       // \updnprop: size of raised text, 1/100 %; 0 for full size
    int link = -1;            // hyperlink index, -1 for none
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    Underline underline = Underline::None;
    Vertical vertical = Vertical::Normal;

    bool operator==(const CharState &) const = default;
};

struct TabStop
{
    int positionTwips = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
};

struct ParaState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstTwips = 0;
    int beforeTwips = 0;
    int afterTwips = 0;
    int lineSpacing = 0; // \sl: twips, negative for an exact height
    bool lineMultiple = false;
    bool pageBreakBefore = false;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    std::vector<TabStop> tabs;
};

struct GroupState
{
    CharState chr;
    ParaState para;
    Dest dest = Dest::Text;
    int unicodeSkip = 1;  // \uc
    int field = -1;       // the field this group belongs to
    int styleNumber = -1; // style defined by this group of the style sheet
};

struct FontEntry
{
    QString name;
    int codePage = 0;
};

struct StyleEntry
{
    CharState chr;
    ParaState para;
};

struct Run
{
    CharState chr;
    QString text;
    int picture = -1; // index in m_pictures when the run is a picture
};

struct Picture
{
    QByteArray bytes;
    QByteArray format; // "png" or "jpeg", empty for a kind that is not shown
    int widthGoalTwips = 0;
    int heightGoalTwips = 0;
    int scaleX = 100;
    int scaleY = 100;
    int nibble = -1; // first hex digit of a pending byte
};

// The target of a HYPERLINK field instruction, or an empty text.
QString hyperlinkTarget(const QString &instruction)
{
    const QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    QString rest = text.mid(9).trimmed();
    QString anchor;
    // Switches: \l "anchor" names a place in the document.
    while (rest.startsWith(QLatin1Char('\\'))) {
        const bool isAnchor = rest.startsWith(QLatin1String("\\l"));
        rest = rest.mid(2).trimmed();
        if (isAnchor && rest.startsWith(QLatin1Char('"'))) {
            const int end = rest.indexOf(QLatin1Char('"'), 1);
            anchor = rest.mid(1, end < 0 ? -1 : end - 1);
            rest = end < 0 ? QString() : rest.mid(end + 1).trimmed();
        }
    }
    QString target;
    if (rest.startsWith(QLatin1Char('"'))) {
        const int end = rest.indexOf(QLatin1Char('"'), 1);
        target = rest.mid(1, end < 0 ? -1 : end - 1);
    } else {
        target = rest.section(QLatin1Char(' '), 0, 0);
    }
    if (target.isEmpty() && !anchor.isEmpty())
        target = QLatin1Char('#') + anchor;
    return target;
}

class Builder
{
public:
    explicit Builder(QTextDocument *document) : m_document(document), m_cursor(document) {}

    void run(RtfTokenizer &tokenizer);
    // The bound the text went past, or Error::None.
    RtfReader::Error limit() const { return m_limit; }

private:
    GroupState &state() { return m_stack.back(); }

    // tokens
    void openGroup();
    void closeGroup();
    void controlWord(const RtfToken &token);
    void controlSymbol(char c);
    void hexByte(int byte);
    void textBytes(QByteArrayView bytes);
    void binaryData(QByteArrayView bytes);

    // control words, by kind
    void handleWord(std::string_view name, bool hasParameter, int parameter);
    void pictureWord(RtfWords::Word word, int parameter, bool ignorable);
    void destinationWord(RtfWords::Word word, bool hasParameter, int parameter);
    void toggleWord(RtfWords::Word word, bool on);
    void documentValue(RtfWords::Word word, int parameter);
    void formatValue(RtfWords::Word word, bool hasParameter, int parameter);
    void flagWord(RtfWords::Word word, bool ignorable);

    // text
    void appendByte(char byte);
    void flushBytes();
    void appendText(const QString &text);
    void appendCharacter(char16_t c) { appendText(QString(QChar(c))); }
    int currentCodePage() const;

    // paragraphs and document
    void endParagraph(bool pageBreakAfter = false);
    void writeParagraph();
    void writePicture(const Run &run);
    void finish();
    QTextCharFormat charFormat(const CharState &chr);
    static void smallerRaised(QTextCharFormat &f, const CharState &chr, double points);
    QTextBlockFormat blockFormat(const ParaState &para) const;

    // tables
    void commitFont();
    void commitColor();

    // pictures
    void startPicture();
    void finishPicture();
    void pictureByte(char c);

    QTextDocument *m_document;
    QTextCursor m_cursor;

    std::vector<GroupState> m_stack;
    int m_excessDepth = 0; // groups opened beyond maxGroupDepth
    bool m_ignorable = false;
    int m_skipCharacters = 0; // fallback characters left after \u
    bool m_done = false;

    int m_documentCodePage = RtfCodePage::windows1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    int m_fontNumber = -1;
    int m_fontCharset = 0;
    QByteArray m_fontName;
    bool m_fontPending = false;

    std::vector<std::optional<QColor>> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;

    QHash<int, StyleEntry> m_styles;
    std::vector<QString> m_fieldInstructions;
    std::vector<QString> m_links;

    QByteArray m_pendingBytes;
    std::vector<Run> m_runs;
    std::vector<Picture> m_pictures;
    int m_pictureDepth = -1;     // stack size at which the open picture group started
    bool m_blockPending = false; // a paragraph ended; its successor is not yet in the document
    bool m_pageBreakBefore = false;
    bool m_anyParagraph = false;

    std::optional<CharState> m_lastChar;
    QTextCharFormat m_lastCharFormat;

    // Counts checked against the reader's bounds.
    void count(int &counter, int bound, RtfReader::Error error);
    int m_paragraphCount = 0;
    int m_cellCount = 0;
    int m_pictureCount = 0;
    qsizetype m_paragraphLength = 0; // characters of the paragraph being read
    RtfReader::Error m_limit = RtfReader::Error::None;
};

void Builder::count(int &counter, int bound, RtfReader::Error error)
{
    if (++counter > bound) {
        m_limit = error;
        m_done = true;
    }
}

void Builder::run(RtfTokenizer &tokenizer)
{
    m_stack.reserve(64);
    m_stack.push_back(GroupState{});
    m_cursor.beginEditBlock();
    // The caller checked that the data starts with "{\rtf": the first brace opens
    // the document group (the bottom of the stack).
    tokenizer.enterDocumentGroup();
    while (!m_done) {
        const RtfToken token = tokenizer.next();
        switch (token.kind) {
        case RtfToken::Kind::End:
            m_done = true;
            break;
        case RtfToken::Kind::GroupStart:
            flushBytes();
            m_skipCharacters = 0;
            openGroup();
            break;
        case RtfToken::Kind::GroupEnd:
            flushBytes();
            m_skipCharacters = 0;
            closeGroup();
            break;
        case RtfToken::Kind::ControlWord:
            controlWord(token);
            break;
        case RtfToken::Kind::ControlSymbol:
            controlSymbol(token.symbol);
            break;
        case RtfToken::Kind::HexByte:
            hexByte(token.byte);
            break;
        case RtfToken::Kind::Text:
            textBytes(token.bytes);
            break;
        case RtfToken::Kind::Binary:
            binaryData(token.bytes);
            break;
        }
    }
    finish();
    m_cursor.endEditBlock();
}

void Builder::openGroup()
{
    m_ignorable = false;
    if (int(m_stack.size()) >= RtfReader::maxGroupDepth) {
        ++m_excessDepth;
        return;
    }
    GroupState next = m_stack.back();
    next.styleNumber = -1;
    m_stack.push_back(std::move(next));
}

void Builder::closeGroup()
{
    m_ignorable = false;
    if (m_excessDepth > 0) {
        --m_excessDepth;
        return;
    }
    if (m_stack.size() <= 1) {
        m_done = true; // the document group is closed: the rest is not rich text
        return;
    }
    const GroupState closing = std::move(m_stack.back());
    m_stack.pop_back();
    if (closing.dest == Dest::FontTable)
        commitFont();
    if (closing.dest == Dest::StyleSheet && closing.styleNumber >= 0)
        m_styles.insert(closing.styleNumber, StyleEntry{closing.chr, closing.para});
    if (m_pictureDepth >= 0 && int(m_stack.size()) < m_pictureDepth)
        finishPicture();
}

void Builder::controlWord(const RtfToken &token)
{
    flushBytes();
    if (m_skipCharacters > 0) {
        // A control word in the fallback of \u counts as one character.
        --m_skipCharacters;
        m_ignorable = false;
        return;
    }
    handleWord(token.word.size() > 32 ? std::string_view() : token.word, token.hasParameter,
               token.parameter);
}

void Builder::hexByte(int byte)
{
    m_ignorable = false;
    if (byte < 0)
        return; // a cut escape stands for nothing
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    appendByte(char(byte));
}

void Builder::textBytes(QByteArrayView bytes)
{
    for (const char c : bytes) {
        m_ignorable = false;
        if (uchar(c) < 0x20 && c != '\t')
            continue; // control bytes are no text
        if (m_skipCharacters > 0) {
            --m_skipCharacters;
            continue;
        }
        appendByte(c);
    }
}

void Builder::controlSymbol(char c)
{
    flushBytes();
    if (c == '*') {
        m_ignorable = true;
        return;
    }
    m_ignorable = false;
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        appendByte(c);
        break;
    case '~':
        appendCharacter(0x00A0);
        break;
    case '-':
        appendCharacter(0x00AD);
        break;
    case '_':
        appendCharacter(0x2011);
        break;
    case '\r':
    case '\n':
        endParagraph();
        break;
    default:
        break;
    }
}

void Builder::binaryData(QByteArrayView bytes)
{
    if (state().dest == Dest::Picture && !m_pictures.empty())
        m_pictures.back().bytes.append(bytes);
}

void Builder::handleWord(std::string_view name, bool hasParameter, int parameter)
{
    const bool ignorable = m_ignorable;
    m_ignorable = false;
    if (state().dest == Dest::Skip)
        return;
    const RtfWords::Info info = RtfWords::find(name);
    // Inside a picture only its own words mean something.
    if (state().dest == Dest::Picture) {
        pictureWord(info.word, parameter, ignorable);
        return;
    }
    switch (info.kind) {
    case RtfWords::Kind::Destination:
        destinationWord(info.word, hasParameter, parameter);
        break;
    case RtfWords::Kind::Toggle:
        toggleWord(info.word, !hasParameter || parameter != 0);
        break;
    case RtfWords::Kind::Value:
        documentValue(info.word, parameter);
        formatValue(info.word, hasParameter, parameter);
        break;
    case RtfWords::Kind::Flag:
        flagWord(info.word, ignorable);
        break;
    case RtfWords::Kind::Symbol:
        appendCharacter(info.character);
        break;
    }
}

void Builder::pictureWord(RtfWords::Word word, int parameter, bool ignorable)
{
    using RtfWords::Word;
    Picture &p = m_pictures.back();
    switch (word) {
    case Word::PngBlip:
        p.format = "png";
        break;
    case Word::JpegBlip:
        p.format = "jpeg";
        break;
    case Word::OtherBlip:
        p.format.clear();
        break;
    case Word::PictureWidthGoal:
        p.widthGoalTwips = std::clamp(parameter, 0, 2 * kMaxTwips);
        break;
    case Word::PictureHeightGoal:
        p.heightGoalTwips = std::clamp(parameter, 0, 2 * kMaxTwips);
        break;
    case Word::PictureScaleX:
        p.scaleX = std::clamp(parameter, 1, 1000);
        break;
    case Word::PictureScaleY:
        p.scaleY = std::clamp(parameter, 1, 1000);
        break;
    case Word::Bin: // its data comes as a token of its own
        break;
    default:
        if (ignorable)
            state().dest = Dest::Skip;
        break;
    }
}

void Builder::destinationWord(RtfWords::Word word, bool hasParameter, int parameter)
{
    using RtfWords::Word;
    GroupState &g = state();
    switch (word) {
    case Word::FontTable:
        g.dest = Dest::FontTable;
        m_fontNumber = -1;
        m_fontPending = false;
        break;
    case Word::ColorTable:
        g.dest = Dest::ColorTable;
        m_red = m_green = m_blue = -1;
        break;
    case Word::StyleSheet:
        g.dest = Dest::StyleSheet;
        g.chr = CharState{};
        g.para = ParaState{};
        break;
    case Word::SkipDestination:
        g.dest = Dest::Skip;
        break;
    case Word::TextDestination:
        if (g.dest != Dest::Text && g.dest != Dest::FieldInstruction)
            g.dest = Dest::Skip;
        break;
    case Word::Picture:
        if (g.dest == Dest::Text)
            startPicture();
        else
            g.dest = Dest::Skip;
        break;
    case Word::Field:
        if (g.dest == Dest::Text) {
            m_fieldInstructions.emplace_back();
            g.field = int(m_fieldInstructions.size()) - 1;
        }
        break;
    case Word::FieldInstruction:
        g.dest = g.field >= 0 ? Dest::FieldInstruction : Dest::Skip;
        break;
    case Word::FieldResult:
        if (g.field >= 0) {
            g.dest = Dest::Text;
            const QString target = hyperlinkTarget(m_fieldInstructions[size_t(g.field)]);
            if (!target.isEmpty()) {
                m_links.push_back(target);
                g.chr.link = int(m_links.size()) - 1;
            }
        }
        break;
    case Word::UpDownProportion:
        // Written in a group of its own: it applies to the group around that one.
        if (m_stack.size() >= 2 && hasParameter)
            m_stack[m_stack.size() - 2].chr.proportion = std::clamp(parameter, 0, 10000);
        g.dest = Dest::Skip;
        break;
    default:
        break;
    }
}

void Builder::toggleWord(RtfWords::Word word, bool on)
{
    using RtfWords::Word;
    CharState &chr = state().chr;
    ParaState &para = state().para;
    switch (word) {
    case Word::Bold:
        chr.bold = on;
        break;
    case Word::Italic:
        chr.italic = on;
        break;
    case Word::Strike:
        chr.strike = on;
        break;
    case Word::Hidden:
        chr.hidden = on;
        break;
    case Word::UnderlineOn:
        chr.underline = on ? Underline::Single : Underline::None;
        break;
    case Word::UnderlineDotted:
        chr.underline = on ? Underline::Dotted : Underline::None;
        break;
    case Word::UnderlineDashed:
        chr.underline = on ? Underline::Dashed : Underline::None;
        break;
    case Word::UnderlineWavy:
        chr.underline = on ? Underline::Wavy : Underline::None;
        break;
    case Word::Super:
        chr.vertical = on ? Vertical::Super : Vertical::Normal;
        break;
    case Word::Sub:
        chr.vertical = on ? Vertical::Sub : Vertical::Normal;
        break;
    case Word::LineMultiple:
        para.lineMultiple = on;
        break;
    case Word::PageBreakBefore:
        para.pageBreakBefore = on;
        break;
    default:
        break;
    }
}

// Values that set the document's tables, code pages, fonts and styles.
void Builder::documentValue(RtfWords::Word word, int parameter)
{
    using RtfWords::Word;
    GroupState &g = state();
    switch (word) {
    case Word::AnsiCodePage:
        if (parameter > 0)
            m_documentCodePage = parameter;
        break;
    case Word::DefaultFont:
        m_defaultFont = parameter;
        break;
    case Word::UnicodeSkip:
        g.unicodeSkip = std::clamp(parameter, 0, 16);
        break;
    case Word::Unicode: {
        const int code = parameter < 0 ? parameter + 65536 : parameter;
        if (code >= 0 && code <= 0xFFFF)
            appendCharacter(char16_t(code));
        m_skipCharacters = g.unicodeSkip;
        break;
    }
    case Word::Font:
        if (g.dest == Dest::FontTable) {
            commitFont();
            m_fontNumber = parameter;
            m_fontCharset = 0;
            m_fontName.clear();
            m_fontPending = true;
        } else {
            g.chr.font = parameter;
        }
        break;
    case Word::Charset:
        if (g.dest == Dest::FontTable)
            m_fontCharset = parameter;
        break;
    case Word::Red:
        m_red = std::clamp(parameter, 0, 255);
        break;
    case Word::Green:
        m_green = std::clamp(parameter, 0, 255);
        break;
    case Word::Blue:
        m_blue = std::clamp(parameter, 0, 255);
        break;
    case Word::Style:
        if (g.dest == Dest::StyleSheet) {
            g.styleNumber = parameter;
        } else if (const auto style = m_styles.constFind(parameter); style != m_styles.cend()) {
            const int link = g.chr.link;
            g.chr = style->chr;
            g.chr.link = link;
            g.para = style->para;
        }
        break;
    default:
        break;
    }
}

// Values of the character and paragraph formats.
void Builder::formatValue(RtfWords::Word word, bool hasParameter, int parameter)
{
    using RtfWords::Word;
    CharState &chr = state().chr;
    ParaState &para = state().para;
    const auto twips = [&](int low) { return std::clamp(parameter, low, kMaxTwips); };
    switch (word) {
    case Word::FontSize:
        chr.sizeHalfPoints = parameter > 0 ? std::min(parameter, 3276) : 24;
        break;
    case Word::Foreground:
        chr.foreground = hasParameter ? std::max(parameter, -1) : -1;
        break;
    case Word::Background:
        chr.background = hasParameter && parameter > 0 ? parameter : -1;
        break;
    case Word::Up:
        chr.offsetHalfPoints = std::clamp(hasParameter ? parameter : 6, -3276, 3276);
        break;
    case Word::Down:
        chr.offsetHalfPoints = -std::clamp(hasParameter ? parameter : 6, -3276, 3276);
        break;
    case Word::LeftIndent:
        para.leftTwips = twips(-kMaxTwips);
        break;
    case Word::RightIndent:
        para.rightTwips = twips(-kMaxTwips);
        break;
    case Word::FirstIndent:
        para.firstTwips = twips(-kMaxTwips);
        break;
    case Word::SpaceBefore:
        para.beforeTwips = twips(0);
        break;
    case Word::SpaceAfter:
        para.afterTwips = twips(0);
        break;
    case Word::LineSpacing:
        para.lineSpacing = twips(-kMaxTwips);
        break;
    case Word::TabPosition:
        if (int(para.tabs.size()) < kMaxTabStops)
            para.tabs.push_back({twips(0), para.nextTabType});
        para.nextTabType = QTextOption::LeftTab;
        break;
    default:
        break;
    }
}

void Builder::flagWord(RtfWords::Word word, bool ignorable)
{
    using RtfWords::Word;
    GroupState &g = state();
    switch (word) {
    case Word::Unknown:
        if (ignorable)
            g.dest = Dest::Skip;
        break;
    case Word::Ansi:
        m_documentCodePage = RtfCodePage::windows1252;
        break;
    case Word::Mac:
        m_documentCodePage = 10000;
        break;
    case Word::Pc:
        m_documentCodePage = 437;
        break;
    case Word::Pca:
        m_documentCodePage = 850;
        break;
    case Word::Plain: {
        const int link = g.chr.link;
        g.chr = CharState{};
        g.chr.link = link;
        break;
    }
    case Word::UnderlineNone:
        g.chr.underline = Underline::None;
        break;
    case Word::NoSuperSub:
        g.chr.vertical = Vertical::Normal;
        g.chr.offsetHalfPoints = 0;
        g.chr.proportion = 0;
        break;
    case Word::Pard:
        g.para = ParaState{};
        break;
    case Word::AlignLeft:
        g.para.alignment = Qt::AlignLeft;
        break;
    case Word::AlignCenter:
        g.para.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignRight:
        g.para.alignment = Qt::AlignRight;
        break;
    case Word::AlignJustify:
        g.para.alignment = Qt::AlignJustify;
        break;
    case Word::TabRight:
        g.para.nextTabType = QTextOption::RightTab;
        break;
    case Word::TabCenter:
        g.para.nextTabType = QTextOption::CenterTab;
        break;
    case Word::TabDecimal:
        g.para.nextTabType = QTextOption::DelimiterTab;
        break;
    case Word::Par:
    case Word::Row:
        if (g.dest == Dest::Text)
            endParagraph();
        break;
    case Word::Page:
        if (g.dest == Dest::Text)
            endParagraph(true);
        break;
    case Word::Line:
        if (g.dest == Dest::Text)
            count(m_paragraphCount, RtfReader::maxParagraphs, RtfReader::Error::TooManyParagraphs);
        appendCharacter(QChar::LineSeparator);
        break;
    case Word::Tab:
        appendCharacter(u'\t');
        break;
    case Word::Cell:
        if (g.dest == Dest::Text)
            count(m_cellCount, RtfReader::maxCells, RtfReader::Error::TooManyCells);
        appendCharacter(u'\t');
        break;
    default:
        break;
    }
}

int Builder::currentCodePage() const
{
    const GroupState &g = m_stack.back();
    if (g.dest == Dest::FontTable) {
        const int page = RtfCodePage::codePageForCharset(m_fontCharset);
        return page ? page : m_documentCodePage;
    }
    const auto font = m_fonts.constFind(g.chr.font < 0 ? m_defaultFont : g.chr.font);
    if (font != m_fonts.cend() && font->codePage)
        return font->codePage;
    return m_documentCodePage;
}

void Builder::appendByte(char byte)
{
    GroupState &g = state();
    switch (g.dest) {
    case Dest::Skip:
    case Dest::StyleSheet:
        return;
    case Dest::Picture:
        pictureByte(byte);
        return;
    case Dest::ColorTable:
        if (byte == ';')
            commitColor();
        return;
    case Dest::FontTable:
        if (byte == ';')
            commitFont();
        else if (m_fontPending)
            m_fontName.append(byte);
        return;
    case Dest::Text:
    case Dest::FieldInstruction:
        m_pendingBytes.append(byte);
        return;
    }
}

void Builder::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    const QByteArray bytes = std::exchange(m_pendingBytes, QByteArray());
    appendText(RtfCodePage::decode(bytes, currentCodePage()));
}

void Builder::appendText(const QString &text)
{
    GroupState &g = state();
    if (g.dest == Dest::FieldInstruction) {
        if (g.field >= 0)
            m_fieldInstructions[size_t(g.field)] += text;
        return;
    }
    if (g.dest != Dest::Text || g.chr.hidden || text.isEmpty())
        return;
    m_paragraphLength += text.size();
    if (m_paragraphLength > RtfReader::maxParagraphLength) {
        m_limit = RtfReader::Error::ParagraphTooLong;
        m_done = true;
        return;
    }
    if (m_runs.empty() || m_runs.back().picture >= 0 || !(m_runs.back().chr == g.chr))
        m_runs.push_back(Run{g.chr, QString(), -1});
    QString &run = m_runs.back().text;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Control characters and the characters a text document keeps for its own
        // structure (paragraph and frame marks, objects) are no text of the file.
        if ((u < 0x20 && u != u'\t') || u == 0x7F || u == QChar::ObjectReplacementCharacter ||
            u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFE || u == 0xFFFF)
            continue;
        run += u == QChar::ParagraphSeparator ? QChar(QChar::LineSeparator) : c;
    }
}

QTextCharFormat Builder::charFormat(const CharState &chr)
{
    if (m_lastChar && *m_lastChar == chr)
        return m_lastCharFormat;
    QTextCharFormat f;
    const auto font = m_fonts.constFind(chr.font < 0 ? m_defaultFont : chr.font);
    if (font != m_fonts.cend() && !font->name.isEmpty())
        f.setFontFamilies({font->name});
    const double points = chr.sizeHalfPoints / 2.0;
    f.setFontPointSize(points);
    f.setFontWeight(chr.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(chr.italic);
    f.setFontStrikeOut(chr.strike);
    switch (chr.underline) {
    case Underline::None:
        break;
    case Underline::Single:
        f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        break;
    case Underline::Dotted:
        f.setUnderlineStyle(QTextCharFormat::DotLine);
        break;
    case Underline::Dashed:
        f.setUnderlineStyle(QTextCharFormat::DashUnderline);
        break;
    case Underline::Wavy:
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        break;
    }
    const auto color = [this](int index) -> std::optional<QColor> {
        if (index < 0 || index >= int(m_colors.size()))
            return std::nullopt;
        return m_colors[size_t(index)];
    };
    if (const auto fg = color(chr.foreground))
        f.setForeground(*fg);
    if (const auto bg = color(chr.background))
        f.setBackground(*bg);
    if (chr.vertical == Vertical::Super)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (chr.vertical == Vertical::Sub)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // A proportion of 100 % (what word processors write by default) changes nothing.
    if (chr.offsetHalfPoints != 0 && chr.proportion > 0 && chr.proportion < 10000) {
        smallerRaised(f, chr, points);
    } else if (chr.offsetHalfPoints != 0) {
        f.setProperty(RtfFormat::offsetProperty, chr.offsetHalfPoints);
        f.setBaselineOffset(RtfFormat::baselinePercent(chr.offsetHalfPoints, points));
    }
    if (chr.link >= 0 && chr.link < int(m_links.size())) {
        f.setAnchor(true);
        f.setAnchorHref(m_links[size_t(chr.link)]);
    }
    m_lastChar = chr;
    m_lastCharFormat = f;
    return f;
}

void Builder::smallerRaised(QTextCharFormat &f, const CharState &chr, double points)
{
    f.setProperty(RtfFormat::offsetProperty, chr.offsetHalfPoints);
    f.setProperty(RtfFormat::proportionProperty, chr.proportion);
    f.setProperty(RtfFormat::fullSizeProperty, chr.sizeHalfPoints);
    // Superscript or subscript, as assistive technology reports it. Such text is
    // drawn at two thirds of its whole number of points: the size given here makes
    // that the nearest whole number of points to the proportion asked for.
    f.setVerticalAlignment(chr.offsetHalfPoints > 0 ? QTextCharFormat::AlignSuperScript
                                                    : QTextCharFormat::AlignSubScript);
    const int shown = std::max(1, int(std::lround(points * chr.proportion / 10000.0)));
    f.setFontPointSize(std::ceil(shown * 1.5));
    // The raise, in percent of the height of the font as drawn.
    QFont probe(f.font());
    probe.setPixelSize(100);
    const QFontMetricsF metrics(probe);
    const double emHeight = (metrics.ascent() + metrics.descent()) / 100.0;
    const double percent =
        emHeight > 0 ? std::abs(chr.offsetHalfPoints) / 2.0 / (shown * emHeight) * 100.0 : 0.0;
    if (chr.offsetHalfPoints > 0)
        f.setSuperScriptBaseline(percent);
    else
        f.setSubScriptBaseline(percent);
}

QTextBlockFormat Builder::blockFormat(const ParaState &para) const
{
    QTextBlockFormat f;
    f.setAlignment(para.alignment);
    f.setLeftMargin(para.leftTwips / RtfFormat::twipsPerPixel);
    f.setRightMargin(para.rightTwips / RtfFormat::twipsPerPixel);
    f.setTextIndent(para.firstTwips / RtfFormat::twipsPerPixel);
    f.setTopMargin(para.beforeTwips / RtfFormat::twipsPerPixel);
    f.setBottomMargin(para.afterTwips / RtfFormat::twipsPerPixel);
    if (para.lineSpacing != 0) {
        if (para.lineMultiple && para.lineSpacing > 0)
            f.setLineHeight(para.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (para.lineSpacing < 0)
            f.setLineHeight(-para.lineSpacing / RtfFormat::twipsPerPixel,
                            QTextBlockFormat::FixedHeight);
        else
            f.setLineHeight(para.lineSpacing / RtfFormat::twipsPerPixel,
                            QTextBlockFormat::MinimumHeight);
    }
    if (!para.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const TabStop &t : para.tabs)
            tabs.append(QTextOption::Tab(t.positionTwips / RtfFormat::twipsPerPixel, t.type));
        f.setTabPositions(tabs);
    }
    return f;
}

void Builder::endParagraph(bool pageBreakAfter)
{
    count(m_paragraphCount, RtfReader::maxParagraphs, RtfReader::Error::TooManyParagraphs);
    if (m_done)
        return;
    flushBytes();
    writeParagraph();
    m_blockPending = true;
    m_pageBreakBefore = pageBreakAfter;
}

void Builder::writeParagraph()
{
    QTextBlockFormat block = blockFormat(state().para);
    if (m_pageBreakBefore || state().para.pageBreakBefore)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_pageBreakBefore = false;
    const QTextCharFormat blockChar =
        charFormat(m_runs.empty() ? state().chr : m_runs.front().chr);
    if (m_blockPending) {
        m_cursor.insertBlock(block, blockChar);
        m_blockPending = false;
    } else {
        m_cursor.setBlockFormat(block);
        m_cursor.setBlockCharFormat(blockChar);
    }
    for (const Run &run : m_runs) {
        if (run.picture < 0)
            m_cursor.insertText(run.text, charFormat(run.chr));
        else
            writePicture(run);
    }
    m_runs.clear();
    m_paragraphLength = 0;
    m_anyParagraph = true;
}

void Builder::writePicture(const Run &run)
{
    const Picture &p = m_pictures[size_t(run.picture)];
    QBuffer buffer;
    buffer.setData(p.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, p.format);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > RtfReader::maxPicturePixels)
        return;
    const QImage image = reader.read();
    if (image.isNull())
        return;
    const QString id = QString::number(run.picture);
    const QUrl imageUrl(QLatin1String(RtfFormat::imageScheme) + QLatin1Char(':') + id);
    const QUrl blipUrl(QLatin1String(RtfFormat::blipScheme) + QLatin1Char(':') + id);
    m_document->addResource(QTextDocument::ImageResource, imageUrl, image);
    m_document->addResource(QTextDocument::UserResource, blipUrl, p.bytes);
    QTextImageFormat f;
    f.merge(charFormat(run.chr));
    f.setName(imageUrl.toString());
    const double width = p.widthGoalTwips > 0 ? p.widthGoalTwips / RtfFormat::twipsPerPixel
                                              : double(image.width());
    const double height = p.heightGoalTwips > 0 ? p.heightGoalTwips / RtfFormat::twipsPerPixel
                                                : double(image.height());
    f.setWidth(width * p.scaleX / 100.0);
    f.setHeight(height * p.scaleY / 100.0);
    m_cursor.insertImage(f);
}

void Builder::finish()
{
    if (m_limit != RtfReader::Error::None)
        return;
    flushBytes();
    if (m_pictureDepth >= 0)
        finishPicture();
    // A last paragraph without \par still belongs to the text; an empty one after the
    // final \par does not.
    if (!m_runs.empty() || !m_anyParagraph)
        writeParagraph();
}

void Builder::commitFont()
{
    if (!m_fontPending)
        return;
    m_fontPending = false;
    FontEntry entry;
    entry.codePage = RtfCodePage::codePageForCharset(m_fontCharset);
    entry.name =
        RtfCodePage::decode(m_fontName, entry.codePage ? entry.codePage : m_documentCodePage)
            .trimmed();
    m_fontName.clear();
    m_fonts.insert(m_fontNumber, entry);
}

void Builder::commitColor()
{
    if (m_red < 0 && m_green < 0 && m_blue < 0)
        m_colors.emplace_back(std::nullopt);
    else
        m_colors.emplace_back(
            QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
    m_red = m_green = m_blue = -1;
}

void Builder::startPicture()
{
    state().dest = Dest::Picture;
    m_pictures.emplace_back();
    m_pictureDepth = int(m_stack.size());
}

void Builder::pictureByte(char c)
{
    Picture &p = m_pictures.back();
    const int v = RtfTokenizer::hexValue(c);
    if (v < 0)
        return;
    if (p.nibble < 0) {
        p.nibble = v;
    } else {
        p.bytes.append(char(p.nibble * 16 + v));
        p.nibble = -1;
    }
}

void Builder::finishPicture()
{
    m_pictureDepth = -1;
    Picture &p = m_pictures.back();
    if (p.format.isEmpty() || p.bytes.isEmpty()) {
        p.bytes.clear();
        return;
    }
    count(m_pictureCount, RtfReader::maxPictures, RtfReader::Error::TooManyPictures);
    // The picture takes the character format of the group around it.
    m_runs.push_back(Run{state().chr, QString(), int(m_pictures.size()) - 1});
}

} // namespace

namespace RtfDocumentBuilder {

RtfReader::Error build(const QByteArray &data, QTextDocument *document)
{
    RtfTokenizer tokenizer(data);
    Builder builder(document);
    builder.run(tokenizer);
    return builder.limit();
}

} // namespace RtfDocumentBuilder
