/*
 * Writes settings as marked blocks into a user pref file and loads such files. dump_to_pref_file
 * asks for a name, takes out the earlier block of the same title, then appends a new one between a
 * header and a footer, with the caller's writer filling the middle. Text outside the block is
 * kept. The marker lines tie the two steps together: what the header and footer write must match,
 * character for character, what remove_dump_block looks for.
 */
#include "screens/pref_dumps.h"

#include <cstring>
#include <string>

#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "data/startup.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/input.h"
#include "interface/intern.h"
#include "interface/message_line.h"
#include "interface/prefs.h"
#include "interface/prompts.h"
#include "interface/screen_text.h"
#include "objects/autoinscriptions.h"
#include "platform/files.h"
#include "interface/options.h"

// Marker lines are this prefix, then " begin " or " end " and the title.
const char dump_marker_prefix[] = "#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#=#";

namespace {

constexpr int file_name_field = 80;

// Draws the two prompt rows and offers "<base name>.prf"; false on ESC.
bool ask_pref_file_name(const char* heading, int row, char* name, size_t size) {
    erase_and_draw_white_text(heading, row, 0);
    erase_and_draw_white_text("File: ", row + 2, 0);
    format_to_buffer(name, size, "%s.prf", options->savefile_base_name);
    return edit_text_field(name, static_cast<int>(size), handle_edit_key);
}

// The next line without its line break; false at the end of the file.
bool read_whole_line(std::FILE* file, std::string* line) {
    line->clear();
    int c = std::getc(file);
    // An end of file before the first character is the one case that gives false, so a last line
    // without a line break is still returned, and an empty line counts as a line.
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::getc(file)) line->push_back(static_cast<char>(c));
    return true;
}

bool starts_with_marker(const std::string& line) {
    // The size less one leaves out the terminating zero. A line shorter than the prefix simply
    // does not match.
    return line.compare(0, sizeof dump_marker_prefix - 1, dump_marker_prefix) == 0;
}

// Writes the text to a new file beside the path and renames it over the path.
bool replace_file_contents(const char* path, const std::string& text) {
    char temp[path_size];
    int file = platform_invalid_file;
    // Tries path.0.tmp to path.99.tmp, and stops early if a name would be cut short.
    for (int n = 0; n < 100 && file == platform_invalid_file; n++) {
        if (std::snprintf(temp, sizeof temp, "%s.%d.tmp", path, n) >= static_cast<int>(sizeof temp)) break;
        file = platform_create_new_file(temp, 0644);
        // Another name only while the failure was a name already taken.
        if (file == platform_invalid_file && !platform_is_file(temp) && !platform_is_folder(temp)) break;
    }
    if (file == platform_invalid_file) {
        show_message_formatted("Failed to create temporary file %s.", temp);
        flush_message_line();
        return false;
    }
    bool written = platform_write_exactly(file, text.data(), text.size());
    // The close stands first so that it happens even after a failed write; its own failure counts
    // too.
    written = platform_close_file(file) && written;
    // The old file stays whole until this rename, so a failure before it loses just the temporary
    // file.
    if (!written || !platform_rename_file(temp, path)) {
        platform_delete_file(temp);
        return false;
    }
    return true;
}

// Counts the write failures of a dump.
struct dump_writer {
    std::FILE* file;
    bool failed = false;
    void line(const char* text) {
        if (std::fputs(text, file) == EOF || std::fputc('\n', file) == EOF) failed = true;
    }
};

}  // namespace

void remove_dump_block(const char* path, const char* title) {
    // Only a plain file is ever rewritten.
    if (!platform_is_file(path)) return;
    std::FILE* in = open_stream(path, "r");
    if (!in) return;
    const std::string begin = std::string(dump_marker_prefix) + " begin " + title;
    const std::string end = std::string(dump_marker_prefix) + " end " + title;
    // Points at the marker that may come next, begin or end by turns, so several blocks of the
    // same title are all taken out in one pass.
    const std::string* expected = &begin;
    bool inside = false, found = false, damaged = false;
    std::string kept, line;
    while (read_whole_line(in, &line)) {
        if (starts_with_marker(line) && line == *expected) {
            found = true;
            inside = !inside;
            expected = inside ? &end : &begin;
            continue;
        }
        // Another marker inside the block means its end is lost. Cutting on would delete lines
        // that do not belong to it, so the search is given up.
        if (inside && starts_with_marker(line)) {
            damaged = true;
            break;
        }
        // Blocks of other titles are kept along with the player's lines, markers included. A last
        // line without a line break gains one.
        if (!inside) kept.append(line).push_back('\n');
    }
    bool read_failed = std::ferror(in) != 0;
    close_stream(in);
    // The file is left as it was when a block has no end, markers are out of order, nothing was
    // found or reading failed.
    if (inside || damaged || !found || read_failed) return;
    replace_file_contents(path, kept);
}

void write_dump_block_header(std::FILE* file, const char* title) {
    // Must stay equal to the begin text built in remove_dump_block, or old blocks pile up in the
    // file.
    std::fprintf(file, "%s begin %s\n", dump_marker_prefix, title);
    std::fputs("# *Warning!*  The lines below are an automatic dump.\n", file);
    std::fputs("# Don't edit them; changes will be deleted and replaced automatically.\n", file);
}

