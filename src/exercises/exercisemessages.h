#pragma once

#include <QString>

class QWidget;

// The message boxes of the exercise commands.
namespace ExerciseMessages {

// An exercise file that cannot be opened or read; `detail` (when given) names it and
// tells why.
void readImpossible(QWidget *parent, const QString &detail = QString());
// A statement, correction or configuration that is not at `path`.
void fileMissing(QWidget *parent, const QString &path);
// A name of an exercise file that cannot be used, or a text that cannot be shown:
// `why` names the file and tells what is wrong with it.
void fileUnusable(QWidget *parent, const QString &why);
// A free text that cannot be loaded; `detail` as above.
void readError(QWidget *parent, const QString &detail = QString());
// The text is to be saved to `path`, outside the exercise's `folder`: true for OK.
bool saveOutsideFolder(QWidget *parent, const QString &path, const QString &folder);
// A text that cannot be saved to `path`; `reason` (in French) tells why. Both are
// shown under the message.
void writeError(QWidget *parent, const QString &path = QString(),
                const QString &reason = QString());
// "Attention: perte des modifications du texte.": true for OK.
bool discardChanges(QWidget *parent);
// The correction's configuration would replace measurements not saved: true for OK
// (Cancel is the default).
bool discardTable(QWidget *parent);
// The file `path` exists: true to write over it. Cancel is the default answer.
bool overwrite(QWidget *parent, const QString &path);

} // namespace ExerciseMessages
