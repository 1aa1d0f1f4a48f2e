/*
 * Compares text without regard to case, tests prefixes and vowels, and rounds weights, while
 * bounded copying and appending go straight to the platform layer.
 */
#include "foundation/text.h"

#include <cctype>
#include <cstring>

#include "platform/files.h"

size_t copy_bounded(char* dest, const char* src, size_t size) { return platform_copy_text(dest, src, size); }

char* append_bounded(char* buf, char* known_end, const char* text, size_t size) {
    return platform_append_text(buf, known_end, text, size);
}

// An empty prefix matches any text, and a shorter text fails at its terminator.
bool has_prefix(const char* text, const char* prefix) {
    while (*prefix) {
        if (*text++ != *prefix++) return false;
    }
    return true;
}

int compare_nocase(const char* a, const char* b) {
    for (;; a++, b++) {
        int ca = std::toupper(static_cast<unsigned char>(*a));
        int cb = std::toupper(static_cast<unsigned char>(*b));
        if (ca != cb) return ca - cb;
        if (!ca) return 0;
    }
}

int compare_nocase_n(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; i++) {
        // Signed bytes put characters from 0x80 up before ASCII, whereas compare_nocase puts them
        // after it.
        signed char ca = static_cast<signed char>(std::toupper(static_cast<unsigned char>(a[i])));
        signed char cb = static_cast<signed char>(std::toupper(static_cast<unsigned char>(b[i])));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!a[i]) break;
    }
    return 0;
}

bool is_vowel_letter(int c) {
    switch (c) {
    case 'A': case 'E': case 'I': case 'O': case 'U':
    case 'a': case 'e': case 'i': case 'o': case 'u':
        return true;
    default:
        return false;
    }
}

int32_t convert_pounds_to_kilograms(int32_t weight) {
    int32_t v = weight * 10;
    int32_t q = v / 22;
    // Rounds to nearest for weights from zero up: 15 gives 150 / 22 = 6, remainder 18, so 7.
    return q + ((v - 22 * q) > 10 ? 1 : 0);
}
