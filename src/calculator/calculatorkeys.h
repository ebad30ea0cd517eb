#pragma once

#include <QString>

#include <span>

// What a key of the calculator does with the expression being entered.
enum class KeyAction
{
    Append,          // appends its text
    ImplicitProduct, // appends its text after an implicit product
    WithAnswer,      // appends its text, continuing from the last result
    Operator,        // nothing on an empty display, otherwise as WithAnswer
    Plus,
    Minus,
    Ans,
    Efface,
    Raz,
    Exe,
    MemoryAdd,
    MemorySubtract,
    MemoryRecall,
    MemoryClear,
};

// The pictures drawn on keys that show no text.
enum class KeyPicture
{
    None,
    ExpX,       // e to the x
    TenX,       // 10 to the x
    XPowY,      // x to the y
    XSquared,   // x squared
    SquareRoot, // the radical sign
    Division,   // the division sign
    Backspace,  // the left arrow
    Pi,         // the letter pi
};

struct CalculatorKey
{
    const char *name;    // the control's name, e.g. "bsin" or "Command6(2)"
    const char *caption; // UTF-8; the character shown on a picture key
    const char *toolTip; // UTF-8, may be empty
    KeyAction action;
    const char *text; // what it appends (Append, ImplicitProduct, WithAnswer, Operator)
    KeyPicture picture;
    const char *accessibleName; // for picture keys: what a screen reader says
};

// Every key of the calculator, in the order of the layout.
std::span<const CalculatorKey> calculatorKeys();

// The key of that name, or nullptr.
const CalculatorKey *findCalculatorKey(const QString &name);

// The name of the column key of index 0 .. 8 ("Command6(0)" .. "Command6(8)").
QString columnKeyName(int index);
