#pragma once
// Names of random artifacts: a line of a name file, or a word invented from the letter
// statistics of "names.txt"; and the artifact name block rebuilt from every artifact's name.
#include <cstddef>
#include <cstdint>

constexpr int first_invented_artifact = 210;
// The artifact byte of an object bounds the table at 256 records.
constexpr int invented_artifact_slots = 256 - first_invented_artifact;

// What a savefile keeps of a name, and so the longest a random name is made.
constexpr size_t random_artifact_name_longest = 63;
// The random records' names, record 210 first; the name block is built from them.
extern char random_artifact_names[invented_artifact_slots][random_artifact_name_longest + 1];

// Symbols 0..25 are the letters a..z, 26 the end of a word.
constexpr int name_symbol_count = 27;
constexpr int name_word_end = 26;
struct artifact_name_trigrams_record {
    uint32_t counts[name_symbol_count][name_symbol_count][name_symbol_count];
    uint32_t totals[name_symbol_count][name_symbol_count];
};
extern artifact_name_trigrams_record artifact_name_trigrams;
// Set when "names.txt" cannot be read or holds no word: names then come from the name files.
extern bool no_name_statistics;

// Counts the letter trigrams of "names.txt" in the random-line folder.
void learn_name_statistics();
// Reads the four name files of the random-line folder into fixed buffers, for the pass.
void load_artifact_name_files();
// An invented word of 5 to 9 letters, capitalised; false (out "") when the statistics cannot
// make one.
bool invent_artifact_word(char* out, size_t size);
// A line of the record's name file, or (with invent) an invented word when no line can be
// had; out is "" when neither is possible.
void pick_artifact_name_line(int index, char* out, size_t size, bool invent = true);
// "of Word" two times in three, else "'Word'".
void format_invented_name(char* out, size_t size, const char* word);
// The record's entry in random_artifact_names; none below 210.
char* random_artifact_name(int index);
void clear_random_artifact_name(int index);

// One new name block: offset 0 the empty text, then every artifact's name in index order (the
// fixed ones as they are now, the random ones from random_artifact_names); every record with
// a nonzero tval takes its name's offset, the others 0.
void rebuild_artifact_names();
