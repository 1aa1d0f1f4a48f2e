/*
 * Puts copies of objects into the level's floor piles, which are lists linked through object_list
 * and headed by cave_object_index. Placement tests one exact grid before making anything, while a
 * drop scores the grids around its origin and gives artifacts a wider search when that fails. Both
 * routes end in add_to_floor_pile, which merges into a stack or links a new record. When that or
 * the search fails, an artifact's created mark is cleared, since no copy reached the floor.
 */
#include "objects/drops.h"

#include "foundation/random.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "objects/generate.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "world/level_layers.h"
#include "world/light_memory.h"
#include "world/map_output.h"
#include "world/sight.h"

namespace {

constexpr int drop_sound = 4;
constexpr int player_pile_bonus_limit = 20;  // a pile the player stands on is not avoided

bool is_plain_floor(int y, int x) { return cave_feature[layer_index(y, x)] == feat_floor; }
bool is_empty_floor(int y, int x) { return is_plain_floor(y, x) && !cave_object_index[layer_index(y, x)]; }
// A negative monster index marks the player's grid.
bool player_stands_on(int y, int x) { return cave_monster_index[layer_index(y, x)] < 0; }

// The next object of a floor pile, 0 at its end or at a link that leaves the list.
int next_in_pile(int i) {
    const int next = object_list[i].next_object;
    return next > 0 && next < object_max ? next : 0;
}

// Called for ordinary objects too; nothing happens when there is no artifact record.
void release_artifact(const object* obj) {
    if (artifact* art = artifact_record(obj->artifact)) art->created = 0;
}

struct drop_name {
    char text[object_name_size];
    const object* obj;
    // "The ... disappear(s)." with, in debug mode, why.
    void disappear(const char* why) const {
        show_message_formatted("The %s disappear%s.", text, obj->number == 1 ? "s" : "");
        if (player->debug_mode_on) show_message_formatted("Breakage (%s).", why);
    }
};

// The best floor grid near (y, x) for the object: the emptiest and nearest in its sight, ties
// taken one in k.
bool find_drop_grid(const object* obj, int y, int x, int* out_y, int* out_x) {
    const bool player_here = player_stands_on(y, x);
    int best = -1, ties = 0;
    for (int dy = -drop_reach; dy <= drop_reach; dy++) {
        for (int dx = -drop_reach; dx <= drop_reach; dx++) {
            const int d2 = dy * dy + dx * dx;
            const int ny = y + dy, nx = x + dx;
            // The distance test rounds off the square: offset (3, 1) gives 10 and stays, (3, 2)
            // gives 13 and is skipped.
            if (d2 > 10 || !grid_fully_inside(ny, nx) || !is_plain_floor(ny, nx)) continue;
            if (!in_line_of_sight(y, x, ny, nx)) continue;
            int hidden = 0, visible = 0;
            bool stacks = false;
            for (int i = floor_pile_first(ny, nx), seen = 0; i && seen < object_max; i = next_in_pile(i), seen++) {
                const object* held = &object_list[i];
                if (object_is_hidden_by_squelch(held)) hidden++;
                else visible++;
                stacks = stacks || objects_can_stack(held, obj);
            }
            // The visible count after the drop: joining a stack adds nothing, otherwise the pile
            // grows by one. Hidden objects use up room in the pile but do not lower the score.
            const int n = visible + (stacks ? 0 : 1);
            if (hidden + n > floor_pile_limit) continue;
            const bool own_grid = d2 == 0 && player_here && n <= player_pile_bonus_limit;
            // An empty neighbour scores 1000 - 1 - 5 = 994. The origin under the player scores
            // 1000 up to 20 visible objects, but with 21 it falls to 1000 - 105 = 895. The lowest
            // possible score is 1000 - 10 - 5 * 23 = 875, so any accepted grid beats the initial
            // -1 and the final test means "found".
            const int score = 1000 - d2 - (own_grid ? 0 : 5 * n);
            if (score < best) continue;
            if (score > best) {
                best = score;
                ties = 0;
            }
            // The k-th equal grid replaces the choice with chance 1/k, which leaves each of three
            // tied grids a chance of 1/3 without storing them. A better score restarts the count.
            if (one_in(++ties)) {
                *out_y = ny;
                *out_x = nx;
            }
        }
    }
    return best >= 0;
}

// Where an artifact without room goes: a walk over floor grids to an empty one, near at first
// and then anywhere; after that the first empty floor grid of the level, if there is one.
bool find_rescue_grid(int y, int x, int* out_y, int* out_x) {
    int cy = y, cx = x;
    for (int step = 0; step < rescue_local_steps + rescue_level_steps; step++) {
        int ny, nx;
        if (step < rescue_local_steps) {
            ny = cy + static_cast<int>(random_below(3)) - 1;
            nx = cx + static_cast<int>(random_below(3)) - 1;
        } else {
            ny = static_cast<int>(random_below(level_height));
            nx = static_cast<int>(random_below(level_width));
        }
        // A candidate off the level or not on plain floor uses up a step without moving the walk.
        // Occupied floor is stepped onto, so the walk can cross full grids to reach an empty one.
        if (!grid_on_level(ny, nx) || !is_plain_floor(ny, nx)) continue;
        cy = ny;
        cx = nx;
        if (!cave_object_index[layer_index(cy, cx)]) {
            *out_y = cy;
            *out_x = cx;
            return true;
        }
    }
    // Random steps can miss the last empty grid; this scan cannot.
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            if (!is_empty_floor(row, column)) continue;
            *out_y = row;
            *out_x = column;
            return true;
        }
    }
    return false;
}

