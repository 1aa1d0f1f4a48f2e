/*
 * Lets the player pick a spell from a book, either from a drawn menu or by typing a letter at a
 * prompt, and lets a book be read without picking. A choice starts with the range of spell entries
 * the book covers, and every row or letter is an offset from the first of them. The menu's drawing
 * callback gets its facts from one shared state record, which must be filled before the menu runs.
 * The flag item_list_shown on the player switches between menu and prompt. Browsing runs through
 * the same choice with the verb "browse", and the screen and the item filter are put back on the
 * way out.
 */
#include "game/spell_books.h"

#include <cctype>
#include <cstring>

#include "data/chosen_records.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "game/specialties.h"
#include "game/spell_info.h"
#include "game/spell_names.h"
#include "game/spell_power.h"
#include "game/tracking.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/menu.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/object_record.h"

namespace {

// Prompts are cut to this width.
constexpr size_t prompt_size = 79;
// Left indent for the wrapped lines of a description. show_spell_row sets it just while it prints
// one.
constexpr int description_indent = 3;

// What the open spell menu shows.
struct spell_menu_state {
    // Index in the class's spell array of the spell on row 0, so row r shows entry first + r.
    int first;
    // Number of rows. It also fixes where the description goes, right below the last row.
    int count;
    uint8_t title_colour;
    bool browsing;
};
// Filled by spell_menu before the menu runs and read by show_spell_row, because the row callback
// is handed just the row and its place. There is one copy, so two spell menus cannot be open at
// once. It starts with a count of 0, which makes show_spell_row draw nothing.
spell_menu_state open_menu{};

char tag_of_row(const menu*, int row) { return spell_menu_tag(row); }
int validity_of_row(const menu*, int row) {
    return spell_menu_row_valid(row) ? menu_row_selectable : menu_row_unselectable;
}
void display_row(const menu* m, int row, bool at_cursor, int screen_row, int column, int) {
    show_spell_row(m, row, at_cursor, screen_row, column);
}
const menu_row_kind spell_row_kind{0, tag_of_row, validity_of_row, display_row, nullptr};

// The tests run from the highest bound down, so the first hit is the strongest label. A bonus of 5
// gives no label, 6 to 10 the plain one, 11 to 16 the one with "!!", and 17 or more the one with
// asterisks.
const char* empowered_prefix() {
    int bonus = spell_power_bonus();
    if (bonus > 16) return "(**Empowered**) ";
    if (bonus > 10) return "(Empowered!!) ";
    if (bonus > 5) return "(Empowered) ";
    return "";
}

// False for an empty range, so choose_spell refuses a book without spells unless it is browsing.
bool any_spell_reached(int first, int count) {
    for (int i = 0; i < count; i++)
        if (spell_level_reached(first + i)) return true;
    return false;
}

}  // namespace

char spell_menu_tag(int row) { return static_cast<char>('a' + row); }

// Rows of spells above the player's level can be selected too. choose_spell does the refusing, so
// that it can tell the player why.
bool spell_menu_row_valid(int) { return true; }

// Works for the menu that open_menu describes. The numbers fill 12 cells ("%2d %4d %3d%%"), which
// is why the info text starts at column + 42, right after the numbers at column + 30.
void show_spell_row(const menu*, int row, bool at_cursor, int screen_row, int column) {
    if (row < 0 || row >= open_menu.count) return;
    const int entry = open_menu.first + row;
    const magic_spell& spell = player_magic_record->spells[entry];
    spell_row_look look;
    look_of_spell_row(&look, entry, open_menu.title_colour);
    char text[64];
    term_erase_cells(column, screen_row, 255);
    format_to_buffer(text, sizeof text, "%-30s", spell_name_of(spell.spell_number));
    term_put_text_at(column, screen_row, -1, look.name_colour, text);
    format_to_buffer(text, sizeof text, "%2d %4d %3d%%", spell.level, spell.mana, spell_fail_chance(entry));
    term_put_text_at(column + 30, screen_row, -1, colour_white, text);
    term_put_text_at(column + 42, screen_row, -1, look.text_colour, look.text);
    if (!open_menu.browsing || !at_cursor || !current_term) return;
    // The description below the list, two rows at most.
    const int below = open_menu.count + 3;
    // Starts three cells left of the row text, but not left of the screen edge. With 8 spells the
    // list covers rows 3 to 10 and the description gets rows 11 and 12.
    const int from = column >= 3 ? column - 3 : 0;
    for (int y = below; y < below + 2 && y < current_term->height; y++) term_erase_cells(from, y, 255);
    // Tested after the erase, so moving the cursor from a known spell to one that is too difficult
    // removes the old description instead of leaving it there.
    if (!spell_level_reached(entry) || below >= current_term->height) return;
    // The description moves the terminal cursor and changes the shared text_indent. Both are put
    // back so that the menu code goes on as if nothing had been printed.
    int kept_column = 0, kept_row = 0;
    term_query_cursor(&kept_column, &kept_row);
    term_move_cursor(column + 2, below);
    const int kept_indent = text_indent;
    text_indent = description_indent;
    emit_text_to_screen(colour_light_blue, spell_description_of(spell.spell_number));
    text_indent = kept_indent;
    term_move_cursor(kept_column, kept_row);
}

