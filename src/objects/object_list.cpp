/*
 * Keeps the level's objects in one array whose records are chained into piles by index, with 0
 * ending a chain. Records run from 1 to object_max - 1, and one with kind 0 is free, while
 * object_count follows the live ones. Claiming a record counts it but puts it in no pile; deleting
 * one unlinks it first, since its pile is found from its own fields. Compaction deletes in
 * widening passes, then moves records down to fill holes, so an index held elsewhere may no longer
 * name the same object afterwards.
 */
#include "objects/object_list.h"

#include <algorithm>

#include "data/records.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "interface/options.h"
#include "world/level_grids.h"
#include "world/map_output.h"

namespace {

// A link or head that names a record of the list in use.
bool is_valid_link(int index) { return object_list && index > 0 && index < object_max; }

// The result points into the grid map itself, so writing through it changes the pile's first
// record.
int16_t* grid_pile_head(int y, int x) {
    if (!cave_object_index || !grid_on_level(y, x)) return nullptr;
    return &cave_object_index[layer_index(y, x)];
}

// Where the object is: its carrier's grid, or its own.
void object_position(const object& obj, int* y, int* x) {
    *y = obj.y;
    *x = obj.x;
    if (obj.held_monster && carried_pile_head(obj.held_monster)) {
        *y = monster_list[obj.held_monster].row;
        *x = monster_list[obj.held_monster].column;
    }
}

// One deletion pass of the compaction; how many it deleted.
int run_compaction_pass(int pass) {
    // Pass 1 spares unsquelched objects nearer than 95 grids and pass 19 those nearer than 5; from
    // pass 20 distance spares nothing.
    const int distance_limit = 5 * (20 - pass);
    int deleted = 0;
    for (int i = 1; i < object_max; i++) {
        const object& obj = object_list[i];
        if (!obj.kind) continue;
        const object_kind* kind = kind_record(obj.kind);
        if (!kind) continue;
        // Artifacts become deletable only from pass 1000, which lets the caller's loop end even
        // when little else is left.
        bool artifact_kept = obj.artifact && pass < 1000;
        if (pass == 1 && kind->aware && kind->cost < 3 && !artifact_kept) {
            remove_object_index(i);
            deleted++;
            continue;
        }
        bool squelched = kind->squelch;
        if (!squelched) {
            // Deeper kinds are reached later: pass 3 considers levels up to 15. A squelched kind
            // skips the level, carrier and distance tests.
            if (kind->level > 5 * pass) continue;
            if (obj.held_monster && random_below(100) < 90) continue;
            int y, x;
            object_position(obj, &y, &x);
            if (distance_limit > 0 && grid_distance(player->grid_row, player->grid_column, y, x) < distance_limit)
                continue;
        }
        // Even a candidate goes only one time in ten, so a pass thins the list and the caller
        // repeats it.
        if (artifact_kept || random_below(100) >= 10) continue;
        remove_object_index(i);
        deleted++;
    }
    return deleted;
}

}  // namespace

void allocate_object_lists() {
    // At least one record is allocated even with a limit of 0, because index 0 is reserved for
    // "none".
    object_list = allocate_array<object>(std::max(object_list_limit(), 1));
    inventory = allocate_array<object>(inventory_size);
    object_max = 1;
    object_count = 0;
}

void release_object_lists() {
    object_list = release_array(object_list);
    inventory = release_array(inventory);
    object_max = 1;
    object_count = 0;
}

// Links and pile heads are int16_t, so the limit is held to what they can store.
int object_list_limit() { return limits ? std::min<int>(limits->level_object_max, INT16_MAX) : 0; }

bool is_live_object_index(int index) { return is_valid_link(index) && object_list[index].kind != 0; }

int16_t* carried_pile_head(int monster) {
    if (!monster_list || !limits || monster <= 0 || monster >= limits->level_monster_max) return nullptr;
    return &monster_list[monster].first_object;
}

int16_t* object_pile_head(const object* obj) {
    return obj->held_monster ? carried_pile_head(obj->held_monster) : grid_pile_head(obj->y, obj->x);
}

int floor_pile_first(int y, int x) {
    const int16_t* head = grid_pile_head(y, x);
    return head && is_valid_link(*head) ? *head : 0;
}

