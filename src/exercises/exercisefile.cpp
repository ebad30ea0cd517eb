#include "exercises/exercisefile.h"

#include "expression/numbertext.h"

#include <QDir>
#include <QFileInfo>

bool ExerciseFile::open(const QString &path)
{
    return m_file.open(path);
}

bool ExerciseFile::read(int record, QString &text)
{
    return m_file.readText(record, text);
}

bool ExerciseFile::isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

double ExerciseFile::difficulty(const QString &record)
{
    return valeurtexte(record.toStdString());
}

QString ExerciseFile::resolve(const QString &folder, const QString &name)
{
    QString relative = name.trimmed();
    // Control characters name no file on any system.
    for (const QChar c : std::as_const(relative)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {};
    }
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "C:..." or "/...": a place of its own, not a file of the exercise's folder.
    if (relative.startsWith(QLatin1Char('/')) ||
        (relative.size() >= 2 && relative.at(1) == QLatin1Char(':')))
        return {};
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    QString path = base;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return {};
        // Joined by hand: QDir::filePath() takes a part starting with ":" for a
        // resource path of its own.
        QString chosen = part;
        const QDir dir(path);
        if (!QFileInfo::exists(path + QLatin1Char('/') + part)) {
            const QStringList entries = dir.entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    chosen = entry;
                    break;
                }
            }
        }
        path += QLatin1Char('/') + chosen;
    }
    // Only "." parts: the folder itself, no file in it.
    return path == base ? QString() : path;
}
