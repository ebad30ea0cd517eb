#pragma once

#include "config/configuration.h"
#include "core/limits.h"

#include <QString>

#include <functional>

class RecordFile;
class RecordWriter;

// The record map of a configuration file (".P04"), on top of the 128-byte
// text records of RecordFile:
//   1               the signature "VERURUZI"
//   2, 3, 4         sliderT, Slidernb and the piston's left position, as numbers
//   5               R, the table's row count, title row included
//   6 + r * 9 + c   the text of cell (r, c), for r = 0 ... R - 1, c = 0 ... 8
//   6 + R * 9 + c   the expression exprcol(c), c = 0 ... 8
//   15 + R * 9      the number format formatnum
// Numbers are written as the decimal conversion writes them (" 7069") and
// read back by taking the number at the start of the text (0 when there is
// none).
namespace ConfigFile {

inline constexpr char Signature[] = "VERURUZI";

// What a file may set. A control refuses a value outside its range; the
// piston cannot stand outside the limits a drag keeps it in (enclosure left
// 80 + 90 ... 756); a table holds at most MaxRows rows.
inline constexpr int SliderTMin = TemperatureCode::Min, SliderTMax = TemperatureCode::Max;
inline constexpr int SlidernbMin = AmountCode::Min, SlidernbMax = AmountCode::Max;
inline constexpr double PistonLeftMin = PistonLimits::Min, PistonLeftMax = PistonLimits::Max;
inline constexpr int MaxRows = TableLimits::MaxRows;

// Number of records of a file for a table of `rows` rows: 15 + 9 * rows.
constexpr qint64 recordCount(qint64 rows)
{
    return 15 + Configuration::Cols * rows;
}

enum class ReadStatus
{
    Ok,
    NotConfiguration, // the first record is not the signature (an empty file, no file)
    ReadFailure       // cannot be read, damaged, too short, or a value out of range
};

// Reads a whole configuration into `config` without applying anything.
// `currentRows` is the table's row count, kept when the file gives none.
// A file shorter than its record map is refused (ReadFailure): the row
// count can never ask for more rows than the file holds.
// `why` (when given) receives, on a ReadFailure, what is wrong in French ("le
// fichier s'arrête avant l'enregistrement 60 (...)").
ReadStatus read(RecordFile &file, int currentRows, Configuration &config, QString *why = nullptr);
// `detail` (when given) receives, on a file that cannot be read at all (a folder, a
// pipe, a device, a file too large for any configuration), that names no file, or
// that is damaged, a sentence naming it and telling why.
ReadStatus read(const QString &path, int currentRows, Configuration &config,
                QString *detail = nullptr);

// What a save writes, read where it lies (the program's controls and table,
// or a Configuration) as the records are written: no copy of the table is
// made.
struct Source
{
    int sliderT = 0;
    int Slidernb = 0;
    double pistonLeft = 0;
    int Rows = 0;
    std::function<QString(int row, int col)> cell;
    std::function<QString(int col)> exprcol;
    QString formatnum;
};

// Appends the records of `config` to `writer`. On a text the file cannot
// hold (longer than 126 bytes, or a character outside Windows-1252), false,
// with `what` telling in French which text it is and why.
bool write(const Configuration &config, RecordWriter &writer, QString *what = nullptr);
bool write(const Source &source, RecordWriter &writer, QString *what = nullptr);

} // namespace ConfigFile
