#pragma once
// Effects that rebuild the level's grids around a point: devastation and earthquakes.

// Every grid within the radius but the centre and the player's, outside vaults, loses its
// monster, objects and feature for rock or floor; a caught player is blinded by the flash.
void devastate_area(int row, int column, int radius);

// Shakes the grids within the radius (at most 12): hit grids become rock or rubble (lava near
// the centre when asked), the player and monsters on them dodge to a safe grid or are crushed.
void cause_earthquake(int row, int column, int radius, bool lava);
