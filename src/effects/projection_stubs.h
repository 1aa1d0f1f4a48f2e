#pragma once
// Stand-ins for the projection passes not built yet: they change nothing and answer false. The
// aftermath's clears the grid's temporary mark, so no mark outlives a projection.
#include "effects/projection_passes.h"
