/*
 * Works out the upper case, lower case and class bits of all 256 byte values at compile time and
 * exposes them as one plain array indexed by the byte. entry_of pairs the cases and takes the bits
 * from class_of, build_table runs it over the whole range, and the macros copy the result out.
 */
#include <array>

#include "foundation/text.h"

namespace {

constexpr bool in(int c, int lo, int hi) { return c >= lo && c <= hi; }

// Only letters combine bits: a case, and char_vowel where it applies. Bytes that match no test,
// such as 0 and 0x80, get 0.
constexpr uint8_t class_of(int c) {
    if (c == ' ') return char_space;
    if (in(c, 0x01, 0x14) || c == 0x7F || in(c, 0xA8, 0xAE)) return char_control;
    if (in(c, 0x21, 0x2F) || in(c, 0x3C, 0x40) || in(c, 0x5B, 0x60) || in(c, 0x7B, 0x7E) ||
        in(c, 0xA1, 0xA7) || c == 0xBF)
        return char_punct;
    if (in(c, 0x30, 0x3B)) return char_digit;
    uint8_t bits = 0;
    // 0xD7 and 0xF7 are the multiplication and division signs amid the Latin-1 letters, so they
    // get no case.
    if (in(c, 'A', 'Z') || (in(c, 0xC0, 0xDE) && c != 0xD7)) bits = char_upper;
    if (in(c, 'a', 'z') || (in(c, 0xDF, 0xFF) && c != 0xF7)) bits = char_lower;
    if (bits) {
        bool vowel = c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'a' || c == 'e' ||
                     c == 'i' || c == 'o' || c == 'u' || in(c, 0xC0, 0xC6) || in(c, 0xC8, 0xCF) ||
                     in(c, 0xD2, 0xD6) || in(c, 0xD8, 0xDC) || in(c, 0xE0, 0xE6) || in(c, 0xE8, 0xEF) ||
                     in(c, 0xF2, 0xF6) || in(c, 0xF8, 0xFC);
        if (vowel) bits |= char_vowel;
    }
    return bits;
}

constexpr char_class_entry entry_of(int c) {
    int upper = c, lower = c;
    if (in(c, 'a', 'z')) upper = c - 32;
    else if (in(c, 'A', 'Z')) lower = c + 32;
    else if (in(c, 0xC0, 0xDE) && c != 0xD7) lower = c + 32;
    else if (in(c, 0xE0, 0xFE) && c != 0xF7) upper = c - 32;
    else if (c == 0xFF) upper = 'y';
    else if (c == 0x15) upper = lower = 0x16;
    return {static_cast<uint8_t>(upper), static_cast<uint8_t>(lower), class_of(c)};
}

constexpr std::array<char_class_entry, 256> build_table() {
    std::array<char_class_entry, 256> t{};
    for (int c = 0; c < 256; c++) t[c] = entry_of(c);
    return t;
}

constexpr auto table = build_table();

}  // namespace

// A C array cannot be initialised from a std::array, so the macros spell out its 256 elements.
const char_class_entry char_class_table[256] = {
#define CW_ROW(i) table[i]
#define CW_ROW8(i) CW_ROW(i), CW_ROW(i + 1), CW_ROW(i + 2), CW_ROW(i + 3), CW_ROW(i + 4), CW_ROW(i + 5), CW_ROW(i + 6), CW_ROW(i + 7)
#define CW_ROW64(i) CW_ROW8(i), CW_ROW8(i + 8), CW_ROW8(i + 16), CW_ROW8(i + 24), CW_ROW8(i + 32), CW_ROW8(i + 40), CW_ROW8(i + 48), CW_ROW8(i + 56)
    CW_ROW64(0), CW_ROW64(64), CW_ROW64(128), CW_ROW64(192)
#undef CW_ROW64
#undef CW_ROW8
#undef CW_ROW
};
