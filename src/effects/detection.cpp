/*
 * Finds terrain features, floor objects and monsters within a radius of the player, puts them on
 * the map and reports them in one message per kind. Terrain is searched by walking the grids of
 * the area, while objects and monsters are found by walking their lists and testing the distance
 * of each entry. The public functions mostly pick a filter for one of three shared searches; traps
 * have their own loop because they also record which grids were covered. A search can flash the
 * area first, and the combined detection flashes once and then runs its parts without it.
 */
#include "effects/detection.h"

#include <algorithm>
#include <cstring>

#include "foundation/term.h"
#include "game/player_turn.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/pref_targets.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_view.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "objects/squelch.h"
#include "world/doors_traps.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"

namespace {

// Must hold before each_area_grid or in_area is used, since both read the player without a check.
bool can_detect() { return cave_feature && cave_flags && player; }

// Each grid within the radius of the player, row by row; only the rows and columns the radius
// reaches are looked at.
template <typename Visit>
void each_area_grid(int radius, Visit visit) {
    // A negative radius counts as 0, which leaves the player's own grid. The rectangle is clipped
    // to the level before the distance test: with the player on row 2 and radius 5, rows 0 to 7
    // are visited, not -3 to 7.
    radius = std::max(radius, 0);
    const int pr = player->grid_row, pc = player->grid_column;
    const int top = std::max(pr - radius, 0), bottom = std::min(pr + radius, level_height - 1);
    const int left = std::max(pc - radius, 0), right = std::min(pc + radius, level_width - 1);
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++)
            if (grid_distance(pr, pc, y, x) <= radius) visit(y, x);
}

// The same distance rule as each_area_grid, for searches that start from a list entry instead of a
// grid.
bool in_area(int radius, int row, int column) {
    return grid_distance(player->grid_row, player->grid_column, row, column) <= std::max(radius, 0);
}

void show_grid(int row, int column) {
    cave_flags[pack_grid(row, column)] |= grid_remembered;
    redraw_grid(row, column);
}

// Remembers, redraws and counts every grid of the area whose feature passes, after change has
// had its say on each; the message when any was counted.
template <typename Change, typename Test>
bool detect_features(int radius, bool flash, const char* found, Change change, Test test) {
    if (flash) flash_detect_area(radius);
    if (!can_detect()) return false;
    int count = 0;
    each_area_grid(radius, [&](int y, int x) {
        // The change comes before the test and the feature is read afterwards, so a grid altered
        // here is judged, shown and counted by its new feature.
        change(y, x);
        if (!test(cave_feature[layer_index(y, x)])) return;
        show_grid(y, x);
        count++;
    });
    if (count) show_message(found);
    return count > 0;
}

void no_change(int, int) {}

// Artifacts, ego items and the listed kinds count whatever their bonuses. For the rest the hit and
// damage bonuses are summed, so +3 and -1 pass with 2, while +4 and -4 give 0 and fail unless the
// armour bonus is positive.
bool is_magic(const object& o) {
    if (o.artifact || o.ego) return true;
    switch (o.tval) {
        case tval_amulet: case tval_ring: case tval_staff: case tval_wand: case tval_rod:
        case tval_scroll: case tval_potion: case tval_magic_book: case tval_prayer_book:
        case tval_lore_stone: case tval_tome:
            return true;
        default: return o.to_a > 0 || o.to_h + o.to_d > 0;
    }
}

enum class object_find { gold, objects, magic };

bool detect_floor_objects(int radius, bool flash, object_find kind) {
    if (flash) flash_detect_area(radius);
    if (!can_detect() || !object_list) return false;
    int count = 0;
    for (int i = 1; i < object_max; i++) {
        object& o = object_list[i];
        // Skips empty entries and objects carried by a monster.
        if (!o.kind || o.held_monster || !in_area(radius, o.y, o.x)) continue;
        const bool gold = o.tval == tval_gold;
        // A gold search rejects all but gold; the other two reject gold, and the magic search also
        // rejects what is_magic turns down.
        if (kind == object_find::gold ? !gold : gold || (kind == object_find::magic && !is_magic(o))) continue;
        o.marked = 1;
        redraw_grid(o.y, o.x);
        // An object hidden by squelch is still marked and redrawn but not counted, so finding
        // nothing else gives no message and a false result.
        if (gold || !object_is_hidden_by_squelch(&o)) count++;
    }
    if (count) {
        show_message(kind == object_find::gold      ? "You detect treasure."
                     : kind == object_find::objects ? "You detect objects."
                                                    : "You detect magic objects.");
    }
    return count > 0;
}

