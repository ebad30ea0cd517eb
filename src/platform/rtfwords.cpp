/*
 * Maps control-word names to a Word and a Kind that tells the builder how to treat each one.
 * kindOf sorts every Word into flags, toggles, values, destinations and symbols, and table builds
 * a hash map from names to Info entries on first use. Several names often share one Word, so
 * different spellings are handled alike. find returns the listed entry or a default Info for any
 * other name; keys are views of string literals, so a lookup by a token's view of the data copies
 * nothing.
 */
#include "platform/rtfwords.h"

#include <unordered_map>

namespace RtfWords {

namespace {

// Flags take no parameter or ignore it: they set a state, reset formats, or end a paragraph, row
// or cell. Unknown is a flag, so flagWord decides whether an unlisted word skips its group.
Kind kindOf(Word word)
{
    switch (word) {
    case Word::Unknown:
    case Word::Rtf:
    case Word::Ansi:
    case Word::Mac:
    case Word::Pc:
    case Word::Pca:
    case Word::Plain:
    case Word::UnderlineNone:
    case Word::NoSuperSub:
    case Word::Pard:
    case Word::AlignLeft:
    case Word::AlignCenter:
    case Word::AlignRight:
    case Word::AlignJustify:
    case Word::TabRight:
    case Word::TabCenter:
    case Word::TabDecimal:
    case Word::Par:
    case Word::Line:
    case Word::Tab:
    case Word::Page:
    case Word::Cell:
    case Word::Row:
    case Word::PngBlip:
    case Word::JpegBlip:
    case Word::OtherBlip:
    case Word::InTable:
    case Word::RowDefaults:
    case Word::CellBorderTop:
    case Word::CellBorderLeft:
    case Word::CellBorderBottom:
    case Word::CellBorderRight:
    case Word::OtherBorder:
    case Word::BorderSolid:
    case Word::BorderDouble:
    case Word::BorderDotted:
    case Word::BorderDashed:
    case Word::BorderDotDash:
    case Word::BorderDotDotDash:
    case Word::BorderGroove:
    case Word::BorderRidge:
    case Word::BorderInset:
    case Word::BorderOutset:
    case Word::BorderNone:
    case Word::CellAlignTop:
    case Word::CellAlignCenter:
    case Word::CellAlignBottom:
    case Word::CellMergeFirst:
    case Word::CellMerge:
    case Word::CellVMergeFirst:
    case Word::CellVMerge:
        return Kind::Flag;
    // Toggles are switched on or off by their parameter, as handleWord decides.
    case Word::Bold:
    case Word::Italic:
    case Word::Strike:
    case Word::Hidden:
    case Word::UnderlineOn:
    case Word::UnderlineDotted:
    case Word::UnderlineDashed:
    case Word::UnderlineWavy:
    case Word::Super:
    case Word::Sub:
    case Word::LineMultiple:
    case Word::PageBreakBefore:
        return Kind::Toggle;
    // Values carry a number that the handlers clamp to their own ranges.
    case Word::AnsiCodePage:
    case Word::DefaultFont:
    case Word::UnicodeSkip:
    case Word::Unicode:
    case Word::Font:
    case Word::Charset:
    case Word::Red:
    case Word::Green:
    case Word::Blue:
    case Word::FontSize:
    case Word::Foreground:
    case Word::Background:
    case Word::Up:
    case Word::Down:
    case Word::Style:
    case Word::CharStyle:
    case Word::LeftIndent:
    case Word::RightIndent:
    case Word::FirstIndent:
    case Word::SpaceBefore:
    case Word::SpaceAfter:
    case Word::LineSpacing:
    case Word::TabPosition:
    // \bin's bytes come from the tokenizer as a token of their own; the word itself only needs to
    // be known inside a picture.
    case Word::Bin:
    case Word::PictureWidthGoal:
    case Word::PictureHeightGoal:
    case Word::PictureScaleX:
    case Word::PictureScaleY:
    case Word::TableLevel:
    case Word::RowGap:
    case Word::RowLeft:
    case Word::RowPadding:
    case Word::CellPadding:
    case Word::CellRight:
    case Word::BorderWidth:
    case Word::BorderColor:
    case Word::CellShading:
        return Kind::Value;
    // Destination words change where the group's text goes, or what the group feeds.
    case Word::FontTable:
    case Word::ColorTable:
    case Word::StyleSheet:
    case Word::SkipDestination:
    case Word::TextDestination:
    case Word::Picture:
    case Word::Field:
    case Word::FieldInstruction:
    case Word::FieldResult:
    case Word::UpDownProportion:
        return Kind::Destination;
    // The only symbol kind: its Info carries the character to append.
    case Word::Character:
        return Kind::Symbol;
    }
    // Reached only for a value outside the enumerators.
    return Kind::Flag;
}

const std::unordered_map<std::string_view, Info> &table()
{
    // Built once, on the first call, as a function-local static.
    static const std::unordered_map<std::string_view, Info> words = [] {
        std::unordered_map<std::string_view, Info> t;
        // t[name] overwrites, so a name added twice keeps its last Word.
        auto add = [&t](std::string_view name, Word w, char16_t c = 0) {
            t[name] = {w, kindOf(w), c};
        };
        // \rtf is listed so that it is not treated as an unknown word.
        add("rtf", Word::Rtf);
        // These words set a fixed document code page in flagWord, and a positive \ansicpg replaces
        // it.
        add("ansi", Word::Ansi);
        add("mac", Word::Mac);
        add("pc", Word::Pc);
        add("pca", Word::Pca);
        add("ansicpg", Word::AnsiCodePage);
        add("deff", Word::DefaultFont);
        add("uc", Word::UnicodeSkip);
        add("u", Word::Unicode);
        // The font, colour and style tables each get their own destination, filled by
        // documentValue.
        add("fonttbl", Word::FontTable);
        add("colortbl", Word::ColorTable);
        add("stylesheet", Word::StyleSheet);
        // \pict opens a picture only in visible text; \field, \fldinst and \fldrslt tie a field's
        // instruction to its shown result.
        add("pict", Word::Picture);
        add("field", Word::Field);
        add("fldinst", Word::FieldInstruction);
        add("fldrslt", Word::FieldResult);
        // Only the picture handler gives \bin a case; its data never passes through here.
        add("bin", Word::Bin);
        // Destinations whose content is not part of the visible text.
        for (std::string_view d : {"info",
                                   "header",
                                   "headerl",
                                   "headerr",
                                   "headerf",
                                   "footer",
                                   "footerl",
                                   "footerr",
                                   "footerf",
                                   "footnote",
                                   "annotation",
                                   "atnid",
                                   "atnauthor",
                                   "atrfstart",
                                   "atrfend",
                                   "listtable",
                                   "listoverridetable",
                                   "revtbl",
                                   "rsidtbl",
                                   "filetbl",
                                   "pgdsctbl",
                                   "xmlnstbl",
                                   "template",
                                   "nonshppict",
                                   "objdata",
                                   "objclass",
                                   "objname",
                                   "xe",
                                   "tc",
                                   "txe",
                                   "bkmkstart",
                                   "bkmkend",
                                   "datafield",
                                   "shpinst",
                                   "shptxt",
                                   "do",
                                   "sp",
                                   "sn",
                                   "sv",
                                   "themedata",
                                   "colorschememapping",
                                   "latentstyles",
                                   "datastore",
                                   "generator",
                                   "userprops",
                                   "docvar",
                                   "pn",
                                   "pntxta",
                                   "pntxtb",
                                   "private",
                                   "mmathPr",
                                   "listpicture",
                                   "fchars",
                                   "lchars",
                                   "wgrffmtfilter",
                                   "passwordhash",
                                   "protusertbl",
                                   "ftnsep",
                                   "ftnsepc",
                                   "ftncn",
                                   "aftnsep",
                                   "aftnsepc",
                                   "aftncn",
                                   "comment",
                                   "author",
                                   "operator",
                                   "title",
                                   "subject",
                                   "keywords",
                                   "doccomm"})
            add(d, Word::SkipDestination);
        // Destinations whose text is shown (drawing results, list numbers).
        for (std::string_view d : {"shppict", "shprslt", "result", "listtext", "pntext"})
            add(d, Word::TextDestination);
        // \f both defines a font-table entry and selects a font, depending on the destination.
        add("f", Word::Font);
        add("fcharset", Word::Charset);
        add("red", Word::Red);
        add("green", Word::Green);
        add("blue", Word::Blue);
        add("plain", Word::Plain);
        // \fs is in half-points.
        add("fs", Word::FontSize);
        add("b", Word::Bold);
        add("i", Word::Italic);
        add("strike", Word::Strike);
        // Both strike words give the same single strike-out.
        add("striked", Word::Strike);
        // Hidden text is flagged in the character state.
        add("v", Word::Hidden);
        // Double, thick, word and hairline underlines are all shown as one single line.
        for (std::string_view u : {"ul", "uldb", "ulw", "ulth", "ulhair", "ulldash"})
            add(u, Word::UnderlineOn);
        // Dotted and thick dotted share the dotted kind.
        for (std::string_view u : {"uld", "ulthd"})
            add(u, Word::UnderlineDotted);
        // Every dash variant, thick or not, shows as a dashed line.
        for (std::string_view u :
             {"uldash", "uldashd", "uldashdd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash"})
            add(u, Word::UnderlineDashed);
        // Both wave words show as one wavy line.
        for (std::string_view u : {"ulwave", "ululdbwave"})
            add(u, Word::UnderlineWavy);
        add("ulnone", Word::UnderlineNone);
        // \cb, \chcbpat and \highlight all set the same background colour index.
        add("cf", Word::Foreground);
        add("cb", Word::Background);
        add("chcbpat", Word::Background);
        add("highlight", Word::Background);
        // \super and \sub are toggles; \nosupersub also clears the offset and the proportion.
        add("super", Word::Super);
        add("sub", Word::Sub);
        add("nosupersub", Word::NoSuperSub);
        add("up", Word::Up);
        add("dn", Word::Down);
        add("updnprop", Word::UpDownProportion);
        // \pard resets the paragraph format; \s applies a stored style. \cs is listed as a value
        // but has no case in the handlers shown here.
        add("pard", Word::Pard);
        add("s", Word::Style);
        add("cs", Word::CharStyle);
        // \qd is shown as justified text.
        add("ql", Word::AlignLeft);
        add("qc", Word::AlignCenter);
        add("qr", Word::AlignRight);
        add("qj", Word::AlignJustify);
        add("qd", Word::AlignJustify);
        // \li and \lin, like \ri and \rin, feed the same indent.
        add("li", Word::LeftIndent);
        add("lin", Word::LeftIndent);
        add("ri", Word::RightIndent);
        add("rin", Word::RightIndent);
        add("fi", Word::FirstIndent);
        add("sb", Word::SpaceBefore);
        add("sa", Word::SpaceAfter);
        // \sl gives the spacing and \slmult toggles whether it is a multiple.
        add("sl", Word::LineSpacing);
        add("slmult", Word::LineMultiple);
        // \tx and \tb both add a tab stop at their position.
        add("tx", Word::TabPosition);
        add("tb", Word::TabPosition);
        // The tab-type words set the type of the next stop only.
        add("tqr", Word::TabRight);
        add("tqc", Word::TabCenter);
        add("tqdec", Word::TabDecimal);
        add("pagebb", Word::PageBreakBefore);
        // \sect and \column end a paragraph like \par, and prescan counts them too.
        add("par", Word::Par);
        add("sect", Word::Par);
        add("column", Word::Par);
        // \row ends a table row in visible text.
        add("row", Word::Row);
        // A table in a cell is read as lines of that cell, its cells parted by tabs.
        add("nestrow", Word::Par);
        // \line appends a line separator within the paragraph instead of ending it.
        add("line", Word::Line);
        add("tab", Word::Tab);
        add("page", Word::Page);
        add("cell", Word::Cell);
        // A nested cell becomes a tab within the line, yet prescan still counts \nestcell against
        // maxCells.
        add("nestcell", Word::Tab);
        // \intbl marks a paragraph as part of a cell; \itap is a value for the table handlers.
        add("intbl", Word::InTable);
        add("itap", Word::TableLevel);
        // \trowd starts a row definition, and the row words after it set its gap, left edge and
        // padding.
        add("trowd", Word::RowDefaults);
        add("trgaph", Word::RowGap);
        add("trleft", Word::RowLeft);
        // Left and right row padding feed one word.
        add("trpaddl", Word::RowPadding);
        add("trpaddr", Word::RowPadding);
        for (std::string_view p : {"clpadl", "clpadr", "clpadt", "clpadb"})
            add(p, Word::CellPadding);
        // \cellx gives a cell's right edge, measured from the left margin.
        add("cellx", Word::CellRight);
        // Each cell side has its own word, so the style, width and colour words that follow can be
        // applied to that side.
        add("clbrdrt", Word::CellBorderTop);
        add("clbrdrl", Word::CellBorderLeft);
        add("clbrdrb", Word::CellBorderBottom);
        add("clbrdrr", Word::CellBorderRight);
        // Row, paragraph, page, character and diagonal border words share one word that names no
        // cell side.
        for (std::string_view b : {"trbrdrt", "trbrdrl", "trbrdrb", "trbrdrr", "trbrdrh", "trbrdrv",
                                   "brdrt", "brdrl", "brdrb", "brdrr", "brdrbtw", "brdrbar", "box",
                                   "chbrdr", "pgbrdrt", "pgbrdrl", "pgbrdrb", "pgbrdrr",
                                   "cldglu", "cldgll"})
            add(b, Word::OtherBorder);
        // These line styles have no shown equivalent and are drawn solid.
        for (std::string_view b : {"brdrs", "brdrth", "brdrsh", "brdrhair", "brdrtriple",
                                   "brdrthtnsg", "brdrtnthsg", "brdrtnthtnsg", "brdrthtnmg",
                                   "brdrtnthmg", "brdrtnthtnmg", "brdrthtnlg", "brdrtnthlg",
                                   "brdrtnthtnlg", "brdrwavy", "brdrwavydb", "brdrdashdotstr"})
            add(b, Word::BorderSolid);
        // Each of these maps to one QTextFrameFormat border style in the table handlers.
        add("brdrdb", Word::BorderDouble);
        add("brdrdot", Word::BorderDotted);
        for (std::string_view b : {"brdrdash", "brdrdashsm"})
            add(b, Word::BorderDashed);
        add("brdrdashd", Word::BorderDotDash);
        add("brdrdashdd", Word::BorderDotDotDash);
        add("brdrengrave", Word::BorderGroove);
        add("brdremboss", Word::BorderRidge);
        add("brdrinset", Word::BorderInset);
        add("brdroutset", Word::BorderOutset);
        // "None" border words, including \brdrtbl, all remove the border.
        for (std::string_view b : {"brdrnone", "brdrnil", "brdrtbl"})
            add(b, Word::BorderNone);
        // Border width and colour apply to the border named last; \clcbpat sets the cell's shading
        // index.
        add("brdrw", Word::BorderWidth);
        add("brdrcf", Word::BorderColor);
        add("clcbpat", Word::CellShading);
        // Vertical alignment of the cell's content.
        add("clvertalt", Word::CellAlignTop);
        add("clvertalc", Word::CellAlignCenter);
        add("clvertalb", Word::CellAlignBottom);
        // \clmgf and \clmrg merge across, \clvmgf and \clvmrg merge down.
        add("clmgf", Word::CellMergeFirst);
        add("clmrg", Word::CellMerge);
        add("clvmgf", Word::CellVMergeFirst);
        add("clvmrg", Word::CellVMerge);
        // Typographic characters are symbols that carry their code point in the Info entry.
        add("lquote", Word::Character, 0x2018);
        add("rquote", Word::Character, 0x2019);
        add("ldblquote", Word::Character, 0x201C);
        add("rdblquote", Word::Character, 0x201D);
        add("bullet", Word::Character, 0x2022);
        add("endash", Word::Character, 0x2013);
        add("emdash", Word::Character, 0x2014);
        add("enspace", Word::Character, 0x2002);
        add("emspace", Word::Character, 0x2003);
        add("qmspace", Word::Character, 0x2005);
        add("zwj", Word::Character, 0x200D);
        add("zwnj", Word::Character, 0x200C);
        add("zwbo", Word::Character, 0x200B);
        add("ltrmark", Word::Character, 0x200E);
        add("rtlmark", Word::Character, 0x200F);
        // Only PNG and JPEG data is kept for display.
        add("pngblip", Word::PngBlip);
        add("jpegblip", Word::JpegBlip);
        // Other picture formats clear the format, so the picture is not shown.
        for (std::string_view p :
             {"emfblip", "wmetafile", "macpict", "pmmetafile", "dibitmap", "wbitmap"})
            add(p, Word::OtherBlip);
        // Goals are in twips and scales in percent, clamped in pictureWord.
        add("picwgoal", Word::PictureWidthGoal);
        add("pichgoal", Word::PictureHeightGoal);
        add("picscalex", Word::PictureScaleX);
        add("picscaley", Word::PictureScaleY);
        return t;
    }();
    return words;
}

} // namespace

Info find(std::string_view name)
{
    const auto &words = table();
    const auto found = words.find(name);
    // A name not in the table gets a default Info.
    return found == words.end() ? Info{} : found->second;
}

} // namespace RtfWords
