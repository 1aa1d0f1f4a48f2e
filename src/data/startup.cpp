/*
 * Works out the folder paths the game reads from and hands them to the data loaders, the random
 * text lines and the preference lookup. build_lib_paths comes first: use_cache_folder then
 * replaces the cache path it set, and a later build puts the library's own data folder back. The
 * user data folder is kept apart in its own buffer, so it survives a rebuild of the library paths.
 * The store rows are turned from text into bytes while compiling, and the last two functions need
 * the limits and record tables loaded.
 */
#include "data/startup.h"

#include <cstring>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/message_line.h"
#include "interface/prefs.h"
#include "platform/files.h"

char* lib_dir = nullptr;
char* lib_edit_dir = nullptr;
char* lib_file_dir = nullptr;
char* lib_help_dir = nullptr;
char* lib_info_dir = nullptr;
char* lib_pref_dir = nullptr;
char* lib_xtra_dir = nullptr;
char* lib_user_dir = nullptr;
char* lib_apex_dir = nullptr;
char* lib_bone_dir = nullptr;
char* lib_data_dir = nullptr;
char* lib_save_dir = nullptr;

namespace {

struct lib_folder {
    char** path;
    const char* name;
};

const lib_folder lib_folders[] = {
    {&lib_edit_dir, "edit"}, {&lib_file_dir, "file"}, {&lib_help_dir, "help"}, {&lib_info_dir, "info"},
    {&lib_pref_dir, "pref"}, {&lib_xtra_dir, "xtra"}, {&lib_user_dir, "user"}, {&lib_apex_dir, "apex"},
    {&lib_bone_dir, "bone"}, {&lib_data_dir, "data"}, {&lib_save_dir, "save"},
};

// Store rows written as "tval:sval" pairs, "*n" repeating one.
struct stock_rows {
    uint8_t pairs[store_table_count][store_stock_pairs][2];
};

constexpr int read_number(const char*& p) {
    int n = 0;
    while (*p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
    return n;
}

// Returns the number of pairs written, or -1 when the text holds more than 32. "80:35*4 80:32*2"
// puts (80, 35) in slots 0 to 3 and (80, 32) in slots 4 and 5, and returns 6.
constexpr int fill_stock_row(uint8_t (&row)[store_stock_pairs][2], const char* text) {
    int at = 0;
    for (const char* p = text; *p;) {
        if (*p == ' ') {
            p++;
            continue;
        }
        int tval = read_number(p);
        p++;  // ':'
        int sval = read_number(p);
        int times = 1;
        if (*p == '*') {
            p++;
            times = read_number(p);
        }
        for (int i = 0; i < times; i++, at++) {
            if (at >= store_stock_pairs) return -1;
            row[at][0] = static_cast<uint8_t>(tval);
            row[at][1] = static_cast<uint8_t>(sval);
        }
    }
    return at;
}

// Repeats count towards the 32 pairs a filled row must hold: the last row has four groups of 3 + 2
// + 2 + 1 = 8. Adding a pair to a full row means taking one out.
constexpr const char* stock_texts[store_table_count] = {
    "80:35*4 80:32*2 80:33*2 80:39 80:38 39:0*4 39:1*2 77:0*6 5:0*2 16:1 17:1 18:1 20:1 20:4 35:1*3",
    "30:2*2 30:3*2 32:2*2 32:3 32:5 36:2*2 36:4*2 36:6*2 36:7*2 36:11*2 37:3 37:4 37:7 37:6 37:8 "
    "37:7 37:9 31:1*2 31:2 34:1 34:2 34:4 34:3",
    "23:4*2 23:5 23:7 23:8 23:10 23:11 23:12 23:16 23:17 23:18 23:20 23:21 23:25 22:2 22:5 22:8 "
    "22:10 22:11 22:28 22:22 19:2*2 19:12 19:13 19:23 16:1*2 17:1*2 18:1*2",
    "21:2 21:3 21:5*2 70:37 21:8*2 21:12 21:13*2 21:15 70:14 70:33 70:34 75:28 75:32 75:34 70:22 "
    "75:31 75:36 75:27 75:26 75:30 75:41 75:34 75:35*2 75:36*2 75:41*3",
    "70:17 70:18 70:16 70:9 70:10 70:12*2 70:24 70:8*3 70:36 70:25 70:11*2 70:28 70:29 70:30 "
    "70:22 70:32 70:11*4 70:42 75:32 75:42 75:43 75:44 75:45 75:46 75:47",
    "45:23 45:7 45:16 40:7 40:3 40:4 65:9 65:10 65:8 65:15 65:14 45:9 45:8 45:6 55:12 55:13 "
    "55:10 55:11 55:14 55:15 55:4*2 55:5*2 65:5 65:6 65:14 65:13 55:8 55:9 55:0 55:1",
    "",
    "",
    "90:0*3 90:1*2 90:2*2 90:3 91:0*3 91:1*2 91:2*2 91:3 92:0*3 92:1*2 92:2*2 92:3 "
    "93:0*3 93:1*2 93:2*2 93:3",
};

constexpr stock_rows build_stock_rows() {
    // Starts all zero, so rows 6 and 7 keep tval 0, which find_store_stock_kinds skips.
    stock_rows rows{};
    for (int s = 0; s < store_table_count; s++) {
        int filled = fill_stock_row(rows.pairs[s], stock_texts[s]);
        int expected = (s == 6 || s == 7) ? 0 : store_stock_pairs;
        // A throw reached during constant evaluation is a compile error, so a row with too few or
        // too many pairs stops the build.
        if (filled != expected) throw "a store row must hold 32 pairs";
    }
    return rows;
}

constexpr stock_rows stock = build_stock_rows();

}  // namespace

const uint8_t (&store_stock_table)[store_table_count][store_stock_pairs][2] = stock.pairs;

// ---- Paths --------------------------------------------------------------------------------

namespace {

// Preference files are looked up in the library's pref folder, then in the user data folder.
char user_data_dir[path_size];

}  // namespace

void release_lib_paths() {
    release_string(lib_dir);
    lib_dir = nullptr;
    for (const lib_folder& folder : lib_folders) {
        release_string(*folder.path);
        *folder.path = nullptr;
    }
    // These point at strings just released, so they are cleared with them rather than left
    // dangling.
    data_edit_folder = data_cache_folder = random_line_folder = nullptr;
    set_pref_folders("", "");
}

void build_lib_paths(const char* path) {
    // The old strings go first, so path must not be lib_dir or another of them.
    release_lib_paths();
    lib_dir = duplicate_string(path);
    for (const lib_folder& folder : lib_folders) {
        char joined[path_size];
        // No separator is added: "lib/" and "edit" give "lib/edit", so path has to end with '/'.
        format_to_buffer(joined, sizeof joined, "%s%s", path, folder.name);
        *folder.path = duplicate_string(joined);
    }
    data_edit_folder = lib_edit_dir;
    data_cache_folder = lib_data_dir;
    random_line_folder = lib_file_dir;
    set_pref_folders(lib_pref_dir, user_data_dir);
}

bool use_cache_folder(const char* folder) {
    if (!platform_make_folders(folder)) return false;
    release_string(lib_data_dir);
    lib_data_dir = duplicate_string(folder);
    // The loaders share this string instead of owning a copy, so the pointer has to follow the
    // replacement.
    data_cache_folder = lib_data_dir;
    return true;
}

void use_user_data_folder(const char* folder) {
    user_data_dir[0] = '\0';
    // A path too long for the buffer leaves no user folder at all, rather than a shortened path to
    // some other place.
    if (folder && std::strlen(folder) < sizeof user_data_dir) copy_bounded(user_data_dir, folder, sizeof user_data_dir);
    set_pref_folders(lib_pref_dir, user_data_dir);
}

bool user_data_file_path(char* out, size_t size, const char* name) {
    if (!size) return false;
    out[0] = '\0';
    // The 1 is for the separator, and >= leaves room for the ending zero: a 10-character folder
    // with "scores.raw" makes 21 characters and needs a size of 22.
    if (!user_data_dir[0] || std::strlen(user_data_dir) + 1 + std::strlen(name) >= size) return false;
    join_path(out, size, user_data_dir, name);
    return true;
}

bool score_file_path(char* out, size_t size) { return user_data_file_path(out, size, "scores.raw"); }

bool bones_folder_path(char* out, size_t size) { return user_data_file_path(out, size, "bone"); }

// ---- Screens ------------------------------------------------------------------------------

void show_start_up_status(const char* text) {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    term_erase_cells(0, height - 1, width);
    int length = static_cast<int>(std::strlen(text));
    // A 20-character text on 80 columns starts at column 30; one of 79 or more starts at 0, so a
    // long text does not get a negative column.
    int column = length < width - 1 ? (width - length) / 2 : 0;
    term_put_text_at(column, height - 1, -1, colour_white, text);
    term_refresh();
}

void fail_missing_lib_directory(const char* text) {
    show_warning(text);
    show_warning("The 'lib' directory is probably missing or broken.");
    show_warning("Perhaps the archive was not extracted correctly.");
    show_warning("See the 'README' file for more information.");
    stop_with_error("Fatal Error.");
}

// ---- Stores and item sets -----------------------------------------------------------------

int find_store_stock_kinds(int store, int16_t* kinds, int capacity) {
    int found = 0;
    if (store < 0 || store >= store_table_count || !limits) return 0;
    for (int i = 0; i < store_stock_pairs && found < capacity; i++) {
        int tval = store_stock_table[store][i][0], sval = store_stock_table[store][i][1];
        if (!tval) continue;
        // Kind 0 is never matched. A pair repeated in the row finds the same kind again, so kinds
        // can hold duplicates.
        for (int k = 1; k < limits->object_kind_count; k++) {
            if (object_kind_table[k].tval == tval && object_kind_table[k].sval == sval) {
                kinds[found++] = static_cast<int16_t>(k);
                break;
            }
        }
    }
    return found;
}

void link_set_items_to_artifacts() {
    for (int s = 0; s < limits->set_item_count; s++) {
        const set_item& set = set_item_table[s];
        for (int i = 0; i < set.item_count && i < set_element_slots; i++) {
            int a = set.elements[i].artifact;
            // An artifact listed in two sets ends up with the later one.
            if (a < limits->artifact_count) artifact_table[a].set_index = static_cast<uint8_t>(s);
        }
    }
}
