/*
 * Ends a game, from the last pending work to the closed score file. end_current_game opens the
 * file into the shared score_file_handle, takes the dead or the saved branch, and closes it, so
 * the score steps of both branches run with it open. The death branch depends on its order: the
 * winner's screen rewrites player fields that the tombstone prints and the score entry follows,
 * and the possessions are identified before the menu can list or examine them. The menu then loops
 * until the player confirms quitting, and saves the character on the way out.
 */
#include "screens/death_screen.h"

#include <cstdio>
#include <cstring>

#include "data/chosen_records.h"
#include "data/player_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "data/startup.h"
#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "foundation/clock.h"
#include "game/save_command.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/flavours.h"
#include "objects/inventory_lists.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/object_core.h"
#include "objects/object_names.h"
#include "objects/store_record.h"
#include "savefile/savefile.h"
#include "screens/bones.h"
#include "screens/character_sheet.h"
#include "screens/object_info.h"
#include "screens/notes.h"
#include "interface/options.h"
#include "screens/pictures.h"
#include "screens/scores.h"
#include "screens/screen_commands.h"

namespace {

// Left edge of the text on the stone; with 31 characters a line covers columns 11 to 41.
constexpr int tombstone_column = 11;
// Twelve objects take the labels a) to l) and rows 2 to 13, below the caption on row 0.
constexpr int home_page_size = 12;
constexpr const char* menu_keys[2] = {
    "['a' to add a notes file comment, 'c' for a character dump, 't' for scores]",
    "['i' for character info, 'm' for messages, 'x' to examine items, or ESC]"};
// Shorter wording of the same two lines for the small screen, where they start at column 0 instead
// of 2.
constexpr const char* small_menu_keys[2] = {"['a' add to notes file,'c' chardump,'t' scores]",
                                            "['i' info, 'm' messages, 'x' items, or ESC]"};

bool small_screen() { return small_screen_flag != 0; }

// Waits for one event. Anything that is not a key comes back as 0, which is neither Escape nor a
// menu letter: a pause simply goes on and the menu draws itself again.
uint8_t read_key_or_zero() {
    term_event event{};
    read_input_event(&event);
    return (event.kind & event_key) ? event.key : 0;
}

// The labels and keys are parallel arrays of at least count entries. The earlier buttons go first,
// so each screen ends up with just its own set.
void set_key_buttons(const char* const* labels, const uint8_t* keys, int count) {
    remove_all_key_buttons();
    for (int i = 0; i < count; i++) add_key_button(labels[i], keys[i]);
    redraw_status_line();
}

// Prefers the record already linked to the player, and otherwise looks the class up in the table
// once its index is below the record count. The result can be null; both callers then print empty
// text.
const p_class* class_record() {
    if (player_class_record) return player_class_record;
    if (p_class_table && limits && player->class_index < limits->p_class_count)
        return &p_class_table[player->class_index];
    return nullptr;
}

// Each title lasts five levels: levels 1 to 5 give title 0, level 6 gives 1, level 27 gives 26 / 5
// = 5. The result is held within the title table, so levels past its last band keep the last
// title. Winners skip the table, even when there is no class record.
const char* class_title() {
    if (player->game_won || player->character_level > player_level_max) return "Magnificent";
    const p_class* record = class_record();
    if (!record) return "";
    int title = (player->character_level - 1) / 5;
    if (title < 0) title = 0;
    if (title >= class_title_count) title = class_title_count - 1;
    return get_record_text(data_p_class, record->titles[title]);
}

// The text comes back padded to the full 31 columns, so drawing it also blanks whatever the
// picture had in that part of the row.
void draw_tombstone_text(int row, const char* text) {
    char centred[tombstone_text_width + 1];
    centre_tombstone_text(centred, sizeof centred, text);
    term_put_text_at(tombstone_column, row, -1, colour_white, centred);
}

// The range includes first but not end, and a slot whose kind is 0 counts as empty.
bool any_object_in(int first, int end) {
    if (!inventory) return false;
    for (int slot = first; slot < end; slot++)
        if (inventory[slot].kind) return true;
    return false;
}

// One listing of the item prompt's kind on a clear screen, with its caption; false on ESC.
bool show_listing(void (*list)(), const char* caption) {
    term_clear_screen();
    item_filter_accept_all = 1;
    list();
    // Drawn after the list, so that the caption is what remains on row 0.
    erase_and_draw_white_text(caption, 0, 0);
    return read_key_or_zero() != key_escape;
}

// Steps through the stock twelve at a time: 30 objects make pages starting at 0, 12 and 24, the
// last with six lines. A count of 0 draws nothing and waits for no key.
void show_home_pages(const object* stock, int count) {
    for (int first = 0, page = 1; first < count; first += home_page_size, page++) {
        term_clear_screen();
        for (int k = 0; k < home_page_size && first + k < count; k++) {
            const object& obj = stock[first + k];
            char label[8], name[object_name_size];
            std::snprintf(label, sizeof label, "%c) ", 'a' + k);
            term_put_text_at(4, k + 2, -1, colour_white, label);
            describe_object(name, &obj, 1, 3);
            // The mask keeps the colour index within 0 to 127.
            term_put_text_at(7, k + 2, -1, object_class_colours[obj.tval & 0x7F], name);
        }
        char caption[64];
        std::snprintf(caption, sizeof caption, "Your home contains (page %d): -more-", page);
        erase_and_draw_white_text(caption, 0, 0);
        read_key_or_zero();
    }
}

// Works on three levels: the kind becomes aware, this object becomes known, and the flag marks it
// fully known, which is what show_object_info tests before it lists abilities. Empty slots are
// left alone.
void reveal(object* obj) {
    if (!obj->kind) return;
    mark_kind_aware(obj);
    mark_object_known(obj);
    obj->ident |= ident_fully_known;
}

// After the score: looks back over the character until the player quits.
void run_death_menu() {
    static const char* const labels[] = {"ESC", "x", "m", "i", "t", "c", "a"};
    static const uint8_t keys[] = {key_escape, 'x', 'm', 'i', 't', 'c', 'a'};
    flush_message_line();
    for (;;) {
        // The prompts and buttons are set again on each pass, because the commands below may
        // replace them; show_death_info, for one, installs its own pair.
        int column = small_screen() ? 0 : 2;
        term_put_text_at(column, 21, -1, colour_white, small_screen() ? small_menu_keys[0] : menu_keys[0]);
        term_put_text_at(column, 22, -1, colour_white, small_screen() ? small_menu_keys[1] : menu_keys[1]);
        set_key_buttons(labels, keys, 7);
        switch (read_key_or_zero()) {
            case key_escape:
                // A refusal leaves only the switch, so the loop goes round and the menu stays.
                if (!ask_yes_no("Do you want to quit? ")) break;
                // A failed save is reported and flushed so that the player sees it, but the menu
                // returns either way.
                if (!save_character_file()) {
                    show_message("death save failed!");
                    flush_message_line();
                }
                return;
            case 'a':
                cmd_take_notes();
                break;
            case 'c':
                cmd_character_description();
                flush_message_line();
                break;
            case 'i':
                // The sheet and listings erase the screen, so the tombstone is saved first and put
                // back afterwards.
                save_screen();
                show_death_info();
                restore_screen();
                break;
            case 'm':
                save_screen();
                cmd_show_previous_messages();
                buttons_on_status_line = 0;  // the recall leaves them for the map view
                restore_screen();
                break;
            case 't':
                save_screen();
                show_top_scores();
                restore_screen();
                break;
            case 'x':
                examine_item_at_death();
                break;
            default:
                break;
        }
    }
}

}  // namespace

