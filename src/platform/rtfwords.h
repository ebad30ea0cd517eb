#pragma once

#include <QtGlobal>

#include <string_view>

// The control words of rich text that the reader knows, each with its kind:
// - a flag stands alone (\pard, \par);
// - a toggle is on without parameter or with one other than 0 (\b, \b0);
// - a value takes its parameter (\fs24, \li720);
// - a destination starts a part of the file of its own (\fonttbl, \pict);
// - a symbol stands for one character (\bullet).
namespace RtfWords {

enum class Kind : quint8
{
    Flag,
    Toggle,
    Value,
    Destination,
    Symbol,
};

enum class Word : quint8
{
    Unknown,
    // document
    Rtf,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    // destinations
    FontTable,
    ColorTable,
    StyleSheet,
    SkipDestination,
    TextDestination,
    Picture,
    Field,
    FieldInstruction,
    FieldResult,
    Bin,
    // font and colour tables
    Font,
    Charset,
    Red,
    Green,
    Blue,
    // character formatting
    Plain,
    FontSize,
    Bold,
    Italic,
    Strike,
    Hidden,
    UnderlineOn,
    UnderlineDotted,
    UnderlineDashed,
    UnderlineWavy,
    UnderlineNone,
    Foreground,
    Background,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Down,
    UpDownProportion,
    // paragraph formatting
    Pard,
    Style,
    CharStyle,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    TabPosition,
    TabRight,
    TabCenter,
    TabDecimal,
    PageBreakBefore,
    // text
    Par,
    Line,
    Tab,
    Page,
    Cell,
    Row,
    Character,
    // tables
    InTable,
    TableLevel,
    RowDefaults,
    RowGap,
    RowLeft,
    RowPadding,
    CellPadding,
    CellRight,
    CellBorderTop,
    CellBorderLeft,
    CellBorderBottom,
    CellBorderRight,
    OtherBorder, // the borders of rows, paragraphs, characters and pages
    BorderSolid,
    BorderDouble,
    BorderDotted,
    BorderDashed,
    BorderDotDash,
    BorderDotDotDash,
    BorderGroove,
    BorderRidge,
    BorderInset,
    BorderOutset,
    BorderNone,
    BorderWidth,
    BorderColor,
    CellShading,
    CellAlignTop,
    CellAlignCenter,
    CellAlignBottom,
    CellMergeFirst,
    CellMerge,
    CellVMergeFirst,
    CellVMerge,
    // pictures
    PngBlip,
    JpegBlip,
    OtherBlip,
    PictureWidthGoal,
    PictureHeightGoal,
    PictureScaleX,
    PictureScaleY,
};

struct Info
{
    Word word = Word::Unknown;
    Kind kind = Kind::Flag;
    char16_t character = 0; // for a symbol
};

// What `name` means; an unknown word is a flag of the word Unknown.
Info find(std::string_view name);

} // namespace RtfWords
