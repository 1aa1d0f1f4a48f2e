// Preference lines and files, key text and key scripts, on a headless term.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "foundation/colour.h"
#include "foundation/errors.h"
#include "interface/intern.h"
#include "interface/key_buttons.h"
#include "interface/key_text.h"
#include "interface/macros.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/pref_targets.h"
#include "interface/prefs.h"
#include "objects/autoinscriptions.h"
#include "objects/flavours.h"
#include "objects/squelch.h"
#include "platform/clock.h"
#include "frontend/headless_term.h"
#include "frontend/key_script.h"
#include "screens/help_viewer.h"
#include "interface/options.h"
#include "fuzz/readers.h"
#include "fuzz_support.h"

namespace {

headless_term screen{};
bool interface_ready = false;
colour_entry default_colours[256];

// Four records of each kind a visual line can name.
constexpr int pref_records = 4;
limits_record pref_sizes{};
terrain terrains[pref_records];
object_kind kinds[pref_records];
monster_race races[pref_records];
flavor flavors[pref_records];

// Everything a preference line can change goes back to how the set-up left it.
void reset_pref_targets() {
    release_macro_table();
    allocate_macro_table();
    release_trigger_table();
    release_message_log();
    allocate_message_log();  // the message colours too
    allocate_intern_table();
    reset_autoinscriptions();
    reset_option_record();
    options->option_values[opt_auto_more] = 1;  // messages never wait for a key
    message_line_shown = 0;
    message_line_column = 0;
    messages_queued = 0;
    std::memset(pref_action_buffer, 0, sizeof pref_action_buffer);
    std::memset(object_class_colours, 0, sizeof object_class_colours);
    std::memset(quality_squelch_levels, 0, sizeof quality_squelch_levels);
    std::memset(special_glyph_attrs, 0, sizeof special_glyph_attrs);
    std::memset(special_glyph_chars, 0, sizeof special_glyph_chars);
    std::memcpy(colour_table, default_colours, sizeof colour_table);
    std::memset(terrains, 0, sizeof terrains);
    std::memset(kinds, 0, sizeof kinds);
    std::memset(races, 0, sizeof races);
    std::memset(flavors, 0, sizeof flavors);
    pref_sizes = limits_record{};
    pref_sizes.terrain_count = pref_sizes.object_kind_count = pref_sizes.monster_race_count =
        pref_sizes.flavor_count = pref_records;
    limits = &pref_sizes;
    terrain_table = terrains;
    object_kind_table = kinds;
    monster_race_table = races;
    flavor_table = flavors;
    set_pref_folders("", "");  // an included file is never found
}

// No key buttons, wherever they were put.
void reset_key_buttons() {
    key_buttons = {};
    key_buttons_backup = {};
    buttons_on_status_line = 0;
    bottom_row_buttons_left = 0;
}

// The special keys of our front end, named for key text.
void define_triggers() {
    release_trigger_table();
    const char* names[] = {"control-", "shift-", "alt-"};
    set_trigger_template("&x#", "CSA", names, 3);
    add_trigger_name("F1", "3B", nullptr);
    add_trigger_name("F2", "3C", nullptr);
    add_trigger_name("Home", "47", "c7");
}

// The input as a string of its own size, closed by a zero.
std::vector<char> closed_copy(const uint8_t* data, size_t size) {
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    return text;
}

void require_closed(const char* buffer, size_t size, const char* reader) {
    fuzz_require(size == 0 || std::memchr(buffer, 0, size) != nullptr, reader, "a result that is not closed");
}

}  // namespace

void set_up_interface_readers() {
    if (interface_ready) return;
    warning_hook = [](const char*) {};
    fatal_error_hook = [](const char* text) { fuzz_finding("an interface reader", text ? text : "stopped"); };
    platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
    fuzz_require(headless_open(&screen, 80, 24) == 0, "set-up", "no headless term");
    screen.script_end_hook = [](headless_term*) { fuzz_finding("an interface reader", "it waited for a key"); };
    std::memcpy(default_colours, colour_table, sizeof default_colours);
    allocate_macro_table();
    allocate_message_log();
    interface_ready = true;
}

