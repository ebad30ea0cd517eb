#include "table/valuegrid.h"

#include "table/valuetable.h"
#include "table/valuetablemodel.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

// The pointer over the titles: a thick arrow pointing down into the column.
QCursor titleCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath arrow;
    arrow.moveTo(13, 2);
    arrow.lineTo(19, 2);
    arrow.lineTo(19, 14);
    arrow.lineTo(25, 14);
    arrow.lineTo(16, 25);
    arrow.lineTo(7, 14);
    arrow.lineTo(13, 14);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPath(arrow);
    painter.end();
    return QCursor(pixmap, 16, 25);
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

ValueGrid::ValueGrid(ValueTable *table, QWidget *parent)
    : QTableView(parent), m_table(table), m_model(new ValueTableModel(table, this))
{
    setObjectName(QStringLiteral("MSFlexGrid1"));
    setAccessibleName(QStringLiteral("Tableau de valeurs"));
    verticalScrollBar()->setAccessibleName(QStringLiteral("Défilement des lignes"));
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Défilement des colonnes"));
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setContextMenuPolicy(Qt::PreventContextMenu);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(RowHeight);

    QHeaderView *titles = horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Fixed);
    titles->setMinimumSectionSize(1);
    titles->setDefaultSectionSize(ColumnWidth);
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setFixedHeight(RowHeight);
    titles->setContextMenuPolicy(Qt::PreventContextMenu);
    titles->viewport()->setMouseTracking(true);
    titles->viewport()->setCursor(titleCursor());
    titles->viewport()->installEventFilter(this);

    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);

    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this] { m_rowsGoing = true; });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { m_rowsGoing = false; });
    connect(table, &ValueTable::currentCellChanged, this, &ValueGrid::followCurrentCell);
    connect(table, &ValueTable::tableChanged, this, &ValueGrid::followCurrentCell);
    followCurrentCell();
}

void ValueGrid::followCurrentCell()
{
    const int row = m_table->Row();
    const int col = m_table->Col();
    if (row >= 1 && row - 1 < m_model->rowCount()) {
        const QModelIndex wanted = m_model->index(row - 1, col);
        if (currentIndex() != wanted)
            setCurrentIndex(wanted);
    } else if (row == 0 && currentIndex().isValid()) {
        // The title row made current by code: no data cell is current.
        selectionModel()->clearCurrentIndex();
        clearSelection();
    }
}

void ValueGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid() && !m_rowsGoing)
        m_table->setCurrentCell(current.row() + 1, current.column());
}

void ValueGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool menuKey =
        key == Qt::Key_Menu || (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    // Up from the first row reaches the titles, where the menu key opens
    // the column menu; Down comes back to the first row.
    if (m_table->Row() == 0 && (isNavigationKey(key) || menuKey)) {
        event->accept();
        const int col = m_table->Col();
        if (menuKey) {
            QHeaderView *titles = horizontalHeader();
            const QPoint at(titles->sectionViewportPosition(col), titles->height());
            emit titleMenuKeyPressed(titles->viewport()->mapToGlobal(at));
        } else if (key == Qt::Key_Down && m_table->Rows() > 1) {
            m_table->setCurrentCell(1, col);
        } else if (key == Qt::Key_Left && col > 0) {
            m_table->setCurrentCell(0, col - 1);
        } else if (key == Qt::Key_Right && col + 1 < ValueTable::Cols) {
            m_table->setCurrentCell(0, col + 1);
        } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            event->ignore(); // on to the next control of the window
        }
        return;
    }
    if (key == Qt::Key_Up && m_table->Row() == 1 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        m_table->setCurrentCell(0, m_table->Col());
        return;
    }
    if (isNavigationKey(key)) {
        QTableView::keyPressEvent(event);
        return;
    }
    if (menuKey) {
        event->accept();
        const QRect cell = visualRect(currentIndex());
        const QPoint at = cell.isValid() ? cell.bottomLeft() : QPoint(0, 0);
        emit menuKeyPressed(viewport()->mapToGlobal(at));
        return;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore(); // shortcuts of the window
        return;
    }
    event->accept();
    if (key == Qt::Key_Delete)
        return; // acted on when the key is released
    if (key == Qt::Key_Backspace) {
        m_table->KeyPress(QChar(8));
        return;
    }
    const QString text = event->text();
    if (text.size() == 1)
        m_table->KeyPress(text.at(0));
}

void ValueGrid::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        m_table->clearCurrentCell();
        event->accept();
        return;
    }
    QTableView::keyReleaseEvent(event);
}

void ValueGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // A value being typed is finished when the user goes elsewhere; a pop-up
    // menu of the grid keeps it as it is, as the grid keeps the focus behind it.
    if (event->reason() != Qt::PopupFocusReason && m_table->currentCellTyped())
        m_table->leaveCell();
}

void ValueGrid::mousePressEvent(QMouseEvent *event)
{
    // Any button makes the cell under the pointer current, so that the row
    // commands of the right-button menu act on the row clicked.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        if (index.isValid())
            setCurrentIndex(index);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void ValueGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QTableView::mouseReleaseEvent(event);
    event->accept();
    emit dataReleased(event->button(), event->globalPosition().toPoint());
}

void ValueGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging does not move the current cell: the grid has no range selection.
    if (event->buttons() == Qt::NoButton)
        QTableView::mouseMoveEvent(event);
    event->accept();
    emit pointerMoved(false);
}

bool ValueGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != horizontalHeader()->viewport())
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A title clicked: its column becomes current; a value being typed
        // is finished first, even in the same column.
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int col = horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
        setFocus(Qt::MouseFocusReason);
        if (m_table->currentCellTyped())
            m_table->leaveCell();
        if (col >= 0)
            m_table->setCurrentCell(m_table->Row(), col);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (horizontalHeader()->viewport()->rect().contains(mouse->position().toPoint()))
            emit titleReleased(mouse->button(), mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        emit pointerMoved(true);
        return false;
    default:
        return false;
    }
}

QImage ValueGrid::picture() const
{
    const int rows = m_table->Rows();
    const int width = ValueTable::Cols * ColumnWidth + 1;
    const int height = rows * RowHeight + 1;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font());
    const QColor fixedBackground = palette().color(QPalette::Button);
    const QColor lines(192, 192, 192);
    painter.fillRect(0, 0, width, RowHeight, fixedBackground);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < ValueTable::Cols; ++c) {
            const QRect cell(c * ColumnWidth, r * RowHeight, ColumnWidth, RowHeight);
            const QString text = m_table->TextMatrix(r, c);
            painter.setPen(lines);
            painter.drawRect(cell);
            if (text.isEmpty())
                continue;
            painter.setPen(Qt::black);
            const int align =
                r == 0 ? int(Qt::AlignCenter)
                       : m_model->data(m_model->index(r - 1, c), Qt::TextAlignmentRole).toInt();
            painter.drawText(cell.adjusted(3, 0, -3, 0), align, text);
        }
    }
    painter.end();
    return image;
}
