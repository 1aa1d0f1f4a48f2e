#pragma once
// Runs of player fields that the savefile keeps together, in their stored order.
#include <array>
#include <utility>

#include "interface/player_record.h"

constexpr int saved_player_timer_count = 25;

// The timed counters from haste to poison resistance, infravision among them.
template <typename Player>
auto saved_player_timers(Player& p) {
    return std::array{
        &p.timer_haste,          &p.timer_slowness,       &p.timer_fear,           &p.cut_severity,
        &p.stun_severity,        &p.timer_poison,         &p.timer_hallucination,  &p.timer_evil_protection,
        &p.timer_magic_defence,  &p.timer_heroism,        &p.timer_berserk,        &p.timer_mystic_shield,
        &p.timer_blessing,       &p.timer_see_invisible,  &p.timer_telepathy,      &p.timer_concealment,
        &p.timer_weapon_brand,   &p.recall_countdown,     &p.infravision_range,    &p.timer_infravision,
        &p.timer_resist_fire,    &p.timer_resist_cold,    &p.timer_resist_acid,    &p.timer_resist_lightning,
        &p.timer_resist_poison,
    };
}
static_assert(std::tuple_size_v<decltype(saved_player_timers(std::declval<player_record&>()))> ==
              saved_player_timer_count);
