#pragma once

#include <QTableView>

class ValueTable;
class ValueTableModel;

// The grid MSFlexGrid1: nine columns of 77 pixels (1150 twips), the titles of
// row 0 as a fixed header, the current cell that of the ValueTable. It has no
// editor: typed keys go to the table key by key (ValueTable::KeyPress), the
// Delete key empties the current cell, and every change of current cell
// (click, arrows, Tab, code) rewrites the cell left in the number format; so
// does the loss of focus when keys were typed into the cell, so that no
// half-typed value stays in a cell while the user works elsewhere.
//
// Tab and Shift+Tab move from cell to cell; Tab from the last cell, Shift+Tab
// from the first, and Ctrl+Tab or Ctrl+Shift+Tab from any cell leave the
// grid for the next or the previous control of the window.
//
// The pop-up menus belong to the panel: the grid reports where the mouse
// buttons were released and whether the pointer is over the titles.
class ValueGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int ColumnWidth = 77; // pixels, 1150 twips at 96 dpi
    static constexpr int RowHeight = 17;   // pixels

    explicit ValueGrid(ValueTable *table, QWidget *parent = nullptr);

    ValueTable *table() const { return m_table; }

    // The tallest picture other programs accept, in pixels.
    static constexpr int MaxPictureHeight = 32767;
    // The rows, title row included, that a picture of a table of `rows` rows
    // holds: all of them, or as many as fit in MaxPictureHeight.
    static int pictureRows(int rows);

    // The grid drawn as on screen, every column and pictureRows(Rows()) rows
    // (for copies).
    QImage picture() const;

    // The tool tip of the cell or title under `pos` (viewport coordinates of
    // the grid, or of its title row when `overTitles`): the whole text of a
    // cell too narrow for it, empty when the text shows whole.
    QString cutTextAt(const QPoint &pos, bool overTitles) const;

signals:
    // A mouse button released over a title (row 0), at that global position.
    void titleReleased(Qt::MouseButton button, const QPoint &globalPos);
    // A mouse button released over the data cells.
    void dataReleased(Qt::MouseButton button, const QPoint &globalPos);
    // The pointer moved over the grid: over the title row or the data.
    void pointerMoved(bool overTitles);
    // The keyboard's menu key (or Shift+F10): the table menu at the current cell.
    void menuKeyPressed(const QPoint &globalPos);
    // The same key with a title current: the column menu under that title.
    void titleMenuKeyPressed(const QPoint &globalPos);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followCurrentCell();
    // Draws into `image` the band of the grid's picture that starts `top`
    // pixels down, for a picture of `rows` rows.
    void paintPictureRows(QImage &image, int top, int rows) const;
    // Shows (or hides) the tool tip of a cut cell for a tool-tip event.
    void showCutText(QHelpEvent *event, QWidget *over, bool overTitles);

    ValueTable *m_table;
    ValueTableModel *m_model;
    bool m_rowsGoing = false; // the model is dropping rows: its moves of the
                              // current cell are not the user's
};
