/*
 * Lists ability names on a cleared screen, specialties first, then class and race, and puts the
 * old screen back after one input event. The next free row is handed from group to group.
 */
#include "screens/abilities_stubs.h"

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "game/specialty_names.h"
#include "interface/input.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"

namespace {

// Draws the names of the bits set in the word from the first number; the next row.
int draw_ability_bits(uint32_t bits, int first, int row, int last_row) {
    // Bit 2 alone, starting on row 4, draws name first + 2 there and returns 5. Names past the
    // last row are dropped.
    for (int bit = 0; bit < 32 && row <= last_row; bit++)
        if (bits >> bit & 1) draw_text_at(colour_white, specialty_display_name(first + bit), row++, 0);
    return row;
}

}  // namespace

void list_player_abilities() {
    save_screen();
    term_clear_screen();
    // Without a terminal this is 0, which leaves room for one name.
    int last_row = current_term ? current_term->height - 1 : 0;
    int row = 0;
    for (uint8_t number : player->learned_specialties)
        if (number != no_specialty && row <= last_row) draw_text_at(colour_white, specialty_display_name(number), row++, 0);
    if (player_class_record) row = draw_ability_bits(player_class_record->specials, class_special_first, row, last_row);
    if (player_race_record) draw_ability_bits(player_race_record->specials, race_special_first, row, last_row);
    term_event event;
    // The event is not looked at; whatever arrives ends the list.
    read_input_event(&event);
    restore_screen();
}
