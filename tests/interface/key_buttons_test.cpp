/*
 * Checks the table of key buttons on the bottom row: how they are packed, found by position,
 * refused, saved and restored. Adding or removing a button returns its width in columns, or 0 when
 * nothing was done. Offsets count leftwards from the right limit, so a button's column is that
 * limit minus its offset.
 */
#include <gtest/gtest.h>

#include <string>

#include "interface/key_buttons.h"
#include "interface/pending_work.h"
#include "interface_fixture.h"

namespace {

class KeyButtons : public InterfaceTest {
protected:
    // Writes each button as label:right-left in table order, so one string comparison covers order
    // and packing together.
    std::string labels() {
        std::string out;
        for (int i = 0; i < key_buttons.count; i++) {
            const key_button& b = key_buttons.buttons[i];
            char one[32];
            std::snprintf(one, sizeof one, "%s:%d-%d ", b.label, b.right_offset, b.left_offset);
            out += one;
        }
        return out;
    }
};

// A button is its label plus two columns: 5, 6 and 3 here, 14 in total. Each starts one past its
// neighbour's right offset, so Rest has offsets 6 to 11, which are columns 67 to 72.
TEST_F(KeyButtons, AddAndRemoveKeepTheOffsetsPacked) {
    EXPECT_EQ(add_key_button("ESC", 27), 5);
    EXPECT_EQ(add_key_button("Rest", 'R'), 6);
    EXPECT_EQ(add_key_button("g", 'g'), 3);
    EXPECT_EQ(labels(), "ESC:5-1 Rest:11-6 g:14-12 ");
    EXPECT_EQ(key_buttons.used_width, 14);
    EXPECT_EQ(redraw_bits, redraw_depth | redraw_buttons);
    EXPECT_EQ(redraw_runs, 3);
    EXPECT_EQ(find_key_button_at(78 - 11, 23), 'R');
    EXPECT_EQ(find_key_button_at(78 - 6, 23), 'R');
    EXPECT_EQ(find_key_button_at(78 - 5, 23), 27);
    EXPECT_EQ(find_key_button_at(78 - 11, 22), 0);

    // The six columns of Rest close up, which moves g from 14-12 to 8-6, and the freed last entry
    // is cleared.
    EXPECT_EQ(remove_key_button('R'), 6);
    EXPECT_EQ(labels(), "ESC:5-1 g:8-6 ");
    EXPECT_EQ(key_buttons.used_width, 8);
    EXPECT_EQ(key_buttons.buttons[2].key, 0);
    EXPECT_EQ(remove_key_button('R'), 0);
}

TEST_F(KeyButtons, RefusalsLeaveTheTableUnchanged) {
    ASSERT_EQ(add_key_button("Inv", 'i'), 5);
    std::string before = labels();
    EXPECT_EQ(add_key_button("Seventh", 'q'), 0);  // seven characters
    EXPECT_EQ(add_key_button("Again", 'i'), 0);    // key already on a button
    bottom_row_buttons_left = 70;                  // 78 - 5 - 6 < 70: no room
    EXPECT_EQ(add_key_button("Mgc", 'm'), 0);
    EXPECT_EQ(labels(), before);
    EXPECT_EQ(key_buttons.used_width, 5);
    // The one redraw belongs to the first button; a refusal must not ask for another.
    EXPECT_EQ(redraw_runs, 1);
}

TEST_F(KeyButtons, AFullTableRefusesANewButton) {
    for (int i = 0; i < key_button_limit; i++) {
        char label[2] = {static_cast<char>('a' + i), 0};
        ASSERT_EQ(add_key_button(label, static_cast<uint8_t>('a' + i)), 3) << i;
    }
    EXPECT_EQ(add_key_button("z", 'z'), 0);
    EXPECT_EQ(key_buttons.count, key_button_limit);
}

TEST_F(KeyButtons, StatusLineLimitsApplyOnTheMapView) {
    buttons_on_status_line = 1;
    status_line_buttons_left = 10;
    status_line_buttons_right = 20;
    EXPECT_EQ(add_key_button("<", '<'), 3);
    // Offsets now count from 20 and not from 78: '<' has offsets 1 to 3, columns 17 to 19.
    EXPECT_EQ(find_key_button_at(18, 23), '<');
    EXPECT_EQ(add_key_button("Std", 'S'), 5);
    EXPECT_EQ(add_key_button("Rpt", 'n'), 0);  // 20 - 13 < 10
}

TEST_F(KeyButtons, SaveAndRestoreGoThroughTheHooks) {
    add_key_button("ESC", 27);
    add_key_button("Ent", 13);
    save_key_buttons();
    remove_all_key_buttons();
    EXPECT_EQ(key_buttons.count, 0);
    add_key_button("y", 'y');
    save_key_buttons();  // a kept copy is not overwritten
    // Brings back the first saved pair in place of y and empties the backup, so a later save can
    // store again.
    restore_key_buttons();
    EXPECT_EQ(labels(), "ESC:5-1 Ent:10-6 ");
    EXPECT_EQ(key_buttons_backup.count, 0);
    // Without hooks nothing is added or removed.
    add_key_button_hook = nullptr;
    remove_key_button_hook = nullptr;
    EXPECT_EQ(add_key_button("n", 'n'), 0);
    EXPECT_EQ(remove_key_button(27), 0);
    remove_all_key_buttons();
    EXPECT_EQ(key_buttons.count, 2);
}

}  // namespace
