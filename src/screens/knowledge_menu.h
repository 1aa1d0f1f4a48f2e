#pragma once
// The knowledge menu ('~'), what it browses, and the time of day (^T).
#include <cstdint>

struct object;

struct object_group_row {
    uint8_t tval;
    const char* name;
};
extern const object_group_row object_group_table[];
// The group of a tval, -1 for none.
int object_group_lookup(int tval);

void show_monster_knowledge();
void show_artifact_knowledge();
void show_ego_item_knowledge();
void show_object_knowledge();
void show_terrain_knowledge();

int tally_known_monsters();
int list_known_artifacts(int* list);
// The artifact as an object of its kind with its own bonuses; false, leaving the object
// cleared, for an artifact without a name or without a kind of its tval and sval.
bool build_artifact_object(object* obj, int index);
int classify_terrain_group(int feature);

void cmd_check_knowledge();
void cmd_self_knowledge(void* data, const char* name);
void cmd_show_time_of_day();
// The time message of a game turn.
void format_time_of_day(char* buffer, int size, int32_t turn);
