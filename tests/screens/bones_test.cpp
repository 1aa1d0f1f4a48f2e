// Bones files in the fixture's user data folder: when one is written, its name, its lines and
// the ghost text asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "death_fixture.h"
#include "foundation/random.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "screens/bones.h"
#include "interface/options.h"

namespace {

namespace fs = std::filesystem;

// Runs the bones writer on a headless term with scripted keys, then checks what it left behind:
// the files in the fixture's bone folder, the last screen and the key buttons. A script that runs
// out of keys leaves the waiting question on the dump, which is how the prompts are read. The
// known character dies on depth 3, so bone.003 is the first name tried, and a case that expects it
// must start from an empty folder. The choice of numbers is tested apart, without files.
class Bones : public DeathTest {
protected:
    std::string folder() const { return lib->home + "/bone"; }
    std::string bones_file(int number) const {
        char name[16];
        std::snprintf(name, sizeof name, "/bone.%03d", number);
        return folder() + name;
    }
    // Sorted because directory order is unspecified. A missing folder counts as an empty one,
    // since iterating over it would throw.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        if (!fs::exists(folder())) return names;
        for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void clear_folder() const { fs::remove_all(folder()); }
    // Starts from no key buttons, as the death screens do.
    static std::string write_with(const char* keys) {
        // Buttons left by an earlier run would otherwise turn up in labels() and in the button
        // counts.
        remove_all_key_buttons();
        return run_keys_through_term(keys, write_bones_file);
    }
};

// Each label is followed by a space, the last one too, so two buttons read "Yes No " and none
// gives an empty string.
std::string labels() {
    std::string text;
    for (int i = 0; i < key_buttons.count; i++) text += std::string(key_buttons.buttons[i].label) + " ";
    return text;
}

std::string trimmed_row(const std::string& dump, int n) {
    std::string text = dump_row(dump, n);
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Attempt 0 gives the depth itself; later attempts draw from three below it to three above. A
// number over the limit comes back as 0: at depth 128 the draws run from 125 to 131, so 125 to 127
// survive, and at 131 nothing does.
TEST(BonesNumbers, TheDepthComesFirstThenNearbyDepthsAllWithinTheGhostReadersRange) {
    for (int depth : {1, 2, 4, 60, 124, 127, 128, 130, 131}) {
        std::set<int> seen;
        // Many seeds with several draws each let every number of a spread turn up, and fixed seeds
        // make a failure repeatable.
        for (uint32_t seed = 0; seed < 200; seed++) {
            seed_random(seed);
            EXPECT_EQ(bones_file_number(depth, 0), depth <= bones_number_limit ? depth : 0) << depth;
            for (int attempt = 1; attempt < bones_name_attempts; attempt++) {
                int number = bones_file_number(depth, attempt);
                // Recorded before the zero is passed over, because the spreads for 128 and 131
                // expect 0 in the set.
                seen.insert(number);
                if (number == 0) continue;  // passed over: above 127
                EXPECT_GE(number, 1) << depth;
                EXPECT_LE(number, bones_number_limit) << depth;
                bool near = number >= depth - 3 && number <= depth + 3;
                EXPECT_TRUE(near || (depth - 3 < 1 && number <= 4)) << depth << " gave " << number;
            }
        }
        // Every nearby depth turns up; those above 127 are passed over.
        const std::map<int, std::set<int>> spreads = {{60, {57, 58, 59, 60, 61, 62, 63}},
                                                      {124, {121, 122, 123, 124, 125, 126, 127}},
                                                      {128, {0, 125, 126, 127}},
                                                      {131, {0}}};
        auto spread = spreads.find(depth);
        if (spread != spreads.end()) {
            EXPECT_EQ(seen, spread->second) << depth;
        }
    }
}

// Four lines are written whatever the answers. No or Escape at the first question adds nothing,
// while any later way of giving no text adds "0: ". A text is marked 1 for a message or 2 for a
// description, gets a capital first letter, loses its trailing spaces and gains a stop unless it
// already ends in a stop, exclamation mark or question mark.
TEST_F(Bones, TheAnswersDecideTheFifthLine) {
    const std::string four = "Hero\n1\n1\n1\n";
    const struct {
        const char* keys;
        std::string contents;
    } cases[] = {
        {"n", four},
        {"N", four},
        {"\\e", four},
        {"q", four + "0: \n"},  // neither yes nor no
        {"yx", four + "0: \n"},  // neither message nor description
        {"ymhello there\\r", four + "1:Hello there.\n"},
        {"yMhello there\\r", four + "1:Hello there.\n"},
        {"Ydwatch out!\\r", four + "2:Watch out!\n"},
        {"yDwhy?\\r", four + "2:Why?\n"},
        {"ymDone.\\r", four + "1:Done.\n"},
        {"ymtrailing   \\r", four + "1:Trailing.\n"},
        {"ym   \\r", four + "0: \n"},  // only spaces: no text
        {"ym\\r", four + "0: \n"},
        {"ymnever mind\\e", four + "0: \n"},  // escape drops the text
    };
    for (const auto& c : cases) {
        clear_folder();
        write_with(c.keys);
        EXPECT_EQ(files(), std::vector<std::string>{"bone.003"}) << c.keys;
        EXPECT_EQ(read_file(bones_file(3)), c.contents) << c.keys;
        // The questions must take their own buttons down again, whichever answer ended them.
        EXPECT_EQ(key_buttons.count, 0) << c.keys;
    }

    // A character without a name is Anonymous.
    clear_folder();
    options->character_name[0] = '\0';
    write_with("n");
    EXPECT_EQ(read_file(bones_file(3)), "Anonymous\n1\n1\n1\n");
}

TEST_F(Bones, TheQuestionsOfferTheirKeysOnRowsFifteenToSeventeen) {
    std::string offer = write_with("");
    EXPECT_EQ(trimmed_row(offer, 14), "");
    EXPECT_EQ(trimmed_row(offer, 15), "Information about your character has been saved");
    EXPECT_EQ(trimmed_row(offer, 16), "in a bones file.  Would you like to give the");
    EXPECT_EQ(trimmed_row(offer, 17), "ghost a special message or description? (yes/no)");
    // Read while the question still waits, as its buttons go once it is answered.
    EXPECT_EQ(labels(), "Yes No ");

    clear_folder();
    std::string kinds = write_with("y");
    EXPECT_EQ(trimmed_row(kinds, 15), "Will you add something for your ghost to say,");
    EXPECT_EQ(trimmed_row(kinds, 16), "or add to the monster description?");
    EXPECT_EQ(trimmed_row(kinds, 17), "((M)essage/(D)escription)");
    EXPECT_EQ(labels(), "M D ESC ");

    const struct {
        const char* keys;
        const char* first;
        const char* second;
    } asks[] = {
        {"ymHi", "Enter a message for your character's ghost", "above, or hit ESCAPE."},
        {"ydHi", "Enter an addition to your character ghost's", "description above, or hit ESCAPE."},
    };
    for (const auto& a : asks) {
        clear_folder();
        std::string ask = write_with(a.keys);
        EXPECT_EQ(trimmed_row(ask, 14), "Hi");
        EXPECT_EQ(trimmed_row(ask, 15), a.first);
        EXPECT_EQ(trimmed_row(ask, 16), a.second);
        EXPECT_EQ(trimmed_row(ask, 17), "(79 characters maximum.  Entry will be used as");
        EXPECT_EQ(trimmed_row(ask, 18), "(a) sentence(s).)");
        // Typing a text offers no buttons, so those of the question before it must be gone.
        EXPECT_EQ(labels(), "");
    }
    // Kinds 1 and 2 are the message and the description; the numbers on either side of them give
    // null.
    EXPECT_EQ(ask_ghost_text(0), nullptr);
    EXPECT_EQ(ask_ghost_text(3), nullptr);
}

TEST_F(Bones, AGhostTextStaysWithinItsLimitAndEndsWithItsStop) {
    // A full line: the stop takes the last place.
    std::string keys = "ym" + std::string(85, 'b') + "\\r";
    // 85 letters are typed but the text holds 79 characters: B, 77 times b, and the stop in place
    // of the last letter.
    write_with(keys.c_str());
    EXPECT_EQ(read_file(bones_file(3)), "Hero\n1\n1\n1\n1:B" + std::string(77, 'b') + ".\n");
    EXPECT_EQ(std::strlen(ghost_text), 79u);

    // Small Screen: 47 characters and the stop after them.
    clear_folder();
    small_screen_flag = 1;
    keys = "ym" + std::string(50, 'a') + "\\r";
    std::string dump = write_with(keys.c_str());
    // Here the stop comes on top of the limit: A, 46 times a and the stop make 48 characters.
    EXPECT_EQ(read_file(bones_file(3)), "Hero\n1\n1\n1\n1:A" + std::string(46, 'a') + ".\n");
    EXPECT_EQ(trimmed_row(dump, 17), "(47 characters maximum.  Entry will be used as");
}

// The penalty marks are probed at both ends of the low eight bits, 0x01 and 0x80, which prevent a
// file; 0x100 lies just above them and does not.
TEST_F(Bones, NoBonesForATownDeathAMarkedCharacterOrWithoutAFreeName) {
    const struct {
        const char* what;
        std::function<void()> change;
        bool written;
    } cases[] = {
        {"in the town", [] { player->current_depth = 0; }, false},
        {"wizard mode", [] { player->score_penalty_flags = 0x01; }, false},
        {"eighth mark", [] { player->score_penalty_flags = 0x80; }, false},
        {"a higher mark", [] { player->score_penalty_flags = 0x100; }, true},
    };
    for (const auto& c : cases) {
        clear_folder();
        // Undoes the change of the case before, so that each case departs from the known character
        // in one thing.
        make_known_character();
        c.change();
        std::string dump = write_with("");  // the question waits when there is a file
        EXPECT_EQ(files().size(), c.written ? 1u : 0u) << c.what;
        EXPECT_EQ(trimmed_row(dump, 15).empty(), !c.written) << c.what;
    }

    // A name in use is never overwritten: another of the five is taken.
    make_known_character();
    clear_folder();
    fs::create_directories(folder());
    write_file(bones_file(3), "Old\n0\n0\n0\n");
    write_with("n");
    std::vector<std::string> names = files();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(read_file(bones_file(3)), "Old\n0\n0\n0\n");
    // Takes the name that is not bone.003 and reads the digits after "bone.". Three either side of
    // depth 3, from 1 up, leaves 1 to 6.
    int other = std::stoi(names[0] == "bone.003" ? names[1].substr(5) : names[0].substr(5));
    EXPECT_TRUE(other >= 1 && other <= 6 && other != 3) << other;

    // Every name taken: no file and no question.
    for (int n = 1; n <= bones_number_limit; n++) write_file(bones_file(n), "");
    std::string dump = write_with("n");
    // The loop also overwrites the two files from before, so 127 names still make 127 files.
    EXPECT_EQ(files().size(), 127u);
    EXPECT_EQ(trimmed_row(dump, 15), "");

    // A bones folder that cannot be made: the same.
    clear_folder();
    // A plain file holding the folder's name blocks the directory, and it must still be a plain
    // file afterwards.
    write_file(folder(), "not a folder");
    dump = write_with("n");
    EXPECT_TRUE(fs::is_regular_file(folder()));
    EXPECT_EQ(trimmed_row(dump, 15), "");
}

TEST_F(Bones, AFileThatCannotTakeItsTextIsRemoved) {
    {
        // The four lines take 11 bytes, 5 of them for the name and its newline, so this limit
        // stops the file inside them.
        file_size_limit full(5);  // not even the four lines
        std::string dump = write_with("n");
        EXPECT_EQ(trimmed_row(dump, 15), "");  // no question without a file
    }
    EXPECT_EQ(files(), std::vector<std::string>{});
    {
        // 12 bytes hold the 11 of the four lines, but the ghost's line, "1:Hello." and a newline,
        // needs 9 more. The file is then removed whole, although its first four lines would fit.
        file_size_limit full(12);  // the four lines, but not the ghost's
        write_with("ymHello\\r");
    }
    EXPECT_EQ(files(), std::vector<std::string>{});
}

}  // namespace