// A new object or gold for a placement grid: plain floor with nothing on it.
bool takes_new_placement(int y, int x) {
    return cave_feature && grid_on_level(y, x) && is_empty_floor(y, x);
}

void place_made_object(int y, int x, const object* obj) {
    // The grid was checked beforehand, so failure here means that no object record was free.
    if (!add_to_floor_pile(y, x, obj)) release_artifact(obj);
}

}  // namespace

int16_t add_to_floor_pile(int y, int x, const object* obj) {
    if (!object_list || !cave_object_index || !grid_on_level(y, x)) return 0;
    for (int i = floor_pile_first(y, x), seen = 0; i && seen < object_max; i = next_in_pile(i), seen++) {
        if (!objects_can_stack(&object_list[i], obj)) continue;
        merge_object_stacks(&object_list[i], obj);
        return static_cast<int16_t>(i);
    }
    const int16_t index = claim_object_slot();
    if (!index) return 0;
    object& placed = object_list[index];
    copy_object(&placed, obj);
    // Position, holder and link belong to the new place, so they are set after the copy and
    // replace whatever it brought along.
    placed.y = static_cast<uint8_t>(y);
    placed.x = static_cast<uint8_t>(x);
    placed.held_monster = 0;
    int16_t& head = cave_object_index[layer_index(y, x)];
    // The old head must be linked before it is overwritten, or the rest of the pile would be lost.
    placed.next_object = head;
    head = index;
    remember_grid(y, x);
    redraw_grid(y, x);
    return index;
}

void drop_object_near(const object* obj, int breakage_chance, int y, int x) {
    if (!obj || !obj->kind || !cave_feature || !grid_on_level(y, x)) return;
    drop_name name{};
    name.obj = obj;
    describe_object(name.text, obj, false, name_mode_plain);
    const bool is_artifact = obj->artifact != 0;

    // The draw is 0..99, so a chance of 25 breaks on 0..24, while 0 and -1 never break.
    if (!is_artifact && random_below(100) < breakage_chance) {
        name.disappear("breakage");
        return;
    }
    int ty = y, tx = x;
    if (!find_drop_grid(obj, y, x, &ty, &tx)) {
        // Ordinary objects give up at once; an artifact is released only after the rescue search
        // has failed too.
        if (!is_artifact || !find_rescue_grid(y, x, &ty, &tx)) {
            release_artifact(obj);
            name.disappear("no floor space");
            return;
        }
    }
    if (!add_to_floor_pile(ty, tx, obj)) {
        release_artifact(obj);
        name.disappear("too many objects");
        return;
    }
    play_message_sound(drop_sound);
    if (breakage_chance != player_drop && player_stands_on(ty, tx)) show_message("You feel something roll beneath your feet.");
}

void create_reward_objects(int y, int x, int count, bool great) {
    for (int i = 0; i < count; i++) {
        // A fresh zeroed record each round keeps one reward from carrying into the next. A failed
        // generation is not retried, so fewer than count objects may appear.
        object obj{};
        if (generate_object(&obj, true, great, false)) drop_object_near(&obj, never_breaks, y, x);
    }
}

void place_new_object(int y, int x, bool good, bool great, bool use_required_tval) {
    if (!takes_new_placement(y, x)) return;
    object obj{};
    if (generate_object(&obj, good, great, use_required_tval)) place_made_object(y, x, &obj);
}

void place_new_gold(int y, int x) {
    if (!takes_new_placement(y, x)) return;
    object obj{};
    if (generate_gold(&obj)) place_made_object(y, x, &obj);
}
