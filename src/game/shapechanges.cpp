/*
 * Changes the player's shape, and runs the menu that lays a temporary elemental brand on the
 * weapon. A shapechange stores the index, tells the player and raises flags, leaving the
 * recalculation and redrawing to whoever handles them. The brand menu offers the first rows of a
 * fixed table, as many as the level allows. Its callbacks report a choice through a file-level
 * flag, which the opening function clears before the menu runs and reads after it.
 */
#include "game/shapechanges.h"

#include "effects/item_magic.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/menu.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/screen.h"

// Indexed directly by shape_index, so the order must follow the shape numbers.
const char* const shape_names[shape_count] = {
    "",    "mouse",    "ferret",  "hound", "gazelle", "lion", "elder treant",
    "bat", "werewolf", "vampire", "wyrm",  "bear",
};

// The order matters: the menu shows the first rows only, so a low level gets fire, then cold, acid
// and lightning as it rises.
const temporary_brand_row temporary_brand_table[temporary_brand_count] = {
    {"Fire Brand", attack_brand_fire},
    {"Cold Brand", attack_brand_cold},
    {"Acid Brand", attack_brand_acid},
    {"Elec Brand", attack_brand_lightning},
};

void set_player_shape(int shape) {
    // The range is tested before the cast to uint8_t, which would otherwise wrap a bad number into
    // a different shape.
    if (shape < shape_normal || shape >= shape_count) return;
    player->shape_index = static_cast<uint8_t>(shape);
    player->update_flags |= update_bonuses;
    if (shape == shape_normal) {
        show_message("You return to your normal form.");
    } else {
        show_message_formatted("You assume the form of a %s.", shape_names[shape]);
        show_message("Your equipment merges into your body.");
    }
    player->update_flags |= update_mana;
    player->redraw_flags |= redraw_shape;
}

int temporary_brand_rows(int character_level) {
    constexpr int first_level = 27, levels_a_row = 7, base_level = 20;
    // This also keeps the result from going negative: level 5 would give -15 / 7, which is -2.
    // From there on level 27 gives 7 / 7 = 1, level 40 gives 20 / 7 = 2, and level 55 would give 5
    // but is held to the table's four.
    if (character_level < first_level) return 0;
    int rows = (character_level - base_level) / levels_a_row;
    return rows < temporary_brand_count ? rows : temporary_brand_count;
}

namespace {

// Set by apply_temporary_brand and read by choose_temporary_brand once the menu has closed.
bool brand_chosen;

char tag_of_row(const menu*, int row) { return brand_menu_tag(row); }
void display_row(const menu*, int row, bool at_cursor, int screen_row, int column, int width) {
    show_brand_row(row, at_cursor, screen_row, column, width);
}
bool select_row(int key, void*, int row) { return apply_temporary_brand(key, row); }

}  // namespace

char brand_menu_tag(int row) { return static_cast<char>('a' + row); }

void show_brand_row(int row, bool at_cursor, int screen_row, int column, int width) {
    if (row < 0 || row >= temporary_brand_count) return;
    term_erase_cells(column, screen_row, width);
    term_put_text_at(column, screen_row, width, at_cursor ? colour_light_blue : colour_white,
                     temporary_brand_table[row].text);
}

bool apply_temporary_brand(int key, int row) {
    // Returning false leaves the brand and brand_chosen as they were, so the left arrow can reach
    // this handler without choosing the row.
    if (key == key_arrow_left || row < 0 || row >= temporary_brand_count) return false;
    set_temporary_weapon_brand(static_cast<int>(temporary_brand_table[row].brand), temporary_brand_turns);
    brand_chosen = true;
    return true;
}

bool choose_temporary_brand() {
    int rows = temporary_brand_rows(player->character_level);
    if (!rows) return false;
    save_screen();
    static const menu_row_kind kind{0, tag_of_row, nullptr, display_row, select_row};
    menu brands{};
    brands.title = "Choose a temporary elemental brand";
    brands.default_count = rows;
    const screen_region region{small_screen_flag ? 0 : 15, 1, 48, rows + 2};
    setup_menu(&brands, lookup_menu_skin(menu_skin_scroll), &kind, &region);
    // Cleared for each menu, since a choice made in an earlier one would otherwise still count
    // when this one is cancelled.
    brand_chosen = false;
    int cursor = 0;
    run_menu(&brands, &cursor, 0);
    restore_screen();
    return brand_chosen;
}
