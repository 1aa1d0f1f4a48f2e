// What the bonus calculation marks and says when something changed: the pending work, the
// announcements once each, silence and quiet, and the shield that moves to the back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "character_fixture.h"
#include "effects/bonuses.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"

namespace {

using BonusChanges = CharacterTest;
using lines = std::vector<std::string>;
// The two windows that show the character's numbers; changes to stats and armour mark both
// together.
constexpr uint32_t sheets = window_character | window_character_extra;

// Holds the three words of pending work together, so one comparison also fails on a bit that
// nobody expected.
struct pending_words {
    uint32_t update, redraw, window;
    bool operator==(const pending_words&) const = default;
};
// Lets a failed check print the words in hex, where single bits can be read, instead of raw bytes.
// It goes back to decimal for whatever is printed next.
std::ostream& operator<<(std::ostream& out, const pending_words& w) {
    return out << std::hex << "update " << w.update << " redraw " << w.redraw << " window " << w.window << std::dec;
}
// Reads the words without clearing them, so a test must call clear_pending before the run it wants
// to measure.
pending_words pending_now() { return {player->update_flags, player->redraw_flags, player->subwindow_flags}; }

// A new character has no earlier results to compare with, so the first run marks everything. The
// second finds the same values and must mark nothing, or the calculation would keep asking for
// itself.
TEST_F(BonusChanges, FirstRunSeesEverythingChangedTheSecondNothing) {
    make_character(race_lowlander, class_arcanist, 1);
    recalculate();
    EXPECT_EQ(pending_now(), (pending_words{update_bonuses | update_hit_points | update_mana,
                                            redraw_stats | redraw_armor | redraw_speed, sheets}));
    EXPECT_EQ(player->noise_level, 3686u);  // stealth 4
    clear_pending();
    recalculate();
    EXPECT_EQ(pending_now(), (pending_words{}));
    EXPECT_TRUE(new_messages().empty());
}

TEST_F(BonusChanges, EachChangeSetsItsOwnWork) {
    // Where a redraw is pending after the run, update_bonuses is set as well, even if the redraw
    // came from elsewhere, as with gold. That is why the speed row has it and the telepathy row,
    // which only updates monster views, does not. Mana follows the stat the class casts with: INT
    // for the arcanist, WIS for the votary, while INT of a sellsword is just redrawn.
    const struct {
        const char* what;
        int cls;
        std::function<void()> change;
        pending_words work;
    } cases[] = {
        {"nothing", class_sellsword, [] {}, {}},
        {"a redraw pending elsewhere re-arms the calculation", class_sellsword,
         [] { player->redraw_flags = redraw_gold; }, {update_bonuses, redraw_gold, 0}},
        {"a higher peak: the stat is redrawn", class_sellsword, [] { player->stat_peak[stat_str] = 16; },
         {update_bonuses, redraw_stats, sheets}},
        {"STR changes row", class_sellsword, [] { player->stat_now[stat_str] = 25; },
         {update_bonuses, redraw_stats, sheets}},
        {"CON changes row: hit points", class_sellsword, [] { player->stat_now[stat_con] = 18; },
         {update_bonuses | update_hit_points, redraw_stats, sheets}},
        {"INT of a warrior", class_sellsword, [] { player->stat_now[stat_int] = 18; },
         {update_bonuses, redraw_stats, sheets}},
        {"INT of an arcanist: mana", class_arcanist, [] { player->stat_now[stat_int] = 18; },
         {update_bonuses | update_mana, redraw_stats, sheets}},
        {"WIS of a votary: mana", class_votary, [] { player->stat_now[stat_wis] = 18; },
         {update_bonuses | update_mana, redraw_stats, sheets}},
        {"telepathy", class_sellsword,
         [this] { add_kind_flags(wear(slot_left_ring, tval_ring, 18), 0, 0, obj3_TELEPATHY); },
         {update_monster_views, 0, 0}},
        {"see invisible", class_sellsword, [] { player->timer_see_invisible = 3; }, {update_monster_views, 0, 0}},
        {"infravision", class_sellsword, [this] { wear(slot_amulet, tval_amulet, 5).pval = 2; },
         {update_monster_views, 0, 0}},
        {"speed", class_sellsword, [] { player->timer_haste = 3; }, {update_bonuses, redraw_speed, 0}},
        {"stealth alone", class_sellsword, [this] { wear(slot_left_ring, tval_ring, 40).pval = 2; }, {}},
        {"a known armour bonus", class_sellsword, [this] { wear(slot_helm, tval_helm, 2).to_a = 3; },
         {update_bonuses, redraw_armor, sheets}},
        {"an unknown armour bonus and no armour", class_sellsword,
         [this] {
             // The helm is unknown and its base armour is 0, so a redraw would give away the
             // hidden +3. The next case has the base armour back, and that shows even on an
             // unknown helm.
             object& helm = wear(slot_helm, tval_helm, 2, false);
             helm.ac = 0, helm.to_a = 3;
         },
         {}},
        {"unknown base armour shows", class_sellsword, [this] { wear(slot_helm, tval_helm, 2, false).to_a = 0; },
         {update_bonuses, redraw_armor, sheets}},
    };
    for (const auto& c : cases) {
        make_character(race_lowlander, c.cls, 1);
        recalculate();
        // The run before this marks everything for a new character; cleared here, the words
        // afterwards belong to the change alone.
        clear_pending();
        uint32_t noise = player->noise_level;
        c.change();
        recalculate();
        EXPECT_EQ(pending_now(), c.work) << c.what;
        // Stealth marks no work at all, so the noise level is the one place where its change can
        // be seen. In the other cases the noise must stay as it was.
        if (std::string(c.what) == "stealth alone") EXPECT_EQ(player->noise_level, 4608u) << c.what;
        else EXPECT_EQ(player->noise_level, noise) << c.what;
    }
}

// A Votary with STR 10 (weapons up to 14 lb), a hand-and-a-half sword (15 lb, wants both
// hands), a round shield and evasion.
void dress_votary(CharacterTest& t) {
    t.make_character(race_lowlander, class_votary, 1);
    // Current value and peak are set together, so the stat does not count as drained.
    player->stat_now[stat_str] = player->stat_peak[stat_str] = 10;
    t.learn(specialty_evasion);
    t.wear(slot_weapon, tval_sword, 18);
    t.wear(slot_shield, tval_shield, 3);
}

// Four things differ from the blank state of a new character and are told in this order. The run
// also stores them as the previous state, so the one after it is silent.
TEST_F(BonusChanges, AfterLoadingTheFirstRunReportsHandlingInOrder) {
    dress_votary(*this);
    recalculate();
    EXPECT_EQ(new_messages(), (lines{"You are able to Evade attacks.", "You have trouble wielding such a heavy weapon.",
                                     "You do not feel comfortable with your weapon.",
                                     "You are carrying your shield on your back."}));
    EXPECT_TRUE(player->shield_on_back);
    // The shield gives 6 in the hand and a third of that, 2, on the back.
    EXPECT_EQ(player->real_base_armour, 6 / 3);  // worked out again after the shield moved
    EXPECT_EQ(player->shown_base_armour, 6 / 3);
    recalculate();
    EXPECT_TRUE(new_messages().empty());
}

TEST_F(BonusChanges, SilentAndQuietRunsSayNothingAndTheNextRunReportsTheChange) {
    dress_votary(*this);
    recalculate();
    new_messages();
    take_off(slot_weapon);
    player->shield_on_back = 0;  // as taking the weapon off does
    // A silent run brings the current state up to date but leaves the previous one alone. The
    // difference stays until a run that may speak, so the news is late but not lost.
    recalculate_silently();
    EXPECT_TRUE(new_messages().empty());
    EXPECT_FALSE(player->heavy_weapon);
    EXPECT_TRUE(player->previous_heavy_weapon);
    // The global switch has the same effect on an ordinary run. It must go back to 0, or later
    // runs would stay mute.
    quiet_recalculation = 1;
    recalculate();
    EXPECT_TRUE(new_messages().empty());
    quiet_recalculation = 0;
    clear_pending();
    recalculate();
    EXPECT_EQ(new_messages(), (lines{"You feel relieved to put down your heavy weapon.",
                                     "You feel more comfortable after removing your weapon.",
                                     "You are carrying your shield in your hand."}));
    // The silent runs had already settled the numbers, so the speaking run only tells the news and
    // marks no new work.
    EXPECT_EQ(pending_now(), (pending_words{}));

    // A silent run does not re-arm the calculation for pending redraws either.
    player->redraw_flags = redraw_gold;
    recalculate_silently();
    EXPECT_EQ(player->update_flags, 0u);

    // Wielding a weapon that is fine, then a blessed one; taking off the shield says nothing.
    wear(slot_weapon, tval_hafted, 5);  // a mace, 11 lb
    recalculate();
    // Going from an empty hand to a weapon that is neither heavy nor uncomfortable is not worth a
    // message.
    EXPECT_EQ(new_messages(), lines{});
    // At STR 5 the 11 lb mace is too heavy; at 10, with a limit of 14 lb, it is fine again. The
    // weapon stays the same, so strength alone must bring the message.
    player->stat_now[stat_str] = player->stat_peak[stat_str] = 5;
    recalculate();
    EXPECT_EQ(new_messages(), lines{"You have trouble wielding such a heavy weapon."});
    player->stat_now[stat_str] = player->stat_peak[stat_str] = 10;
    recalculate();
    EXPECT_EQ(new_messages(), lines{"You have no trouble wielding your weapon."});
    take_off(slot_shield);
    recalculate();
    EXPECT_EQ(new_messages(), lines{});
}

TEST_F(BonusChanges, ComfortReturnsWithABlessedWeapon) {
    dress_votary(*this);
    // With more strength the sword is no longer too heavy, and without a shield there is nothing
    // to move. That leaves the discomfort as the only weapon message.
    player->stat_now[stat_str] = player->stat_peak[stat_str] = 18;
    take_off(slot_shield);
    recalculate();
    EXPECT_EQ(new_messages(),
              (lines{"You are able to Evade attacks.", "You do not feel comfortable with your weapon."}));
    // The same sword stays in the hand; the blessed flag alone ends the discomfort.
    add_kind_flags(inventory[slot_weapon], 0, 0, obj3_BLESSED);
    recalculate();
    EXPECT_EQ(new_messages(), lines{"You feel comfortable with your weapon."});
}

TEST_F(BonusChanges, EvasionIsAnnouncedByHowMuchItChanged) {
    // Level 1: full evasion (31 with DEX 16) up to 91 tenth-pounds of armour, half up to 153.
    make_character(race_lowlander, class_sellsword, 1);
    learn(specialty_evasion);
    object& armour = wear(slot_body_armour, tval_soft_armour, 1);
    // The steps run in order on one character, each compared with what the last one left. Half of
    // 31 is cut to 15. With the previous level set to 27 the gain is 4, under the 5 that would be
    // told.
    const struct {
        int weight, previous;  // previous: -1 keeps what the last run left
        const char* message;
        int evasion;
    } steps[] = {
        {10, -1, "You are able to Evade attacks.", 31},
        {120, -1, "You are less able to Evade attacks.", 15},
        {10, -1, "You are better able to Evade attacks.", 31},
        {500, -1, "Your armor prevents you from Evading attacks.", 0},
        {10, 27, nullptr, 31},  // changed, but by less than 5
        {10, -1, nullptr, 31},
    };
    for (const auto& s : steps) {
        armour.weight = static_cast<int16_t>(s.weight);
        if (s.previous >= 0) player->previous_evasion_level = static_cast<uint8_t>(s.previous);
        recalculate();
        EXPECT_EQ(player->evasion_level, s.evasion) << s.weight;
        // The previous level follows even when nothing is said, so small changes do not add up to
        // a later message.
        EXPECT_EQ(player->previous_evasion_level, s.evasion) << s.weight;
        EXPECT_EQ(new_messages(), s.message ? lines{s.message} : lines{}) << s.weight;
    }
}

TEST_F(BonusChanges, ShieldGoesOnTheBackByTheWeaponAndStrength) {
    // A sword that needs both hands sends the shield to the back even at high strength. One that
    // wants both does so below row 32: 188 and 178 are ten points, one row, apart and fall on
    // either side. With a one-handed sword strength does not matter, so even 3 keeps the shield in
    // the hand.
    const struct {
        const char* what;
        int sval, str;
        bool on_back;
    } cases[] = {
        {"needs both hands", 25, 118, true},
        {"wants both, weak", 18, 18, true},
        {"wants both, strong enough: row 32", 18, 188, false},
        {"wants both, one short: row 31", 18, 178, true},
        {"one hand", 11, 3, false},
    };
    for (const auto& c : cases) {
        make_character(race_lowlander, class_votary, 1);
        player->stat_now[stat_str] = player->stat_peak[stat_str] = static_cast<int16_t>(c.str);
        wear(slot_weapon, tval_sword, c.sval);
        wear(slot_shield, tval_shield, 3);
        recalculate();
        EXPECT_EQ(player->shield_on_back != 0, c.on_back) << c.what;
        // The direct answer and the stored flag must agree, and the armour must match them: 2 on
        // the back, 6 in the hand.
        EXPECT_EQ(shield_goes_on_back(), c.on_back) << c.what;
        EXPECT_EQ(player->real_base_armour, c.on_back ? 2 : 6) << c.what;
    }
    // Without a weapon the shield is in the hand; without a shield nothing is decided.
    make_character(race_lowlander, class_votary, 1);
    EXPECT_FALSE(shield_goes_on_back());
    wear(slot_weapon, tval_sword, 25);
    recalculate();
    EXPECT_FALSE(player->shield_on_back);
}

TEST_F(BonusChanges, ArmourFollowsTheShieldEvenWhenItsMoveWasNeverAnnounced) {
    // A silent run puts the shield on the back; STR then rises enough to take it back into
    // the hand before anything was announced.
    dress_votary(*this);
    recalculate_silently();
    EXPECT_TRUE(player->shield_on_back);
    // The flag has changed but the announced state has not, and this gap is what the test needs.
    EXPECT_FALSE(player->previous_shield_on_back);
    // 188 is row 32, just enough to use this sword with the shield in the hand.
    player->stat_now[stat_str] = player->stat_peak[stat_str] = 188;
    recalculate();
    EXPECT_FALSE(player->shield_on_back);
    // The new position equals the last announced one, so there is nothing to tell. Armour worked
    // out again only on an announced move would stay at 2.
    EXPECT_EQ(player->real_base_armour, 6);
    EXPECT_EQ(player->shown_base_armour, 6);
}

}  // namespace
