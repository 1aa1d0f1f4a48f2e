/*
 * Keeps the turn, quest and per-level counters, and tells whether a depth holds a quest.
 */
#include "game/game_state.h"

#include "foundation/memory.h"

int32_t game_turn = 0;
int16_t quiet_recalculation = 0;
uint8_t reuse_dead_character = 0;
quest_record* quest_list = nullptr;
uint8_t level_theft_count = 0;
uint8_t monster_trap_count = 0;
uint8_t glyph_count = 0;

bool depth_has_quest(int depth) {
    // Finished quests have level 0, so without the depth test the town would match them.
    if (depth == 0 || !quest_list) return false;
    for (int i = 0; i < quest_count; i++)
        if (quest_list[i].level == depth) return true;
    return false;
}

void allocate_quest_list() {
    release_quest_list();
    quest_list = allocate_array<quest_record>(quest_count);
}

void release_quest_list() { quest_list = release_array(quest_list); }
