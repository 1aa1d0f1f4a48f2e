// A monster's spell choice on the fixture's open floor: what the line of fire, mana and the
// situation leave, the random picks, the desirability ratings, and what it learns of the player.
// The caster is an imp five grids east of the player unless a case moves it; rolls are fed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/random.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/player_weakness.h"
#include "monsters/spell_choice.h"
#include "turn_fixture.h"
#include "world/level_grids.h"
#include "world/level_layers.h"

namespace {

// Spell numbers start at 96 and fill four words of 32 bits: 96 to 127 are in the first, 128 to 159
// in the second, 160 to 191 in the third, and 192 upward in the fourth. The numeric order matters
// to the cases, because a random pick counts from the lowest number left and a tie in rating goes
// to the lower one.
constexpr int SHRIEK = 96, LASH = 97, SHOT = 99, ARROW = 100, BRTH_FIRE = 106, BALL_FIRE = 130, BALL_CONFU = 135,
              BOLT_FIRE = 146, BOLT_COLD = 147, FREE_NUMBER = 154, BEAM_ELEC = 155, HASTE = 160, ADD_MANA = 161,
              HEAL = 162, CURE = 163, BLINK = 164, TPORT = 165, TELE_SELF_TO = 167, SCARE = 187, S_KIN = 192;

// The unsigned 1 keeps bit 31 well defined; n must lie between 0 and 31.
constexpr uint32_t B(int n) { return 1u << n; }

spell_sets sets_of(std::initializer_list<int> spells) {
    spell_sets s{};
    // BOLT_FIRE is 146, so 146 - 96 = 50 gives word 50 / 32 = 1 and bit 50 % 32 = 18. A number
    // below 96 would index outside the words.
    for (int spell : spells) s.words[(spell - 96) / 32] |= 1u << ((spell - 96) % 32);
    return s;
}

// Resist levels giving 0, 25, 80 and 100 percent.
uint8_t level_for(int percent) { return percent >= 100 ? 30 : percent >= 80 ? 26 : percent > 0 ? 21 : 20; }

class SpellChoice : public MonsterTurnTest {
protected:
    player_record saved_player{};

    void SetUp() override {
        MonsterTurnTest::SetUp();
        // The copy is taken after the base fixture has prepared the player and put back before the
        // base tears down, so levels, timers and abilities changed by a case do not reach the next
        // test.
        saved_player = *player;
        player_record* p = player;
        // The neutral resist level is 20, not 0, as level_for shows for 0 percent.
        for (uint8_t& level : p->resist_levels) level = 20;
        for (uint8_t& ability : p->ability_bytes) ability = 0;
        p->saving_throw = 0;
        // The player needs some mana here, because having none is itself something a monster can
        // learn.
        p->mana_max = 10;
        p->timer_paralysis = p->timer_slowness = p->timer_fear = p->timer_blindness = p->timer_confusion = 0;
        p->debug_mode_on = 0;
        options->option_values[opt_smart_cheat] = 0;
        // The race record is changed in place and cases alter its power and flags further, so each
        // test starts from these values.
        monster_race& imp = races[r_imp];
        imp.mana = 20;
        imp.spell_power = 0;
        imp.flags2 = 0;
    }
    void TearDown() override {
        // The option is not part of the player record, so putting the saved copy back would not
        // reset it.
        options->option_values[opt_smart_cheat] = 0;
        *player = saved_player;
        MonsterTurnTest::TearDown();
    }

    static void give(int race, const spell_sets& s) {
        monster_race* r = race_record(race);
        // All four words are written, so no spell from an earlier case lingers.
        r->spells1 = s.words[0];
        r->spells2 = s.words[1];
        r->spells3 = s.words[2];
        r->spells4 = s.words[3];
    }
    // An awake caster of the race at the distance east of the player: full mana, 100 hit points,
    // ranges 1, no harassment left.
    static int caster(int race = r_imp, int distance = 5) {
        const int slot = store(race, player_row, player_column + distance);
        monster& m = mon(slot);
        // Speed and mana are copied from the race record, so a case must change the race before it
        // calls this. Starting equal to the race means neither hasted nor slowed, with mana full;
        // the cases then move one value away from that.
        m.current_speed = race_record(race)->speed;
        m.current_mana = race_record(race)->mana;
        m.hit_points = m.max_hit_points = 100;
        m.min_range = m.best_range = 1;
        m.harass_allowance = 0;
        // The distance is a stored number, which lets a case overwrite it later without moving the
        // monster.
        m.player_distance = static_cast<uint8_t>(distance);
        return slot;
    }
    // Feeds the rolls and one more, which no draw should take.
    static void feed(const std::vector<int64_t>& rolls) {
        std::vector<int64_t> all = rolls;
        // The checks expect exactly one value to be left at the end. None left means an unexpected
        // draw was made, and more than one means that an expected draw never happened.
        all.push_back(0);
        feed_random_values(all.data(), static_cast<int>(all.size()));
    }
    static std::vector<int64_t> ranges_asked() {
        int count = 0;
        // These are the bounds the code asked for, in order. They show which decisions were rolled
        // for, even where the fed value alone would have led to the same spell.
        const int64_t* ranges = fed_random_ranges(&count);
        return std::vector<int64_t>(ranges, ranges + count);
    }
    // Warding glyphs on the grids within 2 of the player, all but the first open ones.
    static void leave_open(int open) {
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++) {
                // The player's grid and the four far corners do not count, which leaves 25 - 1 - 4
                // = 20 grids.
                if ((!dy && !dx) || (std::abs(dy) == 2 && std::abs(dx) == 2)) continue;
                // Open grids are used up row by row from the top, so leave_open(3) keeps the three
                // grids of the top row and blocks the other 17.
                if (open-- > 0) continue;
                // A glyph takes a grid out of the count without hiding what lies behind it, as a
                // wall would, so the number left open stays exact.
                set_grid_feature(player_row + dy, player_column + dx, feat_warding_glyph);
            }
    }
    static void resist(int element, int percent) { player->resist_levels[element] = level_for(percent); }
};

