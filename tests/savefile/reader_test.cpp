// The reader: older layouts, the base values objects take from the records as they are now,
// long texts, stores past their room, and a dead character's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/game_state.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "objects/object_kinds.h"
#include "old_layouts.h"
#include "savefile_fixture.h"

namespace {

class Reader : public SavefileTest {
protected:
    // Saves the sample as it stands, rewrites it in the layout, loads it into a fresh run with
    // the messages logged; the messages the load itself showed, taken off the snapshot.
    std::vector<std::string> load_layout(const old_layout& layout, game_snapshot* saved) {
        bytes plain = decode_plain(save_now());
        *saved = take_snapshot();
        start_afresh();
        write_bytes(path(), encode_chained(write_old_layout(plain, layout)));
        character_ready = 1;
        EXPECT_TRUE(load_character_file());
        character_ready = 0;
        std::vector<std::string> shown;
        // The load's own messages come before and after the saved ones.
        for (int age = count_logged_messages() - 1; age >= 0; age--) {
            std::string text = get_logged_message_text(age);
            if (text.find("savefile.") != std::string::npos) shown.push_back(text);
        }
        return shown;
    }

    // The sample without what a file older than this version cannot hold, which stays as a
    // fresh run has it: the attuned device and the seventh lore word.
    static void build_sample_without_the_newest_fields() {
        build_sample_game();
        savefile_seam = {77, 1767225600, true};
        player->attuned_tval = player->attuned_sval = 0;
        for (int r = 0; r < limits->monster_race_count; r++) monster_lore[r].known_flags[6] = 0;
    }

    // The game as saved, but for the load's own messages.
    static void expect_loaded_as_saved(const game_snapshot& saved) {
        game_snapshot now = take_snapshot();
        std::vector<std::string> kept;
        for (const std::string& m : now.messages)
            if (m.find("savefile.") == std::string::npos) kept.push_back(m);
        now.messages = kept;
        expect_same_game(saved, now);
    }