// Has three ways to give no spell: 0 when the book cannot be read at all, key_escape for a book
// with no entries or a menu that was left, and '*' to switch to the prompt.
int spell_menu(const char* prompt, int tval, int sval, bool browsing) {
    int first = 0, count = 0;
    if (!book_entry_range(tval, sval, &first, &count)) return 0;
    if (!count) return key_escape;
    // Must come before run_menu, whose row drawing reads it.
    open_menu = {first, count, book_title_colour(tval, sval), browsing};
    save_screen();
    erase_and_draw_white_text(prompt, 0, 0);
    const int left = small_screen_flag ? 0 : 12;
    draw_spell_list_heads(tval, sval, 1, left);
    // The rows and the description below them start clean of the map.
    for (int y = 3; y < count + 5; y++) term_erase_cells(left, y, 255);
    // The list starts at row 3, under the title on row 1 and the headings on row 2. show_spell_row
    // counts on that 3 when it places the description, so the two must change together.
    const screen_region region{small_screen_flag ? 0 : 15, 3, 60, count};
    menu list{};
    list.default_count = count;
    setup_menu(&list, lookup_menu_skin(menu_skin_scroll), &spell_row_kind, &region);
    int cursor = 0;
    int result = key_escape;
    for (;;) {
        term_event event = run_menu(&list, &cursor, event_key);
        // Leaves result at key_escape, the value it was given before the loop.
        if (event.kind & (event_escape | event_back | event_stop)) break;
        int row = -1;
        if (event.kind & event_select) row = event.index;
        else if ((event.kind & event_key) && event.key == ' ') row = cursor;
        else if ((event.kind & event_key) && event.key == '*' && !browsing) {
            result = '*';
            break;
        }
        // While browsing, a selected row is ignored and the menu runs again, so the player can
        // walk through the descriptions until leaving.
        if (row >= 0 && row < count && !browsing) {
            result = 'a' + row;
            break;
        }
    }
    release_menu_filter(&list);
    restore_screen();
    return result;
}

