/*
 * Draws inventory and floor objects as rows of label, name and weight, in two ways. The sub-window
 * functions write slots straight to fixed rows of the current term and erase what is left below.
 * The prompt lists work in two passes: the first filters objects into entries and measures the
 * widest name, the second places the list by that width and draws it. A layout record carries the
 * column, width and growing row count through the row helpers. Objects are only read here, while
 * the window toggle changes option flags and marks sub-windows as needing work.
 */
#include "objects/inventory_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/display_flags.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/flavours.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "objects/quiver.h"
#include "interface/options.h"
#include "world/map_panel.h"

namespace {

constexpr int narrowest_list = 29;
constexpr int most_list_rows = 23;
constexpr int pack_weight_column = 71;
constexpr int equipment_weight_column = 52;
constexpr int arrow_column = 61;
constexpr int slot_name_column = 65;
constexpr int floor_weight_column = 71;
constexpr const char* nothing_name = "(nothing)";

int term_width() { return current_term->width; }
int term_height() { return current_term->height; }

bool weights_shown() { return option_on(opt_show_weights); }
bool labels_shown() { return option_on(opt_show_labels); }

// One past the highest occupied pack slot below the overflow slot.
int pack_rows() {
    // Scanning down from the top keeps a gap inside the count: with only slots 0 and 2 filled the
    // result is 3, and an empty pack gives 0.
    int n = pack_slot_count;
    while (n > 0 && !inventory[n - 1].kind) n--;
    return n;
}

void erase_row_from(int column, int row) { term_erase_cells(column, row, 255); }

void draw_weight(const object& obj, int column, int row) {
    char text[24];
    format_weight_text(text, sizeof text, static_cast<long>(obj.number) * obj.weight);
    term_put_text_at(column, row, -1, colour_white, text);
}

// ---- Sub-windows ----------------------------------------------------------------------------

// A slot's row: its label when it passes the filter, its name, the rest erased, its weight.
void draw_slot_row(int slot, int row, int weight_column) {
    const object& obj = inventory[slot];
    char label[4] = "   ";
    // The filter decides only the label here. A rejected object still gets its row, with blanks in
    // place of the label so that names stay aligned.
    if (passes_item_filter(&obj)) {
        label[0] = slot_label(slot);
        label[1] = ')';
    }
    term_put_text_at(0, row, -1, colour_white, label);
    char name[object_name_size];
    uint8_t colour = colour_white;
    if (obj.kind) {
        describe_object(name, &obj, true, 4);
        colour = static_cast<uint8_t>(object_display_colour(&obj));
    } else {
        copy_bounded(name, nothing_name, sizeof name);
    }
    term_put_text_at(3, row, -1, colour, name);
    // Erasing starts right after the name, so it has to come before the weight and before anything
    // the caller adds further right.
    erase_row_from(3 + static_cast<int>(std::strlen(name)), row);
    if (weights_shown() && obj.number * obj.weight != 0) draw_weight(obj, weight_column, row);
}

// ---- Prompt lists ---------------------------------------------------------------------------

struct list_entry {
    int slot;  // inventory slot or object index
    // Borrowed from the inventory or object_list, so an entry is good only while that array stays
    // unchanged.
    const object* obj;
    char name[object_name_size];
    uint8_t colour;
    bool blank;  // an erased row without label
};

struct list_layout {
    int column;
    int width;
    int rows;  // rows used from row 1
};

void cut_name(char* name, int limit) {
    // A narrow term can make the limit negative, which is raised to 0 and leaves an empty name.
    // The upper bound keeps the terminator inside the buffer.
    limit = std::clamp(limit, 0, static_cast<int>(object_name_size) - 1);
    if (static_cast<int>(std::strlen(name)) > limit) name[limit] = '\0';
}

int name_length(const list_entry& e) { return static_cast<int>(std::strlen(e.name)); }

// Centred when it fits, at most 12 columns in; at 0 when it barely fits or not at all.
int list_column(int width) {
    // On 80 columns a width of 70 starts at 5, a width of 40 would start at 20 but is held at 12,
    // and 77 or more starts at 0.
    int w = term_width();
    if (width > w - 4) return 0;
    return std::min((w - width) / 2, 12);
}

void erase_list_row(const list_layout& layout) {
    erase_row_from(std::max(layout.column - 2, 0), 1 + layout.rows);
}

uint8_t label_colour(const object& obj) {
    if (!obj.kind) return colour_white;
    if (obj.ident & ident_fully_known) return colour_light_blue;
    const object_kind* kind = kind_record(obj.kind);
    if (object_is_known(&obj) || (kind && kind->aware)) return colour_white;
    return colour_light_slate;
}

void draw_label(char label, uint8_t colour, const list_layout& layout) {
    char text[3] = {label, ')', '\0'};
    term_put_text_at(layout.column, 1 + layout.rows, -1, colour, text);
}

// The pack's and the equipment's weight column: after the list, or near the edge.
int slot_weight_column(const list_layout& layout) {
    int w = term_width();
    return layout.column + layout.width + 6 > w ? w - 5 : layout.column + layout.width + 1;
}

// Erased rows until the list covers whole double or triple tiles, above the map's bottom.
void pad_to_tile_rows(list_layout& layout) {
    int tile = triple_tile_flag ? 3 : double_tile_flag ? 2 : 1;
    if (tile == 1) return;
    // With neither option on a term of 24 rows, bottom is 22. A list of 7 rows then grows to 9
    // under triple tiles, while one of 21 rows stays at 21 under double tiles.
    int below = option_on(opt_bottom_status) ? 6 : screen_has_extra_rows ? 3 : 1;
    int bottom = term_height() - below - 1;
    while (layout.rows % tile && 1 + layout.rows < bottom) {
        erase_list_row(layout);
        layout.rows++;
    }
}

void end_list(list_layout& layout) {
    // An empty list draws nothing at all, since 0 rows need no padding either.
    if (layout.rows > 0 && layout.rows < most_list_rows) {
        erase_list_row(layout);
        layout.rows++;
    }
    pad_to_tile_rows(layout);
}

// The quiver's share of the pack, as lines of at most 99 missiles.
void draw_quiver_lines(list_layout& layout) {
    int used = player->quiver_slots_used;
    // The lines are not objects that could pass a filter, so they appear only when everything is
    // accepted. They are drawn all together or not at all.
    if (used <= 0 || !item_filter_accept_all || layout.rows + used > most_list_rows) return;
    // The separating blank row is given up first when space is short: 20 rows and 2 lines leave
    // room for it, 21 rows and 2 lines do not.
    if (layout.rows <= most_list_rows - 1 - used) {
        erase_list_row(layout);
        layout.rows++;
    }
    int load = count_quiver_load();
    for (int i = 0; i < used; i++) {
        // A load of 130 over two lines shows 99 and then 31.
        int shown = std::min(load, stack_limit);
        load -= shown;
        erase_list_row(layout);
        draw_label(slot_label(pack_slot_count - 1 - i), colour_white, layout);
        char text[40];
        std::snprintf(text, sizeof text, "(Ready Ammunition) [%2d]", shown);
        term_put_text_at(layout.column + 3, 1 + layout.rows, -1, colour_blue, text);
        layout.rows++;
    }
}

// Expects obj to be set already. The cut comes last, so the length the callers measure is the
// length they draw.
void name_entry(list_entry& e, int limit) {
    if (e.obj->kind) {
        describe_object(e.name, e.obj, true, 4);
        e.colour = static_cast<uint8_t>(object_display_colour(e.obj));
    } else {
        copy_bounded(e.name, nothing_name, sizeof e.name);
        e.colour = colour_white;
    }
    cut_name(e.name, limit);
}

}  // namespace

