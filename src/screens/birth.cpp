/*
 * Takes a new character from an empty record to a town with stocked stores. create_character wipes
 * the record, runs the steps, then writes the birth note and sets up artifacts, kit and stores.
 * The steps form a small state machine: run_birth_steps holds the current step, and the answer of
 * a screen selects the next one, forward, back or to the start. The wipe must come before the
 * steps, because they fill the record it clears.
 */
#include "screens/birth.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "data/chosen_records.h"
#include "data/player_records.h"
#include "effects/status_line.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/clock.h"
#include "game/game_state.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/prompts.h"
#include "interface/screen_text.h"
#include "objects/store_record.h"
#include "objects/store_upkeep.h"
#include "screens/birth_body.h"
#include "screens/birth_menus.h"
#include "screens/birth_stats.h"
#include "objects/random_artifacts.h"
#include "interface/options.h"

char notes_opening_line[notes_opening_line_size] = "";

namespace {

// The values matter: run_birth_steps adds 2 to the result of the stats screens, so -1 leads to the
// menus, 0 to the stats again and 1 to the name.
constexpr int step_menus = 1;
constexpr int step_stats = 2;
constexpr int step_name = 3;
constexpr int step_confirm = 4;
constexpr int step_done = 5;
constexpr int first_turnovers = 10;

int bottom_row() { return current_term->height - 1; }

// Returns the step to go to next: Escape gives the name, capital 'S' the menus, and any other
// event, not only a key, completes the birth.
int confirm_character() {
    const char* prompt = small_screen_flag ? "['ESC' step back, 'S' restart, any key continue]"
                                           : "['ESC' to step back, 'S' to restart, any other key to continue]";
    show_birth_stage_sheet();
    const int width = current_term->width;
    term_erase_cells(0, bottom_row() - 2, width);
    // Centred by length: the 63-character prompt on 80 columns starts at column 40 - 31 = 9.
    term_put_text_at(width / 2 - static_cast<int>(std::strlen(prompt)) / 2, bottom_row() - 1, -1, colour_white,
                     prompt);
    term_erase_cells(0, bottom_row(), width);
    remove_all_key_buttons();
    add_key_button("Continue", 'q');
    add_key_button("ESC", key_escape);
    add_key_button("S", 'S');
    draw_status_line();
    term_event event;
    read_input_event(&event);
    remove_all_key_buttons();
    draw_status_line();
    erase_rows_from(23);
    if (event.kind & event_escape || ((event.kind & event_key) && event.key == key_escape)) return step_name;
    if ((event.kind & event_key) && event.key == 'S') return step_menus;
    return step_done;
}

}  // namespace

void run_birth_steps() {
    // A reused dead character keeps sex, race and class, so the menus are skipped at first; 'S' at
    // the confirmation still reaches them.
    int step = reuse_dead_character ? step_stats : step_menus;
    while (step != step_done) {
        switch (step) {
            case step_menus:
                show_birth_instructions();
                step = step_stats;
                break;
            case step_stats: {
                const int result = roller_choice == roller_point_based ? buy_stats_with_points()
                                                                        : run_auto_roller(roller_choice == roller_autoroller);
                step = result + 2;
                break;
            }
            case step_name:
                term_erase_cells(0, bottom_row(), current_term->width);
                step = ask_character_name() ? step_confirm : step_stats;
                break;
            default:
                step = confirm_character();
                break;
        }
    }
}

void create_character() {
    // Read before the steps, so the note carries the time creation began, however long the player
    // takes.
    uint32_t now = read_clock_seconds(nullptr);
    clear_player_record(!reuse_dead_character);
    run_birth_steps();
    // The class's chest record too, as a loaded character has it.
    point_player_records();

    const char* clock_text = format_clock_time(&now);
    char date[16];
    // In the ctime layout, offset 4 holds month and day in six characters and offset 22 the last
    // two digits of the year.
    format_to_buffer(date, sizeof date, "%-.6s %-.2s", clock_text + 4, clock_text + 22);
    format_to_buffer(notes_opening_line, sizeof notes_opening_line,
                     "Began the quest to kill the Shadow Tyrant on %s\n", date);

    generate_random_artifacts();
    for (const char* line : {" ", "  ", "====================", "  ", " "}) log_message(line, message_type_generic);
    if (option_on(opt_easy_more)) {
        show_message(" ");
        flush_message_line();
    }
    give_starting_kit();
    // The home is reset but gets no stock here, and the black market waits until the other stores
    // have had their ten rounds.
    for (int store = 0; store < store_count; store++) {
        reset_store(store);
        if (store == store_black_market || store == store_home) continue;
        for (int i = 0; i < first_turnovers; i++) turn_over_stock(store);
    }
    for (int i = 0; i < first_turnovers; i++) turn_over_stock(store_black_market);
}
