/*
 * Prepares everything the game needs before a character exists, and gives it all back at the end.
 * init_game_data first makes sure the news and score files can be reached, then walks a table of
 * steps in order, stopping the program at the first one that returns nonzero. allocate_game_arrays
 * is one of those steps, placed after the data files are loaded and cross-checked.
 * release_game_data takes down the tables, the records and finally the paths.
 */
#include "game/game_start.h"

#include <cstdio>

#include "data/alloc_tables.h"
#include "data/chosen_records.h"
#include "data/cross_references.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/startup.h"
#include "data/themed_levels.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/errors.h"
#include "game/command_table.h"
#include "game/game_state.h"
#include "game/interface_links.h"
#include "interface/intern.h"
#include "interface/key_buttons.h"
#include "interface/key_text.h"
#include "interface/macros.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/options.h"
#include "interface/prefs.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "objects/autoinscriptions.h"
#include "objects/object_list.h"
#include "objects/stores.h"
#include "screens/notes.h"
#include "screens/options_menu.h"
#include "screens/pictures.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

// Always returns 0, which is success in the form the step table expects. The intern table has to
// be made before the inscription is interned further down.
int allocate_game_arrays() {
    allocate_macro_table();
    allocate_intern_table();
    reset_autoinscriptions();
    allocate_message_log();
    allocate_level_layers();
    allocate_monster_lore();
    allocate_object_lists();
    allocate_monster_list();
    set_up_store_kind_tables();
    allocate_note_list();
    allocate_quest_list();
    allocate_picture_canvases();
    // Both button tables are emptied before the hooks that change them are installed.
    key_buttons = key_button_table{};
    key_buttons_backup = key_button_table{};
    add_key_button_hook = add_bottom_row_button;
    remove_key_button_hook = remove_bottom_row_button;
    install_interface_links();
    // The discount inscription exists from the start.
    intern_text("on sale");
    reset_option_record();
    return 0;
}

namespace {

// Frees what allocate_game_arrays made, together with the trigger table, which that function does
// not allocate.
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
    release_picture_canvases();
}

// Linking needs the artifact records, so this step must stay after the artifact step in the table.
int load_set_items_and_link() {
    load_set_item_data();
    link_set_items_to_artifacts();
    return 0;
}

// The level code places features up to 95; a smaller terrain table would be read past.
static_assert(terrain_records_needed == 96, "the failure message names the number");
// A count of 95 returns 1 and stops start-up, while 96 passes. It reads the limits record, so it
// can run only after the limits are loaded, and it comes before the terrain itself.
int check_terrain_limit() {
    return limits->terrain_count < terrain_records_needed ? 1 : 0;
}

int check_loaded_references() {
    return check_data_cross_references() ? 1 : 0;
}

// One stage of start-up. A null status leaves the previous status on screen, a nonzero result from
// run means failure, and failure is the text the program then stops with.
struct start_up_step {
    const char* status;
    int (*run)();
    const char* failure;
};

// The order carries dependencies: limits before everything sized by them, artifacts before set
// items, the cross-check after all the record files, and the allocation tables last. A new data
// file belongs above the cross-check.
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
    // Creation is tried only when opening failed, so existing scores are left alone.
    if (file < 0) file = create_raw_file(path, 0644);
    if (file < 0) {
        // The extra 64 bytes hold the words around a path of full length.
        char text[path_size + 64];
        format_to_buffer(text, sizeof text, "Cannot create the '%s' file!", path);
        fail_missing_lib_directory(text);
    }
    // The file was opened only to prove that it exists, so the handle is closed at once.
    close_raw_file(file);
}

}  // namespace

void init_game_data() {
    // Data-file messages go to the message line unless someone already takes them.
    if (!data_message_hook) data_message_hook = show_message;
    char path[path_size];
    join_path(path, sizeof path, lib_file_dir, "news.txt");
    // The news file stands in for the whole lib folder here: if it cannot be opened, start-up ends
    // before any data is read.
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
        // The first failure ends the program, so a later step can count on all earlier ones having
        // succeeded.
        if (step.run()) stop_with_error(step.failure);
    }

    show_start_up_status("[Loading basic user pref file...]");
    // Read after the steps, when the macro table, the options and the records that preferences may
    // touch exist.
    load_pref_file("pref.prf");
    show_start_up_status("[Initialization complete]");
    build_command_dispatch();
}

void release_game_data() {
    // Only the hook set by init_game_data is removed; one installed by someone else stays.
    if (data_message_hook == show_message) data_message_hook = nullptr;
    // Tables built from the records go first, while the data files they came from are still
    // loaded.
    release_allocation_tables();
    release_artifact_lists();
    release_game_arrays();
    free_themed_level_text();
    // The player's pointers into the race and class records are dropped before those records are
    // released.
    forget_player_records();
    release_data_files();
    release_shared_format_buffer();
    release_lib_paths();
}

