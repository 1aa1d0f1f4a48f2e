/*
 * Lets the player change how monsters, objects, features and flavors are drawn, and what the
 * colours themselves look like. Two menus share one loop, which hands the chosen row's index to a
 * handler; the handler loads or dumps pref files, resets the visuals or opens an editor. The
 * editors write straight into the live record and colour tables, so a change counts at once and
 * leaving an editor doesn't undo it. The menus have to be built once before either command runs.
 */
#include "screens/visual_editors.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/flavours.h"
#include "screens/pref_dumps.h"
#include "screens/screen_commands.h"
#include "screens/visual_lines.h"

// The position of a row is what the handler receives, so the order here must match the cases of
// run_visuals_row: 1 to 4 dump, 5 to 8 edit, each group in the order of visual_kind.
menu_action visuals_menu_rows[visuals_menu_row_count] = {
    {0, "Load a user pref file", nullptr, nullptr},
    {1, "Dump monster attr/chars", nullptr, nullptr},
    {2, "Dump object attr/chars", nullptr, nullptr},
    {3, "Dump feature attr/chars", nullptr, nullptr},
    {4, "Dump flavor attr/chars", nullptr, nullptr},
    {5, "Change monster attr/chars", nullptr, nullptr},
    {6, "Change object attr/chars", nullptr, nullptr},
    {7, "Change feature attr/chars", nullptr, nullptr},
    {8, "Change flavor attr/chars", nullptr, nullptr},
    {9, "Reset visuals", nullptr, nullptr},
};
// The order must match the cases of run_colours_row.
menu_action colours_menu_rows[colours_menu_row_count] = {
    {0, "Load a user pref file", nullptr, nullptr},
    {1, "Dump colors", nullptr, nullptr},
    {2, "Modify colors", nullptr, nullptr},
};
menu visuals_menu;
menu colours_menu;

