// Reading a table file (CSV): any bytes are read or refused with a reason,
// in time and memory bounded by their size; what is read has the table's
// shape (nine titles, 1 to 100 rows of nine cells, numbers in the data
// cells), applies cleanly, and an export of the table imports back as the
// same table, in each of the table's number formats.
#include "table/cellnumber.h"
#include "table/tablecsv.h"
#include "table/valuetable.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QStringList cells(const ValueTable &table)
{
    QStringList all;
    for (int r = 0; r < table.Rows(); ++r)
        for (int c = 0; c < ValueTable::Cols; ++c)
            all.append(table.TextMatrix(r, c));
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TableCsv::ReadResult result = TableCsv::read(bytes, TableCsv::MaxDataRows);
    if (!result.ok) {
        // A reason, and one of reasonable length whatever the file holds.
        check(!result.error.isEmpty() && result.error.size() < 300);
        return 0;
    }
    check(result.error.isEmpty());
    const TableCsv::Table &read = result.table;
    check(read.titles.size() == ValueTable::Cols);
    check(!read.rows.isEmpty() && read.rows.size() <= TableCsv::MaxDataRows);
    for (const QString &title : read.titles)
        check(title.size() <= TableCsv::MaxCellLength);
    for (const QStringList &row : read.rows) {
        check(row.size() == ValueTable::Cols);
        for (const QString &cell : row)
            check(cell.isEmpty() || valeurcellule(cell).has_value());
    }

    static const char *const patterns[] = {"########0.00", "########0.000", "", "0.00E+00",
                                           "0.000E+00"};
    const QString format = QString::fromLatin1(patterns[size % 5]);
    ValueTable table;
    table.setFormatnum(format);
    TableCsv::apply(read, table);
    check(table.Rows() == read.rows.size() + 1);

    const TableCsv::ReadResult again =
        TableCsv::read(TableCsv::write(table), TableCsv::MaxDataRows);
    check(again.ok);
    check(again.warning == result.warning);
    ValueTable back;
    back.setFormatnum(format);
    TableCsv::apply(again.table, back);
    check(cells(back) == cells(table));
    return 0;
}
