/*
 * Turns one sparse list of option rows into full tables of names, descriptions and defaults
 * indexed by option number, and holds the single option record behind the options pointer. The
 * tables are built at compile time, so start-up code elsewhere can read them at once.
 * reset_option_record copies the defaults into the record, which starts as zeros. The pages refer
 * to options by the same numbers, so a number must agree across rows, pages and the enum in the
 * header.
 */
#include "interface/options.h"

#include <array>
#include <cstring>


namespace {

// The number, not the place in the list, is the index in the finished tables; on is the default
// value.
struct option_row {
    int number;
    const char* name;
    const char* description;
    uint8_t on;
};

// Numbers must be unique and lie in 0 to 255: a duplicate silently replaces the earlier row, and
// one outside fails to compile. Gaps such as 130 are allowed. Birth and cheat rows have
// counterparts 64 higher with the same default: 131 birth_preserve pairs with 195 adult_preserve,
// 160 with 224.
constexpr option_row option_rows[] = {
    {0, "rogue_like_commands", "Rogue-like commands", 0},
    {1, "quick_messages", "Activate quick messages", 1},
    {2, "floor_query_flag", "Prompt for floor item selection", 1},
    {3, "carry_query_flag", "Prompt before picking things up", 0},
    {4, "use_old_target", "Use old target by default", 0},
    {5, "always_pickup", "Pick things up by default", 1},
    {6, "always_repeat", "Repeat obvious commands", 1},
    {7, "depth_in_feet", "Show dungeon level in feet (or meters)", 1},
    {8, "stack_force_notes", "Merge inscriptions when stacking", 1},
    {9, "stack_force_costs", "Merge discounts when stacking", 0},
    {10, "show_labels", "Show labels in equipment listings", 1},
    {11, "show_weights", "Show weights in all object listings", 1},
    {12, "show_choices", "Show choices in inven/equip windows", 1},
    {13, "show_details", "Show details in monster descriptions", 1},
    {14, "use_metric", "Use metric (SI) measurements", 0},
    {15, "show_flavors", "Show flavors in object descriptions", 1},
    {16, "run_ignore_stairs", "When running, ignore stairs", 1},
    {17, "run_ignore_doors", "When running, ignore doors", 1},
    {18, "run_cut_corners", "When running, cut corners", 1},
    {19, "run_use_corners", "When running, use corners", 1},
    {20, "disturb_move", "Disturb whenever any monster moves", 1},
    {21, "disturb_near", "Disturb whenever viewable monster moves", 1},
    {22, "disturb_panel", "Disturb whenever map panel changes", 1},
    {23, "disturb_state", "Disturb whenever player state changes", 1},
    {24, "disturb_minor", "Disturb whenever boring things happen", 1},
    {25, "disturb_other", "Disturb whenever various things happen", 0},
    {26, "alert_hitpoint", "Alert user to critical hitpoints", 1},
    {27, "alert_failure", "Alert user to various failures", 0},
    {28, "verify_destroy", "Verify destruction of objects", 1},
    {29, "verify_special", "Verify use of special commands", 1},
    {30, "ring_bell", "Audible bell (on errors, etc)", 1},
    {31, "verify_destroy_junk", "Verify destruction of worthless objects", 1},
    {32, "auto_haggle", "Auto-haggle in stores", 1},
    {33, "auto_scum", "Auto-scum for good levels", 0},
    {34, "easy_open", "Open and close doors automatically", 1},
    {35, "easy_disarm", "Disarm traps automatically", 0},
    {36, "expand_look", "Expand the power of the look command", 1},
    {37, "expand_list", "Expand the power of the list commands", 0},
    {38, "view_perma_grids", "Map remembers all perma-lit grids", 1},
    {39, "view_torch_grids", "Map remembers all torch-lit grids", 1},
    {40, "auto_more", "Automatically clear '-more-' prompts", 0},
    {41, "dungeon_stair", "Generate dungeons with connected stairs", 1},
    {42, "strong_squelch", "Auto-squelched items are immediately destroyed", 0},
    {43, "bottom_status", "Status is shown at the bottom of the screen", 0},
    {44, "mouse_buttons", "Buttons for common mouse commands are shown", 1},
    {45, "show_menus", "Enter key brings up command menu", 1},
    {46, "xchars_to_file", "Allow accents in output files", 0},
    {47, "smart_cheat", "Monsters exploit players weaknesses", 0},
    {48, "view_reduce_lite", "Reduce light radius when running", 0},
    {49, "hidden_player", "Hide player symbol when running", 0},
    {50, "avoid_abort", "Avoid checking for user abort", 0},
    {51, "avoid_other", "Avoid processing special colors", 0},
    {52, "flush_failure", "Flush input on various failures", 1},
    {53, "flush_disturb", "Flush input whenever disturbed", 0},
    {54, "center_player", "Keep the player centered (slow)", 0},
    {55, "fresh_before", "Flush output before every command", 1},
    {56, "fresh_after", "Flush output after various things", 0},
    {57, "center_running", "Keep player centered while running (slow)", 0},
    {58, "compress_savefile", "Compress messages in savefiles", 0},
    {59, "hilite_player", "Highlight the player with the cursor", 0},
    {60, "view_yellow_lite", "Use special colors for torch lite", 1},
    {61, "view_bright_lite", "Use special colors for field of view", 1},
    {62, "view_granite_lite", "Use special colors for wall grids", 0},
    {63, "view_special_lite", "Use special colors for floor grids", 1},
    {64, "squelch_worthless", "Squelch worthless items automatically", 0},
    {65, "easy_more", "Minimise '-more-' prompts", 0},
    {66, "query_floor", "Display things before picking them up", 0},
    {67, "show_piles", "Show stacks using special attr/char", 0},
    {68, "hp_changes_color", "Player symbol changes color with damage", 1},
    {69, "show_detect", "Show region affected by using detection spells", 1},
    {70, "disturb_trap_detect", "Disturb when leaving last trap detect area", 1},
    {71, "show_lists", "Automatically show lists for commands", 0},
    {72, "hide_squelchable", "Hide items set as squelchable", 0},
    {73, "auto_squelch", "Destroy items marked as squelch automatically", 0},
    {128, "birth_point_based", "Birth: Use point based character generation", 1},
    {129, "birth_auto_roller", "Birth: Use Autoroller if rolling for stats", 1},
    {131, "birth_preserve", "Birth: No special feelings/artifacts preserved", 1},
    {132, "birth_small_device", "Birth: View and spell distances halved", 0},
    {160, "cheat_peak", "Cheat: Peek into object creation", 0},
    {161, "cheat_hear", "Cheat: Peek into monster creation", 0},
    {162, "cheat_room", "Cheat: Peek into dungeon creation", 0},
    {163, "cheat_xtra", "Cheat: Peek into something else", 0},
    {164, "cheat_know", "Cheat: Know complete monster info", 0},
    {165, "cheat_live", "Cheat: Allow player to avoid death", 0},
    {192, "adult_point_based", "Adult: Use point based character generation", 1},
    {193, "adult_auto_roller", "Adult: Use Autoroller if rolling for stats", 1},
    {195, "adult_preserve", "Adult: Artifacts preserved & no special feelings", 1},
    {196, "adult_small_device", "Adult: View and spell distances halved", 0},
    {224, "score_peek", "Score: Peek into object creation", 0},
    {225, "score_hear", "Score: Peek into monster creation", 0},
    {226, "score_room", "Score: Peek into dungeon creation", 0},
    {227, "score_xtra", "Score: Peek into something else", 0},
    {228, "score_know", "Score: Know complete monster info", 0},
    {229, "score_live", "Score: Allow player to avoid death", 0},
};

// Scatters one field of the rows over an array indexed by option number. The passed function picks
// the field, so the three tables share this loop and cannot disagree on which numbers exist.
template <typename T, typename F>
constexpr std::array<T, option_count> spread(F field) {
    // The empty braces clear the array first, so numbers without a row end as null or 0:
    // name_table[131] is "birth_preserve" while name_table[130] stays null.
    std::array<T, option_count> t{};
    for (const option_row& r : option_rows) t[r.number] = field(r);
    return t;
}

constexpr auto name_table = spread<const char*>([](const option_row& r) { return r.name; });
constexpr auto description_table = spread<const char*>([](const option_row& r) { return r.description; });
constexpr auto default_table = spread<uint8_t>([](const option_row& r) { return r.on; });

// Static storage starts zeroed, so both names are empty and options read as off until something
// fills the record.
option_record the_options;

}  // namespace

