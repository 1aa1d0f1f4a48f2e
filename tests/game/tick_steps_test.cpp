// The steps of the world's clock one at a time, each forced by the turn, the counters and, where
// it rolls, fed values: the autosave, stores, day and night, harm by band, food, the timed
// counters, recovery, the Black Breath, gauges, light, recharging, teleports and recall.
#include "game/tick_steps.h"

#include <gtest/gtest.h>

#include "data/chosen_records.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "interface/intern.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "objects/store_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "open_level_fixture.h"

namespace {

using strings = std::vector<std::string>;

// Base for the tests below. Each one starts at turn 10 with food 5000 and speed 110, so a step
// that waits for a round turn number stays quiet until the test sets game_turn itself.
class TickSteps : public OpenLevelTest {
protected:
    // The base set-up runs first, so the values given here replace whatever it leaves in the turn
    // counter and the player record.
    void SetUp() override {
        OpenLevelTest::SetUp();
        game_turn = 10;
        player->nourishment = 5000;
        player->speed_value = 110;
    }
    // The autosave settings are globals and would outlive the test that changes them, so they go
    // back to 0 before the base class tears the level down.
    void TearDown() override {
        autosave_enabled = 0;
        autosave_frequency = 0;
        OpenLevelTest::TearDown();
    }
    // Takes a fresh set of notes at each call. Tests that run a step several times call it again
    // each time, so a step is handed notes made after the previous one changed the player.
    static world_tick_notes notes() { return note_world_tick(); }
};

// Marks every store: a turnover clears the insults, a new owner the good buys too.
void mark_stores() {
    // The two marks only need to differ from 0, since the helpers below recognise a reset store by
    // a field that has become 0. Marking must therefore be repeated before every turnover that is
    // to be measured.
    for (store& st : stores) {
        st.insult_count = 5;
        st.good_buys = 7;
    }
}
// Gives the index digits of the stores whose insults were cleared, in rising order, so one string
// comparison shows both which stores turned over and which did not. One digit per store works only
// for indexes up to 9.
std::string turned_stores() {
    std::string text;
    for (int s = 0; s < store_count; s++)
        if (stores[s].insult_count == 0) text += static_cast<char>('0' + s);
    return text;
}
// Counts stores whose good_buys fell to 0. An ordinary turnover leaves the mark of 7 in place, so
// the count is the number of new owners since mark_stores.
int replaced_owners() {
    int count = 0;
    for (store& st : stores) count += st.good_buys == 0;
    return count;
}

TEST_F(TickSteps, TheAutosaveSavesAtMultiplesOfTenTimesItsFrequency) {
    // With a frequency of 50 the save is due every 500 turns: 500 and 1000 save, while 510 and 250
    // do not, though 250 is a multiple of 50. A frequency of 0 must give no save even when
    // enabled, and the switch alone can also stop it.
    const struct {
        int turn, frequency;
        bool enabled, saves;
    } cases[] = {
        {500, 50, true, true}, {1000, 50, true, true}, {510, 50, true, false},
        {250, 50, true, false}, {500, 0, true, false}, {500, 50, false, false},
    };
    for (const auto& c : cases) {
        game_turn = c.turn;
        autosave_frequency = static_cast<int16_t>(c.frequency);
        autosave_enabled = c.enabled;
        autosave_on_schedule();
        strings messages = take_messages();
        // Only the first message is compared, and a row that should not save passes with an empty
        // list. The list is emptied in every pass, so one row's save can't satisfy the next.
        EXPECT_EQ(!messages.empty() && messages[0] == "Autosaving the game...", c.saves) << c.turn;
        if (c.saves) {
            EXPECT_NE(top_line().find("Saving game..."), std::string::npos) << top_line();
        }
    }
}

TEST_F(TickSteps, StoresTurnOverEvery10000TurnsInTheDungeonAndAShopkeeperMayGo) {
    // Index 7 is absent from the expected digits because it is the home. The row at turn 10010 is
    // deep enough but not on a multiple of 10000, and the town row is on the multiple but at depth
    // 0.
    const struct {
        int depth, turn;
        const char* turned;
    } cases[] = {
        {1, 10000, "01234568"},  // never the home
        {1, 20000, "01234568"},
        {0, 10000, ""},  // not in the town
        {5, 10010, ""},
    };
    for (const auto& c : cases) {
        player->current_depth = static_cast<int16_t>(c.depth);
        game_turn = c.turn;
        mark_stores();
        // A fixed seed makes the chance of a new owner come out the same on every run. The insults
        // are cleared with or without a new owner, so the expected digits don't depend on it.
        seed_random(7);
        keep_up_stores();
        EXPECT_EQ(turned_stores(), c.turned) << c.turn;
    }
    EXPECT_EQ(take_messages(), strings{});
    // Now and then one owner goes, never the home's.
    player->current_depth = 1;
    game_turn = 10000;
    // The seeds 1 to 400 are fixed, so the total is repeatable. The bounds below accept 11 to 39
    // replacements in 400 turnovers, roughly 3 to 10 in 100, which leaves room for the random
    // sequence without pinning an exact count.
    int replaced = 0, runs = 400;
    for (int seed = 1; seed <= runs; seed++) {
        mark_stores();
        seed_random(static_cast<uint32_t>(seed));
        keep_up_stores();
        EXPECT_LE(replaced_owners(), 1);
        EXPECT_EQ(stores[store_home].good_buys, 7);
        replaced += replaced_owners();
    }
    EXPECT_GT(replaced, runs / 40);
    EXPECT_LT(replaced, runs / 10);
    // The cheat option tells of it.
    options->option_values[opt_cheat_xtra] = 1;
    bool shuffled = false, plain = false;
    // Tries seeds until both wordings have turned up, at most 100. Three messages mean an owner
    // was changed and two mean a plain turnover; taking the messages in each pass keeps the counts
    // separate.
    for (int seed = 1; seed <= 100 && !(shuffled && plain); seed++) {
        seed_random(static_cast<uint32_t>(seed));
        keep_up_stores();
        strings said = take_messages();
        if (said.size() == 3) {
            EXPECT_EQ(said, (strings{"Updating Shops...", "Shuffling a Shopkeeper...", "Done."}));
            shuffled = true;
        } else {
            EXPECT_EQ(said, (strings{"Updating Shops...", "Done."}));
            plain = true;
        }
    }
    EXPECT_TRUE(shuffled && plain);
}

TEST_F(TickSteps, TheTownSeesSunsetAndSunriseEvery50000Turns) {
    player->current_depth = 0;
    // One town grid stands for the whole level. The reference stays bound to the same flag byte,
    // so it shows what each call of the step did to the light.
    uint8_t& grid = cave_flags[pack_grid(30, 100)];
    // The rows depend on their order. Even multiples of 50000 bring sunrise (100000 is 2 times,
    // 200000 is 4 times) and odd ones sunset (150000 is 3 times). The last row is off the
    // multiple, so it expects silence and the light left by the sunrise before it.
    const struct {
        int turn;
        const char* message;
        bool lit;
    } cases[] = {{100000, "The sun has risen.", true}, {150000, "The sun has set.", false},
                 {200000, "The sun has risen.", true}, {200010, nullptr, true}};
    for (const auto& c : cases) {
        game_turn = c.turn;
        pass_day_and_night();
        EXPECT_EQ(take_messages(), c.message ? strings{c.message} : strings{}) << c.turn;
        EXPECT_EQ((grid & grid_glowing) != 0, c.lit) << c.turn;
    }
    player->current_depth = 3;
    // A sunset turn in the town, used at depth 3. The grid still glows from the last sunrise, so a
    // wrongly applied night would show as a cleared flag.
    game_turn = 150000;
    pass_day_and_night();
    EXPECT_EQ(take_messages(), strings{});
    EXPECT_TRUE(grid & grid_glowing) << "no night falls in the dungeon";
}

TEST_F(TickSteps, AMonsterArrivesOneTickIn160FarFromThePlayerButNotOnAThemedLevel) {
    player->current_depth = 10;
    monster_generation_level = 10;
    // A roll of 0 out of 160 brings a monster and 1 does not. The other two rows repeat the
    // winning roll, once with the small device option and once on a themed level, where nothing
    // may arrive.
    const struct {
        int64_t roll;
        bool small_device, themed, arrives;
    } cases[] = {
        {0, false, false, true}, {1, false, false, false}, {0, true, false, true}, {0, false, true, false},
    };
    for (const auto& c : cases) {
        clear_monster_list();
        options->option_values[opt_adult_small_device] = c.small_device;
        player->themed_level_now = c.themed;
        // with_rolls runs the step with the given value fed to it and returns the ranges the step
        // asked for, so both the odds and the outcome can be checked. The list must not be empty
        // in any row, which means the 160 roll is made on a themed level too.
        std::vector<int64_t> asked = with_rolls({c.roll}, bring_new_monsters);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], 160);
        int arrived = 0;
        // Index 0 is skipped, and so are entries without a race. The test asks for more than 0
        // arrivals instead of exactly one, so several monsters coming together also pass.
        for (int i = 1; i < monster_list_end; i++) {
            const monster& m = monster_list[i];
            if (!m.race) continue;
            arrived++;
            // The minimum distance is strict: more than 25 grids from the player normally, more
            // than 15 with the small device option.
            EXPECT_GT(grid_distance(m.row, m.column, player->grid_row, player->grid_column), c.small_device ? 15 : 25);
            EXPECT_EQ(m.sleep_counter, 0) << "awake";
        }
        EXPECT_EQ(arrived > 0, c.arrives) << c.roll << c.small_device << c.themed;
    }
    player->themed_level_now = 0;
    EXPECT_EQ(take_messages(), strings{});
}

