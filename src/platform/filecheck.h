#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Every file the program reads goes through here: only a regular file (after
// following links) of at most a given size is opened, and it is read no further than
// that size. A folder, a named pipe, a device or a socket is refused before anything
// is read from it, and the opening never waits on a pipe that has no writer.
class FileCheck
{
public:
    enum class Problem
    {
        None,
        Missing,    // no file of that name (a link leading nowhere included)
        Folder,     // a folder
        NotRegular, // a named pipe, a device or a socket
        Unreadable, // the file exists but cannot be opened or read
        TooLarge,   // larger than the bound of its kind
    };

    // What is read, for the messages: "le fichier de configuration", "le texte"...
    // and its size bound in bytes.
    struct Kind
    {
        const char *name; // in French, with its article, UTF-8
        qint64 maxBytes;
    };

    static const Kind Configuration; // what the record map holds for 32,767 rows
    static const Kind Exercise;      // an exercise file (".E04")
    static const Kind RichText;      // a statement, a correction or a free text (20 Mo)
    static const Kind Settings;      // the program's own settings (1 Mo)

    // Opens `file` (closed first) for reading `path`, after the checks. On a problem
    // the file stays closed. `size` (when given) receives the file's size in bytes.
    static Problem open(QFile &file, const QString &path, qint64 maxBytes,
                        qint64 *size = nullptr);
    // Checks without keeping anything open.
    static Problem check(const QString &path, qint64 maxBytes, qint64 *size = nullptr);
    // Reads the whole file into `data`, no more than its size at the opening.
    static Problem readAll(const QString &path, qint64 maxBytes, QByteArray &data);

    // A French sentence that names the file and tells what is wrong with it.
    static QString message(Problem problem, const QString &path, const Kind &kind);
    // A size in bytes as the messages write it ("20 Mo", "37,7 Mo", "512 octets").
    static QString sizeText(qint64 bytes);
};