// ---- The steps of the choice ----------------------------------------------------------------

TEST_F(SpellChoice, LineOfFireManaAndSituationLeaveWhatMayBeChosen) {
    // These stand two grids east of the player, between the player and the caster. The wall hides
    // the player, while the kobold leaves the view open but stops bolts, so unseen, blocked and
    // clear can be told apart.
    enum blocker { open_line, wall, kobold };
    // With the player in view, an ordinary caster rolls 5 and picks at random on 0; otherwise it
    // rolls 17 for each spell it rates. A SMART one first rolls 7 for the mana it believes in and
    // then 10 instead of 5. An unseen player adds a roll of 4 in front, where anything but 0 ends
    // the choice. A random pick among several spells takes one more roll over their number, while
    // a single spell takes none.
    const struct {
        const char* what;
        spell_sets spells;
        uint32_t flags2;
        int mana, hit_points;
        blocker in_the_way;
        bool innate_only;
        // The values fed and the bounds expected for them, in pairs. The self-help row reads: 0 of
        // 4 goes on, the bolt drops out for want of a line, 1 of 5 declines the random pick, and 8
        // of 17 rates HEAL.
        std::vector<int64_t> rolls, ranges;
        int chosen;
    } cases[] = {
        {"no spells", {}, 0, 20, 100, open_line, false, {}, {}, 0},
        {"unseen: nothing three times in four", sets_of({BOLT_FIRE, HEAL}), 0, 20, 50, wall, false, {1}, {4}, 0},
        {"unseen: else its self-help", sets_of({BOLT_FIRE, HEAL}), 0, 20, 50, wall, false, {0, 1, 8}, {4, 5, 17}, HEAL},
        {"unseen without self-help", sets_of({BOLT_FIRE}), 0, 20, 50, wall, false, {0}, {4}, 0},
        {"past a monster only the ball", sets_of({ARROW, BOLT_FIRE, BALL_FIRE}), 0, 20, 100, kobold, false, {0}, {5},
         BALL_FIRE},
        {"a clear line keeps bolts", sets_of({ARROW, BOLT_FIRE, BALL_FIRE}), 0, 20, 100, open_line, false, {0, 2},
         {5, 3}, BOLT_FIRE},
        {"innate: a missile at random", sets_of({SHOT, ARROW, BOLT_FIRE}), 0, 20, 100, open_line, true, {1}, {2},
         ARROW},
        {"innate past a monster", sets_of({SHOT, ARROW}), 0, 20, 100, kobold, true, {}, {}, 0},
        {"innate unseen", sets_of({SHOT, ARROW}), 0, 20, 100, wall, true, {0}, {4}, 0},
        {"innate without missiles", sets_of({BOLT_FIRE}), 0, 20, 100, open_line, true, {}, {}, 0},
        {"3 mana for 4-mana spells", sets_of({BOLT_FIRE, BOLT_COLD}), 0, 3, 100, open_line, false, {}, {}, 0},
        {"SMART with 10 believes 4", sets_of({BOLT_FIRE, BALL_CONFU}), mon2_SMART, 10, 100, open_line, false, {0, 0},
         {7, 10}, BOLT_FIRE},
        {"SMART with 10 believes 10", sets_of({BOLT_FIRE, BALL_CONFU}), mon2_SMART, 10, 100, open_line, false,
         {6, 0, 0}, {7, 10, 2}, BALL_CONFU},
        {"no mana: only the free", sets_of({ARROW, BOLT_FIRE}), 0, 0, 100, open_line, false, {0}, {5}, ARROW},
        {"STUPID picks before the situation", sets_of({ADD_MANA, HEAL}), mon2_STUPID, 20, 100, open_line, false, {1},
         {2}, HEAL},
        {"others find both pointless", sets_of({ADD_MANA, HEAL}), 0, 20, 100, open_line, false, {}, {}, 0},
        {"one in five at random", sets_of({SHRIEK, BOLT_FIRE}), 0, 20, 100, open_line, false, {0, 0}, {5, 2}, SHRIEK},
        {"else the best rating", sets_of({SHRIEK, BOLT_FIRE}), 0, 20, 100, open_line, false, {1, 8, 8}, {5, 17, 17},
         BOLT_FIRE},
        {"SMART: one in ten", sets_of({SHRIEK, BOLT_FIRE}), mon2_SMART, 20, 100, open_line, false, {6, 0, 0},
         {7, 10, 2}, SHRIEK},
        {"a free number only at random", sets_of({FREE_NUMBER}), 0, 20, 100, open_line, false, {0}, {5},
         FREE_NUMBER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        give(r_imp, c.spells);
        races[r_imp].flags2 = c.flags2;
        if (c.in_the_way == wall) put_wall(player_row, player_column + 2);
        // Slot 0 holds no monster, so it can stand for the absence of a blocker.
        const int blocking = c.in_the_way == kobold ? awake(r_kobold, player_row, player_column + 2) : 0;
        const int slot = caster();
        mon(slot).current_mana = static_cast<uint8_t>(c.mana);
        mon(slot).hit_points = static_cast<int16_t>(c.hit_points);
        feed(c.rolls);
        EXPECT_EQ(choose_monster_spell(slot, c.innate_only), c.chosen);
        EXPECT_EQ(ranges_asked(), c.ranges);
        EXPECT_EQ(fed_random_values_left(), 1) << "a draw past the written ones";
        stop_feeding_random();
        remove_monster_by_index(slot);
        if (blocking) remove_monster_by_index(blocking);
        // Laid whether or not this case built a wall, so the next one starts with an open line.
        put_wall(player_row, player_column + 2, feat_floor);
    }
}

TEST_F(SpellChoice, ASlotWithoutAMonsterChoosesAndLearnsNothing) {
    give(r_imp, sets_of({ARROW, HEAL}));
    const int gone = caster();
    remove_monster_by_index(gone);
    // Covers the empty slot 0, one just vacated, a negative index, one at the limit and one far
    // beyond it.
    for (int slot : {0, gone, -1, fixture_monster_limit, 30000}) {
        EXPECT_EQ(choose_monster_spell(slot, false), 0) << slot;
        EXPECT_EQ(choose_monster_spell(slot, true), 0) << slot;
        spell_sets s = sets_of({ARROW, HEAL});
        // With no monster to judge by, the prunes must leave the set as it was instead of emptying
        // it. ARROW lies in the first word and HEAL in the third, which is why those two are
        // compared.
        prune_spells_by_mana(slot, s);
        prune_spells_by_situation(slot, s, true);
        EXPECT_EQ(s.words[0], sets_of({ARROW}).words[0]) << slot;
        EXPECT_EQ(s.words[2], sets_of({HEAL}).words[2]) << slot;
        // There is no result to compare here; the calls merely have to return for an index such as
        // -1 or 30000.
        learn_player_weakness(slot, 18);
        learn_all_player_weaknesses(slot);
        EXPECT_EQ(rate_resist_reduction(slot, 18), 0) << slot;
    }
}

TEST_F(SpellChoice, PointlessSpellsAreRemovedBySituation) {
    // Rows come in groups on both sides of a limit. With 20 mana, HEAL at power 80 needs 80 / 4 =
    // 20 and stays, while at 84 it needs 21 and goes. A speed 5 away from the race's own still
    // counts as normal, and 6 away counts as hasted or slowed.
    const struct {
        const char* what;
        int spell;
        // The setup gets the race as well as the monster, because several limits compare the one
        // with the other.
        std::function<void(monster&, monster_race&)> set;
        // The line of fire differs only in the TELE_SELF_TO rows: at distance 5 with a best range
        // of 5 the spell is dropped when the player is in view and kept when not.
        bool line_of_fire, kept;
    } cases[] = {
        {"mana short", ADD_MANA, [](monster& m, monster_race&) { m.current_mana = 19; }, true, true},
        {"mana full", ADD_MANA, [](monster&, monster_race&) {}, true, false},
        {"unhurt", HEAL, [](monster&, monster_race&) {}, true, false},
        {"hurt", HEAL, [](monster& m, monster_race& r) { m.hit_points = 50, r.spell_power = 80; }, true, true},
        {"hurt, mana under a quarter of the power", HEAL,
         [](monster& m, monster_race& r) { m.hit_points = 50, r.spell_power = 84; }, true, false},
        {"lash at 1", LASH, [](monster& m, monster_race&) { m.player_distance = 1; }, true, false},
        {"lash at 2", LASH, [](monster& m, monster_race&) { m.player_distance = 2; }, true, true},
        {"lash at 3", LASH, [](monster& m, monster_race&) { m.player_distance = 3; }, true, true},
        {"lash at 4", LASH, [](monster& m, monster_race&) { m.player_distance = 4; }, true, false},
        {"haste, 5 over", HASTE, [](monster& m, monster_race& r) { m.current_speed = r.speed + 5; }, true, true},
        {"haste, 6 over", HASTE, [](monster& m, monster_race& r) { m.current_speed = r.speed + 6; }, true, false},
        {"cure, nothing wrong", CURE, [](monster& m, monster_race& r) { m.current_speed = r.speed - 5; }, true, false},
        {"cure, stunned", CURE, [](monster& m, monster_race&) { m.stun_counter = 1; }, true, true},
        {"cure, afraid", CURE, [](monster& m, monster_race&) { m.fear_counter = 1; }, true, true},
        {"cure, slowed", CURE, [](monster& m, monster_race& r) { m.current_speed = r.speed - 6; }, true, true},
        {"cure, black breath", CURE, [](monster& m, monster_race&) { m.black_breath_counter = 1; }, true, true},
        {"to the player, within range", TELE_SELF_TO, [](monster& m, monster_race&) { m.best_range = 5; }, true, false},
        {"to the player, beyond range", TELE_SELF_TO, [](monster& m, monster_race&) { m.best_range = 4; }, true, true},
        {"to the player, unseen", TELE_SELF_TO, [](monster& m, monster_race&) { m.best_range = 5; }, false, true},
        {"to the player, fleeing", TELE_SELF_TO, [](monster& m, monster_race&) { m.min_range = 6; }, false, false},
    };
    for (const auto& c : cases) {
        const int slot = caster();
        c.set(mon(slot), races[r_imp]);
        // BOLT_FIRE goes along as a spell none of these situations removes, so a prune that clears
        // too much is caught as well.
        spell_sets s = sets_of({c.spell, BOLT_FIRE});
        prune_spells_by_situation(slot, s, c.line_of_fire);
        const spell_sets left = c.kept ? sets_of({c.spell, BOLT_FIRE}) : sets_of({BOLT_FIRE});
        EXPECT_TRUE(std::equal(std::begin(s.words), std::end(s.words), std::begin(left.words))) << c.what;
        remove_monster_by_index(slot);
        // Spell power belongs to the shared race record, so removing the monster does not reset it
        // and the next case would inherit it.
        races[r_imp].spell_power = 0;
    }
}

TEST_F(SpellChoice, OpenGridsAreCountedInsideTheLevelAndInSight) {
    EXPECT_EQ(count_open_grids_near_player(player_row, player_column), 20);
    put_wall(player_row, player_column + 1);  // hides the three grids behind it too
    const int kobold = awake(r_kobold, player_row + 1, player_column);
    set_grid_feature(player_row - 1, player_column - 1, feat_warding_glyph);
    // The wall costs its own grid and the three behind it, the kobold one and the glyph one: 20 -
    // 4 - 1 - 1 = 14.
    EXPECT_EQ(count_open_grids_near_player(player_row, player_column), 14);
    remove_monster_by_index(kobold);
    move_player(0, 0);
    // In a corner only offsets 0 to 2 on each axis stay inside the level: 3 x 3 = 9, less the
    // player's grid and the far diagonal one, is 7.
    EXPECT_EQ(count_open_grids_near_player(0, 0), 7);
    move_player(level_height - 1, level_width - 1);
    EXPECT_EQ(count_open_grids_near_player(level_height - 1, level_width - 1), 7);
}

// ---- Rating ---------------------------------------------------------------------------------

// A lone rated spell with f at 20 shows its value v itself.
TEST_F(SpellChoice, RatingsWeighTheSituationKnowledgeAndDistance) {
    using setup = std::function<void(monster&)>;
    // A setup runs on a freshly placed caster and moves only what its row is about, so the rating
    // can be traced to that change.
    const setup nothing = [](monster&) {};
    auto hurt = [](int hp) { return setup([hp](monster& m) { m.hit_points = static_cast<int16_t>(hp); }); };
    auto mana = [](int now) { return setup([now](monster& m) { m.current_mana = static_cast<uint8_t>(now); }); };
    auto ranges = [](int min, int best) {
        return setup([min, best](monster& m) {
            m.min_range = static_cast<uint8_t>(min);
            m.best_range = static_cast<uint8_t>(best);
        });
    };
    // This one changes the floor and not the monster, which is why the loop below has to lay the
    // floor again after each case.
    auto open = [](int grids) { return setup([grids](monster&) { leave_open(grids); }); };
    auto hit_points = [](int now, int max) {
        return setup([now, max](monster& m) {
            m.hit_points = static_cast<int16_t>(now);
            m.max_hit_points = static_cast<int16_t>(max);
        });
    };
    auto knows = [](uint32_t bits) { return setup([bits](monster& m) { m.learned_weaknesses = bits; }); };
    // The steps can be read off the rows: each stage of wounds adds 20 to HEAL (30, 50, 70), and
    // S_KIN gets 15 for 1 to 3 open grids, 30 for 4 to 10 and 45 for 11. With a maximum of 6000,
    // half the hit points bring a breath to 65 * 3000 / 6000 = 32, while 1000 of 1999 leaves it at
    // 65. Known fire resistance takes 40, 70 or 100 percent off a bolt's 40, leaving 24, 12 or 0.
    const struct {
        const char* what;
        spell_sets spells;
        int distance;
        setup set;
        // The leading 1 declines the random pick. Each further roll of 17 gives f = 12 + roll, and
        // the value is scaled by f / 20: 0 turns 40 into 40 * 12 / 20 = 24, 8 leaves it at 40, 9
        // makes it 42 and 16 makes it 56.
        std::vector<int64_t> rolls;
        // A best rating of 0 chooses nothing, so those rows expect 0 for both.
        int chosen, rating;
    } cases[] = {
        {"base", sets_of({ARROW}), 5, nothing, {1, 8}, ARROW, 40},
        {"hurt 1", sets_of({HEAL}), 5, hurt(49), {1, 8}, HEAL, 30},
        {"hurt 2", sets_of({HEAL}), 5, hurt(24), {1, 8}, HEAL, 50},
        {"hurt 3", sets_of({HEAL}), 5, hurt(11), {1, 8}, HEAL, 70},
        {"short of mana", sets_of({ADD_MANA}), 5, mana(9), {1, 8}, ADD_MANA, 40},
        {"out of mana", sets_of({ADD_MANA}), 5, mana(4), {1, 8}, ADD_MANA, 65},
        {"fear of wounds", sets_of({TPORT}), 5, hurt(24), {1, 8}, TPORT, 30},
        {"fleeing: fear and closeness", sets_of({TPORT}), 5, ranges(25, 25), {1, 8}, TPORT, 60},
        {"closer than it likes", sets_of({BLINK}), 5, ranges(1, 6), {1, 8}, BLINK, 42},
        {"inside its least range", sets_of({BLINK}), 5, ranges(6, 6), {1, 8}, BLINK, 57},
        {"well inside", sets_of({BLINK}), 5, ranges(8, 8), {1, 8}, BLINK, 72},
        {"closeness caps at 3", sets_of({BLINK}), 5, ranges(20, 20), {1, 8}, BLINK, 72},
        {"open: 11 grids", sets_of({S_KIN}), 5, open(11), {1, 8}, S_KIN, 45},
        {"open: 10 grids", sets_of({S_KIN}), 5, open(10), {1, 8}, S_KIN, 30},
        {"open: 4 grids", sets_of({S_KIN}), 5, open(4), {1, 8}, S_KIN, 30},
        {"open: 3 grids", sets_of({S_KIN}), 5, open(3), {1, 8}, S_KIN, 15},
        {"open: 1 grid", sets_of({S_KIN}), 5, open(1), {1, 8}, S_KIN, 15},
        {"open: none, a best of 0", sets_of({S_KIN}), 5, open(0), {1, 8}, 0, 0},
        {"breath, whole", sets_of({BRTH_FIRE}), 5, hit_points(6000, 6000), {1, 8}, BRTH_FIRE, 65},
        {"breath, half", sets_of({BRTH_FIRE}), 5, hit_points(3000, 6000), {1, 8}, BRTH_FIRE, 32},
        {"breath under 2000", sets_of({BRTH_FIRE}), 5, hit_points(1000, 1999), {1, 8}, BRTH_FIRE, 65},
        {"knows fire resisted", sets_of({BOLT_FIRE}), 5, knows(B(18)), {1, 8}, BOLT_FIRE, 24},
        {"knows fire at 80", sets_of({BOLT_FIRE}), 5, knows(B(18) | B(2)), {1, 8}, BOLT_FIRE, 12},
        {"knows fire immunity", sets_of({BOLT_FIRE}), 5, knows(B(18) | B(2) | B(14)), {1, 8}, 0, 0},
        {"knowledge of another element", sets_of({BOLT_FIRE}), 5, knows(B(19)), {1, 8}, BOLT_FIRE, 40},
        {"beam at its full range", sets_of({BEAM_ELEC}), 6, nothing, {1, 8}, BEAM_ELEC, 50},
        {"beam one grid beyond", sets_of({BEAM_ELEC}), 7, nothing, {1, 8}, BEAM_ELEC, 45},
        {"beam two grids beyond", sets_of({BEAM_ELEC}), 8, nothing, {1, 8}, BEAM_ELEC, 40},
        {"beam out of reach", sets_of({BEAM_ELEC}), 5, [](monster& m) { m.player_distance = 255; }, {1, 8}, 0, 0},
        {"lash at 2", sets_of({LASH}), 2, nothing, {1, 8}, LASH, 40},
        {"lash at 3", sets_of({LASH}), 3, nothing, {1, 8}, LASH, 40},
        {"harassing", sets_of({SCARE}), 5, [](monster& m) { m.harass_allowance = 2; }, {1, 8}, SCARE, 41},
        {"harassment spent", sets_of({SCARE}), 5, nothing, {1, 8}, SCARE, 25},
        {"f at its least", sets_of({ARROW}), 5, nothing, {1, 0}, ARROW, 24},
        {"f at its most", sets_of({ARROW}), 5, nothing, {1, 16}, ARROW, 56},
        {"ties go to the lower number", sets_of({BOLT_FIRE, BOLT_COLD}), 5, nothing, {1, 8, 8}, BOLT_FIRE, 40},
        {"the higher rating wins", sets_of({BOLT_FIRE, BOLT_COLD}), 5, nothing, {1, 8, 9}, BOLT_COLD, 42},
        {"a free number rates 0", sets_of({FREE_NUMBER}), 5, nothing, {1, 8}, 0, 0},
    };
    // Debug mode makes the choice announce its winning rating, which is how the test gets to see
    // the number.
    player->debug_mode_on = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        give(r_imp, c.spells);
        const int slot = caster(r_imp, c.distance);
        // This must follow caster, which would overwrite the ranges, hit points and mana set here.
        c.set(mon(slot));
        // Several rows in a row expect the same rating, so a message left from the previous case
        // could hide a missing one.
        forget_messages();
        feed(c.rolls);
        EXPECT_EQ(choose_monster_spell(slot, false), c.chosen);
        EXPECT_EQ(fed_random_values_left(), 1);
        EXPECT_EQ(last_message(), "Spell rating: " + std::to_string(c.rating) + ".");
        stop_feeding_random();
        remove_monster_by_index(slot);
        // The glyphs of leave_open stay after the monster is gone, so the whole block becomes
        // floor again. The player's own grid is spared, as it was never changed.
        for (int row = player_row - 2; row <= player_row + 2; row++)
            for (int column = player_column - 2; column <= player_column + 2; column++)
                if (row != player_row || column != player_column) set_grid_feature(row, column, feat_floor);
    }
}

