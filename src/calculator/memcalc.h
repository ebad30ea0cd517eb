#pragma once

// The calculator's memory (keys M+, M-, RM, CM): 0 at start-up and kept
// across openings of the calculator for the whole run.
extern double memcalc;
