/*
 * Turns rich-text tokens into a QTextDocument. build makes the tokenizer and builder, and run
 * dispatches each token while a stack of GroupState gives each brace group its destination and
 * formats. Text bytes gather in m_pendingBytes until a group change, control word or paragraph end
 * flushes them. They are decoded with the current font's code page into runs of equal character
 * format, which writeParagraph puts into the document (cell paragraphs wait for writeTable).
 * Passing a bound sets m_limit and m_done, which stops the loop and stops finish from writing
 * more. All edits form one edit block.
 */
#include "platform/rtfdocumentbuilder.h"

#include "platform/rtfformat.h"
#include "platform/rtftokenizer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <utility>

RtfReader::Error RtfDocumentBuilder::build(const QByteArray &data, QTextDocument *document)
{
    RtfTokenizer tokenizer(data);
    RtfDocumentBuilder builder(document);
    builder.run(tokenizer);
    return builder.m_limit;
}

// Raises counter and, once it passes bound, records error and stops the loop. For example, with
// bound 100 the 101st call stops it. Callers check m_done afterwards.
void RtfDocumentBuilder::count(int &counter, int bound, RtfReader::Error error)
{
    if (++counter > bound) {
        m_limit = error;
        m_done = true;
    }
}

void RtfDocumentBuilder::run(RtfTokenizer &tokenizer)
{
    m_stack.reserve(64);
    // The bottom state stands for the document group; closeGroup never pops it.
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
            // Pending bytes are decoded before the group changes, because their code page and
            // format belong to the group that held them.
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

void RtfDocumentBuilder::openGroup()
{
    m_ignorable = false;
    // Groups beyond maxGroupDepth are only counted. Their closes pop nothing, so the deepest kept
    // state stays in force.
    if (int(m_stack.size()) >= RtfReader::maxGroupDepth) {
        ++m_excessDepth;
        return;
    }
    // A new group inherits its parent's formats and destination. The style number is reset so that
    // only the group that named a style stores it.
    GroupState next = m_stack.back();
    next.styleNumber = -1;
    m_stack.push_back(std::move(next));
}

void RtfDocumentBuilder::closeGroup()
{
    m_ignorable = false;
    // Closes of groups that were never pushed only undo the count.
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
    // A last font entry without its ';' is committed when the table group closes.
    if (closing.dest == Dest::FontTable)
        commitFont();
    if (closing.dest == Dest::StyleSheet && closing.styleNumber >= 0)
        m_styles.insert(closing.styleNumber, StyleEntry{closing.chr, closing.para});
    // m_pictureDepth is the stack size when \pict was read, so the picture ends when that group is
    // popped. For example, a picture started at size 3 ends when the size drops to 2.
    if (m_pictureDepth >= 0 && int(m_stack.size()) < m_pictureDepth)
        finishPicture();
}

void RtfDocumentBuilder::controlWord(const RtfToken &token)
{
    flushBytes();
    if (m_skipCharacters > 0) {
        // A control word in the fallback of \u counts as one character.
        --m_skipCharacters;
        m_ignorable = false;
        return;
    }
    // Names longer than 32 characters reach handleWord as an empty name.
    handleWord(token.word.size() > 32 ? std::string_view() : token.word, token.hasParameter,
               token.parameter);
}

void RtfDocumentBuilder::hexByte(int byte)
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

void RtfDocumentBuilder::textBytes(QByteArrayView bytes)
{
    // Every text byte clears the \* mark, so the mark holds only for the token right after it.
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

void RtfDocumentBuilder::controlSymbol(char c)
{
    flushBytes();
    // \* only marks the next token and does not use up a fallback character.
    if (c == '*') {
        m_ignorable = true;
        return;
    }
    m_ignorable = false;
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    // Escaped backslash and braces are literal bytes and go through the code page. Tilde, hyphen
    // and underscore give no-break space, soft hyphen and non-breaking hyphen directly. An escaped
    // line end ends the paragraph, and other symbols are dropped.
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

void RtfDocumentBuilder::binaryData(QByteArrayView bytes)
{
    // \bin data counts only inside a picture, and is appended raw without the hex pairing of
    // pictureByte.
    if (state().dest == Dest::Picture && !m_pictures.empty())
        m_pictures.back().bytes.append(bytes);
}

int RtfDocumentBuilder::currentCodePage() const
{
    const GroupState &g = m_stack.back();
    // Inside the font table, the charset of the font being read decides, since that font is not
    // yet in m_fonts.
    if (g.dest == Dest::FontTable) {
        const int page = RtfCodePage::codePageForCharset(m_fontCharset);
        return page ? page : m_documentCodePage;
    }
    // A group without a font number uses m_defaultFont. An unknown font, or one whose page is 0,
    // leaves the document's page.
    const auto font = m_fonts.constFind(g.chr.font < 0 ? m_defaultFont : g.chr.font);
    if (font != m_fonts.cend() && font->codePage)
        return font->codePage;
    return m_documentCodePage;
}

void RtfDocumentBuilder::appendByte(char byte)
{
    GroupState &g = state();
    // Style sheet and skipped groups drop bytes. Pictures read hex digits, tables split entries at
    // ';', and text and field instructions gather bytes for decoding.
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

void RtfDocumentBuilder::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    // The bytes are decoded together so that multibyte code pages see whole sequences.
    const QByteArray bytes = std::exchange(m_pendingBytes, QByteArray());
    appendText(RtfCodePage::decode(bytes, currentCodePage()));
}

void RtfDocumentBuilder::appendText(const QString &text)
{
    GroupState &g = state();
    if (g.dest == Dest::FieldInstruction) {
        // Instruction text goes to the field's slot; a group without a field index drops it.
        if (g.field >= 0)
            m_fieldInstructions[size_t(g.field)] += text;
        return;
    }
    // Hidden text and text outside the text destination are dropped before they count against the
    // paragraph length.
    if (g.dest != Dest::Text || g.chr.hidden || text.isEmpty())
        return;
    m_paragraphLength += text.size();
    // The length is counted before control characters are filtered out, so those characters still
    // count.
    if (m_paragraphLength > RtfReader::maxParagraphLength) {
        m_limit = RtfReader::Error::ParagraphTooLong;
        m_done = true;
        return;
    }
    // A new run starts when there is none, when the last run is a picture, or when the format
    // differs. Otherwise the text joins the last run.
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
        // A paragraph separator would split the QTextDocument block, so it becomes a line
        // separator.
        run += u == QChar::ParagraphSeparator ? QChar(QChar::LineSeparator) : c;
    }
}

void RtfDocumentBuilder::endParagraph(bool pageBreakAfter)
{
    // The count comes first, so the paragraph that passes the bound is not written.
    count(m_paragraphCount, RtfReader::maxParagraphs, RtfReader::Error::TooManyParagraphs);
    if (m_done)
        return;
    flushBytes();
    // Cleared so that the table code can tell whether \pard came after this paragraph.
    m_pardSinceParagraph = false;
    if (state().para.inTable) {
        // A paragraph of a cell: kept until its table is complete.
        m_cellParagraphs.push_back(takeParagraph());
        return;
    }
    writeParagraph();
    // The next block is inserted only when its paragraph is written, so a final \par leaves no
    // empty block. The first paragraph reuses the document's first block.
    m_blockPending = true;
    // A page break after this paragraph becomes a break before the next one.
    m_pageBreakBefore = pageBreakAfter;
}

void RtfDocumentBuilder::writeParagraph()
{
    // A paragraph outside the table ends it.
    if (tablePending())
        writeTable();
    // writeTable may have passed a bound, and then nothing more is written.
    if (m_limit != RtfReader::Error::None)
        return;
    QTextBlockFormat block = blockFormat(state().para);
    if (m_pageBreakBefore || state().para.pageBreakBefore)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_pageBreakBefore = false;
    // The block's character format comes from its first run, or from the group's format when the
    // paragraph is empty.
    const QTextCharFormat blockChar =
        charFormat(m_runs.empty() ? state().chr : m_runs.front().chr);
    if (m_blockPending) {
        m_cursor.insertBlock(block, blockChar);
        m_blockPending = false;
    } else {
        m_cursor.setBlockFormat(block);
        m_cursor.setBlockCharFormat(blockChar);
    }
    writeRuns(m_cursor, m_runs);
    m_runs.clear();
    m_paragraphLength = 0;
    m_anyParagraph = true;
}

void RtfDocumentBuilder::writeRuns(QTextCursor &cursor, const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.picture < 0)
            cursor.insertText(run.text, charFormat(run.chr));
        else
            writePicture(cursor, run);
    }
}

