#pragma once

#include "table/valuetable.h"

// The table that the clipboard session copies: renamed titles with accents,
// a few measurements, one row left empty.
inline void fillProbeTable(ValueTable &table)
{
    table.setTextMatrix(0, 0, QStringLiteral("V (mL)"));
    table.setTextMatrix(0, 1, QStringLiteral("p (bar)"));
    table.setTextMatrix(0, 2, QStringLiteral("Température"));
    const char *rows[][3] = {
        {"48,1", "1,01", "20"}, {"24,05", "2,02", "20"}, {"", "", ""}, {"60,2", "0,81", "21,5"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            table.setTextMatrix(r + 1, c, QString::fromLatin1(rows[r][c]));
    table.setCurrentCell(3, 2);
}
