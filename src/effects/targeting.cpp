/*
 * Holds the player's current target in the player record and ranks monsters by distance from a
 * grid. A target is a monster slot or, when the slot is 0, a bare grid, and target_is_set tells a
 * grid target from none. The setters check their input before storing it, while is_target_valid
 * tests a monster target again at each query and refreshes its stored grid. The kept-grid pair
 * brackets a projection: one takes the grid beforehand, the other restores it if the monster
 * target no longer holds.
 */
#include "effects/targeting.h"

#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "world/level_layers.h"
#include "world/sight.h"

namespace {

void clear_target() {
    player->target_is_set = 0;
    player->target_monster = 0;
    player->target_row = 0;
    player->target_column = 0;
}

// Working space of the closest-monster sort, sized for the largest list.
int16_t sort_slots[INT16_MAX];
uint8_t sort_keys[INT16_MAX];
int16_t closest_order[INT16_MAX];
// Keys run from 0 to 255 and are counted one index up, which needs index 256.
int key_counts[257];

}  // namespace

bool is_targetable_monster(int monster) {
    if (!monster_list || monster <= 0 || monster >= monster_list_end || !monster_list[monster].race) return false;
    const ::monster& m = monster_list[monster];
    if (!m.visible || player->timer_hallucination > 0) return false;
    return can_project(player->grid_row, player->grid_column, m.row, m.column, 0) != 0;
}

bool is_target_valid() {
    if (!player->target_is_set) return false;
    const int monster = player->target_monster;
    // A grid target carries slot 0 and needs no sight check.
    if (!monster) return true;
    // The stale target is left in place, so it counts again once the monster can be targeted
    // again.
    if (!is_targetable_monster(monster)) return false;
    player->target_row = monster_list[monster].row;
    player->target_column = monster_list[monster].column;
    return true;
}

void choose_target_monster(int monster) {
    if (!is_targetable_monster(monster)) {
        clear_target();
        return;
    }
    player->target_is_set = 1;
    player->target_monster = static_cast<int16_t>(monster);
    player->target_row = monster_list[monster].row;
    player->target_column = monster_list[monster].column;
}

void choose_target_grid(int row, int column) {
    if (row < 1 || row > level_height - 2 || column < 1 || column > level_width - 2) {
        clear_target();
        return;
    }
    player->target_is_set = 1;
    player->target_monster = 0;
    player->target_row = static_cast<int16_t>(row);
    player->target_column = static_cast<int16_t>(column);
}

kept_target_grid keep_target_grid(int direction) {
    const player_record* p = player;
    // The validity test runs last and refreshes the stored grid, so the row and column read below
    // are the monster's present ones.
    if (direction != 5 || p->target_monster <= 0 || !is_target_valid()) return {false, 0, 0};
    return {true, p->target_row, p->target_column};
}

void retarget_kept_grid(const kept_target_grid& kept) {
    if (kept.kept && !is_target_valid()) choose_target_grid(kept.row, kept.column);
}

int sort_closest_monsters(int row, int column, bool visible_only, int16_t* out) {
    if (!monster_list) return 0;
    const bool from_player = row == player->grid_row && column == player->grid_column;
    const int range = projection_range();
    int n = 0;
    for (int slot = 1; slot < monster_list_end; slot++) {
        const monster& m = monster_list[slot];
        if (!m.race || (visible_only && !m.visible)) continue;
        int key;
        if (from_player) {
            if (!(cave_flags[pack_grid(m.row, m.column)] & grid_in_view)) continue;
            key = m.player_distance;
        } else {
            key = grid_distance(row, column, m.row, m.column);
            if (key > range || !in_line_of_sight(row, column, m.row, m.column)) continue;
        }
        sort_slots[n] = static_cast<int16_t>(slot);
        sort_keys[n] = static_cast<uint8_t>(key);
        n++;
    }
    // A counting sort keeps equal keys in slot order.
    for (int& c : key_counts) c = 0;
    // With keys 3, 1, 3 the running sums make the first free place 0 for key 1 and 1 for key 3.
    // The monsters then go to places 1, 0 and 2, each placement moving its key's next place up by
    // one.
    for (int i = 0; i < n; i++) key_counts[sort_keys[i] + 1]++;
    for (int k = 1; k < 257; k++) key_counts[k] += key_counts[k - 1];
    for (int i = 0; i < n; i++) out[key_counts[sort_keys[i]]++] = sort_slots[i];
    return n;
}

void find_nth_closest_monster(int n, int row, int column, int* out_row, int* out_column, bool visible_only) {
    *out_row = 0;
    *out_column = 0;
    const int count = sort_closest_monsters(row, column, visible_only, closest_order);
    if (n < 1 || n > count) return;
    *out_row = monster_list[closest_order[n - 1]].row;
    *out_column = monster_list[closest_order[n - 1]].column;
}
