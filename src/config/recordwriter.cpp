#include "config/recordwriter.h"

#include "config/recordfile.h"
#include "platform/commitsavefile.h"
#include "platform/cp1252.h"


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
    // The old file is replaced only once the new one is wholly on the disk.
    return saveWholeFile(path, m_data, errorText);
}
