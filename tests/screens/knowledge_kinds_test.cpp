// What each knowledge browser lists and how, and the knowledge menu's rows, on small tables
// made here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "interface/key_buttons.h"
#include "interface/options.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "objects/object_record.h"
#include "objects/squelch_menus.h"
#include "screen_fixture.h"
#include "screens/knowledge_menu.h"
#include "screens/options_menu.h"

namespace {

// Names at the offsets the records use.
const char names[] = "\0Grip\0Snaga\0Bolg\0Cave orc\0Azog\0Blade\0Sword\0Arrow\0Bolt\0Flask";
// Each offset is the previous one plus the name's length and its zero byte: Snaga is at 1 + 4 + 1
// = 6. A name inserted in the middle shifts every offset after it. The leading zero byte keeps
// offset 0 for records without a name.
constexpr uint32_t n_grip = 1, n_snaga = 6, n_bolg = 12, n_cave = 17, n_azog = 26, n_blade = 31, n_sword = 37,
                   n_arrow = 43, n_bolt = 49, n_flask = 54;

// Swaps the global record tables for small arrays of its own and puts the old pointers back
// afterwards. The tests fill in just the fields they need; the rest start as zero.
class KnowledgeKinds : public ScreenTest {
protected:
    limits_record sizes{};
    limits_record* saved_limits = nullptr;
    monster_race races[6]{};
    race_lore lore[6]{};
    artifact artifacts[4]{};
    ego_item egos[2]{};
    object_kind kinds[6]{};
    monster_race* saved_races = nullptr;
    race_lore* saved_lore = nullptr;
    artifact* saved_artifacts = nullptr;
    ego_item* saved_egos = nullptr;
    object_kind* saved_kinds = nullptr;
    object* saved_objects = nullptr;
    // A copy of every header, not just those SetUp changes, so a test may alter others, as the
    // flavour check does.
    data_file_header saved_headers[data_file_kind_count]{};

