/*
 * Runs screen code against a headless term on a virtual clock and turns what it drew into text
 * that tests can compare. A scripted run ends by an exception thrown from the term's script-end
 * hook, which unwinds the code under test back to the runner. The fixture instead keeps a term
 * open for the whole test and records its hook calls, which take_calls hands over and
 * describe_calls prints.
 */
#include "support/headless.h"

#include <cstring>
#include <sstream>

#include "interface/messages.h"
#include "platform/clock.h"
#include "frontend/key_script.h"

namespace {

struct script_used_up {};

// Throwing is what gets control out of code that waits for more input; returning would go back
// into that wait.
void stop_at_script_end(headless_term*) { throw script_used_up{}; }

// Counts lines from 0 and gives "" when the dump has no such line.
std::string dump_line(const std::string& dump, size_t index) {
    std::istringstream in(dump);
    std::string line;
    for (size_t i = 0; std::getline(in, line); i++)
        if (i == index) return line;
    return {};
}

}  // namespace

std::string run_keys_through_term(const char* script, const std::function<void()>& code,
                                  const headless_run_options& options) {
    headless_term screen{};
    char error[200];
    if (parse_key_script(script, std::strlen(script), &screen.script, error, sizeof error)) {
        ADD_FAILURE() << error;
        return {};
    }
    // The fixed start time keeps the real time of day out of the results.
    platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
    if (headless_open(&screen, options.width, options.height)) {
        ADD_FAILURE() << "bad term size";
        return {};
    }
    screen.script_end_hook = stop_at_script_end;
    try {
        code();
        // Inside the try block, so it is skipped when the script runs out: the dump then shows
        // what was on the screen at that moment, without pending drawing.
        term_refresh();
    } catch (const script_used_up&) {
    }
    std::string dump = headless_dump(&screen, options.with_colours);
    headless_close(&screen);
    platform_use_real_clock();
    return dump;
}

void HeadlessTermTest::SetUp() {
    platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
    ASSERT_EQ(headless_open(&screen, 80, 24), 0);
    // Set after the open, so recording starts with the calls the test itself causes.
    screen.recording = true;
}

void HeadlessTermTest::TearDown() {
    headless_close(&screen);
    // The screen is a member of the fixture, so the global must not go on pointing at it.
    current_term = nullptr;
    platform_use_real_clock();
}

std::vector<headless_call> HeadlessTermTest::take_calls() {
    std::vector<headless_call> calls;
    // The swap leaves the recorder with an empty list, so the next look starts from here.
    calls.swap(screen.calls);
    return calls;
}

std::string describe_calls(const std::vector<headless_call>& calls, bool with_actions) {
    std::string out;
    char line[64];
    for (const headless_call& c : calls) {
        switch (c.hook) {
            case headless_call_text:
                std::snprintf(line, sizeof line, "text %d,%d %d %c:", c.column, c.row, c.count,
                              headless_colour_letter(c.colour));
                // The characters are appended outside the 64-byte buffer, so long text is not cut.
                out += line + c.chars;
                break;
            case headless_call_picture:
                std::snprintf(line, sizeof line, "picture %d,%d %d", c.column, c.row, c.count);
                out += line;
                break;
            case headless_call_erase:
                std::snprintf(line, sizeof line, "erase %d,%d %d", c.column, c.row, c.count);
                out += line;
                break;
            case headless_call_cursor:
            case headless_call_big_cursor:
                std::snprintf(line, sizeof line, "%s %d,%d",
                              c.hook == headless_call_cursor ? "cursor" : "big-cursor", c.column,
                              c.row);
                out += line;
                break;
            case headless_call_action:
                // This continue belongs to the loop, so a skipped action leaves no blank line
                // behind.
                if (!with_actions) continue;
                std::snprintf(line, sizeof line, "action %d:%d", c.column, c.row);
                out += line;
                break;
        }
        out += '\n';
    }
    return out;
}

std::string dump_row(const std::string& dump, int row, bool with_colours) {
    return dump_line(dump, static_cast<size_t>(with_colours ? row * 2 : row));
}

std::string dump_row_colours(const std::string& dump, int row) {
    return dump_line(dump, static_cast<size_t>(row * 2 + 1));
}

std::vector<std::string> logged_bells() {
    std::vector<std::string> texts;
    // Counting the age down from the highest puts the oldest bell first.
    for (int age = count_logged_messages() - 1; age >= 0; age--)
        if (get_logged_message_type(age) == message_type_bell)
            texts.push_back(get_logged_message_text(age));
    return texts;
}
