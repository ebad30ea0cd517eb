#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Writes a QTextDocument as rich text (RTF) that word processors read back with the
// same text and formatting: fonts, sizes, bold, italic, underline, strike-out,
// colours, superscript and subscript with their offsets, alignment, indents,
// spacing, tab stops, line breaks, hyperlinks and pictures (PNG, or JPEG when the
// picture was read as JPEG). Characters outside ASCII are written as Unicode with a
// Windows-1252 fallback.
class RtfWriter
{
public:
    QByteArray write(const QTextDocument *document);
    // Writes the file at `path` in one piece: on failure (a full disk, a protected
    // folder) an existing file keeps its old content and errorString() tells why, in
    // French.
    bool writeFile(const QString &path, const QTextDocument *document);

    QString errorString() const { return m_error; }

private:
    QString m_error;
};
