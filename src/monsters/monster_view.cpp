/*
 * Works out which monsters the player perceives and draws the list of those visible.
 * refresh_monster_view keeps two separate marks: visible, set by detection, telepathy or sight,
 * and mflag_in_view, set by sight alone. Redrawing, lore sightings and disturbance follow only
 * when a mark changes, so repeated refreshes stay quiet. Pending work runs it over the whole list,
 * with or without new distances. The list display shares one array of counts per race, which must
 * be allocated first and is left at zero after each drawing.
 */
#include "monsters/monster_view.h"

#include <algorithm>
#include <cstring>

#include "data/records.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/tracking.h"
#include "interface/display_flags.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/monster_slots.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_output.h"

namespace {

// The visible monsters of each race, zero between two lists.
uint16_t* visible_race_counts = nullptr;
// Kept beside the array as the bound for race numbers; allocation and release change the two
// together.
int visible_race_count_size = 0;

bool senses_minds() { return player->ability_bytes[ability_telepathy] || player->timer_telepathy; }

// Telepathy within range: whether it senses the monster, and what the lore learns of its mind.
bool sense_mind(int index, int race, const monster_race& r) {
    constexpr uint32_t wits = mon2_SMART | mon2_STUPID;
    // An empty mind is not sensed, yet the lore learns the flag from the failure.
    if (r.flags2 & mon2_EMPTY_MIND) {
        learn_race_flag_bits(race, lore_flags2, mon2_EMPTY_MIND);
        return false;
    }
    // Slot 13, for example, is sensed on game turns 1230 to 1239 and then not again until 1330.
    if (r.flags2 & mon2_WEIRD_MIND) {
        // A weird mind shows itself one game turn in ten, by the turn's tens digit.
        if ((game_turn / 10) % 10 != index % 10) return false;
        learn_race_flag_bits(race, lore_flags2, mon2_WEIRD_MIND | wits);
        return true;
    }
    learn_race_flag_bits(race, lore_flags2, wits);
    return true;
}

// The monster came into sight or left it.
void note_visibility_change(int index, const monster& m, bool now_visible) {
    // Needed in both directions: a monster that vanishes must also have its symbol taken off the
    // map.
    redraw_grid(m.row, m.column);
    if (player->health_bar_monster == index) player->redraw_flags |= redraw_health | redraw_reserve_bar;
    // Only an appearance counts as a sighting, so a monster that leaves and returns is counted
    // again.
    if (now_visible) {
        if (race_lore* lore = lore_record(m.race)) raise_lore_count(lore->sightings);
    }
    if (option_on(opt_disturb_move)) disturb_player(1);
    player->subwindow_flags |= window_monster_list;
}

// Pending work calls its handlers without arguments, so these two wrappers fix the choice of
// distances.
void refresh_all_views() { refresh_all_monster_views(false); }
void refresh_all_views_with_distances() { refresh_all_monster_views(true); }

// One row of the list: name, symbol, the symbol shown on the map, count.
void draw_list_row(int row, const monster_race& race, const char* name, int count) {
    // Columns follow from the name's length. For a name of 6 letters the first symbol is at 9 and
    // its closing text at 10; the map symbol then goes to 15 and the count starts at 19.
    int length = static_cast<int>(std::strlen(name));
    term_put_text_at(0, row, -1, colour_white, name);
    term_put_text_at(length, row, -1, colour_white, " ('");
    draw_list_glyph(length + 3, row, race.default_attr, race.default_char);
    term_put_text_at(length + 4, row, -1, colour_white, "')");
    int column = length + 6;
    // With double or triple tiles the map symbol is left out and the count follows the first
    // symbol directly.
    if (!double_tile_flag && !triple_tile_flag) {
        term_put_text_at(column, row, -1, colour_white, "/('");
        draw_list_glyph(column + 3, row, race.display_attr, race.display_char);
        // A big tile takes two cells, so the second is filled here and what follows moves one
        // column right.
        if (big_tile_flag) {
            // The cell the big tile covers.
            if (race.display_attr & 0x80)
                draw_list_glyph(column + 4, row, term_big_tile_marker, term_big_tile_marker);
            else
                draw_list_glyph(column + 4, row, colour_dark, ' ');
            column++;
        }
        term_put_text_at(column + 4, row, -1, colour_white, "'):");
        column += 7;
    }
    char number[16];
    int digits = static_cast<int>(format_to_buffer(number, sizeof number, "%d", count));
    term_put_char_at(column, row, colour_white, '[');
    term_put_text_at(column + 1, row, -1, colour_white, number);
    term_put_char_at(column + 1 + digits, row, colour_white, ']');
    // Clears what a longer earlier row may have left behind the closing bracket.
    term_erase_cells(column + digits + 2, row, term_max_size);
}

}  // namespace