bool pile_holds_artifact(int y, int x) {
    const int16_t* head = grid_pile_head(y, x);
    for (int i = head ? *head : 0; is_valid_link(i); i = object_list[i].next_object)
        if (object_list[i].artifact) return true;
    return false;
}

int16_t claim_object_slot() {
    if (object_list) {
        // The list grows at its end first; holes left by deletions are searched only once
        // object_max has reached the limit.
        if (object_max < object_list_limit()) {
            object_count++;
            return object_max++;
        }
        for (int i = 1; i < object_max; i++) {
            if (!object_list[i].kind) {
                object_count++;
                return static_cast<int16_t>(i);
            }
        }
    }
    if (level_ready) show_message("Too many objects!");
    return 0;
}

void unlink_object_from_pile(int index) {
    if (!is_live_object_index(index)) return;
    object& obj = object_list[index];
    int16_t* head = object_pile_head(&obj);
    if (!head) return;
    // 0 stands for "no record before this one", in which case the head itself is rewritten.
    int previous = 0;
    for (int i = *head; is_valid_link(i); previous = i, i = object_list[i].next_object) {
        if (i != index) continue;
        (previous ? object_list[previous].next_object : *head) = obj.next_object;
        obj.next_object = 0;
        return;
    }
}

void remove_object_index(int index) {
    if (!is_live_object_index(index)) return;
    object& obj = object_list[index];
    // Must come before the clearing, which loses the link and the position that lead to the pile.
    unlink_object_from_pile(index);
    if (!obj.held_monster && grid_on_level(obj.y, obj.x)) redraw_grid(obj.y, obj.x);
    clear_object(&obj);
    object_count--;
}

void clear_grid_objects(int y, int x) {
    int16_t* head = grid_pile_head(y, x);
    if (!head) return;
    for (int i = *head; is_valid_link(i);) {
        // Read before the record is cleared, or the rest of the pile would be lost.
        int next = object_list[i].next_object;
        if (object_list[i].kind) object_count--;
        clear_object(&object_list[i]);
        i = next;
    }
    *head = 0;
    redraw_grid(y, x);
}

void shrink_object_list(int size) {
    if (size) {
        show_message("Compacting objects...");
        player->redraw_flags |= redraw_map;
        player->subwindow_flags |= window_overhead_map;
    }
    // Never more than exist: the passes would not end.
    size = std::clamp<int>(size, 0, object_count);
    // A pass runs to the end of the list, so more than size objects may go. A size of 0 skips the
    // passes and only squeezes.
    for (int pass = 1, deleted = 0; deleted < size; pass++) deleted += run_compaction_pass(pass);
    // Going downwards, every record above i is already live, so the last one can fill the hole.
    // With 5 records and 3 free, record 5 moves to 3 and object_max drops from 6 to 5. If i is
    // itself the last, nothing moves and the list just shortens.
    for (int i = object_max - 1; i >= 1; i--) {
        if (object_list[i].kind) continue;
        relocate_object_index(object_max - 1, i);
        object_max--;
    }
}

void relocate_object_index(int from, int to) {
    if (from == to || !is_live_object_index(from) || !is_valid_link(to) || object_list[to].kind) return;
    for (int i = 1; i < object_max; i++)
        if (object_list[i].kind && object_list[i].next_object == from) object_list[i].next_object = static_cast<int16_t>(to);
    // Looked up while the old record still holds its position and carrier.
    int16_t* head = object_pile_head(&object_list[from]);
    if (head && *head == from) *head = static_cast<int16_t>(to);
    copy_object(&object_list[to], &object_list[from]);
    clear_object(&object_list[from]);
}

void reset_object_list() {
    bool release_artifacts = !level_ready || option_on(opt_adult_preserve);
    for (int i = 1; object_list && i < object_max; i++) {
        object& obj = object_list[i];
        if (!obj.kind) continue;
        if (release_artifacts && !object_is_known(&obj)) {
            if (artifact* art = artifact_record(obj.artifact)) art->created = 0;
        }
        // Each object zeroes its whole pile's head, so no links need mending on the way.
        if (int16_t* head = object_pile_head(&obj)) *head = 0;
        clear_object(&obj);
    }
    object_max = 1;
    object_count = 0;
}
