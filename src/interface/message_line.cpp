/*
 * Prints messages on the term's top line, side by side while they fit, and asks with "-more-"
 * before the line is reused. message_line_shown and message_line_column record whether the line is
 * in use and where the next text goes. Under the easy-more option an overflow starts queued mode
 * instead: messages are logged but not drawn until show_unseen_messages lists them from the log
 * and ends that mode. Saving or restoring the screen flushes the line first.
 */
#include "interface/message_line.h"

#include <cstdarg>
#include <cstring>

#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/options.h"

uint8_t message_line_shown = 0;
int32_t message_line_column = 0;
uint8_t sound_enabled = 0;
void (*sound_hook)(int type) = nullptr;

namespace {

const char illegal_more_answer[] = "Illegal response to a 'more' prompt!";

// Options count as off until the options record exists, so messages work before that.
bool option_set(int number) { return options && option_on(number); }

int line_width() { return current_term ? current_term->width : 80; }

bool is_more_answer(const term_event& e, bool taps_only_by_kind) {
    if (!(e.kind & (event_key | event_pointer))) return false;
    switch (e.key) {
        case '\n': case '\r': case key_escape: case ' ': return true;
        // With taps_only_by_kind set, key_tap has to come from a pointer event; otherwise a key
        // event with that code passes too.
        case key_tap: return !taps_only_by_kind || (e.kind & event_pointer);
        default: return false;
    }
}

// Waits for an accepted answer to a "-more-" or "-end-" prompt and returns it.
term_event wait_for_more_answer(bool taps_only_by_kind) {
    for (;;) {
        term_event e{};
        read_input_event(&e);
        // Quick messages accept whatever event arrives, so the returned key may be a command,
        // which show_unseen_messages passes on.
        if (option_set(opt_quick_messages) || is_more_answer(e, taps_only_by_kind)) return e;
        ring_error_bell(illegal_more_answer);
    }
}

void more_prompt(int column, bool even_with_easy_more) {
    if (option_set(opt_easy_more) && !even_with_easy_more) return;
    term_put_text_at(column, 0, -1, more_prompt_colour, "-more-");
    // Under auto-more the prompt is drawn and wiped at once, without waiting.
    if (!option_set(opt_auto_more)) wait_for_more_answer(false);
    term_erase_cells(0, 0, 255);
}

// The rightmost space at a column from `from` to `to`, else `fallback`.
int find_split(const char* text, int from, int to, int fallback) {
    // Searching from the right keeps the line as full as possible.
    for (int x = to; x >= from; x--)
        if (text[x] == ' ') return x;
    return fallback;
}

}  // namespace

void play_message_sound(int type) {
    if (sound_enabled && sound_hook) sound_hook(type);
}

void show_message(const char* text) { show_typed_message(message_type_generic, text); }

void show_message_formatted(const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    vstrnfmt(buf, sizeof buf, format, args);
    va_end(args);
    show_typed_message(message_type_generic, buf);
}

void show_message_with_sound(int type, const char* text) {
    play_message_sound(type);
    show_typed_message(type, text);
}

void show_message_with_sound_formatted(int type, const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    vstrnfmt(buf, sizeof buf, format, args);
    va_end(args);
    show_message_with_sound(type, buf);
}

void show_more_prompt(int column) { more_prompt(column, false); }

void flush_message_line() {
    if (message_line_shown && message_line_column > 0) {
        show_more_prompt(message_line_column);
        // The line is marked free even when an option made the prompt return without a key.
        message_line_shown = 0;
    }
    message_line_column = 0;
}

// A null text is a request to flush the line. Other texts are logged while a character is in play,
// and drawn if they are short enough and neither auto-more nor queued mode is on.
void show_typed_message(int type, const char* text) {
    int w = line_width();
    int column = message_line_shown ? message_line_column : 0;
    if (!message_line_shown) message_line_column = 0;
    size_t length = text ? std::strlen(text) : 0;
    bool easy = option_set(opt_easy_more);

    // Eight cells stay free for the prompt: at width 80, a text of 33 at column 40 would end at
    // 73, past 72, and forces a flush. Without easy-more, a long text on an empty line skips this
    // and is split below.
    if ((column > 0 || easy) && (!text || column + static_cast<long>(length) > w - 8)) {
        bool was_queued = messages_queued != 0;
        if (easy && text && !was_queued) {
            messages_queued = 1;
            // Marked before log_message runs, so the message that overflowed becomes the first
            // unseen one.
            if (message_log) message_log->message_first_unseen = message_log->message_next;
        }
        // A flush request always asks for the key.
        more_prompt(column, easy && !text && column > 0 && !was_queued);
        message_line_column = 0;
        if (!(easy && !was_queued && column == 0 && text)) message_line_shown = 0;
    }
    if (!text) return;

    if (character_in_play()) log_message(text, type);
    player->subwindow_flags |= window_messages;
    if (length > message_shown_longest) return;  // logged, never drawn
    if (option_set(opt_auto_more) || messages_queued) {
        process_window_flags();
        return;
    }

    uint8_t colour = get_message_type_colour(type);
    char buf[1024];
    // The split loop writes blanks into the text, so it works on a copy.
    copy_bounded(buf, text, sizeof buf);
    char* part = buf;
    int n = static_cast<int>(std::strlen(part));
    int limit = w - 8 < 2 ? 2 : w - 8;  // a narrow term still moves on
    while (n > limit) {
        int split = find_split(part, w / 2, limit - 1, limit);
        if (split < 2) split = limit;
        term_put_text_at(0, 0, split, colour, part);
        show_more_prompt(split + 1);
        // The next part starts on the last character already drawn, blanked to indent the
        // continuation. With a split at 60 it starts at offset 59, so a split below 2 would never
        // advance.
        part[split - 1] = ' ';
        part += split - 1;
        n -= split - 1;
    }
    term_put_text_at(message_line_column, 0, -1, colour, part);
    message_line_shown = 1;
    // The extra cell separates this message from the next.
    message_line_column += n + 1;
}