    static void for_each_object(void (*change)(object&)) {
        for (int slot = 0; slot < inventory_size; slot++)
            if (inventory[slot].kind) change(inventory[slot]);
        for (store& st : stores)
            for (int i = 0; i < st.stock_count; i++) change(st.stock[i]);
        for (int i = 1; i < object_max; i++)
            if (object_list[i].kind) change(object_list[i]);
    }
};

TEST_F(Reader, AFileOfTheLastVersionLacksTheAttunementAndTheSeventhLoreWord) {
    build_sample_without_the_newest_fields();
    game_snapshot saved;
    std::vector<std::string> shown = load_layout({{1, 0, 0}, true}, &saved);
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading an Cryptward 1.0.0 savefile.", "Converted an Cryptward 1.0.0 savefile."}));
    expect_loaded_as_saved(saved);
}

TEST_F(Reader, AFileWithoutTheMarkerLacksTheNewerFields) {
    build_sample_without_the_newest_fields();
    std::memset(player->unarmed_blow_history, 0, sizeof player->unarmed_blow_history);
    options->panel_change_factor = 0;
    for (int k = 0; k < limits->object_kind_count; k++) object_kind_table[k].seen = 0;
    for (int e = 0; e < limits->ego_item_count; e++) ego_item_table[e].seen = ego_item_table[e].squelch = 0;
    std::memset(quality_squelch_levels, 0, sizeof quality_squelch_levels);
    autoinscription_count = 0;
    std::memset(note_list, 0, sizeof(note_record) * note_list_size);
    notes_opening_line[0] = '\0';
    for_each_object([](object& obj) { obj.found_depth = 0; });
    std::memset(trap_detect_map, 0, flag_grid_count);
    game_snapshot saved;
    std::vector<std::string> shown = load_layout({{1, 0, 0}, false}, &saved);
    EXPECT_EQ(shown.size(), 2u);
    expect_loaded_as_saved(saved);
}

TEST_F(Reader, AnOlderFamilysFileIsNamedByItsFormatBytes) {
    build_sample_without_the_newest_fields();
    // Too old for specialties and the two gauges.
    std::memset(player->learned_specialties, 255, sizeof player->learned_specialties);
    player->combat_gauge = player->spell_gauge = 0;
    game_snapshot saved;
    std::vector<std::string> shown = load_layout({{0, 0, 7}, true}, &saved);
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading an Cryptward 0.2.7 savefile.", "Converted an Deepkeep 2.9.1 savefile."}));
    expect_loaded_as_saved(saved);

    // Its refusal names the family too.
    bytes file = read_bytes(path());
    file[40] ^= 0x55;
    write_bytes(path(), file);
    character_ready = 1;
    EXPECT_FALSE(load_character_file());
    character_ready = 0;
    EXPECT_STREQ(get_logged_message_text(0), "Error (Cannot parse savefile) reading an Deepkeep 2.9.1 savefile.");
}

TEST_F(Reader, ObjectsTakeTheirBaseValuesFromTheRecordsAsTheyAreNow) {
    build_sample_game();
    for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
    int food = sample::kinds_of(tval_food)[0], sword = sample::kinds_of(tval_sword)[0];
    int bow = sample::kinds_of(tval_bow)[0];
    struct refresh {
        int kind, ego;
        void (*saved)(object&);
        void (*expect)(const object&, const object_kind&);
    };
    const refresh cases[] = {
        // Not wearable: every bonus and the weight are the kind's, whatever the file holds.
        {food, 0,
         [](object& o) { o.to_h = o.to_d = o.to_a = 5, o.ac = 7, o.dd = o.ds = 9, o.weight = 999; },
         [](const object& o, const object_kind& k) {
             EXPECT_EQ(o.to_h, k.to_h); EXPECT_EQ(o.to_d, k.to_d); EXPECT_EQ(o.to_a, k.to_a);
             EXPECT_EQ(o.ac, k.ac); EXPECT_EQ(o.dd, k.dice_count); EXPECT_EQ(o.ds, k.dice_sides);
             EXPECT_EQ(o.weight, k.weight);
         }},
        // Featherweight adds 5 to the kind's armour and keeps its own weight.
        {sword, 10, [](object& o) { o.ac = 40, o.weight = 33, o.to_h = 4; },
         [](const object& o, const object_kind& k) {
             EXPECT_EQ(o.ac, k.ac + 5); EXPECT_EQ(o.weight, 33); EXPECT_EQ(o.to_h, 4);
         }},
        // No ego: the kind's weight and dice, its own bonuses.
        {sword, 0, [](object& o) { o.weight = 999, o.dd = 9, o.to_d = -3; },
         [](const object& o, const object_kind& k) {
             EXPECT_EQ(o.weight, k.weight); EXPECT_EQ(o.dd, k.dice_count); EXPECT_EQ(o.to_d, -3);
         }},
        // The forge's dice count stays.
        {sword, 77, [](object& o) { o.dd = 7; },
         [](const object& o, const object_kind& k) { EXPECT_EQ(o.dd, 7); EXPECT_EQ(o.ds, k.dice_sides); }},
        // A blasted weapon keeps its saved armour and dice.
        {sword, 126, [](object& o) { o.ac = 0, o.dd = 0, o.ds = 0; },
         [](const object& o, const object_kind&) { EXPECT_EQ(o.ac, 0); EXPECT_EQ(o.dd, 0); EXPECT_EQ(o.ds, 0); }},
        // Larger dice sides with the kind's count stay.
        {sword, 0, [](object& o) { o.ds = static_cast<uint8_t>(o.ds + 3); },
         [](const object& o, const object_kind& k) { EXPECT_EQ(o.ds, k.dice_sides + 3); }},
        // Quick loosing with a large multiplier reads as mighty draw.
        {bow, 108, [](object& o) { o.pval = 3; }, [](const object& o, const object_kind&) { EXPECT_EQ(o.ego, 107); }},
    };
    int slot = 0;
    for (const refresh& c : cases) {
        object& obj = inventory[slot++];
        obj = sample::make_object(c.kind, 3);
        obj.ego = static_cast<uint8_t>(c.ego);
        c.saved(obj);
    }
    // A nameless ego index reads as none; a named artifact gives its own values.
    int nameless = 0;
    for (int e = 1; e < limits->ego_item_count && !nameless; e++)
        if (!ego_item_table[e].name) nameless = e;
    ASSERT_NE(nameless, 0);
    object& plain_sword = inventory[slot++];
    plain_sword = sample::make_object(sword, 3);
    plain_sword.ego = static_cast<uint8_t>(nameless);
    int art = 0;
    for (int a = 1; a < 210 && !art; a++)
        if (artifact_table[a].name && artifact_table[a].tval == tval_sword && artifact_table[a].activation) art = a;
    ASSERT_NE(art, 0);
    object& blade = inventory[slot++];
    blade = sample::make_object(sword, 3);
    blade.artifact = static_cast<uint8_t>(art);
    blade.ac = 99;
    // A long inscription is cut and the next record still lines up.
    inventory[slot - 1].note = intern_text(std::string(200, 'x').c_str());
    inventory[slot] = sample::make_object(food, 4);
    player->pack_count = static_cast<int16_t>(slot + 1);

    save_now();
    start_afresh();
    ASSERT_TRUE(load_character_file());
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(i);
        cases[i].expect(inventory[i], object_kind_table[cases[i].kind]);
    }
    EXPECT_EQ(inventory[std::size(cases)].ego, 0);
    const object& loaded = inventory[std::size(cases) + 1];
    const artifact& a = artifact_table[art];
    EXPECT_EQ(loaded.ac, a.ac);
    EXPECT_EQ(loaded.dd, a.dice_count);
    EXPECT_EQ(loaded.weight, a.weight);
    EXPECT_EQ(loaded.extra_kind, 255);
    EXPECT_EQ(loaded.extra_index, a.activation);
    EXPECT_EQ(std::string(get_interned_text(loaded.note)), std::string(127, 'x'));
    EXPECT_EQ(inventory[slot].kind, food);
    EXPECT_EQ(inventory[slot].number, sample::make_object(food, 4).number);
}

