#pragma once

#include <QString>

class QWidget;

// The message boxes of the exercise commands.
namespace ExerciseMessages {

// An exercise file that cannot be opened or read.
void readImpossible(QWidget *parent);
// A statement or correction that cannot be loaded from `path`.
void fileMissing(QWidget *parent, const QString &path);
// A free text that cannot be loaded.
void readError(QWidget *parent);
// A text that cannot be saved.
void writeError(QWidget *parent);
// "Attention: perte des modifications du texte.": true for OK.
bool discardChanges(QWidget *parent);
// The file `path` exists: true to write over it.
bool overwrite(QWidget *parent, const QString &path);

} // namespace ExerciseMessages
