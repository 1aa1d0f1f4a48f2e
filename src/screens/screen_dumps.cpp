/*
 * Saves the screen as text or as an HTML page and draws a saved text dump back on the terminal.
 * Text dumps copy the terminal's own cells, while the HTML page takes its cells from
 * get_dump_cell, which reads map grids from the level. Both kinds are written to a '.new' file
 * that finish_file then moves over the real name. The HTML command also switches the global
 * graphics mode and visuals for the time of the dump and puts them back before it returns.
 */
#include "screens/screen_dumps.h"

#include <cstring>

#include "data/startup.h"
#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/player_link.h"
#include "interface/prefs.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/flavours.h"
#include "platform/files.h"
#include "screens/screen_commands.h"
#include "screens/visual_lines.h"
#include "world/grid_appearance.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

namespace {

const char text_dump_name[] = "dump.txt";
const char visuals_file_name[] = "dump.prf";

// Characters that would break a line of the file are written as blanks.
char file_char(uint8_t c) { return c < 32 || c == 127 ? ' ' : static_cast<char>(c); }

// A file of the user data folder and the file beside it that is written first.
bool dump_paths(const char* name, char* path, char* fresh) {
    if (!name || !*name || std::strchr(name, '/') || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    if (!user_data_file_path(path, path_size, name)) return false;
    format_to_buffer(fresh, path_size, "%s.new", path);
    // '.new' and the closing zero need five bytes beyond the path, so a path without room for them
    // is refused.
    return std::strlen(path) + 5 < path_size;
}

// Closes the stream; the file takes its place only when every write and the close worked.
bool finish_file(std::FILE* stream, bool written, const char* fresh, const char* path) {
    written = std::ferror(stream) == 0 && written;
    // The close stands left of '&&' so that it runs even after a failed write. Buffered bytes may
    // reach the disk only at the close, so its result counts as much as the writes do.
    written = close_stream(stream) == 0 && written;
    if (written && platform_rename_file(fresh, path)) return true;
    platform_delete_file(fresh);
    return false;
}

// The first pass writes the characters, the second a colour letter for each cell, and an empty
// line ends each block. draw_text_screen_dump depends on this layout: it finds a cell's colour at
// the same row and column of the second block.
bool write_text_dump(std::FILE* stream) {
    char line[screen_dump_columns + 2];
    for (int pass = 0; pass < 2; pass++) {
        for (int row = 0; row < screen_dump_rows; row++) {
            for (int column = 0; column < screen_dump_columns; column++) {
                uint8_t colour = colour_white, c = ' ';
                if (term_query_cell(column, row, &colour, &c) != 0) colour = colour_white, c = ' ';
                line[column] = pass == 0 ? file_char(c) : colour_letters[colour & 15];
            }
            line[screen_dump_columns] = '\n';
            if (std::fwrite(line, 1, screen_dump_columns + 1, stream) != screen_dump_columns + 1) return false;
        }
        if (std::fputc('\n', stream) == EOF) return false;
    }
    return true;
}

// One line of the file: its first 79 bytes, false at the end of the file.
bool read_dump_line(std::FILE* stream, char* line, int* length) {
    *length = 0;
    int c = std::getc(stream);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::getc(stream)) {
        // Bytes past the 79th are still consumed, so the next call begins at the next line.
        if (*length < screen_dump_columns) line[(*length)++] = static_cast<char>(c);
    }
    if (*length > 0 && line[*length - 1] == '\r') (*length)--;
    return true;
}

uint8_t html_colour(uint8_t colour) { return colour & 15; }

// The page starts in a white font element, and current holds the colour in force. Other colours go
// one element deep inside it: for cells in white, red, green and white the loop opens red, closes
// it and opens green, then closes green. Neighbours of equal colour share one tag, even across
// rows.
bool write_html_page(std::FILE* stream, const char* title) {
    const colour_entry& white = colour_table[colour_white];
    std::fprintf(stream, "<HTML>\n<HEAD>\n<META NAME=\"GENERATOR\" Content=\"Cryptward %s\">\n<TITLE>", "1.1.0u");
    for (const char* p = title; *p; p++) write_html_char(stream, *p);
    std::fprintf(stream, "</TITLE>\n</HEAD>\n<BODY TEXT=\"#FFFFFF\" BGCOLOR=\"#000000\"><FONT COLOR=\"#%02X%02X%02X\">\n<PRE><TT>",
                 white.red, white.green, white.blue);
    int width = 0, height = 0;
    term_query_size(&width, &height);
    uint8_t current = colour_white;
    for (int row = 0; row < height; row++) {
        for (int column = 0; column < width; column++) {
            uint8_t colour;
            char c;
            get_dump_cell(row, column, &colour, &c);
            colour = html_colour(colour);
            if (colour != current) {
                const colour_entry& e = colour_table[colour];
                if (colour == colour_white) std::fputs("</FONT>", stream);
                else if (current == colour_white) std::fprintf(stream, "<FONT COLOR=\"#%02X%02X%02X\">", e.red, e.green, e.blue);
                else std::fprintf(stream, "</FONT><FONT COLOR=\"#%02X%02X%02X\">", e.red, e.green, e.blue);
                current = colour;
            }
            write_html_char(stream, c);
        }
        std::fputc('\n', stream);
    }
    if (current != colour_white) std::fputs("</FONT>", stream);
    std::fputs("</TT></PRE>\n</BODY>\n</HTML>\n", stream);
    // The results of the single writes are not looked at above; the stream's error flag keeps a
    // failure until this test.
    return std::ferror(stream) == 0;
}

// The player's visuals as preference lines; false unless the file was written whole.
bool write_visuals_file(const char* path) {
    std::FILE* stream = open_stream(path, "w");
    if (!stream) return false;
    bool written = write_monster_visual_lines(stream) && write_terrain_visual_lines(stream) &&
                   write_object_visual_lines(stream) && write_flavor_visual_lines(stream) && write_colour_lines(stream);
    written = std::ferror(stream) == 0 && written;
    written = close_stream(stream) == 0 && written;
    if (!written) platform_delete_file(path);
    return written;
}

void read_visuals_file(const char* path) {
    std::FILE* stream = open_stream(path, "r");
    if (!stream) return;
    read_pref_lines(stream, visuals_file_name);
    close_stream(stream);
}

// Only the map's tiles change with the visuals; a display covering the map stays as it is.
void redraw_map_in(uint8_t mode) {
    if (mode && screen_cover_depth == 0) cmd_redraw_screen();
}

}  // namespace