TEST_F(TickSteps, PoisonCutsAndStarvationHurtByBand) {
    struct band {
        int value;
        int64_t range;  // the roll's range, or 0 for a fixed amount
        int damage;     // with the highest roll
    };
    // Up to 15 the loss is a fixed 1 and no random number may be drawn. From 16 it is rolled, with
    // a range of 2 there and 20 at 300, and the range stays at 20 however strong the poison gets.
    for (band b : {band{1, 0, 1}, {15, 0, 1}, {16, 2, 2}, {300, 20, 20}, {301, 20, 20}, {10000, 20, 20}}) {
        player->hit_points_now = 1000;
        player->timer_poison = static_cast<int16_t>(b.value);
        // The fed 99 is larger than either range used here and comes out as the highest roll, so
        // the damage equals the range: 2 of 2, 20 of 20.
        std::vector<int64_t> asked = with_rolls({99}, hurt_by_poison);
        EXPECT_EQ(asked, b.range ? std::vector<int64_t>{b.range} : std::vector<int64_t>{}) << b.value;
        EXPECT_EQ(hit_points_lost(), b.damage) << b.value;
    }
    player->timer_poison = 0;
    // The edges lie at 100 and 200: up to 100 costs 1 point, 101 to 200 costs 2, and above that 3.
    // The last row checks that no cut costs nothing.
    for (band b : {band{1, 0, 1}, {100, 0, 1}, {101, 0, 2}, {200, 0, 2}, {201, 0, 3}, {5000, 0, 3}, {0, 0, 0}}) {
        player->hit_points_now = 1000;
        player->cut_severity = static_cast<int16_t>(b.value);
        hurt_by_cuts();
        EXPECT_EQ(hit_points_lost(), b.damage) << b.value;
    }
    player->cut_severity = 0;
    // The loss is a tenth of what is lacking to 100, rounded down. Food 99 lacks 1 and costs 0, 90
    // lacks 10 and costs 1, 41 lacks 59 and costs 5, and an empty stomach costs 10.
    for (band b : {band{100, 0, 0}, {99, 0, 0}, {90, 0, 1}, {41, 0, 5}, {0, 0, 10}}) {
        player->hit_points_now = 1000;
        player->nourishment = static_cast<int16_t>(b.value);
        hurt_by_starvation();
        EXPECT_EQ(hit_points_lost(), b.damage) << b.value;
    }
    // The causes of death.
    const struct {
        // A pointer to member lets one loop set a different counter for each step, so the poison
        // and cut deaths share the same code.
        int16_t player_record::*counter;
        void (*step)();
        const char* cause;
    } causes[] = {{&player_record::timer_poison, hurt_by_poison, "poison"},
                  {&player_record::cut_severity, hurt_by_cuts, "a fatal wound"}};
    for (const auto& c : causes) {
        player->character_dead = 0;
        // With 0 hit points left, even the smallest loss is fatal. The dead mark is cleared in
        // each pass so that every step starts with a living player, and the counter is put back to
        // 0 so it can't affect the next.
        player->hit_points_now = 0;
        player->*c.counter = 50;
        c.step();
        player->*c.counter = 0;
        EXPECT_STREQ(player->cause_of_death, c.cause);
    }
    player->character_dead = 0;
    player->hit_points_now = 0;
    player->nourishment = 0;
    hurt_by_starvation();
    EXPECT_STREQ(player->cause_of_death, "starvation");
}