// Set by constant initialisation, so option_on can follow the pointer even from another file's
// start-up code.
option_record* options = &the_options;
uint8_t autosave_enabled = 0;
int16_t autosave_frequency = 0;

// A plain array cannot be initialised from a std::array, so these macros write out the elements:
// 8, then 8 times 8, then 4 times 64. The index is pasted without brackets, which works because
// only sums are passed: 64 + 8 gives t[64 + 8 + 1], which is t[73].
#define CW_SPREAD8(t, i) t[i], t[i + 1], t[i + 2], t[i + 3], t[i + 4], t[i + 5], t[i + 6], t[i + 7]
#define CW_SPREAD64(t, i) CW_SPREAD8(t, i), CW_SPREAD8(t, i + 8), CW_SPREAD8(t, i + 16), CW_SPREAD8(t, i + 24), \
    CW_SPREAD8(t, i + 32), CW_SPREAD8(t, i + 40), CW_SPREAD8(t, i + 48), CW_SPREAD8(t, i + 56)
#define CW_SPREAD256(t) CW_SPREAD64(t, 0), CW_SPREAD64(t, 64), CW_SPREAD64(t, 128), CW_SPREAD64(t, 192)

// The macro yields exactly 256 elements. A larger option_count would leave the extra entries null
// without an error, so the two have to change together.
const char* const option_names[option_count] = {CW_SPREAD256(name_table)};
const char* const option_descriptions[option_count] = {CW_SPREAD256(description_table)};
const uint8_t option_defaults[option_count] = {CW_SPREAD256(default_table)};

