#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class ValueTable;

// The value table as a CSV file, the kind a French spreadsheet opens
// directly: UTF-8 with a byte-order mark, ";" between cells, the titles as
// the first line, then every data row, the nine columns, empty cells empty,
// numbers as the table shows them (decimal comma). A cell holding ";", a
// quote or a line break is quoted.
namespace TableCsv {

QByteArray write(const ValueTable &table);

// A table read from a CSV file, not yet applied.
struct Table
{
    QStringList titles;   // 9 titles, empty where the file gives none
    QList<QStringList> rows; // data rows, 9 cells each, numbers in cell syntax
};

struct ReadResult
{
    bool ok = false;
    QString error; // why the file is refused, in French
    Table table;
};

// Reads a CSV file: separators ";", tab or "," (the first of them found in
// the first line, outside quotes), quoted cells, decimal comma or point,
// UTF-8 with or without a byte-order mark (a file that is not UTF-8 is read
// as Latin-1). Refused, with the reason: an empty file, a file that is not
// text, more than 9 columns, more than maxDataRows data rows, a data cell
// that is not a number.
ReadResult read(const QByteArray &bytes, int maxDataRows);

// The table takes the file's titles (a missing title is the default one),
// as many data rows as the file gives (at least one), the cells written in
// the table's number format; the column expressions are emptied, since
// they were those of other data. The number format is kept.
void apply(const Table &table, ValueTable &target);

// Writes the table to `path`, replacing an old file only once the new one
// is complete. False with the reason in `error`.
bool save(const ValueTable &table, const QString &path, QString *error);

// Reads `path` and applies it; on any refusal nothing changes. False with
// the reason in `error`.
bool load(const QString &path, ValueTable &table, QString *error);

} // namespace TableCsv
