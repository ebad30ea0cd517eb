/*
 * Converts between Windows-1252 bytes and QString at one UTF-16 unit per byte. decode maps each
 * byte directly, and byteOf is the single reverse lookup that encode, canEncode and unencodable
 * all build on. Bytes outside 0x80-0x9F map to the code unit of the same value; bytes inside go
 * through the 32-entry table, which byteOf searches linearly.
 */
#include "platform/cp1252.h"

namespace {

// Characters of the bytes 0x80-0x9F. The undefined bytes keep their own
// value (a C1 control character).
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

namespace Cp1252 {

QString decode(QByteArrayView bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the string is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : char16_t(b));
    }
    return text;
}

int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // Only units below 0x80 or in 0xA0-0xFF skip this search; any other unit found in the table
    // returns 0x80 plus its index.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c)
            return 0x80 + i;
    return -1;
}

bool encode(QStringView text, QByteArray &bytes, qsizetype *badIndex)
{
    // The result is built in a local array, so `bytes` is replaced only once the whole text is
    // known to encode.
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text[i].unicode());
        if (b < 0) {
            bytes.clear();
            if (badIndex)
                *badIndex = i;
            return false;
        }
        result[i] = static_cast<char>(b);
    }
    bytes = result;
    if (badIndex)
        *badIndex = -1;
    return true;
}

bool canEncode(QStringView text)
{
    for (QChar c : text)
        if (byteOf(c.unicode()) < 0)
            return false;
    return true;
}

QString unencodable(QStringView text)
{
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteOf(text[i].unicode()) >= 0)
            continue;
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            length = 2;
        const QStringView character = text.mid(i, length);
        // Searching the string built so far keeps each character once, in order of first
        // appearance.
        if (!found.contains(character))
            found += character;
        // Steps past the low half of a pair, so it is not examined again as a lone surrogate.
        i += length - 1;
    }
    return found;
}

} // namespace Cp1252
