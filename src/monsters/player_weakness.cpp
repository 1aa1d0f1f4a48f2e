/*
 * Keeps a monster's knowledge of the player as one word of bits and turns it into a percentage
 * that spoils a spell. justified_weaknesses reads the player's present state into such a word, and
 * a lesson copies from it just the bits its kind covers, so the monster's word can lag behind the
 * player until the next lesson. Rating goes by the monster's word rather than the real
 * resistances, though some kinds add for the player's running timers. Lessons, justified bits and
 * ratings share one bit layout and must change together.
 */
#include "monsters/player_weakness.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "effects/resistance.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_slots.h"

namespace {

constexpr uint32_t bit(int n) { return 1u << n; }

// What a kind teaches: the bits it decides, those of them it only ever sets, and the kind whose
// lesson follows.
struct weakness_lesson {
    uint32_t bits;
    uint32_t set_only;
    int next;
};

constexpr uint32_t saves = bit(8) | bit(9);
// Element 2 gives bits 18, 2 and 14. Only elements 0 to 3 fit: 4 would reach bit 16, which belongs
// to element 0, so kinds 20 and 41 spell their poison bits out.
constexpr uint32_t basic(int element) { return bit(16 + element) | bit(element) | bit(12 + element); }

weakness_lesson lesson_of(int kind) {
    switch (kind) {
    case 14: return {saves | bit(10), 0, 0};
    case 15: return {bit(11), 0, 0};
    case 16: case 17: case 18: case 19: return {basic(kind - 16), 0, 0};
    case 20: case 41: return {bit(20) | bit(4), 0, 0};
    case 21: return {saves | bit(21), 0, 0};
    case 22: case 23: case 24: case 25: case 27: case 28: case 29: case 30: case 31: return {bit(kind), 0, 0};
    case 26: return {bit(26) | bit(25) | saves, 0, 0};
    case 39: return {saves, 0, 0};
    case 42: return {basic(3) | bit(26) | bit(27), 0, 0};
    case 43: return {basic(1) | basic(2), 0, 0};
    case 44: return {bit(26), 0, 0};
    // A lesson of this kind goes on to 46 and then 47, so it also settles bit 26 and the saves and
    // may set bit 28.
    case 45: return {basic(1) | basic(3) | basic(0) | bit(25), bit(25), 46};
    case 46: return {bit(26) | bit(25), 0, 47};
    case 47: return {saves | bit(28), bit(28), 0};
    case 48: return {saves | bit(24), bit(24), 0};
    case 49: return {saves | bit(25), 0, 0};
    default: return {0, 0, 0};
    }
}

bool race_has(int slot, uint32_t flag) {
    const monster_race* race = race_record(monster_list[slot].race);
    return race && (race->flags2 & flag);
}

// The first choice that holds, 0 when none.
int first_of(std::initializer_list<std::pair<bool, int>> choices) {
    // Callers put the strongest bit first, because a full resistance sets the weaker bits as well.
    for (const auto& [holds, percent] : choices)
        if (holds) return percent;
    return 0;
}

// 50, 35 or 20 for the element at 100, at 80 or resisted.
int plasma_part(uint32_t w, int element) {
    return first_of({{(w & bit(12 + element)) != 0, 50}, {(w & bit(element)) != 0, 35}, {(w & bit(16 + element)) != 0, 20}});
}

}  // namespace

uint32_t justified_weaknesses() {
    const player_record* p = player;
    uint32_t w = 0;
    for (int element = element_acid; element <= element_poison; element++) {
        // The marks pile up: 85 percent sets two bits and 100 sets three, while a percentage of
        // zero or less sets none. Poison stops at two, as its third would fall on bit 16.
        const int32_t percent = player_resist_percent(element);
        if (percent > 0) w |= bit(16 + element);
        if (percent >= 80) w |= bit(element);
        if (percent >= 100 && element != element_poison) w |= bit(12 + element);
    }
    if (p->saving_throw >= 75) w |= bit(8);
    if (p->saving_throw >= 100) w |= bit(9);
    if (p->ability_bytes[ability_free_act]) w |= bit(10);
    if (p->mana_max == 0) w |= bit(11);
    if (p->ability_bytes[ability_res_fear]) w |= bit(21);
    if (p->ability_bytes[ability_res_blind]) w |= bit(24);
    if (player_resist_percent(element_light) > 0) w |= bit(22);
    if (player_resist_percent(element_dark) > 0) w |= bit(23);
    // Bits 25 to 31 are found by offset, so these elements must stay numbered in the order of
    // their bits.
    for (int element = element_confusion; element <= element_disenchantment; element++)
        if (player_resist_percent(element) > 0) w |= bit(25 + element - element_confusion);
    return w;
}