TEST_F(TickSteps, FoodGoesByTheSpeedAndTheDigestionAbilities) {
    // From 15000 up, 100 goes every tick, whatever the speed and abilities. Below that food goes
    // only every 100 turns: 20 at speed 110 and 40 at 120. Hungry adds 5, regeneration adds 30 and
    // slow digestion takes off 10, so all three give 20 + 5 + 30 - 10 = 45. The loss is at least
    // 1, as the row with speed 0 shows.
    const struct {
        int food, turn, speed;
        bool hungry, regen, slow_digest;
        int eaten;
    } cases[] = {
        {15000, 10, 110, false, false, false, 100}, {20000, 7770, 130, true, true, false, 100},
        {14999, 100, 110, false, false, false, 20}, {14999, 110, 110, false, false, false, 0},
        {5000, 200, 120, false, false, false, 40},  {5000, 300, 110, true, false, false, 25},
        {5000, 300, 110, false, true, false, 50},   {5000, 300, 110, false, false, true, 10},
        {5000, 300, 0, false, false, true, 1},      {5000, 300, 110, true, true, true, 45},
        {0, 100, 110, false, false, false, 0},  // kept at 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.food);
        player->specialties_in_use = 0;
        point_player_records();
        if (c.hungry) grant_specialty(specialty_hungry);
        player->ability_bytes[ability_regen] = c.regen;
        player->ability_bytes[ability_slow_digest] = c.slow_digest;
        player->speed_value = static_cast<int16_t>(c.speed);
        player->nourishment = static_cast<int16_t>(c.food);
        game_turn = c.turn;
        digest_food();
        // The floor of 0 matters for the last row, where 20 would be due from an empty stomach and
        // the field must not turn negative.
        EXPECT_EQ(player->nourishment, std::max(c.food - c.eaten, 0));
    }
    // The loop moved the food across several hunger levels and may have left messages, which would
    // spoil the exact comparison below.
    take_messages();
    // At speed 110 the tick takes 20, from 2010 to 1990, and that small step is enough to enter
    // the hungry level and announce it.
    player->nourishment = 2010;
    game_turn = 100;
    player->ability_bytes[ability_regen] = player->ability_bytes[ability_slow_digest] = 0;
    player->speed_value = 110;
    digest_food();
    EXPECT_EQ(take_messages(), strings{"You are getting hungry."});
}

