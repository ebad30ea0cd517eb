#pragma once

#include <QFile>
#include <QString>

#include "platform/filecheck.h"

class QIODevice;

// Reader of the program's text-record files (configurations and exercises):
// record n (from 1) occupies bytes (n - 1) * 128 to n * 128 - 1 and holds one
// text as a 2-byte little-endian length L (at most 126), the L bytes of the
// text in Windows-1252 and filler that is ignored. The last record of a file
// may stop right after its text.
//
// Reading never creates or changes a file: a path that names no file reads as
// an empty file. Records are read one at a time, so a large file costs no
// more memory than the records asked for.
class RecordFile
{
public:
    static constexpr qint64 RecordSize = 128; // bytes
    static constexpr int MaxTextLength = 126; // bytes

    enum class Status
    {
        Ok,      // the record is in the file
        Missing, // the file ends before the record starts: reads as an empty text
        Damaged, // a length above 126, a file ending inside the record's text, a read error
    };

    RecordFile() = default;
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // Opens the file for reading. A path that names nothing is an empty file
    // (true). A folder, a pipe, a device, a file that cannot be opened, or one larger
    // than `maxBytes` gives false, and problem() tells which.
    bool open(const QString &path, qint64 maxBytes = FileCheck::Configuration.maxBytes);
    // Why the last opening failed (Missing for a path that names nothing).
    FileCheck::Problem problem() const { return m_problem; }
    // Reads from a device that is already open for reading (a buffer).
    void setDevice(QIODevice *device);
    void close();

    // Number of records that start inside the file (a last, shorter record
    // counts).
    qint64 recordCount() const;

    // Reads record n (from 1). `text` is empty unless the status is Ok.
    Status read(qint64 n, QString &text);

    // Reads record n, a record beyond the end giving an empty text (the
    // exercise files' rule). False only for a damaged record.
    bool readText(qint64 n, QString &text);

private:
    QFile m_file;
    FileCheck::Problem m_problem = FileCheck::Problem::None;
    QIODevice *m_device = nullptr;
    qint64 m_fileSize = -1; // the size of m_file when opened; -1: ask the device
};
