/*
 * Changes the player's timed effects, stun, cuts, nourishment and recall, and tells the player
 * when a change is felt. Plain effects share one routine driven by a table, stun and cuts share a
 * graded one, and food and recall have their own. Each setter takes the new total, not an amount
 * to add, cuts it to its range and compares it with the stored value to choose a message. It
 * stores the total even when nothing is noticed, but only a noticed change requests updates and
 * redraws and returns true. Old values and grades must therefore be read before the store.
 */
#include "effects/timed_effects.h"

#include "foundation/random.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/grid_appearance.h"

namespace {

// One effect's counter, messages and follow-up work. Rows are found by position, so a new effect
// needs its row at the index of its number. A row left out at the end of the table would have a
// null counter pointer and null texts.
struct timed_effect_row {
    // A pointer to a member, so one routine can reach any of the counters through the player
    // record.
    int16_t player_record::*counter;
    const char* start_text;
    const char* end_text;
    uint32_t update_bits;
    uint32_t redraw_bits;
    uint32_t window_bits;
};

// Sight itself starts or stops with blindness, so the old view is cleared, a new one computed and
// the monsters' visibility worked out again.
constexpr uint32_t view_work = update_clear_view | update_recompute_view | update_monster_views;

// By timed_effect number.
constexpr timed_effect_row timed_effect_rows[timed_effect_count] = {
    {&player_record::timer_blindness, "You are blind!", "You can see again.", view_work,
     redraw_map | redraw_blind, window_overhead_map},
    {&player_record::timer_confusion, "You are confused!", "You feel less confused now.", 0,
     redraw_confused, 0},
    {&player_record::timer_poison, "You are poisoned!", "You are no longer poisoned.", 0,
     redraw_poisoned, 0},
    {&player_record::timer_fear, "You are terrified!", "You feel bolder now.", 0, redraw_afraid, 0},
    {&player_record::timer_paralysis, "You are paralyzed!", "You can move again.", 0, redraw_state,
     0},
    {&player_record::timer_hallucination, "You feel drugged!", "You can see clearly again.", 0,
     redraw_map | redraw_effect_tags, window_overhead_map},
    {&player_record::timer_haste, "You feel yourself moving faster!",
     "You feel yourself slow down.", update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_slowness, "You feel yourself moving slower!",
     "You feel yourself speed up.", update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_mystic_shield, "A mystic shield forms around your body!",
     "Your mystic shield crumbles away.", update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_blessing, "You feel righteous!", "The prayer has expired.",
     update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_heroism, "You feel like a hero!", "The heroism wears off.",
     update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_berserk, "You feel like a killing machine!", "You feel less Berserk.",
     update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_evil_protection, "You feel safe from evil!",
     "You no longer feel safe from evil.", 0, redraw_effect_tags, 0},
    {&player_record::timer_magic_defence, "You feel your magical vulnerablity diminish.",
     "Your magical defences fall to their normal values.", update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_see_invisible, "Your eyes feel very sensitive!",
     "Your eyes feel less sensitive.", update_bonuses | update_monster_views, redraw_effect_tags,
     0},
    {&player_record::timer_telepathy, "You feel your conciousness expand!",
     "You feel your conciousness contract.", update_bonuses | update_monster_views,
     redraw_effect_tags, 0},
    {&player_record::timer_concealment, "You are mantled in shadow from ordinary eyes!",
     "You are exposed to common sight once more.", 0, redraw_effect_tags, 0},
    {&player_record::timer_infravision, "Your eyes begin to tingle!", "Your eyes stop tingling.",
     update_bonuses | update_monster_views, redraw_effect_tags, 0},
    {&player_record::timer_resist_acid, "You feel resistant to acid!",
     "You feel less resistant to acid.", update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_resist_lightning, "You feel resistant to electricity!",
     "You feel less resistant to electricity.", update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_resist_fire, "You feel resistant to fire!",
     "You feel less resistant to fire.", update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_resist_cold, "You feel resistant to cold!",
     "You feel less resistant to cold.", update_bonuses, redraw_effect_tags, 0},
    {&player_record::timer_resist_poison, "You feel resistant to poison!",
     "You feel less resistant to poison.", update_bonuses, redraw_effect_tags, 0},
};

// Cuts to 0..most, which also keeps a large sum from wrapping when it is narrowed to int16_t, as
// long as most fits that type.
int clamp_value(int value, int most) { return value < 0 ? 0 : value > most ? most : value; }

void disturb_if_wanted() {
    if (option_on(opt_disturb_state)) disturb_player(0);
}

// The end of every noticed change: the work is requested and done at once.
bool finish_noticed_change(uint32_t update_bits, uint32_t redraw_bits, uint32_t window_bits) {
    // The bits are added to those already waiting, so work requested elsewhere is kept. Callers
    // must have stored the new value first, because the updates run before this returns.
    player->update_flags |= update_bits;
    player->redraw_flags |= redraw_bits;
    player->subwindow_flags |= window_bits;
    handle_pending_updates();
    return true;
}

// A poison counter that keeps running tells of a rise, or of a fall to half or less.
bool tell_poison_change(int now, int value) {
    // From 20, a value of 21 or more tells of a rise and 10 or less of a fall, while 11 to 20
    // passes in silence. Ordinary ticking down thus stays quiet.
    if (value > now) {
        show_message("You are more poisoned.");
        return true;
    }
    if (value <= now / 2) {
        show_message("You are less poisoned.");
        return true;
    }
    return false;
}

// A counter whose grade the player feels: stun and cuts.
struct graded_counter {
    int16_t player_record::*counter;
    int (*grade)(int severity);
    // Grade 0 has no entry, so grade 1 reads index 0. The array needs as many texts as the grade
    // function has grades above 0.
    const char* const* rise_texts;  // by the new grade, from 1
    const char* end_text;
    uint32_t redraw_bit;
};

const char* const stun_texts[] = {"You have been stunned.", "You have been heavily stunned.",
                                  "You have been knocked out!"};
const char* const cut_texts[] = {
    "You have been given a graze.",      "You have been given a light cut.",
    "You have been given a bad cut.",    "You have been given a nasty cut.",
    "You have been given a severe cut.", "You have been given a deep gash.",
    "You have been given a mortal wound.",
};

constexpr graded_counter stun_counter = {&player_record::stun_severity, stun_grade, stun_texts,
                                         "You are no longer stunned.", redraw_stun};
constexpr graded_counter cut_counter = {&player_record::cut_severity, cut_grade, cut_texts,
                                        "You are no longer bleeding.", redraw_cut};

// Compares grades rather than raw values, so a change within one grade is stored without a word. A
// rise over several grades shows only the text of the grade reached.
bool set_graded_counter(const graded_counter& graded, int value) {
    // A reference into the player record: the old grade has to be taken from it before the new
    // value is written.
    int16_t& counter = player->*graded.counter;
    value = clamp_value(value, timed_effect_longest);
    int old_grade = graded.grade(counter), new_grade = graded.grade(value);
    // A fall to a lower grade above 0 has no message but still counts as noticed. Stun going from
    // 60 to 30 drops from grade 2 to 1, refreshes the bonuses and returns true.
    if (new_grade > old_grade) {
        show_message(graded.rise_texts[new_grade - 1]);
    } else if (new_grade < old_grade && new_grade == 0) {
        show_message(graded.end_text);
        disturb_if_wanted();
    }
    counter = static_cast<int16_t>(value);
    // The value is already stored, so leaving here skips only the disturbance and the redraw.
    if (new_grade == old_grade) return false;
    disturb_if_wanted();
    return finish_noticed_change(update_bonuses, graded.redraw_bit, 0);
}

// Indexed by the level reached. A rise cannot end at level 0, hence the null; a fall cannot end at
// the top level, so the other table is one entry shorter.
const char* const food_rise_texts[] = {nullptr, "You are still weak.", "You are still hungry.",
                                       "You are no longer hungry.", "You are full!",
                                       "You have gorged yourself!"};
const char* const food_fall_texts[] = {
    "You are getting faint from hunger!", "You are getting weak from hunger!",
    "You are getting hungry.", "You are no longer full.", "You are no longer gorged.",
};

}  // namespace