TEST_F(TickSteps, TimedCountersEndInTheirOrderThroughTheirSetters) {
    player_record* p = player;
    // The counters are listed in the order in which their endings are expected. With all of them
    // at 1, one tick ends every one, so the message list below also fixes the order in which the
    // step visits them. Moving a countdown in the step changes that list.
    for (int16_t* counter : {&p->timer_hallucination, &p->timer_blindness, &p->timer_see_invisible,
                             &p->timer_telepathy, &p->timer_concealment, &p->timer_weapon_brand,
                             &p->timer_infravision, &p->timer_paralysis, &p->timer_confusion, &p->timer_fear,
                             &p->timer_haste, &p->timer_slowness, &p->timer_evil_protection,
                             &p->timer_magic_defence, &p->timer_heroism, &p->timer_berserk, &p->timer_blessing,
                             &p->timer_mystic_shield, &p->timer_resist_cold, &p->timer_resist_acid,
                             &p->timer_resist_lightning, &p->timer_resist_fire, &p->timer_resist_poison})
        *counter = 1;
    // A second attack flag is set beside the brand to show that the brand's end clears the brand
    // bit alone.
    p->special_attack_flags = attack_brand_fire | attack_holy;
    hook_log.clear();
    count_down_timed_effects(notes());
    EXPECT_EQ(take_messages(), (strings{
                                   "You can see clearly again.",
                                   "You can see again.",
                                   "Your eyes feel less sensitive.",
                                   "You feel your conciousness contract.",
                                   "You are exposed to common sight once more.",
                                   "Your temporary fiery brand fades away.",
                                   "Your eyes stop tingling.",
                                   "You can move again.",
                                   "You feel less confused now.",
                                   "You feel bolder now.",
                                   "You feel yourself slow down.",
                                   "You feel yourself speed up.",
                                   "You no longer feel safe from evil.",
                                   "Your magical defences fall to their normal values.",
                                   "The heroism wears off.",
                                   "You feel less Berserk.",
                                   "The prayer has expired.",
                                   "Your mystic shield crumbles away.",
                                   "You feel less resistant to cold.",
                                   "You feel less resistant to acid.",
                                   "You feel less resistant to electricity.",
                                   "You feel less resistant to fire.",
                                   "You feel less resistant to poison.",
                               }));
    EXPECT_EQ(p->special_attack_flags, attack_holy);
    count_down_timed_effects(notes());
    EXPECT_EQ(take_messages(), strings{}) << "nothing runs";
}

TEST_F(TickSteps, DivineTakesBadCountersTwiceAndEnhancedMagicLastsThreeTimesAsLong) {
    player_record* p = player;
    grant_specialty(specialty_divine);
    // Blindness and fear lose 2 a tick with the divine specialty, from 9 to 7, while heroism, a
    // helpful effect, loses only 1 and reaches 8.
    p->timer_blindness = p->timer_fear = 9;
    p->timer_heroism = 9;
    count_down_timed_effects(notes());
    EXPECT_EQ(p->timer_blindness, 7);
    EXPECT_EQ(p->timer_fear, 7);
    EXPECT_EQ(p->timer_heroism, 8);
    // Damaged counters clamp in their setters.
    p->timer_slowness = -40;
    p->timer_haste = -3;
    count_down_timed_effects(notes());
    EXPECT_EQ(p->timer_slowness, 0);
    EXPECT_EQ(p->timer_haste, 0);

    // With ENHANCE_MAGIC a 30-turn blessing lasts 90 ticks; blindness still goes every tick.
    point_player_records();
    p->timer_blindness = 30;
    // Counters left from the first part are cleared, since their endings would add messages to the
    // exact list checked after the loop.
    p->timer_heroism = p->timer_fear = 0;
    p->timer_blessing = 30;
    grant_specialty(specialty_enhance_magic);
    take_messages();
    int ticks = 0;
    // The turn moves on by 10 a tick, so only turns 30, 60, 90 and so on count the blessing down.
    // Thirty counts need 90 ticks, the last at turn 900. The turn has to advance with the ticks,
    // because the slower pace is read from it.
    for (game_turn = 10; p->timer_blessing > 0; game_turn += 10) {
        count_down_timed_effects(notes());
        ticks++;
        if (ticks == 30) {
            EXPECT_EQ(p->timer_blindness, 0);
        }
    }
    EXPECT_EQ(ticks, 90) << "a count every third tick, from turn 30";
    EXPECT_EQ(take_messages(), (strings{"You can see again.", "The prayer has expired."}));
}

