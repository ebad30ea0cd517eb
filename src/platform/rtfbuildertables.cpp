/*
 * Collects RTF table rows as they are read and writes them out as one QTextTable. tableFlag and
 * tableValue build the current row definition in m_rowDef and the cell being defined in m_cellDef,
 * and each CellRight closes a cell definition onto the row. endCell gathers paragraphs into cells
 * and endRow gathers cells into rows. writeTable then derives columns from the cell edges, joins
 * merged cells, inserts the table at the cursor, and has writeCell fill and format each cell.
 */
#include "platform/rtfdocumentbuilder.h"

#include "platform/rtfformat.h"

#include <QTextTable>

#include <algorithm>
#include <utility>

using RtfState::CellMerge;
using RtfState::kMaxColumns;
using RtfState::kMaxRowTwips;
using RtfState::kMaxTwips;

namespace {

// A cell that the file gives no definition for: no border, its width below.
const RtfState::CellDef kNoDefinition;
// Width of a cell whose right edge the row does not define, and of a column by index that no row
// reaches.
constexpr int kDefaultCellTwips = 1440;
// A border that the file gives a style but no width: a pixel.
constexpr int kDefaultBorderTwips = 15;

// RTF lengths are in twips, while Qt's table widths, padding and borders are set in pixels.
double pixels(int twips)
{
    return twips / RtfFormat::twipsPerPixel;
}

} // namespace

// Only words met in the document's text count. A side word starts a fresh border for that side of
// the cell being defined. Style words then apply to that border until another side, OtherBorder,
// CellRight or RowDefaults closes it; with no side open, they are dropped.
void RtfDocumentBuilder::tableFlag(RtfWords::Word word)
{
    using RtfWords::Word;
    GroupState &g = state();
    if (g.dest != Dest::Text)
        return;
    // m_borderSide indexes borders as 0 top, 1 left, 2 bottom, 3 right, the order writeCell reads
    // them in.
    RtfState::CellBorder *border = m_borderSide >= 0 ? &m_cellDef.borders[m_borderSide] : nullptr;
    const auto setStyle = [border](QTextFrameFormat::BorderStyle style) {
        if (border)
            border->style = style;
    };
    const auto side = [this](int which) {
        m_borderSide = which;
        m_cellDef.borders[which] = RtfState::CellBorder{};
    };
    switch (word) {
    case Word::InTable:
        g.para.inTable = true;
        break;
    case Word::RowDefaults:
        // A new row definition drops the cells defined so far, along with any half-defined cell
        // and open border.
        m_rowDef = RowDef{};
        m_cellDef = CellDef{};
        m_borderSide = -1;
        break;
    case Word::CellBorderTop:
        side(0);
        break;
    case Word::CellBorderLeft:
        side(1);
        break;
    case Word::CellBorderBottom:
        side(2);
        break;
    case Word::CellBorderRight:
        side(3);
        break;
    case Word::OtherBorder:
        m_borderSide = -1;
        break;
    case Word::BorderSolid:
        setStyle(QTextFrameFormat::BorderStyle_Solid);
        break;
    case Word::BorderDouble:
        setStyle(QTextFrameFormat::BorderStyle_Double);
        break;
    case Word::BorderDotted:
        setStyle(QTextFrameFormat::BorderStyle_Dotted);
        break;
    case Word::BorderDashed:
        setStyle(QTextFrameFormat::BorderStyle_Dashed);
        break;
    case Word::BorderDotDash:
        setStyle(QTextFrameFormat::BorderStyle_DotDash);
        break;
    case Word::BorderDotDotDash:
        setStyle(QTextFrameFormat::BorderStyle_DotDotDash);
        break;
    case Word::BorderGroove:
        setStyle(QTextFrameFormat::BorderStyle_Groove);
        break;
    case Word::BorderRidge:
        setStyle(QTextFrameFormat::BorderStyle_Ridge);
        break;
    case Word::BorderInset:
        setStyle(QTextFrameFormat::BorderStyle_Inset);
        break;
    case Word::BorderOutset:
        setStyle(QTextFrameFormat::BorderStyle_Outset);
        break;
    case Word::BorderNone:
        setStyle(QTextFrameFormat::BorderStyle_None);
        break;
    case Word::CellAlignTop:
        m_cellDef.vertical = QTextCharFormat::AlignTop;
        break;
    case Word::CellAlignCenter:
        m_cellDef.vertical = QTextCharFormat::AlignMiddle;
        break;
    case Word::CellAlignBottom:
        m_cellDef.vertical = QTextCharFormat::AlignBottom;
        break;
    case Word::CellMergeFirst:
        // A continuation is joined later to the cell before it in the row (horizontal) or to the
        // one above it (vertical).
        m_cellDef.merge = CellMerge::First;
        break;
    case Word::CellMerge:
        m_cellDef.merge = CellMerge::Continuation;
        break;
    case Word::CellVMergeFirst:
        m_cellDef.vmerge = CellMerge::First;
        break;
    case Word::CellVMerge:
        m_cellDef.vmerge = CellMerge::Continuation;
        break;
    default:
        break;
    }
}

