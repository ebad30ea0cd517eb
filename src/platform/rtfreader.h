#pragma once

#include <QByteArray>
#include <QString>

#include "platform/filecheck.h"

class QTextDocument;

// Reads rich text (RTF) as word processors write it into a QTextDocument: fonts and
// sizes, bold, italic, underline, strike-out, colours, superscript and subscript with
// their offsets, alignment, indents, spacing, tab stops, line and paragraph breaks,
// Windows code pages and Unicode characters, hyperlinks, PNG or JPEG pictures, and
// tables (rows, cells, cells merged across or down, borders, widths, shading); a table
// inside a cell is read as lines of that cell.
// Unknown or ignorable parts are skipped. A damaged file loads as far as it can be
// understood; only data that is not rich text at all is refused.
class RtfReader
{
public:
    // Groups nested deeper than this share the state of the deepest kept group.
    static constexpr int maxGroupDepth = 512;
    // Pictures whose decoded size would exceed this many pixels are left out.
    static constexpr qint64 maxPicturePixels = 32LL * 1024 * 1024;

    // What a text may hold, far above any statement or correction: a text past one of
    // these bounds is refused as a whole (it would take minutes to lay out).
    static constexpr int maxParagraphs = 200000; // paragraphs and line breaks
    static constexpr int maxCells = 100000;      // table cells
    static constexpr int maxPictures = 2000;
    static constexpr int maxParagraphLength = 100000; // characters of one paragraph

    enum class Error
    {
        None,
        NotRichText,
        File, // the file cannot be read: see fileProblem()
        TooManyParagraphs,
        TooManyCells,
        TooManyPictures,
        ParagraphTooLong,
    };

    // Replaces the content of `document` by the rich text in `data`. Returns false and
    // leaves the document untouched when `data` is not rich text; returns false and
    // leaves the document empty when the text goes past one of the bounds above.
    // Build into a document that no editor shows yet: it is then never laid out
    // while it is filled.
    bool read(const QByteArray &data, QTextDocument *document);
    // Reads the file at `path` the same way: a regular file of at most
    // FileCheck::RichText's size, read no further than its size.
    bool readFile(const QString &path, QTextDocument *document);

    Error error() const { return m_errorKind; }
    FileCheck::Problem fileProblem() const { return m_fileProblem; }
    // Why the last read failed, as a French sentence (naming the file for readFile).
    QString errorString() const { return m_error; }

private:
    static QString limitText(Error error);

    QString m_error;
    Error m_errorKind = Error::None;
    FileCheck::Problem m_fileProblem = FileCheck::Problem::None;
};
