#pragma once
// Effects on many monsters at once: one effect on every monster in view or near a point, and
// waking the level.

// The effect, with the power as damage, on every live monster on a grid in view; true when any
// projection was noticed.
bool project_on_monsters_in_view(int effect, int power);

// The in-view members, each one effect; haste uses the character level, hold undead power 0.
bool haste_monsters_in_view();
bool slow_monsters_in_view(int power);
bool sleep_monsters_in_view(int power);
bool scare_monsters_in_view(int power);
bool confuse_monsters_in_view(int power);
bool banish_evil_in_view(int power);
bool turn_undead_in_view(int power);
bool turn_evil_in_view(int power);
bool dispel_undead_in_view(int power);
bool dispel_evil_in_view(int power);
bool dispel_demons_in_view(int power);
bool dispel_all_in_view(int power);
bool snuff_life_in_view(int power);
bool dispel_life_in_view(int power);
bool shine_weak_light_in_view(int power);
bool hold_undead_in_view();

// The effect on every live monster within 20 grids of the point (10 with small devices) that
// stands on it or sees it; true when any was noticed.
bool project_on_monsters_near_grid(int row, int column, int damage, int effect);

// Wakes monsters but the caster (0 skips none). With haste every one wakes, turns active and
// is raised to its race's speed + 10; without, sleepers near the player wake.
void rouse_nearby_monsters(int caster, bool haste);

// Asks for a race symbol and removes every live monster of it outside vaults but uniques, each
// costing 1..4 hit points; false at Escape or on an empty level.
bool genocide_by_symbol();
// Removes every live non-unique monster within 20 grids (10 with small devices) outside
// vaults, each costing 1..3 hit points; true when any went.
bool genocide_nearby_monsters();
// Tells the hit points (and mana) of every visible monster in view and learns its race's
// flags; true when any was probed.
bool probe_visible_monsters();
