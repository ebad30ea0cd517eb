#pragma once

#include <QByteArray>
#include <QString>
#include <QTextFormat>
#include <QTextOption>

#include <vector>

// What the rich-text document builder keeps for each group it reads (the character and
// paragraph formats, the destination) and for the text it holds until a paragraph ends.
namespace RtfState {

// Lengths in twips are kept within 22 inches, which no page reaches.
inline constexpr int kMaxTwips = 31680;
inline constexpr int kMaxTabStops = 64;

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
    bool inTable = false; // \intbl: the paragraph belongs to a table's cell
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

// Tables: a row is defined by \trowd and its cells by their borders and right edges
// (\cellx), before or after the text of its cells.
inline constexpr int kMaxColumns = 64;
// The edges of a row's cells, from the left margin: as wide as the widest row.
inline constexpr int kMaxRowTwips = kMaxColumns * kMaxTwips;

enum class CellMerge : quint8
{
    None,
    First,       // \clmgf, \clvmgf: the first of merged cells
    Continuation // \clmrg, \clvmrg: merged into the cell before
};

struct CellBorder
{
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int widthTwips = 0;
    int color = -1; // colour table index, -1 for the automatic colour
};

struct CellDef
{
    int rightTwips = 0;
    CellBorder borders[4]; // top, left, bottom, right
    int shading = -1;      // colour table index of the background, -1 for none
    int paddingTwips = -1;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignTop;
    CellMerge merge = CellMerge::None;
    CellMerge vmerge = CellMerge::None;
    bool hasRight = false;
};

struct RowDef
{
    std::vector<CellDef> cells;
    int leftTwips = 0;
    int gapTwips = -1;
    int paddingTwips = -1;
};

// A paragraph held until its table is complete.
struct Paragraph
{
    ParaState para;
    CharState mark; // the format of its paragraph mark
    std::vector<Run> runs;
};

struct TableRow
{
    RowDef def;
    std::vector<std::vector<Paragraph>> cells;
};

} // namespace RtfState
