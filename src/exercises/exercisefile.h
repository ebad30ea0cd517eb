#pragma once

#include "config/recordfile.h"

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

    // False when the path names a folder or a file that cannot be opened.
    bool open(const QString &path);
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

    // The file that `name` (as written in a record, possibly on Windows: "\" as
    // separator, letter case that may differ from the files on disk) stands for in
    // `folder`. Each part of the name is matched exactly, else without regard to
    // letter case. A name never leads out of `folder`: a name that would (through
    // "..", a drive or a root) gives an empty result.
    static QString resolve(const QString &folder, const QString &name);

private:
    RecordFile m_file;
};
