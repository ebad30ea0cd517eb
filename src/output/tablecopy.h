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

// The hint line after "copier une image du tableau": `msgcopie` when the
// picture holds every row of the table; otherwise a message that tells how
// many data rows it holds, of how many. Rows are counted with the title row.
QString pictureHint(const QString &msgcopie, int rowsInPicture, int rows);

} // namespace TableCopy
