#pragma once

#include "config/recordfile.h"
#include "platform/filecheck.h"

#include <QString>

// An exercise file (".E04"): 128-byte text records, read only. Records 1 to 4 name
// the statement (rich text), its configuration (".P04"), the correction and its
// configuration, relative to the exercise file's folder; record 5 is the difficulty,
// records 7 to 10 the notions covered and record 11 the title. A path that names no
// file reads as an empty file, every record blank.
class ExerciseFile
{
public:
    enum Record
    {
        Statement = 1,
        Configuration = 2,
        Correction = 3,
        CorrectionConfiguration = 4,
        Difficulty = 5,
        FirstNotion = 7,
        LastNotion = 10,
        Title = 11,
    };

    // False when the path names a folder, something that is not a regular file, a
    // file that cannot be opened or one larger than any exercise file; problem() then
    // tells which.
    bool open(const QString &path);
    FileCheck::Problem problem() const { return m_file.problem(); }
    // False for a damaged record; a record beyond the end of the file is empty.
    bool read(int record, QString &text);
    // Reads from a device already open for reading (a buffer).
    void setDevice(QIODevice *device) { m_file.setDevice(device); }
    void close() { m_file.close(); }

    // Empty once leading and trailing blanks are removed.
    static bool isBlank(const QString &text);
    // The difficulty record read as a number (leading blanks skipped, the longest
    // decimal number at the start; 0 for anything else).
    static double difficulty(const QString &record);

    // Why a name written in a record cannot be used.
    enum class NameProblem
    {
        None,
        Blank,            // nothing but blanks, or the folder itself
        Absolute,         // starts at the root ("\..." or "/...")
        Drive,            // starts with a drive letter ("C:...")
        Resource,         // starts with ":", the program's own resources
        ControlCharacter, // holds a control character
    };

    // The file that `name` (as written in a record, possibly on Windows: "\" as
    // separator, letter case that may differ from the files on disk) stands for in
    // `folder`. Each part of the name is matched exactly, else without regard to
    // letter case; ".." goes up one folder, so that a name may lead to a folder
    // beside the exercise's. A name that cannot be used gives an empty result and
    // `problem` (when given) tells why.
    static QString resolve(const QString &folder, const QString &name,
                           NameProblem *problem = nullptr);
    // A French sentence that quotes `name` and tells what is wrong with it.
    static QString nameMessage(NameProblem problem, const QString &name);

private:
    RecordFile m_file;
};
