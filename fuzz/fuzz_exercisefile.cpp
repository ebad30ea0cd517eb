// Exercise files from anywhere: every record of any bytes reads or is refused, and the
// names they hold resolve to a clean absolute path (".." may lead beside the exercise's
// folder, as teachers arrange their texts) or not at all.

#include "exercises/exercisefile.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    static const bool made = [] {
        QDir(folder.path()).mkpath(QStringLiteral("Textes/Sous"));
        return true;
    }();
    (void)made;
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ExerciseFile file;
    file.setDevice(&buffer);
    QString text;
    for (int n = 1; n <= 12; ++n) {
        if (!file.read(n, text))
            continue;
        if (n <= 4) {
            const QString path = ExerciseFile::resolve(folder.path(), text);
            if (!path.isEmpty() && (!QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path))
                abort();
        } else if (n == 5) {
            (void)ExerciseFile::difficulty(text);
        } else {
            (void)ExerciseFile::isBlank(text);
        }
    }
    file.close();
    return 0;
}
