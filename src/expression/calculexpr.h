#pragma once

#include <string>
#include <string_view>

// The expression evaluator shared by the calculator and the computed
// columns of the value table.
//
// The expression text is rewritten, not parsed: every intermediate result
// is written back into the text with 15 significant digits, operators are
// reduced in the order ^ / * - +, each leftmost first, and juxtaposition
// concatenates digits (2(3+4) gives 27). See ExpressionEvaluator for the
// steps.

// The angle unit of sin, cos, tan and of the inverse functions' results.
enum class AngleUnit : short
{
    Degrees = 0,
    Radians = 1,
};

struct ExprResult
{
    // Result codes.
    static constexpr short Ok = 0;
    static constexpr short Impossible = 1;  // "Calcul impossible"
    static constexpr short Parentheses = 2; // parentheses not balanced
    static constexpr short Operator = 3;    // an operator without a right operand

    short code = Ok;
    // On success the result's number text without its leading space (".5",
    // "-6", "1.63312393531954E+16"), or the expression as normalised when it
    // was a lone number ("1E5"), or empty for an empty expression. Callers
    // read it with valeurtexte. On failure its content is unspecified.
    std::string text;

    bool ok() const { return code == Ok; }
};

// Longest expression evaluated; a longer text fails with code 1. No one
// types this much on the calculator (a stored column expression holds at
// most 126 characters), and it bounds the work of one call to a fraction of
// a second whatever the text.
inline constexpr std::size_t kMaxExpressionLength = 10000;

// Evaluates an expression. Never throws; any input ends with a code.
ExprResult calculexpr(std::string_view expression, AngleUnit unit = AngleUnit::Degrees);
