/*
 * Shows a text file a page at a time and lets the player scroll, search, jump and follow links,
 * each link opening another viewer inside the current one. browse_help_file opens the file, has
 * scan_markup read it through once to count shown lines and gather links, then hands it to
 * run_help_view, which repeats seek, draw and key handling. Files are read forwards, so moving
 * back means reopening the stored path. Nested viewers share the depth counter and the saved
 * button state, which the outermost one fills and puts back. Leaving with '?' returns false
 * through the nested viewers and closes them in turn.
 */
#include "screens/help_viewer.h"

#include <cstdlib>
#include <cstring>

#include "data/startup.h"
#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/command_input.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/display_flags.h"
#include "interface/player_link.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "interface/options.h"

// The number of viewers now open. It tells the outermost viewer from nested ones and stops links
// from nesting past help_nesting_limit.
int help_viewer_depth = 0;

namespace {

// One link for each digit key, 0 to 9.
constexpr int link_count = 10;
constexpr int row_link_count = 24;
constexpr int page_margin = 4;      // rows that are not text: header, blank, key help and one
// scan_markup and show_page both place text by this row, so link rows match what is drawn.
constexpr int first_text_row = 2;
constexpr int other_half_offset = 32;
const char version_text[] = "1.1.0u";
// Lines starting with this carry links and anchors. They are neither drawn nor counted, so line
// numbers here refer to shown lines.
const char hidden_prefix[] = "***** ";
constexpr size_t hidden_prefix_length = sizeof hidden_prefix - 1;

// The key-button placement and buttons found by the outermost viewer, put back when it closes.
struct outer_state {
    uint8_t on_status_line;
    int32_t bottom_left;
    bool made_backup;  // the outermost viewer saved the buttons itself
    key_button_table found;
};
// A single copy is enough because nested viewers do not write to it.
outer_state outer{};

// line is where the page should start and position is how far the file has been read; seek_to_line
// brings them together before drawing. path must name the file that was really opened, since it is
// opened again from there.
struct help_view {
    text_file* file;
    char path[path_size];
    char caption[path_size + 16];
    int total;     // shown lines
    int line;      // the first shown line of the page
    int position;  // shown lines read so far
    char links[link_count][help_link_name_longest + 1];
    bool has_links;
    int8_t row_links[row_link_count];  // -1 none
    char find[help_text_size];
    char highlight[help_text_size];
    bool case_sensitive;
    bool searching;
    int search_return;
    bool other_half;
};

bool is_hidden(const char* line) { return std::strncmp(line, hidden_prefix, hidden_prefix_length) == 0; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool small_screen() { return small_screen_flag != 0; }

int screen_height() {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    return height;
}

// The joined path stays in the caller's buffer, which must hold path_size characters, so a
// successful open leaves the path ready for reopening.
text_file* open_in(const char* folder, const char* name, char* path) {
    if (!folder) return nullptr;
    join_path(path, path_size, folder, name);
    return open_text_file(path, text_file_plain);
}

// Splits "file#tag" at its first '#'.
void split_name(const char* name, char* file, size_t file_size, char* tag, size_t tag_size) {
    // "help.hlp#intro" gives the file "help.hlp" and the tag "intro"; a name without '#' gives an
    // empty tag, which matches no anchor.
    copy_bounded(file, name, file_size);
    tag[0] = '\0';
    if (char* mark = std::strchr(file, '#')) {
        *mark = '\0';
        copy_bounded(tag, mark + 1, tag_size);
    }
}

// A caption means the name is first tried as a path of its own. If that fails, or there is no
// caption, the help folder is tried and then the info folder, each with a caption made from the
// file name.
bool open_help_file(help_view* v, const char* file, const char* caption) {
    if (caption) {
        copy_bounded(v->path, file, sizeof v->path);
        v->file = open_text_file(v->path, text_file_plain);
        if (v->file) {
            copy_bounded(v->caption, caption, sizeof v->caption);
            return true;
        }
    }
    if ((v->file = open_in(lib_help_dir, file, v->path))) {
        format_to_buffer(v->caption, sizeof v->caption, "Help file '%s'", file);
        return true;
    }
    if ((v->file = open_in(lib_info_dir, file, v->path))) {
        format_to_buffer(v->caption, sizeof v->caption, "Info file '%s'", file);
        return true;
    }
    return false;
}

// Counts the shown lines and records the links; the anchor of the tag moves the start.
void scan_markup(help_view* v, const char* tag, int* line) {
    char buf[help_line_size];
    while (read_text_file_line(v->file, buf, sizeof buf)) {
        if (!is_hidden(buf)) {
            int row = v->total + first_text_row;
            if (row < row_link_count && buf[4] == '(' && is_digit(buf[5]) && buf[6] == ')' &&
                std::strlen(buf) >= 7)
                v->row_links[row] = static_cast<int8_t>(buf[5] - '0');
            v->total++;
            continue;
        }
        const char* rest = buf + hidden_prefix_length;
        // "***** [3] magic.txt" stores "magic.txt" as link 3. An empty or overlong target is
        // ignored instead of being cut to a wrong name, and a repeated digit replaces the earlier
        // link.
        if (rest[0] == '[' && is_digit(rest[1]) && rest[2] == ']' && rest[3] == ' ') {
            const char* target = rest + 4;
            size_t length = std::strlen(target);
            if (length > 0 && length <= help_link_name_longest) {
                copy_bounded(v->links[rest[1] - '0'], target, sizeof v->links[0]);
                v->has_links = true;
            }
        } else if (rest[0] == '<' && *tag) {
            // The tag runs to the line's last character, the closing '>'.
            char anchor[help_line_size];
            copy_bounded(anchor, rest + 1, sizeof anchor);
            size_t length = std::strlen(anchor);
            if (length > 0) anchor[length - 1] = '\0';
            // total counts the shown lines before the anchor, which is the index of the first
            // shown line after it. If an anchor occurs twice, the later one wins.
            if (std::strcmp(anchor, tag) == 0) *line = v->total;
        }
    }
    // The scan leaves the file at its end, so the first seek to a line before that reopens it.
    v->position = v->total;
}

// Lowercasing works character by character, so an offset found in the copy is valid in the
// original line. The copy needs help_line_size characters.
void lower_copy(const help_view* v, char* copy, const char* line) {
    copy_bounded(copy, line, help_line_size);
    if (!v->case_sensitive) lowercase_string(copy);
}

// Draws a shown line at its row, then each match of the highlight again in yellow.
void draw_help_line(const help_view* v, int row, const char* line, const char* copy) {
    int skip = small_screen() && v->other_half ? other_half_offset : 0;
    // A line that ends before the visible half has nothing to draw, and the check keeps line +
    // skip inside the string.
    if (static_cast<int>(std::strlen(line)) > skip) term_put_text_at(0, row, -1, colour_white, line + skip);
    if (!v->highlight[0]) return;
    size_t match_length = std::strlen(v->highlight);
    // Moving on by one character finds overlapping matches too: "aa" in "aaa" is lit at 0 and at
    // 1.
    for (const char* at = std::strstr(copy, v->highlight); at; at = std::strstr(at + 1, v->highlight)) {
        int start = static_cast<int>(at - copy);
        // A match cut by the left edge is drawn from the edge on. With skip 32 and a match over
        // columns 30 to 34, three characters go to column 0. They come from line, not the copy, to
        // keep their capitals.
        int shown_start = start < skip ? skip : start;
        int end = start + static_cast<int>(match_length);
        if (end <= shown_start) continue;
        term_put_text_at(shown_start - skip, row, end - shown_start, colour_yellow, line + shown_start);
    }
}

// Brings the file to the page's first line, reopening it when it has read past that line.
bool seek_to_line(help_view* v) {
    if (v->position > v->line) {
        close_text_file(v->file);
        v->file = open_text_file(v->path, text_file_plain);
        v->position = 0;
        // The file could not be opened again. The handle is now null, which the closing code in
        // open_view allows for.
        if (!v->file) return false;
    }
    char buf[help_line_size];
    while (v->position < v->line && read_text_file_line(v->file, buf, sizeof buf))
        if (!is_hidden(buf)) v->position++;
    return true;
}

// Shows up to a page of lines; a pending search passes over lines until one matches.
void show_page(help_view* v, int rows) {
    char buf[help_line_size], copy[help_line_size];
    int shown = 0, first = v->position;
    while (shown < rows) {
        // While nothing is drawn, first follows the read position, so after a search it is the
        // matching line and becomes the top of the page.
        if (shown == 0) first = v->position;
        if (!read_text_file_line(v->file, buf, sizeof buf)) break;
        if (is_hidden(buf)) continue;
        v->position++;
        lower_copy(v, copy, buf);
        // Only the first line drawn has to match; the rest of the page follows it as usual. If the
        // file ends without a match, searching stays true and tells run_help_view that the search
        // failed.
        if (v->searching && shown == 0) {
            if (!std::strstr(copy, v->find)) continue;
            v->searching = false;
        }
        draw_help_line(v, first_text_row + shown, buf, copy);
        shown++;
    }
    v->line = first;
}

// Rebuilds the buttons for each page, since they depend on links, length and screen size. On a
// wide screen they start just after the help text, whose length sets their left edge.
void add_page_buttons(const help_view* v, int rows) {
    remove_all_key_buttons();
    buttons_on_status_line = 0;
    add_key_button("ESC", key_escape);
    add_key_button("?", '?');
    bool paged = !v->has_links && v->total > rows;
    const char* help;
    if (v->has_links)
        help = small_screen() ? "[Number, 'h':other half, ESC:previous, ?:exit]"
                              : "[Press a number, ESC for previous file or ? to exit]";
    else if (paged)
        help = small_screen() ? "['h':other half,Space:advance,ESC:last,?:exit]"
                              : "[Space to advance, ESC for previous file, or ? to exit.]";
    else
        help = small_screen() ? "['h' other half, ESC previous file, ? exit]"
                              : "[Press ESC for previous file, ? to exit.]";
    erase_and_draw_white_text(help, screen_height() - 1, 0);
    bottom_row_buttons_left = small_screen() ? 0 : static_cast<int32_t>(std::strlen(help));
    if (paged) {
        add_key_button("Spc", ' ');
        add_key_button("-", '-');
    }
    if (small_screen()) add_key_button("h", 'h');
    add_key_button("/", '/');
    add_key_button("!", '!');
    add_key_button("=", '=');
    if (!v->has_links) add_key_button("#", '#');
    add_key_button("%", '%');
    redraw_status_line();
}

// Edits a text on the bottom row; the text changes only when the edit is accepted.
bool ask_on_bottom_row(const char* prompt, char* text) {
    erase_and_draw_white_text(prompt, screen_height() - 1, 0);
    char edited[help_text_size];
    copy_bounded(edited, text, sizeof edited);
    if (!edit_text_field(edited, sizeof edited, handle_edit_key)) return false;
    copy_bounded(text, edited, help_text_size);
    return true;
}

// Opens a link in a nested viewer; a '?' there turns the key into '?' here.
uint8_t follow_link(const char* name, uint8_t key) {
    // Passing '?' back as the key lets the caller's own test for '?' end its viewer, and so on
    // outwards.
    return browse_help_file(name, nullptr, 0) ? key : '?';
}

void note_outer_state() {
    outer.on_status_line = buttons_on_status_line;
    outer.bottom_left = bottom_row_buttons_left;
    // Must be read before save_key_buttons, which fills the backup. An existing backup belongs to
    // another display and is not this viewer's to restore.
    outer.made_backup = key_buttons_backup.count == 0;
    outer.found = key_buttons;
    save_key_buttons();
}

void restore_outer_state() {
    buttons_on_status_line = outer.on_status_line;
    bottom_row_buttons_left = outer.bottom_left;
    if (outer.made_backup) {
        restore_key_buttons();
    } else {
        // Another display keeps the backup: put back the buttons found here.
        remove_all_key_buttons();
        for (int i = 0; i < outer.found.count; i++)
            add_key_button(outer.found.buttons[i].label, outer.found.buttons[i].key);
    }
    redraw_status_line();
}

// A viewer's state with its file and its place in the nesting, let go however the viewer ends.
struct open_view {
    help_view v{};
    bool nested = false;
    bool outermost = false;
    void nest() {
        nested = true;
        // Tested before the increment, while the depth still excludes this viewer.
        outermost = help_viewer_depth == 0;
        help_viewer_depth++;
        if (outermost) note_outer_state();
    }
    ~open_view() {
        if (v.file) close_text_file(v.file);
        if (nested) help_viewer_depth--;
    }
};

// Runs the page loop of an open file; false when the player left with '?'.
bool run_help_view(help_view* v) {
    for (;;) {
        term_clear_screen();
        int height = screen_height();
        int rows = height - page_margin;
        if (v->line < 0 || v->line >= v->total) v->line = 0;
        if (!seek_to_line(v)) return true;
        show_page(v, rows);
        // The search ran off the end, so the page it began from is restored and drawn again before
        // another key is read.
        if (v->searching) {
            ring_error_bell("Search string not found!");
            v->line = v->search_return;
            v->searching = false;
            continue;
        }
        char header[path_size + 64];
        format_to_buffer(header, sizeof header, "[Cryptward %s, %s, Line %d/%d]", version_text,
                         v->caption, v->line, v->total);
        erase_and_draw_white_text(header, 0, 0);
        add_page_buttons(v, rows);

        term_event event{};
        read_input_event(&event);
        uint8_t key = event.key;
        if (event.kind & event_escape) key = key_escape;

        if (key == key_tap && v->has_links && event.row < row_link_count) {
            int link = v->row_links[event.row];
            if (link >= 0 && v->links[link][0]) key = follow_link(v->links[link], key);
        }
        if (key == key_escape) return true;
        if (key == '!') v->case_sensitive = !v->case_sensitive;
        // When case is ignored the lines are compared in lowercase, so the text must be lowercased
        // as well to match.
        if (key == '=' && ask_on_bottom_row("Show: ", v->highlight) && !v->case_sensitive)
            lowercase_string(v->highlight);
        if (key == '/' && ask_on_bottom_row("Find: ", v->find)) {
            v->search_return = v->line;
            // Starting one line down makes a repeated search find the next match instead of the
            // current top line. An empty text matches at once and so just moves down a line.
            v->line++;
            v->searching = true;
            if (!v->case_sensitive) lowercase_string(v->find);
            copy_bounded(v->highlight, v->find, sizeof v->highlight);
        }
        if (key == '#') {
            char text[help_text_size] = "0";
            // Text that is not a number gives 0. Numbers out of range are brought back by the
            // checks at the loop's start and end.
            if (ask_on_bottom_row("Goto Line: ", text)) v->line = std::atoi(text);
        }
        if (key == '%') {
            char text[help_text_size] = "help.hlp";
            if (ask_on_bottom_row("Goto File: ", text)) key = follow_link(text, key);
        }
        if (key == '8' || key == key_arrow_up) v->line--;
        if (key == '-' || key == '9') v->line = v->line >= 10 ? v->line - 10 : 0;
        if (key == '\r' || key == '\n' || key == '2' || key == key_arrow_down) v->line++;
        if (key == 'h' && small_screen()) v->other_half = !v->other_half;
        if (key == ' ' || key == '3') v->line += rows;
        if (v->has_links && is_digit(static_cast<char>(key)) && v->links[key - '0'][0])
            key = follow_link(v->links[key - '0'], key);
        // Tested after the links, because follow_link may have turned the key into '?'.
        if (key == '?') return false;
        if (v->line < 0) v->line = 0;
    }
}

}  // namespace

void lowercase_string(char* text) {
    for (; text && *text; text++) *text = char_to_lower(*text);
}

// Returns false only when the player left with '?'. Failing to open, or nesting too deep, returns
// true, so the viewer that followed the link stays on its page.
bool browse_help_file(const char* name, const char* caption, int line) {
    if (options && option_on(opt_easy_more)) show_unseen_messages(false);
    if (help_viewer_depth >= help_nesting_limit) {
        ring_error_bell(nullptr);
        return true;
    }
    if (!name) name = "";
    char file[path_size], tag[help_text_size];
    split_name(name, file, sizeof file, tag, sizeof tag);

    open_view view;
    help_view* v = &view.v;
    // 0 is a valid link number, so the zeroed array has to be set to -1. Filling by bytes works
    // because the entries are one byte wide.
    std::memset(v->row_links, -1, sizeof v->row_links);
    if (!open_help_file(v, file, caption)) {
        show_message_formatted("Cannot open '%s'.", file);
        flush_message_line();
        return true;
    }
    view.nest();
    // Set before the scan, so that a matching anchor overrides the line asked for and an unmatched
    // tag leaves it.
    v->line = line;
    scan_markup(v, tag, &v->line);
    bool result = run_help_view(v);
    if (view.outermost) restore_outer_state();
    return result;
}

void cmd_help() {
    // The viewer clears the screen for its pages and leaves saving it to its caller.
    save_screen();
    browse_help_file("help.hlp", nullptr, 0);
    restore_screen();
}
