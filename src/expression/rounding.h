#pragma once

// The rounding rule lives in core/; this name stays for code that still uses it.
#include "core/rounding.h"
