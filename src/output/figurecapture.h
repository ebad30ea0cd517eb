#pragma once

#include "output/figuresnapshot.h"

class SimulationView;

// Reads the figure's state from the main window's controls as they are now:
// the persistent image, the enclosure, piston, thermometer, needle, valves
// and readout labels, each at its current place.
FigureSnapshot captureFigure(SimulationView &view);
