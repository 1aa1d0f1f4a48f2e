/*
 * Feeds scripted keys to read_player_command and checks the key it returns and the key, count and
 * event it leaves in player. Most tests call it inside run_script, whose string is the key script
 * and whose result is a dump of the screen at the end. A script may stop in the middle of a
 * prompt, which is how the tests see the prompt itself. The repeat buffer outlives a single
 * script, so one script can record a command and the next can replay it with ^V. The last two
 * tests call the repeat and direction helpers directly, with no script.
 */
#include "interface/command_input.h"

#include <string>

#include "interface/command_repeat.h"
#include "interface/input.h"
#include "interface/intern.h"
#include "interface/macros.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "prompt_fixture.h"

namespace {

class CommandInputTest : public PromptFixture {
protected:
    void SetUp() override {
        PromptFixture::SetUp();
        // Both options start off here; the message review test needs both on and sets them itself.
        options->option_values[opt_quick_messages] = 0;
        options->option_values[opt_easy_more] = 0;
    }
};

// One script and what it must produce: key is checked against both the return value and
// player->command_key, count against player->command_argument.
struct command_case {
    const char* keys;
    int key;
    int count;
};

// In "015t" the 0 opens the count prompt, 1 and 5 build 15, and t ends the count and becomes the
// command. In "012\bt" the backspace turns 12 into 1. The bytes 0x8a and 0x8d are 138 and 141,
// which give the digits '2' and '8', the same directions as in DirectionsFromKeys.
TEST_F(CommandInputTest, CountsPrefixesAndRepeatingCommands) {
    const command_case cases[] = {
        {"015t", 't', 15},
        {"0\\rT", 'T', 99},       // a count of 0 is 99, Enter asks for the command
        {"05 j", 'j', 5},
        {"T", 'T', 99},           // tunnelling repeats without a count
        {"j", 'j', 0},
        {"012\\bt", 't', 1},
        {"010005t", 't', 9999},   // a digit at 1000 or more caps the count
        {"0;", ';', 99},          // ';' ends a count: digits are 0-9 only
        {"0\\r\\ej", 'j', 0},     // Escape at "Command: " drops the count
        {"^k", 11, 0},
        {"\\^\\e", 27, 0},
        {"\\x8a", '2', 0},
        {"\\x8d", '8', 0},
    };
    for (const command_case& c : cases) {
        // Starts at a value no case expects, so a script that ends before a command is read cannot
        // pass on the key of the case before it.
        int key = -1;
        run_script(c.keys, [&] { key = read_player_command(); });
        EXPECT_EQ(key, c.key) << c.keys;
        EXPECT_EQ(player->command_key, c.key) << c.keys;
        EXPECT_EQ(player->command_argument, c.count) << c.keys;
    }
    // The log covers all the cases together, so exactly one of them rings: the one that types a 5
    // when the count is already 1000.
    EXPECT_EQ(logged_bells(), std::vector<std::string>{"Invalid repeat count!"});
}

// The first two scripts end while a prompt is still waiting, so its text is in the dump. The third
// completes the command, after which row 0 must be blank again.
TEST_F(CommandInputTest, CountPromptShowsTheCount) {
    std::string dump = run_script("015", [] { read_player_command(); });
    EXPECT_EQ(dump_row(dump, 0), "Count: 15");
    dump = run_script("0\\r", [] { read_player_command(); });
    EXPECT_EQ(dump_row(dump, 0), "Command:");
    dump = run_script("015t", [] { read_player_command(); });
    EXPECT_EQ(dump_row(dump, 0), "");
}

TEST_F(CommandInputTest, KeymapsFeedTheirActions) {
    int key = 0;
    uint8_t next = 0;
    run_script("h", [&] {
        // The action has two keys: ';' is returned as the command, and '2' stays pending for
        // whichever read comes next, so one key can answer a command's own prompt too.
        define_keymap(0, 'h', ";2");
        key = read_player_command();
        next = read_input_char();  // the walk's direction prompt
    });
    EXPECT_EQ(key, ';');
    EXPECT_EQ(next, '2');

    // '\' skips the keymap; the rogue-like set is used with its option.
    run_script("\\\\h", [&] {
        define_keymap(0, 'h', ";2");
        key = read_player_command();
    });
    EXPECT_EQ(key, 'h');
    options->option_values[opt_rogue_like_commands] = 1;
    // Both sets map 'h', to different keys, so the result shows which set was consulted.
    run_script("h", [&] {
        define_keymap(0, 'h', "x");
        define_keymap(1, 'h', "y");
        key = read_player_command();
    });
    EXPECT_EQ(key, 'y');
    options->option_values[opt_rogue_like_commands] = 0;

    // An action that maps to itself is fed once, not again.
    run_script("a", [&] {
        define_keymap(0, 'a', "a");
        key = read_player_command();
    });
    EXPECT_EQ(key, 'a');

    // A long action is cut at 255 characters.
    std::string action(300, 'z');
    run_script("q", [&] {
        define_keymap(0, 'q', action.c_str());
        read_player_command();
    });
    // The first 'z' has already been read, but it still counts: the buffer keeps the whole cut
    // action, and reading does not shorten it.
    EXPECT_EQ(std::string(keymap_buffer).size(), 255u);
}

TEST_F(CommandInputTest, QueuedAndResizeEventsBecomeCommands) {
    int key = 0;
    // The script is empty, so the queued command has to be delivered without any wait for input.
    // It is cleared as it is taken, or the next read would return it again.
    player->queued_command = 'x';
    run_script("", [&] { key = read_player_command(); });
    EXPECT_EQ(key, 'x');
    EXPECT_EQ(player->queued_command, 0);
    EXPECT_EQ(player->command_event.kind, 0u);
    EXPECT_EQ(player->command_event.key, 'x');

    run_script("", [&] {
        // A resize has no key of its own and comes back as a space, while command_event keeps the
        // resize kind so that a caller can tell it from a typed space.
        term_event resize{};
        resize.kind = event_resize;
        term_unread_event(&resize);
        key = read_player_command();
    });
    EXPECT_EQ(key, ' ');
    EXPECT_EQ(player->command_event.kind, event_resize);

    run_script("\\{5,6}", [&] { key = read_player_command(); });
    EXPECT_EQ(key, -1);  // the tap key, as a signed byte
    EXPECT_EQ(player->command_event.key, 255);
    EXPECT_EQ(player->command_event.kind, event_pointer);
    EXPECT_EQ(player->command_event.column, 5);
    EXPECT_EQ(player->command_event.row, 6);
}

TEST_F(CommandInputTest, KeyEndingTheMessageReviewIsTheCommand) {
    options->option_values[opt_easy_more] = 1;
    options->option_values[opt_quick_messages] = 1;
    int key = 0;
    run_script("k", [&] {
        messages_queued = 1;
        // Moves the unseen mark to the end of the log, so only the message logged next is waiting
        // for review.
        message_log->message_first_unseen = message_log->message_next;
        log_message("The orc hits you.", 0);
        key = read_player_command();
    });
    // The script holds one key, which has to both end the review and serve as the command.
    EXPECT_EQ(key, 'k');
    EXPECT_EQ(messages_queued, 0);
    EXPECT_EQ(player->command_event.kind, 0u);  // taken from the review, not read again
}

TEST_F(CommandInputTest, InscriptionsAskBeforeTheirCommand) {
    allocate_intern_table();
    // The array lives on this test's stack, so inventory must be set back to null before the test
    // returns.
    object worn[inventory_size] = {};
    inventory = worn;
    // A caret and a command key in an inscription ask before that command, and "^*" asks before q
    // as well. In "@d1^d" the caret part works after other text. The last case has "^d" but reads
    // q, so no question is asked and one key is enough.
    struct {
        const char* inscription;
        const char* keys;
        int key;
    } cases[] = {
        {"@d1^d", "dn", key_no_command},
        {"@d1^d", "dy", 'd'},
        {"^*", "qn", key_no_command},
        {"^d", "q", 'q'},
    };
    for (const auto& c : cases) {
        worn[slot_body_armour].note = intern_text(c.inscription);
        int key = -1;
        run_script(c.keys, [&] { key = read_player_command(); });
        EXPECT_EQ(key, c.key) << c.inscription << " " << c.keys;
    }
    // The armour still carries "^d" from the last case, and the script ends at the question, which
    // leaves it on the screen.
    std::string dump = run_script("d", [] { read_player_command(); });
    EXPECT_EQ(dump_row(dump, 0), "Are you sure?  [y/n]");
    // The pack is not asked: only what is worn or in the quiver.
    worn[slot_body_armour].note = 0;
    worn[pack_slot_count - 1].note = intern_text("^d");
    worn[inventory_size - 1].note = intern_text("^q");
    int first = -1, second = -1;
    // The d passes at once although the last pack slot says "^d". The q meets "^q" in the last
    // inventory slot and uses up the n as its answer.
    run_script("dqn", [&] {
        first = read_player_command();
        second = read_player_command();
    });
    EXPECT_EQ(first, 'd');
    EXPECT_EQ(second, key_no_command);
    inventory = nullptr;
    release_intern_table();
}

TEST_F(CommandInputTest, RepeatReplaysTheLastCommandWithItsValues) {
    int quantity = 0;
    run_script("d3\\r", [&] {
        read_player_command();
        // Has to come after the command is read and before its prompts: it starts the recording of
        // a new command, or the replay after ^V, that ask_quantity then follows.
        begin_command_repeat();
        quantity = ask_quantity(nullptr, 9);
    });
    EXPECT_EQ(quantity, 3);

    // ^V: the same command and quantity without asking.
    int key = 0;
    run_script("^v", [&] {
        read_player_command();
        begin_command_repeat();
        // Taken from player and not from the read's return value, because begin_command_repeat is
        // what puts the recorded command in place of ^V.
        key = player->command_key;
        quantity = ask_quantity(nullptr, 9);
    });
    EXPECT_EQ(key, 'd');
    EXPECT_EQ(quantity, 3);

    // Two prompts in one command: each gets its own value back, again on a second ^V.
    int first = -1, second = -1;
    run_script("d3\\r5\\r", [&] {
        read_player_command();
        begin_command_repeat();
        first = ask_quantity(nullptr, 9);
        second = ask_quantity(nullptr, 9);
    });
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 5);
    for (int replay = 0; replay < 2; replay++) {
        // Cleared on each pass, so the 3 and 5 must come from the buffer and not from the
        // recording above.
        first = second = -1;
        run_script("^v", [&] {
            read_player_command();
            begin_command_repeat();
            first = ask_quantity(nullptr, 9);
            second = ask_quantity(nullptr, 9);
        });
        EXPECT_EQ(first, 3) << replay;
        EXPECT_EQ(second, 5) << replay;
        // The three values are 'd', 3 and 5; a replay must not append its answers again, or the
        // second ^V would find a longer buffer.
        EXPECT_EQ(repeat_buffer.length, 3) << replay;
    }

