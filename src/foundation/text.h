#pragma once
// Bounded text buffers, case-blind comparison and the shared character classes.
#include <cstddef>
#include <cstdint>

enum char_class_bits : uint8_t {
    char_space = 0x01,
    char_upper = 0x02,
    char_lower = 0x04,
    char_punct = 0x08,
    char_control = 0x10,
    char_digit = 0x20,
    char_vowel = 0x40,
};
constexpr uint8_t char_printable = char_space | char_upper | char_lower | char_punct | char_digit;

struct char_class_entry {
    uint8_t upper;
    uint8_t lower;
    uint8_t bits;
};
extern const char_class_entry char_class_table[256];

inline uint8_t char_bits(int c) { return char_class_table[static_cast<uint8_t>(c)].bits; }
inline char char_to_upper(int c) { return static_cast<char>(char_class_table[static_cast<uint8_t>(c)].upper); }
inline char char_to_lower(int c) { return static_cast<char>(char_class_table[static_cast<uint8_t>(c)].lower); }

// Copies at most size-1 characters and terminates; returns the source length.
size_t copy_bounded(char* dest, const char* src, size_t size);
// Appends text after the buffer's text (its end searched from known_end when given); returns the new end.
char* append_bounded(char* buf, char* known_end, const char* text, size_t size);
bool has_prefix(const char* text, const char* prefix);
int compare_nocase(const char* a, const char* b);
int compare_nocase_n(const char* a, const char* b, size_t n);
bool is_vowel_letter(int c);
int32_t convert_pounds_to_kilograms(int32_t weight);
