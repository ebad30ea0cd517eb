#pragma once

#include <QAbstractTableModel>
#include <QRect>

class ValueTable;

// Shows a ValueTable to a QTableView: model row r is table row r + 1 (the
// data rows), the horizontal header holds the titles of row 0. Read-only:
// the grid edits the table itself, key by key.
class ValueTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ValueTableModel(ValueTable *table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void followCell(int row, int col);
    void followTable();
    void emitChangedCells();

    ValueTable *m_table;
    int m_dataRows; // rows shown, Rows() - 1 once in step with the table
    // Cells changed one by one (a file loaded writes every cell) are told to
    // the view together, once control returns to the event loop: the
    // rectangle of data rows and columns that holds them.
    QRect m_changedCells;
    bool m_changeQueued = false;
};
