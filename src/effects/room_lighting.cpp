/*
 * Lights or darkens the room around the player, and maps the ground around animals. Light and
 * darkness share surround_player, which casts a ball first and then treats the whole room.
 * collect_room gathers the room's grids in the shared temporary list, marking each with
 * grid_temporary so that none is added twice. Both room functions must clear those marks; they
 * then update the view and redraw the listed grids.
 */
#include "effects/room_lighting.h"

#include "data/monster_records.h"
#include "effects/effect_types.h"
#include "effects/projection.h"
#include "foundation/random.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "world/doors_traps.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "world/light_memory.h"
#include "world/map_output.h"

namespace {

// The spread order: down, up, right, left, down-right, up-left, up-right, down-left.
constexpr int spread_rows[8] = {1, -1, 0, 0, 1, -1, -1, 1};
constexpr int spread_columns[8] = {0, 0, 1, -1, 1, -1, 1, -1};

constexpr int most_animals_mapping = 16;

// The temporary grid list: rows, then columns.
struct room_list {
    int count = 0;
    uint8_t* rows() const { return temp_grid_list; }
    uint8_t* columns() const { return temp_grid_list + view_grid_capacity; }

    void add(int row, int column) {
        // A full list takes no more grids, so a room larger than the capacity is treated only in
        // part.
        if (!grid_on_level(row, column) || count >= view_grid_capacity) return;
        uint8_t& flags = cave_flags[pack_grid(row, column)];
        if (!(flags & grid_room) || (flags & grid_temporary)) return;
        flags |= grid_temporary;
        rows()[count] = static_cast<uint8_t>(row);
        columns()[count] = static_cast<uint8_t>(column);
        count++;
    }
};

// The room's grids from the start, spreading past sight-blocking grids only where asked.
room_list collect_room(int row, int column, bool through_trees) {
    // The list serves as its own queue: it grows while the loop walks it, and the loop ends when
    // nothing new was added. A start outside a room leaves it empty.
    room_list list;
    list.add(row, column);
    for (int i = 0; i < list.count; i++) {
        const int y = list.rows()[i], x = list.columns()[i];
        // Grids with the wall flag are listed, and so lit or darkened, but not spread from; trees
        // are the exception when lighting.
        if (cave_flags[pack_grid(y, x)] & grid_wall) {
            if (!through_trees || cave_feature[layer_index(y, x)] != feat_tree) continue;
        }
        for (int d = 0; d < 8; d++) list.add(y + spread_rows[d], x + spread_columns[d]);
    }
    return list;
}

void update_view_now() {
    player->update_flags |= update_monster_views | update_clear_view | update_recompute_view;
    process_update_flags();
}

// The chance in 100 that a sleeper woken by the light wakes.
int wake_chance(const monster_race& race) {
    // Tested first, so a race with both flags always wakes.
    if (race.flags2 & mon2_SMART) return 100;
    if (race.flags2 & mon2_STUPID) return 10;
    return 25;
}

void wake_in_light(int slot) {
    monster& m = monster_list[slot];
    if (m.race == 0 || m.sleep_counter <= 0) return;
    // A chance of 25 wakes the monster on rolls of 0 to 24.
    if (random_below(100) >= wake_chance(monster_race_table[m.race])) return;
    m.sleep_counter = 0;
    m.mflag |= mflag_active;
    if (!m.visible) return;
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    show_message_formatted("%^s wakes up.", name);
}

}  // namespace

void light_whole_room(int row, int column) {
    const room_list list = collect_room(row, column, true);
    for (int i = 0; i < list.count; i++) {
        uint8_t& flags = cave_flags[pack_grid(list.rows()[i], list.columns()[i])];
        flags = static_cast<uint8_t>((flags & ~grid_temporary) | grid_glowing);
    }
    // The glow has to be set before the view update, and the update has to precede the redraws and
    // the waking, whose message depends on the monster being visible.
    update_view_now();
    for (int i = 0; i < list.count; i++) {
        const int y = list.rows()[i], x = list.columns()[i];
        redraw_grid(y, x);
        const int slot = cave_monster_index[layer_index(y, x)];
        if (slot > 0) wake_in_light(slot);
    }
}

void darken_whole_room(int row, int column) {
    const room_list list = collect_room(row, column, false);
    for (int i = 0; i < list.count; i++) {
        const int y = list.rows()[i], x = list.columns()[i];
        uint8_t& flags = cave_flags[pack_grid(y, x)];
        flags &= ~(grid_temporary | grid_glowing);
        // Features numbered above the hidden trap stay remembered when the room goes dark.
        if (cave_feature[layer_index(y, x)] <= feat_hidden_trap) flags &= ~grid_remembered;
    }
    update_view_now();
    for (int i = 0; i < list.count; i++) redraw_grid(list.rows()[i], list.columns()[i]);
}

namespace {

// The told ball at the player, then his room.
bool surround_player(bool light, int damage, int radius) {
    const int row = player->grid_row, column = player->grid_column;
    if (!player->timer_blindness) show_message(light ? "You are surrounded by a white light." : "Darkness surrounds you.");
    // Cast as the player on his own grid, with flags for grids and monsters but not for him.
    // Blindness silences only the message above.
    cast_projection(-1, radius, row, column, damage, light ? effect_weak_light : effect_weak_dark,
                    proj_grids | proj_monsters, 0, 0);
    if (light)
        light_whole_room(row, column);
    else
        darken_whole_room(row, column);
    return true;
}

}  // namespace

bool light_player_surroundings(int damage, int radius) { return surround_player(true, damage, radius); }
bool darken_player_surroundings(int damage, int radius) { return surround_player(false, damage, radius); }

bool reveal_map_near_monsters() {
    int mapped = 0;
    for (int slot = 1; slot < monster_list_end && mapped < most_animals_mapping; slot++) {
        const monster& m = monster_list[slot];
        if (m.race == 0 || !(monster_race_table[m.race].flags3 & mon3_ANIMAL)) continue;
        // Each animal has an even chance, and only those mapped count toward the limit of 16.
        if (random_below(2) != 0) continue;
        map_surroundings(m.row, m.column, false);
        mapped++;
    }
    if (!mapped) return false;
    // One mapped animal is enough to show the traps of the whole level, not just those near it.
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) {
            const int feature = cave_feature[layer_index(y, x)];
            if (feature == feat_hidden_trap) reveal_trap_kind(y, x);
            // Read again, since revealing a hidden trap may have put a feature of the trap range
            // in its place.
            const int now = cave_feature[layer_index(y, x)];
            if (now < feat_trap_first || now > feat_trap_last) continue;
            cave_flags[pack_grid(y, x)] |= grid_remembered;
            redraw_grid(y, x);
        }
    return true;
}