void end_current_game() {
    handle_pending_updates();
    flush_message_line();
    request_input_discard();
    screen_cover_depth = 1;
    char path[path_size];
    score_file_path(path, sizeof path);
    // The handle is shared with the score routines and must stay open across both branches; after
    // the close it goes back to -1, so no stale handle is left behind.
    score_file_handle = open_raw_file(path, 1);
    if (player->character_dead) {
        show_death_screens();
    } else {
        // A living character is saved before the prompt, so the answer affects only the preview:
        // Escape skips it, and any other key or event shows it.
        cmd_save_game();
        draw_white_text_at("Press Return (or Escape).", 0, 40);
        if (read_key_or_zero() != key_escape) show_score_preview();
    }
    close_raw_file(score_file_handle);
    score_file_handle = -1;
}

void show_death_screens() {
    request_input_discard();
    if (options && option_on(opt_easy_more)) show_unseen_messages(false);
    remove_all_key_buttons();
    buttons_on_status_line = 0;

    // Written before the winner's screen changes the depth, level, experience, gold and cause of
    // death, so the bones step works from the values the game ended with.
    write_bones_file();
    if (player->game_won) show_winner_screen();

    // Read before the tombstone and the identification, so the score entry gets this moment
    // however long those take. draw_tombstone reads the clock for itself.
    uint32_t death_time = read_clock_seconds(nullptr);
    draw_tombstone();
    reveal_all_possessions();
    record_death_score(death_time);
    request_input_discard();
    run_death_menu();
}

// Splits the spare columns around the text, with any odd one on the right: 5 characters give 13
// left and 13 right, 6 give 12 and 13, and empty text gives 15 and 16. strnlen stops at 31, so
// longer text gets no padding and is cut by the precision.
void centre_tombstone_text(char* buffer, size_t size, const char* text) {
    int length = static_cast<int>(strnlen(text, tombstone_text_width));
    int left = tombstone_text_width / 2 - length / 2;
    int right = tombstone_text_width - left - length;
    std::snprintf(buffer, size, "%*s%.*s%*s", left, "", length, text, right, "");
}

