#include "platform/commitsavefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

struct Known
{
    int code;
    const char *english; // what Qt writes for it in place of the system's text, if any
    const char *french;
};

// The failures a save meets, the commonest first.
const Known knownErrors[] = {
    {ENOSPC, "No space left on device", "le disque est plein"},
#ifdef EDQUOT
    {EDQUOT, nullptr, "le quota d'espace disque de l'utilisateur est atteint"},
#endif
    {EFBIG, nullptr, "le fichier dépasse la taille permise sur ce disque"},
    {EROFS, nullptr, "le disque est en lecture seule"},
    {EACCES, "Permission denied", "accès refusé: le dossier ou le fichier est protégé en écriture"},
    {EPERM, nullptr, "accès refusé: le dossier ou le fichier est protégé en écriture"},
    {ENOENT, "No such file or directory", "le dossier n'existe pas"},
    {ENOTDIR, nullptr, "une partie du chemin n'est pas un dossier"},
    {EISDIR, "Filename refers to a directory", "ce nom est celui d'un dossier"},
    {ENAMETOOLONG, nullptr, "le nom du fichier est trop long"},
    {EIO, nullptr, "erreur matérielle du disque"},
    {EBUSY, nullptr, "le fichier est occupé par un autre programme"},
    {ETXTBSY, nullptr, "le fichier est occupé par un autre programme"},
    {EMFILE, "Too many open files", "trop de fichiers sont ouverts"},
};

const char *frenchFor(int code)
{
    for (const Known &known : knownErrors)
        if (known.code == code)
            return known.french;
    return nullptr;
}

QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Removes the temporary file at once; the old file is not touched.
void cancel(QSaveFile &file)
{
    file.cancelWriting();
    file.commit();
}

} // namespace

QString writeFailureReason(const QString &path, int systemError, const QString &systemText)
{
    if (const char *french = frenchFor(systemError))
        return fromUtf8(french);
    // Qt often gives only its message: the system's text for the number, or its own.
    if (!systemText.isEmpty()) {
        for (const Known &known : knownErrors) {
            const QString system = QString::fromLocal8Bit(std::strerror(known.code));
            if ((!system.isEmpty() && systemText.contains(system, Qt::CaseInsensitive)) ||
                (known.english &&
                 systemText.contains(QLatin1String(known.english), Qt::CaseInsensitive)))
                return fromUtf8(known.french);
        }
    }
    // Or the message says nothing ("Unknown error"): the state of the place tells.
    const QFileInfo info(path);
    if (info.isDir())
        return fromUtf8(frenchFor(EISDIR));
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return fromUtf8(frenchFor(ENOENT));
    if (!folder.isDir())
        return fromUtf8(frenchFor(ENOTDIR));
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.isReady()) {
        if (storage.isReadOnly())
            return fromUtf8(frenchFor(EROFS));
        if (storage.bytesAvailable() == 0)
            return fromUtf8(frenchFor(ENOSPC));
    }
    if (!folder.isWritable())
        return fromUtf8(frenchFor(EACCES));
    return QStringLiteral("erreur d'écriture sur le disque");
}

bool openSaveFile(QSaveFile &file, QString *reason)
{
    const QString path = file.fileName();
    const QFileInfo info(path);
    // A folder, a pipe or a device of that name is never replaced by a file.
    if (info.isDir()) {
        if (reason)
            *reason = fromUtf8(frenchFor(EISDIR));
        return false;
    }
    if (info.exists() && !info.isFile()) {
        if (reason)
            *reason = QStringLiteral("ce nom est celui d'un fichier spécial (tube ou "
                                     "périphérique), pas d'un fichier ordinaire");
        return false;
    }
    // Never in place of the old file: without a temporary file beside it, the save
    // fails and the old file stays whole.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int code = errno;
        if (reason)
            *reason = writeFailureReason(path, code, file.errorString());
        return false;
    }
    return true;
}

bool writeSaveFile(QSaveFile &file, const QByteArray &data, QString *reason)
{
    errno = 0;
    if (file.write(data) == data.size() && file.error() == QFileDevice::NoError)
        return true;
    const int code = errno;
    if (reason)
        *reason = writeFailureReason(file.fileName(), code, file.errorString());
    cancel(file);
    return false;
}

bool commitSaveFile(QSaveFile &file, QString *reason)
{
    const QString path = file.fileName();
    if (!file.isOpen()) {
        if (reason)
            *reason = writeFailureReason(path, 0, file.errorString());
        return false;
    }
    // A write that failed before (a large picture goes out while it is written).
    if (file.error() != QFileDevice::NoError) {
        if (reason)
            *reason = writeFailureReason(path, 0, file.errorString());
        cancel(file);
        return false;
    }
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const int code = errno;
        if (reason)
            *reason = writeFailureReason(path, code, file.errorString());
        cancel(file);
        return false;
    }
#ifdef Q_OS_UNIX
    // Some file systems (network disks) tell a full disk only when the data reaches it.
    if (file.handle() >= 0 && ::fsync(file.handle()) != 0 && errno != EINVAL
#ifdef ENOTSUP
        && errno != ENOTSUP
#endif
    ) {
        const int code = errno;
        if (reason)
            *reason = writeFailureReason(path, code, QString());
        cancel(file);
        return false;
    }
#endif
    errno = 0;
    if (!file.commit()) {
        const int code = errno;
        if (reason)
            *reason = writeFailureReason(path, code, file.errorString());
        return false;
    }
    return true;
}

bool saveWholeFile(const QString &path, const QByteArray &data, QString *reason)
{
    QSaveFile file(path);
    return openSaveFile(file, reason) && writeSaveFile(file, data, reason) &&
           commitSaveFile(file, reason);
}
