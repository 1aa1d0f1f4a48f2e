#pragma once
// Lighting and darkening whole rooms, the light and darkness around the player that spell and
// scroll effects give, and animals that map the grids round them.

// The room grids joined to the grid (at most 1536) start or stop glowing. A grid off the
// rooms lights nothing. Sleepers on a lit grid may wake; a darkened floor grid is forgotten.
void light_whole_room(int row, int column);
void darken_whole_room(int row, int column);

// A weak light (or darkness) ball of the radius at the player, then his room; both true.
bool light_player_surroundings(int damage, int radius);
bool darken_player_surroundings(int damage, int radius);

// Each live animal maps its surroundings with chance 1 in 2, at most 16; when any did, the
// level's traps are shown. True when any mapped.
bool reveal_map_near_monsters();
