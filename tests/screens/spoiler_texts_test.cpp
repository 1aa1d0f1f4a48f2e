// The spoiler texts: the paragraph writer, the wrapped lists of artifact powers, what an
// artifact's flags are called, and the paragraph of a race built from flag names.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/flag_names.h"
#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "interface/options.h"
#include "objects/object_core.h"
#include "objects/object_description.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "screen_fixture.h"
#include "screens/knowledge_menu.h"
#include "screens/spoiler_monsters.h"
#include "screens/spoiler_output.h"
#include "screens/spoilers.h"
#include "support/headless.h"
#include "support/test_library.h"

namespace {

// What the writers gathered since the last call, then forgotten.
std::string take_text() {
    // spoiler_text() hands out the writers' shared buffer itself, so the text has to be copied
    // before the buffer is cleared.
    std::string text = spoiler_text();
    spoiler_text().clear();
    return text;
}

TEST(SpoilerWrapped, LinesBreakAtBlanksAndLongWordsAreCut) {
    const std::string x70(70, 'x'), z73(73, 'z'), y100(100, 'y');
    // The pieces are written one after another and form a single paragraph. A line holds 75
    // characters: 70 of x and the 11 of " abcdefghij" would make 81, so the word moves down and
    // the blank before it is dropped. The 100 of y have no blank to break at and are cut into 75
    // and 25.
    const struct {
        std::vector<const char*> pieces;
        std::string expected;
    } cases[] = {
        // The word that would pass the line moves whole to the next one.
        {{x70.c_str(), " abcdefghij"}, x70 + "\nabcdefghij\n\n"},
        // A blank at 73 breaks the line and is not kept.
        {{z73.c_str(), " next"}, z73 + "\nnext\n\n"},
        // A word longer than a line is cut at 75.
        {{y100.c_str()}, std::string(75, 'y') + "\n" + std::string(25, 'y') + "\n\n"},
        // Newlines break; other unprintable characters are blanks; leading blanks are dropped.
        {{"one\ntwo\n", "\x01three\tfour"}, "one\ntwo\nthree four\n\n"},
        {{"   lead", "  end.  "}, "lead  end.\n\n"},
        // An empty paragraph is one line break.
        {{}, "\n"},
        {{"", "   "}, "\n"},
    };
    for (const auto& c : cases) {
        spoiler_text().clear();
        // The writer remembers where it is in the line between calls, so a word or a run of blanks
        // may be spread over two pieces. The null call ends the paragraph and adds the line break
        // that separates it from the next. Without it the following case would continue this one.
        for (const char* piece : c.pieces) write_spoiler_wrapped(piece);
        write_spoiler_wrapped(nullptr);
        EXPECT_EQ(take_text(), c.expected) << (c.pieces.empty() ? "" : c.pieces[0]);
    }
    // A long paragraph keeps every word and no line passes 75 characters.
    std::string words;
    // Every seventh word ends in a full stop and two blanks, so that some breaks fall on double
    // blanks. The text starts "word0.  word37 word74 ".
    for (int i = 0; i < 60; i++) words += "word" + std::to_string(i * 37 % 1000) + (i % 7 ? " " : ".  ");
    write_spoiler_wrapped(words.c_str());
    write_spoiler_wrapped(nullptr);
    std::istringstream in(take_text());
    std::string joined;
    for (std::string line; std::getline(in, line);) {
        EXPECT_LE(line.size(), 75u) << line;
        // The line that closes the paragraph is empty and has no last character to look at.
        if (line.empty()) continue;
        EXPECT_NE(line.back(), ' ');
        // A break swallows the blanks it falls on, so one blank is put back where two lines meet.
        if (!joined.empty()) joined += ' ';
        joined += line;
    }
    std::string single;
    // Whether a break took one blank or two can no longer be seen, so both texts are reduced to
    // single blanks before they are compared. What is left to differ is the words and their order.
    for (char c : words)
        if (c != ' ' || (!single.empty() && single.back() != ' ')) single += c;
    while (!single.empty() && single.back() == ' ') single.pop_back();
    std::string joined_single;
    for (char c : joined)
        if (c != ' ' || (!joined_single.empty() && joined_single.back() != ' ')) joined_single += c;
    EXPECT_EQ(joined_single, single);
}

TEST(SpoilerFlagList, ListsWrapWithTheirSeparators) {
    const std::string long_name(80, 'q');
    // An empty list writes nothing at all, not even its header, and an empty header adds no blank
    // before the first name. In the "Resist" list the first line is 67 characters long after
    // "Dark, ", and "Blindness" would bring it to 76, so it starts the next line.
    const struct {
        const char* header;
        std::vector<const char*> names;
        char separator;
        std::string expected;
    } cases[] = {
        {"Slay", {}, ',', ""},
        {"+2 to", {"All stats"}, ',', "    +2 to All stats\n"},
        {"", {"Acid Brand", "Frost Brand"}, ';', "    Acid Brand; Frost Brand\n"},
        // After a ';' piece the separator goes and four blanks follow.
        {"",
         {"Slow Digestion", "Feather Falling", "Permanent Light", "Regeneration", "ESP", "See Invisible"},
         ';',
         "    Slow Digestion; Feather Falling; Permanent Light; Regeneration; ESP\n    See Invisible\n"},
        // A comma list keeps its ", " and goes on after six blanks.
        {"Resist",
         {"Acid", "Lightning", "Fire", "Cold", "Poison", "Fear", "Light", "Dark", "Blindness", "Confusion"},
         ',',
         "    Resist Acid, Lightning, Fire, Cold, Poison, Fear, Light, Dark, \n      Blindness, Confusion\n"},
        // A name longer than a line stands on its own.
        {"Slay", {long_name.c_str(), "Orc"}, ',', "    Slay " + long_name + ", \n      Orc\n"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> list = c.names;
        // The writer finds the end of the list by a null pointer. It is added here, so the cases
        // hold only names.
        list.push_back(nullptr);
        spoiler_text().clear();
        write_spoiler_flag_list(c.header, list.data(), c.separator);
        EXPECT_EQ(take_text(), c.expected) << c.header;
    }
}

// The game's library, started once; each test puts back the records it changes.
class SpoilerLibrary : public ScreenTest {
protected:
    // Shared by all tests of the suite and released after the last one. Changes to its tables
    // would carry over from test to test, which is why SetUp and TearDown save and restore the
    // artifacts.
    static std::unique_ptr<test_library> library;
    static void SetUpTestSuite() { library = start_suite_library(CW_SOURCE_LIB); }
    static void TearDownTestSuite() { library.reset(); }

    // A copy of the whole artifact table as it was before the test.
    std::vector<artifact> saved_artifacts;
    void SetUp() override {
        ScreenTest::SetUp();
        // Taken before the test body can change a record, and covering every entry that limits
        // counts.
        saved_artifacts.assign(artifact_table, artifact_table + limits->artifact_count);
        spoiler_text().clear();
    }
    void TearDown() override {
        // The records go back while the library is still loaded. It is released only after the
        // suite's last test.
        std::copy(saved_artifacts.begin(), saved_artifacts.end(), artifact_table);
        spoiler_text().clear();
        ScreenTest::TearDown();
    }

    // Turns a null-ended list into one string with '|' between the entries, so a single comparison
    // checks the names, their number and their order. An empty list gives an empty string.
    static std::string joined(const char* const* list) {
        std::string text;
        for (; *list; list++) {
            if (!text.empty()) text += '|';
            text += *list;
        }
        return text;
    }
    // Reads a file the game wrote into its home directory, byte for byte. A file that is not there
    // reads as empty.
    static std::string read_home(const char* name) {
        std::ifstream in(library->home + "/" + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
std::unique_ptr<test_library> SpoilerLibrary::library;

// Artifact 5 is an amulet and artifact 1 a light source of the library.
constexpr int amulet = 5, phial = 1;

TEST_F(SpoilerLibrary, ArtifactFlagsGiveTheirNamesInTableOrder) {
    // The flags of a case are often given in another order than the expected names, which shows
    // that the order comes from the tables. All six stats, or all six sustains, are drawn together
    // as "All stats", while fewer are named one by one. obj1_SLAY_KILL adds no name of its own,
    // and both might flags are listed when both are set. Of several curses only the strongest is
    // named: heavy before light, permanent before heavy.
    const struct {
        int16_t pval;
        uint32_t f1, f2, f3;
        const char* pval_text;
        std::string effects, slays, launcher, brands, immunities, resists, sustains, misc;
    } cases[] = {
        {2, obj1_pval_stats | obj1_SPEED, 0, 0, "+2", "All stats|Speed", "", "", "", "", "", "", ""},
        {-3, obj1_CON | obj1_STR | obj1_TUNNEL | obj1_STEALTH, 0, 0, "-3", "STR|CON|Stealth|Tunneling", "", "", "",
         "", "", "", ""},
        {0, obj1_SLAY_DRAGON | obj1_SLAY_ANIMAL | obj1_SLAY_KILL | obj1_MIGHT1 | obj1_MIGHT2 | obj1_SHOTS, 0, 0, "",
         "", "Animal|Dragon", "+2 Extra Might|Extra Shots|+1 Extra Might", "", "", "", "", ""},
        {0, obj1_BRAND_POIS | obj1_BRAND_COLD | obj1_BRAND_FIRE | obj1_BRAND_ELEC | obj1_BRAND_ACID, 0, 0, "", "", "",
         "", "Acid Brand|Lightning Brand|Flame Tongue|Frost Brand|Poison Brand", "", "", "", ""},
        {0, 0, obj2_IM_FIRE | obj2_RES_DISEN | obj2_RES_ACID | obj2_SUST_WIS | obj2_SUST_CHR, 0, "", "", "", "", "",
         "Fire", "Acid|Disenchantment", "WIS|CHR", ""},
        {0, 0, obj2_SUST_STR | obj2_SUST_INT | obj2_SUST_WIS | obj2_SUST_DEX | obj2_SUST_CON | obj2_SUST_CHR, 0, "",
         "", "", "", "", "", "", "All stats", ""},
        {0, 0, 0, obj3_DRAIN_EXP | obj3_BLESSED | obj3_HOLD_LIFE | obj3_SLOW_DIGEST | obj3_LIGHT_CURSE, "", "", "",
         "", "", "", "", "", "Slow Digestion|Hold Life|Blessed Blade|Drains Experience|Cursed"},
        {0, 0, 0, obj3_HEAVY_CURSE | obj3_LIGHT_CURSE, "", "", "", "", "", "", "", "", "Heavily Cursed"},
        {0, 0, 0, obj3_PERMA_CURSE | obj3_HEAVY_CURSE, "", "", "", "", "", "", "", "", "Permanently Cursed"},
        {0, 0, 0, 0, "", "", "", "", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // The case is written into the record of an existing artifact, because
        // build_artifact_object takes an artifact's number and not a record.
        artifact& art = artifact_table[amulet];
        art.pval = c.pval;
        art.flags1 = c.f1, art.flags2 = c.f2, art.flags3 = c.f3;
        object obj{};
        // Has to come after the record is changed, since the description is drawn from the object
        // built here.
        ASSERT_TRUE(build_artifact_object(&obj, amulet));
        artifact_spoiler_description desc;
        describe_artifact_for_spoiler(&desc, &obj);
        // The cases have no names, so their expected texts serve to tell them apart in a failure
        // message.
        const std::string label = c.effects + c.misc + c.resists;
        // The sign is part of the text, "+2" or "-3", and a value of 0 gives an empty string
        // instead of "+0".
        EXPECT_STREQ(desc.pval, c.pval_text) << label;
        EXPECT_EQ(joined(desc.pval_effects), c.effects) << label;
        EXPECT_EQ(joined(desc.slays), c.slays) << label;
        EXPECT_EQ(joined(desc.launcher), c.launcher) << label;
        EXPECT_EQ(joined(desc.brands), c.brands) << label;
        EXPECT_EQ(joined(desc.immunities), c.immunities) << label;
        EXPECT_EQ(joined(desc.resists), c.resists) << label;
        EXPECT_EQ(joined(desc.sustains), c.sustains) << label;
        EXPECT_EQ(joined(desc.misc), c.misc) << label;
    }
}

TEST_F(SpoilerLibrary, AnArtifactsActivationNameAndLevelLine) {
    object obj{};
    ASSERT_TRUE(build_artifact_object(&obj, phial));
    artifact_spoiler_description desc;
    describe_artifact_for_spoiler(&desc, &obj);
    EXPECT_STREQ(desc.name, "The Glass Phial of Orlenth");
    EXPECT_EQ(joined(desc.misc), "Permanent Light(3)");
    ASSERT_NE(desc.activation, nullptr);
    // The expected text is looked up by the number in the record, so the test does not depend on
    // the wording in the library.
    EXPECT_STREQ(desc.activation, activation_text(artifact_table[phial].activation));
    EXPECT_STREQ(desc.level_line, "Level 5, Rarity 10, 1.0 lbs, 10000 Gold");
    // 25.0 lbs are 11.4 kgs.
    options->option_values[opt_use_metric] = 1;
    // Weights are stored in tenths of a pound, so 250 stands for 25.0 lbs.
    artifact_table[phial].weight = 250;
    artifact_table[phial].activation = 0;
    // Built again after the weight, the activation and the option have changed, so that the second
    // description shows all three.
    ASSERT_TRUE(build_artifact_object(&obj, phial));
    describe_artifact_for_spoiler(&desc, &obj);
    // An activation of 0 leaves a null pointer and not an empty string, so a caller has to test
    // for it before printing.
    EXPECT_EQ(desc.activation, nullptr);
    EXPECT_STREQ(desc.level_line, "Level 5, Rarity 10, 11.4 kgs, 10000 Gold");
}

TEST_F(SpoilerLibrary, ArtifactsWithoutAKindOrANameAreLeftOut) {
    // An sval that no kind of the library has, so the artifact keeps its name but has no object to
    // be built on.
    artifact_table[amulet].sval = 199;
    const uint32_t phial_name = artifact_table[phial].name;
    // A name of 0 means that the record has no name, which is the other reason to leave an
    // artifact out.
    artifact_table[phial].name = 0;
    // The kind lookup says which kind it missed.
    run_keys_through_term("\\e\\e\\e\\e", [] {
        object obj{};
        // The four refusals have different grounds: no kind, no name, the number 0, and the first
        // number past the table. The last valid number is artifact_count - 1.
        EXPECT_FALSE(build_artifact_object(&obj, amulet));
        EXPECT_EQ(obj.kind, 0);
        EXPECT_FALSE(build_artifact_object(&obj, phial));
        EXPECT_FALSE(build_artifact_object(&obj, 0));
        EXPECT_FALSE(build_artifact_object(&obj, limits->artifact_count));
        write_artifact_spoiler("artifact.spo");
    });
    const std::string text = read_home("artifact.spo");
    EXPECT_EQ(text.rfind("Artifact Spoilers for Cryptward Version 1.1.0\n"
                         "---------------------------------------------\n",
                         0),
              0u);
    EXPECT_EQ(text.find("of Kesrith"), std::string::npos);
    EXPECT_EQ(text.find("of Orlenth"), std::string::npos);
    // An artifact that was left alone must still be listed. Otherwise the two checks before it
    // would also pass on a file with only a heading.
    EXPECT_NE(text.find("of Vashti"), std::string::npos);
    artifact_table[phial].name = phial_name;
}

// A race of level 10, normal speed, 2d4 hit points, alertness 0 and vision 2, with the named
// flags of the data files set.
monster_race race_with(std::initializer_list<const char*> flags) {
    monster_race race{};
    // The values are chosen to be easy to find in the paragraph: a speed of 110 is normal and
    // prints as "+0", and the hit dice print as "2d4".
    race.level = 10, race.rarity = 1, race.speed = 110, race.hit_dice = 2, race.hit_sides = 4, race.ac = 12;
    // A vision of 2 prints as 20 feet. The spell chance is a percentage, so 20 reads as "1 time in
    // 5", but only when the flags give the race something to cast or breathe.
    race.vision = 2, race.spell_freq = 20, race.spell_power = 10;
    race.default_attr = 1, race.default_char = 'k';
    // The order must be that of the name table, the three flag words first and then the four spell
    // words. The list must also be as long as the two word counts added together, because
    // set_flag_by_name picks a word by its position.
    uint32_t* const words[] = {&race.flags1,  &race.flags2,  &race.flags3, &race.spells1,
                               &race.spells2, &race.spells3, &race.spells4};
    // A name that the table does not know fails here. Otherwise the race would lack the flag and
    // the test would fail later for a reason that is hard to see.
    for (const char* flag : flags)
        EXPECT_TRUE(set_flag_by_name(monster_flag_names, monster_flag_word_count + monster_spell_word_count, words,
                                     flag))
            << flag;
    return race;
}

// The paragraph with its lines joined and every run of blanks made one.
std::string paragraph(const monster_race& race, const char* name = "Kobold") {
    // Text left from an earlier call would otherwise become part of this paragraph.
    spoiler_text().clear();
    // The 7 is the race's number and comes out as "Num:7" in the first line.
    write_race_spoiler_paragraph(7, race, name, "A small dog-headed thing.");
    const std::string text = take_text();
    std::istringstream in(text);
    std::string joined;
    for (std::string line; std::getline(in, line);) {
        EXPECT_LE(line.size(), 75u) << line;
        // Lines may break inside a phrase the tests look for, so each break becomes a blank. The
        // loop below then removes the doubles this makes.
        joined += line + " ";
    }
    // The paragraph must end with an empty line, which keeps it apart from the next race. This is
    // checked on the raw text because joining the lines hides it.
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    std::string single;
    for (char c : joined)
        if (c != ' ' || (!single.empty() && single.back() != ' ')) single += c;
    return single;
}

TEST_F(SpoilerLibrary, RaceFlagsGiveTheirSentences) {
    // For races that need only flags and keep the usual chance and power of race_with.
    const auto plain = [](std::initializer_list<const char*> flags) { return race_with(flags); };
    // The power is separate from the chance because it changes the wording as well: "perilous
    // spells" appears at 60, and plain "spells" at 10, 20 and 95.
    const auto with_power = [](std::initializer_list<const char*> flags, int power, int chance) {
        monster_race race = race_with(flags);
        // Both fields are a single byte wide, so the arguments have to stay within 0 to 255.
        race.spell_power = static_cast<uint8_t>(power), race.spell_freq = static_cast<uint8_t>(chance);
        return race;
    };
    // Flags that act together are given together. RAND_50 with RAND_25 is "extremely" erratic,
    // either one alone is milder. FEMALE wins over MALE, and ESCORTS over ESCORT. DROP_40 with
    // DROP_60 reads "one or two objects". Archery at 25 percent reads "frequently" and names no
    // odds. BEAM_NETHR, HUNGER and S_KIN add no words, so a race with BEAM_NETHR alone is not
    // called magical.
    const struct {
        monster_race race;
        // The name matters for the resistances as well as for the heading: "Water spirit" resists
        // water, while "water spirit" does not, as the comparison respects case.
        const char* name;
        // Phrases that must appear and phrases that must not. The second list catches sentences
        // that are added without cause, such as odds for a race that has no spells.
        std::vector<std::string> said, not_said;
    } cases[] = {
        {plain({}), "Kobold",
         {"The Kobold (White 'k') === Num:7 Lev:10 Rar:1 Spd:+0 Hp:2d4 Ac:12 Exp:0 A small dog-headed thing. "
          "This creature moves normally. It is ever vigilant for intruders, which it may notice from 20 feet."},
         {"1 time in", "carry", " can "}},
        {plain({"RAND_50", "RAND_25", "ANIMAL", "EVIL", "DRAGON", "ORC"}), "Kobold",
         {"This natural evil dragon moves extremely erratically."}, {}},
        {plain({"RAND_50", "UNDEAD", "TROLL"}), "Kobold", {"This undead troll moves somewhat erratically."}, {}},
        {plain({"RAND_25", "NEVER_MOVE"}), "Kobold",
         {"moves a bit erratically, but does not deign to chase intruders."}, {}},
        {plain({"ESCORT", "ESCORTS", "FRIENDS", "MALE"}), "Kobold",
         {"He usually appears with escorts. He usually appears in groups."}, {}},
        {plain({"ESCORT", "FEMALE", "MALE", "UNIQUE"}), "Kobold",
         {"[U] Kobold", "She usually appears with an escort."}, {}},
        {with_power({"ARCHER", "ARROW", "BOULDER", "SHOT"}, 10, 25), "Kobold",
         {"It may frequently throw boulders, sling leaden pellets, or shoot arrows."}, {"1 time in"}},
        {with_power({"BRTH_FIRE", "BRTH_COLD", "BRTH_DARK", "POWERFUL"}, 10, 20), "Kobold",
         {"It may breathe fire, frost or darkness powerfully; 1 time in 5."}, {"magical"}},
        {with_power({"INFERNO_MAGIC", "SHADOW_MAGIC", "BALL_FIRE", "BALL_COLD", "BRTH_DARK"}, 60, 10), "Kobold",
         {"It may breathe Night, and is also magical, casting perilous spells of the Inferno and of Shadow which "
          "produce balls of hellfire or produce spheres of deadly cold; 1 time in 10."},
         {"Shadow-spells", "spells of the Inferno which"}},
        {with_power({"BALL_CONFU", "BALL_SOUND", "BALL_SHARD", "SMART"}, 20, 50), "Kobold",
         {"It is magical, casting spells intelligently which produce confusion balls, produce thunderclaps or "
          "produce whirlwinds of shards; 1 time in 2."},
         {}},
        {with_power({"BEAM_NETHR", "BLINK", "WOUND"}, 95, 4), "Kobold",
         {"It is magical, casting spells which blink-self or cause mortal wounds; 1 time in 25."},
         {"nether", "death"}},
        {with_power({"BEAM_NETHR"}, 95, 4), "Kobold", {}, {"magical", "1 time in"}},
        // A stored chance of 0 has no "1 time in".
        {with_power({"BRTH_ACID", "S_HI_DRAGON", "HUNGER", "S_KIN"}, 10, 0), "Kobold",
         {"It may breathe acid, and is also magical, casting spells which summon Ancient Dragons. It is ever"},
         {"1 time in"}},
        {plain({"OPEN_DOOR", "BASH_DOOR", "KILL_ITEM", "REGENERATE", "INVISIBLE", "COLD_BLOOD", "EMPTY_MIND",
                "WEIRD_MIND", "MULTIPLY", "PLAYER_GHOST", "HURT_LITE", "HURT_ROCK"}),
         "Kobold",
         {"It can open doors, bash down doors and destroy objects. It is a player ghost template. It is "
          "invisible. It is cold blooded. It is not detected by telepathy. It is rarely detected by telepathy. "
          "It breeds explosively. It regenerates quickly. It is hurt by rock remover and bright light."},
         {}},
        {plain({"IM_ACID", "IM_POIS", "NO_STUN", "NO_CONF", "NO_SLEEP"}), "Kobold",
         {"It resists acid and poison. It cannot be stunned, confused or slept."}, {}},
        // The other resistances: by breath, by kind and by the start of the name.
        {plain({"BRTH_LITE", "IM_FIRE", "UNDEAD"}), "Kobold",
         {"It resists fire. It resists light, plasma and nether."}, {}},
        {plain({"IM_FIRE"}), "Kobold", {"It resists fire."}, {"plasma"}},
        {plain({"BRTH_SOUND", "BRTH_CHAOS", "NO_FEAR"}), "Kobold",
         {"It resists sound. It cannot be stunned, frightened or confused."}, {}},
        {plain({}), "Water spirit", {"It resists water."}, {}},
        {plain({}), "Plasma vortex", {"It resists plasma."}, {}},
        {plain({}), "Nexus hound", {"It resists nexus."}, {}},
        {plain({}), "Disenchanter eye", {"It resists disenchantment."}, {}},
        {plain({}), "water spirit", {}, {"resists"}},
        {plain({"ORC"}), "Kobold", {"It resists darkness."}, {}},
        // Drops.
        {plain({"DROP_60", "DROP_PLUS_5"}), "Kobold",
         {"It will carry an object or treasure 5 levels out of depth."}, {}},
        {plain({"ONLY_GOLD", "DROP_TWO", "DROP_PLUS_10"}), "Kobold",
         {"It will carry up to 8 treasures 10 levels out of depth."}, {}},
        {plain({"DROP_ONE", "DROP_GREAT", "DROP_CHOSEN", "DROP_GOOD"}), "Kobold",
         {"It will carry an exceptional object, in addition to chosen objects."}, {}},
        {plain({"DROP_40", "DROP_60", "ONLY_ITEM"}), "Kobold", {"It will carry one or two objects."}, {}},
        {plain({"DROP_ONE", "DROP_TWO", "DROP_CHEST"}), "Kobold", {"It will carry up to 3 chests."}, {}},
        {plain({"NEVER_BLOW"}), "Kobold", {"It has no physical attacks."}, {" can "}},
    };
    for (const auto& c : cases) {
        // The paragraph is built once per case and printed whole on a failure, since the phrase
        // alone would not show what was written instead.
        const std::string text = paragraph(c.race, c.name);
        for (const std::string& phrase : c.said) EXPECT_NE(text.find(phrase), std::string::npos) << text;
        for (const std::string& phrase : c.not_said) EXPECT_EQ(text.find(phrase), std::string::npos) << text;
    }
}

TEST_F(SpoilerLibrary, RaceNumbersAlertnessAndBlows) {
    // With FORCE_MAXHP the hit points are no longer rolled, so 2d4 is printed as its highest
    // total, 2 * 4 = 8. A speed of 100 is 10 below normal and prints as "-10".
    monster_race race = race_with({"FORCE_MAXHP"});
    race.speed = 100;
    EXPECT_NE(paragraph(race).find("Spd:-10 Hp:8 Ac:12"), std::string::npos);

    // The values lie close to the borders between the phrases: 201 ignores intruders but 200 pays
    // very little attention, and 1 is vigilant where 0 is ever vigilant. 75 and 46 belong to the
    // same band and share a phrase.
    const struct {
        int sleep;
        const char* said;
    } bands[] = {{201, "prefers to ignore"},    {200, "pays very little attention to"},
                 {95, "pays little attention to"}, {75, "tends to overlook"},
                 {46, "tends to overlook"},     {26, "takes quite a while to see"},
                 {11, "takes a while to see"},   {6, "is fairly observant of"},
                 {4, "is observant of"},        {2, "is very observant of"},
                 {1, "is vigilant for"},        {0, "is ever vigilant for"}};
    for (const auto& band : bands) {
        race = race_with({});
        race.sleep = static_cast<int16_t>(band.sleep);
        // The blank and "intruders" after the phrase keep a short one from matching inside a
        // longer one.
        EXPECT_NE(paragraph(race).find(std::string("It ") + band.said + " intruders"), std::string::npos)
            << band.sleep;
    }
    race = race_with({});
    race.vision = 20;
    EXPECT_NE(paragraph(race).find("which it may notice from 200 feet."), std::string::npos);
    // The option halves the distance: a vision of 20 is 200 feet without it and 100 with it. It
    // stays on for the rest of this test, where no distance is looked at.
    options->option_values[opt_adult_small_device] = 1;
    EXPECT_NE(paragraph(race).find("which it may notice from 100 feet."), std::string::npos);

    // The flag says that the race never strikes, but the blows added below are listed all the
    // same, and the sentence about having no attacks must then be missing.
    race = race_with({"NEVER_BLOW"});
    race.blows[0] = {1, 1, 1, 8};   // hit to attack, 1d8
    race.blows[1] = {6, 2, 0, 0};   // bite to poison
    // Dice with one side always give the same total, so 3d1 is written as 3. An effect of 0 leaves
    // out the "to" part, and dice of 0d0, as in the bite, leave out the damage.
    race.blows[2] = {4, 0, 3, 1};   // kick, 3
    race.blows[3] = {8, 40, 0, 0};  // outside the tables
    std::string text = paragraph(race);
    EXPECT_NE(text.find("It can hit to attack with damage 1d8, bite to poison, kick with damage 3, and ??? to ???."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("no physical attacks"), std::string::npos);
    // Two blows remain, which shows that ", and" is used for a list of two as well as for a longer
    // one.
    race.blows[2] = race.blows[3] = {};
    // Only the method is outside its table this time. The effect is still named, so the two
    // numbers are checked separately.
    race.blows[1] = {200, 28, 2, 2};
    text = paragraph(race);
    EXPECT_NE(text.find("It can hit to attack with damage 1d8, and ??? to lower experience (by 80d6+) with damage "
                        "2d2."),
              std::string::npos)
        << text;
}

}  // namespace
