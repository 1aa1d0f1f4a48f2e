/*
 * Maps special keys to scan codes and back, and spells a key press as the byte sequence that
 * trigger lines are matched against. The table is the only data; the reverse lookup searches it,
 * while the sequence builder takes any scan code.
 */
#include "platform/scan_codes.h"

// Indexed by special_key, so the rows must keep the order of that enum.
const scan_code_entry scan_code_table[special_key_count] = {
    {"F1", 0x3B},     {"F2", 0x3C},     {"F3", 0x3D},   {"F4", 0x3E},    {"F5", 0x3F},
    {"F6", 0x40},     {"F7", 0x41},     {"F8", 0x42},   {"F9", 0x43},    {"F10", 0x44},
    {"F11", 0x57},    {"F12", 0x58},    {"Home", 0x47}, {"PgUp", 0x49},  {"End", 0x4F},
    {"PgDn", 0x51},   {"Ins", 0x52},    {"Del", 0x53},  {"Up", 0x48},    {"Left", 0x4B},
    {"Right", 0x4D},  {"Down", 0x50},
    {"F13", 0x64},    {"F14", 0x65},    {"F15", 0x66},  {"F16", 0x67},   {"F17", 0x68},
    {"F18", 0x69},    {"F19", 0x6A},    {"F20", 0x6B},  {"F21", 0x6C},   {"F22", 0x6D},
    {"F23", 0x6E},    {"F24", 0x76},    {"Clear", 0x4C}, {"PrtScr", 0x37}, {"Pause", 0x45},
};

// Control with F1 (0x3B) gives 0x1F, C, x, 3, B, 0x0D and returns 6.
size_t build_trigger_sequence(char* buf, size_t size, uint8_t modifiers, uint8_t scan_code) {
    char sequence[12];
    size_t n = 0;
    sequence[n++] = 0x1F;
    if (modifiers & key_mod_control) sequence[n++] = 'C';
    if (modifiers & key_mod_shift) sequence[n++] = 'S';
    if (modifiers & key_mod_alt) sequence[n++] = 'A';
    sequence[n++] = 'x';
    sequence[n++] = "0123456789ABCDEF"[scan_code >> 4];
    sequence[n++] = "0123456789ABCDEF"[scan_code & 15];
    sequence[n++] = 0x0D;
    // Needs room for the ending zero too; otherwise buf becomes an empty string, never a partial
    // sequence.
    if (size < n + 1) {
        if (size) buf[0] = 0;
        return 0;
    }
    for (size_t i = 0; i < n; i++) buf[i] = sequence[i];
    buf[n] = 0;
    return n;
}

special_key find_special_key_by_scan_code(uint8_t scan_code) {
    for (int k = 0; k < special_key_count; k++)
        if (scan_code_table[k].scan_code == scan_code) return static_cast<special_key>(k);
    return special_key_count;
}