TEST_F(TickSteps, TheMantleWarnsAtFiveAndTheBrandEndsAtZeroOrBelow) {
    player_record* p = player;
    // Three ticks take the counter from 7 to 6, 5 and 4. The warning belongs to the moment it
    // reaches 5, so neither the tick before nor the one after may speak.
    p->timer_concealment = 7;
    count_down_timed_effects(notes());
    EXPECT_EQ(take_messages(), strings{});
    count_down_timed_effects(notes());
    EXPECT_EQ(take_messages(), strings{"You sense your mantle of shadow fading..."});
    EXPECT_EQ(p->timer_concealment, 5);
    count_down_timed_effects(notes());
    EXPECT_EQ(take_messages(), strings{});

    // The brand: counted directly, the effect tags redrawn after every change.
    p->timer_concealment = 0;
    // The brand goes from 2 to 1 silently and from 1 to 0 with a message. The wording comes from
    // the brand flag still set at that time, frost here, so the flag has to be read before it is
    // cleared.
    p->timer_weapon_brand = 2;
    p->special_attack_flags = attack_brand_cold;
    p->redraw_flags = 0;
    set_pending_work(pending_set::redraw, redraw_effect_tags, nullptr);
    count_down_timed_effects(notes());
    EXPECT_EQ(p->timer_weapon_brand, 1);
    EXPECT_EQ(take_messages(), strings{});
    count_down_timed_effects(notes());
    EXPECT_EQ(take_messages(), strings{"Your temporary frost brand fades away."});
    EXPECT_EQ(p->special_attack_flags, 0u);
    count_down_timed_effects(notes());
    EXPECT_EQ(take_messages(), strings{}) << "no brand, nothing fades";
    // A negative timer with a brand flag still set must end the brand at once; otherwise the flag
    // would stay with no countdown to remove it. The unrelated flag survives and the timer returns
    // to 0.
    p->timer_weapon_brand = -4;
    p->special_attack_flags = attack_brand_acid | attack_evil;
    count_down_timed_effects(notes());
    EXPECT_EQ(take_messages(), strings{"Your temporary acidic brand fades away."}) << "a damaged timer ends it";
    EXPECT_EQ(p->special_attack_flags, attack_evil);
    EXPECT_EQ(p->timer_weapon_brand, 0);
}

TEST_F(TickSteps, RecoveryFollowsTheConstitutionTableHardyThenDivine) {
    player_record* p = player;
    // Index 20 has a base of 4. Hardy adds 1 for poison and cuts but not for stunning, giving 5,
    // 4, 5, and divine adds half, rounded down, so both give 5 + 2 = 7, 4 + 2 = 6 and 7. Index 11
    // starts from 2 and ends at 4, 3, 4. Indexes of -4 and 60 give the same as 0 and 37, the ends
    // of the range.
    const struct {
        int con_index;
        bool hardy, divine;
        int poison_drop, stun_drop, cut_drop;
    } cases[] = {
        {0, false, false, 1, 1, 1},  {10, false, false, 1, 1, 1}, {11, false, false, 2, 2, 2},
        {27, false, false, 6, 6, 6}, {37, false, false, 10, 10, 10}, {60, false, false, 10, 10, 10},
        {-4, false, false, 1, 1, 1}, {20, true, false, 5, 4, 5},  {20, false, true, 6, 6, 6},
        {20, true, true, 7, 6, 7},   {11, true, true, 4, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.con_index);
        point_player_records();
        if (c.hardy) grant_specialty(specialty_hardy);
        if (c.divine) grant_specialty(specialty_divine);
        p->stat_table_index[stat_con] = static_cast<int16_t>(c.con_index);
        // The counters start well above the largest drop of 10, so the whole drop is visible. 1000
        // is also the greatest cut that still heals.
        p->timer_poison = 500;
        p->stun_severity = 90;
        p->cut_severity = 1000;
        recover_from_ailments(notes());
        EXPECT_EQ(p->timer_poison, 500 - c.poison_drop);
        EXPECT_EQ(p->stun_severity, 90 - c.stun_drop);
        EXPECT_EQ(p->cut_severity, 1000 - c.cut_drop);
    }
    // A cut above 1000 never heals by itself; small counters end at 0.
    p->cut_severity = 1001;
    p->timer_poison = 1;
    p->stun_severity = 2;
    // The index and both specialties of the last row are still in force, so the drops would be 4
    // for poison and 3 for stunning. Both are larger than the 1 and 2 left, which shows that the
    // counters stop at 0.
    recover_from_ailments(notes());
    EXPECT_EQ(p->cut_severity, 1001);
    EXPECT_EQ(p->timer_poison, 0);
    EXPECT_EQ(p->stun_severity, 0);
}

