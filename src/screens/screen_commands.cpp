/*
 * Redraws the whole display on request and runs the screens for the character dump, the message
 * log and a typed preference line. The dump viewer and the message recall each set up a guard
 * object that saves the screen and key buttons and restores them on leaving. Both then repeat the
 * same cycle: draw from the current position, wait for one event, and change the position or leave
 * on ESC. The redraw command instead sets flags for everything that may be stale and lets the
 * pending-update handler do the work.
 */
#include "screens/screen_commands.h"

#include <cstring>
#include <iterator>

#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "game/disturb.h"
#include "interface/command_input.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prefs.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "screens/character_dump.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"

void cmd_redraw_screen() {
    term_discard_events();
    request_input_discard();
    // The panel and the cursor depend on a level, so both steps are left out while none is ready.
    if (level_ready) keep_player_in_panel();
    term_request_action(term_action_settings, 0);

    player_record* p = player;
    // The flags are added with |=, so work that was already pending is kept. They only note what
    // is to be done; handle_pending_updates below acts on them, after the screen is cleared, so
    // that its output isn't wiped.
    p->notice_flags |= notice_combine | notice_reorder;
    p->update_flags |= update_bonuses | update_light_radius | update_hit_points | update_mana | update_clear_view |
                       update_recompute_view | update_monster_views;
    p->redraw_flags |= redraw_lower_status | redraw_sidebar | redraw_map | redraw_buttons;
    p->subwindow_flags |= window_pack | window_equipment | window_character | window_character_extra |
                          window_messages | window_overhead_map | window_monster_recall | window_object_recall |
                          window_monster_list;
    term_clear_screen();
    handle_pending_updates();
    if (level_ready) move_cursor_to_grid(p->grid_row, p->grid_column);
    redraw_every_term();
}

void redraw_every_term() {
    // The loop makes each terminal current in turn, so the one in use before has to be remembered
    // and put back, or later drawing would go to the last window of the table.
    term* previous = current_term;
    for (term* t : term_table) {
        if (!t) continue;
        term_make_current(t);
        term_redraw_all();
    }
    term_make_current(previous);
}

