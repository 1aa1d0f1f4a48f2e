/*
 * Each routine ignores its arguments and reports failure or does nothing.
 */
#include "game/pickup_pending.h"
int add_to_pack(const object*) { return -1; }
bool pack_has_room_for(const object*) { return false; }
void update_quiver_slots() {}
bool prompt_floor_item(int*, const char*, const char*) { return false; }
