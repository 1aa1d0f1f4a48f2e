// The abilities paragraphs and the activation texts, over the small object world.
#include <gtest/gtest.h>

#include <string>

#include "object_fixture.h"
#include "objects/object_core.h"
#include "objects/object_description.h"
#include "objects/object_flags.h"
#include "text_capture.h"

namespace {

// Captures what the description code writes, so a test can compare whole paragraphs together with
// their colours. The capture starts once the base world is set up and stops before that world is
// taken down.
class AbilitiesTextTest : public ObjectTest {
protected:
    // Cleared before each description, so that marked() returns the text of that object alone.
    text_capture captured;
    void SetUp() override {
        ObjectTest::SetUp();
        captured.start();
    }
    void TearDown() override {
        captured.stop();
        ObjectTest::TearDown();
    }
};

// One object and the exact text expected for it. The flags go onto the kind's record while pval
// and ident go onto the object itself, so a row covers both sources of the text.
struct abilities_row {
    const char* name;
    // The kind counts as well as the flags: obj1_SHOTS on k_bow gives "It affects your shooting
    // speed.", while the same flag on k_ring gives no text.
    int16_t kind;
    uint32_t f1, f2, f3;
    // A bonus is told only when its flag is set and pval is not zero: pval 3 without flags gives
    // nothing, and so do the stat and speed flags at pval 0. The sign picks the verb and the
    // colour: obj1_STR at -1 reads "decreases" in orange, at 4 "increases" in light green. The row
    // at -32768 uses the lowest int16_t, which has no positive counterpart in that type, yet must
    // be printed in full.
    int16_t pval;
    // A curse is named only with ident_cursed: obj3_LIGHT_CURSE without it gives no text. With it
    // the gravest flag wins, so obj3_PERMA_CURSE beside obj3_HEAVY_CURSE reads "permanently
    // cursed" alone. Bad powers without a curse flag are listed with no word of the curse, but
    // ident_cursed with no flags at all reads "It is cursed."
    uint8_t ident;
    // The comparison is exact, so the two spaces after a sentence and the newlines that close some
    // resistance sentences are part of the text. A space inside the braces belongs to the coloured
    // run: "{o:-1}" has none, "{o: -5}" has one.
    const char* shown;  // {letter:text} marks a run not in white
};

// Runs of light green are G, orange o, red r, light umber U, blue b, slate s, light slate W,
// green g, light red R, yellow y.
const abilities_row abilities_rows[] = {
    {"nothing", k_ring, 0, 0, 0, 3, 0, ""},
    {"all stats", k_ring, obj1_pval_stats, 0, 0, 2, 0, "It increases {G:all your stats} by {G:2}.  "},
    {"one stat lowered", k_ring, obj1_STR, 0, 0, -1, 0, "It decreases your{o: strength} by {o:-1}.  "},
    {"two stats", k_ring, obj1_STR | obj1_DEX, 0, 0, 3, 0,
     "It increases your{G: strength} and{G: dexterity} by {G:3}.  "},
    {"three stats", k_ring, obj1_STR | obj1_WIS | obj1_CHR, 0, 0, 1, 0,
     "It increases your{G: strength},{G: wisdom}, and{G: charisma} by {G:1}.  "},
    {"the lowest pval", k_ring, obj1_CON | obj1_TUNNEL, 0, 0, -32768, 0,
     "It decreases your{o: constitution} by {o:-32768}.  It decreases your{o: tunnelling ability} by{o: -32768}.  "},
    {"stats without pval", k_ring, obj1_pval_stats | obj1_SPEED, 0, 0, 0, 0, ""},
    {"all sustains", k_ring, 0, 0x3f, 0, 0, 0, "It sustains {G:all your stats}.  "},
    {"one sustain", k_ring, 0, obj2_SUST_CON, 0, 0, 0, "It sustains your{G: constitution}.  "},
    {"speed lowered", k_ring, obj1_SPEED, 0, 0, -5, 0, "It decreases your{o: speed} by{o: -5}.  "},
    {"four skills", k_ring, obj1_STEALTH | obj1_SEARCH | obj1_INFRA | obj1_TUNNEL, 0, 0, 2, 0,
     "It increases your{G: stealth},{G: searching},{G: infravision}, and{G: tunnelling ability} by{G: 2}.  "},
    {"device skill", k_ring, obj1_MAGIC_MASTERY, 0, 0, 1, 0, "It increases your{G: magical device skill} by{G: 1}.  "},
    {"shots and great might", k_bow, obj1_SHOTS | obj1_MIGHT2 | obj1_MIGHT1, 0, 0, 0, 0,
     "It affects your shooting speed, and greatly affects your shooting power.  "},
    {"shots and might", k_bow, obj1_SHOTS | obj1_MIGHT1, 0, 0, 0, 0, "It affects both your shooting speed and power.  "},
    {"might", k_bow, obj1_MIGHT1, 0, 0, 0, 0, "It affects your shooting power.  "},
    {"shots", k_bow, obj1_SHOTS, 0, 0, 0, 0, "It affects your shooting speed.  "},
    {"great might alone", k_bow, obj1_MIGHT2, 0, 0, 0, 0, ""},
    {"shots off a launcher", k_ring, obj1_SHOTS, 0, 0, 0, 0, ""},
    {"one slay", k_sword, obj1_SLAY_ANIMAL, 0, 0, 0, 0, "It slays{r: animals}.  "},
    {"thrown slays", k_sword, obj1_SLAY_EVIL | obj1_SLAY_UNDEAD | obj1_THROWING, 0, 0, 0, 0,
     "It is a great bane of{r: evil} and{r: undead}.  It can be thrown effectively.  "},
    {"every slay", k_sword, 0xff0000u, 0, 0, 0, 0,
     "It slays{r: animals},{r: evil},{r: undead},{r: demons},{r: orcs},{r: trolls},{r: giants}, and{r: dragons}.  "},
    {"every brand", k_sword, obj1_BRAND_ACID | obj1_BRAND_ELEC | obj1_BRAND_FIRE | obj1_BRAND_COLD | obj1_BRAND_POIS, 0,
     0, 0, 0, "It does extra damage from{U: acid},{U: electricity},{U: fire},{U: frost}, and{U: poison}.  "},
    {"balanced", k_dagger, obj1_THROWING | obj1_PERFECT_BALANCE, 0, 0, 0, 0,
     "It can be thrown hard and fast.  It can be thrown effectively.  "},
    {"balance alone", k_dagger, obj1_PERFECT_BALANCE, 0, 0, 0, 0, ""},
    {"immunities", k_ring, 0, obj2_IM_FIRE | obj2_IM_COLD, 0, 0, 0, "It provides {b:immunity }to{r: fire} and{W: frost}.  "},
    {"one immunity", k_ring, 0, obj2_IM_ACID, 0, 0, 0, "It provides {b:immunity }to{s: acid}.  "},
    {"minor resistance", k_ring, 0, obj2_RES_BASE_MINOR, 0, 0, 0,
     "It provides minor resistance to acid, electricity, fire, and frost. \n"},
    {"resistances", k_ring, 0, obj2_RES_ACID | obj2_RES_POIS | obj2_RES_NEXUS, 0, 0, 0,
     "It provides resistance to{s: acid},{g: poison}, and{R: nexus}.  "},
    {"high resistances", k_ring, 0, obj2_RES_LITE | obj2_RES_DARK | obj2_RES_SOUND | obj2_RES_SHARD, 0, 0, 0,
     "It provides resistance to{o: light},{D: darkness},{y: sound}, and{u: shards}.  "},
    {"nether and chaos", k_ring, 0, obj2_RES_NETHR | obj2_RES_CHAOS | obj2_RES_DISEN | obj2_RES_ELEC, 0, 0, 0,
     "It provides resistance to{b: electricity},{G: nether},{v: chaos}, and{v: disenchantment}.  "},
    {"fear", k_ring, 0, obj2_RES_FEAR, 0, 0, 0, "It renders you fearless.  "},
    {"blindness", k_ring, 0, obj2_RES_BLIND, 0, 0, 0, "It provides resistance to blindness. \n"},
    {"confusion", k_ring, 0, obj2_RES_CONFU, 0, 0, 0, "It provides resistance to confusion.\n"},
    {"fear and blindness", k_ring, 0, obj2_RES_FEAR | obj2_RES_BLIND, 0, 0, 0,
     "It renders you fearless, and provides resistance to blindness. \n"},
    {"fear and confusion", k_ring, 0, obj2_RES_FEAR | obj2_RES_CONFU, 0, 0, 0,
     "It renders you fearless, and provides resistance to confusion.\n"},
    {"blindness and confusion", k_ring, 0, obj2_RES_BLIND | obj2_RES_CONFU, 0, 0, 0,
     "It provides resistance to blindness and confusion.\n"},
    {"all three", k_ring, 0, obj2_RES_FEAR | obj2_RES_BLIND | obj2_RES_CONFU, 0, 0, 0,
     "It renders you fearless, and provides resistance to blindness and confusion.\n"},
    {"two abilities", k_ring, 0, 0, obj3_SEE_INVIS | obj3_FREE_ACT, 0, 0,
     "It allows you to see invisible monsters and provides immunity to paralysis.  "},
    {"every ability", k_ring, 0, 0,
     obj3_SLOW_DIGEST | obj3_FEATHER | obj3_LITE | obj3_REGEN | obj3_TELEPATHY | obj3_SEE_INVIS | obj3_FREE_ACT |
         obj3_HOLD_LIFE | obj3_IMPACT | obj3_BLESSED,
     0, 0,
     "It slows your metabolism, induces feather falling, provides permanent light, speeds your regenerative "
     "powers, gives telepathic powers, allows you to see invisible monsters, provides immunity to paralysis, "
     "provides resistance to life draining, induces earthquakes, and has been blessed by the gods.  "},
    {"cursed only", k_ring, 0, 0, 0, 0, ident_cursed, "It is cursed.  "},
    {"cursed with two powers", k_ring, 0, 0, obj3_TELEPORT | obj3_AGGRAVATE, 0, ident_cursed,
     "It induces random teleportation and aggravates nearby creatures.  "},
    {"heavily cursed", k_ring, 0, 0, obj3_DRAIN_EXP | obj3_HEAVY_CURSE | obj3_LIGHT_CURSE, 0, ident_cursed,
     "It drains experience and is heavily cursed.  "},
    {"curse flags without the curse", k_ring, 0, 0, obj3_TELEPORT | obj3_PERMA_CURSE, 0, 0,
     "It induces random teleportation.  "},
    {"curse flags alone, uncursed", k_ring, 0, 0, obj3_LIGHT_CURSE, 0, 0, ""},
    {"every bad power", k_ring, 0, 0,
     obj3_TELEPORT | obj3_AGGRAVATE | obj3_DRAIN_EXP | obj3_PERMA_CURSE | obj3_HEAVY_CURSE, 0, ident_cursed,
     "It induces random teleportation, aggravates nearby creatures, drains experience, and is permanently cursed.  "},
    {"one protection", k_ring, 0, 0, obj3_IGNORE_ELEC, 0, 0, "It cannot be damaged by electricity.  "},
    {"two protections", k_ring, 0, 0, obj3_IGNORE_ACID | obj3_IGNORE_FIRE, 0, 0, "It cannot be damaged by acid or fire.  "},
    {"three protections", k_ring, 0, 0, obj3_IGNORE_ACID | obj3_IGNORE_FIRE | obj3_IGNORE_COLD, 0, 0,
     "It cannot be damaged by acid, fire, or frost.  "},
    {"paragraph order", k_sword, obj1_STR | obj1_SPEED | obj1_SLAY_ORC | obj1_BRAND_FIRE,
     obj2_SUST_STR | obj2_IM_ELEC | obj2_RES_BASE_MINOR | obj2_RES_FIRE | obj2_RES_FEAR,
     obj3_REGEN | obj3_AGGRAVATE | obj3_IGNORE_FIRE, 4, 0,
     "It increases your{G: strength} by {G:4}.  It sustains your{G: strength}.  It increases your{G: speed} by{G: 4}."
     "  It slays{r: orcs}.  It does extra damage from{U: fire}.  It provides {b:immunity }to{b: electricity}.  "
     "It provides minor resistance to acid, electricity, fire, and frost. \nIt provides resistance to{r: fire}.  "
     "It renders you fearless.  It speeds your regenerative powers.  It aggravates nearby creatures.  "
     "It cannot be damaged by fire.  "},
};

TEST_F(AbilitiesTextTest, FlagSetsGiveTheirParagraphs) {
    for (const abilities_row& row : abilities_rows) {
        // A failed expectation does not stop the loop, so the trace has to say which row it came
        // from.
        SCOPED_TRACE(row.name);
        // All three words are assigned for every row, zeros included, so no flag is left from an
        // earlier row that used the same kind.
        kinds[row.kind].flags1 = row.f1;
        kinds[row.kind].flags2 = row.f2;
        kinds[row.kind].flags3 = row.f3;
        object obj = make(row.kind);
        // Set after make, so that the row's values replace those the new object came with.
        obj.pval = row.pval;
        obj.ident = row.ident;
        captured.clear();
        // The "paragraph order" row mixes flags from all three words to pin the sequence: stats,
        // sustains, speed, slays, brands, immunity, minor resistance, resistance, fear, good
        // powers, bad powers, and last the protections.
        describe_object_abilities(&obj);
        EXPECT_EQ(captured.marked(), row.shown);
    }
}

// The light sentence depends on the sval, on whether the object is an artifact and on the kind
// number; the activation is checked separately on a ring.
TEST_F(AbilitiesTextTest, LightsAndActivationsLeadTheParagraphs) {
    // With no flags on the kind, the light sentence is the whole text.
    kinds[k_torch].flags1 = kinds[k_torch].flags2 = kinds[k_torch].flags3 = 0;
    struct row {
        uint8_t sval, artifact;
        int16_t kind;
        const char* shown;
    };
    // Plain lights of sval 0 and 1 give radius 1 and 2 and need fuel, and sval 2 says nothing. An
    // artifact of sval 0 shines forever at radius 3, while the one of sval 1 with kind 477 still
    // needs fuel.
    const row rows[] = {
        {0, 0, k_torch, "It provides light (radius 1) when fueled.  "},
        {1, 0, k_torch, "It provides light (radius 2) when fueled.  "},
        {2, 0, k_torch, ""},
        {0, a_blade, k_torch, "It provides light (radius 3) forever.  "},
        {1, a_blade, 477, "It provides light (radius 2) when fueled.  "},  // the one lamp kind that needs fuel
    };
    for (const row& r : rows) {
        object obj = make(k_torch);
        obj.sval = r.sval;
        obj.artifact = r.artifact;
        // The object is built as a torch first and given the row's kind number afterwards, so kind
        // 477 is tried on what is otherwise a torch.
        obj.kind = r.kind;
        // The artifact's own bonuses and resistances would add sentences after the light. Artifact
        // 0 means none, so it is skipped.
        if (r.artifact) artifacts[r.artifact].flags1 = artifacts[r.artifact].flags2 = 0;
        captured.clear();
        describe_object_abilities(&obj);
        // The sval is a uint8_t, which a stream would print as a character without the cast.
        EXPECT_EQ(captured.marked(), r.shown) << int(r.sval) << " " << r.kind;
    }

    kinds[k_ring].flags1 = obj1_SPEED;
    object ring = make(k_ring);
    ring.pval = 10;
    // extra_kind says what sort of extra power the object has and extra_index which one.
    // Activation 2 is the magic mapping, shown in yellow ahead of the speed sentence, with its
    // newline inside the coloured run.
    ring.extra_kind = extra_power_activation;
    ring.extra_index = 2;
    captured.clear();
    describe_object_abilities(&ring);
    EXPECT_EQ(captured.marked(),
              "{y:Activation: magic mapping every 40+d40 turns\n}It increases your{G: speed} by{G: 10}.  ");
}

// Covers the lookup by number first, then the step that decides whether an object has an
// activation at all.
TEST_F(AbilitiesTextTest, ActivationsByNumber) {
    struct row {
        int number;
        const char* text;
    };
    // Numbers without a text, and those outside 0 to 255, share one fallback. 256 + 2 checks that
    // the number is not cut to eight bits, which would turn 258 into 2 and give the magic mapping;
    // -1 cut the same way would become 255.
    const row rows[] = {
        {0, "an undocumented activation"},
        {1, "illumination (2d15 damage) every 10+d10 turns"},
        {6, "an undocumented activation"},
        {100, "fire branding of bolts every 999 turns"},
        {171, "haste self (20+d20) every 120+d120 turns"},
        {220, "cast a acid ball(80) and oppose acid every 50+d100 turns"},
        {245, "lash out at at range 2 for base weapon damage (unless target resists fire)"},
        {255, "an undocumented activation"},
        {256 + 2, "an undocumented activation"},
        {-1, "an undocumented activation"},
    };
    for (const row& r : rows) EXPECT_STREQ(activation_text(r.number), r.text) << r.number;

    // A null result means that the object has no activation, which is different from having one
    // without a text.
    object obj = make(k_sword);
    EXPECT_EQ(describe_object_activation(&obj), nullptr);
    obj.extra_kind = extra_power_ability;  // another extra power is no activation
    // The index is already that of a real activation, so only extra_kind can be the reason for the
    // null here, and changing it alone brings the text.
    obj.extra_index = 2;
    EXPECT_EQ(describe_object_activation(&obj), nullptr);
    obj.extra_kind = extra_power_activation;
    EXPECT_STREQ(describe_object_activation(&obj), "magic mapping every 40+d40 turns");
    // Still an activation by its extra_kind, so index 0 gives the fallback text and not null.
    obj.extra_index = 0;
    EXPECT_STREQ(describe_object_activation(&obj), "an undocumented activation");

    // Counts the numbers from 0 to 255 that have a text of their own: 148 do and the other 108
    // give the fallback. Adding or losing a text changes the count, even for a number not in the
    // rows above.
    int documented = 0;
    // Made a std::string so that the characters are compared and not the two pointers.
    for (int n = 0; n < 256; n++) documented += std::string(activation_text(n)) != "an undocumented activation";
    EXPECT_EQ(documented, 148);
}

}  // namespace
