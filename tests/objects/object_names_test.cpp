/*
 * Checks the texts and colours that objects are shown with, mainly through a table of cases for
 * describe_object. For a case, prepare restores the shared tables and options, applies the flavour
 * and settings, builds the object from its kind and lets a hook edit it; the test then names it
 * and compares text and length. Further tests put their own long or odd strings in place of the
 * library's to try the length limits and the menu syntax. The last ones check what naming may
 * change: the seen and squelch marks of a kind and the seen mark of an ego type. Kinds, options
 * and player are global, so a test calls reset before it sets up its own state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/colour.h"
#include "interface/display_flags.h"
#include "interface/intern.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "library_fixture.h"
#include "naming_overrides.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_names.h"
#include "interface/options.h"

namespace {

// Settings of a case.
enum : uint16_t {
    // With neither aware nor unaware set, a case keeps the awareness its kind had after the deal.
    aware = 1 << 0,           // the kind is aware (flavoured kinds start unaware)
    unaware = 1 << 1,
    tried = 1 << 2,
    flavours_shown = 1 << 3,  // show_flavors on (it is off otherwise)
    // Sets small_screen_flag only. The short layout also needs mode m4: a case with m4 but without
    // this setting gets the normal layout.
    narrow = 1 << 4,          // the small-screen layout
    hide_squelched = 1 << 5,  // hide_squelchable on
    squelched = 1 << 6,       // the kind is marked for squelching
    attuned = 1 << 7,         // the player is attuned to the object's kind
    on_back = 1 << 8,         // worn in the shield slot while the shield is carried on the back
    // Passes false for the prefix argument of describe_object. The article or number is dropped
    // but the plural stays, so three spikes read "Iron Spikes".
    no_prefix = 1 << 9,
};

struct name_case {
    int tval;
    // The name is matched as it is stored, with its "&" and "~" marks, together with tval.
    const char* kind;  // the kind's name in the file; null for an empty object
    const char* look;  // the flavour given to the kind (for a scroll the title of its sub-kind);
                       // null keeps the dealt one, "" takes it away
    uint16_t settings;
    // Called after the object has been built from its kind, so its values are not overwritten. It
    // may also change the kind, because reset puts the kind table back before the next case. Null
    // means the object stays as built.
    void (*edit)(object& obj, object_kind& kind, int value);
    int value;
    int mode;
    // Null means that the expected text is put together from the scroll title dealt to the
    // object's sval.
    const char* expected;
};

using edit_hook = void (*)(object&, object_kind&, int);

// Sets one field to the case's value, the object known or not.
template <int16_t object::*field, bool knows>
void set_field(object& o, object_kind&, int v) {
    // The field is a template argument, so one function serves pval, the bonuses and the timeout,
    // and each instance still fits the plain function pointer in name_case. With knows false the
    // value is set but the object is not marked known, which lets a case show that the value stays
    // out of the name.
    o.*field = static_cast<int16_t>(v);
    if (knows) o.ident |= ident_known;
}
constexpr edit_hook known_pval = set_field<&object::pval, true>;
constexpr edit_hook pval_only = set_field<&object::pval, false>;
// These are the same hooks under other names, as pval means different things by class: the state
// of a chest, the charges of a wand or staff, the turns left in a torch, or the bonus of a ring.
constexpr edit_hook known_chest = known_pval, unknown_chest = pval_only, charges = known_pval;
constexpr edit_hook known_to_h = set_field<&object::to_h, true>;
constexpr edit_hook known_to_d = set_field<&object::to_d, true>;
constexpr edit_hook known_to_a = set_field<&object::to_a, true>;
constexpr edit_hook unknown_to_a = set_field<&object::to_a, false>;
constexpr edit_hook known_timeout = set_field<&object::timeout, true>;
// Rods use the hook that leaves the object unknown. An aware rod shows that it is charging all the
// same, while the Ring of Thunder shows it only once known.
constexpr edit_hook unknown_timeout = set_field<&object::timeout, false>, rod_charging = unknown_timeout;

void count(object& o, object_kind&, int n) { o.number = static_cast<uint8_t>(n); }
void known(object& o, object_kind&, int) { o.ident |= ident_known; }
void known_count(object& o, object_kind&, int n) {
    o.ident |= ident_known;
    o.number = static_cast<uint8_t>(n);
}
void known_pval_shown(object& o, object_kind& k, int pval) {
    known_pval(o, k, pval);
    // With this flag cleared the name spells out what the bonus is for: "(+5)" becomes "(+5 to
    // speed)".
    k.flags3 &= ~obj3_HIDE_TYPE;
}
// Packs two bonuses into the one value of a case: 304 gives 304 / 100 = 3 to hit and 304 % 100 = 4
// to damage, shown as (+3,+4). Negative bonuses go through known_to_h and known_to_d instead.
void known_bonuses(object& o, object_kind&, int hd) {  // hd: to-hit * 100 + to-dam (both >= 0)
    o.ident |= ident_known;
    o.to_h = static_cast<int16_t>(hd / 100);
    o.to_d = static_cast<int16_t>(hd % 100);
}
// Sets the bonuses first and then takes the known bit away again, so the object has real bonuses
// that its name must not give away.
void unknown_bonuses(object& o, object_kind& k, int hd) {
    known_bonuses(o, k, hd);
    o.ident &= static_cast<uint8_t>(~ident_known);
}
// The known ego type adds one to the multiplier, so a Longbow goes from (x3) to (x4).
void mighty_draw(object& o, object_kind& k, int hd) {
    known_bonuses(o, k, hd);
    o.ego = static_cast<uint8_t>(ego_named("of Mighty Draw"));
}
// Leaves the object unknown: both the ego name and the higher multiplier must stay out, and the
// Longbow still reads (x3).
void mighty_draw_unknown(object& o, object_kind&, int) {
    o.ego = static_cast<uint8_t>(ego_named("of Mighty Draw"));
}
void might2_known(object& o, object_kind& k, int hd) {
    // The flag is set on the kind, not on the object, and adds two to the multiplier: a known
    // Sling goes from (x2) to (x4).
    k.flags1 |= obj1_MIGHT2;
    known_bonuses(o, k, hd);
}
// Both sources of might add up: the Longbow's 3, plus 2 from the kind's flag, plus 1 from the ego
// type, gives (x6).
void might2_and_ego(object& o, object_kind& k, int hd) {
    k.flags1 |= obj1_MIGHT2;
    mighty_draw(o, k, hd);
}
// A known artifact takes "The" when it is single. With a number of 2 the number comes back, but
// the kind's name stays singular: "2 Dirk 'Needlefang'".
void needlefang_known(object& o, object_kind& k, int n) {
    known_count(o, k, n);
    o.artifact = static_cast<uint8_t>(artifact_named("'Needlefang'"));
}
void ashwin_known(object& o, object_kind& k, int) {
    known(o, k, 0);
    o.artifact = static_cast<uint8_t>(artifact_named("of Ashwin"));
}
// Without the known bit the artifact's name must not appear; the ring is then named like any other
// of its kind.
void ashwin_unknown(object& o, object_kind&, int) {
    o.artifact = static_cast<uint8_t>(artifact_named("of Ashwin"));
}
// Does not set the known bit. The cases show the artifact's name for an aware wand and only the
// flavour for an unaware one.
void orlenth_device(object& o, object_kind&, int n) {
    o.number = static_cast<uint8_t>(n);
    o.artifact = static_cast<uint8_t>(artifact_named("of Orlenth"));
}
void phial_artifact(object& o, object_kind& k, int) {
    known(o, k, 0);
    // A pval that an ordinary torch would show as turns of light. For the artifact the expected
    // name has no such part.
    o.pval = 3000;
    o.artifact = static_cast<uint8_t>(artifact_named("of Orlenth"));
}
void ego_known(object& o, object_kind& k, int) {
    known(o, k, 0);
    o.ego = static_cast<uint8_t>(ego_named("of Acid Warding"));
}
void ego_unknown(object& o, object_kind&, int) {
    o.ego = static_cast<uint8_t>(ego_named("of Acid Warding"));
}
// The quality shows only on a known throwing weapon that is no artifact: the Dirk becomes
// "Well-balanced", while the Arming Sword with the same fields does not.
void balanced(object& o, object_kind& k, int) {
    known(o, k, 0);
    o.extra_kind = extra_power_weapon_quality;
    o.extra_index = 0;  // perfect balance
}
void balanced_unknown(object& o, object_kind& k, int v) {
    balanced(o, k, v);
    o.ident &= static_cast<uint8_t>(~ident_known);
}
void balanced_artifact(object& o, object_kind& k, int v) {
    balanced(o, k, v);
    o.artifact = static_cast<uint8_t>(artifact_named("'Needlefang'"));
}
// The two classes count differently in a stack. For wands pval is the total, so 10 reads "(10
// charges)"; for staffs it is the number for each, so 8 reads "(2x 8 charges)".
void two_with_charges(object& o, object_kind& k, int pval) {
    charges(o, k, pval);
    o.number = 2;
}
// The stack shares one timeout, and the number charging is that timeout divided by the 70 turns of
// a rod, rounded up. So 100 and 140 give 2, and 141 gives 3. A timeout of 5000 would give 72 but
// is held to the 3 rods there are.
void rods_charging(object& o, object_kind&, int timeout) {
    o.timeout = static_cast<int16_t>(timeout);
    o.number = 3;
}
void inscribe(object& o, object_kind&, int) { o.note = intern_text("spare"); }
// The part after "#" becomes the object's own name and the part before it stays an inscription, so
// both must be found in the one note.
void stinger(object& o, object_kind&, int) { o.note = intern_text("spare#Stinger"); }
// With nothing before the "#" there is no note to show, and the braces appear only if a status
// word such as the discount needs them.
void stinger_alone(object& o, object_kind&, int discount) {
    o.note = intern_text("#Stinger");
    o.discount = static_cast<uint8_t>(discount);
}
void discount(object& o, object_kind&, int d) { o.discount = static_cast<uint8_t>(d); }
// A note and a status word share one pair of braces, joined by a comma: "{spare, 25% off}". At 80
// the discount is not shown and only the note is left.
void inscribed_discount(object& o, object_kind& k, int d) {
    inscribe(o, k, 0);
    discount(o, k, d);
}
// Sets a curse and a discount beside the feeling, so the case shows that the feeling is chosen
// before both.
void feeling_over_curse(object& o, object_kind&, int feeling) {
    o.ident |= ident_known | ident_cursed;
    o.feeling = static_cast<uint8_t>(feeling);
    o.discount = 50;
}
// The cases using this also mark the kind as tried, so the feeling must win over "empty" and
// "tried" as well.
void feeling_unknown(object& o, object_kind&, int feeling) {
    o.ident |= ident_known_empty;
    o.feeling = static_cast<uint8_t>(feeling);
}
// With no feeling set, the known curse comes next and hides the discount.
void known_cursed(object& o, object_kind&, int) {
    o.ident |= ident_known | ident_cursed;
    o.discount = 50;
}
void unknown_cursed(object& o, object_kind&, int) { o.ident |= ident_cursed; }
// "empty" has to win over "tried", which the case sets on the kind, and over the discount set
// here.
void empty_device(object& o, object_kind&, int) {
    o.ident |= ident_known_empty;
    o.discount = 50;
}
// For an unaware kind "tried" hides the discount. Once the kind is aware, being tried no longer
// counts and "50% off" is shown.
void tried_device(object& o, object_kind&, int) { o.discount = 50; }
// Object and kind must agree on sval, as it picks the scroll title. 59 is the last one with a
// title; with 60 or 255 the name has to do without one and nothing may be read past the table.
void sub_kind(object& o, object_kind& k, int sval) { o.sval = k.sval = static_cast<uint8_t>(sval); }
// Changes the class after the object was built, so the kind is still a valid one. With a class
// that has no naming rule the whole name is "(nothing)".
void other_class(object& o, object_kind&, int tval) { o.tval = static_cast<uint8_t>(tval); }

// Each mode from m0 to m3 adds to the one before: m1 the dice, bonuses, multiplier and chest
// state, m2 the charges, turns of light, pval and recharging, m3 the inscription. m4 is the short
// form, which has these parts too but words them more briefly.
constexpr int m0 = name_mode_plain, m1 = name_mode_combat, m2 = name_mode_details, m3 = name_mode_full,
              m4 = name_mode_narrow;

// Kinds used below.
constexpr const char* torch = "& Pitch Torch~";
// In a kind's name "&" marks the place of the article or number and "~" the place of the plural
// ending. So this gives "a Pair of Soft Boots" for one and "2 Pairs of Soft Boots" for two. The
// ending depends on the word before it: "Torch~" gives "Torches" and "Knife~" gives "Knives".
constexpr const char* boots = "& Pair~ of Soft Boots";
constexpr const char* oil = "& Flask~ of Lamp Oil";
constexpr const char* spike = "& Iron Spike~";
constexpr const char* dirk = "& Dirk~";
constexpr const char* sword = "& Arming Sword~";
constexpr const char* chest = "& Small Wooden Chest~";
constexpr const char* shield = "& Round Shield~";

// A row reads: class, kind, flavour, settings, hook, the hook's value, mode, expected name. For
// example, the row with "Might", "Amethyst" and aware | flavours_shown has no hook and must give
// "an Amethyst Ring of Might", with the article chosen by the flavour since that word comes first.
// The rows don't build on one another, because prepare resets everything before each, so they can
// be added or reordered freely.
const name_case name_cases[] = {
    // Counts and plurals.
    {tval_light, torch, nullptr, 0, count, 2, m0, "2 Pitch Torches"},
    {tval_boots, boots, nullptr, 0, count, 2, m0, "2 Pairs of Soft Boots"},
    {tval_flask, oil, nullptr, 0, count, 3, m0, "3 Flasks of Lamp Oil"},
    {tval_flask, oil, nullptr, 0, count, 0, m0, "no more Flasks of Lamp Oil"},
    {tval_staff, "Shadows", "Alder", 0, count, 2, m0, "2 Alder Staffs"},
    {tval_sword, dirk, nullptr, 0, count, 2, m0, "2 Dirks"},
    {tval_sword, dirk, nullptr, 0, needlefang_known, 2, m0, "2 Dirk 'Needlefang'"},
    {tval_sword, dirk, nullptr, 0, needlefang_known, 1, m0, "The Dirk 'Needlefang'"},
    {tval_spike, spike, nullptr, 0, count, 3, m0, "3 Iron Spikes"},
    {tval_sword, "& Long Knife~", nullptr, 0, count, 2, m0, "2 Long Knives"},
    {tval_sword, "& Long Knife~", nullptr, 0, count, 0, m0, "no more Long Knives"},

    // Articles.
    {tval_spike, spike, nullptr, 0, nullptr, 0, m0, "an Iron Spike"},
    {tval_spike, spike, nullptr, no_prefix, count, 3, m0, "Iron Spikes"},
    {tval_light, torch, nullptr, 0, nullptr, 0, m0, "a Pitch Torch"},
    {tval_ring, "Might", "Amethyst", 0, nullptr, 0, m0, "an Amethyst Ring"},
    {tval_scroll, "Gloom", "ankh blu", 0, nullptr, 0, m0, "a Scroll titled \"ankh blu\""},
    {tval_spike, spike, nullptr, narrow, nullptr, 0, m4, "Iron Spike"},
    {tval_spike, spike, nullptr, narrow, count, 3, m4, "3 Iron Spikes"},
    {tval_ring, "& Ring~", nullptr, aware, ashwin_known, 0, m0, "The Ring of Ashwin"},
    {tval_ring, "& Ring~", "Amethyst", 0, ashwin_unknown, 0, m0, "an Amethyst Ring"},
    {tval_ring, "& Ring~", nullptr, aware, ashwin_unknown, 0, m0, "a Ring"},
    {tval_wand, "Sparks", nullptr, aware, orlenth_device, 1, m0, "The Sparks of Orlenth"},
    {tval_wand, "Sparks", nullptr, aware, orlenth_device, 2, m0, "2 Sparks of Orlenth"},
    {tval_wand, "Sparks", "Adamant", 0, orlenth_device, 1, m0, "an Adamant Wand"},
    {tval_sword, dirk, nullptr, 0, stinger, 0, m0, "The Dirk Stinger"},
    {tval_sword, dirk, nullptr, narrow, stinger, 0, m4, "The Dirk Stinger (1d5) {spare}"},

    // Each flavoured class unaware, then aware without and with its flavour shown.
    {tval_amulet, "Insight", "Bronze", 0, nullptr, 0, m0, "a Bronze Amulet"},
    {tval_amulet, "Insight", "Bronze", aware, nullptr, 0, m0, "an Amulet of Insight"},
    {tval_amulet, "Insight", "Bronze", aware | flavours_shown, nullptr, 0, m0, "a Bronze Amulet of Insight"},
    {tval_ring, "Might", "Amethyst", aware, nullptr, 0, m0, "a Ring of Might"},
    {tval_ring, "Might", "Amethyst", aware | flavours_shown, nullptr, 0, m0, "an Amethyst Ring of Might"},
    {tval_staff, "Shadows", "Alder", 0, nullptr, 0, m0, "an Alder Staff"},
    {tval_staff, "Shadows", "Alder", aware, nullptr, 0, m0, "a Staff of Shadows"},
    {tval_staff, "Shadows", "Alder", aware | flavours_shown, nullptr, 0, m0, "an Alder Staff of Shadows"},
    {tval_wand, "Sparks", "Adamant", 0, nullptr, 0, m0, "an Adamant Wand"},
    {tval_wand, "Sparks", "Adamant", aware, nullptr, 0, m0, "a Wand of Sparks"},
    {tval_wand, "Sparks", "Adamant", aware | flavours_shown, nullptr, 0, m0, "an Adamant Wand of Sparks"},
    {tval_rod, "Portals", "Alabaster", unaware, nullptr, 0, m0, "an Alabaster Rod"},
    {tval_rod, "Portals", "Alabaster", aware, nullptr, 0, m0, "a Rod of Portals"},
    {tval_rod, "Portals", "Alabaster", aware | flavours_shown, nullptr, 0, m0, "an Alabaster Rod of Portals"},
    {tval_scroll, "Gloom", "ankh blu", aware, nullptr, 0, m0, "a Scroll of Gloom"},
    {tval_scroll, "Gloom", "ankh blu", aware | flavours_shown, nullptr, 0, m0, "a Scroll titled \"ankh blu\" of Gloom"},
    {tval_scroll, "Gloom", "ankh blu", 0, count, 2, m0, "2 Scrolls titled \"ankh blu\""},
    {tval_potion, "Springwater", "Bubbling Blue", 0, nullptr, 0, m0, "a Bubbling Blue Potion"},
    {tval_potion, "Springwater", "Bubbling Blue", 0, count, 5, m0, "5 Bubbling Blue Potions"},
    {tval_potion, "Springwater", "Bubbling Blue", 0, count, 0, m0, "no more Bubbling Blue Potions"},
    {tval_potion, "Springwater", "Bubbling Blue", aware, nullptr, 0, m0, "a Potion of Springwater"},
    {tval_potion, "Springwater", "Bubbling Blue", aware | flavours_shown, nullptr, 0, m0,
     "a Bubbling Blue Potion of Springwater"},
    {tval_potion, "Springwater", "Ash-grey", 0, nullptr, 0, m0, "an Ash-grey Potion"},
    {tval_food, "Bitter Bile", "Blotchy", 0, nullptr, 0, m0, "a Blotchy Mushroom"},
    {tval_food, "Bitter Bile", "Blotchy", aware, nullptr, 0, m0, "a Mushroom of Bitter Bile"},
    {tval_food, "Bitter Bile", "Blotchy", aware | flavours_shown, nullptr, 0, m0, "a Blotchy Mushroom of Bitter Bile"},
    {tval_food, "& Hard Biscuit~", nullptr, 0, count, 2, m0, "2 Hard Biscuits"},
    // The narrow form of aware flavoured kinds.
    {tval_potion, "Springwater", "Bubbling Blue", aware | narrow, nullptr, 0, m4, "! Springwater"},
    {tval_ring, "Might", "Amethyst", aware | flavours_shown | narrow, nullptr, 0, m4, "= Might"},
    {tval_scroll, "Gloom", "ankh blu", aware | narrow, nullptr, 0, m4, "? Gloom"},
    {tval_scroll, "Gloom", "ankh blu", aware | flavours_shown | narrow, nullptr, 0, m4, "? \"ankh blu\" Gloom"},
    {tval_potion, "Springwater", "Bubbling Blue", narrow, nullptr, 0, m4, "Bubbling Blue Potion"},
    // Books take their names after the class words.
    {tval_magic_book, "[Apprentice Workings]", nullptr, 0, nullptr, 0, m0, "a Book of Magic Spells [Apprentice Workings]"},
    {tval_prayer_book, "[Words of Comfort]", nullptr, 0, count, 2, m0, "2 Holy Books of Prayers [Words of Comfort]"},
    {tval_lore_stone, "[Call of the Wild]", nullptr, 0, nullptr, 0, m0, "a Stone of Nature Lore [Call of the Wild]"},
    {tval_tome, "[Murmurs from Below]", nullptr, 0, nullptr, 0, m0, "a Tome of Necromancy [Murmurs from Below]"},
    {tval_magic_book, "[Apprentice Workings]", nullptr, narrow, nullptr, 0, m4, "? [Apprentice Workings]"},
    // A flavoured-class kind without a flavour record; gold; nothing.
    {tval_potion, "Springwater", "", 0, nullptr, 0, m0, "a Potion"},
    {tval_potion, "Springwater", "", aware | flavours_shown, nullptr, 0, m0, "a Potion of Springwater"},
    {tval_scroll, "Gloom", "", 0, nullptr, 0, m0, "a Scroll"},
    // A scroll past the sixty titles has none.
    {tval_scroll, "Gloom", nullptr, 0, sub_kind, 59, m0, nullptr},
    {tval_scroll, "Gloom", nullptr, 0, sub_kind, 60, m0, "a Scroll"},
    {tval_scroll, "Gloom", nullptr, flavours_shown | aware, sub_kind, 60, m0, "a Scroll of Gloom"},
    {tval_scroll, "Gloom", nullptr, 0, sub_kind, 255, m3, "a Scroll"},
    {tval_gold, "copper", nullptr, 0, count, 2, m3, "copper"},
    {0, nullptr, nullptr, 0, nullptr, 0, m3, "(nothing)"},
    {tval_spike, spike, nullptr, 0, other_class, 4, m3, "(nothing)"},
    {tval_spike, spike, nullptr, 0, other_class, 99, m3, "(nothing)"},

    // Chest states, shown once the chest is known.
    {tval_chest, chest, nullptr, 0, known_chest, 0, m1, "a Small Wooden Chest (empty) (squelch)"},  // always squelched
    {tval_chest, chest, nullptr, 0, known_chest, -2, m1, "a Small Wooden Chest (disarmed)"},
    {tval_chest, chest, nullptr, 0, known_chest, -6, m1, "a Small Wooden Chest (unlocked)"},
    {tval_chest, chest, nullptr, 0, known_chest, 6, m1, "a Small Wooden Chest (Locked)"},
    {tval_chest, chest, nullptr, 0, known_chest, 2, m1, "a Small Wooden Chest (Poison Needle)"},
    {tval_chest, chest, nullptr, 0, known_chest, 3, m1, "a Small Wooden Chest (Poison Needle)"},
    {tval_chest, chest, nullptr, 0, known_chest, 1, m1, "a Small Wooden Chest (Gas Trap)"},
    {tval_chest, chest, nullptr, 0, known_chest, 19, m1, "a Small Wooden Chest (Gas Trap)"},
    {tval_chest, chest, nullptr, 0, known_chest, 25, m1, "a Small Wooden Chest (Explosion Device)"},
    {tval_chest, chest, nullptr, 0, known_chest, 15, m1, "a Small Wooden Chest (Summoning Runes)"},
    {tval_chest, chest, nullptr, 0, known_chest, 27, m1, "a Small Wooden Chest (Summoning Runes)"},
    {tval_chest, chest, nullptr, 0, known_chest, 31, m1, "a Small Wooden Chest (Summoning Runes)"},
    {tval_chest, chest, nullptr, 0, known_chest, 53, m1, "a Small Wooden Chest (Summoning Runes)"},
    {tval_chest, chest, nullptr, 0, known_chest, 12, m1, "a Small Wooden Chest (A Strange Rune)"},
    {tval_chest, chest, nullptr, 0, known_chest, 90, m1, "a Small Wooden Chest (Gleaming Black Runes)"},
    {tval_chest, chest, nullptr, 0, known_chest, 13, m1, "a Small Wooden Chest (Multiple Traps)"},
    {tval_chest, chest, nullptr, 0, known_chest, 99, m1, "a Small Wooden Chest (Multiple Traps)"},
    {tval_chest, chest, nullptr, 0, known_chest, 150, m1, "a Small Wooden Chest (Locked)"},
    {tval_chest, chest, nullptr, 0, known_chest, -150, m1, "a Small Wooden Chest (unlocked)"},
    {tval_chest, chest, nullptr, 0, known_chest, 32767, m1, "a Small Wooden Chest (Locked)"},
    {tval_chest, chest, nullptr, 0, known_chest, -32768, m1, "a Small Wooden Chest (unlocked)"},
    {tval_chest, chest, nullptr, 0, unknown_chest, 2, m1, "a Small Wooden Chest"},
    {tval_chest, chest, nullptr, 0, known_chest, 2, m0, "a Small Wooden Chest"},

    // Launchers: the multiplier with the might bonuses once known.
    {tval_bow, "& Sling~", nullptr, 0, nullptr, 0, m1, "a Sling (x2)"},
    {tval_bow, "& Longbow~", nullptr, 0, mighty_draw_unknown, 0, m1, "a Longbow (x3)"},
    {tval_bow, "& Longbow~", nullptr, 0, mighty_draw, 507, m1, "a Longbow of Mighty Draw (x4) (+5,+7)"},
    {tval_bow, "& Sling~", nullptr, 0, might2_known, 0, m1, "a Sling (x4) (+0,+0)"},
    {tval_bow, "& Longbow~", nullptr, 0, might2_and_ego, 507, m1, "a Longbow of Mighty Draw (x6) (+5,+7)"},
    // Dice and bonuses.
    {tval_sword, sword, nullptr, 0, known_bonuses, 304, m1, "an Arming Sword (2d5) (+3,+4)"},
    {tval_sword, sword, nullptr, 0, unknown_bonuses, 304, m1, "an Arming Sword (2d5)"},
    {tval_sword, sword, nullptr, 0, known_bonuses, 304, m0, "an Arming Sword"},
    {tval_sword, sword, nullptr, 0, known_to_h, -3, m1, "an Arming Sword (2d5) (-3,+0)"},
    {tval_ring, "Shielding", nullptr, aware, known_to_a, 5, m1, "a Ring of Shielding [+5]"},
    {tval_ring, "Shielding", nullptr, aware, known_to_h, 4, m1, "a Ring of Shielding (+4)"},
    {tval_ring, "Shielding", nullptr, aware, known_to_d, -3, m1, "a Ring of Shielding (-3)"},
    {tval_ring, "Shielding", nullptr, aware, unknown_to_a, 5, m1, "a Ring of Shielding"},
    {tval_ring, "Accuracy", nullptr, aware, known_to_h, 6, m1, "a Ring of Accuracy (+6,+0)"},
    {tval_boots, boots, nullptr, 0, nullptr, 0, m1, "a Pair of Soft Boots [2]"},
    {tval_boots, boots, nullptr, 0, known_to_a, 3, m1, "a Pair of Soft Boots [2,+3]"},
    {tval_boots, "& Pair~ of Iron-shod Boots", nullptr, 0, known_to_a, 0, m1, "a Pair of Iron-shod Boots (-1) [6,+0]"},
    {tval_boots, boots, nullptr, 0, ego_known, 0, m1, "a Pair of Soft Boots of Acid Warding [2,+0]"},
    {tval_boots, boots, nullptr, 0, ego_unknown, 0, m1, "a Pair of Soft Boots [2]"},
    // The shield carried on the back.
    {tval_shield, shield, nullptr, on_back, known_to_a, 5, m1, "a Round Shield [2(6),+2(+5)]"},
    {tval_shield, shield, nullptr, on_back, known_to_a, -3, m1, "a Round Shield [2(6),-1(-3)]"},
    {tval_shield, shield, nullptr, 0, known_to_a, 5, m1, "a Round Shield [6,+5]"},
    {tval_shield, shield, nullptr, on_back, unknown_to_a, 5, m1, "a Round Shield [6]"},
    // "Well-balanced" for a known throwing weapon of perfect balance.
    {tval_sword, dirk, nullptr, 0, balanced, 0, m1, "a Well-balanced Dirk (1d5) (+0,+0)"},
    {tval_sword, dirk, nullptr, 0, balanced_unknown, 0, m1, "a Dirk (1d5)"},
    {tval_sword, dirk, nullptr, 0, balanced_artifact, 0, m0, "The Dirk 'Needlefang'"},
    {tval_sword, sword, nullptr, 0, balanced, 0, m0, "an Arming Sword"},

    // Charges of known staffs and wands.
    {tval_wand, "Sparks", nullptr, aware, charges, 1, m2, "a Wand of Sparks (1 charge)"},
    {tval_wand, "Sparks", nullptr, aware, charges, 5, m2, "a Wand of Sparks (5 charges)"},
    {tval_wand, "Sparks", nullptr, aware, charges, 0, m2, "a Wand of Sparks (0 charges)"},
    {tval_wand, "Sparks", nullptr, aware, two_with_charges, 10, m2, "2 Wands of Sparks (10 charges)"},
    {tval_staff, "Shadows", nullptr, aware, charges, 8, m2, "a Staff of Shadows (8 charges)"},
    {tval_staff, "Shadows", nullptr, aware, two_with_charges, 8, m2, "2 Staffs of Shadows (2x 8 charges)"},
    {tval_staff, "Shadows", nullptr, aware, two_with_charges, 1, m2, "2 Staffs of Shadows (2x 1 charge)"},
    {tval_wand, "Sparks", nullptr, aware, charges, 5, m1, "a Wand of Sparks"},
    {tval_wand, "Sparks", "Adamant", 0, pval_only, 5, m2, "an Adamant Wand"},
    {tval_wand, "Sparks", nullptr, aware | narrow, charges, 5, m4, "- Sparks (5chs)"},
    {tval_wand, "Sparks", nullptr, aware | narrow, charges, 1, m4, "- Sparks (1ch)"},
    {tval_wand, "Sparks", nullptr, aware | attuned, charges, 5, m2, "a Wand of Sparks [attuned] (5 charges)"},
    {tval_wand, "Sparks", nullptr, aware | attuned, charges, 5, m1, "a Wand of Sparks"},
    // Rods charging alone and in a stack (Portals recharge in 70 turns).
    {tval_rod, "Portals", nullptr, aware, rod_charging, 30, m2, "a Rod of Portals (charging)"},
    {tval_rod, "Portals", nullptr, aware, rods_charging, 100, m2, "3 Rods of Portals (2 charging)"},
    {tval_rod, "Portals", nullptr, aware, rods_charging, 140, m2, "3 Rods of Portals (2 charging)"},
    {tval_rod, "Portals", nullptr, aware, rods_charging, 141, m2, "3 Rods of Portals (3 charging)"},
    {tval_rod, "Portals", nullptr, aware, rods_charging, 5000, m2, "3 Rods of Portals (3 charging)"},
    {tval_rod, "Portals", nullptr, aware, nullptr, 0, m2, "a Rod of Portals"},
    {tval_rod, "Portals", nullptr, aware | narrow, rod_charging, 30, m4, "- Portals(chg)"},
    {tval_rod, "Portals", nullptr, aware | narrow, rods_charging, 100, m4, "3 - Portals (2chg)"},
    {tval_rod, "Portals", "Alabaster", unaware, rod_charging, 30, m2, "an Alabaster Rod"},
    // Light.
    {tval_light, torch, nullptr, 0, pval_only, 5000, m2, "a Pitch Torch (with 5000 turns of light)"},
    {tval_light, torch, nullptr, 0, pval_only, 1, m2, "a Pitch Torch (with 1 turns of light)"},
    {tval_light, torch, nullptr, narrow, pval_only, 4000, m4, "Pitch Torch(4000trns)"},
    {tval_light, torch, nullptr, 0, pval_only, 5000, m1, "a Pitch Torch"},
    {tval_light, "& Glass Phial~", nullptr, 0, phial_artifact, 0, m2, "The Glass Phial of Orlenth"},
    // The pval and its word.
    {tval_ring, "Shadows", nullptr, aware, known_pval, 3, m2, "a Ring of Shadows (+3 to stealth)"},
    {tval_ring, "Keen Senses", nullptr, aware, known_pval, 2, m2, "a Ring of Keen Senses (+2 to searching)"},
    {tval_amulet, "Owlsight", nullptr, aware, known_pval, 4, m2, "an Amulet of Owlsight (+4 to infravision)"},
    {tval_ring, "Swiftness", nullptr, aware, known_pval, 5, m2, "a Ring of Swiftness (+5)"},
    {tval_ring, "Swiftness", nullptr, aware, known_pval_shown, 5, m2, "a Ring of Swiftness (+5 to speed)"},
    {tval_ring, "Might", nullptr, aware, known_pval, -2, m2, "a Ring of Might (-2)"},
    {tval_ring, "Might", nullptr, aware, known_pval, 0, m2, "a Ring of Might (+0)"},
    {tval_ring, "Shadows", nullptr, aware, pval_only, 3, m2, "a Ring of Shadows"},
    {tval_ring, "Shadows", nullptr, aware | narrow, known_pval, 3, m4, "= Shadows (+3)"},
    {tval_ring, "Shadows", nullptr, aware, known_pval, 3, m1, "a Ring of Shadows"},
    // Recharging of other known objects.
    {tval_ring, "Thunder", nullptr, aware, known_timeout, 10, m2, "a Ring of Thunder (charging)"},
    {tval_ring, "Thunder", nullptr, aware | narrow, known_timeout, 10, m4, "= Thunder(chg)"},
    {tval_ring, "Thunder", nullptr, aware, unknown_timeout, 10, m2, "a Ring of Thunder"},

    // Inscriptions: the note, then the status word by precedence.
    {tval_spike, spike, nullptr, 0, inscribe, 0, m3, "an Iron Spike {spare}"},
    {tval_spike, spike, nullptr, 0, inscribe, 0, m2, "an Iron Spike"},
    {tval_spike, spike, nullptr, 0, inscribe, 0, m4, "an Iron Spike {spare}"},  // the normal layout
    {tval_sword, sword, nullptr, 0, feeling_over_curse, 7, m3, "an Arming Sword (2d5) (+0,+0) {good}"},
    {tval_sword, sword, nullptr, 0, feeling_over_curse, 1, m3, "an Arming Sword (2d5) (+0,+0) {broken}"},
    {tval_sword, sword, nullptr, 0, feeling_over_curse, 9, m3, "an Arming Sword (2d5) (+0,+0) {special}"},
    {tval_wand, "Sparks", "Adamant", tried, feeling_unknown, 6, m3, "an Adamant Wand {average}"},
    {tval_sword, sword, nullptr, 0, known_cursed, 0, m3, "an Arming Sword (2d5) (+0,+0) {cursed}"},
    {tval_sword, sword, nullptr, 0, unknown_cursed, 0, m3, "an Arming Sword (2d5)"},
    {tval_wand, "Sparks", "Adamant", tried, empty_device, 0, m3, "an Adamant Wand {empty}"},
    {tval_wand, "Sparks", "Adamant", tried, tried_device, 0, m3, "an Adamant Wand {tried}"},
    {tval_wand, "Sparks", "Adamant", aware | tried, tried_device, 0, m3, "a Wand of Sparks {50% off}"},
    {tval_spike, spike, nullptr, 0, discount, 50, m3, "an Iron Spike {50% off}"},
    {tval_spike, spike, nullptr, 0, discount, 80, m3, "an Iron Spike"},
    {tval_spike, spike, nullptr, 0, inscribed_discount, 25, m3, "an Iron Spike {spare, 25% off}"},
    {tval_spike, spike, nullptr, 0, inscribed_discount, 80, m3, "an Iron Spike {spare}"},
    // A custom name after "#": "The ", the name at the end, the note before it in braces.
    {tval_sword, dirk, nullptr, 0, stinger, 0, m3, "The Dirk Stinger (1d5) {spare}"},
    {tval_spike, spike, nullptr, 0, stinger_alone, 0, m3, "The Iron Spike Stinger"},
    {tval_spike, spike, nullptr, 0, stinger_alone, 50, m3, "The Iron Spike Stinger {50% off}"},
    {tval_spike, spike, nullptr, 0, stinger_alone, 0, m0, "The Iron Spike Stinger"},
    // Squelched objects say so in every mode unless they are hidden.
    {tval_spike, spike, nullptr, squelched, nullptr, 0, m0, "an Iron Spike (squelch)"},
    {tval_spike, spike, nullptr, squelched, inscribe, 0, m3, "an Iron Spike {spare} (squelch)"},
    {tval_spike, spike, nullptr, squelched | hide_squelched, inscribe, 0, m3, "an Iron Spike {spare}"},
};

class ObjectNames : public LibraryObjects {
protected:
    // The tables as they stand right after the deal. Cases write straight into the global ones,
    // and reset copies these back over them.
    std::vector<object_kind> dealt_kinds;
    std::vector<ego_item> egos;
    char saved_title[scroll_title_size]{};
    // Index of the scroll title that saved_title belongs to, or -1 if none was replaced. One is
    // enough, since prepare replaces at most one title and calls reset before it does.
    int replaced_title = -1;

    void SetUp() override {
        // The base has to run first: the copies below are taken from the tables it sets up.
        LibraryObjects::SetUp();
        dealt_kinds.assign(object_kind_table, object_kind_table + limits->object_kind_count);
        egos.assign(ego_item_table, ego_item_table + limits->ego_item_count);
    }
    void TearDown() override {
        // Overrides are dropped while the library's tables are still there, before the base takes
        // its part down.
        reset_naming_overrides();
        LibraryObjects::TearDown();
    }
    // Back to the state after the deal.
    void reset() {
        // Copies over the global arrays in place, so references to their entries stay valid across
        // a reset, though their contents change.
        std::copy(dealt_kinds.begin(), dealt_kinds.end(), object_kind_table);
        std::copy(egos.begin(), egos.end(), ego_item_table);
        // Has to come before the index is set to -1, which is what marks the title as restored.
        if (replaced_title >= 0) std::memcpy(scroll_titles[replaced_title], saved_title, scroll_title_size);
        replaced_title = -1;
        reset_naming_overrides();
        options->option_values[opt_show_flavors] = 0;
        options->option_values[opt_hide_squelchable] = 0;
        small_screen_flag = 0;
        player->shield_on_back = 0;
        // The slot may still hold the shield from an on_back case.
        clear_object(&inventory[slot_shield]);
    }
    // The object of a case, with its kind and the settings in force.
    const object* prepare(const name_case& c, object* obj) {
        reset();
        clear_object(obj);
        // The object is already cleared, which is what the "(nothing)" case needs. The settings
        // are not applied for an empty object.
        if (!c.kind) return obj;
        int k = kind_named(c.tval, c.kind);
        object_kind& kind = object_kind_table[k];
        // Scrolls take their look from a title found by sval, not from the flavour record, so the
        // title text itself is overwritten. The old one is saved first for reset.
        if (c.look && c.tval == tval_scroll && *c.look) {
            replaced_title = kind.sval;
            std::memcpy(saved_title, scroll_titles[kind.sval], scroll_title_size);
            std::snprintf(scroll_titles[kind.sval], scroll_title_size, "%s", c.look);
        } else if (c.look) {
            // An empty look sets index 0, which stands for no flavour, and the name then falls
            // back to the bare class word, such as "a Potion".
            kind.flavor_index = static_cast<uint16_t>(*c.look ? flavour_named(c.tval, c.look) : 0);
        }
        if (c.tval == tval_scroll && c.look && !*c.look) kind.flavor_index = 0;
        if (c.settings & aware) kind.aware = 1;
        if (c.settings & unaware) kind.aware = 0;
        if (c.settings & tried) kind.tried = 1;
        options->option_values[opt_show_flavors] = (c.settings & flavours_shown) != 0;
        options->option_values[opt_hide_squelchable] = (c.settings & hide_squelched) != 0;
        small_screen_flag = (c.settings & narrow) != 0;
        // Assigned in both directions, so a squelch mark that came with the kind doesn't reach the
        // name unless the case asks for it.
        kind.squelch = (c.settings & squelched) != 0;
        // The order matters from here on: building the object would wipe out earlier edits, and
        // attuning reads the object as the hook left it.
        init_object_from_kind(obj, k);
        if (c.edit) c.edit(*obj, kind, c.value);
        if (c.settings & attuned) attune_player_to(*obj);
        if (c.settings & on_back) {
            player->shield_on_back = 1;
            // The shield is described as the worn one, so the finished object is copied into the
            // slot and the caller gets the slot's address rather than that of its own object. The
            // copy comes last so that it includes the hook's changes.
            inventory[slot_shield] = *obj;
            return &inventory[slot_shield];
        }
        return obj;
    }
};

TEST_F(ObjectNames, EachCaseNamesItsObject) {
    for (const name_case& c : name_cases) {
        object obj;
        const object* named = prepare(c, &obj);
        char name[object_name_size];
        // The returned length is checked below as well, since callers may use it in place of
        // counting the characters themselves.
        size_t length = describe_object(name, named, !(c.settings & no_prefix), c.mode);
        // No expected text: the title the deal gave.
        std::string expected = c.expected ? c.expected
                                          : std::string("a Scroll titled \"") + scroll_titles[named->sval] + "\"";
        EXPECT_EQ(name, expected) << (c.kind ? c.kind : "(empty)") << " mode " << c.mode;
        EXPECT_EQ(length, std::strlen(name));
    }
}

}  // namespace

namespace {

// Names or texts of one data file replaced by the test's own while alive.
class fixture_strings {
public:
    // Only remembers the header's present pointer and size; the header is not switched until the
    // first add. The buffer starts with one zero byte, so offset 0 is the empty string and added
    // strings get offsets from 1 up.
    fixture_strings(data_file_id file, bool texts)
        : header(data_file_headers[file]), texts(texts), saved(texts ? header.texts : header.names),
          saved_size(texts ? header.text_size : header.name_size), buffer(1, '\0') {}
    // Gives the header its old strings back, but not the records their old offsets. A record
    // changed by the test must not be named again until reset has restored it.
    ~fixture_strings() { point(saved, saved_size); }
    // A copy would hold the same saved pointer and put it back at the end of its own life, while
    // the first object was still in use.
    fixture_strings(const fixture_strings&) = delete;
    fixture_strings& operator=(const fixture_strings&) = delete;
    // Returns the offset to store in a record. After adding "abc" at 1 the next string starts at
    // 5, past the closing zero. From the first add on, the offsets of all other records of that
    // file mean nothing in the new buffer, so tests look up their kinds by name beforehand.
    uint32_t add(const std::string& s) {
        uint32_t at = static_cast<uint32_t>(buffer.size());
        buffer += s;
        buffer += '\0';
        // Growing the buffer may move it, so the header is pointed at it again after each add.
        // Offsets given out earlier stay valid.
        point(buffer.data(), static_cast<uint32_t>(buffer.size()));
        return at;
    }

private:
    // Pointer and size are switched together, as the size has to fit the strings the pointer leads
    // to.
    void point(char* p, uint32_t size) {
        (texts ? header.texts : header.names) = p;
        (texts ? header.text_size : header.name_size) = size;
    }
    // header and texts are declared before saved because members are initialised in this order,
    // and saved is read through header.
    data_file_header& header;
    bool texts;
    char* saved;
    uint32_t saved_size;
    std::string buffer;
};

// The name written into a buffer with a guard after it that must stay untouched.
std::string guarded_name(const object& obj, int mode) {
    struct {
        char name[object_name_size];
        char after[32];
    } out;
    // Filling name with a nonzero byte as well means that a zero found in it later was really
    // written by describe_object. A missing terminator can't be hidden by leftovers.
    std::memset(&out, '@', sizeof out);
    size_t length = describe_object(out.name, &obj, true, mode);
    for (char c : out.after) EXPECT_EQ(c, '@');
    const char* end = static_cast<const char*>(std::memchr(out.name, 0, sizeof out.name));
    EXPECT_NE(end, nullptr);
    // Without a terminator there is no text to return, and the lines below would subtract from a
    // null pointer.
    if (!end) return "";
    EXPECT_EQ(length, static_cast<size_t>(end - out.name));
    return std::string(out.name, static_cast<size_t>(end - out.name));
}

TEST_F(ObjectNames, LongInscriptionsStopAtTheLimitAndKeepTheirBrace) {
    reset();
    object obj;
    init_object_from_kind(&obj, kind_named(tval_spike, "& Iron Spike~"));
    obj.note = intern_text(std::string(200, 'x').c_str());
    // The 15 characters up to the brace, 63 of the note and the closing brace make 79. The brace
    // has its place kept, so the note gives way to it.
    const std::string full = std::string("an Iron Spike {") + std::string(63, 'x') + "}";
    EXPECT_EQ(guarded_name(obj, name_mode_full), full);
    EXPECT_EQ(full.size(), object_name_limit);
    obj.discount = 50;  // no room left for the status word
    EXPECT_EQ(guarded_name(obj, name_mode_full), full);
    obj.note = intern_text(std::string(60, 'x').c_str());
    // 15 + 60 characters leave room for four more. One goes to the closing brace, so of ", 50%
    // off" only ", 5" fits.
    EXPECT_EQ(guarded_name(obj, name_mode_full), std::string("an Iron Spike {") + std::string(60, 'x') + ", 5}");
    object_kind_table[obj.kind].squelch = 1;  // what follows the inscription is cut away
    obj.note = intern_text(std::string(200, 'x').c_str());
    obj.discount = 0;
    EXPECT_EQ(guarded_name(obj, name_mode_full), full);
    object_kind_table[obj.kind].squelch = 0;

    small_screen_flag = 1;
    // The short layout has no article and stops at 47: 12 characters up to the brace, 34 of the
    // note and the closing brace.
    const std::string short_full = std::string("Iron Spike {") + std::string(34, 'x') + "}";
    EXPECT_EQ(guarded_name(obj, name_mode_narrow), short_full);
    EXPECT_EQ(short_full.size(), narrow_name_limit);
}

TEST_F(ObjectNames, LongNamesOfEveryPartAreCutAtSeventyNineOrFortySeven) {
    reset();
    fixture_strings kind_names(data_object, false);
    fixture_strings ego_names(data_ego_item, false);
    fixture_strings flavour_texts(data_flavor, true);
    const std::string long_text(300, 'k');
    int sword = kind_named(tval_sword, "& Arming Sword~");
    int potion = kind_named(tval_potion, "Springwater");
    // The name keeps its "&" and "~", so the number and the plural go through their usual steps
    // even though the ending falls beyond the limit.
    object_kind_table[sword].name = kind_names.add("& " + long_text + "~");
    object_kind_table[potion].name = kind_names.add(long_text);
    ego_item_table[1].name = ego_names.add(long_text);
    flavor_table[object_kind_table[potion].flavor_index].text = flavour_texts.add(long_text);

    object obj;
    init_object_from_kind(&obj, sword);
    obj.number = 2;
    obj.ego = 1;
    obj.ident |= ident_known;
    obj.note = intern_text(("#" + long_text).c_str());
    std::string name = guarded_name(obj, name_mode_full);
    // The number and its space take 2 characters, which leaves 77 for the kind's name. The ego
    // type, bonuses and custom name that follow must be dropped without being written past the
    // end.
    EXPECT_EQ(name, std::string("2 ") + std::string(object_name_limit - 2, 'k'));
    small_screen_flag = 1;
    EXPECT_EQ(guarded_name(obj, name_mode_narrow).size(), narrow_name_limit);
    // The small screen alone doesn't shorten the name. The limit of 47 goes with the narrow mode,
    // and any other mode keeps 79.
    EXPECT_EQ(guarded_name(obj, name_mode_full).size(), object_name_limit);

    object_kind_table[potion].aware = 1;
    options->option_values[opt_show_flavors] = 1;
    init_object_from_kind(&obj, potion);
    // Flavour and kind name are both 300 long here. The flavour comes first and fills the line by
    // itself.
    EXPECT_EQ(guarded_name(obj, name_mode_full), std::string("a ") + std::string(object_name_limit - 2, 'k'));
}

// The last argument asks for the real name even if the kind is unaware. With it false the unaware
// potion gives its flavour, and once it is aware the real name comes out either way.
TEST_F(ObjectNames, KindBaseNamesDropTheArticleAndPluralOrGiveTheFlavour) {
    reset();
    char name[object_name_size];
    kind_base_name(name, sizeof name, kind_named(tval_boots, "& Pair~ of Soft Boots"), false);
    EXPECT_STREQ(name, "Pair of Soft Boots");
    int potion = kind_named(tval_potion, "Springwater");
    object_kind_table[potion].flavor_index = static_cast<uint16_t>(flavour_named(tval_potion, "Bubbling Blue"));
    kind_base_name(name, sizeof name, potion, false);
    EXPECT_STREQ(name, "Bubbling Blue");
    kind_base_name(name, sizeof name, potion, true);
    EXPECT_STREQ(name, "Springwater");
    object_kind_table[potion].aware = 1;
    kind_base_name(name, sizeof name, potion, false);
    EXPECT_STREQ(name, "Springwater");
    // The size counts the terminator, so 5 leaves room for the four letters of "Pair".
    kind_base_name(name, 5, kind_named(tval_boots, "& Pair~ of Soft Boots"), false);
    EXPECT_STREQ(name, "Pair");
    // An index beyond the kinds must give an empty string and not read past the table.
    kind_base_name(name, sizeof name, 30000, false);
    EXPECT_STREQ(name, "");
}

TEST_F(ObjectNames, MenuNamesTakeTheFirstAlternativeThePrefixAndTheSizeLimit) {
    reset();
    char name[object_name_size];
    int sword = kind_named(tval_sword, "& Arming Sword~");
    {
        // The block ends the replacement early, since the lookups by name after it need the
        // library's own strings. The sword's record keeps an offset from the test's buffer, so it
        // is not named again in this test.
        fixture_strings names(data_object, false);
        struct row {
            const char* kind_name;
            const char* menu_name;
        };
        // A group is written |one|other| and the name takes the first of the two. Text around it
        // is kept, while the leading space, "&" and "~" go. In the fifth row the fourth bar can be
        // read as opening another group that is left open as in the third, so " right" is still
        // taken. In the last row the first alternative is empty, and only " end" remains.
        const row rows[] = {
            {"|first|second|", "first"},
            {" & Pouch~ |of Holding|of Carrying| for Gems", "Pouch of Holding for Gems"},
            {"Left |first", "Left first"},            // no closing bar: the name ends
            {"Left |first|second", "Left first"},     // the second alternative unclosed
            {"Left |first|second|| right", "Left first right"},
            {"||second| end", " end"},
        };
        for (const row& r : rows) {
            object_kind_table[sword].name = names.add(r.kind_name);
            kind_name_for_menu(name, sizeof name, sword, false);
            EXPECT_STREQ(name, r.menu_name) << r.kind_name;
        }
    }
    int mushroom = kind_named(tval_food, "Bitter Bile");
    object_kind_table[mushroom].flavor_index = static_cast<uint16_t>(flavour_named(tval_food, "Blotchy"));
    kind_name_for_menu(name, sizeof name, mushroom, false);
    EXPECT_STREQ(name, "Blotchy Mushroom");
    kind_name_for_menu(name, sizeof name, mushroom, true);
    EXPECT_STREQ(name, "Mushroom of Bitter Bile");
    // Nine characters fit beside the terminator, so the cut falls after "Mushroom" and leaves its
    // space at the end. Names are not trimmed after cutting.
    kind_name_for_menu(name, 10, mushroom, true);
    EXPECT_STREQ(name, "Mushroom ");
    object_kind_table[mushroom].aware = 1;
    kind_name_for_menu(name, sizeof name, mushroom, false);
    EXPECT_STREQ(name, "Mushroom of Bitter Bile");

    int scroll = kind_named(tval_scroll, "Gloom");
    // The title is written directly so that the expected text doesn't depend on the deal. In a
    // menu a scroll shows only its quoted title and a potion only its flavour, without the class
    // word that the mushroom gets.
    std::snprintf(scroll_titles[object_kind_table[scroll].sval], scroll_title_size, "ankh blu");
    kind_name_for_menu(name, sizeof name, scroll, false);
    EXPECT_STREQ(name, "\"ankh blu\"");
    kind_name_for_menu(name, 5, scroll, false);
    EXPECT_STREQ(name, "\"ank");
    int potion = kind_named(tval_potion, "Springwater");
    object_kind_table[potion].flavor_index = static_cast<uint16_t>(flavour_named(tval_potion, "Bubbling Blue"));
    kind_name_for_menu(name, sizeof name, potion, false);
    EXPECT_STREQ(name, "Bubbling Blue");
    kind_name_for_menu(name, sizeof name, 30000, false);
    EXPECT_STREQ(name, "");
}

TEST_F(ObjectNames, ARealmBookWithoutSpellsIsSlateAndOtherObjectsTakeTheirClassColour) {
    reset();
    p_magic magic{};
    magic.book_tval = tval_magic_book;
    // A book with number s holds the spells from starts[s + 1] up to, but not including, starts[s
    // + 2]. Book 1 has 0 to 4, book 3 has 5 to 8, and the books whose two entries are equal have
    // none.
    const uint8_t starts[magic_book_max] = {0, 0, 0, 5, 5, 9, 9, 9, 9, 9, 9, 9};
    std::memcpy(magic.book_starts, starts, sizeof starts);
    object_class_colours[tval_magic_book] = colour_red;
    object_class_colours[tval_prayer_book] = colour_green;
    // The colour table is indexed by the low seven bits of the class, so class 200 uses entry 72.
    object_class_colours[200 & 0x7F] = colour_yellow;
    object book{};
    book.tval = tval_magic_book;
    // While player_magic_record is null no book can be checked for spells, and the class colour
    // must be used without touching the record.
    EXPECT_EQ(object_display_colour(&book), colour_red);  // no realm yet
    player_magic_record = &magic;
    struct row {
        int tval, sval, colour;
    };
    const row rows[] = {
        {tval_magic_book, 0, colour_slate},   // starts[1] == starts[2]: no spells
        {tval_magic_book, 1, colour_red},     // spells 0..4
        {tval_magic_book, 2, colour_slate},
        {tval_magic_book, 3, colour_red},
        {tval_magic_book, 9, colour_slate},
        {tval_magic_book, 10, colour_slate},  // beyond the ranges: none of the realm's spells
        {tval_magic_book, 255, colour_slate},
        {tval_prayer_book, 0, colour_green},  // another realm's book
        {200, 0, colour_yellow},
    };
    for (const row& r : rows) {
        book.tval = static_cast<uint8_t>(r.tval);
        book.sval = static_cast<uint8_t>(r.sval);
        EXPECT_EQ(object_display_colour(&book), r.colour) << r.tval << "/" << r.sval;
    }
    // The record is a local variable of this test, so the global pointer must not outlive it.
    player_magic_record = nullptr;
}

TEST_F(ObjectNames, KnownAndAwareNamesLeaveTheObjectAndKindAsTheyWere) {
    reset();
    int potion = kind_named(tval_potion, "Springwater");
    object_kind& kind = object_kind_table[potion];
    kind.flavor_index = static_cast<uint16_t>(flavour_named(tval_potion, "Bubbling Blue"));
    object obj;
    init_object_from_kind(&obj, potion);
    obj.number = 2;
    // Both are copied whole because the two naming functions may change them for the time of the
    // call. Comparing bytes afterwards shows that each field was put back.
    const object before = obj;
    const object_kind kind_before = kind;
    char name[object_name_size];

    describe_object_aware(name, &obj, true, name_mode_full);
    EXPECT_STREQ(name, "2 Potions of Springwater");
    EXPECT_EQ(std::memcmp(&obj, &before, sizeof obj), 0);
    // The seen mark is the one change that is meant to last, so it is set in the expected copy
    // before comparing.
    object_kind expected = kind_before;
    expected.seen = 1;  // aware while it was named
    EXPECT_EQ(std::memcmp(&kind, &expected, sizeof kind), 0);
    describe_object(name, &obj, true, name_mode_full);
    EXPECT_STREQ(name, "2 Bubbling Blue Potions");

    int wand = kind_named(tval_wand, "Sparks");
    object_kind& wand_kind = object_kind_table[wand];
    wand_kind.flavor_index = static_cast<uint16_t>(flavour_named(tval_wand, "Adamant"));
    init_object_from_kind(&obj, wand);
    obj.pval = 5;
    const object wand_before = obj;
    const object_kind wand_kind_before = wand_kind;
    // Known but unaware: the charges are shown, yet the kind still goes by its flavour.
    describe_object_known(name, &obj, true, name_mode_full);
    EXPECT_STREQ(name, "an Adamant Wand (5 charges)");
    EXPECT_EQ(std::memcmp(&obj, &wand_before, sizeof obj), 0);
    EXPECT_EQ(std::memcmp(&wand_kind, &wand_kind_before, sizeof wand_kind), 0);  // unaware: not seen
    describe_object(name, &obj, true, name_mode_full);
    EXPECT_STREQ(name, "an Adamant Wand");

    // The known bit of an object that had it stays.
    obj.ident |= ident_known;
    // A function that simply cleared the known bit at its end would pass the checks above, where
    // the object started unknown. Starting with the bit set shows that the earlier value is
    // restored.
    describe_object_aware(name, &obj, true, name_mode_full);
    EXPECT_STREQ(name, "a Wand of Sparks (5 charges)");
    EXPECT_EQ(obj.ident & ident_known, ident_known);
    EXPECT_EQ(wand_kind.aware, 0);
    EXPECT_EQ(wand_kind.flavor_index, wand_kind_before.flavor_index);
}

TEST_F(ObjectNames, NamingAnAwareWorthlessKindTheFirstTimeSquelchesIt) {
    reset();
    options->option_values[opt_squelch_worthless] = 1;
    int staff = kind_named(tval_staff, "Quickened Foes");  // costs nothing
    object_kind& kind = object_kind_table[staff];
    // Awareness is set directly here, so the kind is still unseen when it is first named. It is
    // the naming itself that sets seen, marks the kind and raises the notice flag.
    kind.aware = 1;
    object obj;
    init_object_from_kind(&obj, staff);
    char name[object_name_size];
    describe_object(name, &obj, true, name_mode_plain);
    EXPECT_EQ(kind.seen, 1);
    EXPECT_EQ(kind.squelch, 1);
    EXPECT_EQ(player->notice_flags & notice_squelch, notice_squelch);

    // Only the first time: once seen, the player's choice stands.
    kind.squelch = 0;
    // Cleared so that the check below would show a second notice, as the first naming left the
    // flag set.
    player->notice_flags = 0;
    describe_object(name, &obj, true, name_mode_plain);
    EXPECT_EQ(kind.squelch, 0);
    EXPECT_EQ(player->notice_flags, 0u);

    struct row {
        const char* what;
        bool option, aware, worthless;
        uint8_t squelch;
    };
    const row rows[] = {
        {"the option off", false, true, true, 0},
        {"an unaware kind", true, false, true, 0},
        {"an object of worth", true, true, false, 0},
        {"aware only while named", true, false, true, 1},
    };
    for (const row& r : rows) {
        // Also brings back the kind table, and with it the unseen state that the next row needs.
        // The option has to be set after it on each pass.
        reset();
        options->option_values[opt_squelch_worthless] = r.option;
        object_kind& k = object_kind_table[staff];
        k.aware = r.aware;
        // The row that is not worthless uses a different staff kind, so awareness is set again
        // below on whichever kind the object really has.
        init_object_from_kind(&obj, r.worthless ? staff : kind_named(tval_staff, "Vanishing"));
        object_kind& named = object_kind_table[obj.kind];
        named.aware = r.aware;
        // The row's text picks the function to call, so the two strings must stay the same if
        // either is reworded.
        if (std::strcmp(r.what, "aware only while named") == 0)
            describe_object_aware(name, &obj, true, name_mode_plain);
        else
            describe_object(name, &obj, true, name_mode_plain);
        EXPECT_EQ(named.squelch, r.squelch) << r.what;
        // An aware kind is marked seen even if it is not squelched. In the last row the kind is
        // unaware in the table but was aware while being named, so its squelch value of 1 stands
        // for seen as well.
        EXPECT_EQ(named.seen, r.aware || r.squelch) << r.what;
    }
    // reset doesn't touch this option, so it is switched off by hand to keep it from acting on
    // later tests.
    options->option_values[opt_squelch_worthless] = 0;
}

TEST_F(ObjectNames, NamingAKnownEgoItemMarksTheEgoTypeSeen) {
    reset();
    int ego = ego_named("of Acid Warding");
    object obj;
    init_object_from_kind(&obj, kind_named(tval_boots, "& Pair~ of Soft Boots"));
    obj.ego = static_cast<uint8_t>(ego);
    char name[object_name_size];
    describe_object(name, &obj, true, name_mode_plain);
    // An ego type must not count as seen while the player can't read it in the name. Only the
    // second call, with the known bit set, shows the ego name and sets the mark.
    EXPECT_EQ(ego_item_table[ego].seen, 0);  // not known: the ego is not named
    obj.ident |= ident_known;
    describe_object(name, &obj, true, name_mode_plain);
    EXPECT_STREQ(name, "a Pair of Soft Boots of Acid Warding");
    EXPECT_EQ(ego_item_table[ego].seen, 1);
}

}  // namespace
