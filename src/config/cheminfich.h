#pragma once

#include <QString>

// Path of the configuration last opened or saved, empty at start. The save
// dialog shows it as its first name; the open dialog and the exercises set it
// before they call chargeconfig.
extern QString cheminfich;