void RtfDocumentBuilder::tableValue(RtfWords::Word word, int parameter)
{
    using RtfWords::Word;
    // Outside the document's text these values are ignored.
    if (state().dest != Dest::Text)
        return;
    RtfState::CellBorder *border = m_borderSide >= 0 ? &m_cellDef.borders[m_borderSide] : nullptr;
    // Plain lengths are clamped to 0 ... kMaxTwips; row offsets and cell edges, which may be
    // negative, are clamped to ±kMaxRowTwips.
    const int length = std::clamp(parameter, 0, kMaxTwips);
    switch (word) {
    case Word::TableLevel:
        // Any level above zero marks the paragraph as part of a table, whatever the level.
        state().para.inTable = parameter > 0;
        break;
    case Word::RowGap:
        m_rowDef.gapTwips = length;
        break;
    case Word::RowLeft:
        m_rowDef.leftTwips = std::clamp(parameter, -kMaxRowTwips, kMaxRowTwips);
        break;
    case Word::RowPadding:
        // Of several paddings, the largest positive one is kept; zero or negative values leave it
        // unchanged.
        if (length > 0)
            m_rowDef.paddingTwips = std::max(m_rowDef.paddingTwips, length);
        break;
    case Word::CellPadding:
        if (length > 0)
            m_cellDef.paddingTwips = std::max(m_cellDef.paddingTwips, length);
        break;
    case Word::CellRight:
        // A right edge closes the cell definition. The definition goes onto the row while there
        // are fewer than kMaxColumns, and further ones are dropped. The next cell then starts with
        // no border, merge, shading or open side.
        m_cellDef.rightTwips = std::clamp(parameter, -kMaxRowTwips, kMaxRowTwips);
        m_cellDef.hasRight = true;
        if (int(m_rowDef.cells.size()) < kMaxColumns)
            m_rowDef.cells.push_back(m_cellDef);
        m_cellDef = CellDef{};
        m_borderSide = -1;
        break;
    case Word::BorderWidth:
        if (border)
            border->widthTwips = std::clamp(parameter, 0, 1440);
        break;
    case Word::BorderColor:
        if (border)
            border->color = std::max(parameter, -1);
        break;
    case Word::CellShading:
        m_cellDef.shading = std::max(parameter, -1);
        break;
    default:
        break;
    }
}

std::optional<QColor> RtfDocumentBuilder::colorAt(int index) const
{
    // Any index outside the colour table, -1 included, gives no colour.
    if (index < 0 || index >= int(m_colors.size()))
        return std::nullopt;
    return m_colors[size_t(index)];
}

bool RtfDocumentBuilder::tablePending() const
{
    // True while a row, a cell or a cell paragraph is still waiting for writeTable.
    return !m_tableRows.empty() || !m_rowCells.empty() || !m_cellParagraphs.empty();
}

RtfState::Paragraph RtfDocumentBuilder::takeParagraph()
{
    // The paragraph mark takes the first run's character state, or the current state when there
    // are no runs. The runs are moved out, leaving the builder empty for the next paragraph.
    Paragraph p{state().para, m_runs.empty() ? state().chr : m_runs.front().chr,
                std::exchange(m_runs, {})};
    m_paragraphLength = 0;
    return p;
}

void RtfDocumentBuilder::endCell()
{
    // Bytes still pending become text first, so they land in this cell.
    flushBytes();
    // The paragraph that \cell ends. A cell whose last paragraph was ended by \par
    // just before (as some writers put it) has no empty paragraph after it.
    if (!m_runs.empty() || m_pardSinceParagraph || m_cellParagraphs.empty()) {
        // An empty paragraph is still kept when the cell has none yet or a paragraph reset came
        // since the last one, so each cell closed here has at least one paragraph.
        m_cellParagraphs.push_back(takeParagraph());
    } else {
        m_runs.clear();
        m_paragraphLength = 0;
    }
    m_pardSinceParagraph = false;
    if (int(m_rowCells.size()) < kMaxColumns) {
        // The cell's paragraphs are moved out, so the next cell starts empty.
        m_rowCells.push_back(std::exchange(m_cellParagraphs, {}));
    } else {
        // Cells past the widest table a word processor makes: their text goes to the
        // last cell.
        auto &last = m_rowCells.back();
        for (Paragraph &p : m_cellParagraphs)
            last.push_back(std::move(p));
        m_cellParagraphs.clear();
    }
}

