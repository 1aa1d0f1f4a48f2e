/*
 * Turns the specialties, the spell gauge and the mana left into levels added to the character
 * level, from which the beam chance follows.
 */
#include "game/spell_power.h"

#include <algorithm>
#include <cstdint>

#include "game/specialties.h"
#include "interface/player_record.h"

int spell_power_mana_bonus() {
    const int64_t most = player->mana_max;
    if (!player_has_specialty(specialty_channeling) || most <= 0) return 0;
    const int64_t now = player->mana_now;
    // The share of mana counts squared: at level 50 full mana gives 145 and a bonus of 15, half
    // gives 36 and 4.
    const int64_t x = now * now * (2 * player->character_level + 45) / (most * most);
    return static_cast<int>(std::min<int64_t>((x + 5) / 10, INT16_MAX));  // mana over its most
}

int spell_power_bonus() {
    int bonus = 0;
    if (player_has_specialty(specialty_heighten_magic)) bonus += (player->spell_gauge + 5) / 10 + 1;
    if (player_has_specialty(specialty_channeling)) bonus += spell_power_mana_bonus();
    return bonus;
}

int casting_level() { return player->character_level + spell_power_bonus(); }

int beam_chance() {
    int level = casting_level();
    return player_has_specialty(specialty_beam) ? level : level / 2;
}