namespace {

constexpr screen_region whole_screen{0, 0, 0, 0};

// ---- The records edited ----------------------------------------------------------------------

enum visual_kind { kind_monster, kind_object, kind_feature, kind_flavor, visual_kind_count };

// Indexed by visual_kind, as are the titles and remembered positions below.
const char* const kind_labels[visual_kind_count] = {"Monster", "Object", "Feature", "Flavor"};
const char* const change_titles[visual_kind_count] = {
    "Command: Change monster attr/chars", "Command: Change object attr/chars",
    "Command: Change feature attr/chars", "Command: Change flavor attr/chars"};
// Where each kind's editor was left, for the rest of the run.
int remembered_index[visual_kind_count] = {};

// One shape for the four record types, so that a single editor serves them all. The defaults are
// copies, while attr and character point into the record itself: writing through them changes the
// table.
struct visual_fields {
    const char* name;
    uint8_t default_attr, default_char;
    uint8_t* attr;
    uint8_t* character;
};

// Zero also stands for a table that isn't loaded, which lets change_visuals leave before it
// indexes anything. The limits are tested first because each count is read from them.
int record_count(int kind) {
    if (!limits) return 0;
    switch (kind) {
        case kind_monster: return monster_race_table ? limits->monster_race_count : 0;
        case kind_object: return object_kind_table ? limits->object_kind_count : 0;
        case kind_feature: return terrain_table ? limits->terrain_count : 0;
        default: return flavor_table ? limits->flavor_count : 0;
    }
}

// Works for any record type that has these four member names; the record must be a table entry,
// not a temporary, since its address is kept.
template <typename T>
visual_fields fields_of(T& record, const char* name) {
    return {name, record.default_attr, record.default_char, &record.display_attr, &record.display_char};
}

// The index must lie below record_count for the same kind, as nothing is checked here. Flavors are
// labelled by their text where the other kinds use a name.
visual_fields record_fields(int kind, int i) {
    switch (kind) {
        case kind_monster: return fields_of(monster_race_table[i], get_record_name(data_monster, monster_race_table[i].name));
        case kind_object: return fields_of(object_kind_table[i], get_record_name(data_object, object_kind_table[i].name));
        case kind_feature: return fields_of(terrain_table[i], get_record_name(data_terrain, terrain_table[i].name));
        default: return fields_of(flavor_table[i], get_record_text(data_flavor, flavor_table[i].text));
    }
}

void change_visuals(int kind) {
    const int count = record_count(kind);
    if (count <= 0) return;
    if (kind == kind_monster) erase_and_draw_white_text(change_titles[kind], 15, 0);
    // A reference, so each step through the records is remembered without a store on the way out.
    int& index = remembered_index[kind];
    // A remembered position may lie beyond the table if the count has shrunk since.
    if (index >= count) index = 0;
    for (;;) {
        // Fetched anew on each pass, because the last key may have moved to another record.
        visual_fields f = record_fields(kind, index);
        const int key = edit_visual_entry(kind_labels[kind], index, f.name, f.default_attr, f.default_char, f.attr,
                                          f.character);
        if (key == key_escape) break;
        if (key == 'n') index = (index + 1) % count;
        // Adding count before the remainder keeps the value from going negative: with 5 records,
        // index 0 steps back to (0 + 4) % 5 = 4.
        if (key == 'N') index = (index + count - 1) % count;
    }
}

// ---- Sample frames -------------------------------------------------------------------------

struct sample_frame {
    // Text rows from the top; a null ends the frame early.
    const char* lines[3];
};

const sample_frame& current_frame() {
    static const sample_frame frames[6] = {
        {{"<< ? >>", nullptr, nullptr}},
        {{"<< ?? >>", nullptr, nullptr}},
        {{"// ?? \\\\", "\\\\ ?? //", nullptr}},
        {{"// ???? \\\\", "\\\\ ???? //", nullptr}},
        {{"// ??? \\\\", "   ???   ", "\\\\ ??? //"}},
        {{"// ?????? \\\\", "   ??????   ", "\\\\ ?????? //"}},
    };
    // Triple wins over double when both flags are set. Each mode owns two neighbouring frames,
    // narrow then wide, so double tiles with big tiles give 1 * 2 + 1 = 3.
    const int mode = triple_tile_flag ? 2 : double_tile_flag ? 1 : 0;
    return frames[mode * 2 + (big_tile_flag ? 1 : 0)];
}

void draw_sample(int row, const char* text, uint8_t attr, uint8_t character) {
    term_erase_cells(0, row, current_term->width);
    term_put_text_at(10, row, -1, colour_white, text);
    const sample_frame& frame = current_frame();
    for (int i = 0; i < 3 && frame.lines[i]; i++) term_put_text_at(40, row + i, -1, colour_white, frame.lines[i]);
    // Each frame opens with two strokes and a blank, so from column 40 its first question mark
    // stands at 43. The cell goes on last, or the frame's text would cover it.
    draw_visual_cell(43, row, attr, character);
}

// The same list must go to add_buttons and remove_buttons, so that no button outlives the prompt.
const char visual_keys[] = "sCcAaNn";

// ---- The colour picker ---------------------------------------------------------------------

const char* colour_sample() { return small_screen_flag ? "##" : "###"; }

// Writes the whole line in white, then the sample again in its own colour over the same cells. The
// cursor is left just after the text, where the prompt waits.
void draw_colour_line(int row, const char* name, uint8_t colour) {
    char text[80];
    format_to_buffer(text, sizeof text, "%s %s (attr = %d) ", colour_sample(), name, colour);
    term_erase_cells(0, row, current_term->width);
    term_put_text_at(3, row, -1, colour_white, text);
    term_put_text_at(3, row, -1, colour, colour_sample());
    term_move_cursor(3 + static_cast<int>(std::strlen(text)), row);
}

// The key an event stands for: pointer presses on the prompt's words, arrows as digits.
int picker_key(const term_event& e, int row, const int (&spans)[3][2]) {
    if (e.kind & event_escape) return key_escape;
    if (e.kind & event_pointer) {
        if (e.row == 3) return key_escape;
        if (e.row != row) return 0;
        const int keys[3] = {'6', '4', '\r'};
        for (int i = 0; i < 3; i++)
            if (e.column >= spans[i][0] && e.column <= spans[i][1]) return keys[i];
        return 0;
    }
    if (e.key == key_arrow_left) return '4';
    if (e.key == key_arrow_right) return '6';
    if (e.key == '\n') return '\r';
    return e.key;
}

// ---- The colours editor --------------------------------------------------------------------

int swatch_step() { return small_screen_flag ? 3 : 5; }
// Colours run down in columns of 16, so the 8 columns hold 128 of them. On a wide screen colour 37
// is in column 2, row 5 of the grid: screen column 5 * 2 + 2 = 12, screen row 5 + 6 = 11.
int swatch_column(int i) { return swatch_step() * (i / 16) + 2; }
int swatch_row(int i) { return i % 16 + 6; }
// Just right of the last swatch column and its marker, which end at 40 on a wide screen and 25 on
// a small one. The mouse test in edit_colours uses it as the grid's right edge.
int help_column() { return small_screen_flag ? 26 : 42; }

void draw_swatch(int i) {
    const colour_entry& c = colour_table[i];
    // A colour with no red, green or blue would not show on a black background, so it is drawn as
    // white dots instead.
    const bool lit = c.red || c.green || c.blue;
    const char* text = lit ? (small_screen_flag ? "##" : "###") : (small_screen_flag ? ".." : "...");
    term_put_text_at(swatch_column(i), swatch_row(i), -1, static_cast<uint8_t>(lit ? i : colour_white), text);
}

void draw_colour_help() {
    struct line {
        int row;
        const char* text;
    };
    static const line small[] = {
        {2, "Commands:"}, {3, "ESC: Return"}, {5, "Arrows: Move to color"}, {6, "k,K: Incr,Decr extra"},
        {7, "r,R: Incr,Decr red"}, {8, "g,G: Incr,Decr green"}, {9, "b,B: Incr,Decr blue"},
        {10, "c: Copy from color"}, {11, "v: Set specific vals"}, {13, "Column 1: base colors"},
        {14, "Column 2: first shade"}, {15, "etc."},
    };
    static const line wide[] = {
        {2, "Commands:"}, {4, "ESC: Return"}, {5, "Arrows: Move to color"}, {6, "k,K: Incr,Decr extra value"},
        {7, "r,R: Incr,Decr red value"}, {8, "g,G: Incr,Decr green value"}, {9, "b,B: Incr,Decr blue value"},
        {10, "c: Copy from color"}, {11, "v: Set specific values"}, {13, "First column: base colors"},
        {14, "Second column: first shade, etc."},
    };
    if (small_screen_flag) {
        for (const line& l : small) term_put_text_at(help_column(), l.row, -1, colour_white, l.text);
    } else {
        for (const line& l : wide) term_put_text_at(help_column(), l.row, -1, colour_white, l.text);
    }
    term_put_text_at(0, 23, -1, colour_white, "Shades look like base colors in 16 color ports.");
}

// A number typed into a field offering the value; false on ESC.
bool ask_number(const char* prompt, int offered, int low, int high, int* out) {
    char text[11];
    format_to_buffer(text, sizeof text, "%d", offered);
    if (!ask_text(prompt, text, sizeof text)) return false;
    *out = static_cast<int>(std::clamp(std::strtol(text, nullptr, 0), static_cast<long>(low), static_cast<long>(high)));
    return true;
}

const char colour_keys[] = "vcBbGgRrKk";

// Labels are built as one-character strings because the button call takes text. The status line is
// redrawn once, after the last button.
void add_buttons(const char* keys) {
    for (const char* k = keys; *k; k++) {
        const char label[2] = {*k, 0};
        add_key_button(label, static_cast<uint8_t>(*k));
    }
    redraw_status_line();
}

void remove_buttons(const char* keys) {
    for (const char* k = keys; *k; k++) remove_key_button(static_cast<uint8_t>(*k));
    redraw_status_line();
}

void erase_every_row() {
    for (int row = 0; row < current_term->height; row++) term_erase_cells(0, row, current_term->width);
}

void run_visuals_row(int row) {
    static const pref_line_writer writers[4] = {dump_monster_visuals, dump_object_visuals, dump_terrain_visuals,
                                                dump_flavor_visuals};
    static const char* const titles[4] = {"Dump Monster attr/chars", "Dump Object attr/chars",
                                          "Dump Feature attr/chars", "Dump Flavor attr/chars"};
    switch (row) {
        case 0:
            cmd_load_pref_file(15);
            break;
        case 1: case 2: case 3: case 4:
            // Rows 1 to 4 become indexes 0 to 3 of both arrays, which must stay in step.
            dump_to_pref_file(writers[row - 1], titles[row - 1], 15);
            break;
        case 5: case 6: case 7: case 8:
            // Rows 5 to 8 become the visual_kind values 0 to 3; row 7, for example, edits
            // features.
            change_visuals(row - 5);
            break;
        case 9:
            restore_default_visuals();
            show_message("Visual attr/char tables reset.");
            break;
        default:
            break;
    }
}

// The menu keeps the pointer to its rows, so they must live as long as it does. The fields are
// filled in before the setup call, on a menu that was first reset to its defaults.
void build_menu(menu* m, const char* title, const char* tags, menu_action* rows, int count) {
    *m = menu{};
    m->title = title;
    m->tag_chars = tags;
    m->command_keys = "\x8b\x8c";
    m->default_count = count;
    m->item_data = rows;
    setup_menu_by_ids(m, menu_skin_scroll, menu_kind_action_list, &whole_screen);
}

// Runs the menu until ESC, each chosen row through the handler.
void run_editor_menu(menu* m, void (*handler)(int row)) {
    save_screen();
    fit_menu_to_region(m, &whole_screen);
    int cursor = 0;
    for (;;) {
        erase_every_row();
        term_event event = run_menu(m, &cursor, 0);
        if (event.kind & event_escape) break;
        if (!(event.kind & event_select)) continue;
        // Left and right can arrive as a selection too; without this they would run the row under
        // the cursor.
        if (event.key == key_arrow_left || event.key == key_arrow_right) continue;
        handler(event.index);
        flush_message_line();
    }
    restore_screen();
    // The map under the screen shows the visuals it was drawn with.
    player->redraw_flags |= redraw_map;
}

void run_colours_row(int row) {
    switch (row) {
        case 0:
            cmd_load_pref_file(8);
            // A loaded file may have changed the colours, so the terminal is told to take up its
            // settings and everything is drawn again.
            term_request_action(term_action_settings, 0);
            redraw_every_term();
            break;
        case 1:
            dump_to_pref_file(dump_colours, "Dump Colors", 15);
            break;
        case 2:
            edit_colours();
            break;
        default:
            break;
    }
}

}  // namespace

