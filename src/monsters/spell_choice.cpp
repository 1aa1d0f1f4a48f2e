/*
 * Narrows a copy of the race's spell words step by step and picks one spell from what is left. The
 * line of fire cuts first, then mana, then the monster's situation; between these cuts an empty
 * set ends the choice with 0. A STUPID race picks at random before the situation is looked at,
 * others now and then afterwards, and otherwise each remaining spell is rated from its desire row,
 * the caster's situation and what the monster has learned of the player. Rating can use up the
 * monster's harassing allowance and add to its learned weaknesses.
 */
#include "monsters/spell_choice.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "foundation/random.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_slots.h"
#include "monsters/player_weakness.h"
#include "monsters/spell_tables.h"
#include "world/level_grids.h"
#include "world/sight.h"

namespace {

// A last of 31 works too: the unsigned shift wraps to 0 and taking 1 away leaves all bits set.
constexpr uint32_t bits_between(int first, int last) { return ((2u << last) - 1) & ~((1u << first) - 1); }

constexpr uint32_t s1_LASH = 1u << 1;
constexpr uint32_t s1_innate_missiles = bits_between(2, 7);  // BOULDER to PMISSL
constexpr uint32_t s2_bolts = bits_between(16, 25);          // BOLT_ACID to BOLT_MANA
constexpr uint32_t s3_HASTE = 1u << 0, s3_ADD_MANA = 1u << 1, s3_HEAL = 1u << 2, s3_CURE = 1u << 3;
constexpr uint32_t s3_TELE_SELF_TO = 1u << 7;
// What a caster without a line of fire may still use.
constexpr uint32_t s3_unseen = s3_ADD_MANA | s3_HEAL | s3_CURE | s3_TELE_SELF_TO;
// SHRIEK, and DARKNESS to DISPEL, HUNGER, SCARE to HOLD.
constexpr uint32_t harassing[4] = {1u << 0, 0, bits_between(12, 16) | (1u << 25) | bits_between(27, 31), 0};

constexpr int first_spell = 96;
constexpr int first_breath = 104, last_breath = 122;

bool is_harassing(int spell) {
    const int i = spell - first_spell;
    return i >= 0 && i < 128 && (harassing[i / 32] & (1u << (i % 32)));
}

// The situation a rating weighs, worked out once per choice.
struct caster_situation {
    int hurt, lack_of_mana, fear, closeness, open;
    int32_t hit_points, max_hit_points;  // each at least 2000, for scaling breaths
};

caster_situation size_up(const monster& m, const monster_race& race) {
    caster_situation s{};
    const int hp = m.hit_points, max = m.max_hit_points;
    s.hurt = hp < max / 8 ? 3 : hp < max / 4 ? 2 : hp < max / 2 ? 1 : 0;
    s.lack_of_mana = m.current_mana < race.mana / 4 ? 2 : m.current_mana < race.mana / 2 ? 1 : 0;
    // A caster at 100 of 1000 hit points has hurt 3 and so fear 2, or 3 when its least range is
    // the fleeing one.
    s.fear = (s.hurt > 0 ? s.hurt - 1 : 0) + (m.min_range == flee_range() ? 1 : 0);
    int close = m.player_distance < m.best_range ? 1 : 0;
    // With best range 6, least range 5 and the player at 2, this is 1 + 2 = 3, the most that
    // counts.
    if (m.player_distance < m.min_range) close += (m.min_range - m.player_distance + 1) / 2;
    s.closeness = std::min(close, 3);
    const int open = count_open_grids_near_player(player->grid_row, player->grid_column);
    s.open = open >= 11 ? 3 : open >= 4 ? 2 : open >= 1 ? 1 : 0;
    // The floor leaves breaths unscaled for a monster of at most 2000 hit points, since both
    // figures become 2000, and keeps the divisor above zero. At 3000 of 8000 a breath's base falls
    // to three eighths.
    s.hit_points = std::max(hp, 2000);
    s.max_hit_points = std::max(max, 2000);
    return s;
}

int32_t rate_spell(int slot, const monster& m, bool smart, const caster_situation& s, int spell) {
    const uint8_t* row = spell_desire_table[spell - first_spell];
    int32_t v = row[desire_base];
    if (spell >= first_breath && spell <= last_breath) v = v * s.hit_points / s.max_hit_points;
    v += row[desire_open] * s.open + row[desire_hurt] * s.hurt + row[desire_mana] * s.lack_of_mana +
         row[desire_fear] * s.fear + row[desire_range] * s.closeness;
    // A reduction of 100 brings the rating to 0, which rules the spell out.
    if (row[desire_kind]) v = v * (100 - rate_resist_reduction(slot, row[desire_kind])) / 100;
    const int full_range = spell - first_spell < 64 ? spell_full_range[spell - first_spell] : 0;
    // The rating decays once for each grid beyond full range: 50 at range 6, distance 9 and decay
    // 80 goes to 40, 32 and 25. A full range of 0 means no decay.
    if (full_range)
        for (int d = full_range; d < m.player_distance && v > 0; d++) v = v * row[desire_decay] / 100;
    // While the allowance lasts, a harassing spell gains two thirds: 30 becomes 50.
    if (m.harass_allowance && is_harassing(spell)) v += 2 * v / 3;
    // The factor is 16 to 24 twentieths for a SMART race and 12 to 28 for others, so their order
    // of preference is upset more easily.
    const int f = smart ? 16 + static_cast<int>(random_below(9)) : 12 + static_cast<int>(random_below(17));
    return v * f / 20;
}

int choose_by_rating(int slot, const monster_race& race, const spell_sets& sets) {
    monster& m = monster_list[slot];
    const bool smart = race.flags2 & mon2_SMART;
    // This must come before the ratings, which read the learned bits.
    if (option_on(opt_smart_cheat) || (race.flags2 & mon2_PLAYER_GHOST)) learn_all_player_weaknesses(slot);
    const caster_situation s = size_up(m, race);
    int best = 0;
    int32_t best_rating = 0;
    for (int k = 0; k < 4; k++)
        for (uint32_t w = sets.words[k]; w; w &= w - 1) {
            const int spell = first_spell + 32 * k + std::countr_zero(w);
            const int32_t rating = rate_spell(slot, m, smart, s, spell);
            // Equal ratings keep the lower spell number. If nothing rates above 0 the result is 0
            // and no spell is used.
            if (rating > best_rating) best_rating = rating, best = spell;
        }
    if (player->debug_mode_on) show_message_formatted("Spell rating: %i.", static_cast<int>(best_rating));
    // Only a spell chosen by rating uses up the allowance; the random picks leave it alone.
    if (best && m.harass_allowance && is_harassing(best)) m.harass_allowance--;
    return best;
}

}  // namespace