TEST_F(TickSteps, TheBlackBreathSapsTheSoulAndDrainsExperience) {
    player_record* p = player;
    p->ability_bytes[ability_black_breath] = 1;
    game_turn = 5000;
    sap_soul_with_black_breath();
    EXPECT_EQ(take_messages(), strings{"The Black Breath saps your soul!"});
    game_turn = 5010;
    sap_soul_with_black_breath();
    EXPECT_EQ(take_messages(), strings{});
    // A worn object that drains experience already explains it.
    game_turn = 10000;
    object& amulet = put_object(inventory, slot_amulet, tval_amulet, 0);
    ASSERT_NE(amulet.kind, 0);
    object_kind* kind = kind_record(amulet.kind);
    // The flag belongs to the kind record, which other objects of that kind share. It is saved
    // here and put back right after the step, before the check, so the change does not reach later
    // tests.
    uint32_t kept = kind->flags3;
    kind->flags3 |= obj3_DRAIN_EXP;
    sap_soul_with_black_breath();
    kind->flags3 = kept;
    EXPECT_EQ(take_messages(), strings{});

    // The drain: 5 in 100, 2 in 100 when HARDY; level / 5 + 1 from both the points and the peak.
    const struct {
        // The edges are a roll of 4 against 5, and of 1 against 2 when hardy. Level 12 loses 12 /
        // 5 + 1 = 3 and level 4 loses 0 + 1 = 1. With no experience there is nothing to lose and
        // the totals stay at 0.
        bool hardy;
        int64_t roll;
        int level, experience;
        int lost;
    } cases[] = {{false, 4, 12, 1000, 3}, {false, 5, 12, 1000, 0}, {true, 1, 12, 1000, 3},
                 {true, 2, 12, 1000, 0},  {false, 0, 12, 0, 0},    {false, 0, 4, 1000, 1}};
    for (const auto& c : cases) {
        point_player_records();
        if (c.hardy) grant_specialty(specialty_hardy);
        p->character_level = static_cast<int16_t>(c.level);
        p->experience_points = p->peak_experience = c.experience;
        world_tick_notes n = notes();
        feed_random_values({c.roll});
        drain_experience_with_black_breath(n);
        stop_feeding_random();
        EXPECT_EQ(p->experience_points, c.experience - c.lost) << c.roll;
        EXPECT_EQ(p->peak_experience, c.experience - c.lost) << c.roll;
    }
    p->ability_bytes[ability_black_breath] = 0;
    p->experience_points = 1000;
    // The fed 0 would cause a drain if it were drawn. Finding it still waiting proves that the
    // step returns before rolling when the player has no Black Breath.
    feed_random_values({0});
    drain_experience_with_black_breath(notes());
    EXPECT_EQ(fed_random_values_left(), 1) << "no breath, no roll";
}

TEST_F(TickSteps, GaugesDecay) {
    player_record* p = player;
    // The spell gauge loses more the higher it stands, 11 from 100 but 28 from 1000, and 10 or
    // less goes to 0 in one tick. The combat gauge loses a flat 10, so 15 leaves 5 and 11 leaves
    // 1. Neither ends below 0, and a negative start is brought up to 0.
    const struct {
        int spell, combat, spell_after, combat_after;
    } cases[] = {{100, 15, 89, 5}, {1000, 10, 972, 0}, {10, 11, 0, 1}, {5, -3, 0, 0}};
    for (const auto& c : cases) {
        p->spell_gauge = static_cast<int16_t>(c.spell);
        p->combat_gauge = static_cast<int16_t>(c.combat);
        p->update_flags = p->redraw_flags = 0;
        decay_gauges();
        EXPECT_EQ(p->spell_gauge, c.spell_after) << c.spell;
        EXPECT_EQ(p->combat_gauge, c.combat_after) << c.combat;
        EXPECT_TRUE(p->update_flags & update_bonuses);
        EXPECT_TRUE(p->redraw_flags & redraw_mana);
    }
    // With both gauges already empty, the step must ask for no recalculation and no redraw, or
    // every quiet tick would cause that work.
    p->spell_gauge = p->combat_gauge = 0;
    p->update_flags = p->redraw_flags = 0;
    decay_gauges();
    EXPECT_EQ(p->update_flags | p->redraw_flags, 0u);
}

// Set by the window work registered in the next test. It stands at namespace scope because the
// lambda there captures nothing and so can't reach a local variable.
bool equipment_window_drawn = false;