// The tag strings hold one key per row, ten and three, with 0 tagging the tenth row of the first
// menu.
void build_visual_menus() {
    build_menu(&visuals_menu, "Interact with visuals", "1234567890", visuals_menu_rows, visuals_menu_row_count);
    build_menu(&colours_menu, "Interact with colors", "123", colours_menu_rows, colours_menu_row_count);
}

void cmd_interact_visuals(int, const char*) { run_editor_menu(&visuals_menu, run_visuals_row); }

void cmd_interact_colours(int, const char*) { run_editor_menu(&colours_menu, run_colours_row); }

void draw_visual_cell(int column, int row, uint8_t attr, uint8_t character) {
    // Stored as the map stores its grids, so that tiles and high characters show as they are.
    term* t = current_term;
    // Cells outside the terminal are dropped here, as the store call is given raw coordinates.
    // This also covers the second half of a wide cell at the right edge.
    auto put = [t](int x, int y, uint8_t a, uint8_t c) {
        if (x >= 0 && y >= 0 && x < t->width && y < t->height) term_store_cell(t, x, y, a, c, 0, 0);
    };
    put(column, row, attr, character);
    if (!big_tile_flag) return;
    // A wide cell takes two columns. When the attr has its high bit set the second gets the
    // marker, otherwise a blank, so nothing old shows beside a plain character.
    if (attr & 0x80) put(column + 1, row, term_big_tile_marker, term_big_tile_marker);
    else put(column + 1, row, colour_white, ' ');
}

