/*
 * Turns bracketed character names into single Latin-1 bytes and can then fold high bytes for
 * output that cannot show them. translate_char_escapes scans the text, asks lookup_escape_n for
 * the code of each bracketed name, builds the result in a local buffer and copies it back only if
 * something was replaced. Folding comes last, so it also reaches the bytes that the names have
 * just produced.
 */
#include "foundation/char_escapes.h"

#include <cstring>

#include "foundation/term.h"

const char_escape char_escape_table[char_escape_count + 1] = {
    {"`A", 0xC0}, {"'A", 0xC1}, {"^A", 0xC2}, {"~A", 0xC3}, {"\"A", 0xC4},
    {"*A", 0xC5}, {",C", 0xC7}, {"`E", 0xC8}, {"'E", 0xC9}, {"^E", 0xCA},
    {"\"E", 0xCB}, {"`I", 0xCC}, {"'I", 0xCD}, {"^I", 0xCE}, {"\"I", 0xCF},
    {"~N", 0xD1}, {"`O", 0xD2}, {"'O", 0xD3}, {"^O", 0xD4}, {"~O", 0xD5},
    {"\"O", 0xD6}, {"/O", 0xD8}, {"`U", 0xD9}, {"'U", 0xDA}, {"^U", 0xDB},
    {"\"U", 0xDC}, {"'Y", 0xDD}, {"`a", 0xE0}, {"'a", 0xE1}, {"^a", 0xE2},
    {"~a", 0xE3}, {"\"a", 0xE4}, {"*a", 0xE5}, {",c", 0xE7}, {"`e", 0xE8},
    {"'e", 0xE9}, {"^e", 0xEA}, {"\"e", 0xEB}, {"`i", 0xEC}, {"'i", 0xED},
    {"^i", 0xEE}, {"\"i", 0xEF}, {"~n", 0xF1}, {"`o", 0xF2}, {"'o", 0xF3},
    {"^o", 0xF4}, {"~o", 0xF5}, {"\"o", 0xF6}, {"/o", 0xF8}, {"`u", 0xF9},
    {"'u", 0xFA}, {"^u", 0xFB}, {"\"u", 0xFC}, {"'y", 0xFD}, {"\"y", 0xFF},
    {"iexcl", 0xA1}, {"euro", 0xA2}, {"pound", 0xA3}, {"curren", 0xA4}, {"yen", 0xA5},
    {"brvbar", 0xA6}, {"sect", 0xA7}, {"Agrave", 0xC0}, {"Aacute", 0xC1}, {"Acirc", 0xC2},
    {"Atilde", 0xC3}, {"Auml", 0xC4}, {"Aring", 0xC5}, {"Aelig", 0xC6}, {"Ccedil", 0xC7},
    {"Egrave", 0xC8}, {"Eacute", 0xC9}, {"Ecirc", 0xCA}, {"Euml", 0xCB}, {"Igrave", 0xCC},
    {"Iacute", 0xCD}, {"Icirc", 0xCE}, {"Iuml", 0xCF}, {"ETH", 0xD0}, {"Ntilde", 0xD1},
    {"Ograve", 0xD2}, {"Oacute", 0xD3}, {"Ocirc", 0xD4}, {"Otilde", 0xD5}, {"Ouml", 0xD6},
    {"Oslash", 0xD8}, {"Ugrave", 0xD9}, {"Uacute", 0xDA}, {"Ucirc", 0xDB}, {"Uuml", 0xDC},
    {"Yacute", 0xDD}, {"THORN", 0xDE}, {"szlig", 0xDF}, {"agrave", 0xE0}, {"aacute", 0xE1},
    {"acirc", 0xE2}, {"atilde", 0xE3}, {"auml", 0xE4}, {"aring", 0xE5}, {"aelig", 0xE6},
    {"ccedil", 0xE7}, {"egrave", 0xE8}, {"eacute", 0xE9}, {"ecirc", 0xEA}, {"euml", 0xEB},
    {"igrave", 0xEC}, {"iacute", 0xED}, {"icirc", 0xEE}, {"iuml", 0xEF}, {"eth", 0xF0},
    {"ntilde", 0xF1}, {"ograve", 0xF2}, {"oacute", 0xF3}, {"ocirc", 0xF4}, {"otilde", 0xF5},
    {"ouml", 0xF6}, {"oslash", 0xF8}, {"ugrave", 0xF9}, {"uacute", 0xFA}, {"ucirc", 0xFB},
    {"uuml", 0xFC}, {"yacute", 0xFD}, {"thorn", 0xFE}, {"yuml", 0xFF},
    {"", 0},
};

namespace {

constexpr size_t text_limit = 1023;  // characters scanned and kept
constexpr size_t name_limit = 79;    // characters of one bracketed name

// Takes a length because the name inside brackets has no terminating zero of its own. The scan
// stops at the entry with code 0, so no real entry may carry that code.
uint8_t lookup_escape_n(const char* name, size_t len) {
    if (len == 0) return 0;
    for (const char_escape* e = char_escape_table; e->code; e++) {
        // The check for a zero at len rejects mere beginnings: "eac" matches three characters of
        // "eacute", but the next one is 'u'. Case counts, as "ETH" is 0xD0 and "eth" is 0xF0.
        if (e->name[0] == name[0] && std::strncmp(e->name, name, len) == 0 && e->name[len] == '\0') return e->code;
    }
    return 0;
}

}  // namespace

uint8_t lookup_char_escape(const char* name) {
    return name ? lookup_escape_n(name, std::strlen(name)) : 0;
}

void translate_char_escapes(char* text, int fold_mode) {
    if (!text) return;
    size_t len = strnlen(text, text_limit);
    // Without folding, a text that has no '[' cannot change.
    if (fold_mode == char_fold_none && !std::memchr(text, '[', len)) return;
    // The result never outgrows the text, since a name with its brackets shrinks to one byte.
    char out[text_limit + 1];
    size_t n = 0;
    bool replaced = false;
    for (size_t i = 0; i < len;) {
        if (text[i] == '[') {
            size_t start = i + 1, end = start;
            while (end < len && text[end] != ']' && end - start < name_limit) end++;
            if (end < len && text[end] == ']') {
                if (uint8_t code = lookup_escape_n(text + start, end - start)) {
                    out[n++] = static_cast<char>(code);
                    i = end + 1;
                    replaced = true;
                    continue;
                }
            }
        }
        // An unknown or unclosed name gives up only its '[', and the scan resumes right behind it.
        // In "[x[eacute]" the name "x[eacute" is unknown, yet the inner "[eacute]" is still
        // replaced.
        out[n++] = text[i++];
    }
    // After a replacement the text ends at n, so anything beyond the first 1023 characters is cut
    // off. With no replacement the whole text stays.
    if (replaced) {
        std::memcpy(text, out, n);
        text[n] = '\0';
    }
    if (fold_mode != char_fold_none) {
        for (char* c = text; *c; c++) fold_high_char(c, fold_mode);
    }
}

void fold_high_char(char* c, int fold_mode) {
    if (!c) return;
    // Plain char may be signed, so the byte is made unsigned before it is compared and used as an
    // index.
    uint8_t byte = static_cast<uint8_t>(*c);
    if (fold_mode == char_fold_plain) {
        if (byte >= 0x80) *c = static_cast<char>(high_char_fold_table[byte - 0x80]);
    } else if (fold_mode == char_fold_term) {
        *c = static_cast<char>(term_translate_high_char(byte));
    }
}
