/*
 * Lets the player spend a free specialty slot, or view abilities when there is none to spend. The
 * command asks which is wanted; learning finds an empty entry, then a menu is built from the
 * specialties the class still allows. The menu works in row numbers, which the shared
 * specialty_menu_rows array turns back into specialty numbers, so the array must stay unchanged
 * from the opening of the menu until the choice is stored. Learning also takes over the status
 * line's buttons and must hand them back.
 */
#include "game/specialty_learning.h"

#include "data/flag_names.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "game/specialties.h"
#include "game/specialty_names.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/menu.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "screens/abilities_menu.h"
#include "screens/notes.h"

// Filled by collect_learnable_specialties; only the first specialty_menu_row_count entries are
// current.
int specialty_menu_rows[specialty_menu_row_limit];
int specialty_menu_row_count = 0;

namespace {

// Learning fills only the first nine entries; a tenth is kept for what a save holds.
constexpr int learnable_slots = learned_specialty_max - 1;
constexpr int description_column = 3;

char tag_of_row(const menu*, int row) { return specialty_menu_tag(row); }
int validity_of_row(const menu*, int row) {
    return specialty_menu_row_valid(row) ? menu_row_selectable : menu_row_unselectable;
}
void display_row(const menu*, int row, bool at_cursor, int screen_row, int column, int width) {
    show_specialty_row(row, at_cursor, screen_row, column, width);
}

void buttons_back_on_status_line() {
    buttons_on_status_line = 1;
    redraw_status_line();
}

}  // namespace

// Rebuilds the list from nothing, in rising number order, so row numbers from an earlier call no
// longer hold.
int collect_learnable_specialties() {
    specialty_menu_row_count = 0;
    for (int number = 0; number < no_specialty; number++)
        if (can_learn_specialty(number)) specialty_menu_rows[specialty_menu_row_count++] = number;
    return specialty_menu_row_count;
}

char specialty_menu_tag(int row) { return static_cast<char>('a' + row); }

bool specialty_menu_row_valid(int) { return true; }

void show_specialty_row(int row, bool at_cursor, int screen_row, int column, int width) {
    // Rows past the current count may still hold numbers from a longer earlier list, so they are
    // not drawn.
    if (row < 0 || row >= specialty_menu_row_count) return;
    int number = specialty_menu_rows[row];
    term_erase_cells(column, screen_row, width);
    term_put_text_at(column, screen_row, width, at_cursor ? colour_light_green : colour_green,
                     specialty_display_names[number]);
    // Only the row under the cursor brings up a description, so one text is written per cursor
    // position.
    if (!at_cursor || !current_term) return;
    // The text starts below the list: with five rows it goes on screen row 7. When the terminal
    // has no such row it is left out.
    int description_row = specialty_menu_row_count + 2;
    if (description_row >= current_term->height) return;
    int kept_column = 0, kept_row = 0;
    // Writing the description moves the cursor and needs its own text_indent for wrapped lines.
    // Both are shared with other drawing code, so the old values are put back afterwards.
    term_query_cursor(&kept_column, &kept_row);
    term_move_cursor(description_column, description_row);
    int kept_indent = text_indent;
    text_indent = description_column;
    emit_text_to_screen(colour_light_blue, specialty_descriptions[number]);
    text_indent = kept_indent;
    term_move_cursor(kept_column, kept_row);
}

// On true, *out_row is an index into specialty_menu_rows, not a specialty number. On false it is
// left untouched.
bool choose_specialty(int* out_row) {
    int count = collect_learnable_specialties();
    if (!count) {
        show_message("No specialties available.");
        buttons_back_on_status_line();
        return false;
    }
    save_screen();
    char title[96];
    const char* form = small_screen_flag ? "(Specialties: %c-%c, ESC) Gain which (%d left)? "
                                         : "(Specialties: %c-%c, ESC=exit) Gain which specialty (%d available)? ";
    // The last tag follows from the count: five choices read a-e. The count is above zero here, so
    // count - 1 is a real row.
    format_to_buffer(title, sizeof title, form, 'a', specialty_menu_tag(count - 1), player->free_specialty_slots);
    static const menu_row_kind kind{0, tag_of_row, validity_of_row, display_row, nullptr};
    menu gain{};
    gain.title = title;
    gain.default_count = count;
    const screen_region whole_screen{0, 0, 0, 0};
    setup_menu(&gain, lookup_menu_skin(menu_skin_scroll), &kind, &whole_screen);
    int cursor = 0;
    bool chosen = false;
    for (;;) {
        term_event event = run_menu(&gain, &cursor, 0);
        // Any event other than a selection closes the menu with nothing chosen.
        if (!(event.kind & event_select)) break;
        if (event.index < 0 || event.index >= count) continue;
        // Answering no goes round the loop again with the cursor kept, so the player can pick
        // another row or leave.
        if (ask_yes_no("Are you sure? ")) {
            *out_row = event.index;
            chosen = true;
            break;
        }
    }
    restore_screen();
    return chosen;
}

void learn_specialty() {
    // Finds the first empty entry, so a gap is filled before later ones. The free slot count is
    // not tested here; cmd_specialties does that before calling.
    int slot = 0;
    while (slot < learnable_slots && player->learned_specialties[slot] != no_specialty) slot++;
    if (slot == learnable_slots) {
        show_message("Maximum specialties known.");
        return;
    }
    // Turned off while the menu is up; the call at the end turns them on again whether or not a
    // specialty was gained.
    buttons_on_status_line = 0;
    bottom_row_buttons_left = 0;
    int row = 0;
    if (choose_specialty(&row)) {
        // The row is translated at once, while the list built for the menu still stands.
        int number = specialty_menu_rows[row];
        player->learned_specialties[slot] = static_cast<uint8_t>(number);
        player->free_specialty_slots--;
        // The earlier count is brought level with the new one, so the two do not differ because of
        // this purchase.
        player->previous_free_specialty_slots = player->free_specialty_slots;
        char note[80];
        format_to_buffer(note, sizeof note, "Gained the %s specialty.", specialty_display_names[number]);
        add_note(note, player->current_depth, note_kind_specialty, player->character_level);
        // A specialty can bear on several derived values, so all of these are marked for
        // recalculation and not worked out on the spot.
        player->update_flags |= update_bonuses | update_light_radius | update_hit_points | update_mana |
                                update_specialties;
        player->redraw_flags |= redraw_specialties;
    }
    buttons_back_on_status_line();
}

void cmd_specialties() {
    // With nothing to spend there is no question to ask, and the command goes straight to the
    // list.
    if (player->free_specialty_slots <= 0) {
        list_player_abilities();
        return;
    }
    add_key_button("l", 'l');
    add_key_button("v", 'v');
    redraw_status_line();
    uint8_t key = 0;
    for (;;) {
        term_event event{};
        ask_event("View abilities or Learn specialty (l/v/ESC)?", &event);
        key = event.key;
        // Other keys repeat the question; only escape or one of the two letters, in either case,
        // ends it.
        if (key == key_escape || key == 'l' || key == 'L' || key == 'v' || key == 'V') break;
    }
    // The buttons go before the choice is acted on, so they do not linger under the screens that
    // follow, and escape clears them too.
    remove_key_button('l');
    remove_key_button('v');
    redraw_status_line();
    if (key == 'l' || key == 'L') learn_specialty();
    else if (key == 'v' || key == 'V') list_player_abilities();
}
