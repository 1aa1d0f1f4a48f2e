#pragma once
// Drawing the level's grids on the map.

// Redraws one grid when it lies on the map panel. A stand-in that does nothing yet.
void redraw_grid(int row, int column);
