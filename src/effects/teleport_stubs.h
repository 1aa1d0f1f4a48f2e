#pragma once
// Stand-ins for the teleports, level shift, gauges and polymorph choice: nobody moves, the
// gauges stay, a polymorph keeps its race.
#include "effects/teleports.h"
