/*
 * Cuts a rich-text byte array into tokens, one call to next() at a time, and keeps only a position
 * into the caller's data and a count of binary bytes still owed after \binN. next() drops raw line
 * breaks and looks at the first byte: group marks, control words, hex bytes and symbols each get
 * their own token, and anything else becomes the run of bytes up to the next brace, backslash or
 * line break. Token views point into m_data, so the data must outlive them.
 */
#include "platform/rtftokenizer.h"

#include <algorithm>
#include <climits>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool endsText(char c)
{
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n';
}

} // namespace

int RtfTokenizer::hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void RtfTokenizer::enterDocumentGroup()
{
    while (!atEnd() && peek() != '{')
        ++m_pos;
    if (!atEnd())
        ++m_pos;
}

RtfToken RtfTokenizer::next()
{
    RtfToken token;
    // Bytes owed by \binN come out whole as one token, braces and backslashes included, before
    // anything else is read.
    if (m_binaryLeft > 0) {
        token.kind = RtfToken::Kind::Binary;
        token.bytes = QByteArrayView(m_data.constData() + m_pos, m_binaryLeft);
        m_pos += m_binaryLeft;
        m_binaryLeft = 0;
        return token;
    }
    while (!atEnd() && (peek() == '\r' || peek() == '\n'))
        ++m_pos;
    if (atEnd())
        return token;
    const char c = m_data.at(m_pos++);
    switch (c) {
    case '{':
        token.kind = RtfToken::Kind::GroupStart;
        return token;
    case '}':
        token.kind = RtfToken::Kind::GroupEnd;
        return token;
    case '\\':
        // A lone backslash as the last byte yields an End token.
        if (atEnd())
            return token; // a last lone backslash stands for nothing
        if (isLetter(peek()))
            return controlWord();
        if (peek() == '\'') {
            ++m_pos;
            return hexByte();
        }
        token.kind = RtfToken::Kind::ControlSymbol;
        token.symbol = m_data.at(m_pos++);
        return token;
    default:
        break;
    }
    // The first byte c has already been consumed, so the run starts one byte back.
    const qsizetype start = m_pos - 1;
    while (!atEnd() && !endsText(peek()))
        ++m_pos;
    token.kind = RtfToken::Kind::Text;
    token.bytes = QByteArrayView(m_data.constData() + start, m_pos - start);
    return token;
}

RtfToken RtfTokenizer::controlWord()
{
    RtfToken token;
    token.kind = RtfToken::Kind::ControlWord;
    const qsizetype start = m_pos;
    while (!atEnd() && isLetter(peek()))
        ++m_pos;
    token.word = std::string_view(m_data.constData() + start, size_t(m_pos - start));
    bool negative = false;
    qint64 value = 0;
    // A minus counts as a sign only when a digit follows, so in "\foo-x" the minus stays as text.
    if (!atEnd() && peek() == '-' && m_pos + 1 < m_data.size() && isDigit(m_data.at(m_pos + 1))) {
        negative = true;
        ++m_pos;
    }
    while (!atEnd() && isDigit(peek())) {
        token.hasParameter = true;
        value = std::min<qint64>(value * 10 + (peek() - '0'), qint64(1) << 31);
        ++m_pos;
    }
    // One space ends the word and belongs to it; a second space would be text.
    if (!atEnd() && peek() == ' ')
        ++m_pos;
    value = negative ? -value : value;
    token.parameter = int(std::clamp<qint64>(value, INT_MIN + 1, INT_MAX));
    // Binary data follows, whatever the word's place: it is never read as text.
    if (token.word == "bin" && token.hasParameter && token.parameter > 0)
        m_binaryLeft = std::min<qsizetype>(token.parameter, m_data.size() - m_pos);
    return token;
}

RtfToken RtfTokenizer::hexByte()
{
    RtfToken token;
    token.kind = RtfToken::Kind::HexByte;
    int value = 0;
    int digits = 0;
    // Reads at most two hex digits: "\'e9" gives 233, while "\'g" gives -1 and leaves the g as
    // text.
    while (digits < 2 && !atEnd() && hexValue(peek()) >= 0) {
        value = value * 16 + hexValue(peek());
        ++m_pos;
        ++digits;
    }
    token.byte = digits == 2 ? value : -1;
    return token;
}
