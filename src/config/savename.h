#pragma once

#include <QString>

// The name a configuration is saved under, from the save dialog's name field.
// A "\" typed in the field is a folder separator, as "/" is: names written
// the Windows way (C:\Travail\gaz1.P04, sous\gaz1.P04) are paths.
namespace SaveName {

// True when the name holds a folder separator (then it is a path of its own).
bool hasSeparator(const QString &name);

// From a name field already trimmed and not empty: cuts the file name at its
// first "." (the extension typed, or several), puts the folder shown in front
// of a name without a separator, and appends ".P04". A dot in the name of a
// folder of a typed path is kept. `folder` is the folder list's path. The
// result uses "/" as separator.
QString complete(const QString &name, const QString &folder);

// The file on disk that the user means by `path` (a name ending in ".P04"):
// `path` itself when it exists, otherwise a file of the same folder whose
// name differs only in the letter case of the extension ("essai.p04"), so
// that the file opened is the file saved. `path` when there is none. A
// relative path is taken from the current folder and stays relative.
QString sameFileOnDisk(const QString &path);

// The name field once the file list has moved to another folder: everything
// up to and including the last separator is removed.
QString withoutFolder(const QString &name);

} // namespace SaveName
