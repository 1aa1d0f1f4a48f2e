/*
 * Writes small preference files, loads them by bare name and checks what they changed: options,
 * keymaps, macros, display values and logged errors. The load result is 0 for a file read to its
 * end, 1 for a refused line and -1 when no file is found. The fixture supplies the two search
 * folders and its own record tables; the last two tests point the search at stored files instead.
 * Options and the log carry over between loads within a test, so the order of the checks matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/colour.h"
#include "interface/key_text.h"
#include "interface/macros.h"
#include "interface/pref_targets.h"
#include "interface/prefs.h"
#include "platform/scan_codes.h"
#include "pref_fixture.h"
#include "interface/options.h"

using lines = std::vector<std::string>;

TEST_F(PrefTest, ConditionsSkipSectionsAndIncludesSearchPrefThenUser) {
    // A condition holds until the next one. The win section applies, the xxx section hides both
    // auto_scum and the include below it, and ?:1 turns reading on again. missing.prf is in
    // neither folder, yet the lines after it are still read.
    pref_folder.write("main.prf",
                      "?:[EQU $SYS win]\n"
                      "Y:use_metric\n"
                      "?:[EQU $SYS xxx]\n"
                      "Y:auto_scum\n"
                      "%:skipped.prf\n"
                      "?:1\n"
                      "%:missing.prf\n"
                      "%:both.prf\n"
                      "%:user_only.prf\n"
                      "Y:easy_disarm\n");
    // The name exists in both folders with different options, so the option that ends up on tells
    // which copy was read.
    pref_folder.write("both.prf", "Y:expand_list\n");
    user_folder.write("both.prf", "Y:bottom_status\n");
    user_folder.write("skipped.prf", "Y:smart_cheat\n");
    // An included file's false condition stays in that file.
    user_folder.write("user_only.prf", "Y:show_piles\n?:0\nY:hidden_player\n");
    EXPECT_EQ(load_pref_file("main.prf"), 0);
    EXPECT_TRUE(option_on(opt_use_metric));
    EXPECT_FALSE(option_on(opt_auto_scum));
    EXPECT_FALSE(option_on(opt_smart_cheat));
    EXPECT_TRUE(option_on(opt_expand_list));
    EXPECT_FALSE(option_on(opt_bottom_status));
    EXPECT_TRUE(option_on(opt_show_piles));
    EXPECT_FALSE(option_on(opt_hidden_player));
    EXPECT_TRUE(option_on(opt_easy_disarm));
    EXPECT_EQ(load_pref_file("nowhere.prf"), -1);
    // A folder of that name is no file: the search goes on, and an empty name finds nothing.
    std::filesystem::create_directory(pref_folder.file("nested.prf"));
    user_folder.write("nested.prf", "Y:center_player\n");
    EXPECT_EQ(load_pref_file("nested.prf"), 0);
    EXPECT_TRUE(option_on(opt_center_player));
    EXPECT_EQ(load_pref_file(""), -1);
    // A file that is not found gives -1 to the caller but logs nothing, whether it was loaded
    // directly or included.
    EXPECT_TRUE(logged().empty());
}

TEST_F(PrefTest, RefusedLineStopsTheFileAndIsReported) {
    pref_folder.write("bad.prf",
                      "# line 0\n"
                      "\n"
                      "Y:use_metric\n"
                      "X:no_such_option\n"
                      "Y:auto_scum\n");
    EXPECT_EQ(load_pref_file("bad.prf"), 1);
    // Lines before the refused one keep their effect; nothing is rolled back.
    EXPECT_TRUE(option_on(opt_use_metric));
    EXPECT_FALSE(option_on(opt_auto_scum));
    EXPECT_EQ(logged(), (lines{"Error 1 in line 3 of file 'bad.prf'.", "Parsing 'X:no_such_option'"}));
}

TEST_F(PrefTest, SelfIncludeAndOverlongLinesAreReportedNotFatal) {
    pref_folder.write("self.prf", "%:self.prf\n");
    EXPECT_EQ(load_pref_file("self.prf"), 0);  // the including levels ignore the inner result
    // The file includes itself until a nesting limit refuses the line. Just that innermost level
    // reports, so there is one pair of messages however deep it went.
    EXPECT_EQ(logged(), (lines{"Error 1 in line 0 of file 'self.prf'.", "Parsing '%:self.prf'"}));

    pref_folder.write("long.prf", "Y:use_metric\nA:" + std::string(1100, 'x') + "\nY:auto_scum\n");
    EXPECT_EQ(load_pref_file("long.prf"), 1);
    EXPECT_TRUE(option_on(opt_use_metric));
    EXPECT_FALSE(option_on(opt_auto_scum));
    // The log still holds the two messages from the self include, so this error starts at index 2.
    EXPECT_EQ(logged().at(2), "Error 1 in line 1 of file 'long.prf'.");

    pref_folder.write("edge.prf", std::string(1022, '#') + "\n%\nY:auto_scum\n");  // longest line fits
    EXPECT_EQ(load_pref_file("edge.prf"), 0);
    // This option was still off after the overlong file, so finding it on shows that the lines
    // after the longest one were read.
    EXPECT_TRUE(option_on(opt_auto_scum));
}

// Every key and action the keymap and macro writers can encode reads back unchanged.
TEST_F(PrefTest, EncodedKeymapsAndMacrosReadBack) {
    // Declares the trigger template, its modifiers and the key F1 with code 3B first, as the
    // patterns below contain sequences of that form.
    ASSERT_EQ(line("T:&x#:CSA:control-:shift-:alt-"), 0);
    ASSERT_EQ(line("T:F1:3B"), 0);
    std::string file;
    char text[64];
    // Starts at 1 because a zero byte would end the string.
    for (int key = 1; key < 256; key++) {
        // The second character differs from the first even for 'z', so the action is longer than
        // the key and cannot be mistaken for it.
        char keys[3] = {static_cast<char>(key), static_cast<char>(key == 'z' ? 1 : 'z'), 0};
        encode_key_text(text, sizeof text, keys);
        file += std::string("A:") + text + "\n";
        // Cuts the string down to the key alone. The A line above sets the action that this C line
        // binds, so the two must stay in this order.
        keys[1] = 0;
        encode_key_text(text, sizeof text, keys);
        file += std::string("C:1:") + text + "\n";
    }
    // The second literal is split because C and A are hex digits and would be read as part of the
    // \x1F escape. The last two patterns hold the text format's own special characters and a start
    // byte with no trigger after it.
    const char* patterns[] = {"\x1FSx3B\r", "\x1F" "CAx3B\r", "^:/\\", "\x1Fq"};
    for (const char* p : patterns) {
        std::string action = std::string(p) + "!";
        encode_key_text(text, sizeof text, action.c_str());
        file += std::string("A:") + text + "\n";
        encode_key_text(text, sizeof text, p);
        file += std::string("P:") + text + "\n";
    }
    pref_folder.write("dump.prf", file);
    // A refused line logs two messages, so both are joined into the failure text; the check for an
    // empty log keeps the indexing valid when the file was not found.
    ASSERT_EQ(load_pref_file("dump.prf"), 0) << (logged().empty() ? "" : logged()[0] + logged()[1]);
    for (int key = 1; key < 256; key++) {
        char expected[3] = {static_cast<char>(key), static_cast<char>(key == 'z' ? 1 : 'z'), 0};
        ASSERT_NE(keymap_actions[1][key], nullptr) << key;
        EXPECT_STREQ(keymap_actions[1][key], expected) << key;
    }
    for (const char* p : patterns) {
        int m = lookup_macro_pattern(p);
        ASSERT_GE(m, 0) << p;
        EXPECT_EQ(std::string(macro_actions[m]), std::string(p) + "!");
    }
}

// The line forms the dump writers write, kept as a fixture until the writers exist.
TEST_F(PrefTest, DumpLineFormsAreAccepted) {
    kinds[2].tval = 70, kinds[2].sval = 3;
    // Replaces the folders chosen in set-up, with no user folder, so just the stored file can be
    // found.
    set_pref_folders(CW_TEST_DATA "/pref", "");
    ASSERT_EQ(load_pref_file("dump_lines.prf"), 0) << (logged().empty() ? "" : logged()[0] + logged()[1]);
    EXPECT_TRUE(option_on(opt_rogue_like_commands));
    EXPECT_FALSE(option_on(opt_quick_messages));
    EXPECT_FALSE(option_on(opt_birth_preserve));
    EXPECT_EQ(options->window_flags[1], 0x41u);
    EXPECT_EQ(inscriptions(), (lines{"2:@r1", "3:=g:not/this"}));
    EXPECT_EQ(kinds[2].squelch, 1);
    // The literal is split because the b of "bye" is a hex digit and would join the escape.
    EXPECT_STREQ(keymap_actions[0][':'], "\x1B" "bye");
    EXPECT_STREQ(keymap_actions[1]['/'], "+");
    int m = lookup_macro_pattern("\x1Fx3B\r");
    ASSERT_GE(m, 0);
    EXPECT_STREQ(macro_actions[m], "maa");
    EXPECT_EQ(races[1].display_attr, 0x8F);
    EXPECT_EQ(races[1].display_char, 0x9F);
    EXPECT_EQ(kinds[3].display_char, '!');
    EXPECT_EQ(terrains[2].display_char, '#');
    EXPECT_EQ(flavors[0].display_attr, 0x0C);
    EXPECT_EQ(colour_table[255].green, 0xFF);
    EXPECT_EQ(colour_table[1].red, 0xFF);
}

TEST_F(PrefTest, LibraryPrefFileSetsKeymapsAndTriggers) {
    set_pref_folders(CW_SOURCE_LIB "/pref", "");
    ASSERT_EQ(load_pref_file("pref.prf"), 0) << (logged().empty() ? "" : logged()[0] + logged()[1]);
    for (int set = 0; set < keymap_set_count; set++)
        for (char d = '1'; d <= '9'; d++) {
            ASSERT_NE(keymap_actions[set][static_cast<uint8_t>(d)], nullptr) << set << d;
            std::string walk = d == '5' ? "," : std::string(";") + d;  // 5 stands still
            EXPECT_EQ(keymap_actions[set][static_cast<uint8_t>(d)], walk) << set << d;
        }
    ASSERT_NE(keymap_actions[0]['n'], nullptr);
    EXPECT_STREQ(keymap_actions[0]['n'], "\x16");
    // Keys and walks pair up by position: h gives ;4 and n gives ;3.
    const char rogue_walks[] = "hjklyubn";
    const char* walk_to[] = {";4", ";2", ";8", ";6", ";7", ";9", ";1", ";3"};
    for (int i = 0; i < 8; i++) {
        ASSERT_NE(keymap_actions[1][static_cast<uint8_t>(rogue_walks[i])], nullptr);
        EXPECT_STREQ(keymap_actions[1][static_cast<uint8_t>(rogue_walks[i])], walk_to[i]);
    }
    // The standard command keys that the rogue-like walking and running keys displaced are
    // reached through other rogue-like keys, and no key of that set maps onto itself.
    std::string displaced = "ljkubBL";
    for (int key = 1; key < 256; key++) {
        const char* action = keymap_actions[1][key];
        if (!action) continue;
        EXPECT_FALSE(action[0] == key && !action[1]) << key;
        // Just one-character actions stand for a command key; walks such as ;4 are longer and are
        // passed over.
        if (!action[1]) {
            // remove moves the kept letters to the front and erase cuts off the rest. A letter is
            // struck out once some key leads to it, so an empty string at the end means that none
            // is lost.
            auto gone = std::remove(displaced.begin(), displaced.end(), action[0]);
            displaced.erase(gone, displaced.end());
        }
    }
    EXPECT_EQ(displaced, "");
    ASSERT_NE(triggers.template_text, nullptr);
    EXPECT_STREQ(triggers.template_text, "&x#");
    EXPECT_STREQ(triggers.modifiers, "CSA");
    for (const scan_code_entry& key : scan_code_table) {
        // The code is written as two hex digits, high one first, so 0x48 becomes "48".
        char code[3] = {hex_digit_char(key.scan_code >> 4), hex_digit_char(key.scan_code), 0};
        int found = 0;
        for (int i = 0; i < triggers.name_count; i++)
            found += std::strcmp(triggers.names[i].name, key.name) == 0 &&
                     std::strcmp(triggers.names[i].code, code) == 0;
        // Exactly one match is required, so a missing trigger fails and so does one listed twice
        // with the same code.
        EXPECT_EQ(found, 1) << key.name;
    }
    // A special key's press reaches its macro.
    char pressed[16];
    // Builds the sequence for a shifted press and looks it up as a macro pattern, which ties the
    // trigger lines to the macro lines of the file.
    build_trigger_sequence(pressed, sizeof pressed, key_mod_shift, 0x48);
    int m = lookup_macro_pattern(pressed);
    ASSERT_GE(m, 0);
    EXPECT_STREQ(macro_actions[m], ".8");
}
