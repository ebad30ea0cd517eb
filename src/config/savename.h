#pragma once

#include <QString>

// The name a configuration is saved under, from the save dialog's name field.
namespace SaveName {

// True when the name holds a folder separator (then it is a path of its own).
bool hasSeparator(const QString &name);

// From a name field already trimmed and not empty: cuts the file name at its
// first "." (the extension typed, or several), puts the folder shown in front
// of a name without a separator, and appends ".P04". A dot in the name of a
// folder of a typed path is kept. `folder` is the folder list's path.
QString complete(const QString &name, const QString &folder);

// The name field once the file list has moved to another folder: everything
// up to and including the last separator is removed.
QString withoutFolder(const QString &name);

} // namespace SaveName
