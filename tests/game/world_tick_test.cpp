// The whole world tick: only every tenth turn, its steps in their order, and a long rest
// through the real level loop with most counters running, checked after every game turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "effects/timed_effects.h"
#include "foundation/term.h"
#include "game/energy.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "game/tick_steps.h"
#include "game/world_tick.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "moving_fixture.h"
#include "open_level_fixture.h"

namespace {

using strings = std::vector<std::string>;

// Plays no level: the test sets game_turn itself and calls the tick directly, so it knows exactly
// which turn is being worked.
class WorldTick : public OpenLevelTest {};

TEST_F(WorldTick, NothingHappensBetweenTicksAndEveryStepWorksOnTheTenth) {
    player_record* p = player;
    object& torch = put_object(inventory, slot_light, tval_light, 0);
    ASSERT_NE(torch.kind, 0);
    // One turn of fuel and one turn of blindness are left, so both run out in the same tick and
    // show which step comes first.
    torch.pval = 1;
    p->nourishment = 15050;
    p->timer_blindness = 1;
    p->timer_poison = 10;
    p->timer_heroism = 3;
    p->cut_severity = 20;
    p->hit_points_now = 900;

    game_turn = 5;
    const player_record before = *p;
    run_world_tick_work();
    // Compares the whole record byte by byte, so a change in any field is caught, not only in
    // those set above.
    EXPECT_EQ(std::memcmp(&before, p, sizeof before), 0) << "turn 5 changed the player";
    EXPECT_EQ(torch.pval, 1);
    EXPECT_EQ(take_messages(), strings{});

    game_turn = 10;
    run_world_tick_work();
    // From 15000 up, a tick digests a flat 100, so 15050 becomes 14950.
    EXPECT_EQ(p->nourishment, 14950);
    EXPECT_EQ(p->timer_heroism, 2);
    EXPECT_LT(p->timer_poison, 10);
    EXPECT_LT(p->cut_severity, 20);
    // Poison (1 of (10 + 14) / 15) and the cut (1) hurt before anything regenerates, and not at
    // all once poisoned: only the trickle of 1966/65536 comes back.
    EXPECT_EQ(p->hit_points_now, 898);
    // Blindness wears off before the light burns, so the player sees it go out.
    EXPECT_EQ(torch.pval, 0);
    strings said = take_messages();
    auto sight = std::find(said.begin(), said.end(), "You can see again.");
    auto dark = std::find(said.begin(), said.end(), "Your light has gone out!");
    // This must hold before the order is compared: were the second message missing, dark would be
    // the end and any position of the first would pass. A missing first message fails by itself,
    // since the end is not before dark.
    ASSERT_NE(dark, said.end());
    EXPECT_LT(sight, dark);
}

// ---- The long rest ----------------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
constexpr int rest_runs = 2;
#else
// The runs take rest_cases from the front, so this may not exceed its five entries. The test's
// last two checks need at least one run that starves and one that does not, even among the first
// two.
constexpr int rest_runs = 5;
#endif
// Counted in game turns, so the rest covers 10000 ticks.
constexpr int32_t rest_turns = 100000;

// The counters the tick runs down, with how far a tick takes each.
enum drop_kind : uint8_t { drop_bad, drop_magical, drop_poison, drop_stun, drop_cut };
// The pointer to member lets a single entry serve for setting the start value, taking the
// snapshots and checking the end.
struct watched_counter {
    int16_t player_record::*counter;
    drop_kind kind;
    int16_t start;
};
// The position in this table is also the index into rest_snapshot::counters and the number printed
// by a failure. Paralysis starts at 0, as only fainting from hunger is expected to raise it.
constexpr watched_counter watched[] = {
    {&player_record::timer_hallucination, drop_bad, 300},
    {&player_record::timer_blindness, drop_bad, 2500},
    {&player_record::timer_see_invisible, drop_magical, 400},
    {&player_record::timer_telepathy, drop_magical, 900},
    {&player_record::timer_concealment, drop_magical, 120},
    {&player_record::timer_weapon_brand, drop_magical, 200},
    {&player_record::timer_infravision, drop_magical, 150},
    {&player_record::timer_paralysis, drop_bad, 0},
    {&player_record::timer_confusion, drop_bad, 70},
    {&player_record::timer_fear, drop_bad, 150},
    {&player_record::timer_haste, drop_magical, 500},
    {&player_record::timer_slowness, drop_bad, 60},
    {&player_record::timer_evil_protection, drop_magical, 1000},
    {&player_record::timer_magic_defence, drop_magical, 80},
    {&player_record::timer_heroism, drop_magical, 250},
    {&player_record::timer_berserk, drop_magical, 90},
    {&player_record::timer_blessing, drop_magical, 30},
    {&player_record::timer_mystic_shield, drop_magical, 44},
    {&player_record::timer_resist_cold, drop_magical, 2000},
    {&player_record::timer_resist_acid, drop_magical, 700},
    {&player_record::timer_resist_lightning, drop_magical, 33},
    {&player_record::timer_resist_fire, drop_magical, 600},
    {&player_record::timer_resist_poison, drop_magical, 20},
    {&player_record::timer_poison, drop_poison, 600},
    {&player_record::stun_severity, drop_stun, 60},
    {&player_record::cut_severity, drop_cut, 800},
};
constexpr int watched_count = sizeof watched / sizeof watched[0];

struct rest_case {
    uint32_t seed;
    // These change the expected rates: divine and hardy speed up recovery, enhance_magic holds
    // back the magical counters, and regen makes digestion faster.
    bool divine, hardy, enhance_magic, regen;
    int16_t hit_points;  // enough to outlast the poison and cuts; the most outlast hunger too
};
constexpr rest_case rest_cases[] = {
    {11, false, false, false, true, 15000}, {12, true, false, true, false, 30000},
    {13, false, true, false, false, 15000}, {14, true, true, true, true, 15000},
    {15, false, false, true, false, 30000},
};

// What the checks compare from one game turn to the next.
struct rest_snapshot {
    // All members are int16_t, which leaves no padding between them. check_turn relies on that
    // when it compares two snapshots as bytes.
    int16_t counters[watched_count];
    int16_t food, fuel, hit_points, mana, rod_timeout;
};

// Predicts each tick on its own and compares that with what the real tick did. snapshot copies the
// watched state, drop_of gives the expected fall of a counter, and check_turn holds two successive
// snapshots against each other.
class LongRest : public MovingTest {
protected:
    void SetUp() override {
        MovingTest::SetUp();
        build_level({"#####", "#...#", "#.@.#", "#...#", "#####"});
        options->option_values[opt_auto_more] = 1;
    }

