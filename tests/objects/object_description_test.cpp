// The description paragraph, the extra notes and the damage paragraphs over the game's own
// library, with the skills of the player fixed unless a test points its race and class.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>

#include "data/chosen_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "effects/bonuses.h"
#include "interface/display_flags.h"
#include "interface/game_link.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "library_fixture.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "objects/object_description.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "text_capture.h"

namespace {

// Gives the tests objects from the loaded library and a capture of the text sent to the screen.
// The helpers that change flags or flavours write to the shared kind table, so the change reaches
// every object of that kind and not just the one passed in.
class DescriptionTest : public LibraryObjects {
protected:
    text_capture captured;

    // The library fixture comes up first and goes down last, so the capture runs inside its
    // lifetime.
    void SetUp() override {
        LibraryObjects::SetUp();
        captured.start();
    }
    void TearDown() override {
        captured.stop();
        // One test makes the character ready and some put a weapon or a bow in the inventory. Both
        // are cleared here so that the next test starts without them.
        character_ready = 0;
        for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
        LibraryObjects::TearDown();
    }

    // The ident argument replaces the marks that init_object_from_kind set, so a broken or cursed
    // mark from the kind is gone unless the caller passes it. A missing kind is reported but does
    // not stop the test.
    static object library_object(int tval, int sval, uint8_t ident = ident_known) {
        object obj{};
        init_object_from_kind(&obj, find_kind_index(tval, sval));
        EXPECT_NE(obj.kind, 0) << "no kind " << tval << ":" << sval;
        obj.ident = ident;
        return obj;
    }
    // The size must lie between 1 and 2048: the buffer holds no more than that, and with 0 nothing
    // is written to it, so there would be no text to return.
    static std::string text_of(const object& obj, bool without_flavour = false, size_t size = 2048) {
        char buffer[2048];
        describe_object_text(buffer, size, &obj, without_flavour);
        return buffer;
    }
    // Reads the kind's text offset at the moment of the call. A test that changes the offset has
    // to fetch the text beforehand.
    static std::string kind_text(const object& obj) {
        return get_record_text(data_object, object_kind_table[obj.kind].text);
    }
    // Starts at 1 because kind 0 stands for no kind. If the class has no text the test is marked
    // as failed and a cleared object comes back.
    static object first_with_text(int tval) {
        for (int k = 1; k < limits->object_kind_count; k++)
            if (object_kind_table[k].tval == tval && object_kind_table[k].text)
                return library_object(tval, object_kind_table[k].sval);
        ADD_FAILURE() << "no kind of class " << tval;
        return object{};
    }
    static void add_kind_flags(const object& obj, uint32_t f1) { object_kind_table[obj.kind].flags1 |= f1; }
    static void give_flavour(const object& obj, const char* flavour) {
        object_kind_table[obj.kind].flavor_index = static_cast<uint16_t>(flavour_named(obj.tval, flavour));
    }
};

TEST_F(DescriptionTest, ArtifactsTakeTheirOwnTextOrTheKindsText) {
    const int phial = artifact_named("of Orlenth");
    object obj = library_object(artifact_table[phial].tval, artifact_table[phial].sval);
    obj.artifact = static_cast<uint8_t>(phial);
    // The ego is set to show that it is ignored: a known artifact gets neither the rule nor the
    // ego text that a known ego weapon gets.
    obj.ego = 1;  // an artifact's text stands alone
    EXPECT_EQ(text_of(obj), get_record_text(data_artifact, artifact_table[phial].text));

    obj.ident = 0;  // not known: the kind's text
    obj.ego = 0;
    // Clearing ident is not enough by itself, as an aware kind with this mark would still make the
    // object count as known.
    object_kind_table[obj.kind].known_on_sight = 0;
    EXPECT_EQ(text_of(obj), kind_text(obj));

    // Index 210 must exist in the table before an object may point at it, so the test stops here
    // if the library is smaller.
    ASSERT_GT(limits->artifact_count, 210);
    obj.ident = ident_known | ident_fully_known;
    obj.artifact = 210;  // invented artifacts have no text of their own
    EXPECT_EQ(text_of(obj), kind_text(obj));
}

// With the flavour hidden the sentence has a fixed article and class name. With it shown, the
// article has to follow the first letter of the flavour, which is why both Agate and Jasper are
// tried.
TEST_F(DescriptionTest, FlavouredClassesWrapTheKindTextInTheirSentence) {
    struct row {
        uint8_t tval;
        const char* flavour;  // of rings; the others keep the flavour dealt
        const char* with_flavour;
        const char* without_flavour;
    };
    const row rows[] = {
        {tval_ring, "Agate", "An agate ring ", "A ring "},
        {tval_ring, "Jasper", "A jasper ring ", "A ring "},
        {tval_amulet, nullptr, " amulet ", "An amulet "},
        {tval_staff, nullptr, " staff ", "A staff "},
        {tval_wand, nullptr, " wand ", "A wand "},
        {tval_rod, nullptr, " rod ", "A rod "},
        {tval_potion, nullptr, " potion ", "A potion "},
    };
    for (const row& r : rows) {
        object obj = first_with_text(r.tval);
        SCOPED_TRACE(std::to_string(r.tval) + ":" + std::to_string(obj.sval));
        std::string expected = r.with_flavour;
        if (r.flavour) {
            give_flavour(obj, r.flavour);
        } else {
            // The other classes keep whatever flavour they were dealt, so the expected opening is
            // built from the modifier in use: its article, the word in lower case, then the class
            // name.
            const std::string modifier = object_info_kind_text(obj.tval, obj.sval);
            // The first letter is read below to choose the article. In an empty string that would
            // be the terminator, which strchr finds as well, giving a false "An".
            ASSERT_FALSE(modifier.empty());
            std::string lower;
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values, which a plain char can hold.
            for (char c : modifier) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            expected = (std::strchr("AEIOUaeiou", modifier[0]) ? "An " : "A ") + lower + expected;
        }
        EXPECT_EQ(text_of(obj), expected + kind_text(obj));
        EXPECT_EQ(text_of(obj, true), r.without_flavour + kind_text(obj));
    }
    object sword = first_with_text(tval_sword);  // unflavoured: the text as it stands
    EXPECT_EQ(text_of(sword), kind_text(sword));
}

TEST_F(DescriptionTest, ScrollsNameTheirTitleInLowerCase) {
    object obj = first_with_text(tval_scroll);
    // The titles are indexed by sub-kind. The mixed case given here shows that the lowering
    // happens when the text is built.
    std::strcpy(scroll_titles[obj.sval], "Vel Omra");
    EXPECT_EQ(text_of(obj), "A parchment scroll " + kind_text(obj) + " It is titled \"vel omra\".");
    // Hiding the flavour drops the sentence with the title but keeps the word parchment, which is
    // the same for all scrolls here.
    EXPECT_EQ(text_of(obj, true), "A parchment scroll " + kind_text(obj));
}

// The tilde in a record's text marks where the note from describe_object_extra goes. It is taken
// out of the text in either case, and the note appears in its place once the object or its kind is
// fully known.
TEST_F(DescriptionTest, TheNoteMarkShowsTheNoteOnlyOnceFullyKnownOrLearned) {
    // "that hums with stored lightning~"
    object ring = library_object(tval_ring, 15);
    give_flavour(ring, "Jasper");
    EXPECT_EQ(text_of(ring), "A jasper ring that hums with stored lightning");
    ring.ident |= ident_fully_known;
    EXPECT_EQ(text_of(ring), "A jasper ring that hums with stored lightning (damage: 45 - 120)");
    // The object itself knows nothing now. The mark on the kind is enough to show the note.
    ring.ident = 0;
    object_kind_table[ring.kind].fully_identified = 1;
    EXPECT_EQ(text_of(ring), "A jasper ring that hums with stored lightning (damage: 45 - 120)");

    object mail = library_object(tval_dragon_armour, 1, ident_known | ident_fully_known);
    EXPECT_EQ(text_of(mail), "A coat of overlapping scales from a great drake, still warm to the touch. "
                             "(It can breathe acid for 150 damage)");
    mail.ident = ident_known;
    EXPECT_EQ(text_of(mail), "A coat of overlapping scales from a great drake, still warm to the touch.");
}

// The ego's text follows the kind's after a newline and an indented rule: 35 spaces in front on a
// normal screen and 20 on a small one. An object that is not known shows the kind's text alone.
TEST_F(DescriptionTest, KnownEgosAddARuleAndTheirText) {
    object obj = library_object(tval_sword, 4);
    obj.ego = 77;
    const std::string ego = get_record_text(data_ego_item, ego_item_table[77].text);
    EXPECT_EQ(text_of(obj), kind_text(obj) + "\n" + std::string(35, ' ') + "---\n" + ego);
    small_screen_flag = 1;
    EXPECT_EQ(text_of(obj), kind_text(obj) + "\n" + std::string(20, ' ') + "---\n" + ego);
    obj.ident = 0;
    EXPECT_EQ(text_of(obj), kind_text(obj));
}

TEST_F(DescriptionTest, EmptyOrBrokenTextsGiveNothingAndLongOnesAreCut) {
    object obj = library_object(tval_sword, 4);
    // Kept before the offset is changed, because kind_text would afterwards read through the new
    // one.
    const std::string whole = kind_text(obj);
    const uint32_t offset = object_kind_table[obj.kind].text;
    object_kind_table[obj.kind].text = 0;
    EXPECT_EQ(text_of(obj), "");
    object_kind_table[obj.kind].text = 0xFFFFFF00u;  // past the text block
    // An ego with a text of its own is added, and still nothing is shown: a kind's text that
    // cannot be read ends the description.
    obj.ego = 77;
    EXPECT_EQ(text_of(obj), "");

    obj.ego = 0;
    object_kind_table[obj.kind].text = offset;
    char buffer[16];
    // Fills the buffer with a marker so that a write past the given size shows up.
    std::memset(buffer, '@', sizeof buffer);
    // A size of 10 leaves room for nine characters and the terminator, which goes to index 9, so
    // index 10 must still hold the marker.
    describe_object_text(buffer, 10, &obj, false);
    EXPECT_EQ(std::string(buffer), whole.substr(0, 9));
    EXPECT_EQ(buffer[10], '@');
    // The first letter is still the one from the call before, which shows that not even a
    // terminator was written.
    describe_object_text(buffer, 0, &obj, false);  // no room: untouched
    EXPECT_EQ(buffer[0], whole[0]);
}

// The notes are compared to the letter, brackets and spacing included. A sub-kind without a note
// gives an empty string and not a null pointer, so callers can use the result directly.
TEST_F(DescriptionTest, ExtraNotesByClassAndSubKind) {
    struct row {
        uint8_t tval, sval;
        const char* note;
    };
    const row rows[] = {
        {tval_dragon_armour, 1, "(It can breathe acid for 150 damage)"},
        {tval_dragon_armour, 30, "(It can breathe just about anything for 240 damage)"},
        {tval_dragon_armour, 7, ""},
        {tval_amulet, 15, ""},
        {tval_ring, 19, "(damage: 45 - 120)"},
        {tval_ring, 16, ""},
        {tval_staff, 18, "(heal: 300)"},
        {tval_wand, 44, "((damage: 3 * plev + d80)"},
        {tval_wand, 41, "(damage ~55 - 280.  hurt 30.)"},
        {tval_rod, 31, "(damage: 27 - 301)"},
        {tval_rod, 50, ""},
        {tval_rod, 255, ""},
        {tval_potion, 1, ""},
    };
    int entries = 0;
    for (const row& r : rows) {
        // Just the class and sub-kind are filled in, since nothing else about the object is needed
        // to find its note.
        object obj{};
        obj.tval = r.tval;
        obj.sval = r.sval;
        EXPECT_STREQ(describe_object_extra(&obj), r.note) << int(r.tval) << ":" << int(r.sval);
    }
    for (int tval : {38, 40, 45, 55, 65, 66}) {
        // Runs through all values a uint8_t sub-kind can have, so that those beyond the last note
        // are looked up too and must come back empty.
        for (int sval = 0; sval < 256; sval++) {
            object obj{};
            obj.tval = static_cast<uint8_t>(tval);
            obj.sval = static_cast<uint8_t>(sval);
            const char* note = describe_object_extra(&obj);
            ASSERT_NE(note, nullptr);
            if (*note) {
                entries++;
                EXPECT_LT(sval, 50);
                EXPECT_EQ(note[0], '(');
            }
        }
    }
    // The notes add up to 68. The sum has to be changed whenever a note is added or removed.
    EXPECT_EQ(entries, 13 + 4 + 10 + 24 + 17);
}

// Damage with fixed skills: no race or class is pointed, so the bonus passes leave them.
class DamageTest : public DescriptionTest {
protected:
    // The skills must be set after the base SetUp, and tests that need other values change them on
    // the player afterwards.
    void SetUp() override {
        DescriptionTest::SetUp();
        player->melee_skill = 100;
        player->missile_skill = 90;
        player->blows_per_turn = 2;
        player->character_level = 24;
        player->launcher_multiplier = 3;
        player->launcher_ammo_tval = tval_arrow;
    }
    // A known 1d5 blade (the dirk throws well) without bonuses.
    static object blade(bool throwing = true) {
        object obj = library_object(tval_sword, throwing ? 4 : 5);
        obj.dd = 1;
        obj.ds = 5;
        obj.to_h = obj.to_d = 0;
        return obj;
    }
    std::string melee_entry(const object& obj, int multiplier) {
        captured.clear();
        // Passed by reference and cleared once an entry is written, so that the ones after it know
        // to put a comma in front.
        bool first = true;
        describe_damage_vs(&obj, multiplier, "all monsters", first);
        EXPECT_FALSE(first);
        return captured.marked();
    }
};

// Multipliers are in tenths, so 10 is plain damage. The first row gives d = 6 * 5 * 10 * 100 =
// 30000 and s = 14 + 10 = 24, and 720000 over 100000 shows 7. Each tenth above 10 then adds one
// point: at 17 the row with -150 has no dice damage left and shows just that 7. The last row's
// total is near 35 billion, so the sum needs more than 32 bits.
TEST_F(DamageTest, OneMeleeEntryOverDiceDeadlinessAndSkill) {
    struct row {
        int16_t to_d;
        bool known;
        uint8_t dd, ds;
        int multiplier;
        const char* shown;
    };
    // d = (ds + 1) * 5 * m * deadliness factor; s = skill * 143 / 1000 + dd * 10.
    const row rows[] = {
        {0, true, 1, 5, 10, "{G:7} against all monsters"},
        {10, true, 1, 5, 10, "{G:10} against all monsters"},      // factor 139
        {-10, true, 1, 5, 10, "{G:4} against all monsters"},      // factor 61
        {10, false, 1, 5, 10, "{G:7} against all monsters"},      // unknown to-dam is left out
        {-150, true, 1, 5, 10, "{R:0} against all monsters"},     // an entry of 100 or more: 0
        {-32767, true, 1, 5, 10, "{R:0} against all monsters"},
        {32767, true, 1, 5, 10, "{G:25} against all monsters"},   // held at 150: factor 355
        {0, true, 0, 0, 10, "{G:0} against all monsters"},        // 70000: above 50000
        {-20, true, 0, 0, 10, "{R:0} against all monsters"},
        {-150, true, 1, 5, 17, "{G:7} against all monsters"},     // a multiplier adds its tenths
        {150, true, 255, 255, 30, "{G:349544} against all monsters"},  // past 2^31
    };
    for (const row& r : rows) {
        object obj = blade(false);
        obj.to_d = r.to_d;
        obj.dd = r.dd;
        obj.ds = r.ds;
        if (!r.known) obj.ident = 0;
        EXPECT_EQ(melee_entry(obj, r.multiplier), r.shown) << r.to_d << " " << int(r.ds) << " x" << r.multiplier;
    }
    // The player's shown bonuses count together with the object's own, both in the skill and in
    // the deadliness, where 10 + 5 looks up the factor for 15.
    object obj = blade(false);
    player->shown_to_hit = 40;  // (100 + 40 + 30) * 143 / 1000 = 24
    obj.to_h = 30;
    EXPECT_EQ(melee_damage_total(&obj, 10), 30000 * (24 + 10));
    player->shown_to_dam = 10;
    obj.to_d = 5;  // 15: factor 154
    EXPECT_EQ(melee_damage_total(&obj, 10), 300 * 154 * 34);
}

// Traced for evil at 17: 6 * 5 * 17 * 100 * 24 is 1224000, and seven tenths add 700000, which
// shows 19. Orcs at 25 come to 1800000 + 1500000 and show 33. Monsters that no slay covers get the
// plain 7.
TEST_F(DamageTest, MeleeParagraphListsKnownSlaysInTableOrder) {
    object dirk = blade(true);
    add_kind_flags(dirk, obj1_SLAY_EVIL | obj1_SLAY_ORC | obj1_BRAND_COLD);
    captured.clear();
    describe_melee_damage(&dirk);
    // Thrown weapons slay harder: evil 17, orcs 25; brands stay 17.
    EXPECT_EQ(captured.marked(),
              "\nWielding it you would have {G:2 }blows and do an average damage per blow of "
              "{G:19} against evil creatures, {G:33} against orcs, {G:19} against non cold resistant "
              "creatures, {G:7} against other monsters.  Your + to Skill would be {G:0}. ");

    // A blade of the other kind, so the dirk's added flags do not apply. The skill is (100 + 3 +
    // 4) * 143 / 1000 = 15, making s = 25. Evil counts 15 here and not 17: 1125000 + 500000 shows
    // 16.
    object knife = blade(false);
    add_kind_flags(knife, obj1_SLAY_EVIL);
    player->blows_per_turn = 1;
    player->shown_to_hit = 3;
    knife.to_h = 4;
    captured.clear();
    describe_melee_damage(&knife);
    EXPECT_EQ(captured.marked(),
              "\nWielding it you would have {G:1 }blow and do an average damage per blow of "
              "{G:16} against evil creatures, {G:7} against other monsters.  Your + to Skill would be "
              "{G:7}. ");

    // The 4 to-hit is left out of both the skill and the closing sentence, which shows the
    // player's own 3.
    knife.ident = 0;  // unknown: only everything, and no to-hit
    captured.clear();
    describe_melee_damage(&knife);
    EXPECT_EQ(captured.marked(),
              "\nWielding it you would have {G:1 }blow and do an average damage per blow of "
              "{G:7} against all monsters.  Your + to Skill would be {G:3}. ");
}

TEST_F(DamageTest, ArtifactsShowSlaysOnlyFullyKnownAndTheForgeBrandOnlyInMelee) {
    object dirk = blade(true);
    dirk.artifact = 1;
    // Replaces the artifact's whole first flag word, so nothing else from the library adds an
    // entry. The throwing flag is included because it raises the slay: the 33 against demons
    // matches the 25 a throwing blade has against orcs.
    artifact_table[1].flags1 = obj1_SLAY_DEMON | obj1_THROWING;
    captured.clear();
    describe_melee_damage(&dirk);
    EXPECT_NE(captured.marked().find("{G:7} against all monsters"), std::string::npos);
    dirk.ident |= ident_fully_known;
    captured.clear();
    describe_melee_damage(&dirk);
    EXPECT_NE(captured.marked().find("{G:33} against demons, {G:7} against other monsters"), std::string::npos)
        << captured.marked();

    object forged = blade(true);
    // In melee the brand at 30 gives 90000 * 24 = 2160000 plus 2000000 and shows 41. Thrown at 17
    // it gives 51000 * 13 * 4 = 2652000 plus 700000 and shows 33.
    forged.ego = 77;  // fire brand 30 in melee
    captured.clear();
    describe_melee_damage(&forged);
    EXPECT_NE(captured.marked().find("{G:41} against non fire resistant creatures, {G:7} against other"),
              std::string::npos)
        << captured.marked();
    captured.clear();
    describe_missile_damage(&forged);  // thrown: 17
    EXPECT_EQ(captured.marked(),
              "\nThrowing it you would do an average damage of {G:33} against non fire resistant creatures, "
              "{G:15} against other monsters. ");
}

TEST_F(DamageTest, MissilesFitTheLauncherAndThrownObjectsScaleWithLevel) {
    object arrow = library_object(tval_arrow, 1);
    arrow.dd = 1;
    arrow.ds = 9;
    arrow.to_h = arrow.to_d = 0;
    // (9 + 1) * 5 * x3 * 10, skill 90 * 63 / 1800 + 10 = 13.
    captured.clear();
    describe_missile_damage(&arrow);
    EXPECT_EQ(captured.marked(),
              "\nUsing it with your current launcher you would do an average damage per shot of {G:19} "
              "against all monsters. ");

    // A reference into the slot, so the changes below act on the bow that the damage code reads.
    object& bow = inventory[slot_bow] = library_object(tval_bow, 2);
    bow.to_h = 30;
    bow.to_d = 5;
    // The bow's to-hit joins the skill, (90 + 30) * 63 / 1800 = 4, plus 10 for the die. Its +5 to
    // damage raises the factor from 100 to 122.
    EXPECT_EQ(missile_damage_total(&arrow, 10, false), 1500 * 122 * 14);
    bow.ident = 0;  // an unknown bow adds nothing
    EXPECT_EQ(missile_damage_total(&arrow, 10, false), 1500 * 100 * 13);
    // Taken away again before the launcher's missile class is changed, so the rest of the test
    // runs without a bow.
    inventory[slot_bow] = object{};

    // A missile for another launcher gets one sentence and no figures at all.
    player->launcher_ammo_tval = tval_shot;
    captured.clear();
    describe_missile_damage(&arrow);
    EXPECT_EQ(captured.marked(), "\nYou cannot use this missile with your current launcher. ");

    // Thrown: no launcher, skill times (24 / 12 + 2); balanced ones count the dice twice.
    object dirk = blade(true);
    // The last argument says whether the dice count twice. The skill part is 90 * 63 / 1800 = 3,
    // so the sum is 3 + 10 = 13 without it and 3 + 20 = 23 with it.
    EXPECT_EQ(missile_damage_total(&dirk, 10, false), 30000 * 13 * 4);
    EXPECT_EQ(missile_damage_total(&dirk, 10, true), 30000 * 23 * 4);
    add_kind_flags(dirk, obj1_PERFECT_BALANCE);
    captured.clear();
    describe_missile_damage(&dirk);
    EXPECT_EQ(captured.marked(), "\nThrowing it you would do an average damage of {G:27} against all monsters. ");
    dirk.ident = 0;  // balance is known only with the object
    captured.clear();
    describe_missile_damage(&dirk);
    EXPECT_EQ(captured.marked(), "\nThrowing it you would do an average damage of {G:15} against all monsters. ");
}

// To show the figures for a weapon that is not wielded, the player's bonuses have to be worked out
// as if it were. The test takes a snapshot, asks for the description, and compares the slot, the
// computed fields and the message count with what they were.
TEST_F(DamageTest, TryingAWeaponPutsTheSlotAndTheComputedStateBack) {
    player->race_index = 0;
    player->class_index = 1;  // the arcanist's weapon window is narrow
    ASSERT_TRUE(point_player_records());
    // Low stats together with the heaviest weapon make a change in the computed state likely, so a
    // part that was not put back would show.
    for (int s = 0; s < stat_count; s++) player->stat_peak[s] = player->stat_now[s] = 5;
    player->character_level = 1;
    character_ready = 1;
    inventory[slot_weapon] = library_object(tval_sword, 4);
    // Brings the state up to date before the snapshots. Otherwise this first pass's own changes
    // and messages would be mistaken for effects of the trial.
    compute_player_bonuses(false);
    const int logged = count_logged_messages();
    const object held = inventory[slot_weapon];
    const player_record before = *player;

    int heavy = 0;  // the heaviest weapon of the library
    for (int k = 1; k < limits->object_kind_count; k++) {
        const object_kind& kind = object_kind_table[k];
        // Covers the classes from tval_digging to tval_sword and relies on their numbers being in
        // a row. Of equally heavy kinds the first is kept.
        if (kind.tval >= tval_digging && kind.tval <= tval_sword && (!heavy || kind.weight > object_kind_table[heavy].weight))
            heavy = k;
    }
    ASSERT_NE(heavy, 0);
    object trial = library_object(object_kind_table[heavy].tval, object_kind_table[heavy].sval);
    describe_melee_damage(&trial);

    EXPECT_EQ(std::memcmp(&inventory[slot_weapon], &held, sizeof held), 0);
    // Compares a run of fields by their offsets, from stat_in_use up to but not including
    // player_open_neighbours. The check depends on the order of declaration, so a computed field
    // placed outside these bounds needs a comparison of its own.
    EXPECT_EQ(std::memcmp(player->stat_in_use, before.stat_in_use,
                          offsetof(player_record, player_open_neighbours) - offsetof(player_record, stat_in_use)),
              0);
    // A second run, from previous_armour_encumbrance up to but not including notice_flags. The two
    // fields after it are compared by name.
    EXPECT_EQ(std::memcmp(&player->previous_armour_encumbrance, &before.previous_armour_encumbrance,
                          offsetof(player_record, notice_flags) - offsetof(player_record, previous_armour_encumbrance)),
              0);
    EXPECT_EQ(player->previous_evasion_level, before.previous_evasion_level);
    EXPECT_EQ(player->previous_free_specialty_slots, before.previous_free_specialty_slots);
    compute_player_bonuses(false);  // the next real pass has nothing to announce
    // The count was taken before the trial, so this covers messages logged by the trial itself as
    // well as by the pass just made.
    EXPECT_EQ(count_logged_messages(), logged);
}

}  // namespace
