/*
 * Maps rich-text code page numbers and font charsets to text decoding. decode asks decoderName for
 * a QStringDecoder name and uses the program's Cp1252 table when the page is 1252, has no name, or
 * the Qt build has no decoder for it. codePageForCharset turns a \fcharset value into a page for
 * decode, where 0 leaves the document's page in force.
 */
#include "platform/rtfcodepage.h"

#include "platform/cp1252.h"

#include <QStringDecoder>

namespace {

// Returns an empty name for pages without a decoder. For example, 850 gives "IBM850" and 1251
// gives "windows-1251", while 1259 falls outside the range and gives an empty name.
QByteArray decoderName(int codePage)
{
    switch (codePage) {
    case 437:
    case 850:
    case 852:
    case 860:
    case 862:
    case 863:
    case 864:
    case 865:
    case 866:
        return "IBM" + QByteArray::number(codePage);
    case 10000:
        return "macintosh";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    default:
        if (codePage >= 1250 && codePage <= 1258)
            return "windows-" + QByteArray::number(codePage);
        return {};
    }
}

} // namespace

namespace RtfCodePage {

QString decode(const QByteArray &bytes, int codePage)
{
    // 1252 skips the lookup because the program's own table decodes it. An empty name or an
    // invalid decoder also ends at that table below.
    if (codePage != windows1252) {
        const QByteArray name = decoderName(codePage);
        if (!name.isEmpty()) {
            QStringDecoder decoder(name.constData());
            if (decoder.isValid())
                return decoder.decode(bytes);
        }
    }
    return Cp1252::decode(bytes);
}

int codePageForCharset(int charset)
{
    // The charsets listed as 0 to 2, and any charset not listed, return 0, so the caller keeps the
    // document's page. For example, 204 gives 1251, which decoderName names "windows-1251".
    switch (charset) {
    case 0: // ANSI
    case 1: // default
    case 2: // symbol: bytes are glyph numbers of the symbol font, kept as they are
        return 0;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

int toWindows1252(char16_t c)
{
    return Cp1252::byteOf(c);
}

} // namespace RtfCodePage