TEST_F(SpellChoice, SmartCastersSpreadTheirRatingsLess) {
    races[r_imp].flags2 = mon2_SMART;
    give(r_imp, sets_of({ARROW}));
    player->debug_mode_on = 1;
    for (const auto& [f_roll, rating] : {std::pair{0, 32}, std::pair{8, 48}}) {
        const int slot = caster();
        // 6 of 7 settles the believed mana and 1 of 10 declines the random pick. The last roll is
        // over 9 instead of 17 and gives f = 16 + roll, so the value 40 becomes 40 * 16 / 20 = 32
        // at the least and 40 * 24 / 20 = 48 at the most.
        feed({6, 1, f_roll});
        EXPECT_EQ(choose_monster_spell(slot, false), ARROW);
        EXPECT_EQ(ranges_asked(), (std::vector<int64_t>{7, 10, 9}));
        EXPECT_EQ(last_message(), "Spell rating: " + std::to_string(rating) + ".");
        stop_feeding_random();
        remove_monster_by_index(slot);
    }
}

TEST_F(SpellChoice, HarassmentDropsOnlyWhenARatingChoseItAndRatingsShowOnlyInDebugMode) {
    give(r_imp, sets_of({SCARE}));
    const struct {
        bool debug;
        std::vector<int64_t> rolls;  // a first roll of 0 picks at random
        int allowance_after;
        const char* said;
    } cases[] = {{true, {1, 8}, 1, "Spell rating: 41."}, {true, {0}, 2, ""}, {false, {1, 8}, 1, ""}};
    for (const auto& c : cases) {
        player->debug_mode_on = c.debug;
        const int slot = caster();
        // Starting from 2 tells a drop by one apart from a reset to 0.
        mon(slot).harass_allowance = 2;
        forget_messages();
        feed(c.rolls);
        // SCARE is the sole spell, so it is chosen in each case and the cases differ only in how
        // the choice came about.
        EXPECT_EQ(choose_monster_spell(slot, false), SCARE);
        EXPECT_EQ(mon(slot).harass_allowance, c.allowance_after) << c.debug << c.rolls.size();
        EXPECT_EQ(last_message(), c.said);
        stop_feeding_random();
        remove_monster_by_index(slot);
    }
}

