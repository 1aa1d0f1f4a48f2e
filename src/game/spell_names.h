#pragma once
// Spell names and browsing descriptions by spell number, and the words and colours of the four
// realms of books.
#include <cstdint>

constexpr int spell_number_count = 287;
// An empty text for a number without a spell; "(blank)" for the empty pages of a realm.
extern const char* const spell_names[spell_number_count];
// One sentence for each named spell, at most 140 characters; empty for the rest.
extern const char* const spell_descriptions[spell_number_count];

// "" for a number outside the tables.
const char* spell_name_of(int spell_number);
const char* spell_description_of(int spell_number);

struct spell_realm {
    uint8_t book_tval;
    const char* word;  // "spell", "prayer" ...
    const char* verb;  // "cast", "pray" ...
    const char* book_word;
    const char* use_prompt;
    const char* use_nothing;
    const char* browse_prompt;
    const char* browse_nothing;
    const char* failure;
    uint8_t colour_low;   // title colour of svals 0..3
    uint8_t colour_high;  // and of 4..8
};

constexpr int spell_realm_count = 4;
extern const spell_realm spell_realms[spell_realm_count];

// The realm that reads books of the tval; none for any other.
const spell_realm* find_spell_realm(int book_tval);
// The realm word of the tval, "" for a tval of no realm.
const char* realm_word(int book_tval);
// The colour of a book's title: by realm and sval, white for a tval of no realm.
uint8_t book_title_colour(int book_tval, int sval);