bool choose_spell(int* out, const char* verb, int tval, int sval) {
    int first = 0, count = 0;
    // Worked out before the repeat check, because a repeated entry is accepted only if it lies in
    // this book.
    const bool readable = book_entry_range(tval, sval, &first, &count);
    int32_t repeated = 0;
    // A repeated command hands back the entry index chosen last time. It is checked against the
    // book and the player's level again, and dropped if it no longer fits, after which the player
    // is asked as usual.
    if (pull_repeat_value(&repeated)) {
        if (readable && repeated >= first && repeated < first + count && spell_level_reached(repeated)) {
            *out = repeated;
            return true;
        }
        drop_repeat_value();
    }
    const bool browsing = std::strcmp(verb, "browse") == 0;
    const char* prefix = empowered_prefix();
    *out = -2;
    // Browsing is let through even when each spell is still too difficult, since reading needs no
    // level.
    if (!readable || (!browsing && !any_spell_reached(first, count))) return false;
    *out = -1;
    if (option_on(opt_show_lists)) player->item_list_shown = 1;
    const char* word = realm_word(tval);
    const char last = static_cast<char>('a' + (count ? count - 1 : 0));
    char list_prompt[prompt_size], hide_prompt[prompt_size];
    format_to_buffer(list_prompt, sizeof list_prompt, "(%^ss %c-%c, *=List, ESC=exit) %s%^s which %s? ", word, 'a',
                     last, prefix, verb, word);
    format_to_buffer(hide_prompt, sizeof hide_prompt, "(%^ss %c-%c, *=Hide, ESC=exit) %s%^s which %s? ", word, 'a',
                     last, prefix, verb, word);
    const char* browse_prompt = "(Browsing) Choose a spell, or ESC: ";
    add_key_button("*", '*');
    redraw_status_line();
    int chosen = -1;
    for (;;) {
        int key = 0;
        if (browsing || player->item_list_shown) {
            key = spell_menu(browsing ? browse_prompt : hide_prompt, tval, sval, browsing);
            if (!key) break;  // a book of another realm
        } else {
            uint8_t asked = 0;
            key = ask_key(list_prompt, &asked) ? asked : key_escape;
        }
        if (key == ' ' || key == '*' || key == '?') {
            // In browsing, spell_menu answers just 0 or key_escape, so this switch belongs to the
            // other verbs. The flag lives on the player and keeps its value after the choice ends.
            player->item_list_shown = !player->item_list_shown;
            continue;
        }
        if (key == key_escape) break;
        // A capital letter asks for confirmation first: 'C' picks the third spell but shows its
        // mana and fail chance before it counts. Answering no returns to the choice.
        const bool confirm = std::isupper(key);
        key = std::tolower(key);
        if (key < 'a' || key > last) {
            ring_error_bell("Illegal spell choice!");
            continue;
        }
        const int entry = first + (key - 'a');
        // A letter outside the book asks again, but a spell above the player's level ends the
        // whole choice with out at -1.
        if (!spell_level_reached(entry)) {
            ring_error_bell("Illegal spell choice!");
            show_message_formatted("You may not %s that %s.", verb, word);
            break;
        }
        if (confirm) {
            const magic_spell& spell = player_magic_record->spells[entry];
            char question[prompt_size];
            format_to_buffer(question, sizeof question, "%^s %s (%d mana, %d%% fail)? ", verb,
                             spell_name_of(spell.spell_number), spell.mana, spell_fail_chance(entry));
            if (!ask_yes_no(question)) continue;
        }
        chosen = entry;
        break;
    }
    // Each way out of the loop passes here, so the '*' button added above is taken off once.
    remove_key_button('*');
    redraw_status_line();
    if (chosen < 0) return false;
    *out = chosen;
    push_repeat_value(chosen);
    return true;
}

// A null object and a book that covers no entries are both refused, so callers can pass the result
// of a lookup straight in.
bool is_readable_book(const object* obj) {
    int first = 0, count = 0;
    return obj && book_entry_range(obj->tval, obj->sval, &first, &count) && count > 0;
}

void show_probing_help() {
    save_screen();
    term_clear_screen();
    // text_indent is shared by all screen text, so it is kept here and put back before the wait
    // for a key.
    const int kept_indent = text_indent;
    text_indent = 5;
    term_move_cursor(5, 1);
    emit_text_to_screen(colour_light_blue, "Warrior Pseudo-Probing Ability:");
    emit_text_to_screen(colour_white, "\n\n\n");
    emit_text_to_screen(colour_white,
                        "Warriors learn to probe monsters at level 35.  This costs nothing except a full turn.  "
                        "When you reach this level, type 'm', and target the monster you would like to learn more "
                        "about.  This reveals the monster's race, approximate HPs, and basic resistances.  Be "
                        "warned:  the information given is not always complete...");
    emit_text_to_screen(colour_white, "\n\n\n");
    emit_text_to_screen(colour_white, "    (Press any key to continue.)");
    text_indent = kept_indent;
    term_event event{};
    read_input_event(&event);
    restore_screen();
}

void cmd_browse_book() {
    const int tval = player_magic_record ? player_magic_record->book_tval : 0;
    const spell_realm* realm = find_spell_realm(tval);
    if (!realm) {
        if (player_has_specialty(specialty_probe)) show_probing_help();
        else show_message("You cannot read books!");
        return;
    }
    // The filter is global and stays set during browsing, so each return below has to clear it or
    // later item prompts would still offer just books.
    item_filter_hook = is_readable_book;
    int item = 0;
    if (!take_command_item(&item, realm->browse_prompt, realm->browse_nothing, item_prompt_pack | item_prompt_floor)) {
        item_filter_hook = nullptr;
        return;
    }
    // An object chosen beforehand need not be a book the player can read.
    const object* book = item_index_object(item);
    if (!is_readable_book(book)) {
        item_filter_hook = nullptr;
        show_message(realm->browse_nothing);
        return;
    }
    const int sval = book->sval;
    track_object_kind(book->kind);
    handle_pending_updates();
    save_screen();
    player->item_list_shown = 1;
    int entry = 0;
    // choose_spell gives false once the browsing menu is left, which ends the loop. A true answer
    // can come just from a repeated entry, and then the list is opened after all.
    while (choose_spell(&entry, "browse", tval, sval)) {
    }
    item_filter_hook = nullptr;
    restore_screen();
}
