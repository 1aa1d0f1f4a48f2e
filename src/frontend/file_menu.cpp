/*
 * Draws the drop-down File menu over the main window, turns events into command ids and carries
 * the ids out. While the menu is open it swallows keys, text and clicks; choosing an item closes
 * it first and runs the command afterwards. handle_menu_command is the common end of the menu, key
 * scripts and command bar ids, and its cases test the game state themselves before acting. Open
 * and New end in start_game, which marks the game as running and hands control to launch_game.
 */
#include "frontend/file_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/startup.h"
#include "foundation/colour.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "frontend/command_bar.h"
#include "frontend/font_sizes.h"
#include "frontend/front_end.h"
#include "frontend/window_term.h"
#include "game/game_entry.h"
#include "game/save_command.h"
#include "interface/game_link.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/menu.h"
#include "interface/message_line.h"
#include "interface/screen.h"
#include "platform/files.h"
#include "screens/scores.h"

char user_data_folder[4096];

namespace {

struct file_menu_item {
    int id;  // 0 for a separator
    const char* label;
    char key;
    int underline;  // the character that the key underlines
};

// The order here is the order on screen, and the index is what the selection and the hit test use.
// Separators must keep id 0: drawing, clicks, arrows and letters recognise them by it.
const file_menu_item items[] = {
    {menu_exit, "Exit", 'x', 1},      {0, nullptr, 0, -1},        {menu_show_scores, "Show Scores", 'c', 5},
    {0, nullptr, 0, -1},              {menu_save, "Save", 's', 0}, {0, nullptr, 0, -1},
    {menu_open, "Open...", 'o', 0},   {menu_new, "New", 'n', 0},
};
constexpr int item_count = sizeof items / sizeof items[0];
// The longest label, "Show Scores", takes 11 cells, with one cell of margin on each side.
constexpr int menu_width_cells = 13;

bool dropped_down = false;
int selected = 0;
std::string open_answer;
bool has_open_answer = false;

constexpr char refusal[] = "You may not do that right now.";

// The drop-down's pixel rectangle, above the strip at the left.
void menu_rect(int* x, int* y, int* width, int* height) {
    // The 2 extra pixels are the border, one on each side: 8 by 16 cells give 13 * 8 + 2 = 106 by
    // 8 * 16 + 2 = 130 pixels. The top is held at 0 when there is too little room above the strip.
    const term_window& w = main_term_window;
    *width = menu_width_cells * w.cell_width + 2;
    *height = item_count * w.cell_height + 2;
    *x = w.border_left;
    *y = std::max(0, menu_strip_top() - *height);
}

// Gives the index of the item under a point, or -1 for the outside, the top and bottom border
// lines and separators. With the menu's top at 100 and 16-pixel cells, py 133 gives (133 - 100 -
// 1) / 16 = 2, "Show Scores".
int item_at(int px, int py) {
    int x, y, width, height;
    menu_rect(&x, &y, &width, &height);
    if (px < x || px >= x + width || py <= y || py >= y + height - 1) return -1;
    int i = (py - y - 1) / main_term_window.cell_height;
    return i < item_count && items[i].id ? i : -1;
}

void draw_menu() {
    const term_window& w = main_term_window;
    uint32_t paper = colour_ref_table[colour_dark] | 0xFF000000u;
    uint32_t border = colour_ref_table[colour_white];
    uint32_t highlight = colour_ref_table[colour_blue];
    int x, y, width, height;
    menu_rect(&x, &y, &width, &height);
    fill_frame_rect(x, y, width, height, border);
    // The first fill covers the whole rectangle; this smaller one leaves a one-pixel frame of it
    // showing.
    fill_frame_rect(x + 1, y + 1, width - 2, height - 2, paper);
    for (int i = 0; i < item_count; i++) {
        int row_y = y + 1 + i * w.cell_height;
        if (!items[i].id) {
            fill_frame_rect(x + 2, row_y + w.cell_height / 2, width - 4, 1, colour_ref_table[colour_slate]);
            continue;
        }
        uint32_t background = i == selected ? highlight : paper;
        fill_frame_rect(x + 1, row_y, width - 2, w.cell_height, background);
        int text_x = x + 1 + w.cell_width;
        draw_frame_text(text_x, row_y, items[i].label, colour_white, background);
        // The underline is a one-pixel line in the bottom row of the cell. It is drawn after the
        // text, so the text's background cannot cover it.
        fill_frame_rect(text_x + items[i].underline * w.cell_width, row_y + w.cell_height - 1, w.cell_width, 1,
                        colour_ref_table[colour_white]);
    }
    show_frame(false);
}

// Steps with wrap-around until an item is reached. Adding item_count keeps the remainder from
// going negative: up from 0 gives 7, "New", while down from 0 passes separator 1 and stops at 2.
void move_selection(int step) {
    for (int n = 0; n < item_count; n++) {
        selected = (selected + step + item_count) % item_count;
        if (items[selected].id) break;
    }
    draw_menu();
}

void choose(int index) {
    int id = items[index].id;
    // The menu must be closed before the command runs, because a command may read keys or start a
    // game, and an open menu would take those events for itself.
    close_file_menu();
    handle_menu_command(id);
}

void refuse() { show_warning(refusal); }

// A game counts as played only once its character is ready; until then there is nothing for Exit
// or closing the window to save.
bool playing() { return game_in_progress && character_ready; }

struct saved_games {
    std::vector<std::string> names;
};

bool collect_saved_game(const char* name, void* context) {
    size_t n = std::strlen(name);
    // The ending is compared without regard to case, and a file named just ".zq" is left out.
    if (n > 3 && compare_nocase(name + n - 3, ".zq") == 0)
        static_cast<saved_games*>(context)->names.emplace_back(name);
    return true;
}

// Asks for a saved game of the user data folder; false when none was chosen.
bool choose_saved_game(std::string* name) {
    // A prepared answer serves one Open only: the flag is cleared here, so the next Open shows the
    // list again. The name is not compared with the files in the folder.
    if (has_open_answer) {
        has_open_answer = false;
        *name = open_answer;
        return true;
    }
    saved_games games;
    platform_list_files(user_data_folder, collect_saved_game, &games);
    // Paired with restore_screen below; both branches must reach it, so neither returns early.
    save_screen();
    term_clear_screen();
    bool chosen = false;
    if (games.names.empty()) {
        term_put_text_at(0, 0, -1, colour_white, "There are no saved games.");
        term_put_text_at(0, 2, -1, colour_white, "[Press any key to continue]");
        term_refresh();
        read_input_char();
    } else {
        term_put_text_at(0, 0, -1, colour_white, "Open which saved game? (ESC to cancel)");
        std::vector<const char*> labels;
        // The labels point into the strings of games.names, which must stay unchanged until the
        // menu has run.
        for (const std::string& name : games.names) labels.push_back(name.c_str());
        menu m{};
        m.item_data = labels.data();
        m.default_count = static_cast<int>(labels.size());
        m.tag_chars = "abcdefghijklmnopqrstuvwxyz";
        screen_region region{0, 2, 0, 0};
        if (setup_menu_by_ids(&m, menu_skin_scroll, menu_kind_string_list, &region)) {
            int cursor = 0;
            term_event event = run_menu(&m, &cursor, event_select);
            // Leaving the menu without a selection keeps chosen false. The range test guards the
            // index into names.
            if ((event.kind & event_select) && cursor >= 0 && cursor < m.default_count) {
                *name = games.names[static_cast<size_t>(cursor)];
                chosen = true;
            }
        }
    }
    restore_screen();
    term_refresh();
    return chosen;
}

void start_game(bool new_game) {
    // Set before the launch, since menu commands that arrive during the game test this flag to
    // refuse Open and New.
    game_in_progress = 1;
    make_command_bar_if_wanted();
    // Events still waiting from before the start are dropped, so the new game does not take them
    // as its own input.
    term_discard_events();
    launch_game(new_game);
}

}  // namespace

