/*
 * Opens, checks and reads the program's input files under a size bound per kind, and words their
 * problems in French. open does the work: on Unix it opens the path without blocking and judges
 * the opened descriptor with fstat, so the checks and the read concern the same file; elsewhere it
 * asks QFileInfo before opening. check and readAll both go through open, and readAll reads no more
 * than the size measured at the opening. message turns a Problem into a sentence, using sizeText
 * for TooLarge.
 */
#include "platform/filecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// 15 + 9 * 32767 records of 128 bytes.
const FileCheck::Kind FileCheck::Configuration{"le fichier de configuration",
                                               (15LL + 9LL * 32767LL) * 128LL};
// An exercise uses its first eleven records; 512 records leave room for any editor.
const FileCheck::Kind FileCheck::Exercise{"le fichier d'exercice", 512LL * 128LL};
// 20 MiB, which sizeText writes as "20 Mo".
const FileCheck::Kind FileCheck::RichText{"le texte", 20LL * 1024 * 1024};
// A few lines of settings; a megabyte is far more than any editor leaves there.
const FileCheck::Kind FileCheck::Settings{"le fichier de réglages", 1024LL * 1024};

FileCheck::Problem FileCheck::open(QFile &file, const QString &path, qint64 maxBytes,
                                   qint64 *size)
{
    // Closing first leaves the file closed on every early return below.
    if (file.isOpen())
        file.close();
    if (size)
        *size = 0;
    if (path.isEmpty())
        return Problem::Missing;
#ifdef Q_OS_UNIX
    // Opened without waiting (a pipe without writer would block for ever), then the
    // opened file itself is examined, so that nothing can be swapped in between.
    const QByteArray native = QFile::encodeName(path);
    // O_CLOEXEC keeps the descriptor out of child processes; O_NOCTTY stops a terminal device from
    // becoming the controlling terminal.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return Problem::Missing;
        case ENXIO: // a socket
            return Problem::NotRegular;
        case EISDIR:
            return Problem::Folder;
        default:
            return Problem::Unreadable;
        }
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Problem::Unreadable;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return Problem::Folder;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Problem::NotRegular;
    }
    if (size)
        *size = qint64(st.st_size);
    // The size is stored before this test, so a caller can still report how large a refused file
    // is.
    if (qint64(st.st_size) > maxBytes) {
        ::close(fd);
        return Problem::TooLarge;
    }
    // Blocking mode is restored so later reads behave as ordinary reads; if F_GETFL fails, the
    // descriptor stays non-blocking.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(path);
    // With AutoCloseHandle the QFile owns fd once opened and closes it itself.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Problem::Unreadable;
    }
    return Problem::None;
#else
    // Without the descriptor checks, the tests and the open are separate steps on the path.
    const QFileInfo info(path);
    if (!info.exists())
        return Problem::Missing;
    if (info.isDir())
        return Problem::Folder;
    if (!info.isFile())
        return Problem::NotRegular;
    if (size)
        *size = info.size();
    if (info.size() > maxBytes)
        return Problem::TooLarge;
    file.setFileName(path);
    // ExistingOnly keeps the open from creating a file that vanished after the checks.
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return Problem::Unreadable;
    return Problem::None;
#endif
}

FileCheck::Problem FileCheck::check(const QString &path, qint64 maxBytes, qint64 *size)
{
    QFile file;
    return open(file, path, maxBytes, size);
}

FileCheck::Problem FileCheck::readAll(const QString &path, qint64 maxBytes, QByteArray &data)
{
    data.clear();
    QFile file;
    qint64 size = 0;
    const Problem problem = open(file, path, maxBytes, &size);
    if (problem != Problem::None)
        return problem;
    // The size at the opening bounds the read, whatever the file does meanwhile.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        // read may return fewer bytes than asked, so the loop runs until size bytes are in or the
        // file ends.
        const qint64 n = file.read(bytes.data() + done, size - done);
        if (n < 0)
            return Problem::Unreadable;
        if (n == 0)
            break; // the file was cut meanwhile
        done += n;
    }
    // A file shortened after opening yields only the bytes actually read, still with
    // Problem::None.
    bytes.truncate(qsizetype(done));
    data = std::move(bytes);
    return Problem::None;
}

QString FileCheck::sizeText(qint64 bytes)
{
    const QLocale french(QLocale::French, QLocale::France);
    // Below 1024 the exact count is written; from there Ko are rounded to whole units, e.g. 1500
    // bytes gives "1 Ko".
    if (bytes < 1024)
        return QStringLiteral("%1 octets").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 Ko").arg(french.toString(static_cast<double>(bytes) / 1024.0, 'f', 0));
    const double mo = static_cast<double>(bytes) / (1024.0 * 1024.0);
    // Whole megabytes drop the decimal: 20 MiB gives "20 Mo", while 39,530,000 bytes gives "37,7
    // Mo" with the French comma.
    const bool whole = bytes % (1024 * 1024) == 0;
    return QStringLiteral("%1 Mo").arg(french.toString(mo, 'f', whole ? 0 : 1));
}

QString FileCheck::message(Problem problem, const QString &path, const Kind &kind)
{
    const QString name = QDir::toNativeSeparators(path);
    const QString what = QString::fromUtf8(kind.name);
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Missing:
        return QStringLiteral("Le fichier %1 est introuvable.").arg(name);
    case Problem::Folder:
        return QString::fromUtf8("%1 est un dossier, pas un fichier: il ne peut pas être lu.")
            .arg(name);
    case Problem::NotRegular:
        return QString::fromUtf8("%1 n'est pas un fichier ordinaire (tube, périphérique ou "
                                 "socket): il ne peut pas être lu.")
            .arg(name);
    case Problem::Unreadable:
        return QString::fromUtf8("Le fichier %1 ne peut pas être lu (accès refusé ou erreur "
                                 "du disque).")
            .arg(name);
    case Problem::TooLarge: {
        // The size is read again from the path as it is now, not taken from the earlier opening.
        const qint64 size = QFileInfo(path).size();
        QString sizeWritten = sizeText(size);
        QString boundWritten = sizeText(kind.maxBytes);
        // Within 10% over the bound the rounded sizes may read alike, so both are written exactly.
        // With Exercise (65,536 bytes), a 66,000-byte file is under 72,089 and gets exact counts.
        if (size < kind.maxBytes + kind.maxBytes / 10) {
            // Just over the bound: the exact counts tell the difference.
            const QLocale french(QLocale::French, QLocale::France);
            sizeWritten = french.toString(size) + QStringLiteral(" octets");
            boundWritten = french.toString(kind.maxBytes) + QStringLiteral(" octets");
        }
        return QString::fromUtf8("Le fichier %1 est trop grand (%2): %3 ne peut pas dépasser "
                                 "%4.")
            .arg(name, sizeWritten, what, boundWritten);
    }
    }
    // Reached only for a value outside the enumerators.
    return {};
}
