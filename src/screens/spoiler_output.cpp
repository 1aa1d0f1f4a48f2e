/*
 * Gathers the text of one report in memory and puts it on disk in a single step at the end.
 * Opening clears the shared text and creates the ".new" file, the writers append to that text, and
 * closing writes it out and renames the file to its final name. The state is one static record, so
 * one report can be open at a time, and closing may follow only an opening that returned true.
 */
#include "screens/spoiler_output.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "data/monster_records.h"
#include "data/startup.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/screen_text.h"
#include "monsters/monster_races.h"
#include "platform/files.h"

namespace {

constexpr size_t path_room = 1024;

struct spoiler_output {
    int file = invalid_raw_file;
    char path[path_room]{};
    // The 8 extra characters hold ".new" after the longest path.
    char fresh[path_room + 8]{};
    std::string text;
} spoiler_file;

}  // namespace

std::string& spoiler_text() { return spoiler_file.text; }

void spoiler_printf(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    // The first formatting uses up args, so a long text needs this copy for its second pass.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // n leaves out the terminator: 511 characters fit the 512 here, 512 do not.
    if (n >= 0 && static_cast<size_t>(n) < sizeof line) {
        spoiler_file.text.append(line, static_cast<size_t>(n));
    } else if (n > 0) {
        // The one extra character takes the terminator and is cut off again afterwards.
        const size_t at = spoiler_file.text.size();
        spoiler_file.text.resize(at + static_cast<size_t>(n) + 1);
        std::vsnprintf(spoiler_file.text.data() + at, static_cast<size_t>(n) + 1, format, again);
        spoiler_file.text.resize(at + static_cast<size_t>(n));
    }
    va_end(again);
}

void write_spoiler_blank_lines(int n) {
    if (n > 0) spoiler_file.text.append(static_cast<size_t>(n), '\n');
}

void write_spoiler_char_run(int n, char c) {
    if (n > 0) spoiler_file.text.append(static_cast<size_t>(n), c);
}

void write_spoiler_underlined(const char* text) {
    spoiler_printf("%s\n", text);
    write_spoiler_char_run(static_cast<int>(std::strlen(text)), '-');
    write_spoiler_blank_lines(1);
}

bool open_spoiler_file(const char* name) {
    spoiler_file.text.clear();
    // A name that reaches the end of the buffer counts as cut and is refused.
    if (!user_data_file_path(spoiler_file.path, sizeof spoiler_file.path, name) ||
        format_to_buffer(spoiler_file.fresh, sizeof spoiler_file.fresh, "%s.new", spoiler_file.path) + 1 >=
            sizeof spoiler_file.fresh) {
        show_message("Cannot create spoiler file.");
        return false;
    }
    if (platform_is_file(spoiler_file.fresh)) platform_delete_file(spoiler_file.fresh);  // left by a crash
    spoiler_file.file = create_raw_file(spoiler_file.fresh);
    if (spoiler_file.file < 0) {
        show_message("Cannot create spoiler file.");
        return false;
    }
    return true;
}

void close_spoiler_file() {
    bool written = write_raw_file(spoiler_file.file, spoiler_file.text.data(), spoiler_file.text.size()) == 0;
    // The close call stands before the && so that the file is closed even after a failed write.
    written = close_raw_file(spoiler_file.file) == 0 && written;
    spoiler_file.file = invalid_raw_file;
    spoiler_file.text.clear();
    spoiler_file.text.shrink_to_fit();
    // A failed write skips the rename, so the file under the final name is left as it was.
    if (!written || !platform_rename_file(spoiler_file.fresh, spoiler_file.path)) {
        platform_delete_file(spoiler_file.fresh);
        show_message("Cannot close spoiler file.");
        return;
    }
    show_message("Successfully created a spoiler file.");
}

// size must be at least 1, since the terminator is written in every case; a null text gives an
// empty copy.
void printable_copy(char* out, size_t size, const char* text) {
    size_t n = 0;
    for (; text && text[n] && n + 1 < size; n++) {
        const unsigned char c = static_cast<unsigned char>(text[n]);
        out[n] = c >= 32 && c < 127 ? static_cast<char>(c) : ' ';
    }
    out[n] = '\0';
}

// Speed 120 passes 10 to the plus format, 100 passes 10 to the minus format, and 110 itself gives
// plus 0.
void format_race_speed(char* out, size_t size, const char* format_plus, const char* format_minus, int speed) {
    if (speed >= 110)
        format_to_buffer(out, size, format_plus, speed - 110);
    else
        format_to_buffer(out, size, format_minus, 110 - speed);
}

void format_race_hit_points(char* out, size_t size, const monster_race* race) {
    // 5 dice of 8 sides read "40" with the flag and "5d8" without it.
    if ((race->flags1 & mon1_FORCE_MAXHP) || race->hit_sides == 1)
        format_to_buffer(out, size, "%d", race->hit_dice * race->hit_sides);
    else
        format_to_buffer(out, size, "%dd%d", race->hit_dice, race->hit_sides);
}

void refresh_unless_fresh_after() {
    if (!option_on(opt_fresh_after)) term_refresh();
}

void show_draw_progress(const char* format, long done) {
    // Zero passes this test too, so the text appears before the first draw.
    if (done % 10000 != 0) return;
    char text[64];
    format_to_buffer(text, sizeof text, format, done);
    erase_and_draw_white_text(text, 0, 0);
    refresh_unless_fresh_after();
}

// by_level must hold spoiler_levels counts; levels with none get no line.
void write_level_counts(const long* by_level) {
    for (int level = 0; level < spoiler_levels; level++)
        if (by_level[level]) spoiler_printf("Level %3d:%6ld\n", level, by_level[level]);
}