void show_unseen_messages(bool with_command_prompt) {
    message_log_record* log = message_log;
    if (!log) return;
    if (!option_set(opt_easy_more)) {
        // Without easy-more, messages don't wait for this listing, so the log is marked as seen.
        log->message_first_unseen = log->message_next;
        return;
    }
    if (!messages_queued) return;
    bool something_to_show = log->message_first_unseen != message_none_unseen &&
                             log->message_first_unseen != log->message_next;
    term_event answer{};
    bool answered = false;
    if (something_to_show && character_in_play()) {
        int w = current_term->width, h = current_term->height;
        // The page's last row depends on the height: 8 for a term of 10 lines, 9 for 12 to 23, and
        // 11 for 24.
        int row_limit = h < 12 ? h - 2 : h < 24 ? 9 : h / 2 - 1;
        if (!option_set(opt_bottom_status)) row_limit--;
        save_screen();
        term_erase_cells(0, 1, 255);
        int row = message_line_shown ? 0 : 1;
        int column = 0;
        term_erase_cells(0, row, 255);
        while (log->message_first_unseen != log->message_next) {
            int slot = log->message_first_unseen;
            uint8_t colour = get_message_type_colour(get_message_type_by_slot(slot));
            char buf[1024];
            copy_bounded(buf, get_message_text_by_slot(slot), sizeof buf);
            const char* part = buf;
            int n = static_cast<int>(std::strlen(part));
            // A message that won't fit beside the previous one starts a new row.
            if (column > 0 && (column + n > w || n > w - 1)) {
                term_erase_cells(0, ++row, 255);
                column = 0;
            }
            while (n > w - 1) {
                int split = find_split(part, w / 2, w - 2, w - 1);
                if (split < 1) split = w - 1;
                term_put_text_at(0, row, split, colour, part);
                term_erase_cells(split, row, 255);
                term_erase_cells(0, ++row, 255);
                part += split;
                n -= split;
            }
            term_put_text_at(column, row, -1, colour, part);
            term_put_text_at(column + n, row, 1, colour, " ");
            column += n + 1;
            // The log is a ring, so the slot after the last one is 0. Moving on before the prompt
            // marks this message as seen even if the user stops here.
            log->message_first_unseen = static_cast<uint16_t>((slot + 1) % message_slot_count);

            bool done = log->message_first_unseen == log->message_next;
            if (row < row_limit && !done) continue;
            // The prompt goes below the text, or over the bottom line when there is no row left.
            int prompt_row = row + 1 < h ? row + 1 : h - 1;
            term_erase_cells(0, prompt_row, 255);
            term_put_text_at(0, prompt_row, -1, more_prompt_colour, done ? "-end-" : "-more-");
            answer = wait_for_more_answer(true);
            answered = true;
            restore_screen();
            // Space pages on; another answer ends the listing even with messages left. The screen
            // is already restored here, so going on needs a new save to pair with the next
            // restore.
            if (answer.key != ' ' || done) break;
            save_screen();
            row = 0;
            column = 0;
            term_erase_cells(0, row, 255);
        }
    }
    // Queued mode ends even when nothing could be shown, so later messages are drawn again.
    messages_queued = 0;
    message_line_shown = 0;
    message_line_column = 0;
    term_erase_cells(0, 0, 255);
    if (with_command_prompt && answered) {
        term_put_text_at(0, 0, -1, colour_white, "Command:");
        bool plain = answer.key == '\n' || answer.key == '\r' || answer.key == key_escape ||
                     answer.key == ' ' || answer.key == key_tap;
        // A key that doesn't merely dismiss the prompt is kept as a command, which run_menu feeds
        // back into the input.
        if (!plain) player->queued_command = answer.key;
    }
}

// Counts saved screens not yet restored; the two functions below have to be called in pairs.
int16_t screen_cover_depth = 0;

void save_screen() {
    // Pending text gets its prompt before the screen is saved, so it isn't part of the saved copy
    // as an unanswered line.
    flush_message_line();
    term_push_screen();
    screen_cover_depth++;
}

void restore_screen() {
    // Flushing has to precede the pop, which would wipe messages printed since the save.
    flush_message_line();
    term_pop_screen();
    screen_cover_depth--;
}
