// Replays a fuzz target's corpus without libFuzzer: each file named on the
// command line (or in a folder named there) goes once through the target's
// entry point. A reader that crashes, hangs or trips a check on any of them
// fails the run.
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        QStringList files;
        if (QFileInfo(arg).isDir()) {
            const QDir dir(arg);
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
                files.append(dir.filePath(name));
        } else {
            files.append(arg);
        }
        if (files.isEmpty()) {
            std::fprintf(stderr, "%s: nothing to replay\n", argv[i]);
            return 2;
        }
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s: cannot read\n", qPrintable(path));
                return 2;
            }
            const QByteArray bytes = file.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(path));
            // A copy of its own, as libFuzzer gives, so that reads past the
            // end are caught by the address sanitizer.
            auto *copy = new std::uint8_t[std::size_t(bytes.size())];
            std::copy(bytes.cbegin(), bytes.cend(), copy);
            LLVMFuzzerTestOneInput(copy, std::size_t(bytes.size()));
            delete[] copy;
            ++replayed;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", replayed);
    return replayed > 0 ? 0 : 2;
}
