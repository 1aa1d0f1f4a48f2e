/*
 * Keeps the front end's settings in memory as a list of section, name and value entries, and moves
 * them between the file's text and the program's own variables. read_settings_file fills a list by
 * way of parse_settings; load_front_end_settings reads front_end_settings, so that list must be
 * filled first or the fallbacks apply. save_front_end_settings puts the current values back into
 * the same list, and write_settings_file turns a list into text on disk. Entries nobody asks for
 * stay in the list and go out again with the rest.
 */
#include "frontend/settings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/text.h"
#include "frontend/font_sizes.h"
#include "frontend/front_end.h"
#include "frontend/term_window.h"
#include "interface/display_flags.h"
#include "interface/player_link.h"
#include "data/startup.h"
#include "platform/files.h"

settings_file front_end_settings;

namespace {

constexpr char term_section[] = "Term-0";
// Limits of a cell's side in pixels, applied to TileWid and TileHgt when they are loaded.
constexpr long tile_side_least = 4, tile_side_most = 64;

// The '\r' in the set lets lines ending in "\r\n" read like plain ones. A blank string returns
// early, since there is no start to cut from.
std::string trim(const std::string& s) {
    size_t start = s.find_first_not_of(" \t\r");
    if (start == std::string::npos) return {};
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(start, end + 1 - start);
}

bool same_name(const std::string& a, const char* b) { return compare_nocase(a.c_str(), b) == 0; }

// The first match wins. The pointer leads into the entries vector, so adding an entry can leave it
// dangling; use it before any push_back.
settings_entry* find_entry(settings_file* settings, const char* section, const char* name) {
    for (settings_entry& e : settings->entries)
        if (same_name(e.section, section) && same_name(e.name, name)) return &e;
    return nullptr;
}

long clamp(long value, long least, long most) {
    return value < least ? least : value > most ? most : value;
}

uint8_t read_flag(const char* section, const char* name, long fallback) {
    return read_setting_int(section, name, fallback) ? 1 : 0;
}

// 24 bytes hold the longest 64-bit value, 20 characters with its sign, and the terminator.
void write_int(const char* section, const char* name, long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    write_setting_string(section, name, text);
}

}  // namespace

// A name repeated within its section overwrites the earlier value in place, so the list holds one
// entry for each section and name, at the position of the first.
void parse_settings(const char* text, size_t length, settings_file* out) {
    out->entries.clear();
    std::string section;
    size_t at = 0;
    while (at < length) {
        const void* newline = std::memchr(text + at, '\n', length - at);
        // A last line without a newline ends at length; at then becomes length + 1 and the loop
        // stops.
        size_t end = newline ? static_cast<size_t>(static_cast<const char*>(newline) - text) : length;
        std::string line = trim(std::string(text + at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            // "[]" has its bracket at position 1 and counts as broken; "[ ]" passes this test but
            // trims to an empty name, with the same result.
            size_t close = line.find(']');
            // A broken header leaves its lines out of every section.
            section = close != std::string::npos && close > 1 ? trim(line.substr(1, close - 1)) : std::string();
            continue;
        }
        // The first '=' splits the line, so "a=b=c" gives the name "a" and the value "b=c".
        size_t equals = line.find('=');
        if (section.empty() || equals == std::string::npos || equals == 0) continue;
        // Names are compared as C strings, which a zero byte would cut short, so such a line is
        // dropped whole.
        if (line.find('\0') != std::string::npos) continue;
        std::string name = trim(line.substr(0, equals));
        if (name.empty()) continue;
        std::string value = trim(line.substr(equals + 1));
        settings_entry* old = find_entry(out, section.c_str(), name.c_str());
        if (old)
            old->value = value;
        else
            out->entries.push_back({section, name, value});
    }
}

// Sections come out in the order of their first entry, with all their entries gathered under one
// header spelled as that entry spells it, even when the list mixes sections.
std::string format_settings(const settings_file& settings) {
    std::vector<std::string> sections;
    for (const settings_entry& e : settings.entries) {
        bool known = false;
        for (const std::string& s : sections) known = known || compare_nocase(s.c_str(), e.section.c_str()) == 0;
        if (!known) sections.push_back(e.section);
    }
    std::string out;
    for (const std::string& s : sections) {
        if (!out.empty()) out += '\n';
        out += "[" + s + "]\n";
        for (const settings_entry& e : settings.entries)
            if (compare_nocase(s.c_str(), e.section.c_str()) == 0) out += e.name + "=" + e.value + "\n";
    }
    return out;
}

// Clearing out before the open means that each failure below leaves an empty list and no stale
// entries.
void read_settings_file(const char* path, settings_file* out) {
    out->entries.clear();
    int file = platform_open_existing_file(path, platform_open_read);
    if (file < 0) return;
    int64_t size = platform_file_size(file);
    std::string text;
    // A settings file is small; anything huge is not ours.
    bool ok = size >= 0 && size <= (1 << 20);
    if (ok) {
        text.resize(static_cast<size_t>(size));
        ok = platform_read_exactly(file, text.data(), text.size());
    }
    platform_close_file(file);
    if (ok) parse_settings(text.data(), text.size(), out);
}

bool write_settings_file(const char* path, const settings_file& settings) {
    std::string text = format_settings(settings);
    std::string temporary = std::string(path) + ".tmp";
    // Clears away a temporary left by an interrupted run before a new one is created under the
    // same name.
    platform_delete_file(temporary.c_str());
    int file = platform_create_new_file(temporary.c_str(), 0644);
    if (file < 0) return false;
    bool ok = platform_write_exactly(file, text.data(), text.size());
    // The close stands before "&& ok" so that the file is closed even when the write failed.
    ok = platform_close_file(file) && ok;
    // The rename runs after a complete write and a good close; until then the old file at path is
    // untouched.
    ok = ok && platform_rename_file(temporary.c_str(), path);
    if (!ok) platform_delete_file(temporary.c_str());
    return ok;
}

// The fallback goes into the buffer first and stays there when the entry is missing. An entry with
// an empty value also returns 0 but leaves the buffer empty, so the result alone does not tell the
// two apart.
int read_setting_string(const char* section, const char* name, const char* fallback, char* buffer,
                        size_t size) {
    copy_bounded(buffer, fallback ? fallback : "", size);
    const settings_entry* e = find_entry(&front_end_settings, section, name);
    if (!e) return 0;
    copy_bounded(buffer, e->value.c_str(), size);
    return static_cast<int>(std::strlen(buffer));
}

// The whole value must be a number: "12" gives 12, "-5" gives 0, while "12x" and an empty value
// give the fallback.
long read_setting_int(const char* section, const char* name, long fallback) {
    const settings_entry* e = find_entry(&front_end_settings, section, name);
    if (!e) return fallback;
    const char* text = e->value.c_str();
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end) return fallback;
    return value < 0 ? 0 : value;
}