TEST_F(SpellChoice, CheatingAndGhostCastersKnowThePlayerBeforeRating) {
    resist(element_fire, 100);
    // The same rolls serve all three cases. Without knowledge both bolts rate 40 and the tie goes
    // to BOLT_FIRE; once the immunity is known, fire falls to 0 and BOLT_COLD wins.
    const struct {
        int race;
        bool cheat;
        int chosen;
    } cases[] = {{r_imp, false, BOLT_FIRE}, {r_imp, true, BOLT_COLD}, {r_ghost, false, BOLT_COLD}};
    for (const auto& c : cases) {
        options->option_values[opt_smart_cheat] = c.cheat;
        // The fixture gives mana to the imp only, so the ghost needs it here, before caster copies
        // it into the monster.
        races[c.race].mana = 20;
        give(c.race, sets_of({BOLT_FIRE, BOLT_COLD}));
        const int slot = caster(c.race);
        feed({1, 8, 8});
        EXPECT_EQ(choose_monster_spell(slot, false), c.chosen) << c.race << c.cheat;
        // Full resistance shows as three bits together: 18 for resisting fire at all, 2 for the 80
        // percent degree and 14 for immunity.
        EXPECT_EQ(mon(slot).learned_weaknesses, c.chosen == BOLT_COLD ? B(18) | B(2) | B(14) : 0u);
        stop_feeding_random();
        remove_monster_by_index(slot);
    }
}