void format_weight_text(char* buffer, int size, long total) {
    bool metric = option_on(opt_use_metric);
    // Converting before the split makes the tenths digit right in either unit; 1234 tenths of a
    // pound read 123.4 lb.
    if (metric) total = convert_pounds_to_kilograms(static_cast<int32_t>(total));
    std::snprintf(buffer, static_cast<size_t>(size), "%3ld.%1ld %s", total / 10, total % 10, metric ? "kg" : "lb");
}

void draw_pack_subwindow() {
    if (!inventory) return;
    int n = pack_rows();
    for (int row = 0; row < n; row++) draw_slot_row(row, row, pack_weight_column);
    for (int row = n; row < term_height(); row++) erase_row_from(0, row);
}

void draw_equipment_subwindow() {
    if (!inventory) return;
    for (int slot = slot_weapon; slot < inventory_size; slot++) {
        // Each slot keeps its own row whether filled or not, so a skipped slot is erased rather
        // than closed up.
        int row = slot - slot_weapon;
        if (slot == slot_unused || (slot >= quiver_first_slot && !inventory[slot].kind)) {
            erase_row_from(0, row);
            continue;
        }
        bool labels = labels_shown();
        // With labels the weight moves left to make room for the arrow and the slot's name. Both
        // must be drawn after this call, because it erases the rest of the row.
        draw_slot_row(slot, row, labels ? equipment_weight_column : pack_weight_column);
        if (!labels) continue;
        term_put_text_at(arrow_column, row, -1, colour_white, "<--");
        term_put_text_at(slot_name_column, row, -1, colour_white, slot_name(slot));
    }
    for (int row = inventory_size - slot_weapon; row < term_height(); row++) erase_row_from(0, row);
}

void list_pack_for_prompt() {
    if (!inventory) return;
    bool weights = weights_shown();
    int limit = term_width() - (weights ? 9 : 3);
    list_entry entries[pack_slot_count];
    int count = 0;
    list_layout layout{0, narrowest_list, 0};
    for (int slot = 0, n = pack_rows(); slot < n; slot++) {
        if (!passes_item_filter(&inventory[slot])) continue;
        list_entry& e = entries[count++];
        e = {slot, &inventory[slot], {}, 0, false};
        name_entry(e, limit);
        layout.width = std::max(layout.width, name_length(e) + (weights ? 14 : 5));
    }
    // Only now is the widest name known, so no row can be placed before this line.
    layout.column = list_column(layout.width);
    for (int i = 0; i < count; i++, layout.rows++) {
        const list_entry& e = entries[i];
        erase_list_row(layout);
        draw_label(slot_label(e.slot), label_colour(*e.obj), layout);
        term_put_text_at(layout.column + 3, 1 + layout.rows, -1, e.colour, e.name);
        if (weights) draw_weight(*e.obj, slot_weight_column(layout), 1 + layout.rows);
    }
    draw_quiver_lines(layout);
    end_list(layout);
}

