#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads rich text (RTF) as word processors write it into a QTextDocument: fonts and
// sizes, bold, italic, underline, strike-out, colours, superscript and subscript with
// their offsets, alignment, indents, spacing, tab stops, line and paragraph breaks,
// Windows code pages and Unicode characters, hyperlinks and PNG or JPEG pictures.
// Unknown or ignorable parts are skipped. A damaged file loads as far as it can be
// understood; only data that is not rich text at all is refused.
class RtfReader
{
public:
    // Groups nested deeper than this share the state of the deepest kept group.
    static constexpr int maxGroupDepth = 512;
    // Pictures whose decoded size would exceed this many pixels are left out.
    static constexpr qint64 maxPicturePixels = 32LL * 1024 * 1024;

    // Replaces the content of `document` by the rich text in `data`. Returns false and
    // leaves the document untouched when `data` is not rich text.
    bool read(const QByteArray &data, QTextDocument *document);
    // Reads the file at `path` the same way; false when it cannot be read or is not
    // rich text.
    bool readFile(const QString &path, QTextDocument *document);

    QString errorString() const { return m_error; }

private:
    QString m_error;
};
