#pragma once

#include "platform/rtfcodepage.h"
#include "platform/rtfgroupstate.h"
#include "platform/rtfreader.h"
#include "platform/rtfwords.h"

#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <optional>
#include <string_view>
#include <vector>

class QTextDocument;
class QTextTable;
class RtfTokenizer;
struct RtfToken;

// Builds a QTextDocument from the tokens of rich text (RtfTokenizer): a stack of group
// states (character and paragraph formats, the destination being read), the font,
// colour and style tables, fields and pictures. The control words are handled by kind
// (rtfwordhandlers.cpp); the formats are made in rtfbuilderformats.cpp.
class RtfDocumentBuilder
{
public:
    // Fills `document`, emptied by the caller, with the rich text in `data` (which
    // starts with "{\rtf"). Returns the bound of RtfReader the text went past (the
    // document then holds part of it), or Error::None.
    static RtfReader::Error build(const QByteArray &data, QTextDocument *document);

private:
    using Dest = RtfState::Dest;
    using Underline = RtfState::Underline;
    using Vertical = RtfState::Vertical;
    using CharState = RtfState::CharState;
    using ParaState = RtfState::ParaState;
    using GroupState = RtfState::GroupState;
    using FontEntry = RtfState::FontEntry;
    using StyleEntry = RtfState::StyleEntry;
    using Run = RtfState::Run;
    using Picture = RtfState::Picture;
    using TabStop = RtfState::TabStop;
    using CellDef = RtfState::CellDef;
    using RowDef = RtfState::RowDef;
    using Paragraph = RtfState::Paragraph;
    using TableRow = RtfState::TableRow;

    explicit RtfDocumentBuilder(QTextDocument *document)
        : m_document(document), m_cursor(document)
    {
    }

    void run(RtfTokenizer &tokenizer);
    // The target of a HYPERLINK field instruction, or an empty text.
    static QString hyperlinkTarget(const QString &instruction);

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
    // The words of table rows and cells (rtfbuildertables.cpp).
    void tableFlag(RtfWords::Word word);
    void tableValue(RtfWords::Word word, int parameter);

    // text
    void appendByte(char byte);
    void flushBytes();
    void appendText(const QString &text);
    void appendCharacter(char16_t c) { appendText(QString(QChar(c))); }
    int currentCodePage() const;

    // paragraphs and document
    void endParagraph(bool pageBreakAfter = false);
    void writeParagraph();
    // Writes `runs` at `cursor`, in the block it is in.
    void writeRuns(QTextCursor &cursor, const std::vector<Run> &runs);
    void writePicture(QTextCursor &cursor, const Run &run);
    void finish();
    QTextCharFormat charFormat(const CharState &chr);
    static void smallerRaised(QTextCharFormat &f, const CharState &chr, double points);
    QTextBlockFormat blockFormat(const ParaState &para) const;

    // table rows and cells (rtfbuildertables.cpp)
    bool tablePending() const;
    // The paragraph read so far, taken for a cell.
    Paragraph takeParagraph();
    void endCell();
    void endRow();
    // Puts the rows read so far into the document as one table, at the cursor.
    void writeTable();
    void writeCell(QTextTable *table, int row, int column, const CellDef &def,
                   const std::vector<Paragraph> &paragraphs);
    std::optional<QColor> colorAt(int index) const;

    // font and colour tables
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

    // Tables: the row and cell being defined, the side of the cell whose border is
    // being described (0 to 3, -1 for none), the cell, row and rows read.
    RowDef m_rowDef;
    CellDef m_cellDef;
    int m_borderSide = -1;
    std::vector<Paragraph> m_cellParagraphs;
    std::vector<std::vector<Paragraph>> m_rowCells;
    std::vector<TableRow> m_tableRows;
    bool m_pardSinceParagraph = true; // \pard came since the last paragraph ended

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
