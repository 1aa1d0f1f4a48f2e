#include "data/startup.h"

#include <cstring>

#include "data/alloc_tables.h"
#include "data/chosen_records.h"
#include "data/cross_references.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/themed_levels.h"
#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "game/command_table.h"
#include "game/game_state.h"
#include "interface/display_flags.h"
#include "interface/intern.h"
#include "interface/key_buttons.h"
#include "interface/key_text.h"
#include "interface/macros.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/prefs.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "objects/autoinscriptions.h"
#include "objects/object_list.h"
#include "platform/files.h"
#include "screens/notes.h"
#include "screens/options.h"
#include "screens/options_menu.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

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
    stock_rows rows{};
    for (int s = 0; s < store_table_count; s++) {
        int filled = fill_stock_row(rows.pairs[s], stock_texts[s]);
        int expected = (s == 6 || s == 7) ? 0 : store_stock_pairs;
        if (filled != expected) throw "a store row must hold 32 pairs";
    }
    return rows;
}

constexpr stock_rows stock = build_stock_rows();

// Canvases of the character dump and sheet.
constexpr size_t dump_canvas_size = 80000;
constexpr size_t sheet_canvas_size = 4800;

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
    data_edit_folder = data_cache_folder = random_line_folder = nullptr;
    set_pref_folders("", "");
}

