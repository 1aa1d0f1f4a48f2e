// What a new character gets without choosing: a clean record and world, hit points, body,
// history and social rank, the rollers' gold, and the starting kit worn where it fits.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "birth_fixture.h"
#include "data/chosen_records.h"
#include "data/monster_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "game/game_state.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "screens/birth_body.h"
#include "screens/birth_stats.h"
#include "screens/notes.h"

namespace {

// The fixture starts each test with an empty inventory and adds helpers to the birth fixture:
// running through each race and class, stocking the pack by hand, and summing up history lines and
// weight for comparison. Most tests choose a character, reseed the generator, call one birth step
// and check the player record, often over many seeds because the results are random. Tests that
// repeat a step within one run clear the inventory and player again themselves, and must then
// choose again, since clearing the player also loses the choice.
class BirthBody : public BirthTest {
protected:
    void SetUp() override {
        BirthTest::SetUp();
        for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
    }
    // Every race and class pair, chosen.
    template <typename F>
    void for_every_pair(F f) {
        for (int race = 0; race < limits->p_race_count; race++)
            for (int cls = 0; cls < limits->p_class_count; cls++) {
                // The arguments are sex, race and class; sex stays at 1 here.
                choose(1, race, cls);
                f(race, cls);
            }
    }
    // Each line is followed by a bar even when empty, so a blank history reads "||||" and a gap
    // between lines would show.
    static std::string history() {
        std::string text;
        for (const char* line : player->history_lines) text += std::string(line) + "|";
        return text;
    }
    // Puts a known object of the library kind into the first free pack slot.
    static object& pack(int tval, int sval, int number = 1) {
        // Nothing is merged: two calls with the same kind fill two slots, which the sword test
        // relies on.
        int slot = 0;
        while (inventory[slot].kind) slot++;
        object& obj = inventory[slot];
        init_object_from_kind(&obj, find_kind_index(tval, sval));
        obj.number = static_cast<uint8_t>(number);
        // The object is placed directly, so the weight and the pack count must be kept in step
        // here. An object's weight is that of a single piece, hence the multiplication.
        player->carried_weight = static_cast<int16_t>(player->carried_weight + obj.weight * number);
        player->pack_count++;
        return obj;
    }
    // Pack and worn slots share one array, so moving an item from one to the other must leave this
    // sum unchanged.
    static int carried_weight_of_all() {
        int weight = 0;
        for (int slot = 0; slot < inventory_size; slot++) weight += inventory[slot].weight * inventory[slot].number;
        return weight;
    }
};

TEST_F(BirthBody, TheHitPointTableGrowsEveryLevelAndEndsOnItsFormula) {
    for_every_pair([](int race, int cls) {
        // The race and class dice add up to the size used for the first level and in the closing
        // formula.
        const int h = p_race_table[race].hit_die + p_class_table[cls].hit_die;
        for (uint32_t seed = 1; seed <= 15; seed++) {
            // Mixing race and class into the seed gives different pairs different draws.
            reseed(seed * 101 + race * 7 + cls);
            roll_hit_point_table();
            ASSERT_EQ(player->hit_die_size, h);
            ASSERT_EQ(player->character_level, 1);
            ASSERT_EQ(player->highest_level, 1);
            ASSERT_EQ(player->hit_points_max, h);
            ASSERT_EQ(player->hit_point_rolls[1], h);
            for (int level = 2; level <= player_level_max; level++)
                ASSERT_GE(player->hit_point_rolls[level], player->hit_point_rolls[level - 1] + 1)
                    << "race " << race << " class " << cls << " level " << level;
            // Only the path between is random: level 50 has a fixed value. For a die of 19 it is
            // 19 + 51 * 20 / 2 = 529; for 20 it is 20 + 1071 / 2 = 555, with the half dropped.
            ASSERT_EQ(player->hit_point_rolls[50], h + (51 * (h + 1)) / 2);
        }
    });
}

TEST_F(BirthBody, AgeHeightAndWeightComeFromTheRaceAndSex) {
    for (int race = 0; race < limits->p_race_count; race++) {
        const p_race& r = p_race_table[race];
        for (int sex = 0; sex < 2; sex++) {
            choose(sex, race, 0);
            long heights = 0;
            for (uint32_t seed = 1; seed <= 200; seed++) {
                reseed(seed);
                roll_age_height_weight();
                // The age adds at least one year to the base and at most the race's whole range.
                ASSERT_GE(player->age_years, r.base_age + 1);
                ASSERT_LE(player->age_years, r.base_age + r.age_range);
                heights += player->height_inches;
            }
            const int mean = sex ? r.male_height : r.female_height;
            const int spread = sex ? r.male_height_range : r.female_height_range;
            // Single heights are not bounded here, only their average over 200 rolls. A range of 6
            // allows the average to be 4 off the race's figure.
            EXPECT_NEAR(heights / 200.0, mean, spread / 2.0 + 1) << race << " " << sex;
        }
    }
    // Any other sex keeps height and weight.
    player->sex_index = 2;
    // Values that no roll has just produced show that the call left them alone.
    player->height_inches = 50;
    player->weight_pounds = 77;
    roll_age_height_weight();
    EXPECT_EQ(player->height_inches, 50);
    EXPECT_EQ(player->weight_pounds, 77);
}

TEST_F(BirthBody, HistoriesKeepWithinTheirLinesAndTheSocialRankWithinItsRange) {
    std::set<int> ranks;
    for (int race = 0; race < limits->p_race_count; race++) {
        choose(0, race, 0);
        for (uint32_t seed = 1; seed <= 60; seed++) {
            reseed(seed + 1000 * race);
            build_background_history();
            ASSERT_GE(player->social_rank, 1);
            ASSERT_LE(player->social_rank, 100);
            ranks.insert(player->social_rank);
            ASSERT_NE(player->history_lines[0][0], '\0') << race;
            // Once an empty line has been seen, each later one must be empty as well, so the text
            // fills the lines from the top without gaps.
            bool ended = false;
            for (const char* line : player->history_lines) {
                const size_t length = std::strlen(line);
                ASSERT_LT(length, static_cast<size_t>(history_line_width));
                if (!length) {
                    ended = true;
                    continue;
                }
                ASSERT_FALSE(ended) << "a gap in " << history();
                // Both ends can be read because empty lines were passed over above.
                ASSERT_NE(line[0], ' ');
                ASSERT_NE(line[length - 1], ' ');
            }
        }
    }
    // Staying within 1 to 100 would also hold for a constant rank; more than twenty different
    // values show that it varies.
    EXPECT_GT(ranks.size(), 20u);
}

TEST_F(BirthBody, AHistoryThatFitsOneLineFillsOnlyTheFirst) {
    // A chart of one short entry that ends the history.
    int short_entry = -1;
    // Takes the first entry under 50 characters, short enough to need no wrapping.
    for (int e = 0; e < limits->p_hist_count && short_entry < 0; e++)
        if (std::strlen(get_record_text(data_p_hist, p_hist_table[e].text)) < 50) short_entry = e;
    ASSERT_GE(short_entry, 0);
    // The short entry is copied to the front of the table and made a chart of its own: next chart
    // 0 ends the history after it, a roll of 100 makes it fit whatever is drawn, and a social
    // bonus of 50 counts as none.
    p_hist_table[0] = p_hist_table[short_entry];
    p_hist_table[0].chart = 200;
    p_hist_table[0].next_chart = 0;
    p_hist_table[0].roll = 100;
    p_hist_table[0].social_bonus = 50;
    choose(0, 0, 0);
    p_race_table[0].history_chart = 200;
    build_background_history();
    std::string text = get_record_text(data_p_hist, p_hist_table[short_entry].text);
    // Wrapping drops the spaces at the start of a text, so the expected text must lose them too.
    EXPECT_EQ(std::string(player->history_lines[0]), text.substr(text.find_first_not_of(' ')));
    // From the first bar onwards only bars may follow, which means the other three lines are
    // empty.
    EXPECT_EQ(history().substr(history().find('|')), "||||");
    EXPECT_GE(player->social_rank, 1);
    EXPECT_LE(player->social_rank, 4);  // no bonus: the rank as drawn
}

TEST_F(BirthBody, BrokenChartsEndTheHistory) {
    choose(0, 0, 0);
    // A chart nothing belongs to.
    p_race_table[0].history_chart = 250;
    build_background_history();
    EXPECT_EQ(history(), "||||");
    // Charts that lead round in a ring.
    p_race_table[0].history_chart = p_hist_table[0].chart;
    // Each entry now leads back to its own chart, so the chain never reaches the 0 that ends it.
    // The builder has to stop by itself, and still leave some text and a rank within range.
    for (int e = 0; e < limits->p_hist_count; e++) p_hist_table[e].next_chart = p_hist_table[e].chart;
    build_background_history();
    EXPECT_NE(player->history_lines[0][0], '\0');
    EXPECT_GE(player->social_rank, 1);
    EXPECT_LE(player->social_rank, 100);
}

TEST_F(BirthBody, HistoryTextsBreakBetweenWordsAndLongWordsAreCut) {
    const std::string word59(59, 'a'), word70(70, 'b');
    // A line holds at most 59 characters. In the last case 239 letters fill four lines of 59,
    // which is 236, and the remaining three are dropped.
    const struct {
        std::string text;
        std::string lines;  // the four lines, each followed by '|'
    } cases[] = {
        {"  Short.  ", "Short.||||"},
        {std::string(59, 'x'), std::string(59, 'x') + "||||"},
        // 60 characters: the break goes before the last word.
        {std::string(50, 'x') + " " + std::string(9, 'y'), std::string(50, 'x') + "|" + std::string(9, 'y') + "|||"},
        // The space at the 60th character is the last one that may break.
        {word59 + " tail", word59 + "|tail|||"},
        // No space within 60 characters: cut hard at 59.
        {word70 + " end", std::string(59, 'b') + "|" + std::string(11, 'b') + " end|||"},
        // Spaces at a break are dropped on both sides.
        {std::string(40, 'c') + "     " + std::string(30, 'd'), std::string(40, 'c') + "|" + std::string(30, 'd') + "|||"},
        // At most four lines: the rest is dropped.
        {word59 + " " + word59 + " " + word59 + " " + word59 + " more", word59 + "|" + word59 + "|" + word59 + "|" + word59 + "|"},
        {std::string(239, 'z'), std::string(59, 'z') + "|" + std::string(59, 'z') + "|" + std::string(59, 'z') + "|" +
                                    std::string(59, 'z') + "|"},
    };
    for (const auto& c : cases) {
        // The wrapper is called directly, so the cases do not depend on any chart. Each one must
        // also clear what the longer text before it left in the lower lines.
        wrap_history_text(c.text.c_str());
        EXPECT_EQ(history(), c.lines) << c.text;
    }
}

TEST_F(BirthBody, TheRollersGoldFollowsRankStatsAndSexAndNeverFallsBelowAHundred) {
    // Above 18 the cost goes in steps: 19 and 37 take 150 each, 38 and 67 take 200, 68 takes 300.
    // With 20 for the 10, the fourth case loses 1020 from at most 700, so it ends at the minimum.
    const struct {
        int16_t stats[stat_count];
        int social;
        int sex;
        long lowest, highest;
    } cases[] = {
        // 301 + 6 x rank + up to 99, then 10 x (8 - s) for each stat up to 18.
        {{8, 8, 8, 8, 8, 8}, 10, 1, 361, 460},
        {{3, 3, 3, 3, 3, 3}, 1, 1, 307 + 300, 406 + 300},
        {{18, 18, 18, 18, 18, 18}, 100, 1, 901 - 600, 1000 - 600},
        {{19, 37, 38, 67, 68, 10}, 50, 1, 601 - 150 - 150 - 200 - 200 - 300 - 20, 700 - 1020},
        // Never below 100, and the female bonus on top.
        {{118, 118, 118, 118, 118, 118}, 1, 1, 100, 100},
        {{118, 118, 118, 118, 118, 118}, 1, 0, 150, 150},
        {{8, 8, 8, 8, 8, 8}, 10, 0, 411, 510},
    };
    for (const auto& c : cases) {
        std::set<long> seen;
        for (uint32_t seed = 1; seed <= 100; seed++) {
            reseed(seed);
            // The stats are written straight into the rolled values, so the gold depends only on
            // this case and the seed.
            std::memcpy(rolled_stats, c.stats, sizeof rolled_stats);
            player->social_rank = static_cast<int16_t>(c.social);
            player->sex_index = static_cast<uint8_t>(c.sex);
            roll_starting_gold();
            seen.insert(player->gold_pieces);
        }
        // The bonus for sex 0 is added after the minimum is applied, so the least that character
        // can have is 150, not 100.
        const long floor = 100L + (c.sex ? 0 : 50);
        // The set is sorted, so its first and last members are the least and most gold seen.
        // Bounds below the floor are raised to it: -419 and -320 in the fourth case both become
        // 100.
        EXPECT_GE(*seen.begin(), std::max(c.lowest, floor)) << c.social;
        EXPECT_LE(*seen.rbegin(), std::max(c.highest, floor)) << c.social;
        // A hundred draws from a hundred amounts give about 63 different ones on average, so 40
        // leaves room for chance. Where even the highest sum is below the floor, each seed must
        // give the same gold.
        if (c.highest > floor)
            EXPECT_GT(seen.size(), 40u) << c.social;  // the hundred random pieces
        else
            EXPECT_EQ(seen.size(), 1u) << c.social;
    }
}

TEST_F(BirthBody, TheKitIsInRangeKnownAndWornAndItsWeightIsCarried) {
    const int food = find_kind_index(80, 35), torch = find_kind_index(39, 0);
    // Kind 0 means that no such object exists, and it also marks an empty slot, so the counts
    // below would mean nothing.
    ASSERT_NE(food, 0);
    ASSERT_NE(torch, 0);
    std::set<int> fuels;
    for (int cls = 0; cls < limits->p_class_count; cls++) {
        for (uint32_t seed = 1; seed <= 25; seed++) {
            for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
            *player = {};
            choose(1, 0, cls);
            // Giving the kit marks its kinds as aware and seen. Without a fresh table in each
            // round, the marks of an earlier one would let those checks pass.
            std::copy(library_kinds.begin(), library_kinds.end(), object_kind_table);
            reseed(seed * 13 + cls);
            give_starting_kit();

            // Counts run over worn and carried slots together, so the torch in hand is included in
            // the 3 to 7 torches.
            int counts[1024] = {};
            for (int slot = 0; slot < inventory_size; slot++) {
                const object& obj = inventory[slot];
                if (!obj.kind) continue;
                ASSERT_LT(obj.kind, 1024);
                counts[obj.kind] += obj.number;
                ASSERT_TRUE(obj.ident & ident_known);
                ASSERT_TRUE(obj.ident & ident_fully_known);
                ASSERT_TRUE(object_kind_table[obj.kind].aware);
                ASSERT_TRUE(object_kind_table[obj.kind].seen);
            }
            ASSERT_GE(counts[food], 3);
            ASSERT_LE(counts[food], 7);
            ASSERT_GE(counts[torch], 3);
            ASSERT_LE(counts[torch], 7);
            // The torch in hand burns as the pack's spares do.
            ASSERT_EQ(inventory[slot_light].kind, torch);
            ASSERT_EQ(inventory[slot_light].number, 1);
            // Fuel varies from kit to kit, so the values are gathered over all classes and seeds
            // and compared once at the end.
            fuels.insert(inventory[slot_light].pval);
            for (const class_start_item& entry : p_class_table[cls].start_items) {
                if (!entry.tval) continue;
                const int kind = find_kind_index(entry.tval, entry.sval);
                ASSERT_NE(kind, 0);
                // The total must lie within the entry's own range, wherever the pieces ended up.
                ASSERT_GE(counts[kind], entry.min) << cls;
                ASSERT_LE(counts[kind], entry.max) << cls;
            }
            ASSERT_EQ(player->carried_weight, carried_weight_of_all()) << cls;
            int worn = 0, packed = 0;
            // Both counters go by occupied slots and not by pieces: a stack of five adds one.
            for (int slot = slot_weapon; slot < inventory_size; slot++) worn += inventory[slot].kind != 0;
            for (int slot = 0; slot < pack_slot_count; slot++) packed += inventory[slot].kind != 0;
            ASSERT_EQ(player->equipment_count, worn);
            ASSERT_EQ(player->pack_count, packed);
        }
    }
    // Exact equality checks both ways: each of the five steps of 500 turns up, and nothing else
    // does.
    EXPECT_EQ(fuels, (std::set<int>{1500, 2000, 2500, 3000, 3500}));
}

TEST_F(BirthBody, ABowAndItsArrowsBothGoToTheirSlotsTheArrowsWhole) {
    choose(1, 0, 4);  // the Waywarden: a bow and 25-35 arrows
    give_starting_kit();
    EXPECT_EQ(inventory[slot_bow].tval, 19);
    EXPECT_EQ(inventory[slot_bow].number, 1);
    // Torches are split, with one in hand and the rest in the pack, but arrows move as a whole
    // stack, so none may remain among the pack slots.
    EXPECT_EQ(inventory[quiver_first_slot].tval, 17);
    EXPECT_GE(inventory[quiver_first_slot].number, 25);
    EXPECT_LE(inventory[quiver_first_slot].number, 35);
    for (int slot = 0; slot < pack_slot_count; slot++) EXPECT_NE(inventory[slot].tval, 17) << slot;
    EXPECT_EQ(player->carried_weight, carried_weight_of_all());
    EXPECT_EQ(player->quiver_slots_used, 1);  // the arrows take a pack slot's room
}

TEST_F(BirthBody, ASecondRingGoesOnTheOtherHandOnlyWhenOneIsTaken) {
    choose(1, 0, 0);
    pack(45, 0);
    wield_starting_kit();
    // Either hand will do; what matters is that a single ring does not count for both.
    const int rings = (inventory[slot_left_ring].kind != 0) + (inventory[slot_right_ring].kind != 0);
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(player->equipment_count, 1);

    for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
    *player = {};
    choose(1, 0, 0);
    pack(45, 0);
    pack(45, 1);
    // The rings are of two different kinds. The first takes one hand, the second finds it taken
    // and goes to the other, and the pack is left empty.
    wield_starting_kit();
    EXPECT_NE(inventory[slot_left_ring].kind, 0);
    EXPECT_NE(inventory[slot_right_ring].kind, 0);
    EXPECT_EQ(inventory[0].kind, 0);
    EXPECT_EQ(player->equipment_count, 2);
}

TEST_F(BirthBody, WearingLeavesWhatHasNoFreeSlotInThePack) {
    choose(1, 0, 0);
    // Two separate entries of the same sword compete for one weapon slot. The first is wielded and
    // the second has to stay in the pack.
    pack(23, 8);
    pack(23, 8);
    pack(80, 35, 4);
    wield_starting_kit();
    EXPECT_NE(inventory[slot_weapon].kind, 0);
    int swords = 0;
    for (int slot = 0; slot < pack_slot_count; slot++) swords += inventory[slot].tval == 23;
    EXPECT_EQ(swords, 1);
    // Food is never worn.
    int food = 0;
    // Pieces are added up, not slots, so a stack that lost one to wearing would show as 3.
    for (int slot = 0; slot < pack_slot_count; slot++) food += inventory[slot].tval == 80 ? inventory[slot].number : 0;
    EXPECT_EQ(food, 4);
}

TEST_F(BirthBody, AStartEntryWithoutAKindIsSkipped) {
    choose(1, 0, 0);
    p_class& sellsword = p_class_table[0];
    // The numbers are tval, sval, least and most. The lookup finds no kind for 23 and 250, so it
    // logs a message and the entry yields nothing.
    sellsword.start_items[0] = {23, 250, 1, 1};  // no such sword
    sellsword.start_items[1].tval = 0;           // an empty entry
    run("", give_starting_kit);
    EXPECT_STREQ(get_logged_message_text(0), "No object (23,250)");
    // The entries after them still come: the potions and scrolls of the class.
    std::set<int> kinds;
    for (int slot = 0; slot < inventory_size; slot++)
        if (inventory[slot].kind) kinds.insert(inventory[slot].tval);
    // The set holds tvals: 39 and 80 are the torches and food, 70 and 75 come from the class's
    // later entries. The absence of 23 shows that no sword was given in place of the missing one.
    EXPECT_EQ(kinds, (std::set<int>{39, 70, 75, 80}));
}

TEST_F(BirthBody, ClearingThePlayerResetsTheWorldANewLifeStartsWithout) {
    ASSERT_NE(quest_list, nullptr);
    for (int q = 0; q < quest_count; q++) quest_list[q].level = 5 + q;
    // Sex, race and class are all nonzero, so keeping them can be told apart from clearing them.
    choose(1, 4, 6);
    player->gold_pieces = 999;
    player->experience_points = 1234;
    player->hit_points_now = 17;
    player->learned_specialties[3] = 4;
    // One low and one high slot, to show that the clearing covers more than the front of the
    // inventory.
    inventory[5].kind = 9;
    inventory[40].kind = 9;
    artifact_table[3].created = 1;
    object_kind_table[7].aware = 1;
    object_kind_table[7].tried = 1;
    int unique = -1, common = -1;
    // Finds the first unique and the first ordinary race, since the two are reset to different
    // limits: 1 for a unique, 100 for the others.
    for (int r = 1; r < limits->monster_race_count; r++) {
        const bool is_unique = monster_race_table[r].flags1 & mon1_UNIQUE;
        if (is_unique && unique < 0) unique = r;
        if (!is_unique && common < 0) common = r;
    }
    ASSERT_GT(unique, 0);
    ASSERT_GT(common, 0);
    // A limit of 0 keeps a unique from appearing again; a new life must bring it back.
    monster_race_table[unique].max_num = 0;
    monster_race_table[unique].cur_num = 1;
    monster_race_table[common].max_num = 7;
    lore_record(common)->life_kills = 12;
    lore_record(common)->total_kills = 30;
    note_list[0].turn = 5;
    note_list[1].turn = 6;

    // With false the choice of sex, race and class survives while the rest of the record is reset;
    // the call with true at the end clears the choice as well.
    clear_player_record(false);
    EXPECT_EQ(player->sex_index, 1);
    EXPECT_EQ(player->race_index, 4);
    EXPECT_EQ(player->class_index, 6);
    EXPECT_EQ(player->gold_pieces, 0);
    EXPECT_EQ(player->experience_points, 0);
    EXPECT_EQ(player->hit_points_now, 0);
    // Nourishment is one of the fields that do not start at zero.
    EXPECT_EQ(player->nourishment, 9999);
    for (uint8_t specialty : player->learned_specialties) EXPECT_EQ(specialty, 255);
    EXPECT_EQ(inventory[5].kind, 0);
    EXPECT_EQ(inventory[40].kind, 0);
    EXPECT_EQ(artifact_table[3].created, 0u);
    EXPECT_EQ(object_kind_table[7].aware, 0);
    EXPECT_EQ(object_kind_table[7].tried, 0);
    EXPECT_EQ(monster_race_table[unique].max_num, 1);
    EXPECT_EQ(monster_race_table[unique].cur_num, 0);
    EXPECT_EQ(monster_race_table[common].max_num, 100);
    EXPECT_EQ(lore_record(common)->life_kills, 0);
    EXPECT_EQ(lore_record(common)->total_kills, 30);  // kept over all lives
    // The quests do not keep the levels 5 to 8 given above: the first two return to 99 and 100,
    // the next two to 0.
    EXPECT_EQ(quest_list[0].level, 99);
    EXPECT_EQ(quest_list[1].level, 100);
    EXPECT_EQ(quest_list[2].level, 0);
    EXPECT_EQ(quest_list[3].level, 0);
    EXPECT_EQ(count_notes(), 0);

    clear_player_record(true);
    EXPECT_EQ(player->sex_index, 0);
    EXPECT_EQ(player->race_index, 0);
    EXPECT_EQ(player->class_index, 0);
}

}  // namespace