// Handles a single key: draws the record, waits, applies a change and returns the key. Moving on
// with n or N and leaving on ESC are up to the caller, whose next call also redraws the new
// values.
int edit_visual_entry(const char* kind_label, int index, const char* name, uint8_t default_attr,
                      uint8_t default_char, uint8_t* attr, uint8_t* character) {
    // The default sample starts at row 19 and is one, two or three rows high with the tile mode,
    // so the current one starts right below it at 20, 21 or 22.
    const int current_row = triple_tile_flag ? 22 : double_tile_flag ? 21 : 20;
    char text[120];
    format_to_buffer(text, sizeof text, "Command: Change %s attr/chars", kind_label);
    erase_and_draw_white_text(text, 15, 0);
    format_to_buffer(text, sizeof text, "%s = %d, Name = %-40.40s", kind_label, index, name ? name : "");
    term_erase_cells(0, 17, current_term->width);
    term_put_text_at(5, 17, -1, colour_white, text);
    format_to_buffer(text, sizeof text, "Default attr/char = %3u / %3u", default_attr, default_char);
    draw_sample(19, text, default_attr, default_char);
    format_to_buffer(text, sizeof text, "Current attr/char = %3u / %3u", *attr, *character);
    draw_sample(current_row, text, *attr, *character);
    erase_and_draw_white_text("Command (n/N/a/A/c/C): ", current_row + (triple_tile_flag ? 3 : 2), 0);
    add_buttons(visual_keys);
    term_event event{};
    read_input_event(&event);
    const int key = (event.kind & event_escape) ? key_escape : event.key;
    switch (key) {
        // The bytes wrap around: 255 steps up to 0, and 0 steps down to 255.
        case 'a': (*attr)++; break;
        case 'A': (*attr)--; break;
        case 'c': (*character)++; break;
        case 'C': (*character)--; break;
        // The chooser draws over rows 22 and 23 and leaves them blank; the next round puts back
        // what belongs there.
        case 's': choose_extended_colour(attr, 22); break;
        default: break;
    }
    remove_buttons(visual_keys);
    return key;
}

