#pragma once
// Stand-ins for what traps and the world's clock call whose owners have not landed. Each does
// the least that is true and goes when its owner lands:
// - hurt_player_fire: the damage without resistance or harm to the pack;
// - summon_near_grid: records its call; no monster arrives (0);
// - project_at_grid: records its call; nothing is hit or noticed (false).
#include <cstdint>

void hurt_player_fire(int damage, const char* cause);

// Up to count awake monsters of the summon kind around the grid; how many arrived.
int summon_near_grid(int row, int column, bool wide, int level, int kind, int count);
// A ball of the effect centred on the grid from the source (-1 the player, 0 none, or a
// monster); true when something was noticed.
bool project_at_grid(int source, int effect, int row, int column, int damage, int radius, bool hit_player);

// The calls the two record, oldest first: 'm' with the row, column, level, kind and count; 'p'
// with the effect, row, column, damage and radius.
struct recorded_world_call {
    char routine;
    int16_t values[5];
};
constexpr int recorded_world_call_limit = 64;
extern recorded_world_call recorded_world_calls[recorded_world_call_limit];
extern int recorded_world_call_count;  // calls past the limit are counted, not kept