bool file_menu_is_open() { return dropped_down; }

void open_file_menu() {
    if (dropped_down) return;
    dropped_down = true;
    // Each opening starts at "Exit"; the early return above keeps the selection when the menu is
    // open already.
    selected = 0;
    draw_menu();
}

void close_file_menu() {
    if (!dropped_down) return;
    dropped_down = false;
    // The menu may cover cells, the command bar and the strip: all are drawn again.
    repaint_main_window();
}

bool file_menu_handle_event(const platform_event& e) {
    int lx, ly, lw, lh;
    file_label_rect(&lx, &ly, &lw, &lh);
    bool on_label = e.kind == platform_event_click && e.x >= lx && e.x < lx + lw && e.y >= ly && e.y < ly + lh;
    // While closed, the menu takes only a click on the label or Alt+F, and the caller keeps
    // everything else.
    if (!dropped_down) {
        bool alt_f = e.kind == platform_event_key_down && e.virtual_key == 'F' && (e.modifiers & platform_mod_alt);
        if (!on_label && !alt_f) return false;
        open_file_menu();
        return true;
    }
    switch (e.kind) {
        case platform_event_key_down:
            if (e.virtual_key == vk_escape) close_file_menu();
            else if (e.virtual_key == vk_up || e.virtual_key == vk_numpad0 + 8) move_selection(-1);
            else if (e.virtual_key == vk_down || e.virtual_key == vk_numpad0 + 2) move_selection(1);
            else if (e.virtual_key == vk_return) choose(selected);
            // Keys without a meaning here count as taken too, so they do not reach the game behind
            // the menu.
            return true;
        case platform_event_text:
            // Setting bit 0x20 turns a capital into its small letter: 'X' (0x58) becomes 'x'
            // (0x78). Separators are skipped by their id, as their key is 0.
            for (int i = 0; i < item_count; i++)
                if (items[i].id && static_cast<uint32_t>(items[i].key) == (e.character | 0x20)) {
                    choose(i);
                    break;
                }
            return true;
        case platform_event_key_up:
        case platform_event_raw_key:
            return true;
        case platform_event_click: {
            // A click on a separator, on the top or bottom border line or outside the menu gives
            // -1 and closes it without a command.
            int i = item_at(e.x, e.y);
            if (i >= 0) choose(i);
            else close_file_menu();
            return true;
        }
        default:
            return false;
    }
}

