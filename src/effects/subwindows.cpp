/*
 * Redraws each kind of sub-window content in the terms whose flags ask for it. A public refresher
 * pairs one window bit with one content function and hands both to refresh_windows, which loops
 * over the terms and switches the current one. install_subwindow_work enters the refreshers in the
 * pending work under the same bits. The content functions draw into whatever term is current, so
 * they have to be run through refresh_windows.
 */
#include "effects/subwindows.h"

#include <cstring>

#include "monsters/monster_recall.h"
#include "screens/character_sheet.h"
#include "foundation/term.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_view.h"
#include "objects/inventory_lists.h"
#include "objects/kind_recall.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/reduced_map.h"

namespace {

using window_content = void (*)();

// Draws the content into every term that asks for the bit, each made current for the draw
// and refreshed.
void refresh_windows(uint32_t bit, window_content draw) {
    for (int i = 0; i < term_table_size; i++) {
        term* t = term_table[i];
        if (!t || !(options->window_flags[i] & bit)) continue;
        // The content functions and term_refresh work on the current term, so the caller's term is
        // saved first and put back once the refresh is done.
        term* was = current_term;
        term_make_current(t);
        draw();
        term_refresh();
        term_make_current(was);
    }
}

// Message i (0 the newest) on row h - 1 - i in its colour, the rest of the row erased.
void draw_recent_messages() {
    int width, height;
    term_query_size(&width, &height);
    for (int age = 0; age < height; age++) {
        // With a height of 24, age 0 lands on row 23 and age 23 on row 0, so the loop fills each
        // row once.
        const int row = height - 1 - age;
        const char* text = get_logged_message_text(age);
        term_put_text_at(0, row, -1, get_logged_message_colour(age), text);
        const size_t length = std::strlen(text);
        // Text that reaches the right edge leaves no cells to erase.
        if (length < static_cast<size_t>(width))
            term_erase_cells(static_cast<int>(length), row, width);
    }
}

// The player shows only as the map's own marker: his grid holds no occupant meanwhile.
void draw_overhead_map() {
    const int row = player->grid_row, column = player->grid_column;
    // Without the monster layer, or with the player off the level, nothing is drawn. The test must
    // come before the reference below, which indexes the layer.
    if (!cave_monster_index || !grid_on_level(row, column)) return;
    int16_t& occupant = cave_monster_index[layer_index(row, column)];
    occupant = 0;
    draw_reduced_map(nullptr, nullptr, true);
    // The player's mark is written back outright, not from a saved copy: his grid holds -1, while
    // monsters have numbers above 0.
    occupant = -1;
}

void draw_monster_recall() {
    // With race 0 nothing is drawn and the term is only refreshed.
    if (player->recall_race) show_monster_recall_window(player->recall_race);
}
void draw_kind_recall() {
    if (player->recall_kind) show_kind_recall(player->recall_kind);
}

}  // namespace

void refresh_pack_windows() { refresh_windows(window_pack, draw_pack_subwindow); }
void refresh_equipment_windows() { refresh_windows(window_equipment, draw_equipment_subwindow); }
void refresh_character_windows() { refresh_windows(window_character, draw_character_subwindow); }
void refresh_character_extra_windows() {
    refresh_windows(window_character_extra, draw_character_extra_subwindow);
}
void refresh_message_windows() { refresh_windows(window_messages, draw_recent_messages); }
void refresh_overhead_windows() { refresh_windows(window_overhead_map, draw_overhead_map); }
void refresh_monster_recall_windows() {
    refresh_windows(window_monster_recall, draw_monster_recall);
}
void refresh_kind_recall_windows() { refresh_windows(window_object_recall, draw_kind_recall); }
void refresh_monster_list_windows() {
    refresh_windows(window_monster_list, show_visible_monster_list);
}

void install_subwindow_work() {
    const struct {
        uint32_t bit;
        pending_work work;
    } rows[] = {
        {window_pack, refresh_pack_windows},
        {window_monster_list, refresh_monster_list_windows},
        {window_equipment, refresh_equipment_windows},
        {window_character, refresh_character_windows},
        {window_character_extra, refresh_character_extra_windows},
        {window_messages, refresh_message_windows},
        {window_overhead_map, refresh_overhead_windows},
        {window_monster_recall, refresh_monster_recall_windows},
        {window_object_recall, refresh_kind_recall_windows},
    };
    for (const auto& row : rows) set_pending_work(pending_set::window, row.bit, row.work);
}
