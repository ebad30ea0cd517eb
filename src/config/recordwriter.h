#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Builds a text-record file (see RecordFile) in memory, record after record,
// and writes it out whole. Each record is written to its full 128 bytes, the
// filler being zero bytes.
class RecordWriter
{
public:
    enum class Error
    {
        None,
        TooLong,     // the text needs more than 126 bytes
        NotEncodable // a character that Windows-1252 cannot hold
    };

    // Appends one record. A refused text appends nothing; `badIndex` (when
    // given) then tells the first character that cannot be written.
    Error append(QStringView text, qsizetype *badIndex = nullptr);

    // Room for that many records at once: a large file is then built
    // without copies of itself as it grows.
    void reserve(qint64 records);

    qint64 recordCount() const;
    const QByteArray &data() const { return m_data; }

    // Writes the records to the file. The old file, if there is one, is
    // replaced only once everything is written: a failure (no such folder,
    // a protected folder or file, a full disk) leaves it exactly as it was.
    // `errorText` receives why, in French ("le disque est plein").
    bool save(const QString &path, QString *errorText = nullptr) const;

private:
    QByteArray m_data;
};
