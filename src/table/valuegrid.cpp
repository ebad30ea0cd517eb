#include "table/valuegrid.h"

#include "table/cellelision.h"
#include "table/valuetable.h"
#include "table/valuetablemodel.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

// The pictures are files of the program's resources (at global scope: the
// resource's initialiser is declared where it is called).
static void loadCursorPictures()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(cursors);
        return true;
    }();
    (void)loaded;
}

namespace {

// The pointer over the titles: a thick arrow pointing down into the column,
// its tip the hot spot.
QCursor titleCursor()
{
    loadCursorPictures();
    return QCursor(QPixmap(QStringLiteral(":/cursors/columntitle.png")), 16, 25);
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

// Draws the cells as the style does, with a number too wide for its cell
// cut in its mantissa, never in its exponent (elideCellText).
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget *widget = option.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        // The room the style gives the text: its rectangle less its margins.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int room =
            style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).width() - 2 * margin;
        cell.text = elideCellText(cell.text, cell.fontMetrics, room);
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    }
};

} // namespace

ValueGrid::ValueGrid(ValueTable *table, QWidget *parent)
    : QTableView(parent), m_table(table), m_model(new ValueTableModel(table, this))
{
    setObjectName(QStringLiteral("MSFlexGrid1"));
    setAccessibleName(QStringLiteral("Tableau de valeurs"));
    verticalScrollBar()->setAccessibleName(QStringLiteral("Défilement des lignes"));
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Défilement des colonnes"));
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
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
    const bool tabKey = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool backwards = key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid from any cell, to the next
    // or the previous control of the window.
    if (tabKey && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        QAbstractScrollArea::focusNextPrevChild(!backwards);
        return;
    }
    // Tab from the last cell and Shift+Tab from the first go on to the
    // controls around the grid, instead of going round it.
    if (tabKey && m_table->Row() >= 1) {
        const bool last =
            m_table->Row() == m_table->Rows() - 1 && m_table->Col() == ValueTable::Cols - 1;
        const bool first = m_table->Row() == 1 && m_table->Col() == 0;
        if (backwards ? first : last) {
            event->ignore(); // on to the next or the previous control
            return;
        }
    }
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

QString ValueGrid::cutTextAt(const QPoint &pos, bool overTitles) const
{
    if (overTitles) {
        const QHeaderView *titles = horizontalHeader();
        const int col = titles->logicalIndexAt(pos);
        if (col < 0)
            return QString();
        const QString text = m_table->TextMatrix(0, col);
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
        const int room = titles->sectionSize(col) - 2 * margin;
        return titles->fontMetrics().horizontalAdvance(text) > room ? text : QString();
    }
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return QString();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return QString();
    // What the cell would need to show its text whole, margins included,
    // as the drawing measures it.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
    return needed > columnWidth(index.column()) ? text : QString();
}

void ValueGrid::showCutText(QHelpEvent *event, QWidget *over, bool overTitles)
{
    const QString text = cutTextAt(event->pos(), overTitles);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, over);
    event->accept();
}

bool ValueGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        showCutText(static_cast<QHelpEvent *>(event), viewport(), false);
        return true;
    }
    return QTableView::viewportEvent(event);
}

bool ValueGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != horizontalHeader()->viewport())
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip:
        showCutText(static_cast<QHelpEvent *>(event), horizontalHeader()->viewport(), true);
        return true;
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

int ValueGrid::pictureRows(int rows)
{
    return std::clamp(rows, 0, (MaxPictureHeight - 1) / RowHeight);
}

void ValueGrid::paintPictureRows(QImage &image, int top, int rows) const
{
    // Rows are drawn from the one above the band to the one below it, so
    // that a glyph reaching over a cell's edge is cut nowhere.
    const int width = image.width();
    const int firstRow = std::max(0, top / RowHeight - 1);
    const int lastRow = std::min(rows - 1, (top + image.height()) / RowHeight + 1);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, -top);
    painter.setFont(font());
    const QColor fixedBackground = palette().color(QPalette::Button);
    const QColor lines(192, 192, 192);
    if (firstRow == 0)
        painter.fillRect(0, 0, width, RowHeight, fixedBackground);
    for (int r = firstRow; r <= lastRow; ++r) {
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
            const QRect room = cell.adjusted(3, 0, -3, 0);
            painter.drawText(room, align,
                             r == 0 ? text
                                    : elideCellText(text, painter.fontMetrics(), room.width()));
        }
    }
}

QImage ValueGrid::picture() const
{
    const int rows = pictureRows(m_table->Rows());
    const int width = ValueTable::Cols * ColumnWidth + 1;
    const int height = rows * RowHeight + 1;
    // The grid is drawn in greys (white, black, grey lines and titles): a
    // tall table's picture is kept one byte a pixel, drawn band by band,
    // rather than four. A grid drawn in colours is drawn whole in colour.
    constexpr int BandHeight = 256 * RowHeight; // pixels
    QImage grey(width, height, QImage::Format_Grayscale8);
    QImage band(width, std::min(BandHeight, height), QImage::Format_RGB32);
    bool allGrey = !grey.isNull() && !band.isNull();
    for (int top = 0; allGrey && top < height; top += BandHeight) {
        if (height - top < band.height())
            band = band.copy(0, 0, width, height - top);
        paintPictureRows(band, top, rows);
        for (int y = 0; allGrey && y < band.height(); ++y) {
            const QRgb *from = reinterpret_cast<const QRgb *>(band.constScanLine(y));
            uchar *to = grey.scanLine(top + y);
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = from[x];
                if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) {
                    allGrey = false;
                    break;
                }
                to[x] = static_cast<uchar>(qRed(pixel));
            }
        }
    }
    if (allGrey)
        return grey;
    grey = QImage();
    band = QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (!image.isNull())
        paintPictureRows(image, 0, rows);
    return image;
}