void list_equipment_for_prompt() {
    if (!inventory) return;
    bool weights = weights_shown(), labels = labels_shown();
    int width = term_width();
    // With labels and weights on 80 columns this leaves 80 - 19 - 6 = 55 characters for the name.
    int limit = std::min((labels ? width - 19 : width - 3) - (weights ? 6 : 0), width);
    int extra = (labels ? 21 : 5) + (weights ? 6 : 0);
    list_entry entries[inventory_size - slot_weapon];
    int count = 0;
    list_layout layout{0, narrowest_list, 0};
    for (int slot = slot_weapon; slot < inventory_size; slot++) {
        const object& obj = inventory[slot];
        // Under item_filter_accept_all an empty worn slot is kept and reads "(nothing)", while an
        // empty quiver slot is dropped. Otherwise the filter itself rejects every empty slot.
        if (!passes_item_filter(&obj) || (!obj.kind && slot > slot_unused)) continue;
        list_entry& e = entries[count++];
        e = {slot, &obj, {}, 0, slot == slot_unused};
        if (e.blank) continue;
        name_entry(e, limit);
        layout.width = std::max(layout.width, name_length(e) + extra);
    }
    layout.column = list_column(layout.width);
    for (int i = 0; i < count; i++, layout.rows++) {
        const list_entry& e = entries[i];
        erase_list_row(layout);
        if (e.blank) continue;
        int row = 1 + layout.rows;
        draw_label(slot_label(e.slot), label_colour(*e.obj), layout);
        int name_column = layout.column + 3;
        if (labels) {
            char text[32];
            // Padding to 14 plus the colon and space makes 16 cells, which after the 3 of the
            // label puts the object's name at offset 19.
            std::snprintf(text, sizeof text, "%-14s: ", slot_name(e.slot));
            term_put_text_at(name_column, row, -1, colour_white, text);
            name_column = layout.column + 19;
        }
        term_put_text_at(name_column, row, -1, e.colour, e.name);
        if (weights) draw_weight(*e.obj, slot_weight_column(layout), row);
    }
    end_list(layout);
}

void list_floor_for_prompt(const int* indices, int count, bool include_gold) {
    bool weights = weights_shown();
    // With weights, a name of 67 characters in a list at column 0 fills columns 3 to 69 and leaves
    // column 70 blank before the weight.
    int limit = weights ? 67 : 76;
    list_entry entries[floor_list_limit];
    int shown = 0;
    list_layout layout{0, narrowest_list, 0};
    for (int i = 0; i < count && shown < floor_list_limit; i++) {
        if (!is_live_object_index(indices[i])) continue;
        const object& obj = object_list[indices[i]];
        // Unless everything is accepted the filter turns gold away, so include_gold has to let it
        // in separately.
        if (!passes_item_filter(&obj) && !(include_gold && obj.tval == tval_gold)) continue;
        list_entry& e = entries[shown++];
        e = {indices[i], &obj, {}, object_class_colours[obj.tval & 0x7F], false};
        describe_object(e.name, &obj, true, 4);
        cut_name(e.name, limit);
        layout.width = std::max(layout.width, name_length(e) + (weights ? 14 : 5));
    }
    layout.column = list_column(layout.width);
    for (int i = 0; i < shown; i++, layout.rows++) {
        const list_entry& e = entries[i];
        erase_list_row(layout);
        // Letters follow the rows drawn, not the positions in indices: if the second of three is
        // skipped, the third is labelled b.
        draw_label(static_cast<char>('a' + i), colour_white, layout);
        term_put_text_at(layout.column + 3, 1 + layout.rows, -1, e.colour, e.name);
        if (weights) draw_weight(*e.obj, floor_weight_column, 1 + layout.rows);
    }
    // Unlike the other two lists, an empty floor list still draws one blank row.
    if (shown < most_list_rows) {
        erase_list_row(layout);
        layout.rows++;
    }
    pad_to_tile_rows(layout);
}

void toggle_pack_equipment_windows() {
    for (int i = 0; i < term_window_count && i < term_table_size; i++) {
        if (!term_table[i]) continue;
        uint32_t& flags = options->window_flags[i];
        // A window with both flags ends up with the equipment alone. The else keeps a window that
        // was just switched from being switched back.
        if (flags & window_pack) {
            flags = (flags & ~window_pack) | window_equipment;
            player->subwindow_flags |= window_equipment;
        } else if (flags & window_equipment) {
            flags = (flags & ~window_equipment) | window_pack;
            player->subwindow_flags |= window_pack;
        }
    }
}