void build_lib_paths(const char* path) {
    release_lib_paths();
    lib_dir = duplicate_string(path);
    for (const lib_folder& folder : lib_folders) {
        char joined[path_size];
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
    data_cache_folder = lib_data_dir;
    return true;
}

void use_user_data_folder(const char* folder) {
    user_data_dir[0] = '\0';
    if (folder && std::strlen(folder) < sizeof user_data_dir) copy_bounded(user_data_dir, folder, sizeof user_data_dir);
    set_pref_folders(lib_pref_dir, user_data_dir);
}

bool user_data_file_path(char* out, size_t size, const char* name) {
    if (!size) return false;
    out[0] = '\0';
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

bool draw_picture_file(const char* path) {
    std::FILE* stream = open_stream(path, "r");
    if (!stream) return false;
    draw_picture_stream(stream);
    close_stream(stream);
    return true;
}

void draw_picture_stream(std::FILE* stream) {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    char line[data_line_size];
    int row = 0;
    // Text lines up to the first empty one, then mask lines for rows 0, 1, 2 ...
    while (read_text_line(stream, line, sizeof line) != text_line_end && line[0]) {
        if (row < height) term_put_text_at(0, row, width, colour_white, line);
        row++;
    }
    for (row = 0; row < height && read_text_line(stream, line, sizeof line) != text_line_end && line[0]; row++) {
        for (int column = 0; line[column] && column < width; column++) {
            int colour = colour_letter_to_index(static_cast<unsigned char>(line[column]));
            if (colour < 0) continue;
            uint8_t old_colour, character;
            term_query_cell(column, row, &old_colour, &character);
            term_put_char_at(column, row, static_cast<uint8_t>(colour), static_cast<char>(character));
        }
    }
}

void show_news_screen() {
    term_clear_screen();
    char path[path_size];
    join_path(path, sizeof path, lib_file_dir, small_screen_flag ? "news_s.txt" : "news.txt");
    draw_picture_file(path);
    term_refresh();
}

// ---- Stores and item sets -----------------------------------------------------------------

int find_store_stock_kinds(int store, int16_t* kinds, int capacity) {
    int found = 0;
    if (store < 0 || store >= store_table_count || !limits) return 0;
    for (int i = 0; i < store_stock_pairs && found < capacity; i++) {
        int tval = store_stock_table[store][i][0], sval = store_stock_table[store][i][1];
        if (!tval) continue;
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
            if (a < limits->artifact_count) artifact_table[a].set_index = static_cast<uint8_t>(s);
        }
    }
}

// ---- Arrays -------------------------------------------------------------------------------

uint8_t* dump_canvas = nullptr;
uint8_t* sheet_canvases[2] = {};

int allocate_game_arrays() {
    allocate_macro_table();
    allocate_intern_table();
    reset_autoinscriptions();
    allocate_message_log();
    allocate_level_layers();
    allocate_monster_lore();
    allocate_object_lists();
    allocate_monster_list();
    allocate_object_monster_records_pending();
    allocate_note_list();
    allocate_quest_list();
    dump_canvas = allocate_array<uint8_t>(dump_canvas_size);
    for (uint8_t*& canvas : sheet_canvases) canvas = allocate_array<uint8_t>(sheet_canvas_size);
    key_buttons = key_button_table{};
    key_buttons_backup = key_button_table{};
    add_key_button_hook = add_bottom_row_button;
    remove_key_button_hook = remove_bottom_row_button;
    // The discount inscription exists from the start.
    intern_text("on sale");
    reset_option_record();
    return 0;
}

namespace {

void release_game_arrays() {
    release_macro_table();
    release_trigger_table();
    release_message_log();
    release_intern_table();
    release_autoinscriptions();
    release_monster_lore();
    release_monster_list();
    release_level_layers();
    release_object_lists();
    release_note_list();
    release_quest_list();
    dump_canvas = release_array(dump_canvas);
    for (uint8_t*& canvas : sheet_canvases) canvas = release_array(canvas);
}

int load_set_items_and_link() {
    load_set_item_data();
    link_set_items_to_artifacts();
    return 0;
}

// The level code places features up to 95; a smaller terrain table would be read past.
static_assert(terrain_records_needed == 96, "the failure message names the number");
int check_terrain_limit() {
    return limits->terrain_count < terrain_records_needed ? 1 : 0;
}

int check_loaded_references() {
    return check_data_cross_references() ? 1 : 0;
}

struct start_up_step {
    const char* status;
    int (*run)();
    const char* failure;
};

const start_up_step start_up_steps[] = {
    {"[Initializing array sizes...]", load_limits_data, "Cannot initialize sizes"},
    {nullptr, check_terrain_limit, "The limits file must give at least 96 terrain features."},
    {"[Initializing arrays... (features)]", load_terrain_data, "Cannot initialize features"},
    {"[Initializing arrays... (objects)]", load_object_kind_data, "Cannot initialize objects"},
    {"[Initializing arrays... (artifacts)]", load_artifact_data, "Cannot initialize artifacts"},
    {"[Initializing arrays... (set items)]", load_set_items_and_link, "Cannot initialize set items"},
    {"[Initializing arrays... (ego-items)]", load_ego_item_data, "Cannot initialize ego-items"},
    {"[Initializing arrays... (monsters)]", load_monster_race_data, "Cannot initialize monsters"},
    {"[Initializing arrays... (vaults)]", load_vault_data, "Cannot initialize vaults"},
    {"[Initializing arrays... (histories)]", load_p_hist_data, "Cannot initialize histories"},
    {"[Initializing arrays... (races)]", load_p_race_data, "Cannot initialize races"},
    {"[Initializing arrays... (classes)]", load_p_class_data, "Cannot initialize classes"},
    {"[Initializing arrays... (flavors)]", load_flavor_data, "Cannot initialize flavors"},
    {"[Initializing arrays... (chests)]", load_p_chest_data, "Cannot initialize chests"},
    {"[Initializing arrays... (magic)]", load_p_magic_data, "Cannot initialize magic"},
    {"[Initializing arrays... (prices)]", load_cost_adj_data, "Cannot initialize prices"},
    {"[Initializing arrays... (owners)]", load_shop_own_data, "Cannot initialize owners"},
    // The loaded files must agree with each other before anything is built on them.
    {nullptr, check_loaded_references, "The data files refer to records that do not exist."},
    {"[Initializing arrays... (other)]", allocate_game_arrays, "Cannot initialize other stuff"},
    {"[Initializing arrays... (alloc)]", build_allocation_tables, "Cannot initialize alloc stuff"},
};

// The score file lives in the user data folder; start-up makes it when missing.
void require_score_file() {
    char path[path_size];
    score_file_path(path, sizeof path);
    int file = open_raw_file(path, 0);
    if (file < 0) file = create_raw_file(path, 0644);
    if (file < 0) {
        char text[path_size + 64];
        format_to_buffer(text, sizeof text, "Cannot create the '%s' file!", path);
        fail_missing_lib_directory(text);
    }
    close_raw_file(file);
}

}  // namespace

void init_game_data() {
    // Data-file messages go to the message line unless someone already takes them.
    if (!data_message_hook) data_message_hook = show_message;
    char path[path_size];
    join_path(path, sizeof path, lib_file_dir, "news.txt");
    std::FILE* news = open_stream(path, "r");
    if (!news) {
        char text[path_size + 64];
        format_to_buffer(text, sizeof text, "Cannot access the '%s' file!", path);
        fail_missing_lib_directory(text);
    }
    close_stream(news);
    show_news_screen();
    require_score_file();
    init_option_menus();

    for (const start_up_step& step : start_up_steps) {
        if (step.status) show_start_up_status(step.status);
        if (step.run()) stop_with_error(step.failure);
    }

    show_start_up_status("[Loading basic user pref file...]");
    load_pref_file("pref.prf");
    show_start_up_status("[Initialization complete]");
    build_command_dispatch();
}

void release_game_data() {
    if (data_message_hook == show_message) data_message_hook = nullptr;
    release_allocation_tables();
    release_artifact_lists();
    release_game_arrays();
    free_themed_level_text();
    forget_player_records();
    release_data_files();
    release_shared_format_buffer();
    release_lib_paths();
}

// ---- Steps of subsystems the game does not have yet ----------------------------------------

void allocate_object_monster_records_pending() {}