void prune_spells_by_mana(int slot, spell_sets& sets) {
    if (!is_live_monster(slot)) return;
    const monster& m = monster_list[slot];
    const monster_race* race = race_record(m.race);
    int available = m.current_mana;
    // One roll serves the whole pass: a SMART race counts on 40 to 100 percent of its mana, so 50
    // may be taken for as little as 20.
    if (race && (race->flags2 & mon2_SMART)) available = available * (static_cast<int>(random_below(7)) + 4) / 10;
    for (int k = 0; k < 4; k++)
        for (uint32_t w = sets.words[k]; w; w &= w - 1) {
            const int b = std::countr_zero(w);
            // A cost equal to the mana is still affordable. The loop walks a copy of the word, so
            // clearing bits in the set does not disturb it.
            if (spell_mana_costs[32 * k + b] > available) sets.words[k] &= ~(1u << b);
        }
}

void prune_spells_by_situation(int slot, spell_sets& sets, bool line_of_fire) {
    if (!is_live_monster(slot)) return;
    const monster& m = monster_list[slot];
    const monster_race* race = race_record(m.race);
    if (!race) return;
    uint32_t drop1 = 0, drop3 = 0;
    if (m.current_mana >= race->mana) drop3 |= s3_ADD_MANA;
    // Healing needs a wound and mana of at least a quarter of the spell power.
    if (m.current_mana < race->spell_power / 4 || m.hit_points >= m.max_hit_points) drop3 |= s3_HEAL;
    if (m.player_distance != 2 && m.player_distance != 3) drop1 |= s1_LASH;
    if (m.current_speed > race->speed + 5) drop3 |= s3_HASTE;
    // The cure stays only for a monster that is stunned, afraid, under black breath or more than 5
    // below its race's speed.
    if (!m.stun_counter && !m.fear_counter && m.current_speed >= race->speed - 5 && !m.black_breath_counter)
        drop3 |= s3_CURE;
    // Pulling the player closer is dropped when he is already within best range and line of fire,
    // or when the monster wants to keep 6 or more grids away.
    if ((m.player_distance <= m.best_range && line_of_fire) || m.min_range >= 6) drop3 |= s3_TELE_SELF_TO;
    sets.words[0] &= ~drop1;
    sets.words[2] &= ~drop3;
}

