#include "expression/calculexpr.h"

#include "expression/expressionevaluator.h"

ExprResult calculexpr(std::string_view expression, AngleUnit unit)
{
    try {
        ExpressionEvaluator evaluator;
        return evaluator.calculexpr(expression, unit);
    } catch (...) {
        // Only memory exhaustion can get here; it is a failed calculation.
        ExprResult result;
        result.code = ExprResult::Impossible;
        return result;
    }
}
