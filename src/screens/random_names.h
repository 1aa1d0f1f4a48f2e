#pragma once
// Invented names: a letter-trigram model learned from a built-in word list, walked at random
// until it gives a name of the wanted length with a vowel in it.
#include <cstdint>

// The built-in lists: 1 the names of the world's legends, 2 magic-sounding words.
constexpr int name_list_legends = 1;
constexpr int name_list_magic = 2;
constexpr int name_list_none = 3;
constexpr int legend_word_count = 601;
constexpr int magic_word_count = 587;
extern const char* const legend_name_words[legend_word_count + 1];  // null-ended
extern const char* const magic_name_words[magic_word_count + 1];

// Rows by the two letters before a position (0-25 'a'-'z', 26 none); counters 0-25 count
// the next letter, 26 the end of the word, 27 the row's total.
constexpr int trigram_letters = 27;
constexpr int trigram_end = 26;
constexpr int trigram_total = 27;
using name_trigram_table = uint16_t[trigram_letters][trigram_letters][trigram_total + 1];

// The table the names are drawn from, and the list it was built from.
extern name_trigram_table name_trigrams;
extern int name_trigram_list;

// Adds the counts of every word of a null-ended list to the table.
void build_name_trigram_table(name_trigram_table& table, const char* const* words);
// Writes a name of minimum..maximum letters (at most size - 1) into out and returns its
// length; an unknown list, or a model that cannot go on, gives "" and 0.
int invent_random_name(int list, int minimum, int maximum, char* out, int size);
// Puts invent_random_name behind the name prompt's '*'.
void install_random_name_hook();