namespace {

constexpr int find_text_size = 81;  // 80 characters
constexpr int dump_widest_shift = 32;
constexpr int recall_page = 20;
constexpr int recall_half_page = 10;

// Queried afresh for each drawing or key, so a window resized while a display is open is drawn and
// scrolled by its new size.
struct screen_size {
    int width;
    int height;
};
screen_size query_screen() {
    screen_size s{0, 0};
    term_query_size(&s.width, &s.height);
    return s;
}

struct key_button_spec {
    const char* label;
    uint8_t key;
};

// A full-screen display: the status-line flag cleared, the screen saved and the display's own
// key buttons; leaving puts everything back.
class full_screen {
public:
    full_screen(const char* prompt, const key_button_spec* buttons, int count) {
        on_status_line_ = buttons_on_status_line;
        buttons_on_status_line = 0;
        save_screen();
        // The prompt shares the bottom row with the buttons, so they are placed one column beyond
        // its length: the 46 characters of the dump prompt give 47. The small screen uses 0.
        bottom_row_buttons_left = small_screen_flag ? 0 : static_cast<int32_t>(std::strlen(prompt)) + 1;
        // An empty backup means that no outer display holds one. This must be tested before
        // save_key_buttons, which may fill it, because the destructor picks its way of restoring
        // from the answer.
        made_backup_ = key_buttons_backup.count == 0;
        // Copied before the buttons are removed; the destructor puts these back when the backup
        // belongs to an outer display.
        found_ = key_buttons;
        save_key_buttons();
        remove_all_key_buttons();
        for (int i = 0; i < count; i++) add_key_button(buttons[i].label, buttons[i].key);
    }
    // Overrides the flag found on entry. It takes effect at the end of the destructor, after the
    // buttons are back.
    void leave_status_line_on() { left_on_status_line_ = 1; }
    // Runs on every return from the command that owns the object, so the commands need no clean-up
    // code of their own.
    ~full_screen() {
        // The buttons go back where they were found, then the flag as the display leaves it.
        bottom_row_buttons_left = 0;
        buttons_on_status_line = on_status_line_;
        if (made_backup_) {
            restore_key_buttons();
        } else {
            // An outer display keeps the backup: put back the buttons found here.
            remove_all_key_buttons();
            for (int i = 0; i < found_.count; i++) add_key_button(found_.buttons[i].label, found_.buttons[i].key);
        }
        if (left_on_status_line_) buttons_on_status_line = 1;
        restore_screen();
    }
    // A copy would have a destructor too and would restore the screen and buttons a second time.
    full_screen(const full_screen&) = delete;
    full_screen& operator=(const full_screen&) = delete;

private:
    uint8_t on_status_line_ = 0;
    uint8_t left_on_status_line_ = 0;
    bool made_backup_ = false;
    key_button_table found_{};
};

// An event marked as an escape counts as ESC whatever its key field holds.
uint8_t pressed_key(const term_event& event) { return (event.kind & event_escape) ? key_escape : event.key; }

// ---- The dump viewer ------------------------------------------------------------------------

const char dump_prompt[] = "['c' change name, 'f' to file, scroll, or ESC]";
const key_button_spec dump_buttons[] = {
    {"ESC", key_escape}, {"Spc", ' '}, {"-", '-'}, {"c", 'c'}, {"f", 'f'},
    {"->", key_arrow_right}, {"<-", key_arrow_left},
};

int rebuild_dump(const text_canvas& canvas) {
    // Cleared first, because a new dump with fewer or shorter lines could leave parts of the old
    // text standing.
    clear_canvas_lines(canvas, 0, canvas.line_count);
    return build_character_dump(canvas, 2);
}

void draw_dump_page(const text_canvas& canvas, int top, int shift) {
    const screen_size s = query_screen();
    term_clear_screen();
    show_canvas_lines(canvas, top, top + s.height - 1, shift);
    // Drawn after the dump lines, so that the bottom row shows the prompt whatever the page put
    // there.
    erase_and_draw_white_text(dump_prompt, s.height - 1, 0);
    redraw_status_line();
}

void write_dump_file(const text_canvas& canvas, int count) {
    char name[text_field_columns + 1];
    format_to_buffer(name, sizeof name, "%s.txt", options ? options->savefile_base_name : "");
    if (!ask_text("File name: ", name, sizeof name)) return;
    // An empty name or one that begins with a space writes no file, just like a cancelled prompt.
    if (!name[0] || name[0] == ' ') return;
    write_canvas_to_file(name, canvas, count);
}

// ---- The message recall ---------------------------------------------------------------------

const char recall_prompt[] = "[Press 'p' for older, 'n' for newer, ..., or ESCAPE]";
const key_button_spec recall_buttons[] = {
    {"ESC", key_escape}, {"-", '-'}, {"=", '='}, {"/", '/'}, {"p", 'p'},
    {"n", 'n'}, {"+", '+'}, {"->", '6'}, {"<-", '4'},
};

struct recall_state {
    int count;  // messages in the log, the newest number 0
    int first;  // the newest message shown
    int shift;  // characters cut from the left of each message
    // The text '/' searches for. It is kept between searches, so the prompt offers it again.
    char find[find_text_size];
    // The text marked in yellow. '=' sets it alone, and '/' overwrites it with the search text.
    char show[find_text_size];
};

void draw_message_row(const recall_state& r, int age, int row, int width) {
    const char* text = get_logged_message_text(age);
    const int length = static_cast<int>(std::strlen(text));
    // A message no longer than the shift has nothing left to show, and the pointer below would
    // pass its end.
    if (length <= r.shift) return;
    const char* shown = text + r.shift;
    term_put_text_at(0, row, width, get_logged_message_colour(age), shown);
    const size_t show_length = std::strlen(r.show);
    // strstr finds an empty text at every position, even at the closing NUL, and the next search
    // would then start beyond the message.
    if (!show_length) return;
    // Searches only the visible part, so a match cut by the left edge isn't marked. Going on from
    // hit + 1 also finds overlapping matches: "aa" in "aaa" is marked at columns 0 and 1.
    for (const char* hit = std::strstr(shown, r.show); hit; hit = std::strstr(hit + 1, r.show)) {
        const int column = static_cast<int>(hit - shown);
        if (column >= width) break;
        term_put_text_at(column, row, static_cast<int>(show_length), colour_yellow, r.show);
    }
}

void draw_recall(const recall_state& r) {
    const screen_size s = query_screen();
    term_clear_screen();
    // The newest message shown is at the bottom and older ones go upwards. On 24 rows the messages
    // fill rows 21 up to 2, which makes 20, the same as recall_page.
    int drawn = 0;
    if (s.height > 4)
        for (; r.first + drawn < r.count && drawn < s.height - 4; drawn++)
            draw_message_row(r, r.first + drawn, s.height - 3 - drawn, s.width);
    char heading[96];
    format_to_buffer(heading, sizeof heading, "Message Recall (%d-%d of %d), Offset %d", r.first,
                     r.first + drawn - 1, r.count, r.shift);
    erase_and_draw_white_text(heading, 0, 0);
    erase_and_draw_white_text(recall_prompt, s.height - 1, 0);
    redraw_status_line();
}

// Edits a text on the bottom row; the text changes only when the edit is accepted.
bool ask_on_last_row(const char* prompt, char* text) {
    erase_and_draw_white_text(prompt, query_screen().height - 1, 0);
    // The edit works on a copy, so that ESC leaves the caller's text as it was.
    char edited[find_text_size];
    copy_bounded(edited, text, sizeof edited);
    if (!edit_text_field(edited, sizeof edited, handle_edit_key)) return false;
    copy_bounded(text, edited, find_text_size);
    return true;
}

// The first message older than the one shown first that holds the text; -1 when none.
int find_older_message(const recall_state& r) {
    // Starts one past the first message shown, so repeating '/' with the same text moves on to the
    // next match and doesn't find the same one again.
    for (int age = r.first + 1; age < r.count; age++)
        if (std::strstr(get_logged_message_text(age), r.find)) return age;
    return -1;
}

// One key of the recall; false when it leaves.
bool recall_key(recall_state& r, const term_event& event) {
    uint8_t key = pressed_key(event);
    const screen_size s = query_screen();
    // A tap in the lower half goes to newer messages and one in the upper half to older ones,
    // which matches the way the list is drawn.
    if (key == key_tap) key = event.row > s.height / 2 ? 'n' : 'p';
    // Compared after the switch: a key that should move the list but didn't rings the bell, as
    // does an unknown key.
    const int before = r.first;
    bool quiet = false;  // keys that never ring
    // Moves by the full step or not at all: with 50 messages and first at 40, a step of 20 changes
    // nothing and the bell rings. The newer step below is cut short at 0 instead.
    auto older = [&r](int step) {
        if (r.first + step < r.count) r.first += step;
    };
    auto newer = [&r](int step) { r.first = r.first > step ? r.first - step : 0; };
    switch (key) {
        case key_escape:
            return false;
        case '/':
            if (!ask_on_last_row("Find: ", r.find)) {
                quiet = true;
                break;
            }
            // Copied before the search, so matches already on the screen are marked even when no
            // older message holds the text.
            copy_bounded(r.show, r.find, sizeof r.show);
            if (const int found = find_older_message(r); found >= 0) r.first = found;
            break;
        case '4':
            // Shifts by half the screen width, 40 columns on an 80-column screen, and stops at 0.
            r.shift = r.shift > s.width / 2 ? r.shift - s.width / 2 : 0;
            quiet = true;
            break;
        case '6':
            r.shift += s.width / 2;
            quiet = true;
            break;
        case '=':
            ask_on_last_row("Show: ", r.show);
            quiet = true;
            break;
        case 'p':
        case ' ':
        case 0x10:  // ^P
            older(recall_page);
            break;
        case '+':
            older(recall_half_page);
            break;
        case '\n':
        case '\r':
        case '8':
            older(1);
            break;
        case 'n':
        case 0x0E:  // ^N
            newer(recall_page);
            break;
        case '-':
            newer(recall_half_page);
            break;
        case '2':
            newer(1);
            break;
        default:
            break;
    }
    if (!quiet && r.first == before) ring_error_bell(nullptr);
    return true;
}

}  // namespace

