/*
 * Raises two gauges towards caps worked out from the character level; a negative amount adds
 * nothing, and a gauge at or above its cap is left as it is.
 */
#include "effects/gauges.h"

#include <algorithm>

#include "interface/pending_work.h"
#include "interface/player_record.h"

void charge_spell_gauge(int amount) {
    player_record* p = player;
    // Integer division drops the half: level 11 gives 55 / 2 + 60 = 87.
    const int cap = p->character_level * 5 / 2 + 60;
    if (p->spell_gauge < cap) p->spell_gauge = static_cast<int16_t>(std::min(p->spell_gauge + std::max(amount, 0), cap));
    p->redraw_flags |= redraw_mana;
}

void charge_combat_gauge(int amount) {
    player_record* p = player;
    const int cap = p->character_level * 3 / 2 + 25;
    if (p->combat_gauge >= cap) return;
    p->combat_gauge = static_cast<int16_t>(std::min(p->combat_gauge + std::max(amount, 0), cap));
    p->update_flags |= update_bonuses;
}