void RtfDocumentBuilder::writePicture(QTextCursor &cursor, const Run &run)
{
    const Picture &p = m_pictures[size_t(run.picture)];
    QBuffer buffer;
    buffer.setData(p.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, p.format);
    // The size is read from the header, so pictures over maxPicturePixels are refused before
    // decoding. The product is taken in 64 bits so that large sides do not overflow int.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > RtfReader::maxPicturePixels)
        return;
    const QImage image = reader.read();
    if (image.isNull())
        return;
    // Resources are named by the picture's index. For example, picture 3 becomes rtfimage:3, with
    // its raw bytes at rtfblip:3.
    const QString id = QString::number(run.picture);
    const QUrl imageUrl(QLatin1String(RtfFormat::imageScheme) + QLatin1Char(':') + id);
    const QUrl blipUrl(QLatin1String(RtfFormat::blipScheme) + QLatin1Char(':') + id);
    m_document->addResource(QTextDocument::ImageResource, imageUrl, image);
    m_document->addResource(QTextDocument::UserResource, blipUrl, p.bytes);
    QTextImageFormat f;
    f.merge(charFormat(run.chr));
    f.setName(imageUrl.toString());
    // Goal sizes in twips become pixels at 15 twips each, so 1440 twips gives 96. Without a goal
    // the image's own size is used, and scaleX and scaleY then apply as percentages, so 50 halves
    // it.
    const double width = p.widthGoalTwips > 0 ? p.widthGoalTwips / RtfFormat::twipsPerPixel
                                              : double(image.width());
    const double height = p.heightGoalTwips > 0 ? p.heightGoalTwips / RtfFormat::twipsPerPixel
                                                : double(image.height());
    f.setWidth(width * p.scaleX / 100.0);
    f.setHeight(height * p.scaleY / 100.0);
    cursor.insertImage(f);
}

