/*
 * Presents a ValueTable to a view by reading texts straight from the table on each request,
 * keeping only the number of data rows the view has been told about. Single-cell changes are
 * gathered into one bounding rectangle and reported once, from a queued call, so a burst of writes
 * costs one dataChanged. Table-wide changes first add or remove rows at the end, then report every
 * cell and every title. Title changes go out as horizontal header changes of their column.
 */
#include "table/valuetablemodel.h"

#include "table/cellnumber.h"
#include "table/valuetable.h"

ValueTableModel::ValueTableModel(ValueTable *table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_dataRows(table->Rows() - 1)
{
    connect(table, &ValueTable::cellChanged, this, &ValueTableModel::followCell);
    connect(table, &ValueTable::tableChanged, this, &ValueTableModel::followTable);
}

int ValueTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_dataRows;
}

int ValueTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ValueTable::Cols;
}

QVariant ValueTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Model row r reads table row r + 1; out of range the table returns an empty text.
    const QString text = m_table->TextMatrix(index.row() + 1, index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text;
    case Qt::TextAlignmentRole:
        // Numbers to the right, anything else (a value being typed) to the left.
        return int(Qt::AlignVCenter | (valeurcellule(text) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant ValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_table->TextMatrix(0, section);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags ValueTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No ItemIsEditable, so the view opens no editor; the grid sends keys to the table instead.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ValueTableModel::followCell(int row, int col)
{
    // A title lives in the header, so its change is a header change of that column only.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else if (row - 1 < m_dataRows) {
        // Example: changes at table cells (3, 1) then (5, 4) give the rectangle of columns 1 to 4
        // and model rows 2 to 4.
        m_changedCells |= QRect(col, row - 1, 1, 1);
        if (!m_changeQueued) {
            m_changeQueued = true;
            // m_changeQueued keeps a single pending call however many cells change before the
            // event loop runs it.
            QMetaObject::invokeMethod(this, &ValueTableModel::emitChangedCells,
                                      Qt::QueuedConnection);
        }
    }
}

void ValueTableModel::emitChangedCells()
{
    m_changeQueued = false;
    // Clipped to the current size because rows may have been removed between followCell() and this
    // call.
    const QRect changed = m_changedCells & QRect(0, 0, ValueTable::Cols, m_dataRows);
    m_changedCells = QRect();
    if (!changed.isEmpty())
        emit dataChanged(index(changed.top(), changed.left()),
                         index(changed.bottom(), changed.right()));
}

void ValueTableModel::followTable()
{
    // Rows come and go at the end only; the rest is a change of texts. Doing
    // it this way keeps the view's scrolling and current cell.
    const int rows = m_table->Rows() - 1;
    // m_dataRows changes between begin and end, so rowCount() matches what the view expects at
    // endInsertRows() or endRemoveRows().
    if (rows > m_dataRows) {
        beginInsertRows(QModelIndex(), m_dataRows, rows - 1);
        m_dataRows = rows;
        endInsertRows();
    } else if (rows < m_dataRows) {
        beginRemoveRows(QModelIndex(), rows, m_dataRows - 1);
        m_dataRows = rows;
        endRemoveRows();
    }
    // With no data rows there is no valid index range to report.
    if (m_dataRows > 0)
        emit dataChanged(index(0, 0), index(m_dataRows - 1, ValueTable::Cols - 1));
    emit headerDataChanged(Qt::Horizontal, 0, ValueTable::Cols - 1);
}
