#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QString>

// Builds record files byte by byte, as a hand would, for the tests.
namespace RecordBytes {

// One 128-byte record: the 2-byte little-endian length, the bytes, filler.
inline QByteArray record(const QByteArray &text, char filler = '\0')
{
    QByteArray r;
    r.append(static_cast<char>(text.size() & 0xFF));
    r.append(static_cast<char>((text.size() >> 8) & 0xFF));
    r.append(text);
    r.append(QByteArray(128 - r.size(), filler));
    return r;
}

// A record whose length field says `length`, whatever follows.
inline QByteArray rawRecord(int length, const QByteArray &rest = QByteArray())
{
    QByteArray r;
    r.append(static_cast<char>(length & 0xFF));
    r.append(static_cast<char>((length >> 8) & 0xFF));
    r.append(rest);
    r.append(QByteArray(std::max<qsizetype>(0, 128 - r.size()), '\0'));
    return r.left(128);
}

inline QByteArray records(const QByteArrayList &texts)
{
    QByteArray all;
    for (const QByteArray &t : texts)
        all.append(record(t));
    return all;
}

// The texts of a configuration of `rows` rows: titles C1 ... C9, data cells
// "r,c" (row and column), expressions "" and the format given.
inline QByteArrayList configTexts(int rows, const QByteArray &sliderT = " 7069",
                                  const QByteArray &slidernb = " 2000",
                                  const QByteArray &piston = " 565",
                                  const QByteArray &rowCount = QByteArray(),
                                  const QByteArray &format = "########0.00")
{
    QByteArrayList t{"VERURUZI", sliderT, slidernb, piston,
                     rowCount.isNull() ? " " + QByteArray::number(rows) : rowCount};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 9; ++c)
            t.append(r == 0 ? "C" + QByteArray::number(c + 1)
                            : QByteArray::number(r) + "," + QByteArray::number(c));
    for (int c = 0; c < 9; ++c)
        t.append(QByteArray());
    t.append(format);
    return t;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace RecordBytes