TEST_F(TickSteps, LightBurnsDownGrowsFaintAndGoesOutUnlessThePlayerIsBlind) {
    player_record* p = player;
    // A message draws the waiting windows: the equipment window's work tells it was asked.
    options->window_flags[0] |= window_equipment;
    set_pending_work(pending_set::window, window_equipment, [] { equipment_window_drawn = true; });
    object& torch = put_object(inventory, slot_light, tval_light, 0);
    ASSERT_NE(torch.kind, 0);
    // Fuel drops by 1 a tick, but a blind player's last turn of fuel is kept: 1 stays 1 while 2
    // goes to 1. The faint warning comes only on reaching 50. The equipment window is asked for at
    // 300 and from 100 down, but not at 101. Empty or negative fuel and artifact lights are left
    // as they are.
    const struct {
        int fuel, blind, after;
        uint8_t artifact;
        const char* message;
        bool equipment_window;
    } cases[] = {
        {1, 0, 0, 0, "Your light has gone out!", true},  {1, 20, 1, 0, nullptr, true},
        {2, 20, 1, 0, nullptr, true},                    {51, 0, 50, 0, "Your light is growing faint.", true},
        {50, 0, 49, 0, nullptr, true},                   {101, 0, 100, 0, nullptr, true},
        {102, 0, 101, 0, nullptr, false},                {301, 0, 300, 0, nullptr, true},
        {0, 0, 0, 0, nullptr, false},                    {-5, 0, -5, 0, nullptr, false},
        {51, 0, 51, 1, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fuel);
        torch.pval = static_cast<int16_t>(c.fuel);
        torch.artifact = c.artifact;
        p->timer_blindness = static_cast<int16_t>(c.blind);
        p->update_flags = p->subwindow_flags = 0;
        equipment_window_drawn = false;
        burn_light_fuel();
        EXPECT_EQ(torch.pval, c.after);
        EXPECT_EQ(take_messages(), c.message ? strings{c.message} : strings{});
        // Either sign counts: the request may still be waiting in the flags, or a message may
        // already have caused the window to be drawn.
        EXPECT_EQ((p->subwindow_flags & window_equipment) || equipment_window_drawn, c.equipment_window);
        // The light radius is recalculated when fuel was burned, and also for the blind player
        // whose last turn was kept, where the fuel itself shows no change.
        EXPECT_EQ((p->update_flags & update_light_radius) != 0, c.after != c.fuel || c.blind) << "burned";
    }
    // Only a light source in the light slot burns.
    torch.artifact = 0;
    // The artifact mark from the last row has been cleared, so it can't be what stops the burning.
    // The torch is copied to the pack before its slot is emptied.
    inventory[0] = torch;
    inventory[slot_light] = object{};
    inventory[0].pval = 60;
    burn_light_fuel();
    EXPECT_EQ(inventory[0].pval, 60);
}

TEST_F(TickSteps, WornObjectsRechargeAndTellOnlyWhenInscribed) {
    object& ring = put_object(inventory, slot_left_ring, tval_ring, 0);
    ASSERT_NE(ring.kind, 0);
    object& arrows = put_object(inventory, quiver_first_slot, tval_arrow, 1);
    // The ring has one tick left after this call and the arrows finish in it, so only the arrows
    // may be announced. Their note holds "!!" after other text, which must still be found, and a
    // stack of 20 takes "are" where the ring takes "is".
    ring.timeout = 2;
    arrows.timeout = 1;
    arrows.number = 20;
    arrows.note = intern_text("@f1!!");
    player->subwindow_flags = 0;
    recharge_worn_objects();
    EXPECT_EQ(take_messages(), strings{"Your " + object_name(arrows) + " are recharged."});
    EXPECT_EQ(ring.timeout, 1);
    EXPECT_TRUE(player->subwindow_flags & window_equipment);
    // On the second call the ring goes from 1 to 0. It has no note, so nothing is said, yet the
    // equipment window still has to be redrawn because the timeout changed.
    player->subwindow_flags = 0;
    recharge_worn_objects();
    EXPECT_EQ(take_messages(), strings{}) << "no \"!!\"";
    EXPECT_TRUE(player->subwindow_flags & window_equipment);
    ring.note = intern_text("!!");
    ring.timeout = 1;
    recharge_worn_objects();
    EXPECT_EQ(take_messages(), strings{"Your " + object_name(ring) + " is recharged."});
    player->subwindow_flags = 0;
    ring.timeout = -2;  // damaged: left alone
    recharge_worn_objects();
    EXPECT_EQ(ring.timeout, -2);
    EXPECT_EQ(player->subwindow_flags, 0u);
    // A pack object is not worn.
    inventory[4] = ring;
    ring = object{};
    inventory[4].timeout = 1;
    recharge_worn_objects();
    EXPECT_EQ(inventory[4].timeout, 1);
}

