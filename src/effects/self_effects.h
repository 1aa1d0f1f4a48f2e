#pragma once
// Effects the player undergoes without a projection: potions, scrolls, spells, specialties
// and monster attacks apply them. Each answers whether something changed.

// Nothing at full hit points; the message grows with the amount.
bool heal_player_hit_points(int amount);
// A warding glyph on the player's bare floor grid, at most four on the level.
bool place_warding_glyph();

// Every carried object and its kind becomes known.
void identify_all_carried_items();
// Frees the cursed worn objects, heavily cursed ones only when asked, permanently cursed ones
// never; how many were freed.
int lift_curses_from_equipment(bool heavy_too);
int lift_light_curses();
int lift_all_curses();
struct object;
void clear_object_curse(object* obj);

// The drained experience comes back.
bool restore_drained_experience();

// Full hit points and mana with no fraction, and no blindness, confusion, poison, fear,
// paralysis, hallucination, stun or cuts (each through its setter, so each end is told).
void restore_full_health();

// The bearskin's shape, and the way back from any shape; each asks first.
void assume_bear_form();
void return_to_normal_form();

// Carried objects not fully known lose what was learned of them, and the level is forgotten.
// Always true.
bool forget_all_object_knowledge();