// ---- Learning -------------------------------------------------------------------------------

struct player_state {
    std::vector<std::pair<int, int>> resists;  // element, percent
    int save = 0;
    std::vector<int> abilities;
    bool no_mana = false;
    // Points to the one timer that runs in this state, or is null when none does.
    int16_t player_record::*timer = nullptr;
};

TEST_F(SpellChoice, EachKindLearnsItsBitsAndSpoilsByWhatIsKnown) {
    using S = player_state;
    const S none{};
    auto res = [](std::initializer_list<std::pair<int, int>> list) { return S{list, 0, {}, false, nullptr}; };
    auto save = [](int value, int16_t player_record::*timer = nullptr) { return S{{}, value, {}, false, timer}; };
    auto ability = [](int a) { return S{{}, 0, {a}, false, nullptr}; };
    auto timer = [](int16_t player_record::*t) { return S{{}, 0, {}, false, t}; };
    // The saving throw teaches in two steps: 74 leaves bits 8 and 9 clear, 75 sets bit 8, and 100
    // sets bit 9 as well.
    const struct {
        // Kinds 0, 40 and 50 touch no bits and reduce nothing, even though the player is immune to
        // fire in those rows.
        int kind;
        S state;
        // Learning corrects as well as adds: bits of the kind that do not hold are cleared and
        // bits of other kinds are kept. With acid at 25 percent, kind 16 drops the stronger bits 0
        // and 12 and sets 16.
        uint32_t before, after;
        // The percentage taken off a rating, drawn from the learned bits and from timers running
        // now. The parts can add up: for kind 14, bit 8 gives 30 and slowness 50, so a slowed
        // player with a saving throw of 75 gives 80.
        int reduction;
    } cases[] = {
        {14, save(74), B(8) | B(9) | B(10), 0, 0},
        {14, save(75), 0, B(8), 30},
        {14, save(75, &player_record::timer_slowness), 0, B(8), 80},
        {14, timer(&player_record::timer_slowness), B(16), B(16), 50},
        {14, timer(&player_record::timer_paralysis), B(16), B(16), 80},
        {14, ability(ability_free_act), 0, B(10), 100},
        {14, save(100, &player_record::timer_slowness), 0, B(8) | B(9), 100},
        {15, S{{}, 0, {}, true, nullptr}, 0, B(11), 100},
        {15, none, B(11), 0, 0},
        {16, res({{element_acid, 25}}), B(0) | B(12), B(16), 40},
        {17, res({{element_lightning, 80}}), 0, B(17) | B(1), 70},
        {18, res({{element_fire, 100}}), 0, B(18) | B(2) | B(14), 100},
        {19, none, B(19) | B(3) | B(15), 0, 0},
        {20, res({{element_poison, 100}}), 0, B(20) | B(4), 80},
        {20, res({{element_poison, 25}}), B(4), B(20), 55},
        {21, ability(ability_res_fear), 0, B(21), 100},
        {21, save(75, &player_record::timer_fear), 0, B(8), 80},
        {21, timer(&player_record::timer_fear), B(16), B(16), 50},
        {22, res({{element_light, 25}}), 0, B(22), 30},
        {23, res({{element_dark, 25}}), 0, B(23), 30},
        {24, ability(ability_res_blind), 0, B(24), 0},
        {24, none, B(24), 0, 0},
        {25, res({{element_confusion, 25}}), 0, B(25), 30},
        {26, S{{{element_sound, 25}}, 75, {}, false, nullptr}, 0, B(26) | B(8), 5},
        {26, res({{element_sound, 25}, {element_confusion, 25}}), 0, B(26) | B(25), 40},
        {26, res({{element_confusion, 25}}), B(8), B(25), 10},
        {27, res({{element_shards, 25}}), 0, B(27), 30},
        {28, res({{element_nexus, 25}}), 0, B(28), 30},
        {29, res({{element_nether, 25}}), 0, B(29), 30},
        {30, res({{element_chaos, 25}}), 0, B(30), 30},
        {31, res({{element_disenchantment, 25}}), 0, B(31), 30},
        {39, save(75), B(9), B(8), 30},
        {39, save(100), 0, B(8) | B(9), 100},
        {40, res({{element_fire, 100}}), B(3), B(3), 0},
        {41, res({{element_poison, 25}}), 0, B(20), 10},
        {42, res({{element_cold, 100}, {element_sound, 25}, {element_shards, 25}}), 0,
         B(19) | B(3) | B(15) | B(26) | B(27), 100},
        {42, res({{element_cold, 80}}), 0, B(19) | B(3), 60},
        {42, res({{element_cold, 25}, {element_shards, 25}}), 0, B(19) | B(27), 35},
        {43, res({{element_fire, 100}, {element_lightning, 25}}), 0, B(18) | B(2) | B(14) | B(17), 70},
        {43, res({{element_fire, 80}}), B(13), B(18) | B(2), 35},
        {44, res({{element_sound, 25}}), 0, B(26), 5},
        {45,
         res({{element_lightning, 100}, {element_cold, 25}, {element_acid, 25}, {element_confusion, 25},
              {element_nexus, 25}}),
         0, B(17) | B(1) | B(13) | B(19) | B(16) | B(25) | B(28), 35},
        {45, none, B(28) | B(25) | B(8), B(28), 0},
        {46, res({{element_confusion, 25}, {element_sound, 25}, {element_nexus, 25}}), 0, B(25) | B(26) | B(28), 15},
        {46, save(75), B(28), B(28) | B(8), 0},
        {47, res({{element_nexus, 25}}), 0, B(28), 100},
        {47, save(75), B(28) | B(9), B(28) | B(8), 100},
        {47, save(75), 0, B(8), 30},
        {48, ability(ability_res_blind), 0, B(24), 100},
        {48, none, B(24), B(24), 100},
        {48, save(75, &player_record::timer_blindness), 0, B(8), 80},
        {49, res({{element_confusion, 25}}), 0, B(25), 100},
        {49, none, B(25), 0, 0},
        {49, save(75, &player_record::timer_confusion), 0, B(8), 80},
        {0, res({{element_fire, 100}}), B(3), B(3), 0},
        {50, res({{element_fire, 100}}), B(3), B(3), 0},
    };
    // A SMART monster learns without a roll, so no random values have to be fed in this loop.
    races[r_imp].flags2 = mon2_SMART;
    const int slot = caster();
    for (const auto& c : cases) {
        player_record* p = player;
        // All cases share one player and one monster, so everything a state can change is set anew
        // here; otherwise resistances or timers of the previous row would leak in.
        for (uint8_t& level : p->resist_levels) level = 20;
        for (uint8_t& a : p->ability_bytes) a = 0;
        p->timer_paralysis = p->timer_slowness = p->timer_fear = p->timer_blindness = p->timer_confusion = 0;
        for (const auto& [element, percent] : c.state.resists) resist(element, percent);
        for (int a : c.state.abilities) p->ability_bytes[a] = 1;
        p->saving_throw = static_cast<int16_t>(c.state.save);
        p->mana_max = c.state.no_mana ? 0 : 10;
        // The member named by the case is set through its pointer; 5 merely means that the timer
        // is running.
        if (c.state.timer) p->*c.state.timer = 5;
        mon(slot).learned_weaknesses = c.before;
        learn_player_weakness(slot, c.kind);
        EXPECT_EQ(mon(slot).learned_weaknesses, c.after) << "kind " << c.kind << " from " << std::hex << c.before;
        // Asked after the learning, because the reduction depends on the bits just stored.
        EXPECT_EQ(rate_resist_reduction(slot, c.kind), c.reduction) << "kind " << c.kind << " from " << std::hex << c.before;
    }
}

