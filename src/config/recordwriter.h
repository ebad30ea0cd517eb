#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

class QSaveFile;

// Builds a text-record file (see RecordFile), record after record. Each record
// is written to its full 128 bytes, the filler being zero bytes.
//
// In memory (the default) the records are kept whole and written out by
// save(). Streamed (after open()), they go to the file as they come, through
// a small buffer, so that a file of any size costs no more memory than the
// buffer; commit() then puts the new file in place of the old one.
class RecordWriter
{
public:
    enum class Error
    {
        None,
        TooLong,     // the text needs more than 126 bytes
        NotEncodable // a character that Windows-1252 cannot hold
    };

    RecordWriter();
    // A streamed file that was not committed is dropped: the old file stays.
    ~RecordWriter();
    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;

    // Appends one record. A refused text appends nothing; `badIndex` (when
    // given) then tells the first character that cannot be written. A failure
    // of the disk while streaming is told by commit().
    Error append(QStringView text, qsizetype *badIndex = nullptr);

    // Room for that many records at once (in memory): a large file is then
    // built without copies of itself as it grows.
    void reserve(qint64 records);

    qint64 recordCount() const { return m_count; }
    // The records built in memory (not streamed ones).
    const QByteArray &data() const { return m_data; }

    // Writes the records built in memory to the file. The old file, if there
    // is one, is replaced only once everything is written: a failure (no such
    // folder, a protected folder or file, a full disk) leaves it exactly as it
    // was. `errorText` receives why, in French ("le disque est plein").
    bool save(const QString &path, QString *errorText = nullptr) const;

    // Streams the records to come into a new file for `path`; false (and
    // `errorText` tells why) when it cannot be made.
    bool open(const QString &path, QString *errorText = nullptr);
    // Ends a streamed file: true once it has replaced the old one. On any
    // failure, during the writing or now, the old file is left as it was.
    bool commit(QString *errorText = nullptr);

private:
    void writeOut();

    QByteArray m_data;
    qint64 m_count = 0;
    std::unique_ptr<QSaveFile> m_file; // streamed: the file being written
    bool m_failed = false;             // streamed: the disk refused a write
    QString m_failure;                 // why
};