void file_menu_label_point(int* x, int* y) {
    int lx, ly, lw, lh;
    file_label_rect(&lx, &ly, &lw, &lh);
    *x = lx + lw / 2;
    *y = ly + lh / 2;
}

// The inverse of item_at, using the same one-pixel border and row height. With 16-pixel cells item
// 2 lies at my + 1 + 32 + 8 = my + 41, which item_at maps back to 2. The point is worked out
// whether or not the menu is open.
bool file_menu_item_point(int id, int* x, int* y) {
    int mx, my, width, height;
    menu_rect(&mx, &my, &width, &height);
    for (int i = 0; i < item_count; i++) {
        if (items[i].id != id) continue;
        *x = mx + width / 2;
        *y = my + 1 + i * main_term_window.cell_height + main_term_window.cell_height / 2;
        return true;
    }
    return false;
}

namespace {

// The display follows changed settings; the game redraws at its next key.
void follow_display_settings(bool redraw) {
    term_request_action(term_action_settings, 0);
    if (redraw) term_unread_key(0x12);
}

// Another font drawing, or another cell size: nothing while the item is greyed, and a bitmap
// that cannot be read keeps the drawing and size there were.
void toggle_sixteen_colour_font() {
    if (sixteen_colour_item_greyed()) return;
    front_end_record& s = front_end_state;
    // The flag is switched before loading because the load call gets no argument for it; a failure
    // switches it back so that it matches the drawing in use.
    s.sixteen_colour_font = !s.sixteen_colour_font;
    if (!load_font_bitmaps(s.cell_width, s.cell_height, false)) {
        s.sixteen_colour_font = !s.sixteen_colour_font;
        return;
    }
    repaint_main_window();
}

void select_font_size(int index) {
    front_end_record& s = front_end_state;
    // An index outside the list counts as greyed, so the list access below is within range.
    if (index == s.chosen_font_index || font_size_item_greyed(index)) return;
    const int previous = s.chosen_font_index;
    s.chosen_font_index = index;
    const font_size_entry& e = s.font_size_list[static_cast<size_t>(index)];
    if (!load_font_bitmaps(e.width, e.height, true)) s.chosen_font_index = previous;
}

}  // namespace

