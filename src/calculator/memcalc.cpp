/*
 * Defines the calculator's memory, a global double starting at zero.
 */
#include "calculator/memcalc.h"

double memcalc = 0.0;
