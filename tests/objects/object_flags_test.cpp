/*
 * Checks that flag constants agree with the names used for them, and that an object's flag words
 * are gathered from the right sources. The first test needs no world and compares single bits with
 * the name tables. The second runs on the object fixture, changes the sword kind in its table, and
 * compares the real words and the words the player knows for a list of edited swords.
 */
#include <gtest/gtest.h>

#include "data/flag_names.h"
#include "object_fixture.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"

namespace {

using ObjectFlags = ObjectTest;

// word selects the name table: 0 for obj1 constants, 1 for obj2, 2 for obj3.
TEST(ObjectFlagBits, CarryTheNamesOfTheDataFiles) {
    const struct {
        int word;
        uint32_t bit;
        const char* name;
    } bits[] = {
        {0, obj1_STR, "STR"}, {0, obj1_CHR, "CHR"}, {0, obj1_MAGIC_MASTERY, "MAGIC_MASTERY"},
        {0, obj1_STEALTH, "STEALTH"}, {0, obj1_SEARCH, "SEARCH"}, {0, obj1_INFRA, "INFRA"},
        {0, obj1_TUNNEL, "TUNNEL"}, {0, obj1_SPEED, "SPEED"}, {0, obj1_SLAY_KILL, "SLAY_KILL"},
        {0, obj1_THROWING, "THROWING"}, {0, obj1_PERFECT_BALANCE, "PERFECT_BALANCE"},
        {0, obj1_BRAND_COLD, "BRAND_COLD"}, {1, obj2_SUST_STR, "SUST_STR"}, {1, obj2_SUST_CHR, "SUST_CHR"},
        {1, obj2_RES_BASE_MINOR, "RES_BASE_MINOR"}, {1, obj2_RES_POIS, "RES_POIS"},
        {1, obj2_RES_CONFU, "RES_CONFU"}, {1, obj2_RES_DISEN, "RES_DISEN"}, {2, obj3_SLOW_DIGEST, "SLOW_DIGEST"},
        {2, obj3_HOLD_LIFE, "HOLD_LIFE"}, {2, obj3_EASY_ACT, "EASY_ACT"}, {2, obj3_INSTA_ART, "INSTA_ART"},
        {2, obj3_EASY_KNOW, "EASY_KNOW"}, {2, obj3_SHOW_MODS, "SHOW_MODS"}, {2, obj3_LIGHT_CURSE, "LIGHT_CURSE"},
        {2, obj3_PERMA_CURSE, "PERMA_CURSE"},
    };
    for (const auto& b : bits) {
        int position = find_flag_name(object_flag_names[b.word], 0, flag_names_per_word, b.name);
        // ASSERT rather than EXPECT, because a name that isn't found gives a negative position and
        // the shift below would be undefined.
        ASSERT_GE(position, 0) << b.name;
        // A name's position in its word is its bit number, so a name at position 3 must belong to
        // the constant 8.
        EXPECT_EQ(b.bit, 1u << position) << b.name;
    }
}

struct flag_case {
    const char* what;
    object obj;
    object_flag_words real, known;
};

// Works on its own copy and adds to the bits already set, so it can wrap make inside a table row.
object with_ident(object obj, uint8_t ident) {
    obj.ident |= ident;
    return obj;
}

TEST_F(ObjectFlags, RealAndKnownWordsGatherKindArtifactEgoAndExtraPower) {
    using O = object&;
    // The sword gets flags of its own so that rows can show whether the kind's words were kept or
    // replaced.
    kinds[k_sword].flags2 = obj2_SUST_DEX;
    kinds[k_sword].flags3 = obj3_IGNORE_FIRE;
    const uint32_t sword3 = obj3_IGNORE_FIRE;
    const object_flag_words none{0, 0, 0};
    const object_flag_words sword{0, obj2_SUST_DEX, sword3};
    // No SUST_DEX or IGNORE_FIRE here: an artifact's words replace the kind's, while an ego's are
    // added to them.
    const object_flag_words blade{obj1_STR | obj1_SLAY_EVIL, obj2_RES_FIRE, 0};
    const object_flag_words ego_sword{obj1_SLAY_ORC, obj2_SUST_DEX | obj2_RES_COLD, sword3 | obj3_LITE};
    // Knowledge comes in steps. A known artifact shows just its kind's words until it is fully
    // known; a known ego shows kind and ego but not the extra power. extra_kind picks a group and
    // extra_index counts from its first flag: in group 2, 0 is RES_POIS, 11 is RES_DISEN, and 12
    // adds nothing. Group 4 ends at 5 in the same way. An activation, 255, adds no flag, and
    // artifact 200, beyond the fixture's table, falls back to the kind.
    const flag_case cases[] = {
        {"unknown sword", make(k_sword), sword, none},
        {"known sword", with_ident(make(k_sword), ident_known), sword, sword},
        {"unknown artifact", make(k_sword, [](O o) { o.artifact = a_blade; }), blade, none},
        {"known artifact", with_ident(make(k_sword, [](O o) { o.artifact = a_blade; }), ident_known), blade, sword},
        {"fully known artifact",
         with_ident(make(k_sword, [](O o) { o.artifact = a_blade; }), ident_known | ident_fully_known), blade, blade},
        {"known ego", with_ident(make(k_sword, [](O o) { o.ego = e_power, o.extra_kind = 1, o.extra_index = 2; }),
                                 ident_known),
         {obj1_SLAY_ORC, obj2_SUST_DEX | obj2_RES_COLD | obj2_SUST_WIS, sword3 | obj3_LITE}, ego_sword},
        {"fully known ego with a sustain",
         with_ident(make(k_sword, [](O o) { o.ego = e_power, o.extra_kind = 1, o.extra_index = 2; }),
                    ident_known | ident_fully_known),
         {obj1_SLAY_ORC, obj2_SUST_DEX | obj2_RES_COLD | obj2_SUST_WIS, sword3 | obj3_LITE},
         {obj1_SLAY_ORC, obj2_SUST_DEX | obj2_RES_COLD | obj2_SUST_WIS, sword3 | obj3_LITE}},
        {"artifact ego: the artifact's words with the ego's",
         make(k_sword, [](O o) { o.artifact = a_blade, o.ego = e_power; }),
         {obj1_STR | obj1_SLAY_EVIL | obj1_SLAY_ORC, obj2_RES_FIRE | obj2_RES_COLD, obj3_LITE}, none},
        {"high resistance 0", make(k_sword, [](O o) { o.extra_kind = 2, o.extra_index = 0; }),
         {0, obj2_SUST_DEX | obj2_RES_POIS, sword3}, none},
        {"high resistance 5", make(k_sword, [](O o) { o.extra_kind = 2, o.extra_index = 5; }),
         {0, obj2_SUST_DEX | obj2_RES_CONFU, sword3}, none},
        {"high resistance 11", make(k_sword, [](O o) { o.extra_kind = 2, o.extra_index = 11; }),
         {0, obj2_SUST_DEX | obj2_RES_DISEN, sword3}, none},
        {"ability 6", make(k_sword, [](O o) { o.extra_kind = 3, o.extra_index = 6; }),
         {0, obj2_SUST_DEX, sword3 | obj3_FREE_ACT}, none},
        {"weapon quality 0", make(k_sword, [](O o) { o.extra_kind = 4, o.extra_index = 0; }),
         {obj1_PERFECT_BALANCE, obj2_SUST_DEX, sword3}, none},
        {"weapon quality 5", make(k_sword, [](O o) { o.extra_kind = 4, o.extra_index = 5; }),
         {obj1_BRAND_COLD, obj2_SUST_DEX, sword3}, none},
        {"weapon quality 6 is past the word", make(k_sword, [](O o) { o.extra_kind = 4, o.extra_index = 6; }),
         sword, none},
        {"high resistance 12 is past the word", make(k_sword, [](O o) { o.extra_kind = 2, o.extra_index = 12; }),
         sword, none},
        {"activation", make(k_sword, [](O o) { o.extra_kind = 255, o.extra_index = 3; }), sword, none},
        {"artifact past the file", make(k_sword, [](O o) { o.artifact = 200; }), sword, none},
    };
    // Each word is compared separately, so a failure names the row and shows which of the three
    // differs.
    for (const flag_case& c : cases) {
        object_flag_words real = object_flags_of(&c.obj), known = known_object_flags_of(&c.obj);
        EXPECT_EQ(real.f1, c.real.f1) << c.what;
        EXPECT_EQ(real.f2, c.real.f2) << c.what;
        EXPECT_EQ(real.f3, c.real.f3) << c.what;
        EXPECT_EQ(known.f1, c.known.f1) << c.what;
        EXPECT_EQ(known.f2, c.known.f2) << c.what;
        EXPECT_EQ(known.f3, c.known.f3) << c.what;
    }

    // An easy-know kind shows its words once it is aware, without the known bit.
    object sword_object = make(k_sword);
    // The object carries no ident bits, so whatever shows comes from the kind. The fixture's table
    // is the live one, and the change takes effect without making the object again.
    kinds[k_sword].known_on_sight = 1;
    EXPECT_EQ(known_object_flags_of(&sword_object).f2, obj2_SUST_DEX);
    // known_on_sight is still set here, which proves that it does not suffice without awareness.
    kinds[k_sword].aware = 0;
    EXPECT_EQ(known_object_flags_of(&sword_object).f2, 0u);
}

}  // namespace