int pick_random_spell(const spell_sets& sets, bool random_mode) {
    int count = 0;
    for (uint32_t w : sets.words) count += std::popcount(w);
    if (!count || !random_mode) return 0;
    int pick = static_cast<int>(random_below(count));
    for (int k = 0; k < 4; k++) {
        const int here = std::popcount(sets.words[k]);
        // With 3, 0 and 2 spells in the first words, a pick of 4 passes the first with 1 left,
        // passes the empty one, and takes the second spell of the third.
        if (pick >= here) {
            pick -= here;
            continue;
        }
        uint32_t w = sets.words[k];
        for (; pick > 0; pick--) w &= w - 1;
        return first_spell + 32 * k + std::countr_zero(w);
    }
    return 0;
}

int count_open_grids_near_player(int row, int column) {
    int open = 0;
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
            const int r = row + dy, c = column + dx;
            // Without the centre and the four corners 20 grids remain. The level test must come
            // before the grid lookups below.
            if ((dy == 0 && dx == 0) || (std::abs(dy) == 2 && std::abs(dx) == 2) || !grid_on_level(r, c)) continue;
            if (cave_feature[layer_index(r, c)] == feat_warding_glyph) continue;
            if (cave_flags[pack_grid(r, c)] & grid_wall) continue;
            if (cave_monster_index[layer_index(r, c)]) continue;
            if (in_line_of_sight(row, column, r, c)) open++;
        }
    return open;
}

int choose_monster_spell(int slot, bool innate_only) {
    if (!is_live_monster(slot)) return 0;
    const monster& m = monster_list[slot];
    const monster_race* race = race_record(m.race);
    if (!race) return 0;
    spell_sets sets{{race->spells1, race->spells2, race->spells3, race->spells4}};
    if (sets.empty()) return 0;

    const int reach = can_project(m.row, m.column, player->grid_row, player->grid_column, proj_note_monster);
    // Without a line of fire the monster gives up three times in four; the fourth leaves only the
    // few spells that need none.
    if (reach == 0 && random_below(4) != 0) return 0;
    if (innate_only) {
        // Innate missiles skip the mana and situation cuts.
        if (reach != 2) return 0;
        return pick_random_spell(spell_sets{{sets.words[0] & s1_innate_missiles, 0, 0, 0}}, true);
    }
    // A reach of 1 rules out missiles and bolts but leaves the other spells.
    if (reach == 1) {
        sets.words[0] &= ~s1_innate_missiles;
        sets.words[1] &= ~s2_bolts;
    } else if (reach == 0) {
        sets = spell_sets{{0, 0, sets.words[2] & s3_unseen, 0}};
    }
    if (sets.empty()) return 0;

    prune_spells_by_mana(slot, sets);
    if (sets.empty()) return 0;
    // A STUPID race skips the situation cuts, so it may heal while unhurt.
    if (race->flags2 & mon2_STUPID) return pick_random_spell(sets, true);

    prune_spells_by_situation(slot, sets, reach != 0);
    if (sets.empty()) return 0;
    // One choice in 10 for a SMART race, and one in 5 for others, ignores the ratings.
    if (one_in((race->flags2 & mon2_SMART) ? 10 : 5)) return pick_random_spell(sets, true);
    return choose_by_rating(slot, *race, sets);
}
