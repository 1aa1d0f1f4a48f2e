/*
 * Fills in a new character's six stats, by point buying or by dice, and lets the player keep or
 * reject the result. run_auto_roller asks for minimums if needed, rolls through roll_base_stats
 * and hands the outcome to accept_roll, whose 2 sends it round again. buy_stats_with_points is the
 * other route and loops over one set of chosen values. Both write unadjusted stats to player and
 * call refresh_new_character before the sheet is drawn, so that its derived figures match.
 * rolled_stats holds the adjusted values compared with the minimums, and previous_character the
 * one roll kept for swapping.
 */
#include "screens/birth_stats.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "data/chosen_records.h"
#include "effects/stat_values.h"
#include "effects/status_line.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/command_input.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/pending_work.h"
#include "interface/screen_text.h"
#include "screens/birth_body.h"
#include "screens/character_sheet.h"
#include "screens/help_viewer.h"

// Total cost of a value, not the price of its last step, indexed by the value minus 10: 15 costs
// 11 and 16 costs 16, so that step takes 5 points.
const int point_cost_table[point_buy_highest - point_buy_lowest + 1] = {0, 1, 2, 4, 7, 11, 16, 22, 30};
// Holds a real roll only after save_previous_character; accept_roll offers the swap once it has
// saved one.
previous_character_record previous_character;
int32_t autoroller_roll_limit = autoroller_roll_cap;

