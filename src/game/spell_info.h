#pragma once
// The numbers shown beside each spell and rolled when it is cast: the failure chance, whether
// the character's level reaches it, its short info text, and the list of a book's spells that
// the object recall shows.
#include <cstddef>
#include <cstdint>

// Entries are indices into the class's spell list.
// Percent 0..100; 100 without a realm or for an entry outside the list.
int spell_fail_chance(int entry);
bool spell_level_reached(int entry);

// Long enough for every info text.
constexpr size_t spell_info_size = 32;
// The info text of the spell number (" dam 2d4" ...), "" when it has none.
void spell_info_text(char* buffer, size_t size, int spell_number);

// The entries of the player's book of that tval and sval: false for a book of another realm,
// an sval above 8, or no spell record. Starts that run backwards give no entries.
bool book_entry_range(int tval, int sval, int* first, int* count);

// How a spell row is coloured: too difficult, untried or cast, with its extra text.
struct spell_row_look {
    uint8_t name_colour;
    uint8_t text_colour;
    char text[spell_info_size];
};
void look_of_spell_row(spell_row_look* look, int entry, uint8_t title_colour);

// The book's name centred in its colour on the row, cleared from the column, and the column
// heads on the next row.
void draw_spell_list_heads(int tval, int sval, int row, int column);
// Draws the title, the column heads and each spell of the book from the row and column, and
// clears the row after the last; nothing for a book the player cannot read.
void print_spell_list(int tval, int sval, int row, int column);
