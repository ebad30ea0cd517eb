#include "config/savename.h"

#include <QDir>

namespace {

qsizetype lastSeparator(const QString &name)
{
    qsizetype index = name.lastIndexOf(u'/');
    if (QDir::separator() != u'/')
        index = std::max(index, name.lastIndexOf(QDir::separator()));
    return index;
}

} // namespace

namespace SaveName {

bool hasSeparator(const QString &name)
{
    return lastSeparator(name) >= 0;
}

QString complete(const QString &name, const QString &folder)
{
    QString result = QDir::fromNativeSeparators(name);
    const qsizetype fileStart = lastSeparator(result) + 1;
    const qsizetype dot = result.indexOf(u'.', fileStart);
    if (dot >= 0)
        result.truncate(dot);
    if (!hasSeparator(result)) {
        QString prefix = QDir::fromNativeSeparators(folder);
        if (!prefix.endsWith(u'/'))
            prefix += u'/';
        result.prepend(prefix);
    }
    return result + QStringLiteral(".P04");
}

QString withoutFolder(const QString &name)
{
    return name.mid(lastSeparator(name) + 1);
}

} // namespace SaveName