namespace {

constexpr uint8_t key_backspace = 8;
constexpr uint8_t key_delete = 127;
// The last cell is left for the cursor, so at most 8 characters are typed, which with the ending
// zero fit stat_minimum_text_size.
constexpr int minimum_field_width = 9;

const char* const stat_labels[stat_count] = {"STR: ", "INT: ", "WIS: ", "DEX: ", "CON: ", "CHR: "};

int bottom_row() { return current_term->height - 1; }

// The key of a key or escape event; 0 for any other event.
uint8_t event_key_of(const term_event& e) {
    // Escape is tested first, since an escape event need not carry a key code.
    if (e.kind & event_escape) return key_escape;
    return (e.kind & event_key) ? e.key : 0;
}

uint8_t read_event_key() {
    term_event e;
    read_input_event(&e);
    return event_key_of(e);
}

void put_text(int column, int row, uint8_t colour, const char* text) {
    term_put_text_at(column, row, -1, colour, text);
}

void put_formatted_stat(int column, int row, uint8_t colour, int value) {
    char text[stat_text_size];
    format_stat_value(value, text);
    put_text(column, row, colour, text);
}

void set_buttons(std::initializer_list<std::pair<const char*, uint8_t>> buttons) {
    for (const auto& [label, key] : buttons) add_key_button(label, key);
}

void remove_buttons(std::initializer_list<uint8_t> keys) {
    for (uint8_t key : keys) remove_key_button(key);
}

// A minimum as its text shows it: the number before the slash plus the number after it,
// each part counting 0 when missing.
int read_minimum_text(const char* text, int tenths_after_slash) {
    // The second argument is a divisor that picks the scale. For "18/50", 1 gives 18 + 50 = 68,
    // the way stats are stored here, and 10 gives 18 + 5 = 23, the scale edit_stat_minimum counts
    // in. An empty text gives 0.
    int value = std::atoi(text);
    if (const char* slash = std::strchr(text, '/')) value += std::atoi(slash + 1) / tenths_after_slash;
    return value;
}

// The minimums the player types; -1 (back to the menus) or 0 (start the step again) when
// escaped, 1 when all six are set.
int ask_stat_minimums(int16_t minimums[stat_count]) {
    remove_all_key_buttons();
    set_buttons({{"ESC", key_escape}, {"Return", '\r'}, {"+", '+'}, {"-", '-'}});
    draw_status_line();
    static const char* const advice[] = {
        "The auto-roller will automatically ignore",       "characters which do not meet the minimum values",
        "for any stats specified below.  Note that stats", "are not independent, so it is not possible to",
        "get perfect (or even high) values for all",       "your stats.",
    };
    const int advice_column = small_screen_flag ? 0 : 5;
    for (int i = 0; i < 6; i++) put_text(advice_column, 3 + i, colour_white, advice[i]);
    put_text(2, 10, colour_white, "Enter minimum values or");
    put_text(2, 11, colour_white, "+ to increase, - to decrease: ");

    int16_t maximum[stat_count], suggested[stat_count];
    for (int s = 0; s < stat_count; s++) {
        // The three dice of a stat plus 5 give 8 to 17, so these are the highest and lowest
        // adjusted values a roll can reach. The lowest is offered as the minimum to edit.
        maximum[s] = add_stat_bonus(17, birth_stat_bonus(s));
        suggested[s] = add_stat_bonus(8, birth_stat_bonus(s));
        char limit[24], line[48];
        // Above 18 the stored value is 18 plus the part after the slash, so 68 is shown as 18/50.
        if (maximum[s] <= 18)
            format_to_buffer(limit, sizeof limit, "(Max of %2d):", maximum[s]);
        else
            format_to_buffer(limit, sizeof limit, "(Max of 18/%02d):", maximum[s] - 18);
        format_to_buffer(line, sizeof line, "%-5s%-20s", stat_labels[s], limit);
        put_text(15, 12 + s, colour_white, line);
    }
    // s moves on only after an accepted value, so a minimum above the stat's maximum asks for the
    // same stat again, with the suggestion restored.
    for (int s = 0; s < stat_count;) {
        term_move_cursor(40, 12 + s);
        char text[stat_minimum_text_size];
        if (suggested[s] <= 18)
            format_to_buffer(text, sizeof text, "%2d", suggested[s]);
        else
            format_to_buffer(text, sizeof text, "18/%02d", suggested[s] - 18);
        // Escape at the first stat leaves for the menus; at a later one it restarts the step and
        // the minimums typed so far are lost.
        if (!edit_stat_minimum(text, suggested[s])) return s == 0 ? -1 : 0;
        const int value = read_minimum_text(text, 1);
        if (value > maximum[s]) continue;
        // An empty text or a negative number becomes 0, in effect no minimum.
        minimums[s] = static_cast<int16_t>(value > 0 ? value : 0);
        s++;
    }
    remove_buttons({key_escape, '+', '-', '\r'});
    draw_status_line();
    return 1;
}

// One stat's success rate and the roll count, as the rolling shows them.
void show_rolling_state(int e, const int32_t successes[stat_count], int32_t rolls) {
    for (int s = 0; s < stat_count; s++) {
        put_formatted_stat(e + 24, 3 + s, colour_light_green, rolled_stats[s]);
        char text[24];
        if (!successes[s]) {
            put_text(e + 13, 3 + s, colour_red, "(NONE)");
            continue;
        }
        // Tenths of a percent, rounded down: 37 successes in 1200 rolls give 30, shown as 3.0%. At
        // the cap of 1000000 rolls the product is at most 1000000000, which still fits a 32-bit
        // long.
        const long rate = successes[s] * 1000L / rolls;
        format_to_buffer(text, sizeof text, "%3d.%d%%", static_cast<int>(rate / 10), static_cast<int>(rate % 10));
        put_text(e + 13, 3 + s, rate < 100 ? colour_yellow : colour_light_green, text);
    }
    char count[24];
    format_to_buffer(count, sizeof count, "%10ld", static_cast<long>(rolls));
    put_text(e + 20, 10, colour_white, count);
}

// Rolls until every minimum is met, the roll limit is reached, or a key or tap stops it.
void roll_until_minimums(const int16_t minimums[stat_count], int32_t successes[stat_count], int32_t* rolls) {
    const int e = small_screen_flag ? 10 : 42;
    term_clear_screen();
    put_text(e + 5, 2, colour_white, " Limit");
    put_text(e + 13, 2, colour_white, "  Freq");
    put_text(e + 24, 2, colour_white, "  Roll");
    for (int s = 0; s < stat_count; s++) {
        put_text(e, 3 + s, colour_white, stat_labels[s]);
        put_formatted_stat(e + 5, 3 + s, colour_light_blue, minimums[s]);
    }
    put_text(e + 13, 10, colour_white, "Round:");
    put_text(e + 13, 12, colour_white, "(Hit ESC to stop)");
    // rolls carries on from earlier calls in the same step, so the limit and the rates cover
    // rerolls too; start lets each call show its own first rolls.
    const int32_t start = *rolls;
    for (;;) {
        roll_base_stats();
        ++*rolls;
        // The limit is tested before the tally, so the roll that reaches it is left out of the
        // success counts and is the one offered, whether or not it meets the minimums.
        if (*rolls >= autoroller_roll_limit) break;
        if (tally_stat_minimums(minimums, successes)) break;
        // The first 99 rolls of a call are each shown, later ones just when the count divides by
        // 25. Keys are looked at only on shown rolls, so a stop may have to wait for the next
        // multiple of 25.
        const bool every_25th = *rolls % 25 == 0;
        if (!every_25th && *rolls - start >= 100) continue;
        show_rolling_state(e, successes, *rolls);
        term_refresh();
        if (every_25th) term_request_action(term_action_sleep, 100);
        input_scan_mode = 1;
        if (wait_for_key_or_tap()) break;
    }
}

// Reroll, swap or accept the roll; the step's result, or 2 to roll again.
int accept_roll(bool autoroller, bool* have_previous) {
    for (;;) {
        // Done again on each pass because a swap changes the stats under the sheet.
        refresh_new_character();
        show_birth_stage_sheet();
        set_buttons({{"ESC", key_escape}, {"Enter", '\r'}, {"r", 'r'}});
        if (*have_previous) add_key_button("p", 'p');
        erase_rows_from(bottom_row() - 1);
        draw_status_line();
        char prompt[80];
        format_to_buffer(prompt, sizeof prompt, "['r' to reroll%s, or 'Enter' to accept]",
                         *have_previous ? ", 'p' for prev" : "");
        put_text(0, 0, colour_white, prompt);
        const uint8_t key = read_event_key();
        if (key == key_escape) {
            remove_buttons({'r', 'p'});
            // With the autoroller, 0 starts the step again at the minimums; without it there is
            // nothing to ask again, so -1 goes to the menus.
            return autoroller ? 0 : -1;
        }
        if (key == '\r' || key == '\n') {
            remove_buttons({key_escape, '\r', 'r', 'p'});
            draw_status_line();
            erase_rows_from(23);
            return 1;
        }
        if (key == 'r' || key == ' ') {
            remove_buttons({key_escape, '\r', 'r', 'p'});
            draw_status_line();
            // Must come before the caller rolls again, as the next roll overwrites these fields in
            // player.
            save_previous_character();
            *have_previous = true;
            return 2;
        }
        if (key == 'p' && *have_previous)
            swap_previous_character();
        else if (key == '?')
            cmd_help();
        else
            ring_error_bell("Illegal auto-roller command!");
    }
}

}  // namespace