void RtfDocumentBuilder::endRow()
{
    flushBytes();
    // Text left after the last \cell is one more cell.
    if (!m_runs.empty() || !m_cellParagraphs.empty())
        endCell();
    // A row with no cell is dropped.
    if (m_rowCells.empty())
        return;
    // The row keeps whatever row definition is current when it ends.
    m_tableRows.push_back(TableRow{m_rowDef, std::exchange(m_rowCells, {})});
}

void RtfDocumentBuilder::writeTable()
{
    // A cell or a row left open ends with the table (the text being read, if any, is
    // the paragraph after it).
    if (!m_cellParagraphs.empty())
        m_rowCells.push_back(std::exchange(m_cellParagraphs, {}));
    if (!m_rowCells.empty())
        m_tableRows.push_back(TableRow{m_rowDef, std::exchange(m_rowCells, {})});
    // Taking the rows out first leaves nothing pending if the method returns early.
    const std::vector<TableRow> rows = std::exchange(m_tableRows, {});
    if (rows.empty())
        return;

    // The columns: every left and right edge of a cell in any row starts one, so that a
    // cell wider than those above or below it spans several.
    std::vector<std::vector<std::pair<int, int>>> extents(rows.size());
    // For example, a row with cells to 2000 and 4000 from 0, above a row with one cell to 4000,
    // gives edges 0, 2000 and 4000. That makes two columns, and the lower cell spans both.
    std::vector<int> edges;
    int widest = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const TableRow &row = rows[r];
        int left = row.def.leftTwips;
        edges.push_back(left);
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const bool defined = i < row.def.cells.size() && row.def.cells[i].hasRight;
            // A cell with no right edge takes 1440 twips after the previous one. An edge at or
            // left of the previous one is moved one twip past it, so each cell keeps some width.
            int right = defined ? row.def.cells[i].rightTwips : left + kDefaultCellTwips;
            right = std::max(right, left + 1);
            extents[r].emplace_back(left, right);
            edges.push_back(right);
            left = right;
        }
        widest = std::max(widest, int(row.cells.size()));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Too many different edges: one column per cell, as the cells come.
    const bool byIndex = int(edges.size()) - 1 > kMaxColumns;
    const int columns = byIndex ? widest : int(edges.size()) - 1;
    if (columns < 1)
        return;
    // The product is taken in 64 bits. Too many cells records TooManyCells and marks the build
    // done, with no table inserted.
    if (qint64(rows.size()) * columns > RtfReader::maxCells) {
        m_limit = RtfReader::Error::TooManyCells;
        m_done = true;
        return;
    }
    const auto columnOf = [&edges](int edge) {
        // Every edge is in the sorted list, so lower_bound finds its exact column.
        return int(std::lower_bound(edges.begin(), edges.end(), edge) - edges.begin());
    };

    // Where each cell goes, and the cells it covers.
    struct Origin
    {
        // The cell's top-left position in the table and the rows and columns it covers. The
        // pointers refer into `rows` or to kNoDefinition, and stay valid while `rows` lives.
        int row;
        int column;
        int rowSpan;
        int columnSpan;
        const CellDef *def;
        const std::vector<Paragraph> *text;
    };
    std::vector<Origin> origins;
    std::vector<int> above(size_t(columns), -1); // an origin that \clvmrg below continues
    for (size_t r = 0; r < rows.size(); ++r) {
        const TableRow &row = rows[r];
        int lastInRow = -1;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const int first = byIndex ? int(i) : columnOf(extents[r][i].first);
            const int last = byIndex ? int(i) + 1 : columnOf(extents[r][i].second);
            const CellDef &def = i < row.def.cells.size() ? row.def.cells[i] : kNoDefinition;
            // A horizontal continuation widens the row's last origin up to this cell's right edge.
            // With no origin before it in the row, it becomes a cell of its own.
            if (def.merge == CellMerge::Continuation && lastInRow >= 0) {
                origins[size_t(lastInRow)].columnSpan = last - origins[size_t(lastInRow)].column;
                continue;
            }
            if (def.vmerge == CellMerge::Continuation && above[size_t(first)] >= 0) {
                Origin &o = origins[size_t(above[size_t(first)])];
                // A vertical continuation joins only an origin with the same first column and
                // width that ends just above this row; otherwise it becomes a new cell.
                if (o.column == first && o.columnSpan == last - first &&
                    o.row + o.rowSpan == int(r)) {
                    ++o.rowSpan;
                    continue;
                }
            }
            origins.push_back({int(r), first, 1, last - first, &def, &row.cells[i]});
            lastInRow = int(origins.size()) - 1;
            // A new cell clears the vertical origins of the columns it covers, so a continuation
            // below reaches only this cell.
            for (int c = first; c < last; ++c)
                above[size_t(c)] = -1;
            if (def.vmerge == CellMerge::First)
                above[size_t(first)] = lastInRow;
        }
    }

    const RowDef &firstRow = rows.front().def;
    QTextTableFormat format;
    format.setBorderCollapse(true);
    format.setBorder(0);
    format.setCellSpacing(0);
    // Padding comes from the first row's first cell, else from the row's padding, else from its
    // gap.
    int padding = firstRow.cells.empty() ? -1 : firstRow.cells.front().paddingTwips;
    if (padding < 0)
        padding = firstRow.paddingTwips >= 0 ? firstRow.paddingTwips : firstRow.gapTwips;
    format.setCellPadding(pixels(std::max(padding, 0)));
    QList<QTextLength> widths;
    for (int c = 0; c < columns; ++c) {
        int width = kDefaultCellTwips;
        if (!byIndex) {
            // Column c lies between edges c and c + 1; by index, the first row that has a cell c
            // gives its width.
            width = edges[size_t(c) + 1] - edges[size_t(c)];
        } else {
            for (size_t r = 0; r < rows.size(); ++r) {
                if (size_t(c) < extents[r].size()) {
                    width = extents[r][size_t(c)].second - extents[r][size_t(c)].first;
                    break;
                }
            }
        }
        widths.append(QTextLength(QTextLength::FixedLength, pixels(width)));
    }
    format.setColumnWidthConstraints(widths);
    // By index, the left offset is the first row's; otherwise it is the leftmost edge. A negative
    // one adds no margin.
    const int left = byIndex ? firstRow.leftTwips : edges.front();
    if (left > 0)
        format.setLeftMargin(pixels(left));

    QTextTable *table = m_cursor.insertTable(int(rows.size()), columns, format);
    for (const Origin &o : origins)
        writeCell(table, o.row, o.column, *o.def, *o.text);
    for (const Origin &o : origins) {
        if (o.rowSpan > 1 || o.columnSpan > 1)
            table->mergeCells(o.row, o.column, o.rowSpan, o.columnSpan);
    }
    // What follows goes into the line after the table.
    m_cursor.setPosition(table->lastPosition() + 1);
    // The table counts as the paragraph written, so no block is waiting.
    m_blockPending = false;
    m_anyParagraph = true;
}

