// Shapechanges with their messages, the temporary brand menu and the attuned device.
#include "game/shapechanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/specialties.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/menu.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/options.h"
#include "objects/object_record.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// The running brand as "bits turns"; "" with none.
std::string brand_laid() {
    // Only the brand bits are kept, so other special attack flags the player may have do not show
    // up in the result.
    const uint32_t bits = player->special_attack_flags & attack_brand_bits;
    // The bits decide alone: a timer left over without a brand bit still reads as "". With bit 128
    // and 200 turns the result is "128 200".
    return bits ? std::to_string(bits) + " " + std::to_string(player->timer_weapon_brand) : "";
}
// The mask takes out the brand bits and leaves the other special attack flags as they were.
void clear_brand() {
    player->special_attack_flags &= ~attack_brand_bits;
    player->timer_weapon_brand = 0;
}

// The brand, its timer and small_screen_flag are globals that outlive a test, so the fixture
// clears the brand on the way in and resets all of them on the way out.
class Shapechanges : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        options->option_values[opt_auto_more] = 1;
        clear_brand();
    }
    void TearDown() override {
        clear_brand();
        // The brand menu test switches this on. Resetting it here also covers a test that an
        // ASSERT ends early.
        small_screen_flag = 0;
        GameTest::TearDown();
    }
    bool chosen = false;
    std::string choose_brand(const char* keys) {
        // The flag is cleared first because keys that run out inside the menu leave no answer to
        // store; it then stays false instead of keeping the last call's value.
        chosen = false;
        std::string shown = play(keys, [this] { chosen = choose_temporary_brand(); }, true);
        while (screen_cover_depth > 0) restore_screen();  // a menu left waiting
        // The dump was taken before the covers were removed, so it still shows an open menu
        // although the real screen has been put back.
        return shown;
    }
};

TEST_F(Shapechanges, EachShapeHasItsPairOfMessagesAndTheNormalFormItsOwn) {
    const char* const names[] = {"mouse", "ferret", "hound", "gazelle", "lion", "elder treant",
                                 "bat",   "werewolf", "vampire", "wyrm", "bear"};
    // Names are held from index 0 and shapes count from 1, hence shape - 1: shape 5 takes
    // names[4], "lion".
    for (int shape = 1; shape <= 11; shape++) {
        SCOPED_TRACE(shape);
        player->shape_index = static_cast<uint8_t>(shape == 1 ? 0 : shape - 1);  // from the one before
        // Both sets of flags start empty so that the checks below can compare for equality and
        // catch an extra flag as well as a missing one.
        player->update_flags = player->redraw_flags = 0;
        take_messages();
        set_player_shape(shape);
        EXPECT_EQ(player->shape_index, shape);
        EXPECT_EQ(take_messages(), (strings{std::string("You assume the form of a ") + names[shape - 1] + ".",
                                            "Your equipment merges into your body."}));
        EXPECT_EQ(player->update_flags, update_bonuses | update_mana);
        EXPECT_EQ(player->redraw_flags, redraw_shape);
    }
    player->update_flags = player->redraw_flags = 0;
    // The loop left the player in shape 11, so this is a real change back. It gives one message,
    // not a pair, but the same update and redraw flags.
    set_player_shape(shape_normal);
    EXPECT_EQ(player->shape_index, shape_normal);
    EXPECT_EQ(take_messages(), strings{"You return to your normal form."});
    EXPECT_EQ(player->update_flags, update_bonuses | update_mana);
    EXPECT_EQ(player->redraw_flags, redraw_shape);

    // A shape outside the table changes nothing.
    player->shape_index = shape_lion;
    player->update_flags = player->redraw_flags = 0;
    // The values lie just below the table, just past its last shape 11, and at the top of a
    // uint8_t. Starting from the lion shows that a bad number does not fall back to the normal
    // form either.
    for (int shape : {-1, 12, 255}) set_player_shape(shape);
    EXPECT_EQ(player->shape_index, shape_lion);
    EXPECT_EQ(player->update_flags | player->redraw_flags, 0u);
    EXPECT_EQ(take_messages(), strings{});
}