int16_t add_stat_bonus(int value, int bonus) { return step_stat_value(value, bonus); }

int birth_stat_bonus(int stat) {
    // A race or class record that is not set adds 0, so this works before both are chosen.
    int bonus = 0;
    if (player_race_record) bonus += player_race_record->stat_adj[stat];
    if (player_class_record) bonus += player_class_record->stat_adj[stat];
    return bonus;
}

// Each stat takes one die each of 3, 4 and 5 sides plus 5, so 8 to 17. The whole set of dice is
// thrown again until its total is 43 to 53, which holds the six base stats together to between 73
// and 83 and shuts out very poor and very rich sets.
void roll_base_stats() {
    int dice[3 * stat_count];
    for (;;) {
        int sum = 0;
        for (int k = 0; k < 3 * stat_count; k++) {
            dice[k] = 1 + static_cast<int>(random_below(3 + k % 3));
            sum += dice[k];
        }
        if (sum >= 43 && sum <= 53) break;
    }
    for (int s = 0; s < stat_count; s++) {
        const int16_t value = static_cast<int16_t>(dice[3 * s] + dice[3 * s + 1] + dice[3 * s + 2] + 5);
        // player gets the value without race and class bonuses; the adjusted one goes to
        // rolled_stats, for the minimums and the rolling display.
        player->stat_peak[s] = player->stat_now[s] = value;
        rolled_stats[s] = step_stat_value(value, birth_stat_bonus(s));
    }
}

// Goes on after a miss, so each stat's success rate stays right even when the set as a whole
// fails.
bool tally_stat_minimums(const int16_t minimums[stat_count], int32_t successes[stat_count]) {
    int met = 0;
    for (int s = 0; s < stat_count; s++)
        if (rolled_stats[s] >= minimums[s]) {
            successes[s]++;
            met++;
        }
    return met == stat_count;
}

// process_update_flags must run before the copies: it brings the maximums up to date with the
// stats just written, and copying first would fill the gauges to the old ones.
void refresh_new_character() {
    player->update_flags |= update_bonuses | update_hit_points;
    process_update_flags();
    player->hit_points_now = player->hit_points_max;
    player->mana_now = player->mana_max;
}

void show_birth_stage_sheet() {
    if (small_screen_flag)
        show_birth_sheet();
    else
        show_character_sheet(0);
}

