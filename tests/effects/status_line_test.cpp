// The status line drawn on a headless screen with the game's library loaded and a fixture
// character: the row's text and colour letters as the dump shows them.
#include "effects/status_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "frontend/headless_term.h"
#include "interface/options.h"
#include "support/headless.h"
#include "support/interface_state.h"
#include "world/level_layers.h"

#include "library_screen.h"

namespace {

class StatusLine : public LibraryScreenTest {
protected:
    void SetUp() override {
        reset_interface_globals();
        *options = library_options;
        small_screen_flag = 0;
        std::memset(trap_detect_map, 0, flag_grid_count);
        // The fixture character: in the map view at depth 5, fed, at normal speed, with none
        // of the counted or timed states.
        player_record* p = player;
        p->grid_row = 10;
        p->grid_column = 20;
        p->current_depth = 5;
        p->nourishment = 5000;
        p->speed_value = 110;
        buttons_on_status_line = 1;
    }
    void TearDown() override {
        reset_interface_globals();
        small_screen_flag = 0;
    }

    // The bottom row after drawing the line (with the buttons given, added after a first draw
    // has set their limits), as text and colour letters.
    struct drawn {
        std::string text, colours;
    };
    drawn draw(int width = 80, std::initializer_list<const char*> buttons = {},
               const std::function<void()>& before = nullptr) {
        headless_run_options run;
        run.width = width;
        run.with_colours = true;
        std::string dump = run_keys_through_term(
            "",
            [&] {
                if (before) before();
                draw_status_line();
                for (const char* label : buttons)
                    add_bottom_row_button(label, static_cast<uint8_t>(label[0]));
                if (buttons.size()) draw_status_line();
            },
            run);
        return {dump_row(dump, 23, true), dump_row_colours(dump, 23)};
    }
    static void expect_row(const drawn& d, const painted_row& want) {
        EXPECT_EQ(d.text, want.shown_text());
        EXPECT_EQ(d.colours, want.shown_colours());
    }
    // The depth field of the fixture character at the usual place (the library shows depths
    // in feet).
    static painted_row with_depth(int width = 80) {
        return painted_row(width).at(width - 22, "  250 ft", 'B');
    }
};

TEST_F(StatusLine, TenItemsInOrderThenSpeedThenButtonsUpToTheDepth) {
    player_record* p = player;
    p->rest_counter = 5;
    p->nourishment = 700;
    p->learnable_spells = 2;
    p->free_specialty_slots = 1;
    p->timer_blindness = p->timer_confusion = p->timer_fear = p->timer_paralysis = p->timer_poison =
        3;
    trap_detect_map[pack_grid(10, 20)] = 1;
    p->speed_value = 120;
    drawn d = draw(120, {"Map", "i"});
    painted_row want(120);
    want.at(0, "Rest     5", 'w')
        .at(10, "Weak", 'o')
        .at(15, "Study (2)", 'w')
        .at(25, "Spec. (1)", 'v')
        .at(35, "Blind", 'o')  // the state words touch
        .at(40, "Confused", 'o')
        .at(48, "Afraid", 'o')
        .at(54, "Paralyzed!", 'r')
        .at(64, "Poisoned", 'o')
        .at(72, "DTrap", 'g')
        .at(77, "Fast (+10)", 'G')
        .at(90, "[i]", 's')
        .at(93, "[Map]", 's')
        .at(98, "  250 ft", 'B');
    expect_row(d, want);
    EXPECT_EQ(status_line_buttons_left, 87);
    EXPECT_EQ(status_line_buttons_right, 98);
}

TEST_F(StatusLine, HungerWordsAtEveryBoundary) {
    const struct {
        int food;
        const char* word;
        char colour;
        int width;
    } cases[] = {
        {0, "Faint", 'r', 6},
        {499, "Faint", 'r', 6},
        {500, "Weak", 'o', 5},
        {999, "Weak", 'o', 5},
        {1000, "Hungry", 'y', 7},
        {1999, "Hungry", 'y', 7},
        {2000, "", 'w', 0},
        {9999, "", 'w', 0},
        {10000, "Full", 'G', 5},
        {14999, "Full", 'G', 5},
        {15000, "Gorged", 'g', 7},
        {19999, "Gorged", 'g', 7},
        // The food setter's own ceiling, and beyond: the most gorged still read as gorged.
        {20000, "Gorged", 'g', 7},
        {32767, "Gorged", 'g', 7},
    };
    for (const auto& c : cases) {
        player->nourishment = static_cast<int16_t>(c.food);
        player->learnable_spells = 1;  // the next item starts where the hunger field ends
        expect_row(draw(), with_depth().at(0, c.word, c.colour).at(c.width, "Study (1)", 'w'));
        EXPECT_EQ(status_line_buttons_left, c.width + 10) << c.food;
    }
}

TEST_F(StatusLine, RestRepeatAndSearchingTexts) {
    const struct {
        int rest, repeats, searching;
        const char* text;
    } cases[] = {
        {1, 0, 0, "Rest     1"},    {999, 0, 0, "Rest   999"},   {1000, 0, 0, "Rest  1000"},
        {1523, 0, 0, "Rest  1500"}, {32767, 0, 0, "Rest 32700"}, {-1, 0, 0, "Rest *****"},
        {-2, 0, 0, "Rest &&&&&"},   {-3, 0, 0, "Rest      "},    {7, 40, 1, "Rest     7"},
        {0, 7, 1, "Repeat   7"},    {0, 999, 0, "Repeat 999"},   {0, 1000, 0, "Rep.  1000"},
        {0, 2599, 0, "Rep.  2500"}, {0, 0, 1, "Searching "},
    };
    for (const auto& c : cases) {
        player->rest_counter = static_cast<int16_t>(c.rest);
        player->command_repeats_left = static_cast<int16_t>(c.repeats);
        player->search_mode_on = static_cast<uint8_t>(c.searching);
        player->speed_value = c.searching ? 100 : 110;  // searching costs ten, never shown
        expect_row(draw(), with_depth().at(0, c.text, 'w'));
        EXPECT_EQ(status_line_buttons_left, 10) << c.text;
    }
}

TEST_F(StatusLine, SpeedLeavesTheSearchingPenaltyOut) {
    const struct {
        int speed, searching;
        const char* text;
        char colour;
        int left;
    } cases[] = {
        {120, 1, "Fast (+20)", 'G', 20}, {120, 0, "Fast (+10)", 'G', 10},
        {111, 0, "Fast (+1)", 'G', 9},   {105, 0, "Slow (-5)", 'U', 9},
        {95, 1, "Slow (-5)", 'U', 19},   {110, 0, "", 'w', 0},
    };
    for (const auto& c : cases) {
        player->speed_value = static_cast<int16_t>(c.speed);
        player->search_mode_on = static_cast<uint8_t>(c.searching);
        painted_row want = with_depth();
        if (c.searching) want.at(0, "Searching ", 'w');
        want.at(c.searching ? 10 : 0, c.text, c.colour);
        expect_row(draw(), want);
        EXPECT_EQ(status_line_buttons_left, c.left) << c.text;
    }
}

TEST_F(StatusLine, StudyAndSpecialtiesCountAndDTrapReadsThePlayersGrid) {
    player->learnable_spells = 3;
    player->free_specialty_slots = -2;  // slots lost show too
    trap_detect_map[pack_grid(10, 20)] = 1;
    expect_row(draw(),
               with_depth().at(0, "Study (3)", 'w').at(10, "Spec. (-2)", 'v').at(21, "DTrap", 'g'));
    EXPECT_EQ(status_line_buttons_left, 26);

    player->learnable_spells = player->free_specialty_slots = 0;
    trap_detect_map[pack_grid(10, 20)] = 2;  // another bit of the map
    trap_detect_map[pack_grid(10, 21)] = 1;  // a neighbour
    expect_row(draw(), with_depth());
    EXPECT_EQ(status_line_buttons_left, 0);  // nothing shown: the buttons may start at column 0
}

TEST_F(StatusLine, DepthInLevelsFeetAndMetres) {
    const struct {
        int depth, feet, metric;
        const char* text;
    } cases[] = {
        {0, 0, 0, "    Town"}, {0, 1, 1, "    Town"}, {5, 0, 1, "   Lev 5"},
        {5, 1, 0, "  250 ft"}, {5, 1, 1, "    75 m"}, {127, 1, 0, " 6350 ft"},
    };
    for (const auto& c : cases) {
        player->current_depth = static_cast<int16_t>(c.depth);
        options->option_values[opt_depth_in_feet] = static_cast<uint8_t>(c.feet);
        options->option_values[opt_use_metric] = static_cast<uint8_t>(c.metric);
        expect_row(draw(), painted_row(80).at(58, c.text, 'B'));
    }
    EXPECT_EQ(status_line_buttons_right, 58);
    small_screen_flag = 1;
    expect_row(draw(48), painted_row(48).at(26, " 6350 ft", 'B'));
    EXPECT_EQ(status_line_buttons_right, 39);
}

TEST_F(StatusLine, AFullScreenDisplayGetsOnlyTheButtonsTwoColumnsFromTheEdge) {
    // The display's own help, never erased by the line.
    auto bottom_row_help = [] { term_put_text_at(0, 23, -1, 1, "[Press ESC]"); };
    player->timer_blindness = 5;  // not shown in a full-screen display
    buttons_on_status_line = 0;
    bottom_row_buttons_left = 12;
    expect_row(
        draw(80, {"ESC", "?"}, bottom_row_help),
        painted_row(80, 'd').at(0, "[Press ESC]", 'w').at(70, "[?]", 's').at(73, "[ESC]", 's'));
    // Without mouse buttons no labels are drawn, in either view.
    options->option_values[opt_mouse_buttons] = 0;
    expect_row(draw(80, {"ESC", "?"}, bottom_row_help),
               painted_row(80, 'd').at(0, "[Press ESC]", 'w'));
    buttons_on_status_line = 1;
    expect_row(draw(80, {"ESC"}), with_depth().at(0, "Blind", 'o'));
}

TEST_F(StatusLine, TheCursorIsPutBackWhenItWasShown) {
    int column = -1, row = -1;
    bool visible = false;
    run_keys_through_term("", [&] {
        player->timer_fear = 2;
        term_move_cursor(7, 3);
        term_show_cursor(true);
        draw_status_line();
        term_query_cursor(&column, &row);
        term_query_cursor_visible(&visible);
    });
    EXPECT_EQ(column, 7);
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(visible);
}

TEST_F(StatusLine, RedrawBitsAndPromptsDrawTheLine) {
    install_pending_work_rows();
    character_ready = 1;
    headless_run_options run;
    run.with_colours = true;
    // Each status-line bit draws the whole line; the depth bit only the depth field.
    std::string dump = run_keys_through_term(
        "",
        [] {
            player->timer_blindness = 9;
            player->redraw_flags |= redraw_blind;
            process_redraw_flags();
            term_put_text_at(0, 23, -1, 1, "kept");
            player->current_depth = 6;
            player->redraw_flags |= redraw_depth;
            process_redraw_flags();
        },
        run);
    EXPECT_EQ(
        dump_row(dump, 23, true),
        painted_row(80).at(0, "Blind", 'o').at(0, "kept").at(58, "  300 ft", 'B').shown_text());
    EXPECT_EQ(player->redraw_flags, 0u);

    // A prompt shows its keys on the status line through the installed drawer.
    dump = run_keys_through_term(
        "", [] { ask_yes_no("Really?"); }, run);
    expect_row({dump_row(dump, 23, true), dump_row_colours(dump, 23)},
               painted_row(80)
                   .at(0, "Blind", 'o')
                   .at(52, "[n]", 's')
                   .at(55, "[y]", 's')
                   .at(58, "  300 ft", 'B'));
}

}  // namespace
