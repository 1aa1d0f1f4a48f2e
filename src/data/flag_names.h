// Names of the flag bits and codes used by the data files. A name's position
// in its table is its bit number or code, so the order is part of the format.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int flag_names_per_word = 32;

// Object flags: flags1, flags2 and flags3 of kinds, artifacts, ego items,
// set elements and player races.
inline constexpr int object_flag_word_count = 3;
extern const char* const object_flag_names[object_flag_word_count][flag_names_per_word];

// Monster flags: three flag words (0..2) then four spell words (3..6).
inline constexpr int monster_flag_word_count = 3;
inline constexpr int monster_spell_word_count = 4;
extern const char* const monster_flag_names[monster_flag_word_count + monster_spell_word_count]
                                           [flag_names_per_word];

// Blow methods and effects; position 0 is the empty name, the tables end in null.
inline constexpr int blow_method_count = 25;
inline constexpr int blow_effect_count = 29;
extern const char* const blow_method_names[blow_method_count + 1];
extern const char* const blow_effect_names[blow_effect_count + 1];

// Specialties (0..127), race specials (128..159), class specials (192..223)
// and NO_SPECIALTY (255); unused positions hold "XXX".
inline constexpr int player_special_count = 256;
inline constexpr int race_special_first = 128;
inline constexpr int class_special_first = 192;
inline constexpr int no_specialty = 255;
extern const std::array<const char*, player_special_count> player_special_names;

// Position of word among names[first..end), or -1. Exact and case-sensitive;
// the first match wins.
int find_flag_name(const char* const* names, int first, int end, const char* word);

// Looks word up in table_count tables of 32 names in order. On a match sets
// *table to the table's number and returns the bit; otherwise returns -1.
int find_flag_in_tables(const char* const (*tables)[flag_names_per_word], int table_count,
                        const char* word, int* table);

// Sets the bit named by word in one of words[0..table_count). False when no
// table holds the word (nothing is changed then).
bool set_flag_by_name(const char* const (*tables)[flag_names_per_word], int table_count,
                      uint32_t* const* words, const char* word);

// Sets the object flag named by word in flags1, flags2 or flags3.
bool set_object_flag_by_name(uint32_t& flags1, uint32_t& flags2, uint32_t& flags3,
                             const char* word);