void draw_tombstone() {
    uint32_t now = read_clock_seconds(nullptr);
    term_clear_screen();
    char path[path_size];
    join_path(path, sizeof path, lib_file_dir, small_screen() ? "dead_s.txt" : "dead.txt");
    // The picture goes up first, because the lines below are written over it.
    draw_picture_file(path);

    const p_class* record = class_record();
    char text[160];
    draw_tombstone_text(6, options ? options->character_name : "");
    draw_tombstone_text(7, "the");
    draw_tombstone_text(8, class_title());
    draw_tombstone_text(10, record ? get_record_name(data_p_class, record->name) : "");
    std::snprintf(text, sizeof text, "Level: %d", player->character_level);
    draw_tombstone_text(11, text);
    std::snprintf(text, sizeof text, "Exp: %ld", static_cast<long>(player->experience_points));
    draw_tombstone_text(12, text);
    std::snprintf(text, sizeof text, "AU: %ld", static_cast<long>(player->gold_pieces));
    draw_tombstone_text(13, text);
    std::snprintf(text, sizeof text, "Killed on Level %d", player->current_depth);
    draw_tombstone_text(14, text);
    // The precision limits how much of the field is read, so a cause that fills it needs no
    // terminator.
    std::snprintf(text, sizeof text, "by %.*s.", cause_of_death_size, player->cause_of_death);
    draw_tombstone_text(15, text);
    // Keeps at most the first 24 characters of the formatted time, which fit within the 31
    // columns.
    std::snprintf(text, sizeof text, "%-.24s", format_clock_time(&now));
    draw_tombstone_text(17, text);
}

// Retires the winner before anything is drawn: the tombstone will then read "Killed on Level 0"
// and "by Ripe Old Age.", and drained experience and level return to their best values.
void show_winner_screen() {
    player->current_depth = 0;
    copy_bounded(player->cause_of_death, "Ripe Old Age", sizeof player->cause_of_death);
    player->experience_points = player->peak_experience;
    player->character_level = player->highest_level;
    player->gold_pieces += 10000000;

    static const struct {
        int row, column;
        const char* text;
    } crown[] = {
        {1, 34, "#"},
        {2, 32, "#####"},
        {3, 34, "#"},
        {4, 28, ",,,  $$$  ,,,"},
        {5, 24, ",,=$   \"$$$$$\"   $=,,"},
        {6, 22, ",$$        $$$        $$,"},
        {7, 22, "*>         <*>         <*"},
        {8, 22, "$$         $$$         $$"},
        {9, 22, "\"$$        $$$        $$\""},
        {10, 23, "\"$$       $$$       $$\""},
        {11, 24, "*#########*#########*"},
        {12, 24, "*#########*#########*"},
        {15, 26, "Veni, Vidi, Vici!"},
        {16, 21, "I came, I saw, I conquered!"},
    };
    term_clear_screen();
    // The table lists row before column, while the terminal call takes the column first.
    for (const auto& line : crown) term_put_text_at(line.column, line.row, -1, colour_white, line.text);
    char hail[64];
    // A sex index outside the table falls back to entry 0.
    const char* title = sex_table[player->sex_index < sex_count ? player->sex_index : 0].winner_title;
    std::snprintf(hail, sizeof hail, "All Hail the Mighty %s!", title);
    term_put_text_at(22, 17, -1, colour_white, hail);
    request_input_discard();
    pause_at_row(23);
}

void reveal_all_possessions() {
    if (inventory)
        for (int slot = 0; slot < inventory_size; slot++) reveal(&inventory[slot]);
    // Starts at 0 and is filled in by home_stock; the home loop runs only over that many objects.
    int count = 0;
    object* home = home_stock(&count);
    for (int i = 0; i < count; i++) reveal(&home[i]);
    // The bonuses are worked out again at once, with the objects now known, before the score is
    // recorded.
    player->update_flags |= update_bonuses;
    handle_pending_updates();
}

void show_death_info() {
    static const char* const labels[] = {"ESC", "Continue"};
    static const uint8_t keys[] = {key_escape, 'q'};
    show_character_sheet(0);
    term_put_text_at(0, 23, -1, colour_white, "Hit any key to see more information (ESC to abort): ");
    set_key_buttons(labels, keys, 2);
    if (read_key_or_zero() == key_escape) return;
    // The range is tested first, so an empty group shows no page and asks for no key. Escape at a
    // page that was shown ends the whole tour, not just that page.
    if (any_object_in(slot_weapon, inventory_size) && !show_listing(list_equipment_for_prompt, "You are using: -more-"))
        return;
    if (any_object_in(0, slot_weapon) && !show_listing(list_pack_for_prompt, "You are carrying: -more-")) return;
    int count = 0;
    const object* home = home_stock(&count);
    show_home_pages(home, count);
}

void examine_item_at_death() {
    player->item_list_shown = 1;
    int slot = 0;
    if (!prompt_item(&slot, "Examine which item? ", "You have nothing to examine.",
                     item_prompt_equipment | item_prompt_pack))
        return;
    // The slot comes from the prompt and is checked against the inventory before it is used as an
    // index.
    if (!inventory || slot < 0 || slot >= inventory_size) return;
    object* obj = &inventory[slot];
    // Set before the display, which lists the abilities only of fully known objects.
    obj->ident |= ident_fully_known;
    save_screen();
    show_object_info(obj, 1);
    restore_screen();
}