// A glyph of the list: a tile (both high bits) is stored as it is, text goes through the term's
// own writer. Cells outside the term are not drawn.
void draw_list_glyph(int column, int row, uint8_t colour, uint8_t character) {
    if ((colour & 0x80) && (character & 0x80)) {
        // Storing a cell directly needs this bounds test first, for the right and bottom edges.
        if (column < current_term->width && row < current_term->height)
            term_store_cell(current_term, column, row, colour, character, 0, 0);
    } else {
        term_put_char_at(column, row, colour, static_cast<char>(character));
    }
}

int monster_view_range() {
    // The range is 20 or 10, and a themed level halves it to 10 or 5.
    int range = option_on(opt_adult_small_device) ? 10 : 20;
    return player->themed_level_now ? range / 2 : range;
}

void refresh_monster_view(int index, bool full) {
    if (!is_live_monster(index) || !cave_flags) return;
    monster& m = monster_list[index];
    const monster_race* race = race_record(m.race);
    if (!race) return;
    // The distance is stored in a byte, hence the cap at 255. Without full the stored value is
    // trusted, so a caller must ask for full once distances may have changed.
    if (full)
        m.player_distance = static_cast<uint8_t>(
            std::min(grid_distance(player->grid_row, player->grid_column, m.row, m.column), 255));
    int distance = m.player_distance;
    // Detection holds regardless of range, view and blindness, but does not count as direct sight.
    bool perceived = m.mflag & mflag_detected;
    bool direct = false;
    if (distance <= monster_view_range()) {
        if (senses_minds() && sense_mind(index, m.race, *race)) perceived = true;
        uint8_t grid = cave_flags[pack_grid(m.row, m.column)];
        if ((grid & grid_in_view) && !player->timer_blindness) {
            uint32_t teach = 0;
            // Infravision does not ask about INVISIBLE, so a warm invisible monster within its
            // range is seen directly. Cold blood blocks it and is only noted for the lore.
            if (player->infravision_range >= distance) {
                if (race->flags2 & mon2_COLD_BLOOD)
                    teach |= mon2_COLD_BLOOD;
                else
                    perceived = direct = true;
            }
            if (grid & grid_seen) {
                if (!(race->flags2 & mon2_INVISIBLE))
                    perceived = direct = true;
                else {
                    teach |= mon2_INVISIBLE;
                    if (player->ability_bytes[ability_see_invis]) perceived = direct = true;
                }
            }
            // What hid the monster is learned only if it was perceived some other way. An
            // invisible one sensed by telepathy on a seen grid teaches INVISIBLE; one not
            // perceived at all teaches nothing.
            if (perceived && teach) learn_race_flag_bits(m.race, lore_flags2, teach);
        }
    }
    if (perceived != (m.visible != 0)) {
        m.visible = perceived;
        note_visibility_change(index, m, perceived);
    }
    // Telepathy may already have made the monster visible, so coming into direct sight is tracked
    // and disturbs separately. The exclusive or flips the mark, which is right only because the
    // two values differ here.
    if (direct != ((m.mflag & mflag_in_view) != 0)) {
        m.mflag ^= mflag_in_view;
        if (option_on(opt_disturb_near)) disturb_player(1);
    }
}

void refresh_all_monster_views(bool full) {
    if (!monster_list) return;
    for (int i = 1; i < monster_list_end; i++)
        if (monster_list[i].race) refresh_monster_view(i, full);
}

void allocate_visible_list_counts() {
    // At least one entry is allocated, even when the limits are not loaded.
    visible_race_count_size = std::max<int>(limits ? limits->monster_race_count : 0, 1);
    visible_race_counts = allocate_array<uint16_t>(visible_race_count_size);
}

void release_visible_list_counts() {
    visible_race_counts = release_array(visible_race_counts);
    visible_race_count_size = 0;
}

void show_visible_monster_list() {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    int row = 0;
    if (monster_list && visible_race_counts) {
        // Slots past the end are empty, so counting below it sees every monster.
        for (int i = 1; i < monster_list_end; i++) {
            const monster& m = monster_list[i];
            // The count stops at 65535 instead of wrapping to 0, which would drop the race from
            // the list.
            if (m.visible && m.race > 0 && m.race < visible_race_count_size && visible_race_counts[m.race] < UINT16_MAX)
                visible_race_counts[m.race]++;
        }
        // The first monster of a race draws its row and zeroes the count, so later ones are
        // skipped and the array is ready for the next call. Races 7, 9, 7 give a row for 7 with
        // count 2, then one for 9 with count 1.
        for (int i = 1; i < monster_list_end; i++) {
            const monster& m = monster_list[i];
            if (!m.visible || m.race <= 0 || m.race >= visible_race_count_size || !visible_race_counts[m.race])
                continue;
            draw_list_row(row++, *race_record(m.race), race_name(m.race), visible_race_counts[m.race]);
            visible_race_counts[m.race] = 0;
        }
    }
    // Blanks the rows below the list, or the whole window when there was nothing to count.
    for (; row < height; row++) term_erase_cells(0, row, width);
}

void install_monster_view_work() {
    set_pending_work(pending_set::update, update_monster_views, refresh_all_views);
    set_pending_work(pending_set::update, update_monster_views_full, refresh_all_views_with_distances);
}
