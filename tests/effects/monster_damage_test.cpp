/*
 * Wounds, frightens or kills a single monster through damage_monster and checks what follows:
 * messages, experience, lore, notes, drops and quests. A test calls fresh, which empties the
 * lists, reshapes a race and puts one victim on the fixed grid; it then adjusts the victim or the
 * race and calls damage_monster or kill. Such adjustments have to come after fresh, which sets up
 * both anew. The helper does not itself reset terrain or the player, so tests with several cases
 * set these themselves, and the quest test builds on the terrain its earlier parts left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "effects/monster_damage.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/specialties.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monster_effects_fixture.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "objects/drops.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "screens/notes.h"
#include "world/level_layers.h"

namespace {

constexpr int row = 10, column = 30;

class MonsterDamage : public MonsterEffectsTest {
protected:
    int slot = 0;

    void SetUp() override {
        MonsterEffectsTest::SetUp();
        player->experience_points = player->peak_experience = 0;
        player->experience_remainder = 0;
    }
    void TearDown() override {
        stop_feeding_random();
        bones_number = 0;
        MonsterEffectsTest::TearDown();
    }
    // Here flags3 comes before flags2, although reshape takes them in numerical order, so
    // arguments given by position need care. The lists are emptied first, so an earlier victim's
    // drops are not counted again, and the lore is blanked so that kill and drop counts start at
    // zero. Messages are read last and thrown away, which leaves later calls of new_messages with
    // the events of the test alone.
    int fresh(int race, uint32_t flags1 = 0, int hit_points = 100, bool visible = true, uint32_t flags3 = 0,
              uint32_t flags2 = 0, char symbol = 't') {
        clear_monster_list();
        reset_object_list();
        reshape(race, 10, flags1, flags2, flags3, 0, symbol);
        *lore_record(race) = race_lore{};
        slot = put(race, row, column, hit_points, visible);
        new_messages();
        return slot;
    }
    // Looks the slot up on each call, so it follows the new victim after fresh. Once the victim is
    // dead, the record no longer describes a live monster.
    monster& victim() const { return monster_list[slot]; }
    bool kill() { return damage_monster(slot, 32767, nullptr, nullptr); }
};

TEST_F(MonsterDamage, WakingStasisAndWhatComesBeforeTheHit) {
    fresh(plain_race);
    // A held monster is out of reach: damage of 50 leaves its 100 hit points, its sleep and its
    // inactive state as they were. The same sleeper then takes the hits that follow, once the hold
    // is cleared.
    victim().hold_counter = 2;
    victim().sleep_counter = 40;
    victim().mflag &= static_cast<uint8_t>(~mflag_active);
    EXPECT_FALSE(damage_monster(slot, 50, nullptr, nullptr));
    EXPECT_EQ(victim().hit_points, 100);
    EXPECT_EQ(victim().sleep_counter, 40);
    EXPECT_FALSE(victim().mflag & mflag_active);

    victim().hold_counter = 0;
    player->health_bar_monster = static_cast<int16_t>(slot);
    player->redraw_flags = 0;
    EXPECT_FALSE(damage_monster(slot, 40, nullptr, nullptr));
    EXPECT_TRUE(player->redraw_flags & redraw_health);
    player->timer_concealment = 5;
    player->debug_mode_on = 1;
    EXPECT_FALSE(damage_monster(slot, 10, nullptr, nullptr));
    EXPECT_EQ(victim().hit_points, 50);
    EXPECT_EQ(victim().sleep_counter, 0);
    EXPECT_TRUE(victim().mflag & mflag_active);
    EXPECT_EQ(player->timer_concealment, 0);
    const std::vector<std::string> seen = new_messages();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "You do 10 (out of 60) damage."), seen.end());
    player->debug_mode_on = 0;
    player->health_bar_monster = 0;

    // The Black Breath adds a twentieth; negative damage is none but still wakes.
    fresh(plain_race, 0, 1000);
    victim().black_breath_counter = 3;
    damage_monster(slot, 100, nullptr, nullptr);
    EXPECT_EQ(victim().hit_points, 1000 - 105);
    victim().sleep_counter = 9;
    damage_monster(slot, -40, nullptr, nullptr);
    EXPECT_EQ(victim().hit_points, 1000 - 105);
    EXPECT_EQ(victim().sleep_counter, 0);
}

TEST_F(MonsterDamage, ZeroHitPointsLivesBelowZeroDies) {
    fresh(plain_race, 0, 10);
    EXPECT_FALSE(damage_monster(slot, 10, nullptr, nullptr));
    EXPECT_EQ(victim().hit_points, 0);
    EXPECT_TRUE(damage_monster(slot, 1, nullptr, nullptr));
    EXPECT_FALSE(is_live_monster(slot));
    // A huge hit on a huge monster: counted in 32 bits, never wrapped into a gain.
    fresh(plain_race, 0, 30000);
    victim().black_breath_counter = 1;
    // In 16 bits, 32767 plus its twentieth, 1638, would wrap round to -31131 and heal the monster.
    EXPECT_TRUE(damage_monster(slot, 32767, nullptr, nullptr));
    // More than the largest damage counts as the largest: a monster of 32767 is left at 0.
    fresh(plain_race, 0, 32767);
    // Taken as given, 100000 would kill; counted as 32767 it leaves exactly 0, and a monster at 0
    // lives.
    EXPECT_FALSE(damage_monster(slot, 100000, nullptr, nullptr));
    EXPECT_EQ(victim().hit_points, 0);
    // Nobody: slot 0, a free slot, one past the list.
    EXPECT_FALSE(damage_monster(0, 10, nullptr, nullptr));
    EXPECT_FALSE(damage_monster(monster_list_end, 10, nullptr, nullptr));
    EXPECT_FALSE(damage_monster(-3, 10, nullptr, nullptr));
    remove_monster_by_index(slot);
    EXPECT_FALSE(damage_monster(slot, 10, nullptr, nullptr));
}

TEST_F(MonsterDamage, KillMessages) {
    // The flags mon3_UNDEAD, mon3_DEMON and mon2_STUPID and the symbols v and E each turn "slain"
    // into "destroyed". An unseen plain victim is just "killed". A note passed by the caller
    // replaces the verb altogether, and sight then decides only between the name and "It".
    const struct {
        bool visible;
        uint32_t flags2, flags3;
        char symbol;
        const char* note;
        const char* message;
    } cases[] = {
        {true, 0, 0, 't', nullptr, "You have slain the Tipsy lamplighter."},
        {false, 0, 0, 't', nullptr, "You have killed it."},
        {true, 0, mon3_UNDEAD, 't', nullptr, "You have destroyed the Tipsy lamplighter."},
        {true, 0, mon3_DEMON, 't', nullptr, "You have destroyed the Tipsy lamplighter."},
        {true, mon2_STUPID, 0, 't', nullptr, "You have destroyed the Tipsy lamplighter."},
        {true, 0, 0, 'v', nullptr, "You have destroyed the Tipsy lamplighter."},
        {true, 0, 0, 'E', nullptr, "You have destroyed the Tipsy lamplighter."},
        {true, 0, 0, 't', " is drowned!", "The Tipsy lamplighter is drowned!"},
        {false, 0, 0, 't', " is drowned!", "It is drowned!"},
    };
    for (const auto& c : cases) {
        fresh(plain_race, 0, 100, c.visible, c.flags3, c.flags2, c.symbol);
        EXPECT_TRUE(damage_monster(slot, 200, nullptr, c.note));
        EXPECT_EQ(std::string(get_logged_message_text(0)), c.message);
        EXPECT_EQ(get_logged_message_type(0), 5) << c.message;
    }
}

TEST_F(MonsterDamage, ExperienceByTheHighestLevelWithTheRestCarried) {
    // Level 1, worth 1, by a character whose highest level is 3: a third each time.
    player->character_level = player->highest_level = 3;
    // The remainder counts 65536ths of a point, and a third is 21845 of them. Three kills make
    // 65535, one short of a point, so the first point comes with the fourth kill and 21844 are
    // left over.
    const int32_t points[] = {0, 0, 0, 1};
    for (int32_t expected : points) {
        fresh(plain_race);
        monster_race_table[plain_race].level = 1;
        monster_race_table[plain_race].exp = 1;
        kill();
        EXPECT_EQ(player->experience_points, expected);
    }
    EXPECT_EQ(player->experience_remainder, (4 * 21845) & 0xFFFF);
    // Drained from 20 to 10: divided by 20.
    const struct {
        int level, highest;
        int32_t gain;
    } cases[] = {{10, 20, 10}, {20, 20, 10}, {1, 0, 200}, {1, -4, 200}};
    for (const auto& c : cases) {
        player->experience_points = player->peak_experience = 0;
        player->experience_remainder = 0;
        player->character_level = static_cast<int16_t>(c.level);
        player->highest_level = static_cast<int16_t>(c.highest);
        fresh(plain_race);
        // The race has level 10 from fresh, so the gain is 20 * 10 / 20 = 10 for a highest level
        // of 20, whatever the present level. A highest level of 0 or -4 divides as 1 and gives
        // 200.
        monster_race_table[plain_race].exp = 20;
        kill();
        EXPECT_EQ(player->experience_points, c.gain) << c.highest;
    }
}

TEST_F(MonsterDamage, SoulSiphonNoiseUniqueCountLoreAndTracking) {
    learn(specialty_soul_siphon);
    // A victim of 300 hit points gives 300 / 30 + 2 = 12, but only while mana is below its
    // maximum: at 10 of 10 nothing is gained, and an undead victim gives nothing even at 5.
    const struct {
        int mana_now;
        uint32_t flags3;
        int pool;
    } siphons[] = {{5, 0, 300 / 30 + 2}, {10, 0, 0}, {5, mon3_UNDEAD, 0}};
    for (const auto& s : siphons) {
        player->mana_max = 10;
        player->mana_now = static_cast<int16_t>(s.mana_now);
        player->mana_absorb_pool = 0;
        fresh(plain_race, 0, 300, true, s.flags3);
        kill();
        EXPECT_EQ(player->mana_absorb_pool, s.pool) << s.mana_now << " " << s.flags3;
    }

    // The limit is tested before the addition and does not cap the sum: 8000 still rises by 500 to
    // 8500, while 8001 stays.
    const struct {
        int32_t before, after;
    } noises[] = {{0, 500}, {8000, 8500}, {8001, 8001}};
    for (const auto& n : noises) {
        action_noise = n.before;
        fresh(plain_race);
        kill();
        EXPECT_EQ(action_noise, n.after);
    }

    // A kill counts when it was seen or when the victim was unique. The total is preset to 32767
    // and must stay there instead of overflowing, while the count for this life starts at 0. A
    // unique's max_num drops to 0 with its death.
    const struct {
        bool visible, unique;
        int kills;
    } sightings[] = {{true, false, 1}, {false, false, 0}, {false, true, 1}};
    for (const auto& s : sightings) {
        player->recall_race = 0;
        fresh(plain_race, s.unique ? mon1_UNIQUE : 0, 100, s.visible);
        monster_race_table[plain_race].max_num = 1;
        lore_record(plain_race)->total_kills = 32767;
        kill();
        EXPECT_EQ(lore_record(plain_race)->life_kills, s.kills);
        EXPECT_EQ(lore_record(plain_race)->total_kills, 32767);
        EXPECT_EQ(player->recall_race, s.kills ? plain_race : 0);
        EXPECT_EQ(monster_race_table[plain_race].max_num, s.unique ? 0 : 1);
    }
}

TEST_F(MonsterDamage, AGhostsBonesGoTwoTimesInThree) {
    const std::string folder = lib->home + "/bone";
    std::filesystem::create_directories(folder);
    const std::string bones = folder + "/bone.005";
    // A 0 keeps the file and a 1 or 2 deletes it. File and bones_number are set anew on each pass,
    // since the pass before may have removed the one and has cleared the other.
    for (int64_t roll : {0, 1, 2}) {
        bones_number = 5;  // the ghost's death forgets it
        std::ofstream(bones) << "bones\n";
        fresh(plain_race, 0, 100, true, 0, mon2_PLAYER_GHOST);
        feed_random_values({99, roll});  // the drop level, then the bones
        kill();
        EXPECT_EQ(std::filesystem::exists(bones), roll == 0) << roll;
    }
    // None for bones number 0, and a missing file changes nothing.
    bones_number = 0;
    std::ofstream(bones) << "bones\n";
    fresh(plain_race, 0, 100, true, 0, mon2_PLAYER_GHOST);
    // A roll of 1 deletes the file when a number is set, so here its survival is due to bones
    // number 0 alone.
    feed_random_values({99, 1});
    kill();
    EXPECT_TRUE(std::filesystem::exists(bones));
    std::filesystem::remove(bones);
    bones_number = 5;
    fresh(plain_race, 0, 100, true, 0, mon2_PLAYER_GHOST);
    feed_random_values({99, 1});
    EXPECT_TRUE(kill());
}

TEST_F(MonsterDamage, FearIsKeptBrokenOrGained) {
    // Recovery rolls count from 1: a 2 takes 3 from fear 10 and leaves 7, and a 4 takes 5, which
    // ends fear 3. A new fright in a badly hurt monster lasts (11 - percent) * 5 plus a roll: 50
    // of 1000 is 5 percent, so 30 + 4 = 34.
    const struct {
        const char* what;
        uint32_t flags3;
        int hit_points, max, fear_before, damage;  // the hit points after the damage
        std::vector<int64_t> feed;
        int fear_after;
        int flag;  // -1 untouched
    } cases[] = {
        {"kept, less k", 0, 1000, 1000, 10, 5, {2}, 7, -1},
        {"broken", 0, 1000, 1000, 3, 5, {4, 9}, 0, 0},
        {"gained below a tenth", 0, 50, 1000, 0, 50, {4, 3}, (11 - 5) * 5 + 1 + 3, 1},
        {"gained by a mortal blow", 0, 40, 100, 0, 60, {0, 0, 2}, 21 + 2, 1},
        {"not without cause", 0, 100, 100, 0, 10, {0}, 0, -1},
        {"never when fearless", mon3_NO_FEAR, 100, 1000, 0, 50, {0, 0}, 0, -1},
        {"no maximum: no division", 0, 100, 0, 0, 10, {0, 3}, 11 * 5 + 1 + 3, 1},
    };
    // A blow of 60 that leaves 40 frightens from a base of 20, giving 20 + 3 = 23, while a blow of
    // 10 that leaves 100 does not. A maximum of 0 counts as 0 percent, giving 55 + 4 = 59.
    for (const auto& c : cases) {
        fresh(plain_race, 0, c.hit_points + c.damage, true, c.flags3);
        victim().max_hit_points = static_cast<int16_t>(c.max);
        victim().fear_counter = static_cast<uint8_t>(c.fear_before);
        victim().min_range = 4;
        bool fear = c.flag != 1;  // the opposite of what should be written; true when untouched
        feed_random_values(c.feed.data(), static_cast<int>(c.feed.size()));
        EXPECT_FALSE(damage_monster(slot, c.damage, &fear, nullptr)) << c.what;
        EXPECT_EQ(victim().fear_counter, c.fear_after) << c.what;
        EXPECT_EQ(fear, c.flag != 0) << c.what;
        EXPECT_EQ(victim().min_range, 0) << c.what;
    }
    // Without a flag to write, a fright still takes hold.
    fresh(plain_race, 0, 100);
    feed_random_values({0, 5});
    // With 1 of 100 hit points left, the percentage is 1 and the fright lasts 50 + 6 = 56.
    EXPECT_FALSE(damage_monster(slot, 99, nullptr, nullptr));
    EXPECT_EQ(victim().fear_counter, (11 - 1) * 5 + 1 + 5);
    // A death clears the flag.
    fresh(plain_race);
    bool fear = true;
    EXPECT_TRUE(damage_monster(slot, 500, &fear, nullptr));
    EXPECT_FALSE(fear);
}

// ---- What a death leaves -------------------------------------------------------------------

struct drop_tally {
    int items = 0, gold = 0;
};

class MonsterDeath : public MonsterDamage {
protected:
    // Counts object records and not their quantities, so two drops merged into one pile would
    // count once. The search reaches 4 grids out because drops need not all lie on the death grid.
    drop_tally tally() const {
        drop_tally t;
        for (const object& o : objects_near(row, column, 4)) (o.tval == tval_gold ? t.gold : t.items)++;
        return t;
    }
};

TEST_F(MonsterDeath, CarriedObjectsFallUnbroken) {
    fresh(plain_race);
    object flask;
    init_object_from_kind(&flask, find_kind_index(tval_potion, 1));
    ASSERT_NE(flask.kind, 0);
    ASSERT_NE(give_object_to_monster(slot, &flask), 0);
    object sword;
    init_object_from_kind(&sword, find_kind_index(tval_sword, 1));
    ASSERT_NE(give_object_to_monster(slot, &sword), 0);
    kill();
    const std::vector<object> dropped = objects_near(row, column, 3);
    ASSERT_EQ(dropped.size(), 2u);
    // A holder left here would still tie the object to the dead monster's slot. The count of 2
    // below rules out a lost or doubled object anywhere in the list.
    for (const object& o : dropped) EXPECT_EQ(o.held_monster, 0);
    EXPECT_EQ(object_count, 2);
}

TEST_F(MonsterDeath, DropCountsLevelsAndGoldByFlag) {
    // The plain gold cases are exact: 40 in 10 runs is 1 + 3 for the plus 5, and 40 in 5 runs is 2
    // + 6 for the plus 10. Item and percentage cases run on free rolls and get a range, such as 45
    // to 75 in 100 runs for sixty in a hundred.
    const struct {
        const char* what;
        uint32_t flags1;
        int race_level, depth;
        int runs;
        int fewest_items, most_items, fewest_gold, most_gold;  // over the runs
    } cases[] = {
        {"only gold, one", mon1_ONLY_GOLD | mon1_DROP_ONE, 10, 10, 20, 0, 0, 20, 20},
        {"only gold, one and plus 5", mon1_ONLY_GOLD | mon1_DROP_ONE | mon1_DROP_PLUS_5, 10, 10, 10, 0, 0, 40, 40},
        {"only gold, two and plus 10", mon1_ONLY_GOLD | mon1_DROP_TWO | mon1_DROP_PLUS_10, 10, 10, 5, 0, 0, 40, 40},
        {"only items, two", mon1_ONLY_ITEM | mon1_DROP_TWO, 10, 10, 20, 38, 40, 0, 0},
        {"plus 5 gives items nothing more", mon1_ONLY_ITEM | mon1_DROP_ONE | mon1_DROP_PLUS_5, 10, 10, 20, 19, 20, 0, 0},
        {"only items, shallow race deep down: some gold", mon1_ONLY_ITEM | mon1_DROP_ONE, 1, 50, 100, 2, 25, 75,
         98},
        {"great: no depth bonus", mon1_ONLY_ITEM | mon1_DROP_ONE | mon1_DROP_GREAT, 1, 50, 40, 38, 40, 0, 0},
        {"sixty in a hundred", mon1_ONLY_GOLD | mon1_DROP_60, 10, 10, 100, 0, 0, 45, 75},
        {"forty in a hundred", mon1_ONLY_GOLD | mon1_DROP_40, 10, 10, 100, 0, 0, 25, 55},
        {"nothing", 0, 10, 10, 20, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        player->current_depth = static_cast<int16_t>(c.depth);
        drop_tally total;
        for (int run = 0; run < c.runs; run++) {
            fresh(plain_race, c.flags1);
            // Written after fresh, which sets level 10. A race of level 1 at depth 50 has most of
            // its item drops turned to gold, 75 to 98 in 100, unless mon1_DROP_GREAT is set.
            monster_race_table[plain_race].level = static_cast<uint8_t>(c.race_level);
            kill();
            const drop_tally t = tally();
            total.items += t.items;
            total.gold += t.gold;
            // Shared state that a drop has to hand back: the generation level at the current depth
            // and no forced coin, or later objects would be made for the wrong level or as the
            // wrong metal.
            ASSERT_EQ(generation_level, c.depth) << c.what;
            ASSERT_EQ(forced_coin_kind, 0) << c.what;
        }
        EXPECT_GE(total.items, c.fewest_items) << c.what;
        EXPECT_LE(total.items, c.most_items) << c.what;
        EXPECT_GE(total.gold, c.fewest_gold) << c.what;
        EXPECT_LE(total.gold, c.most_gold) << c.what;
    }
}

TEST_F(MonsterDeath, HoardsLeaveTheirMetalAndChosenRacesTheirArtifacts) {
    const struct {
        int race, sval;
    } hoards[] = {{35, 1}, {67, 2}, {110, 4}, {192, 10}, {245, 11}};
    for (const auto& h : hoards) {
        EXPECT_EQ(coin_kind_for_race(h.race), find_kind_index(tval_gold, h.sval)) << h.race;
        fresh(h.race, mon1_ONLY_GOLD | mon1_DROP_TWO, 100, true, 0, 0, '$');
        kill();
        const std::vector<object> coins = objects_near(row, column, 4);
        ASSERT_FALSE(coins.empty()) << h.race;
        for (const object& o : coins) EXPECT_EQ(o.sval, h.sval) << h.race;
    }
    EXPECT_EQ(coin_kind_for_race(plain_race), 0);
    EXPECT_EQ(coin_kind_for_race(0), 0);
    EXPECT_EQ(coin_kind_for_race(100000), 0);
    // A "$" without a metal in its name chooses by level.
    reshape(plain_race, 10, 0, 0, 0, 0, '$');
    EXPECT_EQ(coin_kind_for_race(plain_race), 0);

    fresh(plain_race, mon1_DROP_CHOSEN);
    kill();
    std::vector<int> artifacts;
    for (const object& o : objects_near(row, column, 4)) artifacts.push_back(o.artifact);
    std::sort(artifacts.begin(), artifacts.end());
    EXPECT_EQ(artifacts, (std::vector<int>{51, 158}));
    // A kind missing from the files is reported and its drop skipped.
    object_kind_table[find_kind_index(21, 50)].sval = 49;
    fresh(plain_race, mon1_DROP_CHOSEN);
    kill();
    const std::vector<std::string> seen = new_messages();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "No object (21,50)"), seen.end());
    const std::vector<object> left = objects_near(row, column, 4);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].artifact, 51);
}

TEST_F(MonsterDeath, DropsReachTheLoreOnlyWhenSeenOrUnique) {
    const struct {
        bool visible, unique, recorded;
    } cases[] = {{true, false, true}, {false, false, false}, {false, true, true}};
    for (const auto& c : cases) {
        fresh(plain_race, mon1_ONLY_GOLD | mon1_DROP_TWO | (c.unique ? mon1_UNIQUE : 0), 100, c.visible);
        // Cleared after fresh, so that the flag checked below comes from the death itself. It is
        // set in all three cases, though the two gold drops reach the lore in only two of them.
        player->subwindow_flags = 0;
        kill();
        EXPECT_EQ(lore_record(plain_race)->gold_drops, c.recorded ? 2 : 0);
        EXPECT_TRUE(player->subwindow_flags & window_monster_list);
    }
}

TEST_F(MonsterDeath, UniqueKillNotes) {
    const struct {
        uint32_t flags2, flags3;
        const char* note;
    } cases[] = {
        {0, 0, "Killed Tipsy lamplighter"},
        {0, mon3_UNDEAD, "Destroyed Tipsy lamplighter"},
        {mon2_PLAYER_GHOST, 0, "Destroyed Casper, the Tipsy lamplighter"},
    };
    std::snprintf(ghost_name, sizeof ghost_name, "%s", "casper");
    for (const auto& c : cases) {
        // The victim is unseen, so the note must be written whether or not the kill was witnessed.
        // The ghost's own name is put before the race with a capital, turning casper into Casper.
        fresh(plain_race, mon1_UNIQUE, 100, false, c.flags3, c.flags2);
        kill();
        const int n = count_notes();
        ASSERT_GT(n, 0);
        EXPECT_STREQ(note_list[n - 1].text, c.note);
        EXPECT_EQ(note_list[n - 1].kind, note_kind_unique);
        EXPECT_EQ(note_list[n - 1].depth, player->current_depth);
    }
    // A plain monster writes none.
    const int before = count_notes();
    fresh(plain_race);
    kill();
    EXPECT_EQ(count_notes(), before);
}

TEST_F(MonsterDeath, QuestsStaircasesAndTheWinningKill) {
    // The level is written after fresh because it ties the monster to its quest: it has to equal a
    // level in quest_list for the death to close that entry.
    const auto questor = [this](int level) {
        fresh(plain_race, mon1_QUESTOR | mon1_UNIQUE);
        monster_race_table[plain_race].level = static_cast<uint8_t>(level);
    };
    // An earlier quest: a staircase where it fell.
    quest_list[0].level = 99;
    // A quest is open while its level is not 0. With 100 still open, the death at 99 is not the
    // last one, so it brings a staircase and not the victory.
    quest_list[1].level = 100;
    questor(99);
    kill();
    EXPECT_EQ(quest_list[0].level, 0);
    EXPECT_EQ(cave_feature[layer_index(row, column)], feat_down_staircase);
    EXPECT_TRUE(player->update_flags & update_recompute_view);
    std::vector<std::string> seen = new_messages();
    EXPECT_EQ(seen.back(), "A magical staircase appears...");
    EXPECT_EQ(player->game_won, 0);
    // On a staircase already: a grid nearby.
    quest_list[0].level = 99;
    questor(99);
    // Overwrites the down staircase left by the first part, so the single one counted below must
    // be new.
    set_grid_feature(row, column, feat_up_staircase);
    kill();
    EXPECT_EQ(cave_feature[layer_index(row, column)], feat_up_staircase);
    int stairs = 0;
    for (int y = row - 10; y <= row + 10; y++)
        for (int x = column - 10; x <= column + 10; x++) stairs += cave_feature[layer_index(y, x)] == feat_down_staircase;
    EXPECT_EQ(stairs, 1);
    // Where an artifact lies: a grid nearby, the artifact left where it was.
    quest_list[0].level = 99;
    questor(99);
    set_grid_feature(row, column, feat_floor);
    object relic;
    init_object_from_kind(&relic, find_kind_index(21, 50));
    relic.artifact = 158;
    ASSERT_NE(add_to_floor_pile(row, column, &relic), 0);
    kill();
    EXPECT_EQ(cave_feature[layer_index(row, column)], feat_floor);
    EXPECT_TRUE(pile_holds_artifact(row, column));
    stairs = 0;
    for (int y = row - 10; y <= row + 10; y++)
        for (int x = column - 10; x <= column + 10; x++) stairs += cave_feature[layer_index(y, x)] == feat_down_staircase;
    EXPECT_EQ(stairs, 2);  // the earlier one is still there
    // A level where nothing can take it: no staircase, the quest still done.
    quest_list[0].level = 99;
    questor(99);
    // Done after the victim is placed. With permanent rock everywhere, even under it, the search
    // for a grid has to give up and leave the level unchanged.
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) set_grid_feature(y, x, feat_permanent);
    kill();
    EXPECT_EQ(quest_list[0].level, 0);
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) ASSERT_EQ(cave_feature[layer_index(y, x)], feat_permanent);
    // The last quest wins the game: three messages and no staircase.
    for (int y = room_first_row; y <= room_last_row; y++)
        for (int x = room_first_column; x <= room_last_column; x++) set_grid_feature(y, x, feat_floor);
    // The entry for 99 was closed above and not opened again, so this death ends the last open
    // quest.
    questor(100);
    kill();
    EXPECT_EQ(quest_list[1].level, 0);
    EXPECT_EQ(player->game_won, 1);
    EXPECT_TRUE(player->redraw_flags & redraw_title);
    seen = new_messages();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()),
              (std::vector<std::string>{"*** CONGRATULATIONS ***", "You have won the game!",
                                        "You may retire (commit suicide) when you are ready."}));
    EXPECT_EQ(cave_feature[layer_index(row, column)], feat_floor);
}

}  // namespace
