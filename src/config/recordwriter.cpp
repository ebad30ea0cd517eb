#include "config/recordwriter.h"

#include "config/recordfile.h"
#include "platform/cp1252.h"

#include <QSaveFile>

RecordWriter::Error RecordWriter::append(QStringView text, qsizetype *badIndex)
{
    if (badIndex)
        *badIndex = -1;
    QByteArray bytes;
    if (!Cp1252::encode(text, bytes, badIndex))
        return Error::NotEncodable;
    if (bytes.size() > RecordFile::MaxTextLength)
        return Error::TooLong;
    const char length[2] = {static_cast<char>(bytes.size() & 0xFF),
                            static_cast<char>((bytes.size() >> 8) & 0xFF)};
    m_data.append(length, 2);
    m_data.append(bytes);
    m_data.append(RecordFile::RecordSize - 2 - bytes.size(), '\0');
    return Error::None;
}

void RecordWriter::reserve(qint64 records)
{
    const qint64 bytes = records * RecordFile::RecordSize;
    if (records > 0 && bytes < (qint64(1) << 30))
        m_data.reserve(bytes);
}

qint64 RecordWriter::recordCount() const
{
    return m_data.size() / RecordFile::RecordSize;
}

bool RecordWriter::save(const QString &path, QString *errorText) const
{
    QSaveFile file(path);
    // Never write over the old file in place: without a temporary file
    // beside it, the save fails and the old file stays whole.
    file.setDirectWriteFallback(false);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        ok = file.write(m_data) == m_data.size();
    // The buffer is flushed here, and checked: commit() alone would take a
    // write cut short (a full disk) for a success and replace the old file
    // with a truncated one.
    if (ok)
        ok = file.flush() && file.error() == QFileDevice::NoError;
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    if (!ok && errorText)
        *errorText = file.errorString();
    return ok;
}