#undef CW_SPREAD256
#undef CW_SPREAD64
#undef CW_SPREAD8

// Unused places have to be written out: places left off would become 0, which is a valid option
// number.
#define E option_page_empty
// Rows match option_page_titles by index, and the order within a row need not follow the numbers.
// Page 0 fills its 20 places, so a reader has to stop at option_page_size as well as at
// option_page_empty. Options 42, 73, 128 and 129 and the adult and score blocks are on no page.
const uint8_t option_pages[option_page_count][option_page_size] = {
    {0, 1, 2, 3, 4, 6, 10, 11, 12, 13, 14, 15, 69, 45, 68, 44, 43, 64, 72, 46},
    {16, 17, 18, 19, 20, 21, 22, 70, 23, 24, 25, 26, 27, 28, 31, 29, 30, 40, 65, E},
    {32, 33, 34, 35, 36, 37, 38, 39, 7, 8, 9, 41, 66, 5, 6, 47, 71, E, E, E},
    {48, 49, 50, 51, 52, 53, 55, 56, 58, 59, 60, 61, 62, 63, 54, 57, 67, E, E, E},
    {131, 132, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E, E},
    {160, 161, 162, 163, 164, 165, E, E, E, E, E, E, E, E, E, E, E, E, E, E},
};
#undef E

const char* const option_page_titles[option_page_count] = {
    "Interface options", "Disturbance options", "Game-play options",
    "Efficiency options", "Birth options", "Cheat options",
};

// Sixteen entries are written; indexes 16 to 31 become null like the unnamed ones here, so a
// reader must test before use.
const char* const window_flag_names[window_flag_count] = {
    "Display inven/equip", "Display equip/inven", "Display player (basic)", "Display player (extra)",
    nullptr, nullptr, "Display messages", "Display overhead view",
    "Display monster recall", "Display object recall", nullptr, "Display snap-shot",
    "Display monster list", nullptr, "Display automaton messages", "Display automaton status",
};

const char* const term_window_names[term_window_count] = {
    "CryptWard", "Term-1", "Term-2", "Term-3", "Term-4", "Term-5", "Term-6", "Term-7",
};

void reset_option_record() {
    // Both sides are option_count bytes. The character and savefile names are not touched, so a
    // reset keeps them.
    std::memcpy(options->option_values, option_defaults, sizeof options->option_values);
    std::memset(options->window_flags, 0, sizeof options->window_flags);
    options->hitpoint_warning = 0;
    options->base_delay_factor = 1;
    options->panel_change_factor = 0;
}

int find_option_by_name(const char* name, int last) {
    if (!name) return -1;
    // A last above 255 is cut to the table's end; a negative one skips the loop and gives -1. With
    // last 127, birth_preserve at 131 is not found.
    if (last >= option_count) last = option_count - 1;
    for (int i = 0; i <= last; i++) {
        // Gaps are null and have to be skipped before strcmp.
        if (option_names[i] && std::strcmp(option_names[i], name) == 0) return i;
    }
    return -1;
}

int16_t step_autosave_frequency(int16_t current) {
    // The largest value, 25000, fits int16_t, whose limit is 32767; a much longer interval would
    // need a wider type.
    static constexpr int16_t cycle[] = {0, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000};
    constexpr int n = sizeof cycle / sizeof cycle[0];
    for (int i = 0; i < n; i++) {
        // The remainder closes the cycle: 50 gives 100, and 25000 at index 9 gives index 10 % 10,
        // so 0. A value such as 60 matches nothing and falls through.
        if (cycle[i] == current) return cycle[(i + 1) % n];
    }
    return 0;
}