    // Enter, Escape and space leave the buffer alone.
    repeat_record before = repeat_buffer;
    run_script("\\r", [&] {
        read_player_command();
        begin_command_repeat();
    });
    EXPECT_EQ(repeat_buffer.length, before.length);
    EXPECT_EQ(repeat_buffer.position, before.position);
    EXPECT_EQ(repeat_buffer.values[0], 'd');
}

TEST_F(CommandInputTest, RepeatBufferLimitsAndUndo) {
    // Pushes 0 to 24 into a buffer of 20: the last five are dropped and the first twenty stay, so
    // the last value pulled is 19.
    for (int i = 0; i < 25; i++) push_repeat_value(i);
    EXPECT_EQ(repeat_buffer.length, repeat_value_limit);
    // Pulling starts at position, so it is moved back to the first value.
    repeat_buffer.position = 0;
    int32_t value = -1;
    for (int i = 0; i < repeat_value_limit; i++) ASSERT_TRUE(pull_repeat_value(&value));
    EXPECT_EQ(value, 19);
    EXPECT_FALSE(pull_repeat_value(&value));

    drop_repeat_value();
    EXPECT_EQ(repeat_buffer.length, 19);
    repeat_buffer = {};
    // Dropping from an empty buffer must leave position at 0 and not take it below.
    drop_repeat_value();
    EXPECT_EQ(repeat_buffer.position, 0);

    // An item of 100 is replaced by 0 both in the buffer and in player, and the queued command is
    // cancelled with it. A negative item such as -4 is kept as it is.
    player->command_item = 100;
    player->queued_command = 'w';
    push_repeat_item();
    EXPECT_EQ(repeat_buffer.values[0], 0);
    EXPECT_EQ(player->command_item, 0);
    EXPECT_EQ(player->queued_command, 0);
    player->command_item = -4;  // a floor object
    push_repeat_item();
    EXPECT_EQ(repeat_buffer.values[1], -4);
}

// A key with a keymap takes its direction from the digit in the action, so 'h' with ";4" gives 4.
// The digit 5 is no direction and gives 0, whether typed or mapped, as does 'q', which has no
// keymap. Codes 138 to 141 give 2, 4, 6 and 8.
TEST_F(CommandInputTest, DirectionsFromKeys) {
    define_keymap(0, 'h', ";4");
    define_keymap(0, 'k', ";5");
    struct {
        uint8_t key;
        int direction;
    } cases[] = {{'7', 7}, {'5', 0}, {'0', 0}, {138, 2}, {139, 4}, {140, 6}, {141, 8},
                 {'h', 4}, {'k', 0}, {'q', 0}};
    for (const auto& c : cases) EXPECT_EQ(direction_from_key(c.key), c.direction) << c.key;
}

}  // namespace
