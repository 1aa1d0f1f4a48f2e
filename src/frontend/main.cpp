// Program entry: the window, or a headless run, up to the File menu.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/startup.h"
#include "game/game_start.h"
#include "game/work_rows.h"
#include "foundation/colour.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/term.h"
#include "frontend/command_bar.h"
#include "frontend/file_menu.h"
#include "frontend/font_sizes.h"
#include "frontend/front_end.h"
#include "frontend/keys.h"
#include "frontend/settings.h"
#include "frontend/window_events.h"
#include "frontend/window_term.h"
#include "game/game_entry.h"
#include "interface/display_flags.h"
#include "interface/pref_targets.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "frontend/headless_term.h"
#include "platform/instance_lock.h"
#include "frontend/key_script.h"
#include "platform/window.h"
#include "screens/random_names.h"
#include "world/level_catalog.h"
#include "world/level_map.h"

namespace {

// Exit codes.
constexpr int exit_ok = 0;
constexpr int exit_fatal = 1;
constexpr int exit_usage = 2;
constexpr int exit_bad_script = 3;
constexpr int exit_dump_failed = 4;
// Also the code for a screenshot that could not be saved. finish_run puts it in place of whatever
// code the run was ending with.
constexpr int exit_script_used_up = 5;

// Printed whole by --help. Its limits and defaults are written out by hand, so a change to
// program_options, parse_map_depth or the exit codes has to be repeated here.
const char usage_text[] =
    "Usage: cryptward [options] [SAVEFILE]\n"
    "\n"
    "Opens the game's window. SAVEFILE names a saved game in the user data folder to open\n"
    "at once.\n"
    "\n"
    "Options:\n"
    "  --help             show this help and exit\n"
    "  --version          print the version and exit\n"
    "  --headless         run without a window: keys come from a key script and the\n"
    "                     screen is kept in memory\n"
    "  --keys FILE        a key script, given to the game as keys, taps and menu\n"
    "                     commands (headless, or in the window as its events)\n"
    "  --dump FILE        write the screen's cells to FILE when the run ends;\n"
    "                     \"-\" writes them to standard output\n"
    "  --colours          follow each row of the dump by a row of colour letters\n"
    "                     (dwsorgbuDWvyRGBU for colours 0-15, * for pictures)\n"
    "  --screenshot FILE  save the window's last picture as a BMP file when the run ends\n"
    "  --size COLSxROWS   size of the headless screen, 1-255 each (default 80x24)\n"
    "  --seed N           seed a new character's game with N (0-4294967295) instead of\n"
    "                     the clock (headless or in the window)\n"
    "  --level-catalog SEEDS\n"
    "                     headless: build a level for each seed (N or FIRST-LAST) at\n"
    "                     each depth of --depths, print a line for each and exit\n"
    "  --depths LIST      the catalog's depths: 0-127, separated by commas, ranges\n"
    "                     as FIRST-LAST (default 1)\n"
    "  --map              the catalog draws each level's map under its line\n"
    "  --level-map FILE   the run's first level is a dungeon level (depth 1 when the\n"
    "                     character is in the town) drawn in FILE: legend lines X=F\n"
    "                     (feature F), X=F,T:S:P:N (and an object of tval T, sval S,\n"
    "                     pval P, number N), X=F,aN (and artifact N, made as generation\n"
    "                     makes it once the character is born; one past the table,\n"
    "                     without a record or made already stops the run with exit\n"
    "                     code 2) or X=F,mR (and a sleeping monster of race R;\n"
    "                     X=F,mR:awake an awake one, and a final :hpN gives it N hit\n"
    "                     points, 1-32767; an unknown race stops the run with exit\n"
    "                     code 2), a blank line, then the rows from row 1, column 1\n"
    "                     ('.' floor, '#' granite, ' ' permanent rock, '@' the\n"
    "                     start), at most 64 rows of 196 columns with one '@'; the\n"
    "                     map is lit, but the grids of a legend line ending in :dark\n"
    "                     are not (so that only the character's light shows them)\n"
    "  --depth N          with --level-map: the map's level lies at depth N (1-127)\n"
    "\n"
    "Key scripts are key text: every byte is its own key, except \\e escape, \\r\n"
    "return, \\n line feed, \\t tab, \\s space, \\\\ backslash, \\^ caret, \\xHH the\n"
    "key with that code, ^X the control key of X (^? is 127), \\[name] a special\n"
    "key named by the trigger tables, \\{C,R} or \\{C,R,B} a tap at column C,\n"
    "row R with button B (1 when left out), \\<new>, \\<open>, \\<open:NAME>,\n"
    "\\<save>, \\<scores>, \\<exit> the File menu's commands, \\<close> closing the\n"
    "window, and \\<menu:ID> any menu item or command bar button by its id (0-65535,\n"
    "e.g. 40175 Double Tile, 50000 the bar's number mode, 50001-50018 its buttons).\n"
    "Line breaks in the file are ignored. A run with a script uses a virtual\n"
    "clock and shows no message boxes.\n"
    "\n"
    "The library is $CRYPTWARD_LIB, else lib/ beside the program; the user data folder\n"
    "(settings.ini, the record caches in data/, saved games) is $CRYPTWARD_HOME, else\n"
    "$XDG_DATA_HOME/cryptward, else ~/.local/share/cryptward. Escape at the File-menu\n"
    "line ends the run.\n"
    "\n"
    "Exit codes:\n"
    "  0  finished normally (also when another copy is running)\n"
    "  1  stopped by a fatal error\n"
    "  2  bad command line\n"
    "  3  the key script could not be read\n"
    "  4  the dump could not be written\n"
    "  5  the key script ran out while the game waited for a key\n";

// What the command line asked for, filled in by main and only read after that. The pointers refer
// to argv or to literals, so nothing here is owned or freed, and a null path means the option was
// not given.
struct program_options {
    bool headless = false;
    const char* keys_path = nullptr;
    const char* dump_path = nullptr;
    const char* screenshot_path = nullptr;
    const char* savefile = nullptr;
    bool colours = false;
    // Kept apart from width and height because a given 80x24 looks just like the default, and main
    // has to refuse --size without --headless.
    bool size_given = false;
    bool seed_given = false;
    int width = 80;
    int height = 24;
    // Non-null makes this a catalog run, which prints its levels and ends before the File menu.
    const char* catalog_seeds = nullptr;
    const char* catalog_depths = "1";
    bool catalog_maps = false;
    const char* level_map_path = nullptr;
    int map_depth = 0;  // 0: --depth not given
};

// The run's state is at file scope because the hooks, called from deep inside the game, get no
// pointer to it, and finish_run needs it whatever point the run has reached.
program_options options;
level_catalog_request catalog;
level_map_record level_map;
headless_term screen;
key_script script;
// This flag and screen_open tell finish_run what there is to dump and close. Each is set only once
// its window or screen exists, and a run sets at most one of them.
bool window_made = false;
bool screen_open = false;
char settings_path[4096];
// The settings were applied: only then does the end of a run write them back (a start-up that
// fails earlier leaves the file as it was).
bool settings_applied = false;
// A headless run draws no tiles: it plays in text and writes the tile set back as it found it.
uint8_t headless_tile_setting = 0;

// Reads a decimal seed that fills the whole argument and stores it for the game. False leaves the
// earlier seed as it was.
bool parse_seed(const char* text) {
    // strtoull would skip leading spaces and accept a sign, turning "-1" into a huge number, so
    // the first character must be a digit. Empty text fails here too.
    if (*text < '0' || *text > '9') return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    unsigned long long seed = std::strtoull(text, &end, 10);
    // Refuses trailing characters, overflow and anything past 32 bits: 4294967295 passes,
    // 4294967296 and "12a" do not.
    if (*end || errno || seed > UINT32_MAX) return false;
    fixed_game_seed = static_cast<int64_t>(seed);
    return true;
}

// A level map's depth: 1..127, digits only.
bool parse_map_depth(const char* text, int* depth) {
    // As with the seed, this shuts out signs, leading spaces and empty text before strtol can
    // accept them.
    if (*text < '0' || *text > '9') return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // Zero is refused, which leaves 0 in options.map_depth free to mean that no depth was given.
    if (*end || errno || value < 1 || value > 127) return false;
    *depth = static_cast<int>(value);
    return true;
}

// Reads COLSxROWS in two steps: for "100x40" the first strtol stops at the x, and the second must
// run to the end of the text.
bool parse_size(const char* text, int* width, int* height) {
    char* end = nullptr;
    long w = std::strtol(text, &end, 10);
    // An unmoved end pointer means there was no number at all, as in "x40".
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    long h = std::strtol(rest, &end, 10);
    if (end == rest || *end) return false;
    // The range is tested while the values are still long, so a huge number cannot wrap into range
    // when narrowed. Both results are stored after this test, so a refused size changes neither.
    if (w < 1 || w > term_max_size || h < 1 || h > term_max_size) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// Prints the complaint and hands back the exit code instead of exiting, so main can simply return
// it while nothing is open yet. A null arg adds nothing to the message.
int usage_error(const char* what, const char* arg) {
    std::fprintf(stderr, "cryptward: %s%s\nTry 'cryptward --help'.\n", what, arg ? arg : "");
    return exit_usage;
}

// ---- The end of every run -----------------------------------------------------------------

// Saves the settings, writes the dump and the screenshot, releases everything and exits.
[[noreturn]] void finish_run(int code) {
    // Must come before the save: the run played with graphics_mode 0, and that would otherwise be
    // written over the user's tile set.
    if (options.headless) graphics_mode = headless_tile_setting;
    if (settings_applied) save_front_end_settings(settings_path);
    if (options.dump_path) {
        // The dump is taken while the window or headless screen is still open, since its cells are
        // read from there.
        std::string dump = window_made ? main_term_dump(options.colours) : headless_dump(&screen, options.colours);
        if (write_dump_text(dump, options.dump_path) != 0) {
            std::fprintf(stderr, "cryptward: cannot write the dump to %s\n", options.dump_path);
            code = exit_dump_failed;
        }
    }
    // Tried even when the dump failed, so one bad path does not cost the user the other file.
    // Without a window there is no picture, and the request is passed over.
    if (options.screenshot_path && window_made && !save_screenshot(options.screenshot_path)) {
        std::fprintf(stderr, "cryptward: cannot write the screenshot to %s\n", options.screenshot_path);
        code = exit_dump_failed;
    }
    release_game_data();
    if (window_made) close_main_term_window();
    else if (screen_open) headless_close(&screen);
    // Released after the settings are written, so another copy cannot take the folder and read
    // them half saved.
    platform_unlock_instance();
    // exit does not unwind the stack: local objects of the functions still running are not
    // destroyed, so whatever must be released has to be released above.
    std::exit(code);
}

// Shows the text in a message box if it can. It goes to standard error when boxes are turned off,
// when no backend is set yet or when the backend reports that it showed none. The caption appears
// only in the box.
void report(const char* caption, const char* text, bool is_error) {
    const platform_window_backend* backend = main_term_window.backend;
    if (message_boxes_allowed && backend && backend->message_box(caption, text, is_error)) return;
    std::fprintf(stderr, "%s: %s\n", program_name, text);
}

void show_warning_box(const char* text) {
    if (text) report("Warning", text, false);
}

// No text is the normal end (the screen is brought up to date first); a text is a fatal error.
void shut_down_front_end(const char* text) {
    // finish_run does not return, so the code below this block runs only with a text.
    if (!text) {
        term_refresh();
        finish_run(exit_ok);
    }
    report("Error", text, true);
    finish_run(exit_fatal);
}

// An artifact of the level map that cannot be made, found as the level is built.
void refuse_level_map(const char* reason) {
    // The game is already running when this is called, so the usage error's code goes through
    // finish_run, which closes the screen and releases the lock, and is not returned to main.
    std::string what = std::string("bad level map ") + options.level_map_path + ": ";
    finish_run(usage_error(what.c_str(), reason));
}

// Two functions for one ending, because the window's script hook takes no argument and the
// headless screen's hook is passed its term.
void end_at_script_end() { finish_run(exit_script_used_up); }
void end_headless_script(headless_term*) { finish_run(exit_script_used_up); }

// ---- Start-up shared by both runs ---------------------------------------------------------

// The user data folder, one copy per folder, the library and its folders; false to exit at once.
bool prepare_folders(bool window) {
    // Failures in this function end in stop_with_error with no return after it. Both runs
    // therefore install fatal_error_hook first: shut_down_front_end reports the text and exits.
    if (!platform_user_folder(user_data_folder, sizeof user_data_folder))
        stop_with_error("Cannot find or make the user data folder.");
    use_user_data_folder(user_data_folder);
    bool elsewhere = false;
    // The lock is taken before the settings are read or the caches are set up, so a second copy on
    // the same folder stops without touching them. Being held elsewhere is a normal end with code
    // 0; any other failure to lock is fatal.
    if (!platform_lock_instance(user_data_folder, &elsewhere)) {
        if (elsewhere) {
            std::puts("Cryptward is already running.");
            return false;
        }
        stop_with_error("Cannot lock the user data folder.");
    }
    // finish_run writes to this same path, so it must be filled before settings_applied can become
    // true.
    join_path(settings_path, sizeof settings_path, user_data_folder, settings_file_name);
    // This only reads the values into front_end_settings. A headless run puts them into effect
    // later, with load_front_end_settings.
    read_settings_file(settings_path, &front_end_settings);

    char library[path_size];
    if (!platform_library_folder(library, sizeof library)) stop_with_error("Cannot find the library folder.");
    require_directory(library);
    build_lib_paths(library);
    for (const char* folder : {lib_apex_dir, lib_bone_dir, lib_data_dir, lib_edit_dir, lib_file_dir, lib_help_dir,
                               lib_info_dir, lib_pref_dir, lib_save_dir, lib_user_dir, lib_xtra_dir})
        require_directory(folder);
    char news[path_size];
    join_path(news, sizeof news, lib_file_dir, "news.txt");
    require_file(news);
    char caches[path_size];
    join_path(caches, sizeof caches, user_data_folder, "data");
    if (!use_cache_folder(caches)) stop_with_error("Cannot make the user data folder's data folder.");
    // Both runs read a font file's size from it; only the window needs the folders.
    font_folder = std::string(lib_xtra_dir) + "/font";
    graphics_folder = std::string(lib_xtra_dir) + "/graf";
    if (window) {
        require_directory(font_folder.c_str());
        require_directory(graphics_folder.c_str());
        scan_font_bitmaps(graphics_folder.c_str());
    }
    return true;
}

// Without a name, or with an empty one, this does nothing and the caller goes on to the File menu.
// A name is looked up in the user data folder, not in the current directory.
void play_named_savefile(const char* name) {
    if (!name || !*name) return;
    require_savefile(user_data_folder, name);
    // Set before the command bar is made and the game launched, so both already see a game in
    // progress.
    game_in_progress = 1;
    make_command_bar_if_wanted();
    launch_game(false);
}

// Waits where the File menu starts a game; escape ends the run, other keys are passed over.
void wait_for_file_menu() {
    const char prompt[] = "[Choose 'New' or 'Open' from the 'File' menu]";
    int width = 0, height = 0;
    term_query_size(&width, &height);
    // Clears from column 17 to the right edge, 63 cells on an 80-column screen. The 45-character
    // prompt then stands centred in the last of 24 rows, with 17 columns before it and 18 after.
    term_erase_cells(17, 23, width - 17);
    term_put_text_at(17, 23, -1, colour_white, prompt);
    for (;;) {
        term_refresh();
        term_event event{};
        // A non-zero result ends the wait, and run_game_data_and_wait then ends the run normally.
        if (term_next_event(&event, true, true)) return;
        // The null text asks for the normal end with code 0, not for an error.
        if ((event.kind & event_key) && event.key == 0x1B) stop_with_error(nullptr);
    }
}

// Both runs call this first, so an unreadable script ends the program before the folder is locked
// or a screen opened. No --keys at all counts as success.
int read_script() {
    char error[256];
    if (options.keys_path && read_key_script_file(options.keys_path, &script, error, sizeof error)) {
        std::fprintf(stderr, "cryptward: %s\n", error);
        return exit_bad_script;
    }
    return exit_ok;
}

// The half of start-up that both runs share once their screen is open. It ends the run itself
// through finish_run or stop_with_error.
void run_game_data_and_wait() {
    // The system name the preference files' conditions test: the same in both runs.
    pref_system_name = "win";
    init_game_data();
    install_command_bar_hooks();
    install_pending_work_rows();
    // main could only read the map file; the races it names are checked here, after
    // init_game_data.
    if (pending_level_map) {
        char error[256];
        if (!check_level_map_races(*pending_level_map, error, sizeof error)) {
            std::fprintf(stderr, "cryptward: bad level map %s: %s\nTry 'cryptward --help'.\n", options.level_map_path, error);
            // A plain return would leave the window or screen open and the folder locked, so the
            // code goes through finish_run.
            finish_run(exit_usage);
        }
    }
    // A catalog run ends here, before front_end_ready is set, so a SAVEFILE on the same command
    // line is not played.
    if (options.catalog_seeds) {
        write_level_catalog(catalog, stdout);
        finish_run(exit_ok);
    }
    front_end_ready = 1;
    play_named_savefile(options.savefile);
    wait_for_file_menu();
    stop_with_error(nullptr);
}

// Plays on a screen kept in memory. The hooks come first because prepare_folders may already fail,
// and message boxes are turned off so that nothing waits for an answer.
int run_headless() {
    if (int code = read_script()) return code;
    warning_hook = nullptr;
    fatal_error_hook = shut_down_front_end;
    message_boxes_allowed = 0;
    if (!prepare_folders(false)) return exit_ok;
    load_front_end_settings();
    settings_applied = true;
    // Keep this order: the user's tile set is remembered after the settings are loaded and before
    // it is zeroed. Otherwise finish_run would save the wrong value.
    headless_tile_setting = graphics_mode;
    graphics_mode = 0;
    headless_open(&screen, options.width, options.height);
    // From here on finish_run closes the screen; before this it must not.
    screen_open = true;
    screen.script = script;
    screen.script_end_hook = end_headless_script;
    screen.menu_hook = run_script_menu_command;
    run_game_data_and_wait();
    return exit_ok;
}

// Plays in a real window. The window library is loaded before anything uses the backend, and a
// failure there goes straight to standard error because no box can be shown yet.
int run_window() {
    if (int code = read_script()) return code;
    char load_error[256];
    if (!platform_load_window_library(load_error, sizeof load_error)) {
        std::fprintf(stderr, "cryptward: %s\n", load_error);
        return exit_fatal;
    }
    // A script in the window makes an unattended run: the clock starts at a fixed moment, so the
    // same script meets the same times on each run, and no message box holds it up.
    bool scripted = options.keys_path != nullptr;
    if (scripted) {
        platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
        message_boxes_allowed = 0;
    }
    // Set before the folders are prepared, so that a failure there can already be shown in a
    // message box although no window exists.
    main_term_window.backend = &sdl_window_backend;
    warning_hook = show_warning_box;
    fatal_error_hook = shut_down_front_end;
    if (!prepare_folders(true)) return exit_ok;
    char error[512];
    // On failure both flags below are still false, so finish_run neither writes the settings nor
    // closes a window that was never made.
    if (!create_main_term_window(&sdl_window_backend, error, sizeof error)) {
        std::string text = std::string("Failed to create CryptWard window: ") + error;
        stop_with_error(text.c_str());
    }
    window_made = true;
    settings_applied = true;
    main_term_window.pump = pump_window_event;
    // The window is given a pointer, not a copy, so script has to live as long as the run, which
    // its file scope ensures.
    if (scripted) use_window_script(&script, end_at_script_end);
    run_game_data_and_wait();
    return exit_ok;
}

}  // namespace

// Parses the options, then checks how they fit together, then hands over to one of the two runs.
// Every error found here is a plain return, since nothing has been opened or locked yet.
int main(int argc, char** argv) {
    program_name = "cryptward";
    reset_front_end_state();
    build_special_key_table();
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        // An option that needs a value but comes last matches no branch and reaches the final
        // else: "cryptward --keys" is reported as incomplete. A value is taken as it stands, even
        // when it begins with a dash.
        bool has_value = i + 1 < argc;
        // Help and version act at once, so arguments after them are not looked at, while a bad one
        // before them is still reported.
        if (std::strcmp(arg, "--help") == 0) {
            std::fputs(usage_text, stdout);
            return exit_ok;
        } else if (std::strcmp(arg, "--version") == 0) {
            std::printf("Cryptward %s\n", CRYPTWARD_VERSION);
            return exit_ok;
        } else if (std::strcmp(arg, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(arg, "--colours") == 0) {
            options.colours = true;
        } else if (std::strcmp(arg, "--keys") == 0 && has_value) {
            options.keys_path = argv[++i];
        } else if (std::strcmp(arg, "--dump") == 0 && has_value) {
            options.dump_path = argv[++i];
        } else if (std::strcmp(arg, "--screenshot") == 0 && has_value) {
            options.screenshot_path = argv[++i];
        } else if (std::strcmp(arg, "--size") == 0 && has_value) {
            // The ++i moves on to the value, so argv[i] in the message is the refused text and the
            // loop does not read it again as an option.
            if (!parse_size(argv[++i], &options.width, &options.height))
                return usage_error("bad size ", argv[i]);
            options.size_given = true;
        } else if (std::strcmp(arg, "--seed") == 0 && has_value) {
            if (!parse_seed(argv[++i])) return usage_error("bad seed ", argv[i]);
            options.seed_given = true;
        } else if (std::strcmp(arg, "--level-catalog") == 0 && has_value) {
            options.catalog_seeds = argv[++i];
        } else if (std::strcmp(arg, "--depths") == 0 && has_value) {
            options.catalog_depths = argv[++i];
        } else if (std::strcmp(arg, "--map") == 0) {
            options.catalog_maps = true;
        } else if (std::strcmp(arg, "--level-map") == 0 && has_value) {
            options.level_map_path = argv[++i];
        } else if (std::strcmp(arg, "--depth") == 0 && has_value) {
            if (!parse_map_depth(argv[++i], &options.map_depth)) return usage_error("bad depth ", argv[i]);
        } else if (arg[0] != '-' && !options.savefile) {
            // The first bare word is the saved game; a second one falls through to the error
            // below.
            options.savefile = arg;
        } else {
            return usage_error("unknown or incomplete option ", arg);
        }
    }
    // Combinations are checked after the loop, so the order of the options on the command line
    // does not matter.
    if (options.colours && !options.dump_path) return usage_error("--colours needs --dump", nullptr);
    if (options.catalog_seeds) {
        if (!options.headless) return usage_error("--level-catalog needs --headless", nullptr);
        if (!parse_level_catalog_request(options.catalog_seeds, options.catalog_depths, options.catalog_maps, catalog))
            return usage_error("bad --level-catalog seeds or --depths", nullptr);
    }
    if (options.map_depth && !options.level_map_path) return usage_error("--depth needs --level-map", nullptr);
    if (options.level_map_path) {
        char error[256];
        if (!read_level_map_file(options.level_map_path, &level_map, error, sizeof error)) {
            std::string what = std::string("bad level map ") + options.level_map_path + ": ";
            return usage_error(what.c_str(), error);
        }
        // Zero is passed on when --depth was not given; the level's depth is then settled from the
        // character's own.
        level_map.depth = options.map_depth;
        // The game keeps only this pointer until the level is built, so the record must outlive
        // main's locals.
        pending_level_map = &level_map;
        level_map_refusal_hook = refuse_level_map;
    }
    if (options.headless) {
        if (options.screenshot_path) return usage_error("--screenshot needs the window", nullptr);
        return run_headless();
    }
    // The window takes its size from elsewhere, so --size is refused here instead of being
    // silently ignored.
    if (options.size_given) return usage_error("--size needs --headless", nullptr);
    return run_window();
}
