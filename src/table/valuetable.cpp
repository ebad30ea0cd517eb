/*
 * Keeps the grid's texts in one row-major vector of Rows() * Cols strings, row 0 holding the
 * titles, and tracks the current cell and whether keys changed it. Single edits go through
 * setTextMatrix(), which emits cellChanged only when a text really changes; row commands and bulk
 * rewrites write through cell(), which emits nothing, and then emit one tableChanged. Either
 * signal sets the modified flag. Moving the current cell first reformats the cell being left with
 * leaveCell(). Commands that drop rows emit tableChanged before clampCurrentCell(), so listeners
 * already have the new row count when the current cell moves.
 */
#include "table/valuetable.h"

#include "table/cellnumber.h"

#include <string>

ValueTable::ValueTable(QObject *parent) : QObject(parent)
{
    // One empty expression per column, so that setExprcol() can index any column from the start.
    for (int c = 0; c < Cols; ++c)
        m_exprcol.append(QString());
    resizeRows(RowsAtStart);
    for (int c = 0; c < Cols; ++c)
        cell(0, c) = defaultTitle(c);
    // The defaults above are written through cell(), which emits nothing, so a new table starts
    // unmodified.
    connect(this, &ValueTable::cellChanged, this, [this] { m_modified = true; });
    connect(this, &ValueTable::tableChanged, this, [this] { m_modified = true; });
}

bool ValueTable::holdsUnsavedData() const
{
    if (!m_modified)
        return false;
    // Starting at index Cols skips row 0: a table whose only change is a title reports false.
    for (qsizetype i = Cols; i < m_cells.size(); ++i)
        if (!m_cells.at(i).isEmpty())
            return true;
    return false;
}

QString ValueTable::defaultTitle(int col)
{
    return TableLimits::defaultTitle(col);
}

void ValueTable::resizeRows(int rows)
{
    m_rows = rows;
    // Growing appends empty strings and shrinking drops the last rows, keeping m_rows and the
    // vector size in step; no signal is sent here.
    m_cells.resize(static_cast<qsizetype>(rows) * Cols);
}

bool ValueTable::setRows(int rows)
{
    // Two rows is the least: the title row and one data row.
    if (rows < 2 || rows > MaxRows)
        return false;
    if (rows == m_rows)
        return true;
    resizeRows(rows);
    emit tableChanged();
    // After tableChanged, so that a view following the table has already dropped the rows before
    // the current cell is moved onto an existing one.
    clampCurrentCell();
    return true;
}

QString ValueTable::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= Cols)
        return QString();
    return m_cells.at(row * Cols + col);
}

bool ValueTable::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= Cols)
        return false;
    // Cleared even when the text turns out unchanged; KeyPress() and clearCurrentCell() set it
    // again after their write.
    if (row == m_row && col == m_col)
        m_typed = false; // KeyPress() sets it again after writing
    // An unchanged text emits nothing, so neither the model nor the modified flag reacts to it.
    if (cell(row, col) != text) {
        cell(row, col) = text;
        emit cellChanged(row, col);
    }
    return true;
}

QString ValueTable::exprcol(int col) const
{
    return m_exprcol.value(col);
}

void ValueTable::setExprcol(int col, const QString &expression)
{
    if (col >= 0 && col < Cols)
        m_exprcol[col] = expression;
}

QString ValueTable::textecellule(float x) const
{
    return ::textecellule(x, m_formatnum);
}

QString ValueTable::textecelluleDouble(double x) const
{
    return ::textecelluleDouble(x, m_formatnum);
}

bool ValueTable::setCurrentCell(int row, int col)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= Cols)
        return false;
    if (row == m_row && col == m_col)
        return true;
    // Runs on the old position, so the cell being left is the one reformatted; staying on the same
    // cell returned above without any rewrite.
    leaveCell();
    m_row = row;
    m_col = col;
    m_typed = false;
    emit currentCellChanged(m_row, m_col);
    return true;
}

void ValueTable::clampCurrentCell()
{
    // Only when the current row fell off the end; the column never needs it. leaveCell() is not
    // run because that row no longer exists.
    if (m_row < m_rows)
        return;
    m_row = m_rows - 1;
    m_typed = false;
    emit currentCellChanged(m_row, m_col);
}

