// The library's own preference files read through the preference reader: the projection and
// target-path pictures of the font visuals, and what the default keymaps give the rogue-like
// keys and the special keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interface/key_text.h"
#include "interface/macros.h"
#include "interface/pref_targets.h"
#include "interface/prefs.h"
#include "platform/scan_codes.h"
#include "pref_fixture.h"

namespace {

std::string logged_text(const std::vector<std::string>& logged) {
    std::string text;
    for (const auto& line : logged) text += line + "\n";
    return text;
}

std::string keymap(int set, char key) {
    const char* action = keymap_actions[set][static_cast<uint8_t>(key)];
    return action ? action : "<none>";
}

}  // namespace

TEST_F(PrefTest, LibraryFontVisualsDrawProjectionsAndTargetPaths) {
    set_pref_folders(CW_SOURCE_LIB "/pref", "");
    ASSERT_EQ(load_pref_file("font.prf"), 0) << logged_text(logged());
    const char shape_chars[5] = {'*', '|', '-', '/', '\\'};
    for (int shape = 0; shape < 5; shape++) {
        for (int colour = 1; colour < 16; colour++) {
            int picture = 48 + 16 * shape + colour;
            EXPECT_EQ(special_glyph_attrs[picture], colour) << "bolt picture " << picture;
            EXPECT_EQ(special_glyph_chars[picture], shape_chars[shape]) << "bolt picture " << picture;
        }
    }
    // The detection flash and the pictures of the target path.
    for (int picture : {59, 1, 6, 8, 11, 12}) {
        EXPECT_GT(special_glyph_chars[picture], ' ') << "picture " << picture;
        EXPECT_NE(special_glyph_attrs[picture], 0) << "picture " << picture;
    }
}

TEST_F(PrefTest, LibraryKeymapsGiveRogueLikeKeysEveryCommandAndSpecialKeysWalk) {
    set_pref_folders(CW_SOURCE_LIB "/pref", "");
    ASSERT_EQ(load_pref_file("pref.prf"), 0) << logged_text(logged());
    EXPECT_EQ(keymap(0, '5'), ",");
    EXPECT_EQ(keymap(1, '5'), ",");
    const std::string vi = "hjklyubn";
    const std::string dirs = "42867913";
    for (size_t i = 0; i < vi.size(); i++) {
        char capital = static_cast<char>(vi[i] - 'a' + 'A');
        EXPECT_EQ(keymap(1, capital), std::string(".") + dirs[i]) << capital;
        EXPECT_EQ(keymap(0, vi[i]), vi[i] == 'n' ? "\x16" : "<none>") << "standard keys keep " << vi[i];
    }
    // The commands whose keys walk in the rogue-like set are reached through other keys.
    for (char hidden : {'l', 'j', 'k', 'u', 'b', 'B', 'L'}) {
        int reached_by = 0;
        for (int key = 1; key < 256; key++) {
            const char* action = keymap_actions[1][key];
            if (action && action[0] == hidden && !action[1]) reached_by = key;
        }
        EXPECT_NE(reached_by, 0) << "command " << hidden;
    }
    // Arrows and navigation keys walk, shifted they run.
    const special_key keys[] = {special_key_up,   special_key_left,    special_key_right, special_key_down,
                                special_key_home, special_key_page_up, special_key_end,   special_key_page_down};
    const std::string key_dirs = "84627913";
    for (int i = 0; i < 8; i++) {
        for (uint8_t modifiers : {uint8_t{0}, key_mod_shift}) {
            char pressed[16];
            build_trigger_sequence(pressed, sizeof pressed, modifiers, scan_code_table[keys[i]].scan_code);
            int m = lookup_macro_pattern(pressed);
            ASSERT_GE(m, 0) << scan_code_table[keys[i]].name;
            EXPECT_EQ(std::string(macro_actions[m]), std::string(modifiers ? "." : ";") + key_dirs[i])
                << scan_code_table[keys[i]].name;
        }
    }
}
