/*
 * Runs a monster's recovery over time and works out how far it keeps from the player. A tick first
 * settles a hold, and a monster still held goes no further. Otherwise it heals, may be woken by
 * noise, and sheds stun, confusion, fear and altered speed. Regaining full health or mana zeroes
 * the minimum range to ask for a recompute, while the end of fear recomputes both ranges at once.
 * State lives in the shared monster list, and messages appear only for visible monsters.
 */
#include "monsters/monster_recovery.h"

#include <algorithm>
#include <cstdint>

#include "foundation/random.h"
#include "game/player_turn.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

// One message naming a visible monster ("%s" or "%^s" in the format); nothing when unseen.
void tell_of(int slot, const char* format) {
    if (!monster_list[slot].visible) return;
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    show_message_formatted(format, name);
}

bool in_view(int row, int column) { return cave_flags[pack_grid(row, column)] & grid_in_view; }

// A slowed or hasted monster may return to its race's speed.
void recover_speed(int slot, const monster_race& race) {
    monster& m = monster_list[slot];
    const int off = m.current_speed - race.speed;
    // A gap of up to 4 either way is left alone; only a larger one counts as slowed or hasted.
    if (off >= -4 && off <= 4) return;
    if (off < 0) {
        if (random_below(67) != 67 - (2 * race.level) / 3) return;
        m.current_speed = race.speed;
        tell_of(slot, "%s is no longer slowed.");
    } else {
        if (!one_in(100)) return;
        m.current_speed = race.speed;
        tell_of(slot, "%s is no longer hasted.");
    }
}

void regenerate_monster(monster& m, const monster_race& race) {
    if (m.current_mana < race.mana) {
        // The chance grows with the race's mana: 50 gives one in four, and 200 or more is certain.
        if (random_below(200) < race.mana) m.current_mana++;
        if (m.current_mana >= race.mana) m.min_range = 0;
    }
    if (m.hit_points < m.max_hit_points && !m.black_breath_counter) {
        // A hundredth of the maximum, rounded down but at least 1, so weak monsters heal too: 350
        // gives 3, or 6 when doubled.
        int gain = std::max(m.max_hit_points / 100, 1);
        if (race.flags2 & mon2_REGENERATE) gain *= 2;
        m.hit_points = static_cast<int16_t>(std::min(m.hit_points + gain, int{m.max_hit_points}));
        if (m.hit_points == m.max_hit_points) m.min_range = 0;
    }
}

void wake_up(int slot) {
    monster_list[slot].sleep_counter = 0;
    tell_of(slot, "%^s wakes up.");
}

// The player's noise reaches a sleeper within its vision.
void hear_player(int slot) {
    monster& m = monster_list[slot];
    if (player->ability_bytes[ability_aggravate]) {
        wake_up(slot);
        return;
    }
    // The roll runs from 1 to 10000, so a peak of 2500 gets through a quarter of the time.
    if (random_below(10000) + 1 > player_noise_peak) return;
    const int distance = std::max<int>(m.player_distance, 1);
    // Nearness disturbs more: distance 5 takes off 20, distance 49 takes off 2, and from 50 on it
    // is 1. The floor of 1 above prevents a division by zero.
    const int depth = distance < 50 ? 100 / distance : 1;
    race_lore* lore = m.visible ? lore_record(m.race) : nullptr;
    // A depth equal to the counter wakes the monster, so the subtraction always leaves at least 1.
    if (depth < m.sleep_counter) {
        m.sleep_counter = static_cast<int16_t>(m.sleep_counter - depth);
        if (lore) raise_lore_count(lore->ignore_count);
    } else {
        wake_up(slot);
        if (lore) raise_lore_count(lore->wake_count);
    }
}

// A loud deed seen from the sleeper's grid.
void hear_deed(int slot) {
    monster& m = monster_list[slot];
    if (action_noise <= 0 || !in_view(m.row, m.column) || random_below(10000) >= action_noise) return;
    const int depth = static_cast<int>(random_below(action_noise / 40)) + 1;
    if (depth < m.sleep_counter) {
        m.sleep_counter = static_cast<int16_t>(m.sleep_counter - depth);
        tell_of(slot, "%^s stirs.");
    } else {
        wake_up(slot);
    }
}

// Counts down by a random amount up to the spread; the message when it runs out.
void wear_off(int slot, uint8_t& counter, int spread, const char* ended) {
    const int amount = static_cast<int>(random_below(spread)) + 1;
    // The strict test keeps the unsigned counter from wrapping below zero.
    if (amount < counter) {
        counter = static_cast<uint8_t>(counter - amount);
        return;
    }
    counter = 0;
    if (ended) tell_of(slot, ended);
}

}  // namespace

int monster_vision(int slot) {
    const int vision = race_record(monster_list[slot].race)->vision;
    return option_on(opt_adult_small_device) ? vision / 2 : vision;
}

