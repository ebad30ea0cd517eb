#pragma once

// Files that no reader may trust, as a folder received from elsewhere may hold them:
// a link to an endless device, a named pipe without writer, a folder named like a
// file, a socket, a file the user may not read, and a file one byte over a bound.

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace HostileFiles {

enum class Kind
{
    EndlessDevice, // a link to /dev/zero
    Pipe,          // a named pipe (FIFO) that nobody writes to
    Folder,        // a folder named like a file
    Socket,        // a Unix socket
    Unreadable,    // a file without read permission (see DroppedPrivileges)
    OneByteOver,   // a file one byte larger than `bound`
};

// Makes `path` (which must not exist) into a file of that kind. `bound` is used by
// OneByteOver: the file is sparse, so even a large one costs no disk space.
inline bool make(Kind kind, const QString &path, qint64 bound = 0)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::EndlessDevice:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Kind::Pipe:
        return ::mkfifo(native.constData(), 0644) == 0;
    case Kind::Folder:
        return QDir().mkpath(path);
    case Kind::Socket: {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        if (size_t(native.size()) >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        const bool isBound = ::bind(fd, reinterpret_cast<sockaddr *>(&address),
                                    sizeof(address)) == 0;
        ::close(fd); // the socket file stays
        return isBound;
    }
    case Kind::Unreadable: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("{\\rtf1 secret}");
        file.close();
        return ::chmod(native.constData(), 0) == 0;
    }
    case Kind::OneByteOver: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // Starts like the file it pretends to be, then holes up to the size.
        file.write("{\\rtf1 ");
        return file.resize(bound + 1);
    }
    }
    return false;
}

inline const char *name(Kind kind)
{
    switch (kind) {
    case Kind::EndlessDevice:
        return "link to /dev/zero";
    case Kind::Pipe:
        return "named pipe";
    case Kind::Folder:
        return "folder";
    case Kind::Socket:
        return "socket";
    case Kind::Unreadable:
        return "unreadable file";
    case Kind::OneByteOver:
        return "one byte over the bound";
    }
    return "";
}

// The tests run as root, for whom a file without read permission is readable all the
// same. While an object of this class lives, the process acts as the user "nobody"
// (effective ids only; the real ids stay, so that they can be taken back), so that
// the permissions apply as they do for a learner. Without root nothing changes. The
// folders on the way must be open to others (see openToOthers).
class DroppedPrivileges
{
public:
    DroppedPrivileges()
    {
        if (::geteuid() != 0)
            return;
        m_dropped = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~DroppedPrivileges()
    {
        if (!m_dropped)
            return;
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            ::abort();
    }
    DroppedPrivileges(const DroppedPrivileges &) = delete;
    DroppedPrivileges &operator=(const DroppedPrivileges &) = delete;

private:
    bool m_dropped = false;
};

// Lets others into `folder` (a QTemporaryDir is private to its owner).
inline bool openToOthers(const QString &folder)
{
    return ::chmod(QFile::encodeName(folder).constData(), 0755) == 0;
}

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM"), or -1.
inline double statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// What the process held when resetPeakMemory() was last called, megabytes.
inline double peakMemoryBaseline = 0;

// Starts the measure of the peak resident size afresh, where the kernel
// allows it: from then on peakMemoryMegabytes() counts what the process
// takes beyond what it holds now, so that a case is not charged with what
// earlier cases of the same test left (a sanitizer keeps freed memory).
inline void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    const double now = statusMegabytes("VmRSS");
    if (now >= 0 && refs.open(QIODevice::WriteOnly) && refs.write("5") == 1)
        peakMemoryBaseline = now;
}

// The largest resident size the process has had, in megabytes; since the
// last resetPeakMemory(), what it took beyond what it held then.
inline double peakMemoryMegabytes()
{
    const double peak = statusMegabytes("VmHWM");
    if (peak >= 0)
        return peak - peakMemoryBaseline;
    rusage usage = {};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace HostileFiles
