#pragma once

// The shape of a document as the rich-text tests compare it: its paragraphs and
// tables, one a line; a table as [row/row], a row's cells parted by "|", a cell's
// paragraphs by "¶", and a cell spanning rows or columns followed by <rows x columns>.

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

inline QString cellText(const QTextTableCell &cell)
{
    QStringList paragraphs;
    const QTextBlock last = cell.lastCursorPosition().block();
    for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
        paragraphs.append(b.text());
        if (b == last)
            break;
    }
    return paragraphs.join(QChar(0x00B6));
}

inline QString tableLayout(const QTextTable *table)
{
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            QString text = cellText(cell);
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                text += QStringLiteral("<%1x%2>").arg(cell.rowSpan()).arg(cell.columnSpan());
            cells.append(text);
        }
        rows.append(cells.join(QLatin1Char('|')));
    }
    return QLatin1Char('[') + rows.join(QLatin1Char('/')) + QLatin1Char(']');
}

inline QString documentLayout(const QTextDocument &doc)
{
    QStringList items;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame()))
            items.append(tableLayout(table));
        else if (!it.currentFrame())
            items.append(it.currentBlock().text());
    }
    return items.join(QLatin1Char('\n'));
}

// The tables of the document's main flow, in order.
inline QList<QTextTable *> tablesOf(const QTextDocument &doc)
{
    QList<QTextTable *> tables;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            tables.append(table);
    }
    return tables;
}
