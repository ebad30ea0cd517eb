#include "config/recordwriter.h"

#include "config/recordfile.h"
#include "platform/commitsavefile.h"
#include "platform/cp1252.h"

#include <QSaveFile>

namespace {

// A streamed file is written out in pieces of this size.
constexpr qsizetype StreamChunk = 256 * 1024; // bytes

} // namespace

RecordWriter::RecordWriter() = default;

RecordWriter::~RecordWriter()
{
    if (m_file && m_file->isOpen())
        m_file->cancelWriting(); // QSaveFile removes its temporary file
}

RecordWriter::Error RecordWriter::append(QStringView text, qsizetype *badIndex)
{
    if (badIndex)
        *badIndex = -1;
    QByteArray bytes;
    if (!Cp1252::encode(text, bytes, badIndex))
        return Error::NotEncodable;
    if (bytes.size() > RecordFile::MaxTextLength)
        return Error::TooLong;
    ++m_count;
    if (m_failed)
        return Error::None; // the file is lost already; commit() says why
    const char length[2] = {static_cast<char>(bytes.size() & 0xFF),
                            static_cast<char>((bytes.size() >> 8) & 0xFF)};
    m_data.append(length, 2);
    m_data.append(bytes);
    m_data.append(RecordFile::RecordSize - 2 - bytes.size(), '\0');
    if (m_file && m_data.size() >= StreamChunk)
        writeOut();
    return Error::None;
}

void RecordWriter::writeOut()
{
    if (!m_file || m_failed || m_data.isEmpty())
        return;
    if (!writeSaveFile(*m_file, m_data, &m_failure))
        m_failed = true;
    m_data.resize(0); // keeps its capacity for the next piece
}

void RecordWriter::reserve(qint64 records)
{
    if (m_file)
        return; // streamed: one piece at a time
    const qint64 bytes = records * RecordFile::RecordSize;
    if (records > 0 && bytes < (qint64(1) << 30))
        m_data.reserve(bytes);
}

bool RecordWriter::save(const QString &path, QString *errorText) const
{
    // The old file is replaced only once the new one is wholly on the disk.
    return saveWholeFile(path, m_data, errorText);
}

bool RecordWriter::open(const QString &path, QString *errorText)
{
    m_data.clear();
    m_count = 0;
    m_failed = false;
    m_failure.clear();
    m_file = std::make_unique<QSaveFile>(path);
    if (!openSaveFile(*m_file, errorText)) {
        m_file.reset();
        return false;
    }
    m_data.reserve(StreamChunk + RecordFile::RecordSize);
    return true;
}

bool RecordWriter::commit(QString *errorText)
{
    if (!m_file) {
        if (errorText)
            *errorText = QStringLiteral("le fichier n'a pas été ouvert");
        return false;
    }
    writeOut();
    bool ok = !m_failed;
    if (ok)
        ok = commitSaveFile(*m_file, &m_failure);
    if (!ok && errorText)
        *errorText = m_failure;
    m_file.reset();
    m_data = QByteArray();
    return ok;
}
