// Rich text from anywhere: the reader must load what it can of any bytes, in time and
// memory bounded by their size; what it loads must survive a write and a new read.

#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Most inputs should be rich text: give them the header the reader asks for.
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!bytes.startsWith("{\\rtf"))
        bytes.prepend("{\\rtf1 ");
    QTextDocument first;
    RtfReader reader;
    if (!reader.read(bytes, &first))
        return 0;
    RtfWriter writer;
    const QByteArray written = writer.write(&first);
    QTextDocument second;
    if (!reader.read(written, &second))
        abort();
    if (second.toRawText() != first.toRawText())
        abort();
    return 0;
}