enum class monster_find { visible, invisible, evil, living };

bool passes(const monster_race& r, monster_find kind) {
    switch (kind) {
        case monster_find::visible: return !(r.flags2 & mon2_INVISIBLE);
        case monster_find::invisible: return r.flags2 & mon2_INVISIBLE;
        case monster_find::evil: return r.flags3 & mon3_EVIL;
        case monster_find::living:
            // The check for a zero character matters because strchr also matches the terminating
            // zero of its string, which would make such a race count as not living.
            return !(r.flags3 & mon3_UNDEAD) && !(r.default_char && std::strchr("Egv", r.default_char));
    }
    return false;
}

bool detect_area_monsters(int radius, bool flash, monster_find kind) {
    if (flash) flash_detect_area(radius);
    if (!can_detect() || !monster_list) return false;
    int count = 0, off_screen = 0;
    for (int i = 1; i < monster_list_end; i++) {
        if (!is_live_monster(i)) continue;
        monster& m = monster_list[i];
        const monster_race* r = race_record(m.race);
        if (!r || !in_area(radius, m.row, m.column) || !passes(*r, kind)) continue;
        // These two searches reveal a trait of the race, so it is added to the monster lore; the
        // recall window is marked for redrawing when it shows that same race.
        if (kind == monster_find::invisible || kind == monster_find::evil) {
            if (kind == monster_find::invisible) learn_race_flag_bits(m.race, lore_flags2, mon2_INVISIBLE);
            else learn_race_flag_bits(m.race, lore_flags3, mon3_EVIL);
            if (m.race == player->recall_race) player->subwindow_flags |= window_monster_recall;
        }
        repair_monster_marks = clear_monster_show_marks = 1;
        // The flags are set before the view is refreshed, so the refresh finds them in place.
        m.mflag |= mflag_detected | mflag_shown;
        refresh_monster_view(i, false);
        count++;
        if (!grid_in_panel_rectangle(m.row, m.column)) off_screen++;
    }
    if (!count) return false;
    // Indexed by monster_find, so the names must keep the order of that enum; a new kind needs a
    // name here and a case in passes.
    static const char* const what[] = {"monsters", "invisible creatures", "evil creatures", "living creatures"};
    const char* name = what[static_cast<int>(kind)];
    if (off_screen) show_message_formatted("You detect %s (%i offscreen).", name, off_screen);
    else show_message_formatted("You detect %s.", name);
    return true;
}

}  // namespace

// Draws the flash glyph over the part of the area inside the panel, waits, then redraws the same
// grids to restore the map. Does nothing when the option is off or the level is not ready, so
// callers may flash before their own check.
void flash_detect_area(int radius) {
    if (!option_on(opt_show_detect) || !can_detect()) return;
    const uint8_t ch = special_glyph_chars[detect_flash_picture];
    const uint8_t attr = special_glyph_attrs[detect_flash_picture];
    const bool fresh = option_on(opt_fresh_before);
    each_area_grid(radius, [&](int y, int x) {
        if (grid_in_panel_rectangle(y, x)) draw_glyph_at_grid(ch, attr, y, x);
    });
    if (fresh) term_refresh();
    const int delay = options->base_delay_factor;
    // The wait grows with the square of the delay factor: 2 gives 24, 3 gives 54, and 0 gives no
    // wait.
    term_request_action(term_action_sleep, 6 * delay * delay);
    each_area_grid(radius, [&](int y, int x) {
        if (grid_in_panel_rectangle(y, x)) redraw_grid(y, x);
    });
    move_cursor_to_grid(player->grid_row, player->grid_column);
    if (fresh) term_refresh();
}

