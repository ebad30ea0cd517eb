#pragma once

#include "platform/filecheck.h"
#include "table/valuetable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The value table as a CSV file, the kind a French spreadsheet opens
// directly: UTF-8 with a byte-order mark, ";" between cells, the titles as
// the first line, then every data row, the nine columns, empty cells empty,
// numbers as the table shows them (decimal comma). A cell holding ";", a
// quote or a line break is quoted.
namespace TableCsv {

// What an import reads at most: the data rows the table may hold, cells of
// a bounded length, a file of a bounded size (a table of 100 rows of nine
// numbers takes about 10 Ko).
inline constexpr int MaxDataRows = ValueTable::MaxRowsByCommand - 1;
inline constexpr int MaxCellLength = 256;           // characters
inline constexpr qint64 MaxFileBytes = 1024 * 1024; // bytes
extern const FileCheck::Kind File;                  // "le tableau importé", MaxFileBytes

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
    QString error;   // why the file is refused, in French
    QString warning; // what the table takes but a configuration cannot save, or empty
    Table table;
};

// Reads a CSV file: separators ";", tab or "," (the first of them found in
// the first line, outside quotes), quoted cells, decimal comma or point;
// UTF-8 with or without a byte-order mark, UTF-16 with one, and
// Windows-1252 for a file that is not UTF-8. The first line holds the
// titles, unless all its cells are numbers: it is then the first data row.
// Refused, with the reason (a cell quoted by its first 40 characters): an
// empty file, a file that is not text, no data row, more than 9 columns,
// more than maxDataRows data rows (the lines past them are only counted),
// a cell longer than MaxCellLength, a data cell that is not a number.
// Warned: a title that a configuration file cannot hold (a character
// outside Windows-1252, more than 126 characters).
ReadResult read(const QByteArray &bytes, int maxDataRows);

// The table takes the file's titles (a missing title is the default one),
// as many data rows as the file gives (at least one), the cells written in
// the table's number format; the column expressions are emptied, since
// they were those of other data. The number format is kept.
void apply(const Table &table, ValueTable &target);

// Writes the table to `path`, replacing an old file only once the new one
// is complete. False with the reason in `error`.
bool save(const ValueTable &table, const QString &path, QString *error);

// Reads `path` (a regular file of at most MaxFileBytes, through FileCheck)
// and applies it, at most MaxDataRows data rows; on any refusal nothing
// changes. False with the reason in `error`; on success `warning` receives
// the read's warning (empty when there is none).
bool load(const QString &path, ValueTable &table, QString *error, QString *warning = nullptr);

} // namespace TableCsv
