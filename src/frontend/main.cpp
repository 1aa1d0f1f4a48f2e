// Program entry.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/startup.h"
#include "game/work_rows.h"
#include "foundation/colour.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/term.h"
#include "platform/files.h"
#include "platform/headless_term.h"
#include "platform/key_script.h"
#include "screens/random_names.h"

namespace {

// Exit codes.
constexpr int exit_ok = 0;
constexpr int exit_fatal = 1;
constexpr int exit_usage = 2;
constexpr int exit_bad_script = 3;
constexpr int exit_dump_failed = 4;
constexpr int exit_script_used_up = 5;

const char usage_text[] =
    "Usage: cryptward [options]\n"
    "\n"
    "Options:\n"
    "  --help             show this help and exit\n"
    "  --version          print the version and exit\n"
    "  --headless         run without a window: keys come from a key script and the\n"
    "                     screen is kept in memory\n"
    "  --keys FILE        the key script of a headless run (default: no keys)\n"
    "  --dump FILE        write the screen to FILE when a headless run ends;\n"
    "                     \"-\" writes it to standard output\n"
    "  --colours          follow each row of the dump by a row of colour letters\n"
    "                     (dwsorgbuDWvyRGBU for colours 0-15, * for pictures)\n"
    "  --size COLSxROWS   size of the headless screen, 1-255 each (default 80x24)\n"
    "\n"
    "Key scripts are key text: every byte is its own key, except \\e escape, \\r\n"
    "return, \\n line feed, \\t tab, \\s space, \\\\ backslash, \\^ caret, \\xHH the\n"
    "key with that code, ^X the control key of X (^? is 127), \\[name] a special\n"
    "key named by the trigger tables, and \\{C,R} or \\{C,R,B} a tap at column C,\n"
    "row R with button B (1 when left out). Line breaks in the file are ignored.\n"
    "\n"
    "A headless run loads the library ($CRYPTWARD_LIB, else lib/ beside the\n"
    "program) and waits for the File menu, which does not exist yet; escape ends it.\n"
    "\n"
    "Exit codes:\n"
    "  0  finished normally\n"
    "  1  stopped by a fatal error\n"
    "  2  bad command line\n"
    "  3  the key script could not be read\n"
    "  4  the dump could not be written\n"
    "  5  the key script ran out while the game waited for a key\n";

struct headless_options {
    bool headless = false;
    const char* keys_path = nullptr;
    const char* dump_path = nullptr;
    bool colours = false;
    int width = 80;
    int height = 24;
};

headless_options options;
headless_term screen;

bool parse_size(const char* text, int* width, int* height) {
    char* end = nullptr;
    long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    long h = std::strtol(rest, &end, 10);
    if (end == rest || *end) return false;
    if (w < 1 || w > term_max_size || h < 1 || h > term_max_size) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

int usage_error(const char* what, const char* arg) {
    std::fprintf(stderr, "cryptward: %s%s\nTry 'cryptward --help'.\n", what, arg ? arg : "");
    return exit_usage;
}

// Ends a headless run: the dump, then the exit code.
[[noreturn]] void finish_headless(int code) {
    if (options.dump_path &&
        headless_write_dump(&screen, options.dump_path, options.colours) != 0) {
        std::fprintf(stderr, "cryptward: cannot write the dump to %s\n", options.dump_path);
        code = exit_dump_failed;
    }
    release_game_data();
    headless_close(&screen);
    std::exit(code);
}

void end_at_script_end(headless_term*) { finish_headless(exit_script_used_up); }

// The game ends through stop_with_error: no text is the normal end (the screen is brought up
// to date first), a text a fatal error. Either way the dump is written.
void end_headless_run(const char* text) {
    if (!text) {
        term_refresh();
        finish_headless(exit_ok);
    }
    std::fprintf(stderr, "%s: %s\n", program_name, text);
    finish_headless(exit_fatal);
}

// Waits where the File menu would start a game: escape ends the run, other input is ignored.
void wait_for_file_menu() {
    const char prompt[] = "[Choose 'New' or 'Open' from the 'File' menu]";
    int width = 0, height = 0;
    term_query_size(&width, &height);
    term_erase_cells(17, 23, width - 17);
    term_put_text_at(17, 23, -1, colour_white, prompt);
    for (;;) {
        term_refresh();
        term_event event{};
        if (term_next_event(&event, true, true)) return;
        if ((event.kind & event_key) && event.key == 0x1B) stop_with_error(nullptr);
    }
}

int run_headless() {
    char error[256];
    if (options.keys_path &&
        read_key_script_file(options.keys_path, &screen.script, error, sizeof error)) {
        std::fprintf(stderr, "cryptward: %s\n", error);
        return exit_bad_script;
    }
    headless_open(&screen, options.width, options.height);
    screen.script_end_hook = end_at_script_end;
    fatal_error_hook = end_headless_run;
    char library[path_size];
    if (!platform_library_folder(library, sizeof library)) stop_with_error("cannot find the library folder");
    build_lib_paths(library);
    install_random_name_hook();
    init_game_data();
    install_pending_work_rows();
    wait_for_file_menu();
    term_refresh();
    finish_headless(exit_ok);
}

}  // namespace

int main(int argc, char** argv) {
    program_name = "cryptward";
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        bool has_value = i + 1 < argc;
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
        } else if (std::strcmp(arg, "--size") == 0 && has_value) {
            if (!parse_size(argv[++i], &options.width, &options.height))
                return usage_error("bad size ", argv[i]);
        } else {
            return usage_error("unknown or incomplete option ", arg);
        }
    }
    if (options.headless) return run_headless();
    if (options.keys_path || options.dump_path || options.colours || argc > 1)
        return usage_error("these options need --headless", nullptr);
    std::printf("Cryptward %s\n", CRYPTWARD_VERSION);
    return exit_ok;
}