void RtfDocumentBuilder::finish()
{
    // Once a bound was passed, nothing more is written.
    if (m_limit != RtfReader::Error::None)
        return;
    flushBytes();
    // A picture group still open at the end of the data is completed.
    if (m_pictureDepth >= 0)
        finishPicture();
    // The text of a cell left open belongs to its table.
    if (!m_runs.empty() && state().para.inTable)
        m_cellParagraphs.push_back(takeParagraph());
    if (tablePending())
        writeTable();
    if (m_limit != RtfReader::Error::None)
        return;
    // A last paragraph without \par still belongs to the text; an empty one after the
    // final \par does not.
    if (!m_runs.empty() || !m_anyParagraph)
        writeParagraph();
}

// Stores the pending entry under m_fontNumber, replacing any earlier entry with that number. Its
// name is decoded with the charset's page, or with the document page when the charset gives 0.
void RtfDocumentBuilder::commitFont()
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

void RtfDocumentBuilder::commitColor()
{
    // An entry without \red, \green or \blue is stored as nullopt. A missing component counts as
    // 0, so \red255 alone gives (255, 0, 0).
    if (m_red < 0 && m_green < 0 && m_blue < 0)
        m_colors.emplace_back(std::nullopt);
    else
        m_colors.emplace_back(
            QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
    // The components reset to -1 for the next entry.
    m_red = m_green = m_blue = -1;
}

void RtfDocumentBuilder::startPicture()
{
    // The current group becomes the picture destination. Its stack size is kept so that closeGroup
    // knows when the picture ends.
    state().dest = Dest::Picture;
    m_pictures.emplace_back();
    m_pictureDepth = int(m_stack.size());
}

void RtfDocumentBuilder::pictureByte(char c)
{
    Picture &p = m_pictures.back();
    const int v = RtfTokenizer::hexValue(c);
    if (v < 0)
        return;
    // Hex digits pair into bytes high nibble first, so '4' then 'f' gives 0x4F. Non-hex characters
    // are skipped, and an odd last digit is dropped.
    if (p.nibble < 0) {
        p.nibble = v;
    } else {
        p.bytes.append(char(p.nibble * 16 + v));
        p.nibble = -1;
    }
}

void RtfDocumentBuilder::finishPicture()
{
    m_pictureDepth = -1;
    Picture &p = m_pictures.back();
    // A picture without a format or bytes yields no run. Its bytes are freed, but the entry stays
    // so that later indices still match their resources.
    if (p.format.isEmpty() || p.bytes.isEmpty()) {
        p.bytes.clear();
        return;
    }
    // Pictures that yield a run are counted against maxPictures.
    count(m_pictureCount, RtfReader::maxPictures, RtfReader::Error::TooManyPictures);
    // The picture takes the character format of the group around it.
    m_runs.push_back(Run{state().chr, QString(), int(m_pictures.size()) - 1});
}