void set_monster_ranges(int slot) {
    monster& m = monster_list[slot];
    const monster_race& race = *race_record(m.race);
    const player_record* p = player;
    const int flee = flee_range();
    int range;
    // Integer division sets the mana limit: with a race mana of 60, the monster runs below 10.
    if (m.fear_counter || ((race.flags2 & mon2_LOW_MANA_RUN) && m.current_mana < race.mana / 6)) {
        range = flee;
    } else {
        range = 1;
        // Every eighth slot or so counts as braver.
        const int64_t level = race.level + ((slot & 8) ? 8 : 0);
        const int64_t character = p->character_level;
        if (level + 28 < character) {
            range = flee;
        } else if (level + 20 < character) {
            const int64_t pm = p->hit_points_max, pc = p->hit_points_now;
            const int64_t mm = m.max_hit_points, mc = m.hit_points;
            // Compares level plus four times the health fraction on each side, multiplied out to
            // avoid division; 64 bits hold the products. Character level 35 against an unadjusted
            // level 10 ties at full health, so the monster stays, but at half health 39 beats 37
            // and it flees.
            if ((character * pm + 4 * pc) * mm > ((level + 25) * mm + 4 * mc) * pm) range = flee;
        }
    }
    if (range < flee) {
        if (race.flags1 & mon1_NEVER_MOVE) range += 3;
        if (race.flags1 & mon1_NEVER_BLOW) range += 3;
    }
    // Fleeing takes precedence; only a monster that isn't fleeing can be drawn back to 1 when
    // slower than the player and within two grids.
    if (range >= flee)
        range = flee;
    else if (m.player_distance < 3 && m.current_speed < p->speed_value)
        range = 1;
    // The bonuses add up: from range 1, an archer prefers 4, or 7 with enough mana to cast.
    int best = range + ((race.flags2 & mon2_ARCHER) ? 3 : 0);
    if (race.spell_freq >= 25) {
        if (m.current_mana > race.mana / 4) best += 3;
        if ((race.spells1 & mspell1_breaths) && best < 6 && m.hit_points > m.max_hit_points / 2) best = 6;
    }
    m.min_range = static_cast<uint8_t>(range);
    m.best_range = static_cast<uint8_t>(best);
}

void tick_monster_states(int slot, bool regenerate) {
    monster& m = monster_list[slot];
    const monster_race& race = *race_record(m.race);
    if (m.hold_counter) {
        const int grip = (race.flags1 & mon1_UNIQUE) ? race.level / 2 : 0;
        // A race of level 30 breaks free on 79 rolls in 800, a unique one on 94. A counter of 1
        // always ends here, and the freed monster goes on with the rest of the tick.
        if (random_below(800) + 1 < race.level + grip + 50 || m.hold_counter < 2) {
            m.hold_counter = 0;
            tell_of(slot, "%^s emerges from a Holding spell.");
        } else {
            m.hold_counter--;
            return;
        }
    }
    if (m.black_breath_counter && random_below(250 - race.level) == 0) {
        m.black_breath_counter = 0;
        tell_of(slot, "%^s recovers from the Black Breath.");
    }
    if (regenerate) regenerate_monster(m, race);
    if (m.sleep_counter && m.player_distance <= monster_vision(slot)) hear_player(slot);
    // The counter is read again because the player's noise may just have woken the monster; if
    // not, a deed can disturb it in the same tick.
    if (m.sleep_counter) hear_deed(slot);
    if (m.stun_counter) {
        // At level 23 there is one chance in ten of shaking off the whole stun; otherwise it drops
        // by 1.
        const int amount = random_below(330) < race.level + 10 ? m.stun_counter : 1;
        m.stun_counter = static_cast<uint8_t>(m.stun_counter - amount);
        if (!m.stun_counter) tell_of(slot, "%^s is no longer stunned.");
    }
    if (m.confusion_counter) wear_off(slot, m.confusion_counter, race.level / 10 + 1, "%^s is no longer confused.");
    if (m.fear_counter) {
        wear_off(slot, m.fear_counter, race.level / 20 + 1, nullptr);
        if (!m.fear_counter) {
            // This must follow the clearing of fear, which would itself force the flee range. A
            // monster that still flees for another reason gets no message about courage.
            set_monster_ranges(slot);
            if (m.min_range != flee_range() && m.visible) {
                char name[monster_name_size], his[monster_name_size];
                format_monster_name(name, slot, 0);
                format_monster_name(his, slot, name_possessive | name_pronoun_visible);
                show_message_formatted("%^s recovers %s courage.", name, his);
            }
        }
    }
    recover_speed(slot, race);
    if (player->health_bar_monster == slot) player->redraw_flags |= redraw_health | redraw_reserve_bar;
}
