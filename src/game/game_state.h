#pragma once
// The game's counters beside the player record: the turn, the quiet recalculation nesting,
// the quests and the current level's theft, trap and glyph counts.
#include <cstdint>

// Game turns since birth (1 at birth); all world timing reads it.
extern int32_t game_turn;
// While above zero the bonus and mana calculations announce no change.
extern int16_t quiet_recalculation;
// The player chose to start again from the dead character.
extern uint8_t reuse_dead_character;

constexpr int quest_count = 4;
struct quest_record {
    int32_t level;  // dungeon level; 0 once the quest is done
};
// The four quests; none until start-up allocates them.
extern quest_record* quest_list;
void allocate_quest_list();
void release_quest_list();
// True when the depth (never the town) is the level of one of the quests.
bool depth_has_quest(int depth);

// Counted on the current level and reset when a level is made.
extern uint8_t level_theft_count;
extern uint8_t monster_trap_count;
constexpr int glyph_limit = 4;
extern uint8_t glyph_count;  // warding glyphs