// An id that matches no case or range, such as the 0 a script may give, falls to the default and
// does nothing.
void handle_menu_command(int id) {
    switch (id) {
        case menu_exit:
            // Away from the command prompt a game cannot be saved, so Exit is refused; without a
            // played game it skips the save and ends at once.
            if (playing() && !at_command_prompt) {
                refuse();
                return;
            }
            // A failed save keeps the game going: quitting would lose it.
            if (playing()) {
                message_line_shown = 0;
                if (!save_game_from_play()) return;
            }
            stop_with_error(nullptr);
        case menu_show_scores: {
            // The end of a game may hold the file open for its own entry and lists: that
            // handle is put back afterwards.
            int game_handle = score_file_handle;
            char path[path_size];
            score_file_path(path, sizeof path);
            score_file_handle = open_raw_file(path, 0);
            if (score_file_handle < 0) {
                // The global already holds the failed result here, so the game's handle goes back
                // before returning.
                score_file_handle = game_handle;
                show_message("Score file unavailable.");
                return;
            }
            save_screen();
            term_clear_screen();
            // During play the list is a preview for the current character; otherwise the stored
            // scores are shown up to score_record_limit.
            if (playing())
                show_score_preview();
            else
                show_score_list(0, score_record_limit, -1, nullptr);
            // The handle opened above is closed before the game's own one returns to the global;
            // the other order would close the game's file.
            close_raw_file(score_file_handle);
            score_file_handle = game_handle;
            restore_screen();
            term_refresh();
            return;
        }
        case menu_save:
            if (playing() && at_command_prompt) {
                message_line_shown = 0;
                cmd_save_game();
            } else {
                refuse();
            }
            return;
        case menu_open:
        case menu_new: {
            if (!front_end_ready) {
                show_warning("You cannot do that yet...");
                return;
            }
            // This tests game_in_progress alone, not playing(), so a second game is refused even
            // while the first has no finished character.
            if (game_in_progress) {
                show_warning(id == menu_new ? "You can't start a new game while you're still playing!"
                                            : "You can't open a new game while you're still playing!");
                return;
            }
            if (id == menu_open) {
                std::string name;
                // Cancelling returns before the savefile path or the game state is touched.
                if (!choose_saved_game(&name)) return;
                require_savefile(user_data_folder, name.c_str());
            } else {
                // Clears a path left by an earlier Open, so that the new game does not start with
                // that file's name.
                savefile_path[0] = 0;
            }
            start_game(id == menu_new);
            return;
        }
        case menu_graphics_none:
        case menu_graphics_old:
        case menu_graphics_pixelwright:
        case menu_graphics_tessellis: {
            if (!at_command_prompt || (id == menu_graphics_tessellis && !front_end_ready)) {
                refuse();
                return;
            }
            const int mode = id == menu_graphics_none ? 0 : id == menu_graphics_old ? 1
                           : id == menu_graphics_pixelwright ? 2 : 3;
            // Choosing the mode in use changes nothing and asks for no redraw.
            if (graphics_mode == mode) return;
            graphics_mode = static_cast<uint8_t>(mode);
            follow_display_settings(true);
            return;
        }
        case menu_big_tile:
        case menu_double_tile:
        case menu_triple_tile:
            if (!at_command_prompt || !front_end_ready) {
                refuse();
                return;
            }
            if (id == menu_big_tile) {
                big_tile_flag = !big_tile_flag;
            } else if (id == menu_double_tile) {
                // Double and triple exclude each other, while big tile is independent. With triple
                // on, choosing double gives double 1 and triple 0; choosing double again leaves
                // both 0.
                double_tile_flag = !double_tile_flag;
                triple_tile_flag = 0;
            } else {
                triple_tile_flag = !triple_tile_flag;
                double_tile_flag = 0;
            }
            visuals_reload_needed = 1;
            follow_display_settings(true);
            return;
        case menu_small_screen:
            small_screen_flag = !small_screen_flag;
            // The setting is followed in either case, but the redraw key is put in only when the
            // front end is ready.
            follow_display_settings(front_end_ready);
            return;
        case menu_sixteen_colour:
            toggle_sixteen_colour_font();
            return;
        case menu_title_bar:
            front_end_state.title_bar_shown = !front_end_state.title_bar_shown;
            follow_title_bar_setting();
            return;
        case menu_command_bar:
            if (!game_in_progress) {
                refuse();
                return;
            }
            toggle_command_bar();
            return;
        case command_bar_number_button:
            toggle_command_bar_numbers();
            return;
        default:
            if (id >= menu_font_size_first && id < menu_font_size_first + menu_font_size_count) {
                // Turns the id into a list index: 40139 gives 2. A list shorter than ten entries
                // is handled by the greyed test in select_font_size.
                select_font_size(id - menu_font_size_first);
                return;
            }
            if (id > command_bar_number_button && id <= command_bar_last_button) {
                const int n = id - command_bar_number_button;
                // Number mode sends a code by position, 128 for button 1 up to 145 for button 18.
                // Otherwise button n sends the key of entry n - 1, and a button past the list or
                // with key 0 sends nothing.
                if (command_bar_number_mode) term_queue_key(static_cast<uint8_t>(127 + n));
                else if (n <= key_buttons.count && key_buttons.buttons[n - 1].key)
                    term_queue_key(key_buttons.buttons[n - 1].key);
            }
            return;
    }
}