// Picks a base colour, then a shade of it, starting from the current value. The attr is written
// only when the second step is confirmed, so ESC in either step leaves it alone.
void choose_extended_colour(uint8_t* attr, int row) {
    static const int base_spans[3][2] = {{36, 37}, {39, 40}, {42, 45}};
    static const int shade_spans[3][2] = {{31, 32}, {34, 35}, {37, 40}};
    auto finish = [&] {
        term_erase_cells(0, row, current_term->width);
        term_erase_cells(0, row + 1, current_term->width);
    };
    // The low four bits are the base and the next three the shade: 0x52 starts at base 2, shade 5.
    int base = *attr & 15;
    bool base_changed = false;
    for (bool choosing = true; choosing;) {
        erase_and_draw_white_text("1. Choose base color (use arrows or ++/--/done):", row, 0);
        draw_colour_line(row + 1, colour_names[base], static_cast<uint8_t>(base));
        term_event event{};
        read_input_event(&event);
        switch (picker_key(event, row, base_spans)) {
            case key_escape: finish(); return;
            case '-': case '4': if (base > 0) base--, base_changed = true; break;
            case '+': case '6': if (base < 15) base++, base_changed = true; break;
            case '\r': choosing = false; break;
            default: break;
        }
    }
    // An old shade is kept only if the base was never stepped; stepping away and back again also
    // starts from 0.
    int shade = base_changed ? 0 : (*attr >> 4) & 7;
    for (;;) {
        // Base 4 with shade 3 gives 0x30 | 4 = 0x34, or 52. The mask keeps the high bit clear, so
        // the result stays below 128.
        const uint8_t value = static_cast<uint8_t>(((shade << 4) & 0x70) | base);
        erase_and_draw_white_text("2. Choose shade (use arrows or ++/--/done):", row, 0);
        draw_colour_line(row + 1, colour_index_to_name(value), value);
        term_event event{};
        read_input_event(&event);
        switch (picker_key(event, row, shade_spans)) {
            case key_escape: finish(); return;
            case '-': case '4': if (shade > 0) shade--; break;
            case '+': case '6': if (shade < 7) shade++; break;
            case '\r': *attr = value; finish(); return;
            default: break;
        }
    }
}

