// Monster spells that help the caster, move or curse the player, and summon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "effects/resist_table.h"
#include "foundation/random.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_curses.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_spells.h"
#include "turn_fixture.h"
#include "world/level_grids.h"

namespace {

using Strings = std::vector<std::string>;

// Gives each test one awake orc and casts spells by number directly, without running a monster
// turn. The tests set up the orc and the player, cast, and compare the message log and the changed
// fields.
class MonsterCurses : public MonsterTurnTest {
protected:
    // The orc's slot in the monster list; mon(caster) fetches its record.
    int caster = 0;

    void SetUp() override {
        MonsterTurnTest::SetUp();
        caster = awake(r_orc, 30, 105);
        mon(caster).visible = 1;
        // Haste and slowness are measured against this speed: a caster at 125 counts as 15 faster
        // than its race.
        races[r_orc].speed = 110;
        races[r_orc].mana = 100;
        races[r_orc].spell_power = 20;
        // With no saving throw and no protections, a curse takes hold unless a test gives the
        // player something against it.
        player->saving_throw = 0;
        for (uint8_t& level : player->resist_levels) level = resist_level_none;
        for (uint8_t& a : player->ability_bytes) a = 0;
        // Drops whatever was logged while the level and the orc were set up, so the log begins
        // with the spell.
        forget_messages();
    }
    void TearDown() override {
        // The teleport test turns this option on, and its last case leaves it on.
        options->option_values[opt_adult_small_device] = 0;
        MonsterTurnTest::TearDown();
    }
    // The cast the frame would make for the caster.
    spell_cast cast_of(int spell, int power = 20) const {
        spell_cast c{};
        c.slot = caster;
        c.spell = spell;
        c.power = power;
        // A race of level 0 still casts as level 1.
        c.level = std::max<int>(races[r_orc].level, 1);
        c.blind = player->timer_blindness != 0;
        // A blind player sees no caster, even when the monster's own visible mark is still set.
        c.seen = !c.blind && mon(caster).visible;
        // The names are made at the time of the cast, so visibility and blindness must be set
        // before it. An orc out of sight is then called "It" in the messages.
        format_monster_name(c.name, caster, 0);
        format_monster_name(c.possessive, caster, name_possessive | name_pronoun_visible);
        format_monster_name(c.killer, caster, name_killer);
        return c;
    }
// True when the log since it was cleared starts with the texts.
    static ::testing::AssertionResult logs_first(const Strings& expected) {
    const Strings got = messages();
    // The size is compared first, or begin() + expected.size() could point past the end of a short
    // log. Messages after the expected ones are ignored.
    if (got.size() >= expected.size() && Strings(got.begin(), got.begin() + expected.size()) == expected)
        return ::testing::AssertionSuccess();
    // The whole log goes into the failure text, as the first difference may lie in the order of
    // the messages.
    auto r = ::testing::AssertionFailure() << "logged:";
    for (const std::string& s : got) r << " [" << s << "]";
    return r;
}