    void SetUp() override {
        ScreenTest::SetUp();
        saved_limits = limits;
        sizes = {};
        // These counts must match the array sizes above, since they tell the code under test how
        // many records there are.
        sizes.monster_race_count = 6;
        sizes.artifact_count = 4;
        sizes.ego_item_count = 2;
        sizes.object_kind_count = 6;
        limits = &sizes;
        // The comma runs left to right: the old pointer is saved before it is replaced.
        saved_races = monster_race_table, monster_race_table = races;
        saved_lore = monster_lore, monster_lore = lore;
        saved_artifacts = artifact_table, artifact_table = artifacts;
        saved_egos = ego_item_table, ego_item_table = egos;
        saved_kinds = object_kind_table, object_kind_table = kinds;
        saved_objects = object_list, object_list = nullptr;
        std::copy(std::begin(data_file_headers), std::end(data_file_headers), saved_headers);
        // All four kinds share one block of names. The cast is there for the pointer's type; the
        // array is const and must never be written through it.
        for (data_file_id f : {data_monster, data_artifact, data_ego_item, data_object}) {
            data_file_headers[f].names = const_cast<char*>(names);
            data_file_headers[f].name_size = sizeof names;
        }
        // 1 Grip (unique orc, level 5), 2 Snaga (orc 3), 3 Bolg (unique orc 2), 4 Cave orc (orc 1),
        // 5 Azog (unique 'h' 9, never seen).
        const struct {
            uint32_t name;
            char symbol;
            bool unique;
            uint8_t level;
            int16_t seen;
        } rows[] = {{0, 'o', false, 0, 1}, {n_grip, 'o', true, 5, 1}, {n_snaga, 'o', false, 3, 1},
                    {n_bolg, 'o', true, 2, 1}, {n_cave, 'o', false, 1, 1}, {n_azog, 'h', true, 9, 0}};
        // Race 0 has sightings as well but no name, and the tally in the first test shows that it
        // is not counted.
        for (int i = 0; i < 6; i++) {
            races[i].name = rows[i].name;
            races[i].default_char = static_cast<uint8_t>(rows[i].symbol);
            races[i].flags1 = rows[i].unique ? mon1_UNIQUE : 0;
            races[i].level = rows[i].level;
            lore[i].sightings = rows[i].seen;
        }
    }
    void TearDown() override {
        // The arrays are members of the fixture, so the globals must stop pointing at them before
        // it is destroyed. The base class is torn down last, as it was set up first.
        std::copy(std::begin(saved_headers), std::end(saved_headers), data_file_headers);
        object_list = saved_objects;
        object_kind_table = saved_kinds;
        ego_item_table = saved_egos;
        artifact_table = saved_artifacts;
        monster_lore = saved_lore;
        monster_race_table = saved_races;
        limits = saved_limits;
        ScreenTest::TearDown();
    }
    static std::string row(const std::string& dump, int r, bool coloured = false) {
        std::string s = dump_row(dump, r, coloured);
        return s.erase(s.find_last_not_of(' ') + 1);
    }
};

TEST_F(KnowledgeKinds, MonstersStandUnderUniquesAndTheirSymbolInLevelOrder) {
    EXPECT_EQ(tally_known_monsters(), 6);  // two uniques twice, two others once
    std::string dump = run_keys_through_term("", show_monster_knowledge);
    // The left pane names the groups and the right one lists the members of Uniques, by level:
    // Bolg at 2, then Grip at 5. Grip is on the row of "Orcs" by position only.
    EXPECT_EQ(row(dump, 6).substr(0, 15), "Uniques  | Bolg");
    EXPECT_EQ(row(dump, 7).substr(0, 15), "Orcs     | Grip");
    EXPECT_EQ(row(dump, 21), "         | 2 known uniques, 0 slain.");
    dump = run_keys_through_term("6", show_monster_knowledge);
    EXPECT_EQ(row(dump, 6).substr(70), " dead");
    EXPECT_EQ(row(dump, 7).substr(0, 15), "Orcs     | Grip") << "the member cursor moved, not the group";
    dump = run_keys_through_term("2", show_monster_knowledge);
    // Levels 1, 2, 3 and 5: the uniques stand among the other orcs by level, not apart from them.
    const char* orcs[] = {"Cave orc", "Bolg", "Snaga", "Grip"};
    for (int i = 0; i < 4; i++) EXPECT_EQ(row(dump, 6 + i).substr(11, std::strlen(orcs[i])), orcs[i]) << i;
    EXPECT_EQ(row(dump, 21), "         | Creatures slain: 0/0 (in group/in total)");

    // The option adds Azog, who was never seen, in two groups: 6 + 2 = 8.
    options->option_values[opt_cheat_know] = 1;
    EXPECT_EQ(tally_known_monsters(), 8) << "Azog, unseen, under Uniques and Hominids";
}

TEST_F(KnowledgeKinds, ArtifactsNeedACreationAndNoUnidentifiedCopyOnTheLevel) {
    artifacts[1] = {};
    artifacts[1].name = n_blade;
    artifacts[1].created = 1;
    artifacts[2].name = n_sword;  // never made
    artifacts[3].created = 1;     // no name
    int list[4] = {};
    // Artifact 1 alone has both a name and a creation mark; 2 was never made and 3 has no name.
    EXPECT_EQ(list_known_artifacts(list), 1);
    EXPECT_EQ(list[0], 1);
    object lying[3]{};
    lying[2].kind = 1;
    lying[2].artifact = 1;
    object_list = lying;
    // limits points at sizes, so this takes effect at once. It must cover slot 2, where the copy
    // lies, and not exceed the three objects of the array.
    sizes.level_object_max = 3;
    // With a null list the function just counts.
    EXPECT_EQ(list_known_artifacts(nullptr), 0) << "unidentified on the level";
    lying[2].ident = ident_known;
    EXPECT_EQ(list_known_artifacts(nullptr), 1);
    options->option_values[opt_cheat_xtra] = 1;
    lying[2].ident = 0;
    // The option admits both the artifact never made and the one whose copy is unidentified; the
    // nameless one stays out.
    EXPECT_EQ(list_known_artifacts(nullptr), 2);
    // Without an object kind of its tval and sval the row still names it.
    artifacts[1].tval = 23;
    artifacts[1].sval = 99;
    // Takes the level's objects away again before the browser runs.
    object_list = nullptr;
    const std::string dump = run_keys_through_term("6", show_artifact_knowledge);
    EXPECT_EQ(row(dump, 6), "Sword    | Blade");
    EXPECT_EQ(row(dump, 7), "         |") << "the never-made one of tval 0 has no group";
}

TEST_F(KnowledgeKinds, EgoItemsOfOneGroupAreListedOnce) {
    egos[1].name = n_blade;
    egos[1].seen = 1;
    // Three tvals of one group must give a single row, not three.
    egos[1].tval[0] = 23;
    egos[1].tval[1] = 23;
    egos[1].tval[2] = 23;
    const std::string dump = run_keys_through_term("", show_ego_item_knowledge);
    EXPECT_EQ(row(dump, 6), "Sword    | Blade");
    EXPECT_EQ(row(dump, 7), "         |");
}

TEST_F(KnowledgeKinds, ObjectKindsByGroupAwareFirstAndTheInscriptionKeys) {
    const struct {
        uint32_t name;
        uint8_t tval;
        int32_t cost;
        uint8_t seen;
    } rows[] = {{0, 0, 0, 0}, {n_arrow, 17, 5, 1}, {n_bolt, 18, 2, 1}, {n_flask, 77, 1, 0},
                {n_sword, 23, 1, 1}, {n_blade, 101, 1, 1}};
    for (int i = 0; i < 6; i++) {
        kinds[i].name = rows[i].name;
        kinds[i].tval = rows[i].tval;
        kinds[i].cost = rows[i].cost;
        kinds[i].seen = rows[i].seen;
        kinds[i].display_char = 'x';
        kinds[i].display_attr = 1;
    }
    std::string dump = run_keys_through_term("2", show_object_knowledge);
    // The group cursor is on Ammunition, so its members start on row 6, beside "Sword". Bolt,
    // which costs 2, stands before Arrow, which costs 5, although its index and its tval are
    // higher.
    EXPECT_EQ(row(dump, 6), "Sword      | Bolt                                                           x");
    EXPECT_EQ(row(dump, 7), "Ammunition | Arrow                                                          x");
    EXPECT_EQ(row(dump, 8), "           |") << "unseen flasks and a tval without a group are left out";

    // An unaware potion: its flavour's text and visual, slate, and no '{' offered.
    const char flavour_texts[] = "\0Murky";
    flavor flavours[2]{};
    flavours[1] = {1, 75, 0, 0, 0, 3, '!'};
    // The flavours are a local array, so the old pointer is put back right after the run, before
    // any check. The header changes are undone by TearDown.
    flavor* saved_flavours = flavor_table;
    flavor_table = flavours;
    sizes.flavor_count = 2;
    data_file_headers[data_flavor].names = const_cast<char*>(flavour_texts);
    data_file_headers[data_flavor].texts = const_cast<char*>(flavour_texts);
    data_file_headers[data_flavor].name_size = data_file_headers[data_flavor].text_size = sizeof flavour_texts;
    // Turns the unseen flask into an unidentified potion with flavour 1. It is listed although it
    // was never seen, and under its flavour's text rather than its own name.
    kinds[3].tval = 75;
    kinds[3].flavor_index = 1;
    kinds[3].seen = 0;
    // '2' twice reaches the third group and '6' its member, so '{' is pressed with the cursor on
    // the potion. The options stand for width, height and colours, in that order.
    dump = run_keys_through_term("226{", show_object_knowledge, {80, 24, true});
    flavor_table = saved_flavours;
    EXPECT_EQ(row(dump, 6, true), "Sword      | Murky                                                          !");
    EXPECT_EQ(dump_row_colours(dump, 6).substr(13, 5), "bbbbb") << "blue under the cursor, not light blue";
    EXPECT_EQ(dump_row_colours(dump, 6).substr(76, 1), "o") << "the flavour's colour";
    EXPECT_EQ(row(dump, 23, true).find("'{'"), std::string::npos) << row(dump, 23, true);
    EXPECT_EQ(row(dump, 0, true), "") << "'{' on a kind never seen does nothing";
}

TEST_F(KnowledgeKinds, TheMenuGreysWhatIsUnknownAndKeepsItsButtonsFlag) {
    // With no races there are no known monsters, and the zeroed tables hold no known artifacts or
    // ego items either.
    sizes.monster_race_count = 0;
    std::string dump = run_keys_through_term("2", cmd_check_knowledge, {80, 24, true});
    EXPECT_EQ(row(dump, 3, true), "2) Display artifact knowledge");
    const std::string colours = dump_row_colours(dump, 3);
    // Artifact and ego item rows are both unknown here and must look alike. The row for objects,
    // above them, must differ. Choosing the greyed row with '2' leaves the menu on the screen.
    EXPECT_EQ(colours.substr(0, 3), dump_row_colours(dump, 4).substr(0, 3));
    EXPECT_NE(colours.substr(0, 3), dump_row_colours(dump, 2).substr(0, 3)) << "greyed against object knowledge";
    run_keys_through_term("\\e", cmd_check_knowledge);
    EXPECT_EQ(buttons_on_status_line, 1);
    options->option_values[opt_cheat_xtra] = 1;
    // This ego item has a name and a tval but was never seen, so the row opens through the option
    // alone.
    egos[0].name = n_blade;
    egos[0].tval[0] = 23;
    dump = run_keys_through_term("3", cmd_check_knowledge);
    EXPECT_EQ(row(dump, 2), "Knowledge - ego items") << "cheat_xtra enables the ego row";
}

TEST_F(KnowledgeKinds, TheSquelchMenusBrowserHookIsSetWithTheOptionMenus) {
    // Cleared first, so that a hook set by an earlier call cannot make the check pass.
    object_knowledge_browser_hook = nullptr;
    init_option_menus();
    EXPECT_EQ(object_knowledge_browser_hook, &show_object_knowledge);
}

}  // namespace
