// The library's tile sets: rebuilt byte for byte by their script, and every record's picture in
// graf.prf lies inside the bitmap of its set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/player_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "frontend/bitmaps.h"
#include "interface/display_flags.h"
#include "interface/pref_targets.h"
#include "objects/flavours.h"
#include "support/temp_folder.h"
#include "support/test_library.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace fs = std::filesystem;

namespace {

// Checks the tile bitmaps and graf.prf from two sides. The first test runs the tile script into a
// temporary folder and compares the six files listed here with the library's own. The second loads
// the library's records, switches the global display settings to each tile set in turn and checks
// that the picture of each named record falls inside that set's bitmap. Those settings are shared
// by the whole process: they must be set before restore_default_visuals, which applies them to the
// record tables, and the suite puts them back at its end.
const char* const tile_files[] = {"xtra/graf/16X16.BMP", "xtra/graf/mask.bmp", "xtra/graf/32x32.bmp",
                                  "xtra/graf/mask32.bmp", "xtra/graf/8X8.BMP", "pref/graf.prf"};

std::string read_whole(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, which the comparison needs.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A Python that has Pillow, or "" when there is none.
std::string python_with_pillow() {
    // system gives 0 only when the import works, so a missing interpreter and a missing Pillow
    // both lead to the next candidate. The full path is reached when the first python3 on the
    // search path cannot import PIL.
    for (const char* python : {"python3", "/usr/bin/python3"})
        if (std::system((std::string(python) + " -c 'import PIL' >/dev/null 2>&1").c_str()) == 0) return python;
    return "";
}

TEST(TileSetFiles, TheScriptRebuildsEveryFileByteForByte) {
    const std::string python = python_with_pillow();
    // Without Pillow the test ends here as skipped, not as failed.
    if (python.empty()) GTEST_SKIP() << "skipped: Pillow is not installed";
    temp_folder out;
    fs::create_directories(out.path() + "/pref");
    const std::string script = std::string(CW_SOURCE_LIB) + "/../tools/tiles/make_tiles.py";
    const std::string command = python + " " + script + " --lib " + CW_SOURCE_LIB + " --out " + out.path() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* file : tile_files) {
        std::string fresh = read_whole(out.path() + "/" + file);
        // read_whole gives an empty string for a file it cannot open, so without this check two
        // missing files would count as equal.
        EXPECT_FALSE(fresh.empty()) << file;
        // Comparing inside EXPECT_TRUE keeps the raw bytes out of the failure message.
        EXPECT_TRUE(fresh == read_whole(std::string(CW_SOURCE_LIB) + "/" + file)) << file << " differs";
    }
}

// The library started as the program starts it; each test chooses a set's keyword.
class TileSets : public ::testing::Test {
protected:
    // Loaded once and shared by the tests of the suite.
    static std::unique_ptr<test_library> library;
    static void SetUpTestSuite() { library = start_suite_library(CW_SOURCE_LIB); }
    // Puts the display back to the font for suites that run later in the same process. The library
    // is released last, after the visuals have been restored from it.
    static void TearDownTestSuite() {
        graphics_mode = 0;
        graphics_active_flag = 0;
        tile_set_keyword = "old";
        pref_class_name = "";
        restore_default_visuals();
        library.reset();
    }
};
std::unique_ptr<test_library> TileSets::library;

// A tile needs the high bit in both bytes. The low seven bits are then the row in attr and the
// column in ch: 0x83 and 0x85 mean row 3, column 5. A plain letter such as 0x61 has no high bit
// and is refused.
bool is_picture(uint8_t attr, uint8_t ch) { return (attr & 0x80) && (ch & 0x80); }

TEST_F(TileSets, EveryRecordOnScreenHasATileInsideEachSet) {
    const struct {
        int mode;
        const char* keyword;
        const char* file;
        int side;
        int lit;  // the torch-lit tile from the plain one; 0 for a set without shades
    } sets[] = {{1, "old", "8X8.BMP", 8, 0}, {2, "new", "16X16.BMP", 16, 2}, {3, "tessellis", "32x32.bmp", 32, -1}};
    for (const auto& s : sets) {
        SCOPED_TRACE(s.keyword);
        loaded_bitmap sheet;
        ASSERT_TRUE(read_bitmap_file((std::string(CW_SOURCE_LIB) + "/xtra/graf/" + s.file).c_str(), &sheet));
        const int columns = sheet.width / s.side, rows = sheet.height / s.side;
        // The shift moves the column and leaves the row alone. The column is a signed int, so a
        // shift of -1 from column 0 gives -1 and is refused instead of wrapping round.
        auto inside = [&](uint8_t attr, uint8_t ch, int shift = 0) {
            int column = (ch & 0x7F) + shift;
            return is_picture(attr, ch) && column >= 0 && column < columns && (attr & 0x7F) < rows;
        };
        // The class colours and the special pictures are the font's.
        graphics_mode = 0;
        graphics_active_flag = 0;
        ASSERT_EQ(restore_default_visuals(), 0);
        // Copies taken in font mode, to compare with the same tables once the tile set is active.
        const std::vector<uint8_t> font_colours(object_class_colours, object_class_colours + object_class_count);
        const std::vector<uint8_t> font_pictures(special_glyph_chars, special_glyph_chars + special_glyph_count);
        // Cleared so that the comparison below proves the tile set's load filled them in again,
        // not that they were left over from the font.
        std::fill_n(special_glyph_chars, special_glyph_count, 0);
        graphics_mode = static_cast<uint8_t>(s.mode);
        graphics_active_flag = 1;
        tile_set_keyword = s.keyword;
        ASSERT_EQ(restore_default_visuals(), 0);
        EXPECT_EQ(std::vector<uint8_t>(object_class_colours, object_class_colours + object_class_count), font_colours);
        EXPECT_EQ(std::vector<uint8_t>(special_glyph_chars, special_glyph_chars + special_glyph_count), font_pictures);
        // If the font's pictures were zeros themselves, clearing them would prove nothing.
        EXPECT_NE(font_pictures, std::vector<uint8_t>(special_glyph_count, 0));

        // The player by class: each class its own tile.
        std::set<int> player_tiles;
        for (int c = 0; c < limits->p_class_count; c++) {
            // The class name affects which picture the player gets, so the visuals are loaded
            // again for each class. The player's picture is kept in race 0.
            pref_class_name = get_record_name(data_p_class, p_class_table[c].name);
            ASSERT_EQ(restore_default_visuals(), 0) << "graf.prf reads without an error";
            const monster_race& player = monster_race_table[0];
            EXPECT_TRUE(inside(player.display_attr, player.display_char)) << pref_class_name;
            // Both bytes are packed into one number, 0x83 and 0x85 into 0x8385. Two classes with
            // the same tile would leave the set smaller than the class count.
            player_tiles.insert(player.display_attr << 8 | player.display_char);
        }
        EXPECT_EQ(static_cast<int>(player_tiles.size()), limits->p_class_count);

        for (int f = 0; f < limits->terrain_count; f++) {
            const terrain& t = terrain_table[f];
            if (!t.name) continue;
            EXPECT_TRUE(inside(t.display_attr, t.display_char)) << "feature " << f;
            // Lava, water and trees are named here in addition to the features that the function
            // reports as shaded.
            bool shaded = feature_takes_light_shading(f) || f == feat_lava || f == feat_water || f == feat_tree;
            if (shaded && s.lit) {
                EXPECT_TRUE(inside(t.display_attr, t.display_char, 1)) << "the dark tile of feature " << f;
                // The dark tile is one column to the right of the plain one, but the lit tile
                // depends on the set. For a plain tile in column 5, dark is 6 in both shaded sets,
                // while lit is 7 in "new" and 4 in "tessellis".
                EXPECT_TRUE(inside(t.display_attr, t.display_char, s.lit)) << "the lit tile of feature " << f;
            }
        }
        for (int k = 0; k < limits->object_kind_count; k++) {
            const object_kind& kind = object_kind_table[k];
            if (!kind.name) continue;
            EXPECT_TRUE(inside(kind.display_attr, kind.display_char)) << "kind " << k;
        }
        for (int l = 1; l < limits->flavor_count; l++) {
            const flavor& fl = flavor_table[l];
            // Flavours are told apart from empty entries by their tval, where the other tables use
            // the name.
            if (!fl.tval) continue;
            EXPECT_TRUE(inside(fl.display_attr, fl.display_char)) << "flavour " << l;
        }
        // Race 0 is the player, already checked once for each class.
        for (int r = 1; r < limits->monster_race_count; r++) {
            const monster_race& race = monster_race_table[r];
            if (!race.name) continue;
            EXPECT_TRUE(inside(race.display_attr, race.display_char)) << "race " << r;
        }
    }
}

}  // namespace
