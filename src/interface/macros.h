#pragma once
// Macros (a typed key sequence replaced by an action) and the keymap action tables.
// Preference files and the macro editor fill both through define_macro and define_keymap.
#include <cstdint>

constexpr int macro_table_size = 256;
constexpr int macro_limit = 255;  // macros in use at most
constexpr int keymap_set_count = 2;  // 0 the standard keys, 1 the rogue-like keys

extern char** macro_patterns;  // decoded key sequences
extern char** macro_actions;
extern uint16_t macro_count;
extern uint8_t macro_first_keys[256];  // set when some pattern starts with that key

extern char* keymap_actions[keymap_set_count][256];  // none: no keymap

void allocate_macro_table();
// Releases every macro and every keymap action.
void release_macro_table();

// Defines or replaces a macro (both texts already decoded). -1 without a pattern or an
// action (an empty pattern counts as none); 1 with "Too many macros!" when 255 are in use
// and the pattern is new; else 0.
int define_macro(const char* pattern, const char* action);
// The macro with exactly that pattern, -1 when none.
int lookup_macro_pattern(const char* keys);

// Replaces the action of one key in a key set (none removes it). -1 for a bad set or key 0.
int define_keymap(int set, uint8_t key, const char* action);