// Keeps the purchase in chosen and copies it to player at the top of each pass. A pass changes at
// most one stat by one, so a total over budget comes from the last increase, and one step back
// repairs it. With 18, 16 and 12 bought the cost is 30 + 16 + 2 = 48; raising the 12 to 13 makes
// 50, so it returns to 12 before the sheet is drawn.
int buy_stats_with_points() {
    int chosen[stat_count];
    for (int& value : chosen) value = point_buy_lowest;
    int current = 0;
    bool first_key = true;
    const int base = small_screen_flag ? 11 : 42;
    const int first_row = small_screen_flag ? 4 : 1;
    // Rolled once, ahead of the loop, so that changing a stat does not also change the age or the
    // history.
    roll_hit_point_table();
    roll_age_height_weight();
    build_background_history();
    for (;;) {
        int cost = 0;
        for (int s = 0; s < stat_count; s++) {
            player->stat_peak[s] = player->stat_now[s] = static_cast<int16_t>(chosen[s]);
            cost += point_cost_table[chosen[s] - point_buy_lowest];
        }
        if (cost > point_buy_budget) {
            ring_error_bell("Excessive stats!");
            chosen[current]--;
            continue;
        }
        // Unspent points become gold at 50 each: a cost of 40 gives (50 - 40) * 50 = 500, plus 50
        // when sex_index is 0. cost is at most 48 here, so the amount is never below 100.
        player->gold_pieces = (50 - cost) * 50 + (player->sex_index == 0 ? 50 : 0);
        refresh_new_character();
        show_birth_stage_sheet();

        // The prompt first: it clears its row, which holds the cost heading on a wide screen.
        char prompt[96];
        if (small_screen_flag) {
            format_to_buffer(prompt, sizeof prompt, "Cost %2d/%2d.  2/8 move, 4/6 modify, ENTER accept.", cost,
                             point_buy_budget);
            erase_and_draw_text(colour_violet, prompt, 0, 0);
        } else {
            format_to_buffer(prompt, sizeof prompt,
                             "Total Cost %2d/%2d.  Use 2/8 to move, 4/6 to modify, ENTER to accept.", cost,
                             point_buy_budget);
            erase_and_draw_white_text(prompt, 0, 0);
        }
        put_text(base + 32, first_row - 1, colour_white, "Cost");
        for (int s = 0; s < stat_count; s++) {
            char text[16];
            format_to_buffer(text, sizeof text, "%4d", point_cost_table[chosen[s] - point_buy_lowest]);
            put_text(base + 32, first_row + s, colour_white, text);
        }

        remove_all_key_buttons();
        erase_rows_from(bottom_row() - 1);
        set_buttons({{"Back", key_escape}, {"Done", '\r'}, {"Up", '8'}, {"Down", '2'}, {"Incr", '6'}, {"Decr", '4'}});
        draw_status_line();
        // Just right of the current stat's four-character cost.
        term_move_cursor(base + 36, first_row + current);
        const uint8_t key = read_event_key();
        if (key == key_escape) {
            remove_all_key_buttons();
            draw_status_line();
            // Escape as the first key goes back to the menus; after another key it restarts the
            // buying with each stat at 10.
            return first_key ? -1 : 0;
        }
        first_key = false;
        if (key == '\r' || key == '\n') {
            remove_all_key_buttons();
            draw_status_line();
            return 1;
        }
        switch (direction_from_key(key)) {
            case 8:
                // Adding stat_count - 1 avoids a negative remainder, so the first stat wraps to
                // the last: (0 + 5) % 6 = 5.
                current = (current + stat_count - 1) % stat_count;
                break;
            case 2:
                current = (current + 1) % stat_count;
                break;
            case 4:
                if (chosen[current] > point_buy_lowest) chosen[current]--;
                break;
            case 6:
                // Stays within the cost table; whether the points suffice is checked at the top of
                // the next pass.
                if (chosen[current] < point_buy_highest) chosen[current]++;
                break;
            default:
                break;
        }
    }
}

int run_auto_roller(bool autoroller) {
    term_clear_screen();
    int32_t successes[stat_count] = {};
    int32_t rolls = 0;
    int16_t minimums[stat_count] = {};
    if (autoroller) {
        const int asked = ask_stat_minimums(minimums);
        if (asked < 1) return asked;
    }
    bool have_previous = false;
    for (;;) {
        erase_rows_from(10);
        if (autoroller)
            roll_until_minimums(minimums, successes, &rolls);
        else
            roll_base_stats();
        // Drops pending input, so that the key that stopped the rolling is not also taken as the
        // answer to the roll.
        request_input_discard();
        // Done once for the roll on offer, not for each one the autoroller throws away.
        roll_hit_point_table();
        roll_age_height_weight();
        build_background_history();
        roll_starting_gold();
        const int result = accept_roll(autoroller, &have_previous);
        if (result != 2) return result;
    }
}

