#pragma once

#include "expression/calculexpr.h"

#include <string>

// The steps of the evaluator, with the three counters they share. calculexpr
// runs them; they are public so that each step can be checked on its own.
//
// Every step that can fail returns false, and the evaluation then ends with
// code 1. Texts are byte strings; only ASCII letters change case.
class ExpressionEvaluator
{
public:
    // Counters set by compteexpr and used as budgets by the reducers.
    int nbpar = 0;  // "(" characters
    int nbfonc = 0; // positions where a function name starts
    int nbop = 0;   // positions where " + ", " - ", " * ", " / " or " ^ " starts

    // Rounds allowed before the evaluation gives up with code 1.
    static constexpr int kMaxRounds = 100;

    ExprResult calculexpr(std::string_view expression, AngleUnit unit);

    // Upper case, spaces removed, signs folded ("--" to "+"...), numbers in
    // parentheses unwrapped ("(-5)" to "-5"), then espacexpr. Fails on a "("
    // followed only by number characters up to the end of the text.
    [[nodiscard]] bool normexpr(std::string &text);
    // Canonical spacing: " 2 * -LON 3 + 1E+2 ".
    void espacexpr(std::string &text);
    // Sets code 3 for "*", "/" or "^" without right operand, 2 (which wins)
    // when "(" and ")" are not as many.
    void verifexpr(const std::string &text, short &code);
    // Recounts the three counters; fails when one exceeds a 16-bit count.
    [[nodiscard]] bool compteexpr(const std::string &text);
    // Replaces every function applied to a plain number by its value.
    [[nodiscard]] bool calculfonc(std::string &text, AngleUnit unit);
    // Replaces innermost groups without function names by their value.
    [[nodiscard]] bool calculpar(std::string &text);
    // Reduces binary operators one at a time, ^ / * - + each leftmost first.
    [[nodiscard]] bool calculop(std::string &text);

private:
    bool foldSigns(std::string &text);
    bool unwrapNumbers(std::string &text, bool &failed);
};
