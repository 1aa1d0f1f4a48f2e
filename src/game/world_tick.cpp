/*
 * Runs the world's steps in a fixed order on every tenth game turn. Notes are taken before the
 * first step and handed to the later ones that need them. Regeneration works in fixed point: whole
 * points are held in the player record and the part below one point in a 16-bit remainder carried
 * from tick to tick, so slow rates still add up.
 */
#include "game/world_tick.h"

#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/pseudo_identify.h"
#include "game/specialties.h"
#include "game/tick_steps.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"

namespace {

constexpr int tick_length = 10;
// At 1966 / 65536 a tick, the trickle alone gives a point after 34 ticks from an empty remainder.
constexpr int hit_point_trickle = 1966;  // per tick, in 1/65536, whatever the amount
constexpr int mana_trickle = 1048;
constexpr int32_t fraction_one = 0x10000;
constexpr int32_t points_most = 32767;

// Adds amount * maximum + trickle in 1/65536 to the points and their fraction.
bool regenerate_points(int16_t* now, int16_t maximum, uint16_t* remainder, int amount, int trickle) {
    const int16_t before = *now;
    // With amount 197 and maximum 100 this is 19700 + 1966 = 21666, about a third of a point; from
    // an empty remainder the fourth tick brings the first whole one. The product is taken in 64
    // bits so that it cannot overflow.
    const int64_t v = static_cast<int64_t>(amount) * maximum + trickle;
    int64_t points = *now + (v >> 16);
    // A sum past the largest count stays there.
    if (points > points_most) points = points_most;
    const int64_t fraction = (v & 0xFFFF) + *remainder;
    *remainder = static_cast<uint16_t>(fraction & 0xFFFF);
    // Two fractions below one sum to less than two, so a single carried point is enough.
    if (fraction >= fraction_one && points < points_most) points++;
    *now = static_cast<int16_t>(points);
    // At the maximum the fraction is dropped, so nothing is saved up towards healing a later
    // wound.
    if (*now >= maximum) {
        *now = maximum;
        *remainder = 0;
    }
    // False when only the fraction moved, which spares the callers a redraw.
    return *now != before;
}

// Below 500 food a player who can move may faint.
void faint_from_hunger() {
    player_record* p = player;
    // A player already paralyzed is passed over, so one faint cannot lengthen another.
    if (p->nourishment >= 500 || p->timer_paralysis) return;
    if (random_below(100) >= 10) return;
    show_message("You faint from the lack of food.");
    disturb_player(1);
    set_timed_paralyzed(p->timer_paralysis + static_cast<int>(random_below(5)) + 1);
}

}  // namespace

void regenerate_by_nourishment() {
    player_record* p = player;
    int base = regeneration_base(p->nourishment);
    // Fainting comes before the ailment test below, so a faint that takes hold already slows this
    // tick's healing.
    faint_from_hunger();
    if (p->search_mode_on || p->rest_counter) base *= 2;
    int hit_points = base, mana = base;
    // The bonuses multiply: at base 197, resting with ability_regen and both specialties gives 197
    // * 2 * 2 * 2 = 1576 for hit points and 197 * 2 * 3 * 2 = 2364 for mana.
    if (p->ability_bytes[ability_regen]) {
        hit_points = 2 * base;
        mana = 3 * base;
    }
    if (player_has_specialty(specialty_regeneration)) hit_points *= 2;
    if (player_has_specialty(specialty_meditation)) mana *= 2;
    if (p->mana_now < p->mana_max) regenerate_mana(mana);
    if (p->hit_points_now < p->hit_points_max) {
        bool ailing = p->timer_paralysis || p->timer_poison || p->stun_severity || p->cut_severity;
        // An amount of 0 still leaves the trickle, so an ailing player heals slowly; mana is not
        // held back.
        regenerate_hitpoints(ailing ? 0 : hit_points);
    }
}

void (*run_world_tick)() = run_world_tick_work;

void run_world_tick_work() {
    if (game_turn % tick_length) return;
    const world_tick_notes notes = note_world_tick();
    autosave_on_schedule();
    keep_up_stores();
    pass_day_and_night();
    bring_new_monsters();
    hurt_by_poison();
    hurt_by_cuts();
    // Digestion comes before regeneration, which reads the food level it leaves.
    digest_food();
    hurt_by_starvation();
    regenerate_by_nourishment();
    count_down_timed_effects(notes);
    recover_from_ailments(notes);
    sap_soul_with_black_breath();
    decay_gauges();
    burn_light_fuel();
    drain_experience_with_black_breath(notes);
    recharge_worn_objects();
    recharge_pack_rods();
    pseudo_identify_pack();
    recharge_floor_rods();
    teleport_at_random();
    count_down_recall();
}

// Below 100 food the base is 0 and only the trickle is left.
int regeneration_base(int nourishment) {
    return nourishment >= 1000 ? 197 : nourishment >= 500 ? 98 : nourishment >= 100 ? 33 : 0;
}

void regenerate_hitpoints(int amount) {
    player_record* p = player;
    if (!regenerate_points(&p->hit_points_now, p->hit_points_max, &p->hit_points_remainder, amount, hit_point_trickle))
        return;
    p->redraw_flags |= redraw_hit_points;
    p->subwindow_flags |= window_character | window_character_extra;
}

void regenerate_mana(int amount) {
    player_record* p = player;
    if (!regenerate_points(&p->mana_now, p->mana_max, &p->mana_remainder, amount, mana_trickle)) return;
    p->redraw_flags |= redraw_mana;
    p->subwindow_flags |= window_character | window_character_extra;
}