    static rest_snapshot snapshot() {
        rest_snapshot s{};
        for (int i = 0; i < watched_count; i++) s.counters[i] = player->*watched[i].counter;
        s.food = player->nourishment;
        s.fuel = inventory[slot_light].pval;
        s.hit_points = player->hit_points_now;
        s.mana = player->mana_now;
        s.rod_timeout = inventory[0].timeout;
        return s;
    }

    // How far one tick takes the counter.
    static int drop_of(const watched_counter& w, const rest_case& c) {
        const int recovery = constitution_recovery_now() + 1;
        // Only every third tick counts for a slowed counter: turns 10 and 20 leave it alone and
        // turn 30 takes 1, so a counter of 30 lasts about 90 ticks.
        const bool slowed = c.enhance_magic && (game_turn / 10) % 3 != 0;
        switch (w.kind) {
            case drop_bad: return c.divine ? 2 : 1;
            case drop_magical: return slowed ? 0 : 1;
            // Being hardy does not help against stunning, unlike the poison and cuts below.
            case drop_stun: return c.divine ? recovery * 3 / 2 : recovery;
            case drop_poison:
            case drop_cut: {
                // The hardy bonus is added before the divine factor, and the division rounds down.
                // A recovery of 3 gives 4 with divine alone, and 6 with both.
                int r = recovery + (c.hardy ? 1 : 0);
                return c.divine ? r * 3 / 2 : r;
            }
        }
        return 0;
    }
    static int constitution_recovery_now();