TEST_F(TickSteps, RodStacksCountTheirChargingRodsAndFloorRodsRechargeSilently) {
    const int16_t rod_kind = find_kind_index(tval_rod, 2);  // recharge time 10
    ASSERT_EQ(kind_record(rod_kind)->pval, 10);
    object& rods = put_object(inventory, 2, tval_rod, 2);
    rods.number = 3;
    rods.timeout = 25;
    rods.note = intern_text("!!");
    // Each tick takes one turn per charging rod, and that number is the timeout divided by 10,
    // rounded up, at most the stack. 25 means 3 rods, giving 22 and then 19; 19 means 2 rods, down
    // to 9; 9 means 1, giving 8. The pack is combined and redrawn only when the number changes, at
    // 19 and at 9.
    const struct {
        int after;
        bool counted;
    } ticks[] = {{22, false}, {19, true}, {17, false}, {15, false}, {13, false}, {11, false}, {9, true}, {8, false}};
    for (const auto& t : ticks) {
        player->notice_flags = player->subwindow_flags = 0;
        recharge_pack_rods();
        EXPECT_EQ(rods.timeout, t.after);
        EXPECT_EQ((player->notice_flags & notice_combine) != 0, t.counted) << t.after;
        EXPECT_EQ((player->subwindow_flags & window_pack) != 0, t.counted) << t.after;
    }
    EXPECT_EQ(take_messages(), strings{});
    rods.timeout = 1;
    recharge_pack_rods();
    EXPECT_EQ(rods.timeout, 0);
    EXPECT_EQ(take_messages(), strings{"Your " + object_name(rods) + " are recharged."});

    // A recharge time of 0 takes the whole stack's turns and counts every tick.
    object_kind* kind = kind_record(rod_kind);
    // The number of charging rods comes from a division by this value, so 0 needs its own path.
    // All 3 rods are taken as charging and 7 becomes 4. The record is shared by the kind, hence
    // the return to 10 below.
    kind->pval = 0;
    rods.timeout = 7;
    player->notice_flags = 0;
    recharge_pack_rods();
    EXPECT_EQ(rods.timeout, 4);
    EXPECT_TRUE(player->notice_flags & notice_combine);
    kind->pval = 10;
    rods.timeout = -6;  // damaged: left alone
    recharge_pack_rods();
    EXPECT_EQ(rods.timeout, -6);

    // On the floor a rod loses its stack's number of turns a tick, never below 0.
    object_max = 3;
    // Indexes 1 and 2 lie below the object_max of 3, so both are within the list. The four rods go
    // from 9 to 5, then 1, then 0 where a plain subtraction would give -3. In the pack a timeout
    // of 9 would cost only 1 turn, as the number charging is not worked out here.
    object& floor_rod = put_object(object_list, 1, tval_rod, 2);
    floor_rod.number = 4;
    floor_rod.timeout = 9;
    object& wand = put_object(object_list, 2, tval_wand, 0);
    wand.timeout = 9;
    recharge_floor_rods();
    EXPECT_EQ(floor_rod.timeout, 5);
    recharge_floor_rods();
    recharge_floor_rods();
    EXPECT_EQ(floor_rod.timeout, 0);
    EXPECT_EQ(wand.timeout, 9);
    EXPECT_EQ(take_messages(), strings{});
}

TEST_F(TickSteps, TeleportItemsTeleportOneTickIn100) {
    for (auto [ability, roll, teleports] : {std::tuple{1, 0, true}, {1, 1, false}, {0, 0, false}}) {
        // The starting place is read anew in each pass, because the first row really moves the
        // player and the later rows must be measured from where that left them.
        const int row = player->grid_row, column = player->grid_column;
        player->ability_bytes[ability_teleport] = static_cast<uint8_t>(ability);
        // A roll of 0 teleports and 1 does not. The last row gives the winning roll without the
        // ability and expects no movement.
        feed_random_values({roll});
        teleport_at_random();
        stop_feeding_random();
        const int moved = grid_distance(row, column, player->grid_row, player->grid_column);
        if (teleports) EXPECT_TRUE(moved >= 20 && moved <= 40) << moved;
        else EXPECT_EQ(moved, 0) << ability << " " << roll;
    }
}

TEST_F(TickSteps, RecallYanksThePlayerUpOrDownWhenItRunsOut) {
    player_record* p = player;
    // Any depth below the town leads to 0. From the town the player goes to the deepest level
    // reached, 20, and a character who has not yet gone down, with a deepest of 0, goes to level 1
    // so that recall still leaves the town.
    const struct {
        int depth, deepest;
        const char* message;
        int depth_after;
    } cases[] = {{12, 20, "You feel yourself yanked upwards!", 0},
                 {0, 20, "You feel yourself yanked downwards!", 20},
                 {0, 0, "You feel yourself yanked downwards!", 1}};
    for (const auto& c : cases) {
        p->current_depth = static_cast<int16_t>(c.depth);
        p->deepest_depth = static_cast<int16_t>(c.deepest);
        p->recall_countdown = 2;
        p->leaving_level_flag = 0;
        count_down_recall();
        EXPECT_EQ(p->recall_countdown, 1);
        EXPECT_EQ(take_messages(), strings{});
        // Cleared between the two ticks, so the redraw request checked below must come from the
        // tick that ends the countdown.
        p->redraw_flags = 0;
        count_down_recall();
        EXPECT_EQ(take_messages(), strings{c.message});
        EXPECT_EQ(p->current_depth, c.depth_after);
        EXPECT_EQ(p->leaving_level_flag, 1);
        EXPECT_TRUE(p->redraw_flags & redraw_effect_tags);
    }
    // A damaged countdown stops without yanking.
    p->leaving_level_flag = 0;
    // Only a countdown that runs from 1 to 0 moves the player. A negative one is set to 0 with the
    // level kept, and the call after it, at 0, does nothing and says nothing.
    p->recall_countdown = -3;
    count_down_recall();
    EXPECT_EQ(p->recall_countdown, 0);
    EXPECT_EQ(p->leaving_level_flag, 0);
    count_down_recall();
    EXPECT_EQ(take_messages(), strings{});
}

}  // namespace
