/*
 * Builds the list of font sizes from the names of a folder's bitmap files and tells which sizes
 * and kinds of font can be chosen. The scan merges files of one size into one entry,
 * choose_font_index picks the entry for the current cell size, and the greyed tests compare
 * against that pick. A new scan must therefore be followed by a new choice. Everything is judged
 * by file names; no bitmap is opened.
 */
#include "frontend/font_sizes.h"

#include <cstring>
#include <string>

#include "foundation/text.h"
#include "platform/files.h"

namespace {

// A decimal number at p (at most four digits) up to one of the stop characters.
bool read_side(const std::string& s, size_t* at, const char* stops, int* value) {
    *value = 0;
    // The digit loop ends after four digits, so in "12345x" the next character is '5', no stop
    // character, and the name is refused.
    size_t start = *at;
    while (*at < s.size() && s[*at] >= '0' && s[*at] <= '9' && *at - start < 4) *value = *value * 10 + (s[(*at)++] - '0');
    return *at > start && *at < s.size() && std::strchr(stops, s[*at]);
}

struct scan_state {
    int bitmaps;
};

bool visit_bitmap(const char* name, void* context) {
    size_t n = std::strlen(name);
    if (n < 4 || compare_nocase(name + n - 4, ".bmp") != 0) return true;
    // Counted before the name is parsed, so a folder holding only other bitmaps still makes the
    // scan return 0.
    static_cast<scan_state*>(context)->bitmaps++;
    font_size_entry entry{};
    if (!parse_font_bitmap_name(name, &entry)) return true;
    for (font_size_entry& known : front_end_state.font_size_list) {
        if (known.width != entry.width || known.height != entry.height) continue;
        // Flags of files of one size add up: font_8x16.bmp and colors_8x16.bmp give one entry with
        // both set.
        known.has_font |= entry.has_font;
        known.has_colors |= entry.has_colors;
        known.is_16_colour |= entry.is_16_colour;
        return true;
    }
    front_end_state.font_size_list.push_back(entry);
    return true;
}

}  // namespace

// "font_8x16.bmp" gives 8 by 16 with has_font, and "font_8x16_16.bmp" the same size with
// is_16_colour instead. On false the entry may be partly filled.
bool parse_font_bitmap_name(const char* name, font_size_entry* entry) {
    *entry = font_size_entry{};
    std::string s = name;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    size_t at = s.find('_');
    if (at == std::string::npos) return false;
    std::string kind = s.substr(0, at);
    if (kind == "colors") entry->has_colors = 1;
    else if (kind == "font") entry->has_font = 1;
    else return false;
    at++;
    int width = 0, height = 0;
    if (!read_side(s, &at, "x", &width)) return false;
    at++;
    if (!read_side(s, &at, "_.", &height)) return false;
    if (s[at] == '_') {
        if (s.compare(at, 4, "_16.") != 0) return false;
        entry->is_16_colour = 1;
        // A 16-colour file must not pass for the font half of a plain pair.
        entry->has_font = 0;
    }
    if (width <= 0 || height <= 0) return false;
    entry->width = width;
    entry->height = height;
    return true;
}

int scan_font_bitmaps(const char* folder) {
    front_end_state.font_size_list.clear();
    scan_state state{0};
    platform_list_files(folder, visit_bitmap, &state);
    return state.bitmaps ? 0 : -1;
}

void choose_font_index() {
    front_end_record& s = front_end_state;
    // Entry 0 stands when no size matches the current cells.
    s.chosen_font_index = 0;
    for (size_t i = 0; i < s.font_size_list.size(); i++) {
        if (s.font_size_list[i].width == s.cell_width && s.font_size_list[i].height == s.cell_height) {
            s.chosen_font_index = static_cast<int>(i);
            break;
        }
    }
    if (s.font_size_list.empty()) return;
    const font_size_entry& e = s.font_size_list[static_cast<size_t>(s.chosen_font_index)];
    bool plain = e.has_font && e.has_colors;
    // The wanted kind is kept when the entry has it; otherwise the flag moves to the kind it does
    // have, and an entry with neither leaves the flag alone.
    if ((s.sixteen_colour_font && e.is_16_colour) || (!s.sixteen_colour_font && plain)) return;
    if (plain) s.sixteen_colour_font = 0;
    else if (e.is_16_colour) s.sixteen_colour_font = 1;
}

namespace {

bool has_plain_bitmaps(const font_size_entry& e) { return e.has_font && e.has_colors; }

const font_size_entry* chosen_entry() {
    const front_end_record& s = front_end_state;
    if (s.chosen_font_index < 0 || static_cast<size_t>(s.chosen_font_index) >= s.font_size_list.size()) return nullptr;
    return &s.font_size_list[static_cast<size_t>(s.chosen_font_index)];
}

}  // namespace

bool font_size_item_greyed(int index) {
    const front_end_record& s = front_end_state;
    if (index < 0 || static_cast<size_t>(index) >= s.font_size_list.size()) return true;
    // The size in use is not greyed, even when its files lack the current kind.
    if (index == s.chosen_font_index) return false;
    const font_size_entry& e = s.font_size_list[static_cast<size_t>(index)];
    return s.sixteen_colour_font ? !e.is_16_colour : !has_plain_bitmaps(e);
}

bool sixteen_colour_item_greyed() {
    const font_size_entry* e = chosen_entry();
    if (!e) return true;
    // Tests the kind the switch would lead to, not the one in use.
    return front_end_state.sixteen_colour_font ? !has_plain_bitmaps(*e) : !e->is_16_colour;
}
