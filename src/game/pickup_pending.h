#pragma once
// Temporary: the pack routines pickup needs until the pack bookkeeping lands.
struct object;
int add_to_pack(const object* obj);
bool pack_has_room_for(const object* obj);
void update_quiver_slots();
bool prompt_floor_item(int* out, const char* prompt, const char* nothing);
