#pragma once
// The town: a walled square of floor with nine store buildings inside the permanent rock. The
// buildings, their entrances, the staircase and the player's start come from the quick
// generator seeded with town_layout_seed, so the town looks the same on every visit.

// Builds the town: its walls and floor, the stores, the light of day or night (by game_turn),
// and a few townspeople.
void generate_town_level();
// The nine buildings, the down staircase, and the player on it.
void lay_out_town_stores();
// Store s's building in row 0 or 1 and column 0-4 of the layout, with its entrance.
void build_store_building(int store, int row, int column);
