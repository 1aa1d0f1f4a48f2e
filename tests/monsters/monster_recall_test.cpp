/*
 * Checks the monster recall by drawing it on the fixture's terminal and reading the cells back. A
 * test strips a race with bare, gives it features and the matching lore with know and has_spell,
 * then draws it with recall, which returns the screen as one line of text to search for whole
 * sentences. colour_of and row_text look at single words and rows. What is told depends on the
 * race, its lore, the options and the player's level and depth together, so SetUp brings the last
 * two groups to fixed values and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/flag_names.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monster_fixture.h"
#include "monsters/ghosts.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_recall.h"

namespace {

class MonsterRecall : public MonsterTest {
protected:
    // Goes with option_numbers by position: entry i holds the old value of option
    // option_numbers[i].
    uint8_t saved_options[5]{};
    static constexpr int option_numbers[5] = {opt_show_details, opt_cheat_know, opt_depth_in_feet, opt_use_metric,
                                              opt_adult_small_device};
    int16_t saved_level = 0, saved_deepest = 0;

    void SetUp() override {
        // The base fixture comes first here and last in TearDown, so that the options and the
        // player are changed and restored while it stands.
        MonsterTest::SetUp();
        for (int i = 0; i < 5; i++) {
            saved_options[i] = options->option_values[option_numbers[i]];
            options->option_values[option_numbers[i]] = 0;
        }
        saved_level = player->character_level;
        saved_deepest = player->deepest_depth;
        player->character_level = 10;
        // Equal to the level bare gives a race, which puts a recalled depth in the middle one of
        // its three colours unless a test changes it.
        player->deepest_depth = 10;
    }
    void TearDown() override {
        for (int i = 0; i < 5; i++) options->option_values[option_numbers[i]] = saved_options[i];
        player->character_level = saved_level;
        player->deepest_depth = saved_deepest;
        MonsterTest::TearDown();
    }

    // A bare race for the recall: level 10, speed 110, nothing known.
    monster_race& bare(int race) {
        monster_race& r = races[race];
        // Sex and uniqueness stay because they choose the pronoun and the wording; the rest goes.
        // The lore is not touched: a test that needs it empty assigns race_lore{} itself.
        r.flags1 &= mon1_UNIQUE | mon1_MALE | mon1_FEMALE;
        r.flags2 = r.flags3 = 0;
        r.spells1 = r.spells2 = r.spells3 = r.spells4 = 0;
        std::memset(r.blows, 0, sizeof r.blows);
        r.level = 10;
        r.speed = 110;
        r.sleep = 10;
        return r;
    }
    static race_lore& lore(int race) { return *lore_record(race); }
    static void know(int race, int word, uint32_t bits) { lore(race).known_flags[word] |= bits; }
    void has_spell(int race, const char* name) {
        int table = 0;
        // Returns the bit and, through table, which of the seven words it lies in.
        int bit = find_flag_in_tables(monster_flag_names, 7, name, &table);
        // Must keep the order of the seven name tables, as table indexes this list and known_flags
        // alike. The race and its lore are set together, so the recall can tell the spell at once.
        uint32_t* words[] = {&races[race].flags1, &races[race].flags2, &races[race].flags3, &races[race].spells1,
                             &races[race].spells2, &races[race].spells3, &races[race].spells4};
        *words[table] |= 1u << bit;
        lore(race).known_flags[table] |= 1u << bit;
    }

    // The recall window's rows 1-23 as one text, rows joined and runs of spaces made one.
    static std::string recall(int race) {
        show_monster_recall_window(race);
        // Starts at row 1, leaving the title in row 0 out.
        return screen_text(1);
    }
    static std::string screen_text(int first_row) {
        std::string text;
        for (int row = first_row; row < 24; row++) {
            for (int column = 0; column < 80; column++) {
                uint8_t a = 0, c = 0;
                term_query_cell(column, row, &a, &c);
                text.push_back(static_cast<char>(c));
            }
            // Stands for the line end, so that a sentence wrapped between two words reads the same
            // as an unwrapped one.
            text.push_back(' ');
        }
        std::string out;
        // A space is dropped at the start and after another space: "a   b" becomes "a b". Expected
        // texts thus do not depend on where the recall breaks its lines.
        for (char c : text)
            if (!(c == ' ' && (out.empty() || out.back() == ' '))) out.push_back(c);
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
    static std::string row_text(int row) {
        std::string text;
        for (int column = 0; column < 80; column++) {
            uint8_t a = 0, c = 0;
            term_query_cell(column, row, &a, &c);
            text.push_back(static_cast<char>(c));
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    // The colour of the first cell of the word on rows 1-23; -1 when it is not there.
    static int colour_of(const std::string& word) {
        // Looks row by row, so a phrase broken over two rows is not found and gives -1. Of several
        // matches the topmost counts.
        for (int row = 1; row < 24; row++) {
            std::string text;
            for (int column = 0; column < 80; column++) {
                uint8_t a = 0, c = 0;
                term_query_cell(column, row, &a, &c);
                text.push_back(static_cast<char>(c));
            }
            size_t at = text.find(word);
            if (at != std::string::npos) {
                uint8_t a = 0, c = 0;
                term_query_cell(static_cast<int>(at), row, &a, &c);
                return a;
            }
        }
        return -1;
    }
};

constexpr const char* no_attack = "Nothing is known about its attack.";

TEST_F(MonsterRecall, ANeverKilledRaceIsToldOnlyHowItMoves) {
    bare(r_kobold).speed = 118;
    // Compared as a whole, not searched: any further sentence about a race without kills would
    // fail here.
    EXPECT_EQ(recall(r_kobold), std::string("It moves quickly. ") + no_attack);
    EXPECT_EQ(colour_of("quickly"), 7);
    EXPECT_EQ(row_text(1), "") << "the line break comes first";
    // A known sex and a female pronoun.
    bare(r_queen);
    EXPECT_EQ(recall(r_queen), "She moves at normal speed. Nothing is known about her attack.");
}

TEST_F(MonsterRecall, DetailsAddTheDescriptionAndTheKills) {
    bare(r_kobold);
    bare(r_dog);
    options->option_values[opt_show_details] = 1;
    const struct {
        int race;
        // A life kill is told in preference to ancestors' kills: 4 of 9 gives "you have
        // exterminated at least 4". For the unique dog max_num tells its fate: 0 is dead and
        // avenged, 1 is still alive.
        int deaths, life_kills, total_kills, max_num;
        const char* text;
    } cases[] = {
        {r_kobold, 0, 0, 0, 100, "No battles to the death are recalled."},
        {r_kobold, 0, 3, 5, 100, "You have killed at least 3 of these creatures."},
        {r_kobold, 0, 0, 5, 100, "Your ancestors have killed at least 5 of these creatures."},
        {r_kobold, 1, 0, 0, 100, "1 of your ancestors has been killed by this creature, and it is not ever known to have been defeated."},
        {r_kobold, 2, 4, 9, 100, "2 of your ancestors have been killed by this creature, and you have exterminated at least 4 of the creatures."},
        {r_kobold, 2, 0, 9, 100, "2 of your ancestors have been killed by this creature, and your ancestors have exterminated at least 9 of the creatures."},
        {r_dog, 1, 1, 1, 0, "He has slain 1 of your ancestors, but you have avenged him!"},
        {r_dog, 3, 0, 0, 1, "He has slain 3 of your ancestors, who remain unavenged."},
        {r_dog, 1, 0, 0, 1, "He has slain 1 of your ancestors, who remains unavenged."},
        {r_dog, 0, 1, 1, 0, "You have slain this foe."},
    };
    for (const auto& c : cases) {
        race_lore& l = lore(c.race);
        l.deaths = static_cast<int16_t>(c.deaths);
        l.life_kills = static_cast<int16_t>(c.life_kills);
        l.total_kills = static_cast<int16_t>(c.total_kills);
        races[c.race].max_num = static_cast<uint8_t>(c.max_num);
        // Searched rather than compared, because movement and attacks follow the kills in the same
        // text.
        EXPECT_NE(recall(c.race).find(c.text), std::string::npos) << c.text << "\n" << recall(c.race);
    }
    // The alive unique without deaths says nothing of kills.
    lore(r_dog) = race_lore{};
    races[r_dog].max_num = 1;
    EXPECT_EQ(recall(r_dog).find("slain"), std::string::npos);
    options->option_values[opt_show_details] = 0;
    lore(r_kobold) = race_lore{};
    // With the details option off the kills are left out, though an empty lore record would
    // otherwise give the sentence on battles.
    EXPECT_EQ(recall(r_kobold).find("battles"), std::string::npos);
}

TEST_F(MonsterRecall, DepthIsInLevelsFeetOrMetersColouredByTheDeepestLevel) {
    bare(r_kobold);
    // One kill is enough for the recall to tell rarity and depth.
    lore(r_kobold).total_kills = 1;
    // Level 10 is 10 * 50 = 500 feet or 10 * 15 = 150 meters; the metric option alone changes
    // nothing while depths are told in levels. The colour compares the race's level with the
    // deepest visit: 8 is short of 10 and gives 4, 10 and 15 give 1, 16 gives 2.
    const struct {
        bool feet, metric;
        int deepest;
        const char* depth;
        int colour;
    } cases[] = {
        {false, false, 10, "on dungeon level 10", 1}, {true, false, 10, "at depths of 500 feet", 1},
        {true, true, 10, "at depths of 150 meters", 1}, {false, true, 10, "on dungeon level 10", 1},
        {false, false, 8, "on dungeon level 10", 4},   {false, false, 16, "on dungeon level 10", 2},
        {false, false, 15, "on dungeon level 10", 1},
    };
    for (const auto& c : cases) {
        options->option_values[opt_depth_in_feet] = c.feet;
        options->option_values[opt_use_metric] = c.metric;
        player->deepest_depth = static_cast<int16_t>(c.deepest);
        std::string text = recall(r_kobold);
        EXPECT_NE(text.find(std::string("It is very common, normally found ") + c.depth + ", and moves at normal speed."),
                  std::string::npos)
            << text;
        EXPECT_EQ(colour_of(c.depth), c.colour) << c.depth;
    }
    races[r_kobold].flags1 |= mon1_FORCE_DEPTH;
    EXPECT_NE(recall(r_kobold).find("It is very common, always found on"), std::string::npos);
    // Level 0 is the town: no rarity or depth is told, and no kill is set for it here.
    races[r_villager].level = 0;
    EXPECT_EQ(recall(r_villager), std::string("It lives in the town, and moves at normal speed. ") + no_attack);
}

TEST_F(MonsterRecall, ErraticMovementAndSpeedWords) {
    // The speeds sit near the edges of the words: 120 is still "quickly" and 121 "very quickly",
    // 111 is the first step above normal. Erratic movement joins normal speed directly but takes
    // ", and" before any other.
    const struct {
        uint32_t flags;
        int speed;
        const char* text;
    } cases[] = {
        {mon1_RAND_25 | mon1_RAND_50, 110, "It moves extremely erratically at normal speed."},
        {mon1_RAND_50, 120, "It moves somewhat erratically, and quickly."},
        {mon1_RAND_25, 100, "It moves a bit erratically, and slowly."},
        {0, 131, "It moves incredibly quickly."},
        {0, 121, "It moves very quickly."},
        {0, 111, "It moves fairly quickly."},
        {0, 95, "It moves very slowly."},
        {0, 89, "It moves extremely slowly."},
        {mon1_NEVER_MOVE, 110, "It acts at normal speed, but does not deign to chase intruders."},
    };
    for (const auto& c : cases) {
        monster_race& r = bare(r_kobold);
        r.flags1 = c.flags;
        r.speed = static_cast<uint8_t>(c.speed);
        // Assigned, not added, so that the flags of one case do not carry over to the next.
        lore(r_kobold).known_flags[lore_flags1] = c.flags;
        // rfind from position 0 succeeds only when the text begins with the sentence.
        EXPECT_EQ(recall(r_kobold).rfind(c.text, 0), 0u) << recall(r_kobold);
    }
}

TEST_F(MonsterRecall, WorthIsPerCharacterLevelWithItsArticleAndSuffix) {
    monster_race& r = bare(r_kobold);
    r.level = 9;
    // The worth is exp * level / character level: 10 * 9 / 7 = 12.857, shown as 12.86.
    r.exp = 10;
    lore(r_kobold).total_kills = 1;
    player->character_level = 7;
    EXPECT_NE(recall(r_kobold).find("A kill of this creature is worth 12.86 points for a 7th level character."),
              std::string::npos)
        << recall(r_kobold);
    EXPECT_EQ(colour_of("12.86"), 10);
    // Every character level: "n" for 8, 11 and 18; the teens take "th".
    r.level = 1;
    r.exp = 1;
    for (int level = 1; level <= 50; level++) {
        player->character_level = static_cast<int16_t>(level);
        const int last = level % 10;
        // The tens digit is asked first, so 11, 12 and 13 take "th" before their last digit is
        // looked at, while 21 goes on to "st".
        const char* suffix = level / 10 == 1 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
        const std::string article = level == 8 || level == 11 || level == 18 ? "an " : "a ";
        const std::string expected = " for " + article + std::to_string(level) + suffix + " level character.";
        EXPECT_NE(recall(r_kobold).find(expected), std::string::npos) << level;
    }
    player->character_level = 1;
    // 1 * 1 / 1 is exactly 1.00, the case that takes the singular "point".
    EXPECT_NE(recall(r_kobold).find("worth 1.00 point for"), std::string::npos);
    // Kinds, with and without kills.
    r.flags3 = mon3_EVIL | mon3_UNDEAD | mon3_ORC;
    EXPECT_NE(recall(r_kobold).find("A kill of this evil undead orc is worth"), std::string::npos);
    EXPECT_EQ(colour_of("undead"), 6);
    // With no kills the kinds come from the lore alone, so each one must be learned with know
    // before it is told.
    lore(r_kobold).total_kills = 0;
    EXPECT_EQ(recall(r_kobold).find("evil"), std::string::npos) << "kinds unknown without kills";
    know(r_kobold, lore_flags3, mon3_ORC);
    EXPECT_NE(recall(r_kobold).find("It is an orc."), std::string::npos);
    know(r_kobold, lore_flags3, mon3_EVIL);
    EXPECT_NE(recall(r_kobold).find("It is an evil orc."), std::string::npos);
    bare(r_dog);
    races[r_dog].flags3 = mon3_ANIMAL;
    // An animal with no other kind has no noun of its own, hence "creature".
    know(r_dog, lore_flags3, mon3_ANIMAL);
    EXPECT_NE(recall(r_dog).find("He is a natural creature."), std::string::npos);
}

TEST_F(MonsterRecall, MagicListsJoinWithSummonsLastAndTellTheFrequency) {
    monster_race& r = bare(r_kobold);
    r.spell_freq = 33;
    r.spell_power = 20;
    has_spell(r_kobold, "ARROW");
    has_spell(r_kobold, "SHRIEK");
    // SHRIEK was given second but is told first: the order is the recall's own. No casts are
    // counted yet, so the sentence ends without a frequency.
    EXPECT_NE(recall(r_kobold).find("It may shriek for help or shoot seeker arrows. "), std::string::npos)
        << recall(r_kobold);
    EXPECT_EQ(colour_of("shriek"), 12);
    r.flags2 |= mon2_ARCHER;
    know(r_kobold, lore_flags2, mon2_ARCHER);
    EXPECT_NE(recall(r_kobold).find("It may frequently shriek"), std::string::npos);

    // Breaths with the spells, two plain spells and a summon.
    monster_race& d = bare(r_orc);
    d.spell_freq = 33;
    has_spell(r_orc, "BRTH_FIRE");
    has_spell(r_orc, "BRTH_DARK");
    has_spell(r_orc, "BLINK");
    has_spell(r_orc, "SCARE");
    has_spell(r_orc, "S_KIN");
    // One short of 100, where the frequency is still told coarsely: 1 time in 2. At 100 casts,
    // further down, 33 percent becomes 100 / 33 = 3.
    lore(r_orc).spell_casts = 99;
    std::string text = recall(r_orc);
    EXPECT_NE(text.find("He may breathe fire or darkness, and is also magical, casting spells which blink-self, "
                        "terrify, or summon similar monsters; 1 time in 2."),
              std::string::npos)
        << text;
    // Shadow magic names the dark breath Night; with the Inferno too the spells are perilous.
    d.flags2 |= mon2_SHADOW_MAGIC | (1u << 30) | mon2_SMART;
    know(r_orc, lore_flags2, mon2_SHADOW_MAGIC | (1u << 30) | mon2_SMART);
    text = recall(r_orc);
    EXPECT_NE(text.find("breathe fire or Night, and is also magical, casting perilous spells of the Inferno and of "
                        "Shadow which"),
              std::string::npos)
        << text;
    // Three plain spells and two summons; counted casts of 100 or more keep the frequency.
    has_spell(r_orc, "HEAL");
    has_spell(r_orc, "S_MONSTER");
    lore(r_orc).spell_casts = 100;
    text = recall(r_orc);
    // With more spells the list grows at both ends: HEAL, given later than BLINK, comes before it,
    // and the two summons share one "summon" at the close.
    EXPECT_NE(text.find("which heal-self, blink-self, terrify, or summon similar monsters or a monster; 1 time in 3."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("; 1 time in 3."), std::string::npos) << text;
    // No casts seen: no frequency; a frequency of 0 leaves the clause out.
    lore(r_orc).spell_casts = 0;
    EXPECT_EQ(recall(r_orc).find("time in"), std::string::npos);
    lore(r_orc).spell_casts = 5;
    d.spell_freq = 0;
    EXPECT_EQ(recall(r_orc).find("time in"), std::string::npos);
}

TEST_F(MonsterRecall, ManaAndArmourShowAfterEnoughKills) {
    monster_race& r = bare(r_kobold);
    // The limit is a whole-number division, 304 / (4 + 20) = 12, and the kills must exceed it: 12
    // do not reveal the armour, 13 do.
    r.level = 20;  // 304 / 24 = 12 kills
    r.ac = 30;
    r.hit_dice = 5;
    r.hit_sides = 10;
    r.mana = 40;
    r.spell_freq = 10;
    has_spell(r_kobold, "BLINK");
    lore(r_kobold).spell_casts = 1;
    lore(r_kobold).total_kills = 12;
    EXPECT_FALSE(is_armour_revealed(r_kobold));
    EXPECT_EQ(recall(r_kobold).find("armour"), std::string::npos);
    lore(r_kobold).total_kills = 13;
    std::string text = recall(r_kobold);
    // The average of 5d10 is 5 * 11 / 2 = 27.5, cut to 27. With mon1_FORCE_MAXHP below it is the
    // full 5 * 10 = 50, and the word "average" goes.
    EXPECT_NE(text.find("It has an armour rating of 30 and an average life rating of 27."), std::string::npos) << text;
    EXPECT_NE(text.find("with a mana rating of 40."), std::string::npos) << text;
    EXPECT_EQ(colour_of("30 "), 13);
    r.flags1 |= mon1_FORCE_MAXHP;
    EXPECT_NE(recall(r_kobold).find("and a life rating of 50."), std::string::npos);
    // A unique's second test: 304 / (25 + 38) = 4.
    bare(r_queen).level = 20;
    // 304 / 63 is 4, so 5 kills pass this test though they are far below the 12 of the ordinary
    // one; 4 kills do not.
    lore(r_queen).total_kills = 5;
    EXPECT_TRUE(is_armour_revealed(r_queen));
    lore(r_queen).total_kills = 4;
    EXPECT_FALSE(is_armour_revealed(r_queen));
    // Blow damage: (level + 4) * count > 80 * dice * sides.
    monster_race& b = bare(r_orc);
    b.level = 6;
    // Method, effect, dice and sides. For the first blow (6 + 4) * 65 = 650 beats 80 * 1 * 8 =
    // 640, so one count fewer would hide its damage; for the second 10 * 10 = 100 is well below 80
    // * 2 * 5 = 800.
    b.blows[0] = {1, 1, 1, 8};
    b.blows[1] = {6, 2, 2, 5};
    lore(r_orc).blow_counts[0] = 65;
    lore(r_orc).blow_counts[1] = 10;
    EXPECT_TRUE(is_blow_damage_revealed(r_orc, 0));
    EXPECT_FALSE(is_blow_damage_revealed(r_orc, 1));
    EXPECT_NE(recall(r_orc).find("He can hit to attack with damage 1d8, and bite to poison."), std::string::npos)
        << recall(r_orc);
    EXPECT_EQ(colour_of("1d8"), 5);
}

TEST_F(MonsterRecall, AbilitiesResistancesAlertnessAndDrops) {
    monster_race& r = bare(r_kobold);
    const uint32_t f2 = mon2_OPEN_DOOR | mon2_BASH_DOOR | mon2_TAKE_ITEM | mon2_INVISIBLE | mon2_REGENERATE;
    const uint32_t f3 = mon3_HURT_LITE | mon3_HURT_ROCK | mon3_IM_FIRE | mon3_IM_POIS | mon3_RES_NEXU | mon3_NO_FEAR |
                        mon3_NO_SLEEP | mon3_UNDEAD;
    r.flags2 = f2;
    r.flags3 = f3;
    know(r_kobold, lore_flags2, f2);
    know(r_kobold, lore_flags3, f3);
    // Sound, plasma and nether have no flag of their own in f3: the recall derives them from what
    // else is known, such as this breath and the undead kind. Nexus is the one of the four with a
    // flag.
    has_spell(r_kobold, "BRTH_SOUND");
    std::string text = recall(r_kobold);
    for (const char* sentence :
         {"It can open doors, bash down doors, and pick up objects.", "It is invisible.", "It regenerates quickly.",
          "It is hurt by rock remover and bright light.", "It resists fire and poison.",
          "It resists sound, plasma, nexus, and nether.", "It cannot be stunned, frightened, or slept."}) {
        EXPECT_NE(text.find(sentence), std::string::npos) << sentence << "\n" << text;
    }
    EXPECT_EQ(colour_of("bash"), 15);
    EXPECT_EQ(colour_of("bright"), 11);
    // Name prefixes give resistances.
    const struct {
        const char* name;
        const char* text;
    } prefixes[] = {{"Water spirit", "It resists water."},
                    {"Nexus hound", "It resists nexus."},
                    {"Disenchanter eye", "It resists disenchantment."},
                    {"Plasma vortex", "It resists plasma."}};
    for (const auto& p : prefixes) {
        rename_race(r_jelly, p.name);
        // Clears the flags, so the name is left as the source of the resistance.
        bare(r_jelly);
        EXPECT_NE(recall(r_jelly).find(p.text), std::string::npos) << recall(r_jelly);
    }

    // Alertness once enough wake-ups were seen, and the sight range.
    lore(r_orc) = race_lore{};
    monster_race& o = bare(r_orc);
    o.sleep = 30;
    // Sight is told in feet at ten to the grid, 20 * 10 = 200; the small-device option halves it
    // to 100.
    o.vision = 20;
    // For a sleep value of 30 five wake-ups are too few and six enough; the two checks sit on
    // either side of that edge.
    lore(r_orc).wake_count = 5;
    EXPECT_EQ(recall(r_orc).find("intruders"), std::string::npos);
    lore(r_orc).wake_count = 6;
    EXPECT_NE(recall(r_orc).find("He takes quite a while to see intruders, which he may notice from 200 feet."),
              std::string::npos)
        << recall(r_orc);
    options->option_values[opt_adult_small_device] = 1;
    EXPECT_NE(recall(r_orc).find("from 100 feet."), std::string::npos);

    // Drops.
    const struct {
        int items, gold, quality;
        uint32_t flags;
        const char* text;
    } drops[] = {
        {1, 0, 0, 0, "He may carry an object."},
        {2, 0, 0, mon1_DROP_GOOD, "He may carry one or two good objects."},
        {3, 3, 5, mon1_DROP_GREAT, "He may carry up to 3 extraordinary objects or treasures."},
        {0, 1, 5, 0, "He may carry an above average treasure."},
        {1, 0, 0, mon1_DROP_CHEST, "He may carry a chest."},
    };
    for (const auto& d : drops) {
        o.flags1 = mon1_MALE | d.flags;
        // The male flag is left out of the lore, yet the texts say "He": sex is told without
        // having been learned.
        lore(r_orc).known_flags[lore_flags1] = d.flags;
        lore(r_orc).item_drops = static_cast<uint8_t>(d.items);
        lore(r_orc).gold_drops = static_cast<uint8_t>(d.gold);
        lore(r_orc).drop_quality = static_cast<uint8_t>(d.quality);
        EXPECT_NE(recall(r_orc).find(d.text), std::string::npos) << d.text << "\n" << recall(r_orc);
    }
}

TEST_F(MonsterRecall, FullKnowledgeLeavesTheLoreAsItWas) {
    monster_race& r = bare(r_orc);
    r.flags1 |= mon1_DROP_60 | mon1_DROP_TWO | mon1_DROP_GOOD | mon1_ONLY_GOLD;
    r.flags3 = mon3_ORC | mon3_EVIL;
    r.blows[0] = {1, 1, 2, 4};
    lore(r_orc).sightings = 3;
    // A copy by value, as lore returns a reference into the live record.
    const race_lore before = lore(r_orc);
    const std::string plain = recall(r_orc);
    options->option_values[opt_cheat_know] = 1;
    const std::string full = recall(r_orc);
    // The race has no kills, so kinds, drops and blow damage can come from nothing but the
    // full-knowledge option.
    EXPECT_NE(full.find("A kill of this evil orc is worth"), std::string::npos) << full;
    EXPECT_NE(full.find("He may carry up to 3 good treasures."), std::string::npos) << full;
    EXPECT_NE(full.find("He can hit to attack with damage 2d4."), std::string::npos) << full;
    // Compared byte by byte: what the option reveals may be shown but must not stay behind in the
    // lore. The recall with the option off again has to match the first one for the same reason.
    EXPECT_EQ(std::memcmp(&before, &lore(r_orc), sizeof before), 0);
    options->option_values[opt_cheat_know] = 0;
    EXPECT_EQ(recall(r_orc), plain);
    // A ghost race is always known in full, its speech added as a description.
    ghost_speech_type = 2;
    std::snprintf(ghost_speech_text, sizeof ghost_speech_text, "%s", "Pale and patient.");
    bare(r_ghost).flags2 = mon2_PLAYER_GHOST;
    // Without dice there is no damage to tell, so the sentence ends after the effect.
    races[r_ghost].blows[0] = {2, 15, 0, 0};
    EXPECT_EQ(recall(r_ghost).rfind("Pale and patient.", 0), 0u) << recall(r_ghost);
    EXPECT_NE(recall(r_ghost).find("It can touch to terrify."), std::string::npos);
    // The speech is global and would otherwise appear as a description in later tests.
    ghost_speech_type = 0;
}

TEST_F(MonsterRecall, RarityWords) {
    // Rarity 0 is not taken as the most common but reads "rare", like 8. Uniques have their own
    // wording, with a further step between 9 and 10.
    const struct {
        int rarity;
        bool unique;
        const char* text;
    } cases[] = {
        {1, false, "very common"}, {2, false, "common"}, {3, false, "not very common"}, {5, false, "fairly rare"},
        {0, false, "rare"},        {8, false, "rare"},   {9, false, "extremely rare"},  {1, true, "very often encountered"},
        {4, true, "infrequently encountered"},           {6, true, "seldom encountered"},
        {9, true, "very seldom encountered"},            {10, true, "almost never encountered"},
    };
    for (const auto& c : cases) EXPECT_STREQ(describe_race_rarity(c.rarity, c.unique), c.text) << c.rarity;
}

TEST_F(MonsterRecall, TitleAndTheTwoScreens) {
    bare(r_dog);
    races[r_dog].display_char = 'D';
    show_monster_recall_window(r_dog);
    // The title shows the race's default symbol first and then the display symbol, which was
    // changed to 'D' just above.
    EXPECT_EQ(row_text(0), "Grip, Farmer's dog ('C')/('D'):");
    bare(r_ghost).flags2 = mon2_PLAYER_GHOST;
    show_monster_recall_window(r_ghost);
    EXPECT_EQ(row_text(0), "The Casper, the Poltergeist ('G')/('G'):");
    // The big-tile cell follows a display colour with its high bit.
    const uint8_t saved_big = big_tile_flag;
    big_tile_flag = 1;
    races[r_ghost].display_attr = 0x81;
    show_monster_recall_window(r_ghost);
    uint8_t a = 0, c = 0;
    // "/('" is three characters, the display symbol stands at +3, and +4 is the cell right after
    // it.
    const int after = static_cast<int>(row_text(0).find("/('")) + 4;
    term_query_cell(after, 0, &a, &c);
    EXPECT_EQ(a, term_big_tile_marker) << row_text(0);
    EXPECT_EQ(c, term_big_tile_marker);
    big_tile_flag = saved_big;
    const uint8_t saved_double = double_tile_flag;
    double_tile_flag = 1;
    show_monster_recall_window(r_ghost);
    // In double-tile mode the title leaves both symbols and the colon out.
    EXPECT_EQ(row_text(0), "The Casper, the Poltergeist");
    double_tile_flag = saved_double;

    // The window erases every row; the main screen only from row 1 and leaves the rows below the
    // recall.
    term_put_text_at(0, 20, -1, 1, "left over");
    show_monster_recall_window(r_kobold);
    EXPECT_EQ(row_text(20), "");
    term_put_text_at(0, 20, -1, 1, "left over");
    show_monster_recall(r_kobold);
    EXPECT_EQ(row_text(0), "The Kobold ('k')/('k'):");
    EXPECT_EQ(row_text(1), "");
    // Holds because the kobold's recall is short and ends above row 20.
    EXPECT_EQ(row_text(20), "left over");
    // Nothing for race 0 or past the file.
    term_clear_screen();
    show_monster_recall(0);
    show_monster_recall_window(fixture_race_count);
    // Read from row 0, so that a title drawn for either race number would show as well.
    EXPECT_EQ(screen_text(0), "");
}

}  // namespace