bool ValueTable::KeyPress(QChar key)
{
    // The title row and rows out of range take no keys and report the key as ignored.
    if (m_row < 1 || m_row >= m_rows)
        return false;
    QString text = Text();
    // Example: "12" then '.' gives "12,", then 'e' gives "12,E", then backspace gives "12," again.
    if (key >= u'0' && key <= u'9') {
        text += key;
    } else if (key == u'.' || key == u',') {
        text += u',';
    } else if (key == u'-') {
        text += u'-';
    } else if (key == QChar(8)) {
        if (!text.isEmpty())
            text.chop(1);
    } else if (key == u'e' || key == u'E') {
        text += u'E';
    } else {
        return false;
    }
    setText(text);
    // Set after setText(), which clears the flag for the current cell.
    m_typed = true;
    return true;
}

void ValueTable::clearCurrentCell()
{
    // Emptying counts as typing, so the grid still rewrites the cell when it loses the focus.
    if (m_row >= 1) {
        setText(QString());
        m_typed = true;
    }
}

void ValueTable::leaveCell()
{
    if (m_row < 1 || m_row >= m_rows)
        return;
    // A text valeurcellule() cannot read becomes empty; a number is rewritten in formatnum.
    const std::optional<float> value = valeurcellule(Text());
    setText(value ? textecellule(*value) : QString());
    m_typed = false;
}

bool ValueTable::canInsligsous() const
{
    return m_row > 0 && m_row < m_rows && m_rows <= MaxRowsByCommand - 1;
}

bool ValueTable::canInsereligne() const
{
    return m_rows <= MaxRowsByCommand - 1;
}

bool ValueTable::canEfflig() const
{
    return m_row != 0 && m_rows >= 3;
}

void ValueTable::insligsous()
{
    // The same conditions as canInsligsous(), so a refused command changes nothing.
    if (m_rows > MaxRowsByCommand - 1 || m_row < 1 || m_row >= m_rows)
        return;
    resizeRows(m_rows + 1);
    // Copies from the bottom up so that no row is overwritten before it moves; the current row
    // then becomes the empty one and the current cell stays on it.
    for (int r = m_rows - 1; r > m_row; --r)
        for (int c = 0; c < Cols; ++c)
            cell(r, c) = cell(r - 1, c);
    for (int c = 0; c < Cols; ++c)
        cell(m_row, c).clear();
    m_typed = false;
    emit tableChanged();
}

void ValueTable::insereligne()
{
    // Goes through setRows(), which checks MaxRows and emits tableChanged.
    if (m_rows <= MaxRowsByCommand - 1)
        setRows(m_rows + 1);
}

void ValueTable::efflig()
{
    // At least three rows, so the title row and one data row remain.
    if (m_row == 0 || m_rows < 3)
        return;
    // Each row below the current one moves up one; the last, now duplicated row is dropped by
    // resizeRows(), and the current cell shows the row that was below.
    for (int r = m_row; r <= m_rows - 2; ++r)
        for (int c = 0; c < Cols; ++c)
            cell(r, c) = cell(r + 1, c);
    resizeRows(m_rows - 1);
    m_typed = false;
    emit tableChanged();
    clampCurrentCell();
}

void ValueTable::clear()
{
    // Titles are emptied too; the row count, the expressions and the current cell stay.
    for (QString &text : m_cells)
        text.clear();
    m_typed = false;
    emit tableChanged();
}

void ValueTable::efftableau()
{
    // Clearing before resizing leaves every kept row and every added row empty, whichever way the
    // count changes.
    for (QString &text : m_cells)
        text.clear();
    resizeRows(RowsAtStart);
    for (int c = 0; c < Cols; ++c) {
        cell(0, c) = defaultTitle(c);
        m_exprcol[c].clear();
    }
    m_typed = false;
    emit tableChanged();
    clampCurrentCell();
}

void ValueTable::formattab()
{
    // The pattern is converted once for all cells; rows start at 1 so titles are not touched.
    const std::string pattern = m_formatnum.toStdString();
    for (int c = 0; c < Cols; ++c)
        for (int r = 1; r < m_rows; ++r)
            reformatCell(cell(r, c), pattern);
    m_typed = false;
    // One tableChanged even when no text changed, which also marks the table modified.
    emit tableChanged();
}
