#pragma once

#include <QByteArray>
#include <QString>

// Code pages met in rich-text files: the document's \ansicpg and the code page implied
// by a font's \fcharset. Windows-1252 is the program's own table; other pages go
// through QStringDecoder when the Qt build knows them, and fall back to Windows-1252.
namespace RtfCodePage {

inline constexpr int windows1252 = 1252;

// Decodes bytes written in code page `codePage`. Never fails.
QString decode(const QByteArray &bytes, int codePage);

// The code page that a font's \fcharsetN stands for; 0 when the charset says nothing
// (the document's code page applies).
int codePageForCharset(int charset);

// The Windows-1252 byte of `c`, or -1 when the page has no such character.
int toWindows1252(char16_t c);

} // namespace RtfCodePage
