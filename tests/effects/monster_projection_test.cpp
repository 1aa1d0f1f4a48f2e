/*
 * Checks what one projection does to the monster on one grid by calling project_onto_monster()
 * directly, without the engine that spreads a bolt or ball. Each case builds a target with
 * fresh(), feeds the random rolls it depends on, casts, and then reads the monster record, the
 * messages, the lore and the global marks. The return value tells whether the player noticed
 * something. Monsters, races, terrain, messages and the projection counters are global state, so a
 * case has to set up or restore whatever an earlier one changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/alloc_tables.h"
#include "effects/effect_types.h"
#include "effects/projection_passes.h"
#include "foundation/random.h"
#include "game/player_turn.h"
#include "game/specialties.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monster_effects_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "world/level_layers.h"

namespace {

constexpr int target_row = 10, target_column = 20;

class MonsterProjection : public MonsterEffectsTest {
protected:
    // Slot of the monster that victim(), lost() and most casts refer to. It is replaced by each
    // fresh() and goes stale once the target dies or is polymorphed.
    int target = 0;

    void SetUp() override {
        MonsterEffectsTest::SetUp();
        // The pass adds to this global count and does not restart it, and the noise depends on it,
        // so a test must begin from 0.
        projected_monster_count = 0;
    }
    void TearDown() override {
        // Fed values are global too; feeding ends before the base class cleans up, so leftover
        // rolls cannot reach its work or the next test.
        stop_feeding_random();
        MonsterEffectsTest::TearDown();
    }
    // A fresh target of the race, shaped with the flags, with a fresh lore.
    int fresh(int race, uint32_t flags1 = 0, uint32_t flags2 = 0, uint32_t flags3 = 0, uint32_t spells1 = 0,
              int hit_points = 30000, bool visible = true) {
        // The old monsters go first, so the target grid is free for the new one and no earlier
        // slot lingers. The terrain is left as it was.
        clear_monster_list();
        reshape(race, 10, flags1, flags2, flags3, spells1);
        *lore_record(race) = race_lore{};
        // The default of 30000 hit points is far above the damage cast in these tests, so a target
        // survives unless a test asks for fewer, and the loss can be read as a plain difference.
        target = put(race, target_row, target_column, hit_points, visible);
        projected_monster_count = 0;
        // Drops messages still waiting from earlier casts, so the next read holds only what
        // follows.
        new_messages();
        return target;
    }
    bool cast(int effect, int damage, int who = -1, int flags = 0) {
        // The effect comes before the damage here but after it in project_onto_monster(); both are
        // int, so a swap would compile. A caster of -1 is the player.
        return project_onto_monster(who, target_row, target_column, damage, effect, flags);
    }
    monster& victim() const { return monster_list[target]; }
    int lost() const { return victim().max_hit_points - victim().hit_points; }
    // Only the third flag word of the lore is read. It is compared whole, so a flag learnt by
    // mistake fails a test as surely as a missing one.
    uint32_t learnt(int race) const { return lore_record(race)->known_flags[lore_flags3]; }
    bool told(const std::string& text) {
        // Reading the messages also removes them: a second told() after the same cast would find
        // nothing.
        const std::vector<std::string> seen = new_messages();
        return std::find(seen.begin(), seen.end(), text) != seen.end();
    }
};

TEST_F(MonsterProjection, EntryRefusals) {
    // Nobody there, or the player.
    fresh(plain_race);
    EXPECT_FALSE(project_onto_monster(-1, target_row, target_column + 1, 50, effect_fire, 0));
    EXPECT_FALSE(project_onto_monster(-1, hero_row, hero_column, 50, effect_fire, 0));
    // Off the level.
    EXPECT_FALSE(project_onto_monster(-1, -1, 5, 50, effect_fire, 0));
    // Rows run from 0 to level_height - 1, so -1 and level_height are the nearest rows outside the
    // level.
    EXPECT_FALSE(project_onto_monster(-1, level_height, 5, 50, effect_fire, 0));
    // A wall hides the monster, a tree or rubble does not.
    set_grid_feature(target_row, target_column, feat_granite);
    EXPECT_FALSE(cast(effect_fire, 50));
    EXPECT_EQ(lost(), 0);
    for (uint8_t feature : {feat_tree, feat_rubble}) {
        // No rolls are fed here, so the cover that a tree or rubble can give must not come into
        // play for a race that never moves. The ground still takes its share: 40 of fire becomes
        // 30.
        fresh(plain_race, mon1_NEVER_MOVE);
        set_grid_feature(target_row, target_column, feature);
        EXPECT_TRUE(cast(effect_fire, 40)) << int{feature};
        EXPECT_EQ(lost(), 30) << int{feature};
    }
    // The rubble would outlast fresh() and change the losses expected below, so the floor is put
    // back.
    set_grid_feature(target_row, target_column, feat_floor);
    // The caster itself; its own kind only when asked to spare it.
    fresh(plain_race);
    const int kin = put(plain_race, target_row, target_column + 2);
    EXPECT_FALSE(cast(effect_fire, 50, target));
    // Caster and target are of the same race. With proj_spare_kin the hit is refused; the same
    // cast with no flags takes the full 50.
    EXPECT_FALSE(cast(effect_fire, 50, kin, proj_spare_kin));
    EXPECT_EQ(lost(), 0);
    EXPECT_TRUE(cast(effect_fire, 50, kin, 0));
    EXPECT_EQ(lost(), 50);
    // A free slot on the grid is nobody.
    fresh(plain_race);
    // The grid still points at this slot, so the refusal has to come from the empty race and not
    // from an empty grid.
    victim().race = 0;
    EXPECT_FALSE(cast(effect_fire, 50));
    victim().race = plain_race;
    // Stasis: a message and nothing else.
    fresh(plain_race);
    victim().hold_counter = 3;
    victim().sleep_counter = 40;
    EXPECT_FALSE(cast(effect_fire, 50));
    EXPECT_EQ(new_messages(), std::vector<std::string>{told_name(target) + " is in stasis, and cannot be harmed."});
    EXPECT_EQ(lost(), 0);
    // A hit that gets through wakes its target, even one of negative damage, so an unchanged 40
    // shows that the refusal comes before the waking.
    EXPECT_EQ(victim().sleep_counter, 40);
    EXPECT_EQ(projected_monster_count, 0);
}

TEST_F(MonsterProjection, TerrainHelpsOrHindersTheElements) {
    const struct {
        const char* what;
        uint8_t feature;
        // The loss is what remains after the ground has had its say: 50 of fire grows to 60 in
        // lava and shrinks to 25 in water, while 30 of frost in lava falls to 20.
        int effect, damage, lost;
    } cases[] = {
        {"fire in lava", feat_lava, effect_fire, 50, 60},
        {"frost in lava", feat_lava, effect_cold, 30, 20},
        {"storm in lava", feat_lava, effect_water, 30, 20},
        {"acid in lava", feat_lava, effect_acid, 30, 30},
        {"fire in water", feat_water, effect_fire, 50, 25},
        {"water in water", feat_water, effect_water, 30, 40},
        {"poison takes half", feat_water, effect_poison, 30, 30},
        {"hellfire in lava, negative halves toward zero", feat_lava, effect_hellfire, 9, 10},
        {"gravity ignores the ground", feat_lava, effect_gravity, 30, 30},
        {"a ball in a tree", feat_tree, effect_fire, 40, 30},
    };
    for (const auto& c : cases) {
        fresh(plain_race);
        set_grid_feature(target_row, target_column, c.feature);
        // For the tree row: a roll of 0 would mean cover and no loss at all, while 1 lets the hit
        // through with 30 of its 40.
        feed_random_values({1});  // no cover in the tree
        cast(c.effect, c.damage);
        EXPECT_EQ(lost(), c.lost) << c.what;
    }
    // Cover one time in four, told even of an unseen monster.
    for (uint8_t feature : {feat_tree, feat_rubble}) {
        // The target is put unseen, so the text says "It" and the cast returns false, yet the
        // message still comes.
        fresh(plain_race, 0, 0, 0, 0, 30000, false);
        set_grid_feature(target_row, target_column, feature);
        feed_random_values({0});
        EXPECT_FALSE(cast(effect_fire, 40));
        EXPECT_EQ(lost(), 0);
        EXPECT_EQ(new_messages(), std::vector<std::string>{feature == feat_tree ? "It hides behind a tree!"
                                                                                : "It ducks behind a boulder!"});
    }
}

TEST_F(MonsterProjection, EachEffectsDamageNoteAndLearning) {
    // One row for each effect and kind of target. The damage is 100 in most rows, so the loss
    // reads as a percentage: 11 for a plain immunity, 66 for nether on evil, 150 for light on a
    // monster hurt by it.
    const struct {
        const char* what;
        int effect;
        // The "by name" rows use races that resist without a matching breath. The plasma one also
        // has fire immunity, yet it loses 21, not 42 or 60, and teaches nothing, so the name is
        // tested before the immunity.
        int race;
        // The order differs from that of fresh(), which takes flags2 before flags3 and spells1.
        // All three are uint32_t, so a mixed-up row would still compile.
        uint32_t flags3, spells1, flags2;
        int damage;
        // Rolls in the order the pass asks for them, counted from 0. For plasma on a fire-immune
        // monster the first sets the loss (2 leaves 42, 0 leaves 60) and the second decides
        // whether the immunity is learnt (0 yes, 1 no).
        std::vector<int64_t> feed;
        int lost;
        const char* note;  // after the name; nullptr: no note shown
        // The value cast() must return. It is independent of the loss and of the lore: dispelling
        // a living monster's life takes 100 unnoticed, and a refused sleep goes unnoticed but
        // still teaches mon3_NO_SLEEP.
        bool noticed;
        // The complete expected flag word. A row can resist and still expect 0, as the breath and
        // by-name rows do: those resistances leave no flag in this word.
        uint32_t learnt;
    } cases[] = {
        {"acid", effect_acid, plain_race, 0, 0, 0, 100, {}, 100, nullptr, true, 0},
        {"acid, immune", effect_acid, plain_race, mon3_IM_ACID, 0, 0, 100, {}, 11, " resists a lot.", true, mon3_IM_ACID},
        {"lightning, immune", effect_lightning, plain_race, mon3_IM_ELEC, 0, 0, 100, {}, 11, " resists a lot.", true, mon3_IM_ELEC},
        {"fire, immune", effect_fire, plain_race, mon3_IM_FIRE, 0, 0, 100, {}, 11, " resists a lot.", true, mon3_IM_FIRE},
        {"hellfire, immune", effect_hellfire, plain_race, mon3_IM_FIRE, 0, 0, 100, {}, 11, " resists a lot.", true, mon3_IM_FIRE},
        {"cold, immune", effect_cold, plain_race, mon3_IM_COLD, 0, 0, 100, {}, 11, " resists a lot.", true, mon3_IM_COLD},
        {"poison, immune", effect_poison, plain_race, mon3_IM_POIS, 0, 0, 100, {}, 11, " resists a lot.", true, mon3_IM_POIS},
        {"plasma, both immunities", effect_plasma, plain_race, mon3_IM_FIRE | mon3_IM_ELEC, 0, 0, 100, {0}, 27,
         " resists a lot.", true, mon3_IM_FIRE | mon3_IM_ELEC},
        {"plasma, fire only, learnt", effect_plasma, plain_race, mon3_IM_FIRE, 0, 0, 100, {2, 0}, 42,
         " resists somewhat.", true, mon3_IM_FIRE},
        {"plasma, fire only, not learnt", effect_plasma, plain_race, mon3_IM_FIRE, 0, 0, 100, {0, 1}, 60,
         " resists somewhat.", true, 0},
        {"plasma, by name", effect_plasma, plasma_race, mon3_IM_FIRE, 0, 0, 100, {0}, 21, " resists a lot.", true, 0},
        {"plasma, breath", effect_plasma, plain_race, 0, mspell1_BRTH_PLAS, 0, 100, {2}, 18, " resists a lot.", true, 0},
        {"weak light, not hurt", effect_weak_light, plain_race, 0, 0, 0, 100, {}, 0, nullptr, false, 0},
        {"weak light, hurt", effect_weak_light, plain_race, mon3_HURT_LITE, 0, 0, 100, {}, 100,
         " cringes from the light!", true, mon3_HURT_LITE},
        {"light, hurt", effect_light, plain_race, mon3_HURT_LITE, 0, 0, 100, {}, 150, " cringes from the light!", true,
         mon3_HURT_LITE},
        {"light, breath", effect_light, plain_race, 0, mspell1_BRTH_LITE, 0, 100, {0}, 21, " resists.", true, 0},
        {"dark, orc", effect_dark, plain_race, mon3_ORC, 0, 0, 100, {0}, 60, " resists somewhat.", true, 0},
        {"night, shadow magic", effect_night, plain_race, 0, 0, mon2_SHADOW_MAGIC, 100, {1}, 50, " resists somewhat.",
         true, 0},
        {"confusion, breath", effect_confusion, plain_race, 0, mspell1_BRTH_CONFU, 0, 100, {0, 0}, 21, " resists.",
         true, 0},
        {"shards, breath", effect_shards, plain_race, 0, mspell1_BRTH_SHARD, 0, 100, {0}, 21, " resists.", true, 0},
        {"inertia, breath", effect_inertia, plain_race, 0, mspell1_BRTH_INER, 0, 100, {0}, 21, " resists.", true, 0},
        {"time, breath", effect_time, plain_race, 0, mspell1_BRTH_TIME, 0, 100, {0}, 21, " resists.", true, 0},
        {"nexus, by name", effect_nexus, nexus_race, 0, 0, 0, 100, {0}, 21, " resists.", true, 0},
        {"disenchant, by name", effect_disenchant, disen_race, 0, 0, 0, 100, {0}, 21, " resists.", true, 0},
        {"water, resistant", effect_water, plain_race, mon3_RES_WATE, 0, 0, 100, {}, 0, " is immune.", true, 0},
        {"water, by name", effect_water, water_race, 0, 0, 0, 100, {}, 0, " is immune.", true, 0},
        {"storm, lightning-immune", effect_storm, plain_race, mon3_IM_ELEC, 0, 0, 40, {}, 20, " resists.", true,
         mon3_IM_ELEC},
        {"storm, struck", effect_storm, plain_race, 0, 0, 0, 40, {0, 1, 1}, 60, " is struck by lightning!", true, 0},
        {"nether, undead", effect_nether, plain_race, mon3_UNDEAD, 0, 0, 100, {}, 0, " is immune.", true, mon3_UNDEAD},
        {"nether, evil", effect_nether, plain_race, mon3_EVIL, 0, 0, 100, {}, 66, " resists somewhat.", true, mon3_EVIL},
        {"nether, resistant", effect_nether, plain_race, mon3_RES_NETH, 0, 0, 100, {0}, 21, " resists.", true, 0},
        {"drain orb, evil", effect_drain_orb, plain_race, mon3_EVIL, 0, 0, 100, {}, 150, " is hit hard.", true, mon3_EVIL},
        {"mana", effect_mana, plain_race, 0, 0, 0, 100, {}, 100, nullptr, true, 0},
        {"dispel life, undead", effect_dispel_life, plain_race, mon3_UNDEAD, 0, 0, 100, {}, 0, " is immune.", true,
         mon3_UNDEAD},
        {"dispel life, living", effect_dispel_life, plain_race, 0, 0, 0, 100, {}, 100, nullptr, false, 0},
        {"stone to mud, rock", effect_stone_to_mud, plain_race, mon3_HURT_ROCK, 0, 0, 100, {}, 100,
         " loses some skin!", true, mon3_HURT_ROCK},
        {"stone to mud, flesh", effect_stone_to_mud, plain_race, 0, 0, 0, 100, {}, 0, nullptr, false, 0},
        {"dispel undead", effect_dispel_undead, plain_race, mon3_UNDEAD, 0, 0, 100, {}, 100, " shudders.", true,
         mon3_UNDEAD},
        {"dispel evil", effect_dispel_evil, plain_race, mon3_EVIL, 0, 0, 100, {}, 100, " shudders.", true, mon3_EVIL},
        {"dispel non-evil", effect_dispel_non_evil, plain_race, 0, 0, 0, 100, {}, 100, " shudders.", true, 0},
        {"dispel demons", effect_dispel_demons, plain_race, mon3_DEMON, 0, 0, 100, {}, 100, " shudders.", true,
         mon3_DEMON},
        {"dispel dragons", effect_dispel_dragons, plain_race, mon3_DRAGON, 0, 0, 100, {}, 100, " shudders.", true,
         mon3_DRAGON},
        {"dispel all", effect_dispel_all, plain_race, mon3_EVIL, 0, 0, 100, {}, 100, " shudders.", true, 0},
        {"snuff life, too strong", effect_snuff_life, plain_race, 0, 0, 0, 100, {}, 0, " is unaffected.", true, 0},
        {"annihilate, undead", effect_annihilate, plain_race, mon3_UNDEAD, 0, 0, 100, {}, 0, " is unaffected!", false,
         mon3_UNDEAD},
        {"annihilate", effect_annihilate, plain_race, 0, 0, 0, 100, {}, 100, nullptr, true, 0},
        {"teleport other", effect_teleport_other, plain_race, 0, 0, 0, 100, {}, 0, nullptr, false, 0},
        {"hold, fought off", effect_hold, plain_race, 0, 0, 0, 100, {0, 0}, 0, " fights off your spell.", true, 0},
        {"sleep, refused", effect_sleep_monster, plain_race, mon3_NO_SLEEP, 0, 0, 100, {5, 99}, 0, " is unaffected!",
         false, mon3_NO_SLEEP},
        {"confuse, refused", effect_confuse_monster, plain_race, mon3_NO_CONF, 0, 0, 100, {5, 99}, 0,
         " is unaffected!", false, mon3_NO_CONF},
        {"scare, refused", effect_scare, plain_race, mon3_NO_FEAR, 0, 0, 100, {5, 99}, 0, " is unaffected!", false,
         mon3_NO_FEAR},
        {"scare, too weak", effect_scare, plain_race, 0, 0, 0, 8, {5, 0}, 0, " is unaffected!", false, 0},
        {"turn undead, too weak", effect_turn_undead, plain_race, mon3_UNDEAD, 0, 0, 8, {5, 0}, 0, " is unaffected!",
         false, mon3_UNDEAD},
        {"turn evil, refused", effect_turn_evil, plain_race, mon3_EVIL | mon3_NO_FEAR, 0, 0, 100, {5, 99}, 0,
         " is unaffected!", false, mon3_EVIL | mon3_NO_FEAR},
        {"slow, too weak", effect_slow_monster, plain_race, 0, 0, 0, 8, {5, 0}, 0, " is unaffected!", false, 0},
    };
    for (const auto& c : cases) {
        fresh(c.race, 0, c.flags2, c.flags3, c.spells1);
        // The name is taken before the cast, while the target is certain to be as fresh() made it.
        const std::string name = told_name(target);
        feed_random_values(c.feed.data(), static_cast<int>(c.feed.size()));
        EXPECT_EQ(cast(c.effect, c.damage), c.noticed) << c.what;
        EXPECT_EQ(lost(), c.lost) << c.what;
        const std::vector<std::string> seen = new_messages();
        const bool noted = c.note && std::find(seen.begin(), seen.end(), name + c.note) != seen.end();
        // A row with a note needs that exact text among the messages. A row without one passes
        // with no message at all, or with a first message that is not a resistance note, since a
        // wounded monster may also tell its pain.
        EXPECT_TRUE(c.note ? noted : seen.empty() || seen[0].find(name + " resists") == std::string::npos)
            << c.what << ": " << (seen.empty() ? "" : seen[0]);
        EXPECT_EQ(learnt(c.race), c.learnt) << c.what;
        // Unseen, the same hit teaches nothing and is not noticed.
        if (!c.learnt) continue;
        fresh(c.race, 0, c.flags2, c.flags3, c.spells1, 30000, false);
        // The first cast used up its rolls. Feeding the same ones again makes the loss the same,
        // so only the missing sight can change the result and the lore.
        feed_random_values(c.feed.data(), static_cast<int>(c.feed.size()));
        EXPECT_FALSE(cast(c.effect, c.damage)) << c.what;
        EXPECT_EQ(lost(), c.lost) << c.what;
        EXPECT_EQ(learnt(c.race), 0u) << c.what;
    }
    // Codes no monster cares about change nothing and tell nothing.
    for (int code : {6, 7, 16, 22, 23, 34, 41, 47, 51, 52, 55, 58, 82, 255}) {
        fresh(plain_race);
        EXPECT_FALSE(cast(code, 100)) << code;
        EXPECT_EQ(lost(), 0) << code;
        EXPECT_TRUE(new_messages().empty()) << code;
    }
    // Effects for a kind of monster skip the others without a word.
    for (int code : {effect_hold_undead, effect_turn_undead, effect_turn_evil, effect_dispel_undead,
                     effect_dispel_evil, effect_dispel_demons, effect_dispel_dragons}) {
        // The race has no flags, so it is neither undead, evil, demon nor dragon. The count
        // staying at 0 shows that a skipped monster does not count as hit.
        fresh(plain_race);
        EXPECT_FALSE(cast(code, 100)) << code;
        EXPECT_TRUE(new_messages().empty()) << code;
        EXPECT_EQ(projected_monster_count, 0) << code;
    }
    // The non-evil dispel works the other way round: it hits a race without flags, so the evil
    // flag is needed to see it skip.
    fresh(plain_race, 0, 0, mon3_EVIL);
    EXPECT_FALSE(cast(effect_dispel_non_evil, 100));
    EXPECT_EQ(lost(), 0);
}

TEST_F(MonsterProjection, MissilesMissByArmourAndTheMarksAreSet) {
    fresh(plain_race);
    monster_race_table[plain_race].ac = 100;
    // Against armour of 100 a roll of 99 still misses, while the 100 fed to the arrow below hits
    // for the full damage.
    feed_random_values({99});
    cast(effect_boulder, 100);
    EXPECT_EQ(lost(), 0);
    EXPECT_EQ(new_messages().front(), "The boulder misses.");
    fresh(plain_race);
    monster_race_table[plain_race].ac = 100;
    feed_random_values({100, 1});
    cast(effect_arrow, 100);
    EXPECT_EQ(lost(), 100);
    // Drops the arrow's messages, so that front() below is the dart's. The dart meets the same
    // monster and the same armour, with the lowest roll.
    new_messages();
    feed_random_values({0});
    cast(effect_dart, 100);
    EXPECT_EQ(new_messages().front(), "The missile misses.");
    for (int code : {effect_gravity, effect_force, effect_storm, effect_nexus, effect_banish_evil}) {
        fresh(plain_race);
        cast(code, 10);
        EXPECT_TRUE(cave_flags[pack_grid(target_row, target_column)] & grid_temporary) << code;
        // The mark belongs to the grid and outlives the monster. Without clearing it, the next
        // effect would pass on the mark of the one before, and the fire check after the loop would
        // fail.
        cave_flags[pack_grid(target_row, target_column)] &= static_cast<uint8_t>(~grid_temporary);
    }
    fresh(plain_race);
    cast(effect_fire, 10);
    EXPECT_FALSE(cave_flags[pack_grid(target_row, target_column)] & grid_temporary);
}

TEST_F(MonsterProjection, StunOrConfusionNeverBoth) {
    // A storm of 100 that stuns (roll 0) and would confuse (roll 0) only stuns.
    fresh(plain_race);
    // The leading 1 keeps off the lightning that a 0 brings in the damage table. Then 0 stuns, and
    // 3 gives 3 + 1 = 4 turns.
    feed_random_values({1, 0, 3, 0, 0});
    cast(effect_storm, 100);
    EXPECT_EQ(victim().stun_counter, 4);
    EXPECT_EQ(victim().confusion_counter, 0);
    EXPECT_TRUE(told(told_name(target) + " is dazed."));
    // Again: old + amount / 2.
    feed_random_values({1, 0, 3, 0, 0});
    cast(effect_storm, 100);
    // The second storm rolls 4 again but adds only half of it to a monster already dazed: 4 + 4 /
    // 2 = 6. The text changes to "more dazed" as well.
    EXPECT_EQ(victim().stun_counter, 6);
    EXPECT_TRUE(told(told_name(target) + " is more dazed."));
    // Sound stuns, unless the race breathes sound or force; then nothing at all.
    for (uint32_t breath : {mspell1_BRTH_SOUND, mspell1_BRTH_FORCE}) {
        fresh(plain_race, 0, 0, 0, breath);
        // No rolls are fed, so the result must be 0 whatever the dice say.
        cast(effect_sound, 100);
        EXPECT_EQ(victim().stun_counter, 0) << breath;
        EXPECT_EQ(victim().confusion_counter, 0) << breath;
    }
    // Confusion confuses up to 200, refused by NO_CONF and the confusion and chaos breaths.
    fresh(plain_race);
    // One short of the limit, so the new confusion would go beyond 200 and has to be cut there. On
    // a clear-headed monster the same roll of 5 gives 5 + 1 = 6, as the next case shows.
    victim().confusion_counter = 199;
    feed_random_values({5});
    cast(effect_confusion, 100);
    EXPECT_EQ(victim().confusion_counter, 200);
    EXPECT_TRUE(told(told_name(target) + " looks more confused."));
    fresh(plain_race);
    feed_random_values({5});
    cast(effect_confusion, 100);
    EXPECT_EQ(victim().confusion_counter, 6);
    EXPECT_TRUE(told(told_name(target) + " looks confused."));
    fresh(plain_race, 0, 0, mon3_NO_CONF);
    cast(effect_confusion, 100);
    EXPECT_EQ(victim().confusion_counter, 0);
    fresh(plain_race, 0, 0, 0, mspell1_BRTH_CHAOS);
    cast(effect_chaos, 100);
    EXPECT_EQ(victim().confusion_counter, 0);
}

TEST_F(MonsterProjection, FearAndTheHolyLight) {
    // Scare at full power: 4d(p/2) + 1 on top of what it had, at most 200, and the range is
    // worked out again.
    fresh(plain_race);
    victim().fear_counter = 190;
    // A value other than 0, so that the reset by the fright can be seen.
    victim().min_range = 5;
    feed_random_values({5, 199});
    EXPECT_TRUE(cast(effect_scare, 200));
    EXPECT_EQ(victim().fear_counter, 200);
    EXPECT_EQ(victim().min_range, 0);
    EXPECT_EQ(lost(), 0);
    EXPECT_TRUE(told(told_name(target) + " flees in terror!"));
    // The holy light dismays the undead of a holy caster: light of 10 with the specialty gives
    // 3d7 + 1 of fear, less what the hit itself calms (1).
    learn(specialty_holy_light);
    fresh(plain_race, 0, 0, mon3_UNDEAD);
    feed_random_values({0, 100, 0, 0, 0, 0});
    EXPECT_FALSE(cast(effect_light, 10));
    // The three dice are fed 0 and show 1 each: 3 + 1 = 4 of fear, less 1 for the hit, leaves 3.
    EXPECT_EQ(victim().fear_counter, 3);
    EXPECT_TRUE(told(told_name(target) + " is dismayed by the Light!"));
    // Not from a monster's light.
    fresh(plain_race, 0, 0, mon3_UNDEAD);
    // The specialty is still learnt at this point, so only the caster differs from the case
    // before.
    const int caster = put(other_race, target_row + 2, target_column);
    feed_random_values({0, 100, 0, 0, 0});
    cast(effect_light, 10, caster);
    EXPECT_EQ(victim().fear_counter, 0);
}

TEST_F(MonsterProjection, ChangesOfRaceAndOfBody) {
    // Polymorph never reaches a unique; a race that stays gives " is unaffected!".
    fresh(plain_race, mon1_UNIQUE);
    cast(effect_polymorph, 100);
    EXPECT_TRUE(told(told_name(target) + " is unaffected!"));
    EXPECT_EQ(victim().race, plain_race);
    // Otherwise a race of about its level: " changes!" into one awake monster without company.
    fresh(plain_race);
    monster_race_table[plain_race].level = 1;
    // A sleeping target shows that the new monster does not inherit the sleep: it must have 0
    // below.
    victim().sleep_counter = 50;
    cave_flags[pack_grid(target_row, target_column)] |= grid_in_view | grid_seen;  // the new one is seen too
    feed_random_values({0, 89, 0});
    EXPECT_TRUE(cast(effect_polymorph, 100));
    // The new monster need not have the old slot, so it is looked up through the grid and not
    // through victim().
    const int now = cave_monster_index[layer_index(target_row, target_column)];
    ASSERT_TRUE(is_live_monster(now));
    EXPECT_NE(monster_list[now].race, plain_race);
    EXPECT_EQ(new_messages(), std::vector<std::string>{"The Tipsy lamplighter changes!"});
    EXPECT_EQ(monster_count, 1);
    EXPECT_EQ(monster_list[now].sleep_counter, 0);
    EXPECT_EQ(monster_list[now].hit_points, monster_list[now].max_hit_points);
    // A new race that finds no place (a ghost race without bones): the old one is gone and the
    // pass ends there, noticed as the old one was seen.
    constexpr int ghost_race_index = 21;  // "Faint echo", level 1
    // The index is a bare number, so this stops the test if the race table changes and it no
    // longer names a ghost.
    ASSERT_TRUE(monster_race_table[ghost_race_index].flags2 & mon2_PLAYER_GHOST);
    fresh(plain_race);
    monster_race_table[plain_race].level = 1;
    // With the chance of every other race at 0, the ghost race is the only one left for the
    // polymorph to pick.
    for (int i = 0; i < monster_alloc_count; i++)
        if (monster_alloc_table[i].index != ghost_race_index) monster_alloc_table[i].base_chance = 0;
    feed_random_values({0, 89, 0});
    EXPECT_TRUE(cast(effect_polymorph, 100));
    EXPECT_EQ(cave_monster_index[layer_index(target_row, target_column)], 0);
    EXPECT_EQ(monster_count, 0);
    // The pass ends before counting the grid, unlike a plain kill, whose grid does count.
    EXPECT_EQ(projected_monster_count, 0);

    // Clone: full health, a little faster, and a copy beside it.
    fresh(plain_race);
    victim().hit_points = 10;
    EXPECT_TRUE(cast(effect_clone, 100));
    EXPECT_EQ(victim().hit_points, victim().max_hit_points);
    EXPECT_EQ(victim().current_speed, 115);
    EXPECT_EQ(monster_count, 2);
    EXPECT_TRUE(told(told_name(target) + " spawns!"));

    // Heal: up to the maximum, and awake.
    fresh(plain_race);
    // 50 below the maximum: healing 100 would reach 30050, so a loss of exactly 0 shows the cut at
    // 30000.
    victim().hit_points = 29950;
    victim().sleep_counter = 20;
    // The redraw is asked for because the health bar follows this monster. The bar is let go
    // afterwards, so that it does not point at a slot reused by the next cases.
    player->health_bar_monster = static_cast<int16_t>(target);
    EXPECT_TRUE(cast(effect_heal_monster, 100));
    EXPECT_EQ(lost(), 0);
    EXPECT_EQ(victim().sleep_counter, 0);
    EXPECT_TRUE(player->redraw_flags & redraw_health);
    EXPECT_TRUE(told(told_name(target) + " looks healthier."));
    player->health_bar_monster = 0;

    // Haste below 150 only; slow down to 10 below the race's speed, never at 60 or less.
    const struct {
        int effect, speed, after;
        // Whether a message comes, not whether the speed changes: haste at 150 changes nothing but
        // still tells. The cast is noticed in all six rows.
        bool told;
    } speeds[] = {
        {effect_haste_monster, 145, 155, true}, {effect_haste_monster, 150, 150, true},
        {effect_slow_monster, 110, 100, true},  {effect_slow_monster, 100, 90, true},
        {effect_slow_monster, 99, 99, false},   {effect_slow_monster, 60, 60, false},
    };
    for (const auto& s : speeds) {
        fresh(plain_race);
        // With the race itself at 60, a monster at 60 is not yet 10 below its race's speed, so the
        // refusal can only come from the fixed floor of 60.
        if (s.speed <= 60) monster_race_table[plain_race].speed = 60;
        victim().current_speed = static_cast<uint8_t>(s.speed);
        feed_random_values({5, 199});
        EXPECT_TRUE(cast(s.effect, 200)) << s.speed;
        EXPECT_EQ(victim().current_speed, s.after) << s.speed;
        const std::vector<std::string> seen = new_messages();
        EXPECT_EQ(!seen.empty(), s.told) << s.speed;
    }

    // Hold: stasis for 5..10 turns, then the stasis refusal.
    fresh(plain_race);
    // The second roll decides the struggle: 1 lets the hold work, where the 0 in the damage table
    // fights it off. The last gives 5 + 5 = 10 turns, the longest hold.
    feed_random_values({0, 1, 5});
    EXPECT_TRUE(cast(effect_hold, 100));
    EXPECT_EQ(victim().hold_counter, 10);
    EXPECT_TRUE(told(told_name(target) + " is Held within your magics!"));
    // The same target, without fresh(): the hold just laid on it is what refuses the fire.
    EXPECT_FALSE(cast(effect_fire, 100));
    EXPECT_EQ(lost(), 0);

    // Sleep: 350 and no longer active.
    fresh(plain_race);
    feed_random_values({5, 199});
    EXPECT_TRUE(cast(effect_sleep_monster, 200));
    EXPECT_EQ(victim().sleep_counter, 350);
    EXPECT_FALSE(victim().mflag & mflag_active);
    EXPECT_TRUE(told(told_name(target) + " falls asleep!"));
}

TEST_F(MonsterProjection, DamageFromMonstersAndThePlayer) {
    // A monster's breath never kills a unique: it is left at 0, alive.
    fresh(plain_race, mon1_UNIQUE, 0, 0, 0, 50);
    const int caster = put(other_race, target_row + 2, target_column);
    cast(effect_fire, 100, caster);
    ASSERT_TRUE(is_live_monster(target));
    // Fire of 100 against 50 hit points would kill. Zero hit points on a living monster is thus a
    // state other code must expect.
    EXPECT_EQ(victim().hit_points, 0);
    // Another monster dies of it, told even unseen; no experience comes of it.
    fresh(plain_race, 0, 0, 0, 0, 50, false);
    // Worth something, so that unchanged experience means the kill was not credited rather than
    // that it was worth nothing.
    monster_race_table[plain_race].exp = 100;
    const int breather = put(other_race, target_row + 2, target_column);
    // Taken before both kills: the breath must leave it as it is, and the player's own kill
    // further down must raise it.
    const int32_t experience = player->experience_points;
    cast(effect_fire, 100, breather);
    EXPECT_FALSE(is_live_monster(target));
    EXPECT_EQ(new_messages(), std::vector<std::string>{"It dies."});
    EXPECT_EQ(player->experience_points, experience);
    // The player's kill goes through the monster's death with the pass's death text.
    fresh(plain_race, 0, 0, mon3_HURT_LITE, 0, 50);
    monster_race_table[plain_race].exp = 100;
    // A race hurt by light takes 150 from 100, well over its 50 hit points, and the death text is
    // the one that belongs to light.
    cast(effect_light, 100);
    EXPECT_FALSE(is_live_monster(target));
    EXPECT_TRUE(told("The Tipsy lamplighter shrivels away in the light!"));
    EXPECT_GT(player->experience_points, experience);
    // A hit that leaves it alive tells its pain.
    fresh(plain_race, 0, 0, 0, 0, 100);
    cast(effect_fire, 10);
    const std::vector<std::string> seen = new_messages();
    ASSERT_EQ(seen.size(), 1u);
    // Only the start is compared, since the wording of the pain is not what is tested here.
    EXPECT_EQ(seen[0].rfind("The Tipsy lamplighter ", 0), 0u) << seen[0];
    // Negative damage is none, but the monster still wakes.
    fresh(plain_race);
    victim().sleep_counter = 30;
    // The 50 is not given back as healing either: the loss stays exactly 0.
    cast(effect_fire, -50);
    EXPECT_EQ(lost(), 0);
    EXPECT_EQ(victim().sleep_counter, 0);
}

TEST_F(MonsterProjection, TheGridCountAndTheNoise) {
    player->noise_level = 1000;
    fresh(plain_race);
    const int second = put(plain_race, target_row, target_column + 1);
    ASSERT_NE(second, 0);
    player->recall_race = plain_race;
    // Cleared so that the recall window flag checked below can only come from the hit on the race
    // being recalled.
    player->subwindow_flags = 0;
    cast(effect_fire, 10);
    EXPECT_EQ(projected_monster_count, 1);
    EXPECT_EQ(projected_monster_row, target_row);
    EXPECT_EQ(projected_monster_column, target_column);
    // Half the player's noise plus 2500: 1000 / 2 + 2500 = 3000.
    EXPECT_EQ(action_noise, 1000 / 2 + 2500);
    EXPECT_TRUE(player->subwindow_flags & window_monster_recall);
    // Only the first monster of the projection makes that noise.
    action_noise = 7;
    // Called directly because cast() aims at the target grid only. The count goes on to 2, and the
    // recorded grid moves to the latest monster hit.
    project_onto_monster(-1, target_row, target_column + 1, 10, effect_fire, 0);
    EXPECT_EQ(projected_monster_count, 2);
    EXPECT_EQ(projected_monster_column, target_column + 1);
    EXPECT_EQ(action_noise, 7);
    // Nor a monster's, nor an undamaging one.
    projected_monster_count = 0;
    cast(effect_fire, 10, second);
    EXPECT_EQ(action_noise, 7);
    projected_monster_count = 0;
    cast(effect_haste_monster, 10);
    EXPECT_EQ(action_noise, 7);
    // Sound is loud at every monster.
    projected_monster_count = 5;
    cast(effect_sound, 1, second);
    EXPECT_EQ(action_noise, 10000);
    // A killed monster's grid still counts.
    projected_monster_count = 0;
    // Five hit points against 100 of fire, so the monster is gone by the time the count and the
    // row are read.
    fresh(plain_race, 0, 0, 0, 0, 5);
    cast(effect_fire, 100);
    EXPECT_EQ(projected_monster_count, 1);
    EXPECT_EQ(projected_monster_row, target_row);
}

}  // namespace