void write_setting_string(const char* section, const char* name, const char* text) {
    if (!text) return;
    settings_entry* e = find_entry(&front_end_settings, section, name);
    if (e)
        e->value = text;
    else
        front_end_settings.entries.push_back({section, name, text});
}

// The window record's present values serve as fallbacks for several settings, so the caller sets
// its defaults before this runs.
void load_front_end_settings() {
    // The clamp comes before the narrowing to a byte: 256 becomes 3 here, where a bare cast would
    // make it 0.
    graphics_mode = static_cast<uint8_t>(clamp(read_setting_int(settings_main_section, "Graphics", 0), 0, 3));
    triple_tile_flag = read_flag(settings_main_section, "Trptile", 0);
    double_tile_flag = read_flag(settings_main_section, "Dbltile", 0);
    big_tile_flag = read_flag(settings_main_section, "Bigtile", 0);
    gamma_setting = static_cast<int>(clamp(read_setting_int(settings_main_section, "Gamma", 0), 0, INT32_MAX));

    term_window& w = main_term_window;
    w.visible = read_flag(term_section, "Visible", w.visible);
    w.maximized = read_flag(term_section, "Maximized", w.maximized);
    char font[256];
    read_setting_string(term_section, "Font", default_font_file, font, sizeof font);
    front_end_state.title_bar_shown = read_flag(term_section, "TitleBar", 1);
    front_end_state.command_bar_shown = read_flag(term_section, "MacroBar", 1);
    small_screen_flag = read_flag(term_section, "SmallScreen", 0);
    front_end_state.sixteen_colour_font = read_flag(term_section, "16Colors", 0);
    w.bizarre = read_flag(term_section, "Bizarre", w.bizarre);
    int width = 0, height = 0;
    // A name such as "10X20.FON" gives 10 and 20, which serve below as the fallbacks for TileWid
    // and TileHgt.
    read_font_size_from_name(font, &width, &height, w.font_file, sizeof w.font_file);
    // A name without a size: the font file says it.
    if ((width <= 0 || height <= 0) && !font_folder.empty() && w.font_file[0])
        measure_font_file((font_folder + "/" + w.font_file).c_str(), &width, &height);
    // An explicit TileWid beats the font's width. When neither gives a size the fallback is 0,
    // which the clamp raises to 4.
    w.cell_width = static_cast<int>(clamp(read_setting_int(term_section, "TileWid", width), tile_side_least, tile_side_most));
    w.cell_height = static_cast<int>(clamp(read_setting_int(term_section, "TileHgt", height), tile_side_least, tile_side_most));
    front_end_state.font_bitmaps_loaded = 1;
    front_end_state.cell_width = w.cell_width;
    front_end_state.cell_height = w.cell_height;
    // read_setting_int turns negative numbers into 0, so a position left of or above the origin
    // loads as 0.
    w.position_x = static_cast<int>(read_setting_int(term_section, "PositionX", w.position_x));
    w.position_y = static_cast<int>(read_setting_int(term_section, "PositionY", w.position_y));
    choose_font_index();
}

// Gamma, Maximized and the window position are not written here; their entries keep the values
// they were loaded with.
bool save_front_end_settings(const char* path) {
    write_int(settings_main_section, "Graphics", graphics_mode);
    write_int(settings_main_section, "Trptile", triple_tile_flag ? 1 : 0);
    write_int(settings_main_section, "Dbltile", double_tile_flag ? 1 : 0);
    write_int(settings_main_section, "Bigtile", big_tile_flag ? 1 : 0);
    const term_window& w = main_term_window;
    write_int(term_section, "Visible", w.visible ? 1 : 0);
    // A run without a window loads no font and keeps the one the settings named.
    const char* font = w.font_name[0] ? w.font_name : w.font_file[0] ? w.font_file : fallback_font_file;
    write_setting_string(term_section, "Font", font);
    write_int(term_section, "16Colors", front_end_state.sixteen_colour_font);
    write_int(term_section, "TitleBar", front_end_state.title_bar_shown);
    write_int(term_section, "MacroBar", front_end_state.command_bar_shown);
    write_int(term_section, "SmallScreen", small_screen_flag);
    write_int(term_section, "Bizarre", w.bizarre ? 1 : 0);
    write_int(term_section, "TileWid", w.cell_width);
    write_int(term_section, "TileHgt", w.cell_height);
    // With a null path the list in memory is updated and the result is true.
    return !path || write_settings_file(path, front_end_settings);
}