bool write_html_char(std::FILE* stream, char character) {
    switch (character) {
        case '&':
            return std::fputs("&amp;", stream) >= 0;
        case '<':
            return std::fputs("&lt;", stream) >= 0;
        case '>':
            return std::fputs("&gt;", stream) >= 0;
        default:
            return std::fputc(file_char(static_cast<uint8_t>(character)), stream) != EOF;
    }
}

// The triple flag is tested before the double one, and big_tile_flag doubles the column step of
// either. With triple and big both set a block is 3 rows by 6 columns, so offsets (3, 6) give true
// and (3, 3) false.
bool is_tile_origin(int row_offset, int column_offset) {
    if (triple_tile_flag) return row_offset % 3 == 0 && column_offset % (big_tile_flag ? 6 : 3) == 0;
    if (double_tile_flag) return row_offset % 2 == 0 && column_offset % (big_tile_flag ? 4 : 2) == 0;
    if (big_tile_flag) return column_offset % 2 == 0;
    return true;
}

void get_dump_cell(int row, int column, uint8_t* colour, char* character) {
    uint8_t a = colour_white, c = ' ';
    if (term_query_cell(column, row, &a, &c) != 0) a = colour_white, c = ' ';
    if (screen_cover_depth == 0 && level_ready) {
        const map_geometry g = current_map_geometry();
        const int down = row - 1, across = column - g.sidebar_width;
        // Cells above the map or in the sidebar give negative offsets. They must be turned away
        // before the divisions below, because C++ rounds -1 / 2 to 0 and a sidebar cell would pass
        // for the panel's first column.
        if (down >= 0 && across >= 0 && down < g.panel_height * g.row_scale && across < g.panel_width * g.column_scale) {
            // With a scale above 1 several cells share a grid: at a column scale of 2, across 4
            // and across 5 both give panel_first_col + 2. is_tile_origin lets the first of them
            // show the glyph and the others stay blank, or one grid would appear several times.
            const int grid_row = panel_first_row + down / g.row_scale;
            const int grid_column = panel_first_col + across / g.column_scale;
            a = colour_white;
            c = ' ';
            if (grid_row >= 0 && grid_row < level_height && grid_column >= 0 && grid_column < level_width &&
                is_tile_origin(down, across)) {
                get_grid_glyph_plain(grid_row, grid_column, &a, &c);
                if (c == 0) c = ' ';
            }
        }
    }
    // Picture cells have no character to show.
    if (a & 0x80) a = colour_white, c = ' ';
    *colour = a;
    *character = static_cast<char>(c);
}

