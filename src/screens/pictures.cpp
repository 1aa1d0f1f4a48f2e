/*
 * Draws text pictures with a separate colour mask and owns the canvas buffers. draw_picture_stream
 * reads the text first and then lays colours over the cells already drawn, so the two halves of a
 * file must keep that order.
 */
#include "screens/pictures.h"

#include "data/parser.h"
#include "data/startup.h"
#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/memory.h"
#include "foundation/term.h"
#include "interface/display_flags.h"

namespace {

// Canvases of the character dump and sheet.
constexpr size_t dump_canvas_size = 80000;
constexpr size_t sheet_canvas_size = 4800;

}  // namespace

bool draw_picture_file(const char* path) {
    std::FILE* stream = open_stream(path, "r");
    if (!stream) return false;
    draw_picture_stream(stream);
    close_stream(stream);
    return true;
}

void draw_picture_stream(std::FILE* stream) {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    char line[data_line_size];
    int row = 0;
    // Text lines up to the first empty one, then mask lines for rows 0, 1, 2 ...
    while (read_text_line(stream, line, sizeof line) != text_line_end && line[0]) {
        if (row < height) term_put_text_at(0, row, width, colour_white, line);
        // Rows below the term are still read but not drawn; otherwise the rest of a tall picture
        // would be taken for its mask.
        row++;
    }
    for (row = 0; row < height && read_text_line(stream, line, sizeof line) != text_line_end && line[0]; row++) {
        for (int column = 0; line[column] && column < width; column++) {
            int colour = colour_letter_to_index(static_cast<unsigned char>(line[column]));
            if (colour < 0) continue;
            uint8_t old_colour, character;
            // The character is read back from the term so that the mask changes just its colour.
            term_query_cell(column, row, &old_colour, &character);
            term_put_char_at(column, row, static_cast<uint8_t>(colour), static_cast<char>(character));
        }
    }
}

void show_news_screen() {
    term_clear_screen();
    char path[path_size];
    join_path(path, sizeof path, lib_file_dir, small_screen_flag ? "news_s.txt" : "news.txt");
    // The result is ignored: without the news file the screen simply stays blank.
    draw_picture_file(path);
    term_refresh();
}

uint8_t* dump_canvas = nullptr;
uint8_t* sheet_canvases[2] = {};

// Must run before the canvases are used; until then the pointers are null.
void allocate_picture_canvases() {
    dump_canvas = allocate_array<uint8_t>(dump_canvas_size);
    for (uint8_t*& canvas : sheet_canvases) canvas = allocate_array<uint8_t>(sheet_canvas_size);
}

void release_picture_canvases() {
    dump_canvas = release_array(dump_canvas);
    for (uint8_t*& canvas : sheet_canvases) canvas = release_array(canvas);
}
