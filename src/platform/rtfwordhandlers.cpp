/*
 * Turns each control word into a change of the builder's state. handleWord looks the name up in
 * RtfWords and sends it on by kind. Destination words change where the group's text goes; toggles
 * and values set CharState or ParaState fields of the current group, clamped to fixed ranges.
 * Flags reset formats or end paragraphs, rows and cells, and symbols append one character. Words
 * inside a Skip destination are dropped, and words inside a picture reach only pictureWord. Fonts,
 * colours, styles, field instructions and links are kept in builder members, not in the group
 * state.
 */
#include "platform/rtfdocumentbuilder.h"

#include <algorithm>

using RtfState::kMaxTabStops;
using RtfState::kMaxTwips;

void RtfDocumentBuilder::handleWord(std::string_view name, bool hasParameter, int parameter)
{
    // m_ignorable applies to this word only: it is read and cleared before any early return, so
    // even a word dropped in a skipped group uses it up.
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
        // A toggle is on without a parameter or with any non-zero one: "\b" and "\b2" set bold,
        // and "\b0" clears it.
        toggleWord(info.word, !hasParameter || parameter != 0);
        break;
    case RtfWords::Kind::Value:
        // A value word is offered to all three handlers; each acts only on its own words and
        // ignores the rest in its default case.
        documentValue(info.word, parameter);
        formatValue(info.word, hasParameter, parameter);
        tableValue(info.word, parameter);
        break;
    case RtfWords::Kind::Flag:
        flagWord(info.word, ignorable);
        break;
    case RtfWords::Kind::Symbol:
        appendCharacter(info.character);
        break;
    }
}

void RtfDocumentBuilder::pictureWord(RtfWords::Word word, int parameter, bool ignorable)
{
    using RtfWords::Word;
    // Works on the last picture in m_pictures, the one the enclosing picture group fills.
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
        // Goals stay within 0 to 63360 twips and scales within 1 to 1000 percent, so "\picscalex0"
        // becomes 1.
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
        // An ignorable word the picture does not know skips the rest of that group; other unknown
        // words are ignored.
        if (ignorable)
            state().dest = Dest::Skip;
        break;
    }
}

void RtfDocumentBuilder::destinationWord(RtfWords::Word word, bool hasParameter, int parameter)
{
    using RtfWords::Word;
    GroupState &g = state();
    switch (word) {
    case Word::FontTable:
        g.dest = Dest::FontTable;
        // A new font table starts with no font pending, and a colour table starts with no
        // component seen (-1).
        m_fontNumber = -1;
        m_fontPending = false;
        break;
    case Word::ColorTable:
        g.dest = Dest::ColorTable;
        m_red = m_green = m_blue = -1;
        break;
    case Word::StyleSheet:
        g.dest = Dest::StyleSheet;
        // Styles are defined from the default formats, not from the formats in force where the
        // style sheet stands.
        g.chr = CharState{};
        g.para = ParaState{};
        break;
    case Word::SkipDestination:
        g.dest = Dest::Skip;
        break;
    case Word::TextDestination:
        // A shown destination keeps text or a field instruction; inside any other destination
        // (font table, style sheet, skipped group) its group is skipped.
        if (g.dest != Dest::Text && g.dest != Dest::FieldInstruction)
            g.dest = Dest::Skip;
        break;
    case Word::Picture:
        // Pictures are read only in visible text; elsewhere their data is skipped.
        if (g.dest == Dest::Text)
            startPicture();
        else
            g.dest = Dest::Skip;
        break;
    case Word::Field:
        // Each field in the text gets a slot for its instruction, and the group keeps the slot's
        // index for fldinst and fldrslt.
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
            // The result becomes a link only when the instruction yields a target; the target's
            // index in m_links goes on the group's character state.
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

void RtfDocumentBuilder::toggleWord(RtfWords::Word word, bool on)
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
        // Turning any underline kind off sets None, whichever kind was on.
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
void RtfDocumentBuilder::documentValue(RtfWords::Word word, int parameter)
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
            // Inside the font table, \f first commits the font before it and then opens a new
            // pending entry with no name or charset yet.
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
            const bool inTable = g.para.inTable;
            g.chr = style->chr;
            g.chr.link = link;
            g.para = style->para;
            g.para.inTable = inTable;
        }
        break;
    default:
        break;
    }
}

// Values of the character and paragraph formats.
void RtfDocumentBuilder::formatValue(RtfWords::Word word, bool hasParameter, int parameter)
{
    using RtfWords::Word;
    CharState &chr = state().chr;
    ParaState &para = state().para;
    const auto twips = [&](int low) { return std::clamp(parameter, low, kMaxTwips); };
    switch (word) {
    case Word::FontSize:
        // "\fs0" or a negative size resets to 24 half-points; larger sizes are capped at 3276.
        chr.sizeHalfPoints = parameter > 0 ? std::min(parameter, 3276) : 24;
        break;
    case Word::Foreground:
        chr.foreground = hasParameter ? std::max(parameter, -1) : -1;
        break;
    case Word::Background:
        // "\cb0", like a missing parameter, means no background.
        chr.background = hasParameter && parameter > 0 ? parameter : -1;
        break;
    case Word::Up:
        // Without a parameter the text is raised or lowered by 6 half-points; \dn stores a
        // negative offset, so "\dn4" gives -4.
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
        // At most 64 stops are kept, and a position past that is dropped. The pending type is
        // reset anyway, so a \tqr applies only to the next \tx.
        if (int(para.tabs.size()) < kMaxTabStops)
            para.tabs.push_back({twips(0), para.nextTabType});
        para.nextTabType = QTextOption::LeftTab;
        break;
    default:
        break;
    }
}

void RtfDocumentBuilder::flagWord(RtfWords::Word word, bool ignorable)
{
    using RtfWords::Word;
    GroupState &g = state();
    switch (word) {
    case Word::Unknown:
        // An unknown word after the ignorable mark skips its whole group.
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
        // \plain resets the character format but keeps the link, so text after it inside a field
        // result stays linked.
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
        // \pard also clears inTable, and it sets m_pardSinceParagraph for the builder.
        m_pardSinceParagraph = true;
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
        if (g.dest == Dest::Text)
            endParagraph();
        break;
    case Word::Row:
        if (g.dest == Dest::Text)
            endRow();
        break;
    case Word::Page:
        if (g.dest == Dest::Text)
            endParagraph(true);
        break;
    case Word::Line:
        // Line breaks count toward maxParagraphs like paragraphs do.
        if (g.dest == Dest::Text)
            count(m_paragraphCount, RtfReader::maxParagraphs, RtfReader::Error::TooManyParagraphs);
        appendCharacter(QChar::LineSeparator);
        break;
    case Word::Tab:
        appendCharacter(u'\t');
        break;
    case Word::Cell:
        if (g.dest == Dest::Text) {
            count(m_cellCount, RtfReader::maxCells, RtfReader::Error::TooManyCells);
            // endCell is skipped once m_done is set.
            if (!m_done)
                endCell();
        }
        break;
    default:
        // The remaining flags, the table words among them, go to tableFlag.
        tableFlag(word);
        break;
    }
}
