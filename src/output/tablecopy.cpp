#include "output/tablecopy.h"

#include "table/valuetable.h"

#include <QStringList>

#include <algorithm>

namespace TableCopy {

QString cop003Text(ValueTable &table)
{
    // The whole grid selected from its first cell.
    table.setCurrentCell(0, 0);

    QStringList rows;
    rows.reserve(table.Rows());
    for (int r = 0; r < table.Rows(); ++r) {
        QStringList cells;
        cells.reserve(ValueTable::Cols);
        for (int c = 0; c < ValueTable::Cols; ++c)
            cells.append(table.TextMatrix(r, c));
        rows.append(cells.join(QLatin1Char('\t')));
    }
    // Rows are separated by carriage returns in the grid's selection text;
    // every one of them, and any a cell may hold, becomes a line feed.
    QString text = rows.join(QLatin1Char('\r'));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    table.setCurrentCell(1, 0);
    return text;
}

QString pictureHint(const QString &msgcopie, int rowsInPicture, int rows)
{
    if (rowsInPicture >= rows)
        return msgcopie;
    return QStringLiteral("L'image est copiée avec les %1 premières lignes du tableau sur %2: "
                          "les autres applications n'acceptent pas d'image plus haute.")
        .arg(std::max(rowsInPicture - 1, 0))
        .arg(rows - 1);
}

} // namespace TableCopy