// Points straight into the player record, so a write through it bypasses messages and redraws. An
// unknown effect number gives null, which callers must test for.
int16_t* timed_effect_counter(int which) {
    if (which < 0 || which >= timed_effect_count) return nullptr;
    return &(player->*timed_effect_rows[which].counter);
}

// Distinguishes a start, an end and a change while running. Only poison speaks of the last; for
// the other effects a longer or shorter time is stored silently.
bool set_timed_effect(int which, int value) {
    int16_t* counter = timed_effect_counter(which);
    if (!counter) return false;
    const timed_effect_row& row = timed_effect_rows[which];
    value = clamp_value(value, timed_effect_longest);
    // Done before the comparison below, so a vampire shape cannot start fire resistance, and an
    // attempt to renew a running one ends it with its usual message.
    if (which == timed_resist_fire && player->shape_index == shape_vampire) value = 0;

    bool running = *counter > 0, noticed = false;
    if (value > 0 && !running) {
        show_message(row.start_text);
        noticed = true;
        // A new hallucination starts its countdown at 1 to 511.
        if (which == timed_hallucinating)
            hallucination_countdown = static_cast<int32_t>(random_below(511)) + 1;
    } else if (value == 0 && running) {
        show_message(row.end_text);
        noticed = true;
        if (which == timed_hallucinating) hallucination_countdown = 1;  // the next draw is plain
    } else if (which == timed_poisoned && value > 0) {
        noticed = tell_poison_change(*counter, value);
    }
    *counter = static_cast<int16_t>(value);
    // A haste counter going from 10 to 9 leaves here, already stored, without disturbing or
    // redrawing.
    if (!noticed) return false;
    disturb_if_wanted();
    return finish_noticed_change(row.update_bits, row.redraw_bits, row.window_bits);
}

