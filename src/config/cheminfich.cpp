/*
 * Holds the one shared configuration path, empty until a dialog sets it.
 */
#include "config/cheminfich.h"

QString cheminfich;
