/*
 * Checks the notation that turns a script into a list of items: keys, taps and menu commands. Most
 * tests parse a text and compare the items; the parsed helpers flatten keys and taps into one
 * string so that a table of cases can be compared at a glance. A failed parse must give a message
 * that tells what is wrong and leave no items behind. Named special keys also need the trigger
 * tables, which one test sets up and releases again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "interface/key_text.h"
#include "support/triggers.h"
#include "frontend/key_script.h"
#include "support/temp_folder.h"

namespace {

// Keys as text, taps as {c,r,b}.
std::string parsed(const char* text, size_t length, std::string* error = nullptr) {
    key_script script;
    char message[128];
    // Any result but 0 is a failure. The text "<error>" then stands in for the keys, and the
    // message is handed on only if the caller asked for it.
    if (parse_key_script(text, length, &script, message, sizeof message)) {
        if (error) *error = message;
        EXPECT_TRUE(script.items.empty());
        return "<error>";
    }
    std::string out;
    for (const key_script_item& item : script.items) {
        if (item.kind == script_item_tap) {
            char tap[32];
            std::snprintf(tap, sizeof tap, "{%d,%d,%d}", item.column, item.row, item.button);
            out += tap;
        } else {
            out += static_cast<char>(item.key);
        }
    }
    return out;
}

// This form measures the text with strlen and so stops at a zero byte; a script that contains one
// needs the form with a length.
std::string parsed(const char* text, std::string* error = nullptr) {
    return parsed(text, std::strlen(text), error);
}

TEST(KeyScript, ReadsKeysEscapesAndTaps) {
    // Real line breaks in a script are skipped, while the escapes \r and \n are keys. A tap
    // without a button gets button 1. An incomplete \x gives '?' and the characters after it are
    // read as ordinary keys, so \x4 becomes ?4. A caret keeps the low five bits of its character:
    // '1' is 0x31 and gives 0x11; ^? is the exception, 0x7F.
    struct {
        const char* script;
        std::string keys;
    } cases[] = {
        {"abc", "abc"},
        {"\\e\\r\\n\\t\\\\\\^", "\x1b\r\n\t\\^"},
        {"\\x41\\xfF\\x01", std::string("A\xff\x01")},
        {"^A^z^[^_^?", "\x01\x1a\x1b\x1f\x7f"},
        {"line\none\r\n", "lineone"},
        {"\\{3,4}x\\{0,255,2}", "{3,4,1}x{0,255,2}"},
        {"", ""},
        // Key text beyond the plain escapes.
        {"\\s\\a\\b", " \a\b"},
        {"ab\\q", "abq"},
        {"\\x4", "?4"},
        {"\\xZ1", "?Z1"},
        {"^1", "\x11"},
        {"\\[F1]x", "F1]x"},  // no trigger tables: the bracket is dropped
    };
    for (const auto& c : cases) EXPECT_EQ(parsed(c.script), c.keys) << c.script;
}

TEST(KeyScript, BadNotationIsAnErrorThatNamesThePlace) {
    // Places are counted in bytes from 1 and point at the start of the notation: in ab^@ the caret
    // is byte 3.
    struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"\\x00", "key 0"},
        {"ab^@", "byte 3: key 0"},
        {"x^", "byte 2: '^' at the end"},
        {"\\", "'\\' at the end"},
        {"\\{3}", "a tap is written"},
        {"\\{3,999}", "numbers 0-255"},
        {"\\{3,4", "a tap is written"},
        {"\\{,4}", "numbers 0-255"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(parsed(c.script, &error), "<error>") << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " -> " << error;
    }
    std::string error;
    // The length is given as 3 because the zero byte in the middle would end a measured text after
    // the a.
    EXPECT_EQ(parsed("a\0b", 3, &error), "<error>");
    EXPECT_NE(error.find("byte 2: key 0"), std::string::npos) << error;
}

TEST(KeyScript, ANamedSpecialKeyIsOnePress) {
    // The tables must exist before the parse, or the bracket would be dropped and the name read as
    // plain keys.
    define_test_triggers();
    key_script script;
    char error[128];
    ASSERT_EQ(parse_key_script("a\\[control-F1]b", 15, &script, error, sizeof error), 0) << error;
    std::string keys;
    std::string joined;
    for (const key_script_item& item : script.items) {
        keys += static_cast<char>(item.key);
        joined += item.joined ? '+' : '.';
    }
    // The named key becomes six keys: 0x1F, C, x, 3, B and a return. The first starts the press
    // and the other five are joined to it, while a and b stand alone.
    EXPECT_EQ(keys, "a\x1f" "Cx3B\rb");
    EXPECT_EQ(joined, "..+++++.");
    // The test of plain escapes expects no trigger tables, so they must not outlive this one.
    release_trigger_table();
}

TEST(KeyScript, ReadsFilesAndReportsMissingOnes) {
    temp_folder dir;
    std::string path = dir.file("keys.txt");
    dir.write("keys.txt", "hi\\e\n");
    key_script script;
    char error[128];
    ASSERT_EQ(read_key_script_file(path.c_str(), &script, error, sizeof error), 0) << error;
    // The line end closing the file is not a key, which leaves h, i and ESC.
    ASSERT_EQ(script.items.size(), 3u);
    EXPECT_EQ(script.items[2].key, 0x1B);
    std::remove(path.c_str());
    EXPECT_EQ(read_key_script_file(path.c_str(), &script, error, sizeof error), -1);
    EXPECT_NE(std::string(error).find("cannot open"), std::string::npos);
}

TEST(KeyScript, MenuCommandsAreItemsOfTheirOwn) {
    key_script script;
    char error[128];
    const char text[] = "a\\<new>\\<open>\\<open:HERO.zq>\\<save>\\<scores>\\<exit>\\<close>";
    // The size less one leaves out the closing zero of the array, which would be refused as key 0.
    ASSERT_EQ(parse_key_script(text, sizeof text - 1, &script, error, sizeof error), 0) << error;
    ASSERT_EQ(script.items.size(), 8u);
    const uint8_t commands[] = {script_menu_new,    script_menu_open, script_menu_open, script_menu_save,
                                script_menu_scores, script_menu_exit, script_menu_close};
    for (size_t i = 0; i < 7; i++) {
        // Item 0 is the plain key a, so command i is found at i + 1.
        EXPECT_EQ(script.items[i + 1].kind, script_item_menu) << i;
        EXPECT_EQ(script.items[i + 1].menu, commands[i]) << i;
    }
    // An open command without a file name has -1 here; one with a name holds the index of that
    // name in script.names.
    EXPECT_EQ(script.items[2].name, -1);
    ASSERT_EQ(script.items[3].name, 0);
    EXPECT_EQ(script.names[0], "HERO.zq");
    // A file name may be neither empty nor a path, and an id must be digits alone, at most 65535.
    struct {
        const char* text;
        const char* error;
    } bad[] = {{"ab\\<load>", "byte 3: unknown menu command"},
               {"\\<new", "byte 1: a menu command is written"},
               {"\\<open:>", "needs a file name"},
               {"\\<open:../x.zq>", "needs a file name"},
               {"\\<menu:>", "needs an id from 0 to 65535"},
               {"\\<menu:65536>", "needs an id from 0 to 65535"},
               {"\\<menu:-1>", "needs an id from 0 to 65535"},
               {"\\<menu:4x>", "needs an id from 0 to 65535"}};
    for (const auto& b : bad) {
        EXPECT_EQ(parse_key_script(b.text, std::strlen(b.text), &script, error, sizeof error), -1) << b.text;
        EXPECT_NE(std::string(error).find(b.error), std::string::npos) << error;
        // The script still holds eight items and a name from the good parse above, so the first
        // failure also shows that old contents are cleared.
        EXPECT_TRUE(script.items.empty() && script.names.empty());
    }

    // Any id by number, the whole 16-bit range.
    const char ids[] = "\\<menu:0>\\<menu:40175>\\<menu:65535>";
    ASSERT_EQ(parse_key_script(ids, sizeof ids - 1, &script, error, sizeof error), 0) << error;
    ASSERT_EQ(script.items.size(), 3u);
    // The id 40175 is above 32767, so it would not survive being kept as a signed 16-bit number.
    const uint16_t numbers[] = {0, 40175, 65535};
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(script.items[i].menu, script_menu_by_id);
        EXPECT_EQ(script.items[i].menu_id, numbers[i]);
    }

    // Each name's place is kept in 16 bits: the last place that fits is 32767.
    std::string many;
    // The names S0 to S32767 fill the places 0 to 32767, and the one added below would need place
    // 32768.
    for (int i = 0; i < 32768; i++) many += "\\<open:S" + std::to_string(i) + ">";
    ASSERT_EQ(parse_key_script(many.data(), many.size(), &script, error, sizeof error), 0) << error;
    EXPECT_EQ(script.items.back().name, 32767);
    EXPECT_EQ(script.names[32767], "S32767");
    many += "\\<open:S32768>";
    EXPECT_EQ(parse_key_script(many.data(), many.size(), &script, error, sizeof error), -1);
    EXPECT_NE(std::string(error).find("too many \\<open:NAME> commands"), std::string::npos) << error;
}

}  // namespace
