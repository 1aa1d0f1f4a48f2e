#pragma once
// The monster record and the level's monster list with its counters. A monster is named
// everywhere by its slot; slot 0 is never used and a race of 0 marks a free slot. The
// operations on the list live with their owners.
#include <cstdint>

struct monster {
    int16_t race;
    uint8_t row;
    uint8_t column;
    int16_t hit_points;
    int16_t max_hit_points;
    int16_t sleep_counter;
    uint8_t current_speed;  // index into the energy table, 110 normal
    uint8_t energy;
    uint8_t stun_counter;
    uint8_t confusion_counter;
    uint8_t fear_counter;
    uint8_t hold_counter;
    uint8_t black_breath_counter;
    uint8_t player_distance;  // at most 255
    uint8_t mflag;
    uint8_t visible;
    int16_t first_object;  // carried pile, 0 none
    uint32_t learned_weaknesses;
    uint8_t goal_row;
    uint8_t goal_column;
    uint8_t harass_allowance;
    uint8_t min_range;  // 0: recompute before the next turn
    uint8_t best_range;
    uint8_t current_mana;
    uint8_t moved_this_turn;
};

constexpr uint8_t mflag_in_view = 0x01;
constexpr uint8_t mflag_active = 0x08;
constexpr uint8_t mflag_trap_wary = 0x10;
constexpr uint8_t mflag_shown = 0x40;
constexpr uint8_t mflag_detected = 0x80;

extern monster* monster_list;     // level_monster_max records
extern int16_t monster_list_end;  // one past the highest slot handed out; 1 when empty
extern int16_t monster_count;
extern int16_t breeder_count;
extern uint8_t shimmer_monsters;
