#include "config/recordfile.h"

#include "platform/cp1252.h"


bool RecordFile::open(const QString &path, qint64 maxBytes)
{
    close();
    // Only a regular file of bounded size is read: a pipe would block, a device
    // never end.
    m_problem = FileCheck::open(m_file, path, maxBytes);
    if (m_problem == FileCheck::Problem::Missing)
        return true; // names no file: an empty file
    if (m_problem != FileCheck::Problem::None)
        return false;
    m_device = &m_file;
    // Asked at every record otherwise, and the file is not expected to
    // change while it is read.
    m_fileSize = m_file.size();
    return true;
}

void RecordFile::setDevice(QIODevice *device)
{
    close();
    m_device = device;
}

void RecordFile::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_device = nullptr;
    m_fileSize = -1;
}

qint64 RecordFile::recordCount() const
{
    if (!m_device)
        return 0;
    const qint64 size = m_fileSize >= 0 ? m_fileSize : m_device->size();
    return size <= 0 ? 0 : (size + RecordSize - 1) / RecordSize;
}

RecordFile::Status RecordFile::read(qint64 n, QString &text)
{
    text.clear();
    if (n < 1)
        return Status::Damaged;
    if (!m_device || n > recordCount())
        return Status::Missing;
    // Records read in their order follow each other: the whole record is
    // read, so that the next one starts where this one ends, without a seek.
    const qint64 start = (n - 1) * RecordSize;
    if (m_device->pos() != start && !m_device->seek(start))
        return Status::Damaged;
    char record[RecordSize];
    const qint64 got = m_device->read(record, RecordSize);
    if (got < 2)
        return Status::Damaged;
    const int length =
        static_cast<unsigned char>(record[0]) | (static_cast<unsigned char>(record[1]) << 8);
    if (length > MaxTextLength || got < 2 + length)
        return Status::Damaged;
    text = Cp1252::decode(QByteArrayView(record + 2, length));
    return Status::Ok;
}

bool RecordFile::readText(qint64 n, QString &text)
{
    return read(n, text) != Status::Damaged;
}