void cmd_character_description() {
    const text_canvas canvas = character_dump_canvas();
    // Tested before the guard is made, so without a canvas the screen and buttons aren't touched.
    if (!canvas.cells) return;
    full_screen screen(dump_prompt, dump_buttons, static_cast<int>(std::size(dump_buttons)));
    const int count = rebuild_dump(canvas);
    int top = 0, shift = 0;
    for (;;) {
        draw_dump_page(canvas, top, shift);
        term_event event{};
        read_input_event(&event);
        const uint8_t key = pressed_key(event);
        const int height = query_screen().height;
        if (key == key_escape) break;
        switch (key) {
            case ' ': {
                // A page is the height less two rows, 22 on a 24-row screen. With 60 lines and top
                // at 30, next would be 52 but is held at 60 - 24 + 2 = 38, which puts the last
                // line at the foot of the page. A dump shorter than a page gives a negative value,
                // so top becomes 0.
                int next = top + height - 2;
                if (next > count - height + 2) next = count - height + 2;
                top = next > 0 ? next : 0;
                break;
            }
            case '-':
                // Goes back only half a page, 11 lines on 24 rows, while space goes forward a
                // whole one.
                top = top > (height - 2) / 2 ? top - (height - 2) / 2 : 0;
                break;
            case 'c':
                ask_character_name();
                // The canvas still holds the text built before the prompt, so it is built again
                // for the next drawing.
                rebuild_dump(canvas);
                break;
            case 'f':
                write_dump_file(canvas, count);
                break;
            case key_arrow_down:
            case key_tap:
                // Stops once the last line is on the page, the same end that space keeps to.
                if (top + height - 2 < count) top++;
                break;
            case key_arrow_up:
                if (top > 0) top--;
                break;
            case key_arrow_left:
                if (shift > 0) shift--;
                break;
            case key_arrow_right:
                if (shift < dump_widest_shift) shift++;
                break;
            default:
                ring_error_bell(nullptr);
                break;
        }
        // Done before the next drawing clears the screen, so that a message raised by the key
        // isn't lost unseen.
        flush_message_line();
    }
}