TEST_F(Reader, AStoreKeepsTwentyFourEntriesAndReadsPastTheRest) {
    bytes plain = decode_plain(save_sample());
    save_map map = map_savefile(plain);
    // The home's stock count and its records, then the next store's record.
    size_t home_count = 0, next_store = 0;
    int seen = 0;
    for (const save_field& f : map.fields) {
        if (f.name != "stock count") continue;
        if (seen == store_home) home_count = f.offset;
        if (seen == store_home + 1) next_store = f.offset - 7;
        seen++;
    }
    ASSERT_EQ(plain_value(plain, home_count, 1), 24u);
    size_t first = home_count + 5;
    size_t second = std::upper_bound(map.object_starts.begin(), map.object_starts.end(), first)[0];
    bytes record(plain.begin() + static_cast<long>(first), plain.begin() + static_cast<long>(second));
    for (int i = 0; i < 6; i++) plain.insert(plain.begin() + static_cast<long>(next_store), record.begin(), record.end());
    set_plain_value(plain, home_count, 1, 30);
    game_snapshot saved = take_snapshot();
    start_afresh();
    write_bytes(path(), encode_chained(plain));
    ASSERT_TRUE(load_character_file());
    expect_same_game(saved, take_snapshot());
}

TEST_F(Reader, ADeadCharactersFileAsksTwoQuestionsAndMakesWayForANewCharacter) {
    sample_game_sizes dead;
    dead.dead = true;
    bytes file = save_sample(dead);
    for (const char* answers : {"nn", "ny", "y\\en"}) {
        SCOPED_TRACE(answers);
        start_afresh();
        use_keys(answers);
        std::string shown;
        ASSERT_TRUE(load(&shown));
        EXPECT_NE(shown.find("Would you like to see details of your"), std::string::npos);
        EXPECT_NE(shown.find("based on your last character? (yes/no)"), std::string::npos);
        EXPECT_EQ(shown.find("Name    : ") != std::string::npos, answers[0] == 'y');  // the sheet
        EXPECT_EQ(reuse_dead_character, answers[std::strlen(answers) - 1] == 'y');
        EXPECT_EQ(character_saved, 0);
        EXPECT_EQ(player->character_dead, 0);
        EXPECT_EQ(game_turn, 0);
        EXPECT_EQ(last_level_turn, 0);
        EXPECT_EQ(savefile_lives, 2);
        EXPECT_EQ(level_ready, 0);
        EXPECT_EQ(object_count, 0);
        EXPECT_EQ(std::string(options->character_name), "Hero");
        EXPECT_EQ(std::string(options->savefile_base_name), "Hero");  // without ".zq", as a new game has it
    }
    // What was read is the file whole: put back as it was, it saves to the same bytes.
    player->character_dead = 1;
    game_turn = 123456;
    last_level_turn = 4000;
    savefile_lives = 1;
    std::snprintf(player->cause_of_death, sizeof player->cause_of_death, "a cave spider");
    savefile_seam = {77, 1767225600, true};
    // The questions ran the bonus calculation, which sets the infravision the file keeps.
    EXPECT_NE(player->infravision_range, 28);
    player->infravision_range = 28;
    EXPECT_TRUE(save_character_file());
    EXPECT_TRUE(read_bytes(path()) == file);
}

}  // namespace