TEST_F(SpellChoice, OnlyTheCleverLearnAndAllAtOnceOnlyAdds) {
    resist(element_fire, 100);
    // Without either flag a monster has to roll: 49 fails and 50 learns. STUPID never learns this
    // way and SMART always does, both without a roll, so their empty lists must leave the spare
    // value untouched.
    const struct {
        uint32_t flags2;
        std::vector<int64_t> rolls;
        bool learns;
    } cases[] = {{mon2_STUPID, {}, false}, {0, {49}, false}, {0, {50}, true}, {mon2_SMART, {}, true}};
    for (const auto& c : cases) {
        races[r_imp].flags2 = c.flags2;
        const int slot = caster();
        feed(c.rolls);
        learn_player_weakness(slot, 18);
        EXPECT_EQ(mon(slot).learned_weaknesses, c.learns ? B(18) | B(2) | B(14) : 0u) << c.flags2 << c.rolls.size();
        EXPECT_EQ(fed_random_values_left(), 1);
        // The first call may have used up the roll, so the values are fed again for the second.
        feed(c.rolls);
        learn_player_weakness(slot, 0);  // nothing to learn still takes the roll
        EXPECT_EQ(fed_random_values_left(), 1);
        stop_feeding_random();
        remove_monster_by_index(slot);
    }

    player->saving_throw = 80;
    player->mana_max = 0;
    player->ability_bytes[ability_res_fear] = 1;
    resist(element_nether, 25);
    races[r_imp].flags2 = mon2_STUPID;  // knowing everything at once needs no wits
    const int slot = caster();
    // Bit 19 does not fit a player without cold resistance, and learning that kind alone would
    // clear it. It is planted here to show that learning everything at once takes nothing away.
    mon(slot).learned_weaknesses = B(5) | B(19);
    learn_all_player_weaknesses(slot);
    // Bits 5 and 19 were there before. Fire immunity brings 18, 2 and 14, the saving throw of 80
    // brings 8 but not 9, the lack of mana 11, the fear ability 21 and nether resistance 29.
    EXPECT_EQ(mon(slot).learned_weaknesses, B(5) | B(19) | B(18) | B(2) | B(14) | B(8) | B(11) | B(21) | B(29));
}

}  // namespace
