#pragma once
// Bracketed character names ("[eacute]", "[\"o]") that data, help and message texts use for
// the accented Latin-1 letters, and the folding of high bytes for plain output.
#include <cstdint>

struct char_escape {
    const char* name;
    uint8_t code;  // 0 ends the table
};
constexpr int char_escape_count = 124;
// Accent-and-letter pairs first (in code order), then the word names; ended by code 0.
extern const char_escape char_escape_table[char_escape_count + 1];

// How translated high bytes are folded afterwards.
enum char_fold_mode : int {
    char_fold_none = 0,  // high bytes stay
    char_fold_term = 1,   // as the terminal would show them
    char_fold_plain = 2,  // to plain letters and spaces
};

// The code of an exact (case-sensitive) name; 0 when unknown.
uint8_t lookup_char_escape(const char* name);
// Replaces each known bracketed name in the first 1023 characters by its code, in place;
// unknown names and unclosed brackets stay literal. Then folds every byte by the mode.
void translate_char_escapes(char* text, int fold_mode);
void fold_high_char(char* c, int fold_mode);