TEST_F(Shapechanges, TheBrandRowsGrowWithLevel) {
    const struct {
        // Rows are gained at levels 27, 34, 41 and 48, seven levels apart, and stop at four. The
        // cases sit on both sides of most steps, and 90 and -5 check the two ends.
        int level, rows;
    } cases[] = {{1, 0}, {26, 0}, {27, 1}, {33, 1}, {34, 2}, {41, 3}, {47, 3}, {48, 4}, {50, 4}, {90, 4}, {-5, 0}};
    for (const auto& c : cases) EXPECT_EQ(temporary_brand_rows(c.level), c.rows) << c.level;
}

TEST_F(Shapechanges, TheBrandMenuLaysTheChosenBrandForTwoHundredTurns) {
    player->character_level = 20;
    // Without a menu this dump is the plain screen, and it serves below as the picture that
    // closing the menu has to bring back.
    std::string before = choose_brand("");
    EXPECT_FALSE(waited_at_end) << "no rows, no menu";
    EXPECT_FALSE(chosen);

    player->character_level = 34;
    std::string shown = choose_brand("");
    ASSERT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 1, true), std::string(15, ' ') + "Choose a temporary elemental brand");
    EXPECT_EQ(dump_row(shown, 3, true), std::string(19, ' ') + "a) Fire Brand");
    EXPECT_EQ(dump_row(shown, 4, true), std::string(19, ' ') + "b) Cold Brand");
    EXPECT_EQ(dump_row(shown, 5, true), "");
    // The label "a) " fills columns 19 to 21, so the ten letters of the brand's name begin at 22.
    // The different colour marks the first row as the one the cursor starts on.
    EXPECT_EQ(dump_row_colours(shown, 3).substr(22, 10), std::string(10, 'B'));
    EXPECT_EQ(dump_row_colours(shown, 4).substr(22, 10), std::string(10, 'w'));

    const struct {
        const char* keys;
        bool chosen;
        // At level 34 there are two rows. Return takes the cursor's row, the first, for bit 64;
        // "2" moves down one before Enter, for 128. The letter "c" does nothing, so the Escape
        // after it closes the menu. A nullptr means no brand is laid.
        const char* laid;
    } cases[] = {
        {"b", true, "128 200"}, {"\\r", true, "64 200"}, {"2\\n", true, "128 200"}, {"\\e", false, nullptr},
        {"c\\e", false, nullptr},  // past the rows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        clear_brand();
        EXPECT_EQ(choose_brand(c.keys), before) << "the screen is restored";
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(brand_laid(), c.laid ? c.laid : "");
    }
    // The left arrow selects nothing.
    clear_brand();
    EXPECT_FALSE(apply_temporary_brand(key_arrow_left, 0));
    // Rows count from 0, so temporary_brand_count is the first number past the table.
    EXPECT_FALSE(apply_temporary_brand(menu_no_key, temporary_brand_count));
    EXPECT_EQ(brand_laid(), "");
    // The character is still level 34, whose menu offers two rows, yet row 3 is accepted: the
    // level limits the menu and not this function.
    EXPECT_TRUE(apply_temporary_brand(menu_no_key, 3));
    EXPECT_EQ(brand_laid(), "32 200");

    player->character_level = 50;
    small_screen_flag = 1;
    shown = choose_brand("");
    // On the small screen the menu moves 15 columns left, so the title starts at column 0 and the
    // rows at column 4.
    EXPECT_EQ(dump_row(shown, 1, true), "Choose a temporary elemental brand");
    EXPECT_EQ(dump_row(shown, 6, true), "    d) Elec Brand");
    EXPECT_EQ(dump_row(shown, 7, true), "");
}

TEST_F(Shapechanges, OnlyAnAttunedCharacterHasAnAttunedDevice) {
    object wand{};
    wand.tval = 65;
    wand.sval = 3;
    const struct {
        bool attunement;
        uint8_t tval, sval;
        // The first row matches in full and each of the others spoils one thing: the specialty,
        // the tval or the sval. All three must agree.
        bool expected;
    } cases[] = {{true, 65, 3, true}, {false, 65, 3, false}, {true, 65, 4, false}, {true, 66, 3, false}};
    for (const auto& c : cases) {
        player->learned_specialties[0] = c.attunement ? specialty_attunement : 255;
        // With one specialty in use, slot 0 alone decides whether the character is attuned.
        player->specialties_in_use = 1;
        player->attuned_tval = c.tval;
        player->attuned_sval = c.sval;
        EXPECT_EQ(is_attuned_device(&wand), c.expected) << c.attunement << " " << int(c.tval) << " " << int(c.sval);
    }
    EXPECT_FALSE(is_attuned_device(nullptr));
}

}  // namespace
