#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <string_view>

// One piece of rich text as the tokenizer cuts it.
struct RtfToken
{
    enum class Kind
    {
        End,           // no more data
        GroupStart,    // "{"
        GroupEnd,      // "}"
        ControlWord,   // "\" letters, an optional signed number, an optional space
        ControlSymbol, // "\" and one character that is not a letter nor "'"
        HexByte,       // "\'" and two hexadecimal digits
        Text,          // bytes of text (line breaks in the file are no text)
        Binary,        // the data that follows "\binN"
    };

    Kind kind = Kind::End;
    std::string_view word;     // ControlWord: the letters
    bool hasParameter = false; // ControlWord
    int parameter = 0;         // ControlWord
    char symbol = 0;           // ControlSymbol
    int byte = -1;             // HexByte: the value, -1 for an escape cut short
    QByteArrayView bytes;      // Text and Binary
};

// Cuts rich text into tokens: groups, control words with their parameters, control
// symbols, hexadecimal bytes, runs of text and binary data. It knows nothing of what
// the words mean.
class RtfTokenizer
{
public:
    explicit RtfTokenizer(const QByteArray &data) : m_data(data) {}

    // Steps over everything up to and including the first "{", which opens the
    // document group.
    void enterDocumentGroup();
    RtfToken next();

    // The value of a hexadecimal digit, -1 for another character.
    static int hexValue(char c);

private:
    bool atEnd() const { return m_pos >= m_data.size(); }
    char peek() const { return m_data.at(m_pos); }
    RtfToken controlWord();
    RtfToken hexByte();

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    qsizetype m_binaryLeft = 0; // after "\binN": the N bytes still to give
};
