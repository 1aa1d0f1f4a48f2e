#pragma once
// Stand-ins for routines of the pack bookkeeping that the slot lists, squelch and
// autoinscription call before their owners exist. Each does the least that is true and goes
// when its owner lands:
// - collect_floor_items: the pile walk with its skips and its limit of 23;
// - adjust_pack_count, tidy_pack_slot, adjust_floor_count, tidy_floor_item: the count change
//   and the removal of an emptied slot or floor object, without reports;
// - drop_pack_item: the items leave the pack onto the head of the player's grid pile;
// - count_quiver_load: the missiles in the quiver, a throwing weapon counting 5.
#include <cstdint>

struct object;

constexpr int floor_list_limit = 23;
// Floor modes: only objects passing the item filter, only objects seen, only the first.
constexpr int floor_mode_filter = 0x1;
constexpr int floor_mode_seen = 0x2;
constexpr int floor_mode_first = 0x4;
// The object indices of the grid's pile in order, without squelch-hidden objects; true when
// any was listed.
bool collect_floor_items(int* list, int* count, int y, int x, int mode);

void adjust_pack_count(int slot, int delta);
// The slot's number, or 0 when it was emptied and closed up.
int tidy_pack_slot(int slot);
int adjust_floor_count(int index, int delta);
void tidy_floor_item(int index);
void drop_pack_item(int slot, int amount);
int count_quiver_load();