// The characters are drawn in white first; then each cell is read back and drawn again in the
// colour of its letter. A file that ends early keeps what was drawn so far, and a cell with an
// unknown letter stays white.
void draw_text_screen_dump(std::FILE* stream) {
    term_clear_screen();
    int width = 0, height = 0;
    term_query_size(&width, &height);
    char line[screen_dump_columns];
    int length = 0;
    bool more = true;
    for (int row = 0; more && row < screen_dump_rows; row++) {
        if (!read_dump_line(stream, line, &length)) {
            more = false;
            break;
        }
        // Rows below the terminal's edge are not drawn, but their lines are still read; otherwise
        // the colour block would be looked for too early in the file.
        for (int column = 0; column < length && column < width && row < height; column++)
            term_draw_cell(column, row, colour_white, file_char(static_cast<uint8_t>(line[column])));
    }
    if (!more || !read_dump_line(stream, line, &length)) return;  // the separator
    for (int row = 0; row < screen_dump_rows && read_dump_line(stream, line, &length); row++) {
        for (int column = 0; column < length && column < width && row < height; column++) {
            const int colour = colour_letter_to_index(static_cast<unsigned char>(line[column]));
            uint8_t old_colour, c;
            if (colour < 0 || term_query_cell(column, row, &old_colour, &c) != 0) continue;
            term_draw_cell(column, row, static_cast<uint8_t>(colour), static_cast<char>(c));
        }
    }
}

void cmd_load_screen_dump() {
    char path[path_size];
    if (!user_data_file_path(path, sizeof path, text_dump_name)) return;
    std::FILE* stream = open_stream(path, "rb");
    if (!stream) return;
    save_screen();
    draw_text_screen_dump(stream);
    close_stream(stream);
    show_message("Screen dump loaded.");
    flush_message_line();
    restore_screen();
}

void save_text_screen_dump() {
    char path[path_size], fresh[path_size];
    if (!dump_paths(text_dump_name, path, fresh)) return;
    std::FILE* stream = open_stream(fresh, "wb");
    if (!stream) return;
    save_screen();
    // The cells are read before the result is announced, so the message does not get into the
    // dump.
    const bool written = finish_file(stream, write_text_dump(stream), fresh, path);
    show_message(written ? "Screen dump saved." : "Screen dump failed.");
    flush_message_line();
    restore_screen();
}

bool write_html_screen_dump(const char* name) {
    // When dump_paths refuses the name itself, path is still empty and the warning shows the name
    // as given.
    char path[path_size] = "", fresh[path_size] = "";
    std::FILE* stream = nullptr;
    if (dump_paths(name, path, fresh)) stream = open_stream(fresh, "wb");
    if (!stream || !finish_file(stream, write_html_page(stream, name), fresh, path)) {
        show_warning_formatted("Cannot write the '%s' file!", path[0] ? path : (name ? name : ""));
        return false;
    }
    return true;
}

void save_html_screen_dump(bool forum) {
    char name[80];
    format_to_buffer(name, sizeof name, "%s", forum ? "dump.txt" : "dump.html");
    if (!ask_text("File: ", name, sizeof name)) return;
    char visuals[path_size];
    // This must succeed before anything is switched, since the player's visuals are read back from
    // this file.
    if (!user_data_file_path(visuals, sizeof visuals, visuals_file_name) || !write_visuals_file(visuals)) {
        show_message("Screen dump failed.");
        flush_message_line();
        return;
    }
    const uint8_t mode = graphics_mode;
    graphics_mode = 0;
    // The defaults are loaded with graphics_mode already zero, and the map is redrawn before the
    // page is written, because the page is taken from the state of that moment.
    restore_default_visuals();
    redraw_map_in(mode);
    const bool written = write_html_screen_dump(name);
    graphics_mode = mode;
    // The old mode's defaults come first and the saved lines are laid over them; in the other
    // order the reset would undo the player's own settings.
    restore_default_visuals();
    read_visuals_file(visuals);
    platform_delete_file(visuals);
    redraw_map_in(mode);
    if (written) show_message("HTML screen dump saved.");
    flush_message_line();
}

void cmd_save_screen_dump() {
    erase_and_draw_white_text("Dump type [(t)ext; (h)tml; (f)orum embedded html]:", 0, 0);
    add_key_button("f", 'f');
    add_key_button("h", 'h');
    add_key_button("t", 't');
    redraw_status_line();
    term_event event{};
    read_input_event(&event);
    remove_key_button('f');
    remove_key_button('h');
    remove_key_button('t');
    redraw_status_line();
    // Cleared before a save begins, as the dump includes the top row.
    clear_prompt_line();
    if (!(event.kind & event_escape)) {
        switch (event.key) {
            case 'f':
                save_html_screen_dump(true);
                break;
            case 'h':
                save_html_screen_dump(false);
                break;
            case 't':
                save_text_screen_dump();
                break;
            default:
                break;
        }
    }
    flush_message_line();
}