// One line, as a preference file or the "Pref:" command gives it.
void read_pref_line(const uint8_t* data, size_t size) {
    reset_pref_targets();
    std::vector<char> line = closed_copy(data, size);
    if (size >= 2 && line[0] == '?' && line[1] == ':') {
        char* at = line.data() + 2;
        char end;
        const char* value = evaluate_pref_condition(&at, &end);
        fuzz_require(value != nullptr, "pref_line", "a condition without a value");
        return;
    }
    int result = apply_pref_line(line.data());
    fuzz_require(result == 0 || result == 1, "pref_line", "a result other than 0 or 1");
    fuzz_require(macro_count <= macro_limit, "pref_line", "more macros than the table holds");
    fuzz_require(triggers.name_count <= trigger_name_limit, "pref_line", "more trigger names than the table holds");
}

void read_pref_file(const uint8_t* data, size_t size) {
    reset_pref_targets();
    std::FILE* stream = open_input_stream(data, size);
    int result = read_pref_lines(stream, "fuzz.prf");
    std::fclose(stream);
    fuzz_require(result == 0 || result == 1, "pref_file", "a result other than 0 or 1");
    fuzz_require(macro_count <= macro_limit, "pref_file", "more macros than the table holds");
}

// The first byte is the size of the buffers, the rest the text: decoded as key text, and
// encoded as keys.
void read_key_text(const uint8_t* data, size_t size) {
    if (!size) return;
    define_triggers();
    size_t buffer_size = data[0];
    std::vector<char> text = closed_copy(data + 1, size - 1);
    // Exactly the size, so that the address sanitizer sees a write past it.
    std::unique_ptr<char[]> out(new char[buffer_size]);
    decode_key_text(out.get(), buffer_size, text.data());
    require_closed(out.get(), buffer_size, "key_text");
    encode_key_text(out.get(), buffer_size, text.data());
    require_closed(out.get(), buffer_size, "key_text");
}

void read_key_script(const uint8_t* data, size_t size) {
    define_triggers();
    key_script script;
    char error[200];
    int result = parse_key_script(reinterpret_cast<const char*>(data), size, &script, error, sizeof error);
    fuzz_require(result == 0 || result == -1, "key_script", "a result other than 0 or -1");
    if (result) {
        fuzz_require(script.items.empty() && error[0], "key_script", "a refusal without a message or with keys left");
        return;
    }
    for (const key_script_item& item : script.items) {
        bool sound = false;
        switch (item.kind) {
            case script_item_key:
                sound = item.key != 0;
                break;
            case script_item_tap:
                sound = item.column >= 0 && item.column <= 255 && item.row >= 0 && item.row <= 255;
                break;
            case script_item_menu:
                sound = item.menu >= script_menu_new && item.menu <= script_menu_close &&
                        (item.name == -1 || (item.name >= 0 && static_cast<size_t>(item.name) < script.names.size() &&
                                             !script.names[static_cast<size_t>(item.name)].empty()));
                break;
        }
        fuzz_require(sound, "key_script", "a key 0, a tap off the screen or a menu command without its name");
    }
}

// A help file through the viewer: opened, paged, searched, highlighted and left by a fixed
// run of keys (no links are followed, so no other file is read).
void read_help_viewer(const uint8_t* data, size_t size) {
    reset_pref_targets();
    reset_key_buttons();
    static const char keys[] = "=e\\r/the\\r#10\\r\\e";
    char error[200];
    fuzz_require(parse_key_script(keys, sizeof keys - 1, &screen.script, error, sizeof error) == 0, "help_viewer",
                 error);
    screen.script_next = 0;
    int file = input_file_handle(data, size);
    char name[64];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d#a", file);
    help_viewer_depth = 0;
    browse_help_file(name, "fuzz", 0);
    fuzz_require(help_viewer_depth == 0, "help_viewer", "a viewer left open");
    fuzz_require(screen.script_next == screen.script.items.size(), "help_viewer", "keys left over");
}