// The result is true whether or not a trap turned up, so it says nothing about the find; the
// message does.
bool detect_nearby_traps(int radius, bool flash) {
    if (flash) flash_detect_area(radius);
    if (!can_detect()) return true;
    int count = 0;
    each_area_grid(radius, [&](int y, int x) {
        const int g = layer_index(y, x);
        // Hidden traps are revealed first and the feature is read again below, so a grid that has
        // become a visible trap is counted in the same pass.
        if (cave_feature[g] == feat_hidden_trap) reveal_trap_kind(y, x);
        if (cave_feature[g] >= feat_trap_first && cave_feature[g] <= feat_trap_last) {
            show_grid(y, x);
            count++;
        }
        // Set on each grid of the area, trap or no trap, to record where detection has reached.
        if (trap_detect_map) trap_detect_map[g] |= trap_detected;
    });
    if (count) show_message("You detect traps.");
    player->redraw_flags |= redraw_trap_detect;
    return true;
}

bool detect_nearby_doors(int radius, bool flash) {
    return detect_features(
        radius, flash, "You detect doors.",
        [](int y, int x) {
            // A secret door is replaced by a locked one before the test, so it is found along with
            // the ordinary doors.
            if (cave_feature[layer_index(y, x)] == feat_secret_door) put_locked_door(y, x);
        },
        [](int f) {
            return (f >= feat_closed_door && f <= feat_jammed_door_last) || f == feat_open_door ||
                   f == feat_broken_door;
        });
}

bool detect_nearby_stairs(int radius, bool flash) {
    return detect_features(radius, flash, "You detect stairs.", no_change,
                           [](int f) { return f == feat_up_staircase || f == feat_down_staircase; });
}

bool detect_nearby_buried_gold(int radius, bool flash) {
    return detect_features(
        radius, flash, "You detect buried treasure.",
        [](int y, int x) {
            // Works on the map through a reference. One offset, taken from the magma pair, serves
            // quartz too, so the hidden and visible codes of both veins must stay the same
            // distance apart.
            uint8_t& f = cave_feature[layer_index(y, x)];
            if (f == feat_magma_hidden_treasure || f == feat_quartz_hidden_treasure)
                f = static_cast<uint8_t>(f + (feat_magma_treasure - feat_magma_hidden_treasure));
        },
        [](int f) { return f == feat_magma_treasure || f == feat_quartz_treasure; });
}

bool detect_nearby_gold(int radius, bool flash) { return detect_floor_objects(radius, flash, object_find::gold); }
bool detect_nearby_objects(int radius, bool flash) {
    return detect_floor_objects(radius, flash, object_find::objects);
}
bool detect_nearby_magic_objects(int radius, bool flash) {
    return detect_floor_objects(radius, flash, object_find::magic);
}
bool detect_nearby_monsters(int radius, bool flash) {
    return detect_area_monsters(radius, flash, monster_find::visible);
}
bool detect_nearby_invisible_monsters(int radius, bool flash) {
    return detect_area_monsters(radius, flash, monster_find::invisible);
}
bool detect_nearby_evil_monsters(int radius, bool flash) {
    return detect_area_monsters(radius, flash, monster_find::evil);
}
bool detect_nearby_living_monsters(int radius, bool flash) {
    return detect_area_monsters(radius, flash, monster_find::living);
}

// Flashes once for the whole set. The results are joined with |=, which does not short-circuit, so
// each search runs even after an earlier one succeeded. The invisible and visible searches split
// monsters by one race flag, so no monster is reported by both; the gold and object searches
// divide the floor in the same way.
bool detect_nearby_everything(int radius, bool flash) {
    if (flash) flash_detect_area(radius);
    bool found = detect_nearby_traps(radius, false);
    found |= detect_nearby_doors(radius, false);
    found |= detect_nearby_stairs(radius, false);
    found |= detect_nearby_buried_gold(radius, false);
    found |= detect_nearby_gold(radius, false);
    found |= detect_nearby_objects(radius, false);
    found |= detect_nearby_invisible_monsters(radius, false);
    found |= detect_nearby_monsters(radius, false);
    return found;
}