// All four answers are collected before the entry is touched, so ESC at a later prompt can't leave
// a half-changed colour. False also means that the values came back the same, which spares the
// caller a redraw.
bool ask_colour_values(int index) {
    colour_entry& entry = colour_table[index];
    int red, green, blue, extra;
    if (!ask_number("Red (0-255) ", entry.red, 0, 255, &red) || !ask_number("Green (0-255) ", entry.green, 0, 255, &green) ||
        !ask_number("Blue (0-255) ", entry.blue, 0, 255, &blue) || !ask_number("Extra (0-255) ", entry.extra, 0, 255, &extra))
        return false;
    if (red == entry.red && green == entry.green && blue == entry.blue && extra == entry.extra) return false;
    // The initialiser follows the member order, with extra ahead of red.
    entry = {static_cast<uint8_t>(extra), static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
    return true;
}

void edit_colours() {
    term_clear_screen();
    for (int i = 0; i < 128; i++) draw_swatch(i);
    draw_colour_help();
    add_buttons(colour_keys);
    const int step = swatch_step(), marker_gap = small_screen_flag ? 3 : 4;
    int cursor = 0, old = 0;
    // Both start true so that the first pass draws the markers, the name and the values.
    bool moved = true, changed = true;
    for (;;) {
        if (moved) {
            // The old markers have to go first. On a small screen, moving from colour 0 to 16
            // clears columns 1 and 4, then marks 4 and 7; the other way round would wipe the new
            // marker at 4.
            term_put_char_at(step * (old / 16) + 1, swatch_row(old), colour_white, ' ');
            term_put_char_at(step * (old / 16) + 1 + marker_gap, swatch_row(old), colour_white, ' ');
            term_put_char_at(step * (cursor / 16) + 1, swatch_row(cursor), colour_white, '>');
            term_put_char_at(step * (cursor / 16) + 1 + marker_gap, swatch_row(cursor), colour_white, '<');
            char name[101], text[120];
            format_to_buffer(name, sizeof name, "Color = %d (0x%02X), Name = %s", cursor, cursor, colour_index_to_name(cursor));
            // Padding to 40 cells covers what a longer name left behind.
            format_to_buffer(text, sizeof text, "%-40s", name);
            term_put_text_at(0, 2, -1, colour_white, text);
        }
        if (changed) {
            draw_swatch(cursor);
            term_request_action(term_action_settings, 0);
            // White is the colour of the text throughout, so changing it calls for a full redraw;
            // for another colour its own swatch is enough.
            if (cursor == colour_white) {
                redraw_every_term();
            } else {
                const int column = swatch_column(cursor);
                term_redraw_area(column, swatch_row(cursor), column + 2, swatch_row(cursor));
            }
        }
        if (moved || changed) {
            const colour_entry& c = colour_table[cursor];
            char values[80], text[80];
            format_to_buffer(values, sizeof values, "K = %d / R,G,B = %d, %d, %d", c.extra, c.red, c.green, c.blue);
            format_to_buffer(text, sizeof text, "%-40s", values);
            term_put_text_at(0, 4, -1, colour_white, text);
        }
        // Remembered before the input, so that the next pass knows which markers to clear.
        old = cursor;
        moved = changed = false;
        term_event event{};
        if (!ask_event("Command: Modify colors ", &event) || (event.kind & event_escape)) break;
        if (event.kind & event_pointer) {
            // Presses from the help column on can't hit a swatch. The continue below skips the
            // comparison at the loop's end, so moved is set here.
            for (int i = 0; i < 128 && event.column < help_column(); i++) {
                const int column = swatch_column(i);
                if (event.row == swatch_row(i) && event.column >= column && event.column <= column + 2) {
                    moved = i != cursor;
                    cursor = i;
                    break;
                }
            }
            continue;
        }
        colour_entry& c = colour_table[cursor];
        int key = event.key;
        if (key == key_arrow_down) key = '2';
        if (key == key_arrow_up) key = '8';
        if (key == key_arrow_right) key = '6';
        if (key == key_arrow_left) key = '4';
        switch (key) {
            // Down and up run through the colours in sequence, so 15 leads on to 16 at the top of
            // the next column. Left and right jump a whole column and do nothing if that would
            // leave 0 to 127.
            case '2': if (cursor < 127) cursor++; break;
            case '8': if (cursor > 0) cursor--; break;
            case '6': if (cursor + 16 < 128) cursor += 16; break;
            case '4': if (cursor - 16 >= 0) cursor -= 16; break;
            case 'k': c.extra++, changed = true; break;
            case 'K': c.extra--, changed = true; break;
            case 'r': c.red++, changed = true; break;
            case 'R': c.red--, changed = true; break;
            case 'g': c.green++, changed = true; break;
            case 'G': c.green--, changed = true; break;
            case 'b': c.blue++, changed = true; break;
            case 'B': c.blue--, changed = true; break;
            case 'c': {
                char prompt[64];
                format_to_buffer(prompt, sizeof prompt, "Copy from color (0-%d, def. base) ", 127);
                int source;
                // The offer is the base colour of the current one: 37 & 15 = 5. The whole entry is
                // copied, extra value included.
                if (ask_number(prompt, cursor & 15, 0, 127, &source) && source != cursor) {
                    c = colour_table[source];
                    changed = true;
                }
                break;
            }
            case 'v':
                changed = ask_colour_values(cursor);
                break;
            default:
                break;
        }
        moved = cursor != old;
    }
    // The loop's exits all lead here, so the buttons are taken down however the editor is left.
    remove_buttons(colour_keys);
}