void learn_player_weakness(int slot, int kind) {
    if (!is_live_monster(slot) || race_has(slot, mon2_STUPID)) return;
    if (!race_has(slot, mon2_SMART) && random_below(100) < 50) return;
    const uint32_t justified = justified_weaknesses();
    uint32_t& w = monster_list[slot].learned_weaknesses;
    // A kind without a lesson has no bits and leaves the word as it was.
    for (weakness_lesson lesson = lesson_of(kind); lesson.bits; lesson = lesson_of(lesson.next)) {
        // The lesson's bits are cleared, then set again where still justified. Under kind 48 a
        // save bit the player has lost goes away, but bit 24 once learned stays even after the
        // resistance is gone.
        w &= ~(lesson.bits & ~lesson.set_only);
        w |= lesson.bits & justified;
        if (!lesson.next) break;
    }
}

void learn_all_player_weaknesses(int slot) {
    if (is_live_monster(slot)) monster_list[slot].learned_weaknesses |= justified_weaknesses();
}

int rate_resist_reduction(int slot, int kind) {
    const uint32_t w = is_live_monster(slot) ? monster_list[slot].learned_weaknesses : 0;
    // A monster that has learned nothing gets no benefit from the timers below either; with a
    // single bit learned, even an unrelated one, they count in full.
    if (!w) return 0;
    const player_record* p = player;
    auto has = [w](int n) { return (w & bit(n)) != 0; };
    int percent = 0;
    switch (kind) {
    case 14:
        // Slowness adds to whichever choice holds: with bit 8 it makes 80, and with paralysis 130,
        // which the end of the function cuts to 100.
        percent = first_of({{has(10) || has(9), 100}, {p->timer_paralysis > 0, 80}, {has(8), 30}}) +
                  (p->timer_slowness > 0 ? 50 : 0);
        break;
    case 15: percent = has(11) ? 100 : 0; break;
    case 16: case 17: case 18: case 19: {
        const int e = kind - 16;
        percent = first_of({{has(12 + e), 100}, {has(e), 70}, {has(16 + e), 40}});
        break;
    }
    case 20: percent = first_of({{has(4), 80}, {has(20), 55}}); break;
    case 21:
        percent = first_of({{has(21) || has(9), 100}, {has(8), 30}}) + (p->timer_fear > 0 ? 50 : 0);
        break;
    case 22: case 23: case 25: case 27: case 28: case 29: case 30: case 31: percent = has(kind) ? 30 : 0; break;
    case 26:
        // Either save bit replaces the parts of 30 and 10 with at most 5.
        if (has(8) || has(9))
            percent = has(26) ? 5 : 0;
        else
            percent = (has(26) ? 30 : 0) + (has(25) ? 10 : 0);
        break;
    case 39: percent = first_of({{has(9), 100}, {has(8), 30}}); break;
    case 41: percent = has(20) ? 10 : 0; break;
    case 42: percent = first_of({{has(15), 90}, {has(3), 60}, {has(19), 30}}) + (has(26) ? 5 : 0) + (has(27) ? 5 : 0); break;
    // Fire and lightning both known at 80 percent give 35 + 35 = 70; both at 100 give the full
    // 100.
    case 43: percent = plasma_part(w, element_fire) + plasma_part(w, element_lightning); break;
    case 44: percent = has(26) ? 5 : 0; break;
    case 45:
        percent = first_of({{has(13), 15}, {has(1), 10}, {has(17), 5}}) + (has(19) ? 5 : 0) + (has(16) ? 5 : 0) +
                  (has(25) ? 10 : 0);
        break;
    case 46: percent = (has(25) ? 10 : 0) + (has(26) ? 5 : 0); break;
    case 47: percent = first_of({{has(28) || has(9), 100}, {has(8), 30}}); break;
    case 48:
        percent = first_of({{has(24) || has(9), 100}, {has(8), 30}}) + (p->timer_blindness > 0 ? 50 : 0);
        break;
    case 49:
        percent = first_of({{has(25) || has(9), 100}, {has(8), 30}}) + (p->timer_confusion > 0 ? 50 : 0);
        break;
    default: break;
    }
    return std::min(percent, 100);
}