// Edits on a compressed scale where each step above 18 stands for ten points after the slash: a
// value of 68 (18/50) starts at 23, and '+' makes it 24, shown as 18/60. The text is read back
// into compressed after each key, so typed digits and the '+' and '-' keys can be mixed.
bool edit_stat_minimum(char* text, int value) {
    int compressed = value > 18 ? 18 + (value - 18) / 10 : value;
    // Nine steps above the suggestion: with no bonus that is 8 + 9 = 17, the best the dice can
    // give.
    const int most = compressed + 9;
    const int screen_width = small_screen_flag ? 48 : 80;
    int column = 0, row = 0;
    term_query_cursor(&column, &row);
    if (column < 0 || column >= screen_width) column = 0;
    int width = minimum_field_width;
    // At column 40 of a 48-column screen just 8 cells remain, so the field takes one character
    // fewer.
    if (column + width > screen_width) width = screen_width - column;
    if (static_cast<int>(std::strlen(text)) > width - 1) text[width > 0 ? width - 1 : 0] = '\0';
    term_erase_cells(column, row, width);
    put_text(column, row, colour_yellow, text);

    for (;;) {
        const int length = static_cast<int>(std::strlen(text));
        term_move_cursor(column + length, row);
        term_event e;
        read_input_event(&e);
        if (!(e.kind & (event_key | event_escape))) continue;
        const uint8_t key = event_key_of(e);
        bool finished = false, escaped = false;
        if (key == key_backspace || key == key_delete) {
            if (length) text[length - 1] = '\0';
        } else if (key == '\r' || key == '\n') {
            finished = true;
        } else if (key == key_escape) {
            text[0] = '\0';
            finished = escaped = true;
        } else if (key == '+' || key == '-') {
            compressed += key == '+' ? 1 : -1;
            if (compressed <= 18)
                format_to_buffer(text, stat_minimum_text_size, "%2d", compressed);
            else
                format_to_buffer(text, stat_minimum_text_size, "18/%01d0", compressed - 18);
        } else if ((char_bits(key) & char_printable) && length < width - 1) {
            text[length] = static_cast<char>(key);
            text[length + 1] = '\0';
        } else {
            ring_error_bell("Illegal edit key!");
        }
        // Over the top, the text is emptied and Enter is cancelled, so the field stays open;
        // compressed rests at the top, so a following '-' gives one below it. An escaped text is
        // already empty and reads as 0.
        compressed = read_minimum_text(text, 10);
        if (compressed > most) {
            compressed = most;
            text[0] = '\0';
            if (!escaped) finished = false;
        }
        term_erase_cells(column, row, width);
        put_text(column, row, colour_white, text);
        if (finished) return !escaped;
    }
}

void save_previous_character() {
    previous_character_record& kept = previous_character;
    kept.age_years = player->age_years;
    kept.weight_pounds = player->weight_pounds;
    kept.height_inches = player->height_inches;
    kept.social_rank = player->social_rank;
    kept.gold_pieces = player->gold_pieces;
    // One array is enough, as creation sets stat_peak and stat_now to the same values.
    std::memcpy(kept.stats, player->stat_peak, sizeof kept.stats);
    std::memcpy(kept.history_lines, player->history_lines, sizeof kept.history_lines);
}

void swap_previous_character() {
    // The copy comes first because save_previous_character overwrites the record with the
    // character on show. Two swaps in a row bring the same roll back. Hit points and mana follow
    // when accept_roll next refreshes.
    const previous_character_record kept = previous_character;
    save_previous_character();
    player->age_years = kept.age_years;
    player->weight_pounds = kept.weight_pounds;
    player->height_inches = kept.height_inches;
    player->social_rank = kept.social_rank;
    player->gold_pieces = kept.gold_pieces;
    std::memcpy(player->stat_peak, kept.stats, sizeof kept.stats);
    std::memcpy(player->stat_now, kept.stats, sizeof kept.stats);
    std::memcpy(player->history_lines, kept.history_lines, sizeof kept.history_lines);
}
