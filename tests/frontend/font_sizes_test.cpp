/*
 * Checks how bitmap file names become font sizes, first one name at a time and then for a whole
 * folder. The scan fills the size list in front_end_state; the choice sets that list against the
 * cell size kept there and writes back an index and the 16-colour flag. The second test therefore
 * scans before it chooses, and sets the cell size before the choices it checks.
 */
#include <gtest/gtest.h>

#include "frontend/font_sizes.h"
#include "support/temp_folder.h"

namespace {

TEST(FontSizes, BitmapNamesGiveSizesAndKinds) {
    struct {
        const char* name;
        bool ok;
        int width, height;
        int font, colours, sixteen;
    } cases[] = {
        {"font_8x13.bmp", true, 8, 13, 1, 0, 0},     {"COLORS_8X13.BMP", true, 8, 13, 0, 1, 0},
        {"font_8x13_16.bmp", true, 8, 13, 0, 0, 1},  {"font_10x20.bmp", true, 10, 20, 1, 0, 0},
        {"tiles_8x8.bmp", false, 0, 0, 0, 0, 0},     {"font_0x13.bmp", false, 0, 0, 0, 0, 0},
        {"font_8.bmp", false, 0, 0, 0, 0, 0},        {"font_8x13_15.bmp", false, 0, 0, 0, 0, 0},
        {"fontx_8x13.bmp", false, 0, 0, 0, 0, 0},    {"font_x13.bmp", false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        font_size_entry e;
        EXPECT_EQ(parse_font_bitmap_name(c.name, &e), c.ok) << c.name;
        // A refused name ends here, because the entry was declared without values and its fields
        // mean nothing unless the parse succeeded.
        if (!c.ok) continue;
        EXPECT_EQ(e.width, c.width) << c.name;
        EXPECT_EQ(e.height, c.height) << c.name;
        EXPECT_EQ(e.has_font, c.font) << c.name;
        EXPECT_EQ(e.has_colors, c.colours) << c.name;
        EXPECT_EQ(e.is_16_colour, c.sixteen) << c.name;
    }
}

TEST(FontSizes, TheFolderGivesOneEntryPerSizeAndTheChoiceFollowsWhatExists) {
    temp_folder dir;
    // A folder with no bitmaps in it is reported as -1, not as an empty list.
    EXPECT_EQ(scan_font_bitmaps(dir.path().c_str()), -1);
    for (const char* name : {"font_5x8.bmp", "colors_5x8.bmp", "font_8x13_16.bmp", "8X8.BMP", "notes.txt"})
        dir.write(name, "");
    reset_front_end_state();
    ASSERT_EQ(scan_font_bitmaps(dir.path().c_str()), 0);
    // Five files give two entries: the two 5x8 bitmaps share one, font_8x13_16.bmp makes the
    // other, and 8X8.BMP and notes.txt add none.
    ASSERT_EQ(front_end_state.font_size_list.size(), 2u);
    const font_size_entry& small = front_end_state.font_size_list[0];
    EXPECT_EQ(small.width, 5);
    EXPECT_TRUE(small.has_font && small.has_colors && !small.is_16_colour);
    EXPECT_TRUE(front_end_state.font_size_list[1].is_16_colour);

    // 8 x 13 has only the 16-colour font, so the colour drawing gives way to it.
    front_end_state.cell_width = 8;
    front_end_state.cell_height = 13;
    choose_font_index();
    EXPECT_EQ(front_end_state.chosen_font_index, 1);
    EXPECT_EQ(front_end_state.sixteen_colour_font, 1);
    // 5 x 8 has both plain bitmaps: the 16-colour choice gives way to them.
    front_end_state.cell_width = 5;
    front_end_state.cell_height = 8;
    choose_font_index();
    EXPECT_EQ(front_end_state.chosen_font_index, 0);
    EXPECT_EQ(front_end_state.sixteen_colour_font, 0);
    // A size without bitmaps takes the first entry.
    front_end_state.cell_width = 9;
    // The height is still 8, so the size looked for is 9 x 8.
    choose_font_index();
    EXPECT_EQ(front_end_state.chosen_font_index, 0);
}

}  // namespace