// These wrappers fix the effect number and pass the value on, so they share the clamping and the
// result of set_timed_effect.
bool set_timed_blind(int value) { return set_timed_effect(timed_blind, value); }
bool set_timed_confused(int value) { return set_timed_effect(timed_confused, value); }
bool set_timed_poisoned(int value) { return set_timed_effect(timed_poisoned, value); }
bool set_timed_afraid(int value) { return set_timed_effect(timed_afraid, value); }
bool set_timed_paralyzed(int value) { return set_timed_effect(timed_paralyzed, value); }
bool set_timed_hallucinating(int value) { return set_timed_effect(timed_hallucinating, value); }
bool set_timed_fast(int value) { return set_timed_effect(timed_fast, value); }
bool set_timed_slow(int value) { return set_timed_effect(timed_slow, value); }
bool set_timed_shield(int value) { return set_timed_effect(timed_shield, value); }
bool set_timed_blessed(int value) { return set_timed_effect(timed_blessed, value); }
bool set_timed_hero(int value) { return set_timed_effect(timed_hero, value); }
bool set_timed_berserk(int value) { return set_timed_effect(timed_berserk, value); }
bool set_timed_protect_evil(int value) { return set_timed_effect(timed_protect_evil, value); }
bool set_timed_magic_defence(int value) { return set_timed_effect(timed_magic_defence, value); }
bool set_timed_see_invisible(int value) { return set_timed_effect(timed_see_invisible, value); }
bool set_timed_telepathy(int value) { return set_timed_effect(timed_telepathy, value); }
bool set_timed_hidden(int value) { return set_timed_effect(timed_hidden, value); }
bool set_timed_infravision(int value) { return set_timed_effect(timed_infravision, value); }
bool set_timed_resist_acid(int value) { return set_timed_effect(timed_resist_acid, value); }
bool set_timed_resist_elec(int value) { return set_timed_effect(timed_resist_elec, value); }
bool set_timed_resist_fire(int value) { return set_timed_effect(timed_resist_fire, value); }
bool set_timed_resist_cold(int value) { return set_timed_effect(timed_resist_cold, value); }
bool set_timed_resist_poison(int value) { return set_timed_effect(timed_resist_poison, value); }

// Each limit belongs to the lower grade: 50 is grade 1, 51 and 100 are grade 2, 101 is grade 3.
// The three grades match the entries of stun_texts.
int stun_grade(int severity) {
    if (severity <= 0) return 0;
    if (severity <= 50) return 1;
    return severity <= 100 ? 2 : 3;
}

// Each top belongs to its own grade: 10 gives 1, 11 gives 2, 1000 gives 6 and anything above gives
// 7. Grade 7 is the last that cut_texts has a text for.
int cut_grade(int severity) {
    constexpr int grade_tops[] = {0, 10, 25, 50, 100, 200, 1000};
    // The loop tests the grade before indexing, which keeps it inside the seven tops.
    int grade = 0;
    while (grade < 7 && severity > grade_tops[grade]) grade++;
    return grade;
}

// A start belongs to the level it opens, unlike the cut tops: 499 is level 0, 500 is level 1, 9999
// is level 3 and 10000 is level 4.
int food_level_of(int nourishment) {
    constexpr int level_starts[] = {500, 1000, 2000, 10000, 15000};
    int level = 0;
    while (level < food_gorged && nourishment >= level_starts[level]) level++;
    return level;
}

bool set_stun_level(int value) { return set_graded_counter(stun_counter, value); }
bool set_cut_level(int value) { return set_graded_counter(cut_counter, value); }

// A jump over several levels shows one message, that of the level reached. Going from 400 to 2500
// moves from level 0 to 3 and says only that the player is no longer hungry.
bool set_food_level(int value) {
    value = clamp_value(value, nourishment_most);
    int old_level = food_level_of(player->nourishment), new_level = food_level_of(value);
    if (new_level > old_level) show_message(food_rise_texts[new_level]);
    if (new_level < old_level) show_message(food_fall_texts[new_level]);
    player->nourishment = static_cast<int16_t>(value);
    if (new_level == old_level) return false;
    // Arriving at the normal level is told and redrawn but does not interrupt the player.
    if (new_level != food_normal) disturb_if_wanted();
    return finish_noticed_change(update_bonuses, redraw_hunger, 0);
}

// Only starting and stopping are noticed. A new length for a running recall is stored silently,
// and setting 0 while idle changes nothing and returns false.
bool set_recall_timer(int turns) {
    if (turns < 0) turns = 0;
    if (turns > timed_effect_longest) turns = timed_effect_longest;
    bool noticed = false;
    if (turns && !player->recall_countdown) {
        show_message("The air about you becomes charged...");
        noticed = true;
    } else if (!turns && player->recall_countdown) {
        show_message("A tension leaves the air around you...");
        noticed = true;
    }
    player->recall_countdown = static_cast<int16_t>(turns);
    if (!noticed) return false;
    if (option_on(opt_disturb_state)) disturb_player(0);
    // Recall asks only for the tags to be redrawn; unlike food and the graded counters it requests
    // no bonus update.
    player->redraw_flags |= redraw_effect_tags;
    handle_pending_updates();
    return true;
}

// A running recall is cancelled whatever turns says; the number matters only when none is running.
bool toggle_recall(int turns) {
    return set_recall_timer(player->recall_countdown ? 0 : turns);
}