void cmd_show_previous_message() {
    // The eight extra characters leave room for the "> " put before the message.
    char text[line_buffer_width + 8];
    format_to_buffer(text, sizeof text, "> %s", get_logged_message_text(0));
    // The whole row is erased first, since a short message would leave the end of a longer text
    // standing behind it.
    term_erase_cells(0, 0, query_screen().width);
    term_put_text_at(0, 0, -1, get_logged_message_colour(0), text);
}

void cmd_show_previous_messages() {
    full_screen screen(recall_prompt, recall_buttons, static_cast<int>(std::size(recall_buttons)));
    screen.leave_status_line_on();
    recall_state r{};
    // Counted once, before the loop, so the numbering in the heading and the limit for older
    // messages stay the same while the recall is open.
    r.count = count_logged_messages();
    for (;;) {
        draw_recall(r);
        term_event event{};
        read_input_event(&event);
        if (!recall_key(r, event)) break;
    }
}

void cmd_enter_pref_line() {
    char line[text_field_columns + 1] = "";
    if (!ask_text("Pref: ", line, sizeof line)) return;
    // The line is applied from a copy, so the refusal can quote it exactly as typed even if
    // applying it changes the text.
    char applied[sizeof line];
    copy_bounded(applied, line, sizeof applied);
    if (apply_pref_line(applied) != 0) show_message_formatted("The preference line \"%s\" was refused.", line);
}