    // Looks for the exact full text anywhere in the log, whatever its place.
    static bool logged(const std::string& text) {
    for (const std::string& s : messages())
        if (s == text) return true;
    return false;
}
    // Returns the cast after the spell has run, because a spell may change it: the teleport tests
    // read seen to learn whether the caster came into view.
    spell_cast cast(int spell, int power = 20) {
        spell_cast c = cast_of(spell, power);
        cast_curse_or_summon(c);
        return c;
    }
};

TEST_F(MonsterCurses, TheCasterHelpsItselfAsItsStateAllows) {
    // The fields up to race_mana are the state before the cast, with race_mana as the most the
    // caster can hold; said and the last three are what is expected afterwards.
    struct row {
        const char* what;
        int spell;
        bool visible;
        int speed, mana, hp, max_hp, fear, stun, black_breath, race_mana;
        Strings said;
        int speed_after, mana_after, hp_after;
    };
    // Against a race speed of 110, haste takes 115 to 125, takes 125 only to 127, and leaves 130
    // alone. Healing 50 or 100 points lowers mana from 10 to 8, an unhurt caster still pays 1, and
    // one without mana heals nothing. The Black Breath cuts the heal from 50 to 70 instead of 100.
    // A cure brings speed 100 back to 110, but 106 is too mild a slowness to be treated.
    const row rows[] = {
        {"haste below +10", 160, true, 115, 10, 50, 50, 0, 0, 0, 100,
         {"The Cave orc concentrates on his body.", "The Cave orc starts moving faster."}, 125, 10, 50},
        {"haste below +20", 160, true, 125, 10, 50, 50, 0, 0, 0, 100,
         {"The Cave orc concentrates on his body.", "The Cave orc starts moving slightly faster."}, 127, 10, 50},
        {"haste at +20", 160, true, 130, 10, 50, 50, 0, 0, 0, 100, {"The Cave orc concentrates on his body."}, 130,
         10, 50},
        {"haste unseen", 160, false, 110, 10, 50, 50, 0, 0, 0, 100, {"It starts moving faster."}, 120, 10, 50},
        {"mana, low", 161, true, 110, 5, 50, 50, 0, 0, 0, 100, {"The Cave orc gathers his power."}, 110, 23, 50},
        {"mana, near full", 161, true, 110, 95, 50, 50, 0, 0, 0, 100, {"The Cave orc gathers his power."}, 110, 100,
         50},
        {"mana, none at most", 161, true, 110, 0, 50, 50, 0, 0, 0, 0, {"The Cave orc gathers his power."}, 110, 0, 50},
        {"heal all", 162, true, 110, 10, 50, 100, 0, 0, 0, 100,
         {"The Cave orc concentrates on his wounds.", "The Cave orc looks very healthy!"}, 110, 8, 100},
        {"heal, no mana", 162, true, 110, 0, 50, 100, 0, 0, 0, 100,
         {"The Cave orc concentrates on his wounds.", "The Cave orc looks healthier."}, 110, 0, 50},
        {"heal by power", 162, true, 110, 10, 100, 600, 0, 0, 0, 100,
         {"The Cave orc concentrates on his wounds.", "The Cave orc looks healthier."}, 110, 8, 200},
        {"heal unhurt", 162, false, 110, 10, 100, 100, 0, 0, 0, 100, {"It sounds very healthy!"}, 110, 9, 100},
        {"heal under the Black Breath", 162, true, 110, 10, 50, 100, 0, 0, 5, 100,
         {"The Cave orc concentrates on his wounds.", "The Cave orc is hindered by the Black Breath!",
          "The Cave orc looks healthier."}, 110, 8, 70},
        {"heal, courage", 162, false, 110, 10, 50, 100, 4, 0, 0, 100,
         {"It sounds very healthy!", "It recovers its courage."}, 110, 8, 100},
        {"cure", 163, true, 100, 10, 50, 100, 4, 3, 0, 100,
         {"The Cave orc concentrates on his ailments.", "The Cave orc is no longer stunned.",
          "The Cave orc recovers his courage.", "The Cave orc is no longer slowed."}, 110, 10, 50},
        {"cure, mildly slow", 163, true, 106, 10, 50, 100, 0, 0, 0, 100,
         {"The Cave orc concentrates on his ailments."}, 106, 10, 50},
        {"cure unseen", 163, false, 100, 10, 50, 100, 4, 3, 0, 100, {}, 110, 10, 50},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The same orc serves all rows, so each state field the rows list is set again before the
        // cast.
        monster& m = mon(caster);
        m.visible = r.visible;
        m.current_speed = static_cast<uint8_t>(r.speed);
        m.current_mana = static_cast<uint8_t>(r.mana);
        m.hit_points = static_cast<int16_t>(r.hp);
        m.max_hit_points = static_cast<int16_t>(r.max_hp);
        m.fear_counter = static_cast<uint8_t>(r.fear);
        m.stun_counter = static_cast<uint8_t>(r.stun);
        m.black_breath_counter = static_cast<uint8_t>(r.black_breath);
        races[r_orc].mana = static_cast<uint8_t>(r.race_mana);
        forget_messages();
        cast(r.spell);
        // Compares the whole log, so one message too many fails as well as one missing.
        EXPECT_EQ(messages(), r.said);
        EXPECT_EQ(m.current_speed, r.speed_after);
        EXPECT_EQ(m.current_mana, r.mana_after);
        EXPECT_EQ(m.hit_points, r.hp_after);
        // Healing and curing both end fear, including in the rows where no message tells of
        // courage.
        if (r.spell >= 162) {
            EXPECT_EQ(m.fear_counter, 0);
        }
    }
}

TEST_F(MonsterCurses, HasteKeepsAVeryFastCasterWithinItsByte) {
    // The race is raised along with the monster, so the caster counts as not yet hasted and the
    // full 10 is tried: 250 + 10 = 260 does not fit in a byte and must stop at 255, not wrap round
    // to 4.
    races[r_orc].speed = 250;
    mon(caster).current_speed = 250;
    cast(160);
    EXPECT_EQ(mon(caster).current_speed, 255);
}

TEST_F(MonsterCurses, TheBlackBreathMustBreakBeforeAnythingElseIsCured) {
    // The two rolls lie on either side of the limit: 26 is below 27 and breaks the hold, 27 is not
    // and leaves it.
    const struct {
        int64_t roll;
        bool broken;
    } cases[] = {{26, true}, {27, false}};  // level 7: below 27 of 120
    for (const auto& c : cases) {
        monster& m = mon(caster);
        m.black_breath_counter = 5;
        m.stun_counter = 3;
        m.fear_counter = 2;
        // 20 below the race's speed, so a cure that gets through has slowness to remove.
        m.current_speed = 90;
        forget_messages();
        // The fed value stands in for the next random draw. Feeding is stopped right after the
        // cast, so that later draws are random again.
        feed_random_values({c.roll});
        cast(163);
        stop_feeding_random();
        EXPECT_EQ(m.black_breath_counter, c.broken ? 0 : 5);
        EXPECT_EQ(m.stun_counter, c.broken ? 0 : 3);
        EXPECT_EQ(m.fear_counter, c.broken ? 0 : 2);
        // While the hold lasts, stun, fear and slowness all stay as they were, so the roll has to
        // come before the other cures.
        EXPECT_EQ(m.current_speed, c.broken ? 110 : 90);
        EXPECT_EQ(logged("The hold of the Black Breath on the Cave orc is broken."), c.broken);
    }
}

TEST_F(MonsterCurses, TeleportsMoveTheCasterAndAnUnseenOneThatComesIntoViewIsNamed) {
    // The field most is the farthest the caster may land: 10 for a blink, 45 for a teleport, and
    // 25 for a teleport with the small device option on.
    const struct {
        int spell;
        bool small, visible;
        int most;
        const char *seen_text, *appear_text;
    } cases[] = {
        {164, false, true, 10, "The Cave orc blinks away.", "A Cave orc blinks."},
        {164, false, false, 10, "The Cave orc blinks away.", "A Cave orc blinks."},
        {165, false, true, 45, "The Cave orc teleports away.", "A Cave orc teleports."},
        {165, true, false, 25, "The Cave orc teleports away.", "A Cave orc teleports."},
    };
    for (const auto& c : cases) {
        options->option_values[opt_adult_small_device] = c.small;
        monster& m = mon(caster);
        // The case before moved the orc, so it goes back to its first grid, from which the
        // distance is measured.
        swap_grid_occupants(m.row, m.column, 30, 105);
        m.visible = c.visible;
        forget_messages();
        const spell_cast done = cast(c.spell);
        const int moved = grid_distance(m.row, m.column, 30, 105);
        // The caster must also get at least half as far: 5 for a blink, and 22 or 12 for a
        // teleport.
        EXPECT_GE(moved, c.most / 2) << c.spell << c.small;
        EXPECT_LE(moved, c.most);
        EXPECT_EQ(logged(c.seen_text), c.visible);
        // An unseen caster is named only if it lands in view; when it stays out of sight neither
        // text is logged.
        EXPECT_EQ(logged(c.appear_text), !c.visible && m.visible);
        // Once seen, the cast stays seen even if the caster ends up out of view; an unseen one
        // becomes seen by appearing.
        EXPECT_EQ(done.seen, c.visible || m.visible);
    }
}

TEST_F(MonsterCurses, JumpingBesideThePlayerSaysWhatHeSaw) {
    for (const bool seen_before : {true, false}) {
        monster& m = mon(caster);
        // Both passes start from the same grid, since the first jump left the orc near the player.
        swap_grid_occupants(m.row, m.column, 30, 140);
        m.visible = seen_before;
        forget_messages();
        const spell_cast done = cast(167);
        EXPECT_LE(grid_distance(m.row, m.column, player_row, player_column), 4);
        // Where the orc lands is random, so the expected text is chosen from whether it can be
        // seen after the jump.
        const bool now = m.visible;
        // A caster seen before and after moves toward the player; one that is lost from view seems
        // to blink away. An unseen one either appears or leaves no message at all.
        const Strings want = seen_before ? Strings{now ? "The Cave orc blinks toward you." : "The Cave orc blinks away."}
                             : now       ? Strings{"A Cave orc suddenly appears."}
                                         : Strings{};
        EXPECT_EQ(messages(), want);
        EXPECT_EQ(done.seen, seen_before || now);
    }
}

// The player's state for a curse: his saving throw, an ability, a resistance, blindness.
struct curse_row {
    const char* what;
    int spell;
    // In these rows 0 lets the curse through and 100 stops it, whatever is rolled.
    int saving;
    int ability;   // -1: none
    int element;   // resisted fully; -1: none
    bool blind;
    Strings said;  // the first messages
    int16_t player_record::*counter;
    // Both ends are included, and 0 to 0 means that the counter was never started.
    int least, most;  // the counter afterwards
};

TEST_F(MonsterCurses, CursesTakeHoldUnlessAProtectionOrTheSavingThrowStopsThem) {
    using P = player_record;
    // Most curses come plain, then with blindness, a protection or a saving throw. In the long
    // blind row the counter starts at 40 and must end at 12 to 15, so the spell sets a new time
    // and does not add to the old one. Rows for spells without a counter, such as forget, name one
    // that has to stay 0; the saved teleport level row uses fear, as its player is already blind.
    const curse_row rows[] = {
        {"blind", 188, 0, -1, -1, false, {"The Cave orc casts a spell, burning your eyes!"}, &P::timer_blindness, 12, 15},
        {"blind, long blind", 188, 0, -1, -1, true, {"It mumbles."}, &P::timer_blindness, 12, 15},
        {"blind, resisted", 188, 0, ability_res_blind, -1, false,
         {"The Cave orc casts a spell, burning your eyes!", "You are unaffected!"}, &P::timer_blindness, 0, 0},
        {"blind, saved", 188, 100, -1, -1, false,
         {"The Cave orc casts a spell, burning your eyes!", "You resist the effects!"}, &P::timer_blindness, 0, 0},
        {"confuse", 189, 0, -1, -1, false, {"The Cave orc creates a mesmerising illusion."}, &P::timer_confusion, 4, 7},
        {"confuse, blind", 189, 0, -1, -1, true, {"It mumbles, and you hear puzzling noises."}, &P::timer_confusion, 4,
         7},
        {"confuse, resisted", 189, 0, -1, element_confusion, false,
         {"The Cave orc creates a mesmerising illusion.", "You disbelieve the feeble spell."}, &P::timer_confusion, 0,
         0},
        {"confuse, saved", 189, 100, -1, -1, false,
         {"The Cave orc creates a mesmerising illusion.", "You disbelieve the feeble spell."}, &P::timer_confusion, 0,
         0},
        {"scare", 187, 0, -1, -1, false, {"The Cave orc casts a fearful illusion."}, &P::timer_fear, 3, 5},
        {"scare, blind", 187, 0, -1, -1, true, {"It mumbles, and you hear scary noises."}, &P::timer_fear, 3, 5},
        {"scare, resisted", 187, 0, ability_res_fear, -1, false,
         {"The Cave orc casts a fearful illusion.", "You refuse to be frightened."}, &P::timer_fear, 0, 0},
        {"scare, saved", 187, 100, -1, -1, false,
         {"The Cave orc casts a fearful illusion.", "You refuse to be frightened."}, &P::timer_fear, 0, 0},
        {"slow", 190, 0, -1, -1, false, {"The Cave orc drains power from your muscles!"}, &P::timer_slowness, 6, 11},
        {"slow, free", 190, 0, ability_free_act, -1, false,
         {"The Cave orc drains power from your muscles!", "You are unaffected!"}, &P::timer_slowness, 0, 0},
        {"slow, saved", 190, 100, -1, -1, false,
         {"The Cave orc drains power from your muscles!", "You resist the effects!"}, &P::timer_slowness, 0, 0},
        {"hold", 191, 0, -1, -1, false, {"The Cave orc stares deep into your eyes!"}, &P::timer_paralysis, 4, 7},
        {"hold, blind", 191, 0, -1, -1, true, {"It mumbles."}, &P::timer_paralysis, 4, 7},
        {"hold, free", 191, 0, ability_free_act, -1, false,
         {"The Cave orc stares deep into your eyes!", "You are unaffected!"}, &P::timer_paralysis, 0, 0},
        {"hold, saved", 191, 100, -1, -1, false,
         {"The Cave orc stares deep into your eyes!", "You resist the effects!"}, &P::timer_paralysis, 0, 0},
        {"mind blast", 178, 0, -1, -1, false,
         {"The Cave orc gazes deep into your eyes.", "Your mind is blasted by psionic energy."}, &P::timer_confusion,
         4, 7},
        {"mind blast, blind", 178, 0, -1, element_confusion, true,
         {"You feel something focusing on your mind.", "Your mind is blasted by psionic energy."},
         &P::timer_confusion, 0, 0},
        {"mind blast, saved", 178, 100, -1, -1, false,
         {"The Cave orc gazes deep into your eyes.", "You resist the effects!"}, &P::timer_confusion, 0, 0},
        {"brain smash", 179, 0, -1, -1, false,
         {"The Cave orc looks deep into your eyes.", "Your mind is blasted by psionic energy."}, &P::timer_slowness,
         4, 7},
        {"brain smash, saved", 179, 100, -1, -1, false,
         {"The Cave orc looks deep into your eyes.", "You resist the effects!"}, &P::timer_slowness, 0, 0},
        {"teleport level, nexus", 170, 0, -1, element_nexus, false,
         {"The Cave orc gestures at your feet.", "You are unaffected!"}, &P::timer_blindness, 0, 0},
        {"teleport level, saved", 170, 100, -1, -1, true, {"It mumbles strangely.", "You resist the effects!"},
         &P::timer_fear, 0, 0},
        {"forget, saved", 174, 100, -1, -1, false,
         {"The Cave orc tries to blank your mind.", "You resist the effects!"}, &P::timer_blindness, 0, 0},
        {"forget", 174, 0, -1, -1, false, {"The Cave orc tries to blank your mind.", "Your memories fade away."},
         &P::timer_blindness, 0, 0},
    };
    for (const curse_row& r : rows) {
        SCOPED_TRACE(r.what);
        player_record* p = player;
        p->timer_blindness = static_cast<int16_t>(r.blind ? 40 : 0);
        // Counters, abilities and resistances left by one row would change the next, so they are
        // cleared before the row's own are set.
        p->timer_confusion = p->timer_fear = p->timer_slowness = p->timer_paralysis = 0;
        p->saving_throw = static_cast<int16_t>(r.saving);
        for (uint8_t& a : p->ability_bytes) a = 0;
        for (uint8_t& level : p->resist_levels) level = resist_level_none;
        if (r.ability >= 0) p->ability_bytes[r.ability] = 1;
        // A level of 30 is enough to keep confusion and nexus off completely.
        if (r.element >= 0) p->resist_levels[r.element] = 30;
        mon(caster).visible = !r.blind;  // a blind player sees no monster
        // Mind blast and brain smash also do damage, which would otherwise add up over the rows.
        p->hit_points_now = 100;
        forget_messages();
        cast(r.spell);
        // Only the opening messages are compared, as the effect itself may log more after them.
        EXPECT_TRUE(logs_first(r.said));
        // The row holds a pointer to a member, so one loop can check a different counter of the
        // same player for each curse.
        EXPECT_GE(p->*r.counter, r.least);
        EXPECT_LE(p->*r.counter, r.most);
        p->timer_blindness = 0;
    }
}

TEST_F(MonsterCurses, ABrainSmashHurtsBlindsConfusesHoldsAndSlows) {
    player_record* p = player;
    // Enough hit points to live through two casts.
    p->hit_points_max = p->hit_points_now = 1000;
    p->timer_blindness = p->timer_confusion = p->timer_paralysis = p->timer_slowness = 0;
    cast(179);
    EXPECT_LE(p->hit_points_now, 1000 - 12);
    EXPECT_GE(p->timer_blindness, 8);
    EXPECT_GE(p->timer_confusion, 4);
    EXPECT_GE(p->timer_paralysis, 4);
    EXPECT_GE(p->timer_slowness, 4);
    // Each protection keeps its own counter clear; slowness comes always.
    p->timer_blindness = p->timer_confusion = p->timer_paralysis = p->timer_slowness = 0;
    // Free action guards against being held but not against this slowness, although it does stop
    // the slowing spell 190.
    p->ability_bytes[ability_res_blind] = p->ability_bytes[ability_free_act] = 1;
    p->resist_levels[element_confusion] = 30;
    cast(179);
    EXPECT_EQ(p->timer_blindness, 0);
    EXPECT_EQ(p->timer_confusion, 0);
    EXPECT_EQ(p->timer_paralysis, 0);
    EXPECT_GE(p->timer_slowness, 4);
}

TEST_F(MonsterCurses, DrainingManaFeedsTheCasterAndHealsItWithWhatDoesNotFit) {
    // The fed roll draws 2 points of mana, and what the caster has no room for becomes healing.
    // With 99 of 100 mana one point fits, and the other heals 60, taking 50 hit points to the
    // maximum of 100. With full mana the heal is 90: 5 becomes 95.
    const struct {
        int player_mana, caster_mana, hp;
        int mana_after, hp_after, player_after;
        bool healed_text;
    } cases[] = {
        {0, 10, 50, 10, 50, 0, false},      // nothing to draw: no word at all
        {10, 10, 50, 12, 50, 8, false},     // both fit
        {10, 99, 50, 100, 100, 8, true},    // one fits, the other heals 30 x 2
        {10, 100, 5, 100, 95, 8, true},     // none fits: 30 x 3
        {10, 100, 100, 100, 100, 8, false}, // unhurt: nothing to heal
    };
    for (const auto& c : cases) {
        player_record* p = player;
        p->mana_now = static_cast<int16_t>(c.player_mana);
        p->mana_max = 50;
        mon(caster).current_mana = static_cast<uint8_t>(c.caster_mana);
        mon(caster).hit_points = static_cast<int16_t>(c.hp);
        mon(caster).max_hit_points = 100;
        forget_messages();
        feed_random_values({19});  // (19 + 1) / 20 + 1 = 2
        cast(175);
        stop_feeding_random();
        EXPECT_EQ(p->mana_now, c.player_after) << c.player_mana << " " << c.caster_mana;
        EXPECT_EQ(mon(caster).current_mana, c.mana_after);
        EXPECT_EQ(mon(caster).hit_points, c.hp_after);
        // A player without mana gives an empty log; in the other cases at least the spell itself
        // is announced.
        EXPECT_EQ(messages().empty(), c.player_mana == 0);
        EXPECT_EQ(logged("The Cave orc appears healthier."), c.healed_text);
    }
}

TEST_F(MonsterCurses, HungerTakesAThirdUnlessTheSkillRollResists) {
    // The curse is resisted when the roll is below the saving throw: 39 against 40 resists, 40
    // does not, and a throw of 0 fails even on a roll of 0. A hit takes 3000 of 9000.
    const struct {
        int saving;
        int64_t roll;
        int food_after;
        bool resisted;
    } cases[] = {{40, 40, 6000, false}, {40, 39, 9000, true}, {0, 0, 6000, false}};
    for (const auto& c : cases) {
        player->nourishment = 9000;
        player->saving_throw = static_cast<int16_t>(c.saving);
        forget_messages();
        feed_random_values({c.roll});
        cast(185);
        stop_feeding_random();
        EXPECT_EQ(player->nourishment, c.food_after) << c.roll;
        // The spell is announced before the resist roll, so this text comes first in both
        // outcomes.
        EXPECT_TRUE(logs_first({"The Cave orc gestures at you, and you suddenly feel hungry."}));
        EXPECT_EQ(logged("You resist the effects!"), c.resisted);
    }
    // The last case left the saving throw at 0, so this curse does take hold, and an empty stomach
    // must stay at 0 and not go below it.
    player->nourishment = 0;
    cast(185);
    EXPECT_EQ(player->nourishment, 0);
}

TEST_F(MonsterCurses, AWoundCutsByItsTierAndResistingSaysSoByPower) {
    // The powers sit at the edges where the text changes: 6 and 7, 29 and 30, 54 and 55. Each tier
    // has its own range of cuts, and the top one sets a fixed 1200.
    const struct {
        int power;
        const char* plain;
        int cut_least, cut_most;
    } tiers[] = {
        {6, "The Cave orc points at you and curses.", 10, 16},
        {7, "The Cave orc points at you and curses horribly.", 26, 47},
        {29, "The Cave orc points at you, incanting terribly.", 50, 94},
        {30, "The Cave orc points at you, screaming words of peril!", 103, 215},
        {54, "The Cave orc points at you, screaming words of peril!", 103, 215},
        {55, "The Cave orc points at you, screaming the word DIE!", 1200, 1200},
        {255, "The Cave orc points at you, screaming the word DIE!", 1200, 1200},
    };
    player_record* p = player;
    for (const auto& t : tiers) {
        // More than the strongest wound can take, and still within a 16-bit field.
        p->hit_points_max = p->hit_points_now = 30000;
        p->cut_severity = 0;
        p->saving_throw = 0;
        forget_messages();
        cast(180, t.power);
        EXPECT_TRUE(logs_first({t.plain})) << t.power;
        EXPECT_GE(p->cut_severity, t.cut_least) << t.power;
        EXPECT_LE(p->cut_severity, t.cut_most) << t.power;
        const int lost = 30000 - p->hit_points_now;
        // Below power 75 the average is four times the power and the roll runs from half to one
        // and a half times that: power 30 averages 120 and takes 60 to 180. From 75 on only 300 is
        // rolled, 150 to 450, and the rest of the power is added unrolled: power 255 adds 180,
        // giving 330 to 630.
        const int average = t.power < 75 ? 4 * t.power : 300 + t.power - 75;
        EXPECT_GE(lost, t.power < 75 ? average / 2 : 150 + t.power - 75) << t.power;
        EXPECT_LE(lost, t.power < 75 ? 3 * average / 2 : 450 + t.power - 75) << t.power;
        // The saving throw (level 7: below 73 of 73) stops it all.
        p->saving_throw = 100;
        p->cut_severity = 0;
        forget_messages();
        cast(180, t.power);
        // The resist text ends in a full stop for powers below 30 and in an exclamation mark from
        // 30 on. It has to be the last message, with no wound after it.
        EXPECT_EQ(messages().back(), t.power < 30 ? "You resist the effects." : "You resist the effects!");
        EXPECT_EQ(p->cut_severity, 0);
    }
    // Blind, the tier's mumble.
    p->timer_blindness = 10;
    mon(caster).visible = 0;
    // The mumble comes before the throw, so it can be checked without hurting the player.
    p->saving_throw = 100;
    forget_messages();
    cast(180, 60);
    EXPECT_TRUE(logs_first({"It screams the word 'DIE!'"}));
    p->timer_blindness = 0;
}

TEST_F(MonsterCurses, AWoundAtPowerSeventyFiveRollsThreeHundredAndNothingMore) {
    player_record* p = player;
    p->hit_points_max = p->hit_points_now = 30000;
    // Needed only for the caster's level, which sets the size of the resist roll.
    const spell_cast c = cast_of(180, 75);
    // The resist roll, then the damage.
    seed_generator(11);
    // Repeats the spell's own draws in their order. For level 7 the roll is below 7 / 2 + 70 = 73;
    // its result is not needed, but without it the damage would come from the wrong draw.
    random_below(c.level / 2 + 70);
    const int expected = roll_spell_damage(300, 6);
    // Seeding again with the same number makes the spell meet the same draws as the lines above.
    seed_generator(11);
    cast(180, 75);
    // At power 75 the part above 75 is 0, so the loss equals the bare roll.
    EXPECT_EQ(30000 - p->hit_points_now, expected);
}

TEST_F(MonsterCurses, DispelAndTheMoversSpeakAsTheyAct) {
    mon(caster).current_mana = 10;
    forget_messages();
    cast(176, 20);
    EXPECT_TRUE(logs_first({"The Cave orc dispels magic."}));
    // The text for a blind player changes at powers 40 and 90, and each edge is tried from both
    // sides.
    const struct {
        int power;
        const char* blind;
    } blind_texts[] = {{39, "It mumbles."}, {40, "It murmurs deeply."}, {89, "It murmurs deeply."},
                       {90, "It chants powerfully."}};
    player->timer_blindness = 5;
    mon(caster).visible = 0;
    for (const auto& b : blind_texts) {
        forget_messages();
        cast(176, b.power);
        EXPECT_TRUE(logs_first({b.blind})) << b.power;
    }
    player->timer_blindness = 0;
    // The player pulled beside the caster, then sent far off.
    place_player(30, 60);
    // Visible again, so the messages name the orc and do not say "It".
    mon(caster).visible = 1;
    forget_messages();
    cast(168);
    EXPECT_TRUE(logs_first({"The Cave orc commands you to return."}));
    // The larger of the row and column differences, so two steps in a diagonal direction also
    // count as 2.
    EXPECT_LE(std::max(std::abs(player->grid_row - mon(caster).row), std::abs(player->grid_column - mon(caster).column)),
              2);
    forget_messages();
    // Starts from the grid beside the caster where the last spell left the player, so the distance
    // found below comes from this cast.
    cast(169);
    EXPECT_TRUE(logs_first({"The Cave orc teleports you away."}));
    EXPECT_GT(std::max(std::abs(player->grid_row - mon(caster).row), std::abs(player->grid_column - mon(caster).column)),
              20);
}

TEST_F(MonsterCurses, AFreeNumberDoesNothing) {
    const int before_row = mon(caster).row, before_column = mon(caster).column;
    // Compared at the end, as a summon could add a monster without logging a word.
    const int count = monster_count;
    // Numbers among the curses and summons that have no spell; casting one must leave the log, the
    // monsters and the player as they were.
    for (const int spell : {166, 171, 177, 181, 184, 186, 193, 194, 197, 199, 204, 205, 208, 211, 214, 215, 218, 219}) {
        forget_messages();
        cast(spell);
        EXPECT_EQ(messages(), Strings{}) << spell;
    }
    EXPECT_EQ(monster_count, count);
    EXPECT_EQ(mon(caster).row, before_row);
    EXPECT_EQ(mon(caster).column, before_column);
    // The grid and hit points the player began with, so none of the numbers moved or hurt him.
    EXPECT_EQ(player->grid_row, player_row);
    EXPECT_EQ(player->hit_points_now, 100);
}

}  // namespace
