#pragma once
// Monster themes: limits on the races that a themed room, a vault letter, a room of chambers
// or a whole level draws (symbols, flag bits, breaths, colours, uniques). A theme is installed
// as the race restriction hook of monster allocation and dropped again after its batch of
// picks.
#include <cstdint>

constexpr int theme_colour_count = 4;
constexpr int theme_symbol_capacity = 10;  // the terminating zero included
constexpr int theme_name_capacity = 32;
constexpr int pit_theme_band_count = 12;
constexpr int pit_theme_code_count = 13;

struct monster_theme_record {
    uint32_t flag_mask;    // the race's third flag word must share a bit; 0 no limit
    uint32_t breath_mask;  // the race's breath word (first spell word) must be exactly this; 0 none
    uint8_t colours[theme_colour_count];  // the race's colour is a nonzero one; first 0 no limit
    char symbols[theme_symbol_capacity];  // the race's symbol is one of these; empty no limit
    uint8_t uniques_allowed;              // a unique then passes one time in five
    char name[theme_name_capacity];       // what the theme is called, until the next one
};
extern monster_theme_record monster_theme_state;

// Theme codes of pits and rooms of chambers by depth band (band 1 first).
extern const char pit_theme_symbols[pit_theme_band_count][pit_theme_code_count + 1];

// The breaths of acid, lightning, fire, cold and poison: the multihued set.
constexpr uint32_t five_basic_breaths = 0x1F00;

// Sets the theme of the code for monsters of the level and installs theme_monster_ok over the
// allocation table; ordered tells whether the theme suits an ordered pit (some codes leave it
// as it was). The theme's name, kept in monster_theme_state; none when "*" found no race (then
// nothing is installed). Code 0 removes any theme and is "misc".
const char* choose_monster_theme(char code, int level, bool* ordered, bool uniques_allowed);

// Whether the race passes the current theme. On a themed level of type 1 only elemental races
// do, whatever the theme.
bool theme_monster_ok(int race);
// Demons of U and u, races named for fire, hell, frost, cold, acid, water or energy, and
// races breathing acid, lightning, fire or cold.
bool is_elemental_race(int race);

// Clears every limit; uniques are allowed or not.
void clear_monster_theme(bool uniques_allowed);
// Installs theme_monster_ok over the allocation table, or takes any hook away.
void install_monster_theme();
void drop_monster_theme();
// The theme of a vault letter: races of exactly that symbol, uniques allowed, installed.
void set_symbol_theme(char symbol);