namespace {

TEST_F(Reader, LoreNeverClaimsAFlagTheRaceLacks) {
    bytes plain = decode_plain(save_sample());
    save_map map = map_savefile(plain);
    const int race = 6;
    size_t words = map.lore + 2 + race * 52 + 20;
    for (int w = 0; w < 7; w++) set_plain_value(plain, words + 4 * w, 4, 0xFFFFFFFF);
    start_afresh();
    write_bytes(path(), encode_chained(plain));
    ASSERT_TRUE(load_character_file());
    const monster_race& r = monster_race_table[race];
    const uint32_t own[7] = {r.flags1, r.flags2, r.flags3, r.spells1, r.spells2, r.spells3, r.spells4};
    for (int w = 0; w < 7; w++) EXPECT_EQ(monster_lore[race].known_flags[w], own[w]) << w;
}

}  // namespace

namespace {

TEST_F(Reader, AGhostComesBackAsItWasSaved) {
    int ghost_race_index = 0;
    for (int r = 1; r < limits->monster_race_count && !ghost_race_index; r++)
        if (monster_race_table[r].flags2 & sample::ghost_flag2) ghost_race_index = r;
    ASSERT_NE(ghost_race_index, 0);
    bytes plain = decode_plain(save_sample());
    save_map map = map_savefile(plain);
    set_plain_value(plain, map.monster_starts[2], 2, static_cast<uint32_t>(ghost_race_index));
    write_bytes(path(), encode_chained(plain));
    game_snapshot saved = take_snapshot();
    start_afresh();
    ASSERT_TRUE(load_character_file());
    game_snapshot now = take_snapshot();
    ASSERT_EQ(now.monsters.size(), saved.monsters.size());
    EXPECT_EQ(monster_list[3].race, ghost_race_index);
    // All but the race as saved.
    EXPECT_EQ(now.monsters[2].substr(now.monsters[2].find(' ')), saved.monsters[2].substr(saved.monsters[2].find(' ')));
    EXPECT_STREQ(ghost_name, "Nobody") << "no bones file";
    EXPECT_EQ(bones_number, 0);

    // Saved with its bones file's number, it is named from that file again.
    std::filesystem::create_directories(lib->home + "/bone");
    std::ofstream(lib->home + "/bone/bone.007") << "osric, the lost\n1\n0\n0\n";
    bones_number = 7;
    save_now();
    start_afresh();
    ghost_name[0] = 0;
    ASSERT_TRUE(load_character_file());
    EXPECT_EQ(bones_number, 7);
    EXPECT_STREQ(ghost_name, "Osric");
    EXPECT_EQ(monster_list[3].race, ghost_race_index);
    EXPECT_NE(monster_race_table[ghost_race_index].flags1 & mon1_MALE, 0u);
}

}  // namespace
