#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252 text, the code page of the program's record files, and
// QString. Bytes 0x00-0x7F and 0xA0-0xFF are the Latin-1 characters of the
// same value; 0x80-0x9F hold the typographic characters of the code page.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) read as the control characters of the same value, as Windows reads
// them, and write back to the same byte, so that any byte sequence survives a
// read and a write unchanged.
namespace Cp1252 {

// Every byte sequence decodes.
QString decode(QByteArrayView bytes);

// Encodes the text. A character that Windows-1252 cannot hold is reported:
// the result is false, `bytes` is left empty and `badIndex` (when given)
// receives the index in `text` of the first such character (the first half
// of a surrogate pair for a character outside the basic plane).
bool encode(QStringView text, QByteArray &bytes, qsizetype *badIndex = nullptr);

// True when every character of the text has a Windows-1252 byte.
bool canEncode(QStringView text);

// The characters of the text that Windows-1252 cannot hold, each once, in the
// order they first appear (a character outside the basic plane whole, a lone
// surrogate as it stands); empty when the whole text can be written. For the
// messages that warn about a text a record file cannot hold ("θ, Δ").
QString unencodable(QStringView text);

// The byte of one character, or -1 when the code page has none.
int byteOf(char16_t character);

} // namespace Cp1252
