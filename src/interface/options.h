#pragma once
// The option record: character name, option bytes, window flags and small factors,
// plus the static option tables and the timed autosave settings.
#include <cstdint>

constexpr int option_count = 256;
constexpr int option_page_count = 6;
constexpr int option_page_size = 20;
constexpr int term_window_count = 8;
constexpr int window_flag_count = 32;
constexpr uint8_t option_page_empty = 0xFF;

struct option_record {
    char character_name[32];
    char savefile_base_name[32];
    uint8_t option_values[option_count];
    uint32_t window_flags[term_window_count];
    int16_t hitpoint_warning;
    int16_t base_delay_factor;
    int16_t panel_change_factor;
};

extern option_record* options;  // the one record

// Option numbers by name.
enum option_number : uint8_t {
    opt_rogue_like_commands = 0,
    opt_quick_messages = 1,
    opt_floor_query_flag = 2,
    opt_carry_query_flag = 3,
    opt_use_old_target = 4,
    opt_always_pickup = 5,
    opt_always_repeat = 6,
    opt_depth_in_feet = 7,
    opt_stack_force_notes = 8,
    opt_stack_force_costs = 9,
    opt_show_labels = 10,
    opt_show_weights = 11,
    opt_show_choices = 12,
    opt_show_details = 13,
    opt_use_metric = 14,
    opt_show_flavors = 15,
    opt_run_ignore_stairs = 16,
    opt_run_ignore_doors = 17,
    opt_run_cut_corners = 18,
    opt_run_use_corners = 19,
    opt_disturb_move = 20,
    opt_disturb_near = 21,
    opt_disturb_panel = 22,
    opt_disturb_state = 23,
    opt_disturb_minor = 24,
    opt_disturb_other = 25,
    opt_alert_hitpoint = 26,
    opt_alert_failure = 27,
    opt_verify_destroy = 28,
    opt_verify_special = 29,
    opt_ring_bell = 30,
    opt_verify_destroy_junk = 31,
    opt_auto_haggle = 32,
    opt_auto_scum = 33,
    opt_easy_open = 34,
    opt_easy_disarm = 35,
    opt_expand_look = 36,
    opt_expand_list = 37,
    opt_view_perma_grids = 38,
    opt_view_torch_grids = 39,
    opt_auto_more = 40,
    opt_dungeon_stair = 41,
    opt_strong_squelch = 42,
    opt_bottom_status = 43,
    opt_mouse_buttons = 44,
    opt_show_menus = 45,
    opt_xchars_to_file = 46,
    opt_smart_cheat = 47,
    opt_view_reduce_lite = 48,
    opt_hidden_player = 49,
    opt_avoid_abort = 50,
    opt_avoid_other = 51,
    opt_flush_failure = 52,
    opt_flush_disturb = 53,
    opt_center_player = 54,
    opt_fresh_before = 55,
    opt_fresh_after = 56,
    opt_center_running = 57,
    opt_compress_savefile = 58,
    opt_hilite_player = 59,
    opt_view_yellow_lite = 60,
    opt_view_bright_lite = 61,
    opt_view_granite_lite = 62,
    opt_view_special_lite = 63,
    opt_squelch_worthless = 64,
    opt_easy_more = 65,
    opt_query_floor = 66,
    opt_show_piles = 67,
    opt_hp_changes_color = 68,
    opt_show_detect = 69,
    opt_disturb_trap_detect = 70,
    opt_show_lists = 71,
    opt_hide_squelchable = 72,
    opt_auto_squelch = 73,
    opt_birth_point_based = 128,
    opt_birth_auto_roller = 129,
    opt_birth_preserve = 131,
    opt_birth_small_device = 132,
    opt_cheat_peak = 160,
    opt_cheat_hear = 161,
    opt_cheat_room = 162,
    opt_cheat_xtra = 163,
    opt_cheat_know = 164,
    opt_cheat_live = 165,
    opt_adult_point_based = 192,
    opt_adult_auto_roller = 193,
    opt_adult_preserve = 195,
    opt_adult_small_device = 196,
    opt_score_peek = 224,
    opt_score_hear = 225,
    opt_score_room = 226,
    opt_score_xtra = 227,
    opt_score_know = 228,
    opt_score_live = 229,
};

extern const char* const option_names[option_count];         // null where no option
extern const char* const option_descriptions[option_count];  // null where no option
extern const uint8_t option_defaults[option_count];
extern const uint8_t option_pages[option_page_count][option_page_size];
extern const char* const option_page_titles[option_page_count];
extern const char* const window_flag_names[window_flag_count];  // null where unnamed
extern const char* const term_window_names[term_window_count];

extern uint8_t autosave_enabled;
extern int16_t autosave_frequency;

inline bool option_on(int number) { return options->option_values[number & 0xFF] != 0; }

// Sets the defaults: option bytes from the table, window flags cleared, delay factor 1,
// hit-point warning and panel change factor 0.
void reset_option_record();
// Option number of a name among numbers 0..last, or -1.
int find_option_by_name(const char* name, int last);
// The next value of the autosave cycle; values outside it step to 0.
int16_t step_autosave_frequency(int16_t current);
