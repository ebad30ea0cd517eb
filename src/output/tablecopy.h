#pragma once

#include <QString>

class ValueTable;

// The value table as text for the clipboard.
namespace TableCopy {

// Selects the whole table (which first rewrites a cell being edited in the
// number format, as leaving it would), takes the text of every cell, title
// row included, the cells of a row separated by tabs and the rows by line
// feeds, with no line feed after the last row; then makes row 1, column 0
// the current cell.
QString cop003Text(ValueTable &table);

} // namespace TableCopy
