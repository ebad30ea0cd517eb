/*
 * Reads the records of an exercise file through RecordFile, and turns a file name written in a
 * record into a path under the exercise's folder. resolve() first checks the name for control
 * characters, a root, a drive letter and a resource prefix, in that order. It then walks the name
 * part by part from the folder, applying "." and ".." as text, and matches parts without regard to
 * letter case where needed. nameMessage() turns the NameProblem that resolve() reports into the
 * French sentence shown to the learner.
 */
#include "exercises/exercisefile.h"

#include "expression/numbertext.h"

#include <QDir>
#include <QFileInfo>

bool ExerciseFile::open(const QString &path)
{
    return m_file.open(path, FileCheck::Exercise.maxBytes);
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

QString ExerciseFile::resolve(const QString &folder, const QString &name, NameProblem *problem)
{
    // Each refusal sets `problem` when given and yields the empty result in a single return.
    const auto refuse = [problem](NameProblem why) {
        if (problem)
            *problem = why;
        return QString();
    };
    // A successful call therefore leaves `problem` at None, even when the caller passed a variable
    // holding an earlier reason.
    if (problem)
        *problem = NameProblem::None;
    QString relative = name.trimmed();
    // Control characters name no file on any system.
    for (const QChar c : std::as_const(relative)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return refuse(NameProblem::ControlCharacter);
    }
    // Backslashes become slashes before the checks below, so "\exos\a.rtf" is refused as Absolute.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "C:...", "/..." or ":/...": a place of its own, not a file of the exercise.
    if (relative.startsWith(QLatin1Char('/')))
        return refuse(NameProblem::Absolute);
    if (relative.size() >= 2 && relative.at(1) == QLatin1Char(':') && relative.at(0).isLetter())
        return refuse(NameProblem::Drive);
    if (relative.startsWith(QLatin1Char(':')))
        return refuse(NameProblem::Resource);
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    QString path = base;
    // Empty parts are skipped, so "sous//a.rtf" and "sous/a.rtf" lead to the same path.
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // Up one folder, as written; the root has no parent.
            const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
            // For example, "/ex/sous" becomes "/ex". With "/ex" the cut is at index 0, and the
            // result stays at "/".
            path = cut <= 0 ? QStringLiteral("/") : path.left(cut);
            continue;
        }
        // Joined by hand: QDir::filePath() takes a part starting with ":" for a
        // resource path of its own.
        const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        QString chosen = part;
        // The spelling as written is tried first. Only when it does not exist is the folder
        // listed, sorted by name, and the first entry equal to the part without regard to case is
        // taken. With no such entry the part is kept as written, so the path may name a missing
        // file.
        if (!QFileInfo::exists(prefix + part)) {
            const QStringList entries = QDir(path).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    chosen = entry;
                    break;
                }
            }
        }
        path = prefix + chosen;
    }
    // Nothing but "." and "..": a folder, no file in it.
    if (parts.isEmpty() || parts.last() == QLatin1String(".") ||
        parts.last() == QLatin1String(".."))
        return refuse(NameProblem::Blank);
    return path;
}

QString ExerciseFile::nameMessage(NameProblem problem, const QString &name)
{
    const QString quoted = QString::fromUtf8("« %1 »").arg(name.trimmed());
    const QString rule =
        QString::fromUtf8(" Un exercice nomme ses fichiers par rapport à son propre dossier.");
    switch (problem) {
    case NameProblem::None:
        return {};
    case NameProblem::Blank:
        // A blank name gets its own sentence, because quoting an empty name would say nothing.
        if (name.trimmed().isEmpty())
            return QString::fromUtf8("L'exercice laisse ce nom de fichier vide: il ne désigne "
                                     "aucun fichier.");
        return QString::fromUtf8("Le nom %1 ne désigne aucun fichier.").arg(quoted);
    case NameProblem::Absolute:
        return QString::fromUtf8("Le nom de fichier %1 part de la racine du disque.")
                   .arg(quoted) +
               rule;
    case NameProblem::Drive:
        return QString::fromUtf8("Le nom de fichier %1 commence par une lettre de lecteur.")
                   .arg(quoted) +
               rule;
    case NameProblem::Resource:
        return QString::fromUtf8("Le nom de fichier %1 commence par « : », qui désigne les "
                                 "fichiers internes du programme.")
                   .arg(quoted) +
               rule;
    case NameProblem::ControlCharacter:
        return QString::fromUtf8("Le nom de fichier %1 contient des caractères de contrôle.")
            .arg(quoted);
    }
    // Reached only for a value outside the enumerators.
    return {};
}
