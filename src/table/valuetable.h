#pragma once

#include "core/limits.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The value table: the cells of the grid MSFlexGrid1 as texts, row 0 holding
// the column titles and rows 1 .. Rows() - 1 the data, always 9 columns
// (column c is called "C" followed by c + 1). Data cells hold numbers written
// in the table's format `formatnum` with the decimal comma, or nothing.
//
// The table also holds the current cell (Row(), Col()): moving it rewrites
// the cell being left in the number format, as the grid does when a cell is
// left; the grid widget only forwards clicks and keys here.
//
// Every change is signalled, so that a view follows changes made by any code
// (editing, row commands, configuration loading, column calculation).
class ValueTable : public QObject
{
    Q_OBJECT

public:
    static constexpr int Cols = TableLimits::Cols;
    static constexpr int RowsAtStart = TableLimits::RowsAtStart;
    static constexpr int MaxRowsByCommand = TableLimits::MaxRowsByCommand;
    static constexpr int MaxRows = TableLimits::MaxRows; // setRows() refuses more

    explicit ValueTable(QObject *parent = nullptr);

    // Row count, title row included. setRows() refuses values below 2 or
    // above MaxRows (returns false, nothing changes); added rows are empty,
    // removed rows are lost.
    int Rows() const { return m_rows; }
    bool setRows(int rows);

    // Any cell, titles included. Out of range: empty text / refused (false).
    QString TextMatrix(int row, int col) const;
    bool setTextMatrix(int row, int col, const QString &text);

    // Column expressions (as typed in the calculator) and the number format.
    QString exprcol(int col) const;
    void setExprcol(int col, const QString &expression);
    QString formatnum() const { return m_formatnum; }
    void setFormatnum(const QString &pattern) { m_formatnum = pattern; } // no reformatting

    // A number written in `formatnum`: single precision (cell values) or
    // double precision (column calculation results).
    QString textecellule(float x) const;
    QString textecelluleDouble(double x) const;

    // The current cell. setCurrentCell() first runs leaveCell() when the
    // cell changes; out-of-range positions are refused (false).
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    bool setCurrentCell(int row, int col);
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString &text) { setTextMatrix(m_row, m_col, text); }

    // Editing of the current data cell, key by key: digits append, "." and
    // "," append ",", "-" appends, backspace (u'\b') removes the last
    // character, "e"/"E" append "E"; every other key is ignored. Returns
    // whether the key was one of these.
    bool KeyPress(QChar key);
    // The Delete key: empties the current data cell.
    void clearCurrentCell();
    // Rewrites the current data cell as textecellule(valeurcellule(text)),
    // or empties it when the text is not a number. Title cells are kept.
    void leaveCell();
    // Whether keys changed the current cell since it became current or was
    // last rewritten: the grid then rewrites it when it loses the focus.
    bool currentCellTyped() const { return m_typed; }

    // Row commands (acting on the current row where they say so).
    bool canInsligsous() const;  // 0 < Row < Rows and Rows <= 100
    bool canInsereligne() const; // Rows <= 100
    bool canEfflig() const;      // Row != 0 and Rows >= 3
    void insligsous();           // empty row above the current one
    void insereligne();          // empty row at the end
    void efflig();               // deletes the current row
    // The effect of "Effacer tableau" (the question is the window's): every
    // cell emptied, Rows = 11, default titles, no column expressions;
    // formatnum is kept.
    void efftableau();

    // Rewrites every data cell in formatnum (non-numbers are emptied).
    void formattab();

    // Whether the cells or the row count changed since the table last matched a
    // configuration file (the caller clears it after a save or a load).
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    // Modified, with a data cell holding a text: what a learner would lose.
    bool holdsUnsavedData() const;

    // Empties every cell, titles included (the grid's Clear).
    void clear();
    // The default title of column c: "C" followed by c + 1.
    static QString defaultTitle(int col);

signals:
    void cellChanged(int row, int col); // one cell's text
    void tableChanged();                // many cells and/or the row count
    void currentCellChanged(int row, int col);

private:
    QString &cell(int row, int col) { return m_cells[row * Cols + col]; }
    void resizeRows(int rows);
    void clampCurrentCell();

    int m_rows = 0;
    QVector<QString> m_cells; // row-major, Rows() * Cols
    QStringList m_exprcol;
    QString m_formatnum;
    int m_row = 1;
    int m_col = 0;
    bool m_typed = false;
    bool m_modified = false;
};
