#pragma once

// Places where a save must fail, as a learner's machine offers them: a full disk, a
// folder the user may not write in, a folder where a file was expected. Each save test
// writes over an old file there and checks that the old file is left byte for byte.

#include "platform/hostilefiles.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace SaveFailures {

enum class Place
{
    FullDisk,       // no file may grow past a few hundred bytes
    ReadOnlyFolder, // the folder of the file is not writable by the user
    FolderOfThatName, // the name chosen is that of a folder
};

inline const char *name(Place place)
{
    switch (place) {
    case Place::FullDisk:
        return "full disk";
    case Place::ReadOnlyFolder:
        return "read-only folder";
    case Place::FolderOfThatName:
        return "folder of that name";
    }
    return "";
}

// While it lives, no file of the process may grow past `bytes`: a write beyond fails
// with EFBIG (the signal it would raise is ignored), exactly as a write fails on a full
// disk, and the same everywhere, without mounting anything. Keep its life short: the
// test's own log, when it goes to a file, is held by it too.
class FullDisk
{
public:
    explicit FullDisk(rlim_t bytes = 256)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
    bool active() const { return m_ok; }

private:
    rlimit m_old = {};
    void (*m_handler)(int) = SIG_DFL;
    bool m_ok = false;
};

// An old file of `bytes` bytes, as yesterday's save left it.
inline QByteArray oldContent(int bytes = 4592)
{
    QByteArray data;
    data.reserve(bytes);
    for (int i = 0; data.size() < bytes; ++i)
        data.append(char('a' + i % 26));
    return data;
}

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lays out `folder` for `place` with an old file `name` in it (a folder of that name for
// FolderOfThatName), and makes the folder read-only for ReadOnlyFolder. Returns the
// path the save is to write.
inline QString prepare(Place place, const QString &folder, const QString &name,
                       const QByteArray &old)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    if (place == Place::FolderOfThatName) {
        QDir().mkpath(path);
        QFile inside(QDir(path).filePath(QStringLiteral("dedans.txt")));
        if (inside.open(QIODevice::WriteOnly))
            inside.write(old);
        return path;
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(old);
    file.close();
    if (place == Place::ReadOnlyFolder) {
        HostileFiles::openToOthers(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0555);
    }
    return path;
}

// Gives the folder back to its owner, for the clean-up.
inline void release(const QString &folder)
{
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// What the folder holds besides the old file: a save that failed leaves nothing.
inline QStringList leftovers(const QString &folder, const QString &name)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                               QDir::NoDotAndDotDot);
    names.removeAll(name);
    return names;
}

// A reason meant for a French sentence: not empty, and none of the system's English.
inline bool isFrenchReason(const QString &reason)
{
    if (reason.trimmed().isEmpty())
        return false;
    for (const char *english : {"No space", "denied", "too large", "Unknown", "directory",
                                "error", "Error", "QSaveFile", "cannot", "failed"})
        if (reason.contains(QLatin1String(english)))
            return false;
    return true;
}

// Runs `save` in `place`: under a FullDisk for that place, as the user "nobody" for a
// read-only folder (root writes anywhere). Returns what `save` returned.
template <typename Save>
bool runIn(Place place, Save save)
{
    if (place == Place::FullDisk) {
        const FullDisk full;
        return save();
    }
    if (place == Place::ReadOnlyFolder) {
        const HostileFiles::DroppedPrivileges nobody;
        return save();
    }
    return save();
}

} // namespace SaveFailures