int script_menu_command_id(const key_script& script, const key_script_item& item) {
    switch (item.menu) {
        case script_menu_new: return menu_new;
        case script_menu_open:
            // Asking for the id also leaves the answer for the Open list, so the id should be run
            // next. A name index outside the script sets no answer.
            if (item.name >= 0 && static_cast<size_t>(item.name) < script.names.size())
                set_open_answer(script.names[static_cast<size_t>(item.name)].c_str());
            return menu_open;
        case script_menu_save: return menu_save;
        case script_menu_scores: return menu_show_scores;
        case script_menu_exit: return menu_exit;
        case script_menu_by_id: return item.menu_id;
        default: return 0;
    }
}

void run_script_menu_command(const key_script& script, const key_script_item& item) {
    // Closing has no command id: script_menu_command_id gives 0 for it, which handle_menu_command
    // would ignore.
    if (item.menu == script_menu_close) handle_close_request();
    else handle_menu_command(script_menu_command_id(script, item));
}

void handle_close_request() {
    // The same rules as Exit: a played game must be at its prompt, and a failed save keeps the
    // window and the game.
    if (playing()) {
        if (!at_command_prompt) {
            refuse();
            return;
        }
        message_line_shown = 0;
        if (!save_game_from_play()) return;
    }
    stop_with_error(nullptr);
}

void set_open_answer(const char* name) {
    // The name is copied, so the caller's string need not last. Null withdraws a waiting answer.
    open_answer = name ? name : "";
    has_open_answer = name != nullptr;
}