void RtfDocumentBuilder::writeCell(QTextTable *table, int row, int column, const CellDef &def,
                                   const std::vector<Paragraph> &paragraphs)
{
    QTextTableCell cell = table->cellAt(row, column);
    // A position outside the table is skipped.
    if (!cell.isValid())
        return;
    QTextCursor cursor = cell.firstCursorPosition();
    bool first = true;
    for (const Paragraph &p : paragraphs) {
        const QTextBlockFormat block = blockFormat(p.para);
        const QTextCharFormat mark = charFormat(p.mark);
        // The first paragraph reuses the block the cell starts with; each later one inserts a new
        // block.
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(block, mark);
        }
        writeRuns(cursor, p.runs);
        first = false;
    }
    // The cell's format is that of the mark that starts its first paragraph: set once
    // the paragraph has its own.
    QTextTableCellFormat f = cell.format().toTableCellFormat();
    // Sides go 0 top, 1 left, 2 bottom, 3 right, as tableFlag set them; a side whose style is None
    // gets no border.
    for (int side = 0; side < 4; ++side) {
        const RtfState::CellBorder &b = def.borders[side];
        if (b.style == QTextFrameFormat::BorderStyle_None)
            continue;
        const double width =
            pixels(std::max(b.widthTwips > 0 ? b.widthTwips : kDefaultBorderTwips, 1));
        // A missing or out-of-range colour draws the border in black.
        const QBrush brush(colorAt(b.color).value_or(QColor(Qt::black)));
        switch (side) {
        case 0:
            f.setTopBorder(width);
            f.setTopBorderStyle(b.style);
            f.setTopBorderBrush(brush);
            break;
        case 1:
            f.setLeftBorder(width);
            f.setLeftBorderStyle(b.style);
            f.setLeftBorderBrush(brush);
            break;
        case 2:
            f.setBottomBorder(width);
            f.setBottomBorderStyle(b.style);
            f.setBottomBorderBrush(brush);
            break;
        default:
            f.setRightBorder(width);
            f.setRightBorderStyle(b.style);
            f.setRightBorderBrush(brush);
            break;
        }
    }
    if (const auto shading = colorAt(def.shading))
        f.setBackground(*shading);
    // Top is the cell's own default, so only middle or bottom is set.
    if (def.vertical != QTextCharFormat::AlignTop)
        f.setVerticalAlignment(def.vertical);
    cell.setFormat(f);
}
