#pragma once
// The work of the world's clock, one routine per step in the order the tick runs them: the
// autosave, store upkeep, day and night, new monsters, the harm of poison, cuts and hunger,
// digestion, the countdown of every timed effect and the recovery from ailments, the Black
// Breath, the gauges, light fuel, recharging, random teleports and recall.
#include <cstdint>

struct object;

// What the tick notes as it starts, for the steps after.
struct world_tick_notes {
    bool divine;
    bool hardy;
    bool magic_slowed;  // with ENHANCE_MAGIC the magical timers count only every third tick
    int16_t level;      // the character level
};
world_tick_notes note_world_tick();

// The character's CON recovery, by the CON table index.
constexpr int constitution_recovery_size = 38;
extern const uint8_t constitution_recovery[constitution_recovery_size];

void autosave_on_schedule();
void keep_up_stores();
void pass_day_and_night();
void bring_new_monsters();
void hurt_by_poison();
void hurt_by_cuts();
void digest_food();
void hurt_by_starvation();
void count_down_timed_effects(const world_tick_notes& notes);
void recover_from_ailments(const world_tick_notes& notes);
void sap_soul_with_black_breath();
void decay_gauges();
void burn_light_fuel();
void drain_experience_with_black_breath(const world_tick_notes& notes);
void recharge_worn_objects();
void recharge_pack_rods();
void recharge_floor_rods();
void teleport_at_random();
void count_down_recall();

// "Your ... is recharged." for an object inscribed with "!!".
void announce_recharged_object(const object* obj);
