#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Every file the program writes goes through a QSaveFile and ends here. The data
// still held in the file's buffer is written out and checked, then forced to the
// disk, and only then does the new file take the old one's place. QSaveFile::commit()
// alone writes out its buffer inside commit() without looking at the result: on a
// full disk it would put an empty or cut file in place of the old one and report a
// success.
//
// On any failure the temporary file is removed, a file that had the name is left
// exactly as it was, and `reason` (when given) receives why, in French, as a part of a
// sentence ("le disque est plein").

// Opens `file` for writing (never straight over the old file).
bool openSaveFile(QSaveFile &file, QString *reason = nullptr);

// Writes `data` into an open `file`; false when it could not all be written.
bool writeSaveFile(QSaveFile &file, const QByteArray &data, QString *reason = nullptr);

// Flushes, checks and commits `file`, or cancels it on the first failure (a write that
// had already failed included).
bool commitSaveFile(QSaveFile &file, QString *reason = nullptr);

// Opens, writes `data` and commits, in one step.
bool saveWholeFile(const QString &path, const QByteArray &data, QString *reason = nullptr);

// Why a write of `path` failed, in French, from the system's error number (0 when
// unknown) or else from its message, or else from the state of the disk.
QString writeFailureReason(const QString &path, int systemError, const QString &systemText);
