#pragma once
// Shapechanges: the player's animal and monster forms and the normal form; and the menu of
// the elemental brands a caster may lay on the weapon for a while.
#include <cstdint>

#include "interface/player_record.h"

// The shape names of the messages, by shape_index ("" for the normal form).
extern const char* const shape_names[shape_count];

// Takes the shape (shape_normal back to the normal form) with its messages and the bonus,
// mana and shape work; a shape outside the table changes nothing.
void set_player_shape(int shape);

struct temporary_brand_row {
    const char* text;
    uint32_t brand;  // an attack_brand_ bit
};
constexpr int temporary_brand_count = 4;
extern const temporary_brand_row temporary_brand_table[temporary_brand_count];
constexpr int temporary_brand_turns = 200;

// How many brands the character's level offers: none below level 27, then one every seven
// levels, all four from level 48.
int temporary_brand_rows(int character_level);

// The brand menu; true when a brand was laid on the weapon. No rows: no menu, false.
bool choose_temporary_brand();

// The menu's row kind.
char brand_menu_tag(int row);
void show_brand_row(int row, bool at_cursor, int screen_row, int column, int width);
// Lays the row's brand for temporary_brand_turns; the left arrow key does not select.
bool apply_temporary_brand(int key, int row);