    // Compares the state after the game turn with the one before: ADD_FAILURE on a break, and
    // false to stop at the first.
    static bool check_turn(const rest_snapshot& before, const rest_snapshot& now, const rest_case& c) {
        const std::string turn = " at game turn " + std::to_string(game_turn);
        if (now.hit_points > player->hit_points_max || now.mana > player->mana_max) {
            ADD_FAILURE() << "points above their maxima" << turn;
            return false;
        }
        if (now.food < 0 || now.food > 20000) {
            ADD_FAILURE() << "food " << now.food << turn;
            return false;
        }
        // The range is checked on every game turn and before the exact rates, so a counter that
        // wrapped round is reported as such.
        for (int i = 0; i < watched_count; i++)
            if (now.counters[i] < 0 || now.counters[i] > timed_effect_longest) {
                ADD_FAILURE() << "counter " << i << " is " << now.counters[i] << turn;
                return false;
            }
        // Between ticks the two snapshots must be identical. Everything below therefore deals with
        // turns divisible by ten.
        if (game_turn % 10) {
            if (std::memcmp(&before, &now, sizeof now)) {
                ADD_FAILURE() << "a change between ticks" << turn;
                return false;
            }
            return true;
        }
        for (int i = 0; i < watched_count; i++) {
            const watched_counter& w = watched[i];
            int was = before.counters[i], expected = was;
            // A counter at 0 stays there, a cut above 1000 does not heal, and a drop larger than
            // the rest stops at 0: a counter of 1 with a drop of 2 ends at 0.
            if (was && !(w.kind == drop_cut && was > 1000)) expected = std::max(was - drop_of(w, c), 0);
            int is = now.counters[i];
            // Fainting from hunger adds up to 5 turns of paralysis before it counts down; the
            // tick digests first, so the food may have gone below 500 in this very tick.
            bool fainted = w.counter == &player_record::timer_paralysis && is > expected && is <= expected + 5 &&
                           now.food < 500;
            if (is != expected && !fainted) {
                ADD_FAILURE() << "counter " << i << " went from " << was << " to " << is << ", not " << expected
                              << turn;
                return false;
            }
        }
        int food = before.food;
        // A full stomach loses 100 every tick, below 15000 only every tenth tick digests. From
        // 20000 the fast rate lasts 51 ticks and ends at 14900, because exactly 15000 still counts
        // as full.
        if (food >= 15000) {
            food -= 100;
        } else if (game_turn % 100 == 0) {
            // Digestion grows with speed, takes at least 1 and cannot push the food below 0.
            int amount = 2 * energy_by_speed(player->speed_value) + (c.regen ? 30 : 0);
            food = std::max(food - std::max(amount, 1), 0);
        }
        if (now.food != food) {
            ADD_FAILURE() << "food went from " << before.food << " to " << now.food << ", not " << food << turn;
            return false;
        }
        int fuel = before.fuel > 0 ? before.fuel - 1 : before.fuel;
        // The last turn of fuel is kept while the player is blind. The blindness is read after the
        // tick, which fits the tick's order, as it wears off before the light burns. Here 300
        // turns of fuel reach 1 after 299 ticks and wait there for the blindness to end.
        if (fuel == 0 && before.fuel == 1 && player->timer_blindness > 0) fuel = 1;
        if (now.fuel != fuel) {
            ADD_FAILURE() << "fuel went from " << before.fuel << " to " << now.fuel << turn;
            return false;
        }
        // Only a rise is an error here. That the timeout really runs out is checked after the
        // rest.
        if (now.rod_timeout > before.rod_timeout) {
            ADD_FAILURE() << "the rods' timeout rose" << turn;
            return false;
        }
        return true;
    }
};

int LongRest::constitution_recovery_now() {
    // The clamp keeps the index inside the table whatever the stat's value.
    int index = std::clamp<int>(player->stat_table_index[stat_con], 0, constitution_recovery_size - 1);
    return constitution_recovery[index];
}

TEST_F(LongRest, CountersFoodFuelAndPointsKeepTheirRatesUntilTheEndOrStarvation) {
    int starved = 0;
    for (int run = 0; run < rest_runs; run++) {
        const rest_case& c = rest_cases[run];
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        // The framework sets the fixture up once per test, so later runs renew it by hand. The
        // game turn must start over too: with the value a full rest leaves, the next would end at
        // its first tick.
        if (run) {
            TearDown();
            SetUp();
        }
        player_record* p = player;
        // Cleared before the grants below, so that the character has just the specialties of its
        // case.
        p->specialties_in_use = 0;
        // The maximum is raised together with the points, since check_turn rejects points above
        // it.
        p->hit_points_max = p->hit_points_now = c.hit_points;
        p->mana_max = 100;
        p->mana_now = 40;
        p->nourishment = 20000;
        // Gives indexes 10, 15, 20 and so on, so the runs differ in their constitution index as
        // well.
        p->stat_table_index[stat_con] = static_cast<int16_t>(10 + run * 5);
        p->ability_bytes[ability_regen] = c.regen;
        if (c.divine) grant_specialty(specialty_divine);
        if (c.hardy) grant_specialty(specialty_hardy);
        if (c.enhance_magic) grant_specialty(specialty_enhance_magic);
        for (const watched_counter& w : watched) p->*w.counter = w.start;
        // Set together with the weapon brand's counter, so the end of the run can show that the
        // tick removes the brand when its counter runs out.
        p->special_attack_flags |= attack_brand_bits;
        object& torch = inventory[slot_light];
        init_object_from_kind(&torch, find_kind_index(tval_light, 0));
        ASSERT_NE(torch.kind, 0);
        torch.pval = 300;
        object& rods = inventory[0];
        init_object_from_kind(&rods, find_kind_index(tval_rod, 2));
        ASSERT_NE(rods.kind, 0);
        rods.number = 3;
        rods.timeout = 25;
        seed_random(c.seed);

        // Taken before the first tick. After that each tick's result becomes the starting point of
        // the next comparison, so no change goes unnoticed between two ticks.
        rest_snapshot before = snapshot();
        bool broken = false, rest_seen = true;
        // The hook may hold references to the locals because it runs only within the play_level
        // call below, while they are alive.
        on_turn_entry = [&](const std::string& entry) {
            if (entry.rfind("tick ", 0) != 0) return;
            // The log is not needed here and would otherwise grow throughout the long rest.
            turn_log.clear();
            // A starving character may die in this tick: a key is there for the death's
            // question, or else it holds a turn.
            if (p->nourishment < 100 && current_term->event_read == current_term->event_write) term_queue_key(',');
            run_world_tick_work();
            rest_snapshot now = snapshot();
            // Once a check has failed no other is made, so a run reports its first break and not
            // thousands that follow from it.
            if (!broken && !check_turn(before, now, c)) broken = true;
            before = now;
            // A broken check, death or the full time each end the run by making the player leave
            // the level.
            if (broken || p->character_dead || game_turn >= rest_turns) {
                p->leaving_level_flag = 1;
                return;
            }
            // A rest is asked for again as soon as one stops; a refused one is a turn held.
            if (p->rest_counter) rest_seen = true;
            // Nothing is queued while a rest is going on or keys are still waiting, or the extra
            // keys would pile up.
            if (p->rest_counter || current_term->event_read != current_term->event_write) return;
            // The long rest is asked for only if the previous request was seen to take hold. After
            // that rest_seen is false until a tick finds rest_counter set, and as long as it is
            // false just a held turn is queued.
            for (const char* k = rest_seen ? "R9999\r" : ","; *k; k++) term_queue_key(static_cast<uint8_t>(*k));
            rest_seen = false;
        };
        // play_level gets the backslash and the r as two characters, while the hook queues the
        // carriage return itself.
        play_level("R9999\\r");
        EXPECT_FALSE(broken);
        EXPECT_EQ(torch.pval, 0) << "the torch burned out";
        EXPECT_EQ(rods.timeout, 0) << "the rods charged";
        EXPECT_EQ(p->special_attack_flags & attack_brand_bits, 0u) << "the brand ended";
        if (p->character_dead) {
            starved++;
            EXPECT_STREQ(p->cause_of_death, "starvation");
            EXPECT_EQ(p->nourishment, 0);
            // A starved character ends before the full time, so the checks of the time and of the
            // counters do not apply.
            continue;
        }
        EXPECT_GE(game_turn, rest_turns);
        // All but the paralysis a starving character keeps fainting into have run out.
        for (int i = 0; i < watched_count; i++) {
            if (watched[i].counter == &player_record::timer_paralysis) continue;
            EXPECT_EQ(p->*watched[i].counter, 0) << i;
        }
    }
    // The cases must produce both endings, otherwise either the starvation checks or those of the
    // full rest would never have run.
    EXPECT_GT(starved, 0) << "a fast digestion starves within the rest";
    EXPECT_LT(starved, rest_runs) << "the most hit points outlast the rest";
}

}  // namespace