void write_dump_block_footer(std::FILE* file, const char* title) {
    std::fputs("# *Warning!*  The lines above are an automatic dump.\n", file);
    std::fputs("# Don't edit them; changes will be deleted and replaced automatically.\n", file);
    std::fprintf(file, "%s end %s\n", dump_marker_prefix, title);
}

void dump_to_pref_file(pref_line_writer writer, const char* title, int row) {
    char heading[120];
    format_to_buffer(heading, sizeof heading, "%s to a pref file", title);
    char name[file_name_field];
    if (!ask_pref_file_name(heading, row, name, sizeof name)) return;
    char path[path_size];
    if (!user_data_file_path(path, sizeof path, name)) {
        show_message("Failed");
        return;
    }
    // Done before the file is opened for appending, so the new block lands at the end and replaces
    // the old one.
    remove_dump_block(path, title);
    std::FILE* file = open_stream(path, "a");
    if (!file) {
        show_message("Failed");
        return;
    }
    // The title from its first space on: "Dump options" gives " options", and the closing message
    // skips that space to say "Dumped options". A title of one word gives an empty text.
    const char* tail = std::strchr(title, ' ');
    write_dump_block_header(file, title);
    std::fprintf(file, "\n\n# %s definitions\n\n", tail ? tail : "");
    writer(file);
    std::fputs("\n\n\n", file);
    write_dump_block_footer(file, title);
    // The error flag is read while the stream is open; the close can fail as well, when buffered
    // text is written out.
    bool failed = std::ferror(file) != 0;
    if (close_stream(file) != 0) failed = true;
    if (failed) {
        show_message("Failed");
        return;
    }
    show_message_formatted("Dumped %s", tail ? tail + 1 : "");
}

void cmd_dump_options(int, const char* label) { dump_to_pref_file(write_option_lines, label, 15); }

void write_option_lines(std::FILE* file) {
    dump_writer out{file};
    char line[200];
    for (int i = 0; i < 160; i++) {
        if (!option_names[i]) continue;
        format_to_buffer(line, sizeof line, "# Option '%s'", option_descriptions[i]);
        out.line(line);
        // An option that is on is written as Y:name, one that is off as X:name. Numbers without a
        // name are skipped.
        format_to_buffer(line, sizeof line, "%c:%s", option_on(i) ? 'Y' : 'X', option_names[i]);
        out.line(line);
        out.line("");
    }
    // Starts at 1 to leave out the main window, and passes over windows without a term. Flag 3 set
    // in window 2 gives W:2:3:1; flags that are off are written too, with 0.
    for (int window = 1; window < term_window_count; window++) {
        if (!term_table[window]) continue;
        for (int flag = 0; flag < window_flag_count; flag++) {
            if (!window_flag_names[flag]) continue;
            format_to_buffer(line, sizeof line, "# Window '%s', Flag '%s'", term_window_names[window],
                             window_flag_names[flag]);
            out.line(line);
            format_to_buffer(line, sizeof line, "W:%d:%d:%d", window, flag,
                             (options->window_flags[window] >> flag) & 1 ? 1 : 0);
            out.line(line);
            out.line("");
        }
    }
    write_autoinscription_lines(file);
    write_squelch_lines(file);
}

void write_autoinscription_lines(std::FILE* file) {
    if (!autoinscriptions) return;
    std::fputs("# Autoinscription settings\n# B:item kind:inscription\n\n", file);
    for (int i = 0; i < autoinscription_count; i++) {
        const autoinscription& entry = autoinscriptions[i];
        const char* name = "";
        // A kind outside the table leaves the name in the comment empty, but its B line is still
        // written.
        if (limits && object_kind_table && entry.kind > 0 && entry.kind < limits->object_kind_count)
            name = get_record_name(data_object, object_kind_table[entry.kind].name);
        std::fprintf(file, "# Autoinscription for %s\nB:%d:%s\n\n", name, entry.kind,
                     get_interned_text(entry.text));
    }
    std::fputs("\n", file);
}

void write_squelch_lines(std::FILE* file) {
    std::fputs("\n\n# Squelch bits\n\n", file);
    if (limits && object_kind_table) {
        for (int i = 1; i < limits->object_kind_count; i++) {
            const object_kind& kind = object_kind_table[i];
            // A record with neither tval nor sval is an empty slot. The other kinds are written
            // whatever their squelch value, as index, tval, sval and squelch.
            if (!kind.tval && !kind.sval) continue;
            std::fprintf(file, "Q:%d:%d:%d:%d\n", i, kind.tval, kind.sval, kind.squelch);
        }
    }
    std::fputs("\n", file);
}

void cmd_load_pref_file(int row) {
    char name[file_name_field];
    if (!ask_pref_file_name("Command: Load a user pref file", row, name, sizeof name)) return;
    if (load_pref_file(name) == 0) show_message_formatted("Loaded '%s'.", name);
    else show_message_formatted("Failed to load '%s'!", name);
    term_event event{};
    // Waits for input so that the result can be read before the caller draws over it.
    read_input_event(&event);
}
