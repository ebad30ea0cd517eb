/*
 * Turns the text of a save dialog's name field into a complete ".P04" path, and finds the file on
 * disk that such a path means. Every function splits off the file name through lastSeparator(),
 * which takes "/", "\" and the native separator alike, so a name typed the Windows way splits the
 * same way on every system.
 */
#include "config/savename.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The highest index among the three separators, or -1 when the name holds none of them.
qsizetype lastSeparator(const QString &name)
{
    return std::max({name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'),
                     name.lastIndexOf(QDir::separator())});
}

const QString Extension = QStringLiteral(".P04");

} // namespace

namespace SaveName {

bool hasSeparator(const QString &name)
{
    return lastSeparator(name) >= 0;
}

QString complete(const QString &name, const QString &folder)
{
    QString result = QDir::fromNativeSeparators(name);
    result.replace(u'\\', u'/');
    const qsizetype fileStart = lastSeparator(result) + 1;
    // The search for a dot starts at the file name, so a dot in a folder is kept: "v1.2/essai.txt"
    // becomes "v1.2/essai" before ".P04" is added.
    const qsizetype dot = result.indexOf(u'.', fileStart);
    if (dot >= 0)
        result.truncate(dot);
    if (!hasSeparator(result)) {
        QString prefix = QDir::fromNativeSeparators(folder);
        if (!prefix.endsWith(u'/'))
            prefix += u'/';
        result.prepend(prefix);
    }
    return result + Extension;
}

QString sameFileOnDisk(const QString &path)
{
    if (QFileInfo::exists(path) || !path.endsWith(Extension, Qt::CaseInsensitive))
        return path;
    const qsizetype fileStart = lastSeparator(path) + 1;
    const QString fileName = path.mid(fileStart);
    // The file name without its four-character extension. The loop takes a listed name only if it
    // has the same length and starts with this base, case-sensitively, so the two names can differ
    // only in the extension's letter case.
    const QString base = fileName.chopped(Extension.size());
    const QDir folder(fileStart > 0 ? path.left(fileStart) : QStringLiteral("."));
    // Sorted, so that of several spellings the same one is always taken.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (name.size() == fileName.size() && name.startsWith(base) &&
            name.endsWith(Extension, Qt::CaseInsensitive))
            return path.left(fileStart) + name;
    }
    return path;
}

QString withoutFolder(const QString &name)
{
    return name.mid(lastSeparator(name) + 1);
}

} // namespace SaveName
