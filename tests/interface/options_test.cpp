/*
 * Compares the option tables, the option record and the autosave steps with fixed expected values.
 * The table tests tie names, descriptions, defaults and menu pages together by option number, so a
 * row that is shifted or half filled shows up. The record test spoils the shared record first and
 * then resets it, leaving the defaults in place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "interface/options.h"

TEST(OptionTables, NamesNumbersAndBands) {
    int named = 0;
    for (int i = 0; i < option_count; i++) {
        bool has = option_names[i] != nullptr;
        EXPECT_EQ(has, option_descriptions[i] != nullptr) << i;
        if (!has) {
            // A number without a name must also be off by default, as no name could be used to
            // find it.
            EXPECT_EQ(option_defaults[i], 0) << i;
            continue;
        }
        named++;
        bool in_band = i <= 73 || (i >= 128 && i <= 132) || (i >= 160 && i <= 165) ||
                       (i >= 192 && i <= 196) || (i >= 224 && i <= 229);
        EXPECT_TRUE(in_band) << i;
    }
    // The bands hold 74 + 5 + 6 + 5 + 6 = 96 numbers; 130 and 194 are gaps inside them, which
    // leaves 94.
    EXPECT_EQ(named, 94);
    struct { int number; const char* name; uint8_t on; } rows[] = {
        {0, "rogue_like_commands", 0}, {1, "quick_messages", 1}, {6, "always_repeat", 1},
        {40, "auto_more", 0}, {65, "easy_more", 0}, {73, "auto_squelch", 0},
        {131, "birth_preserve", 1}, {165, "cheat_live", 0}, {196, "adult_small_device", 0},
        {229, "score_live", 0},
    };
    for (auto& r : rows) {
        EXPECT_STREQ(option_names[r.number], r.name);
        EXPECT_EQ(option_defaults[r.number], r.on) << r.name;
        EXPECT_EQ(find_option_by_name(r.name, 255), r.number);
    }
    EXPECT_EQ(option_names[130], nullptr);
    EXPECT_EQ(option_names[194], nullptr);
    // The second argument limits the search: cheat_live is number 165, so a limit of 127 hides it
    // although the name exists.
    EXPECT_EQ(find_option_by_name("cheat_live", 127), -1);
    EXPECT_EQ(find_option_by_name("no_such_option", 255), -1);
    EXPECT_STREQ(option_descriptions[40], "Automatically clear '-more-' prompts");
}

TEST(OptionTables, PagesHoldEachNamedOptionOnceExceptAlwaysRepeat) {
    std::multiset<int> seen;
    const int sizes[option_page_count] = {20, 19, 17, 17, 2, 6};
    for (int p = 0; p < option_page_count; p++) {
        int n = 0;
        for (int k = 0; k < option_page_size; k++) {
            int o = option_pages[p][k];
            // Unused slots hold a marker that must be skipped before the value is used as an index
            // into the names.
            if (o == option_page_empty) continue;
            n++;
            seen.insert(o);
            EXPECT_NE(option_names[o], nullptr) << "page " << p << " slot " << k;
        }
        EXPECT_EQ(n, sizes[p]) << option_page_titles[p];
    }
    // Positions where the display order leaves the number order.
    struct { int option, page, position; } placed[] = {
        {opt_always_repeat, 0, 6},  {opt_show_detect, 0, 13},     {opt_show_menus, 0, 14},
        {opt_mouse_buttons, 0, 16}, {opt_xchars_to_file, 0, 20},  {opt_disturb_trap_detect, 1, 8},
        {opt_verify_destroy_junk, 1, 15}, {opt_easy_more, 1, 19}, {opt_depth_in_feet, 2, 9},
        {opt_always_pickup, 2, 14}, {opt_always_repeat, 2, 15},   {opt_show_lists, 2, 17},
        {opt_fresh_before, 3, 7},   {opt_center_player, 3, 15},   {opt_show_piles, 3, 17},
        {opt_birth_small_device, 4, 2}, {opt_cheat_live, 5, 6},
    };
    // Positions in the rows count from 1 and slots from 0, so position 6 is slot 5.
    for (auto& p : placed)
        EXPECT_EQ(option_pages[p.page][p.position - 1], p.option) << option_names[p.option];
    // It stands on page 0 at position 6 and again on page 2 at position 15.
    EXPECT_EQ(seen.count(opt_always_repeat), 2u);
    for (int o : {42, 73, 128, 129}) EXPECT_EQ(seen.count(o), 0u) << o;
}

TEST(OptionRecord, ResetAndWindowNames) {
    // The fill makes fields differ from their reset values, so one that the reset passes over is
    // noticed.
    std::memset(options, 0x5A, sizeof *options);
    options->hitpoint_warning = 3;
    options->panel_change_factor = 2;
    reset_option_record();
    EXPECT_EQ(options->hitpoint_warning, 0);
    EXPECT_EQ(options->panel_change_factor, 0);
    // Values and defaults are both one byte per option, so a plain memory comparison covers the
    // whole table.
    EXPECT_EQ(std::memcmp(options->option_values, option_defaults, option_count), 0);
    for (uint32_t w : options->window_flags) EXPECT_EQ(w, 0u);
    EXPECT_EQ(options->base_delay_factor, 1);
    EXPECT_STREQ(term_window_names[0], "CryptWard");
    EXPECT_STREQ(term_window_names[7], "Term-7");
    int named = 0;
    for (auto* n : window_flag_names) named += n != nullptr;
    EXPECT_EQ(named, 12);
    EXPECT_STREQ(window_flag_names[15], "Display automaton status");
    EXPECT_EQ(window_flag_names[16], nullptr);
}

TEST(Autosave, FrequencyCycle) {
    const int16_t cycle[] = {0, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 0};
    // Eleven entries give ten steps, the last one from 25000 back to 0.
    for (int i = 0; i + 1 < 11; i++) EXPECT_EQ(step_autosave_frequency(cycle[i]), cycle[i + 1]);
    // A value outside the cycle goes to 0 and not to the nearest step, negative and largest values
    // included.
    for (int16_t odd : {1, 49, 7000, -50, 32767}) EXPECT_EQ(step_autosave_frequency(odd), 0) << odd;
}
