#pragma once
// The player's temporary states. Each counter of the player record changes only through its
// setter: the setter keeps the new value in range and stores it, shows the message of a
// state that begins or ends, disturbs the player (under disturb_state), requests the work the
// change needs and runs it. It answers whether the player noticed; a change nobody notices
// costs only the store.
#include <cstdint>

constexpr int timed_effect_longest = 10000;
constexpr int nourishment_most = 20000;

// The plain counters, each with its own setter below.
enum timed_effect : uint8_t {
    timed_blind,
    timed_confused,
    timed_poisoned,
    timed_afraid,
    timed_paralyzed,
    timed_hallucinating,
    timed_fast,
    timed_slow,
    timed_shield,
    timed_blessed,
    timed_hero,
    timed_berserk,
    timed_protect_evil,
    timed_magic_defence,
    timed_see_invisible,
    timed_telepathy,
    timed_hidden,
    timed_infravision,
    timed_resist_acid,
    timed_resist_elec,
    timed_resist_fire,
    timed_resist_cold,
    timed_resist_poison,
};
constexpr int timed_effect_count = 23;

// The counter of a plain state; none for a number outside the table.
int16_t* timed_effect_counter(int which);
// Sets a plain counter; false for a number outside the table.
bool set_timed_effect(int which, int value);

bool set_timed_blind(int value);
bool set_timed_confused(int value);
bool set_timed_poisoned(int value);
bool set_timed_afraid(int value);
bool set_timed_paralyzed(int value);
bool set_timed_hallucinating(int value);
bool set_timed_fast(int value);
bool set_timed_slow(int value);
bool set_timed_shield(int value);
bool set_timed_blessed(int value);
bool set_timed_hero(int value);
bool set_timed_berserk(int value);
bool set_timed_protect_evil(int value);
bool set_timed_magic_defence(int value);
bool set_timed_see_invisible(int value);
bool set_timed_telepathy(int value);
bool set_timed_hidden(int value);
bool set_timed_infravision(int value);
bool set_timed_resist_acid(int value);
bool set_timed_resist_elec(int value);
bool set_timed_resist_fire(int value);  // never takes hold in Vampire shape
bool set_timed_resist_cold(int value);
bool set_timed_resist_poison(int value);

// Grades of the graded counters.
int stun_grade(int severity);  // 0 none .. 3 knocked out
int cut_grade(int severity);   // 0 none .. 7 mortal wound
enum food_level : uint8_t {
    food_faint,
    food_weak,
    food_hungry,
    food_normal,
    food_full,
    food_gorged,
};
int food_level_of(int nourishment);

// A change of grade (or of food level) is what the player notices.
bool set_stun_level(int value);
bool set_cut_level(int value);
bool set_food_level(int value);

// The recall countdown takes the turns (kept in 0..10000). Starting or ending it shows its
// message and counts as noticed; a new value over a running countdown changes it silently.
bool set_recall_timer(int turns);
// Cancels a running recall countdown, or starts one of the turns.
bool toggle_recall(int turns);
