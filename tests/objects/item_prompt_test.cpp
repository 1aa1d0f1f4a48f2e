#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "interface/command_input.h"
#include "interface/command_repeat.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "objects/item_prompt.h"
#include "interface/intern.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/pack.h"
#include "objects/inventory_slots.h"
#include "pack_fixture.h"
#include "frontend/headless_term.h"
#include "interface/options.h"
#include "support/headless.h"

namespace {

using strings = std::vector<std::string>;

// What the prompt gave and what the screen showed when it returned or waited for more keys.
struct asked {
    std::string dump;
    bool chosen = false;
    int index = -999;
    bool returned = false;
};

bool is_food(const object* obj) { return obj->tval == tval_food; }
bool accept_any(const object*) { return true; }

// A sub-window beside the main term while alive.
struct side_window {
    headless_term side{};
    term* main = current_term;
    side_window() {
        headless_open(&side, 40, 10);
        term_table[0] = main;
        term_table[1] = &side.main;
        term_make_current(main);
    }
    ~side_window() {
        term_table[1] = nullptr;
        headless_close(&side);
        term_make_current(main);
    }
};

class ItemPrompt : public PackTest {
protected:
    int floor_dirk = 0, floor_water = 0;

    // Pack a) 3 rations b) 2 flasks c) a dirk; a sword and a bow worn, 20 arrows readied; a
    // dirk on top of a potion on the floor.
    void SetUp() override {
        PackTest::SetUp();
        for (object obj : {item(tval_food, "& Trail Ration~", 3), item(tval_flask, "& Flask~ of Lamp Oil", 2),
                           known(item(tval_sword, "& Dirk~"))})
            add_to_pack(&obj);
        wear(slot_weapon, known(item(tval_sword, "& Arming Sword~")));
        wear(slot_bow, known(item(tval_bow, "& Longbow~")));
        wear(quiver_first_slot, known(item(tval_arrow, "& Reed Arrow~", 20)));
        floor_water = put_on_floor(item(tval_potion, "Springwater"));
        floor_dirk = put_on_floor(known(item(tval_sword, "& Dirk~")));
        player->command_key = 'd';
    }

    // Runs the prompt on the keys. A run that used up its keys inside the prompt leaves its
    // state behind; it is put back as a finished prompt leaves it.
    asked ask(const char* keys, int mode, const char* text = "Drop which item? ", bool colours = false,
              int width = 80) {
        asked a;
        headless_run_options options;
        options.with_colours = colours;
        options.width = width;
        a.dump = run_keys_through_term(
            keys,
            [&] {
                a.chosen = prompt_item(&a.index, text, "You have nothing to drop.", mode);
                a.returned = true;
            },
            options);
        if (!a.returned) {
            player->item_list_shown = 0;
            screen_cover_depth = 0;
            item_filter_tval = 0;
            item_filter_hook = nullptr;
            remove_all_key_buttons();
        }
        message_line_shown = 0;
        return a;
    }

    static std::string row(const asked& a, int r) { return dump_row(a.dump, r); }
    static std::string button_labels() {
        std::string labels;
        for (int i = 0; i < key_buttons.count; i++) labels += std::string(key_buttons.buttons[i].label) + " ";
        return labels;
    }
    static std::string header_of(const asked& a) { return row(a, 0); }
};

TEST_F(ItemPrompt, EachListShowsItsHeaderWithItsKeysAndButtons) {
    const struct {
        const char* keys;
        int mode;
        const char* header;
        const char* buttons;  // the bottom row's right end
    } cases[] = {
        {"", 7, "(Inven: a-c, * to see, / equip, - floor, . floor top, ESC) Drop which item?", "[.][-][/][*]"},
        {"*", 7, "(Inven: a-c, / equip, - floor, . floor top, ESC) Drop which item?", "[.][-][/]"},
        {"/", 7, "(Equip: a-0, * to see, / inven, - floor, . floor top, ESC) Drop which item?", "[.][-][/][*]"},
        {"-", 7, "(Floor: a-b, * to see, / inven, ESC) Drop which item?", "[/][*]"},
        {"-", 5, "(Floor: a-b, * to see, / equip, ESC) Drop which item?", "[/][*]"},
        {"", 0x16, "(Inven: a-c, * to see, - floor, . floor top, ! for squelched, ESC) Drop which it",
         "[!][.][-][*]"},
        {"", 1, "(Equip: a-0, * to see, ESC) Drop which item?", "[*]"},
        {"", 4, "(Floor: a-b, * to see, ESC) Drop which item?", "[*]"},
        {"*-*", 6, "(Floor: a-b, * to see, / inven, ESC) Drop which item?", "[/][*]"},
    };
    for (const auto& c : cases) {
        asked a = ask(c.keys, c.mode);
        EXPECT_FALSE(a.returned) << c.keys;
        EXPECT_EQ(header_of(a), c.header) << c.keys << " " << c.mode;
        std::string bottom = row(a, 23);
        EXPECT_EQ(bottom.substr(bottom.size() - std::string(c.buttons).size()), c.buttons) << c.keys << " " << c.mode;
    }
    // The prompt opens on the first list with candidates: pack, equipment, floor.
    item_filter_tval = tval_potion;
    EXPECT_EQ(header_of(ask("", 7)), "(Floor: a-a, * to see, / inven, ESC) Drop which item?");
    item_filter_tval = tval_bow;
    EXPECT_EQ(header_of(ask("", 7)), "(Equip: b-b, * to see, / inven, ESC) Drop which item?");
}

TEST_F(ItemPrompt, TheShownListsDrawTheirCandidatesUnderTheHeader) {
    options->option_values[opt_show_lists] = 1;  // shown from the start
    asked pack = ask("", 7, "Drop which item? ", true);
    EXPECT_EQ(pack.dump.substr(0, pack.dump.find("\n", pack.dump.find("\n", pack.dump.find("Dirk")) + 1)),
              "(Inven: a-c, / equip, - floor, . floor top, ESC) Drop which item?\n"
              "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n"
              "     a) >>3 Trail Rations\n"
              "dddddBBBBBUUUUUUUUUUUUUUU\n"  // the cursor row's label and ">>" in light blue
              "     b)   2 Flasks of Lamp Oil\n"
              "dddddwwwwwyyyyyyyyyyyyyyyyyyyy\n"  // names in their class colours
              "     c)   a Dirk (1d5) (+0,+0)\n"
              "dddddwwwwwwwwwwwwwwwwwwwwwwwww");
    asked equipment = ask("/", 7);
    EXPECT_EQ(row(equipment, 1), "     a) >>an Arming Sword (2d5) (+0,+0)");
    EXPECT_EQ(row(equipment, 2), "     b)   a Longbow (x3) (+0,+0)");
    EXPECT_EQ(row(equipment, 3), "     0)   20 Reed Arrows (1d4) (+0,+0)");
    EXPECT_EQ(row(equipment, 4), "");
    asked floor = ask("-", 7);
    EXPECT_EQ(row(floor, 1), "     a) >>a Dirk (1d5) (+0,+0)");
    EXPECT_EQ(row(floor, 2), "     b)   a Pine-scented Potion");
    // The cursor moves with the direction keys.
    EXPECT_EQ(row(ask("2", 7), 2), "     b) >>2 Flasks of Lamp Oil");
    // A narrow term puts the list at its left edge, a wide one at most 12 columns in.
    EXPECT_EQ(row(ask("", 7, "Drop which item? ", false, 73), 1), "a) >>3 Trail Rations");
    EXPECT_EQ(row(ask("", 7, "Drop which item? ", false, 74), 1), "  a) >>3 Trail Rations");
    EXPECT_EQ(row(ask("", 7, "Drop which item? ", false, 120), 1), "            a) >>3 Trail Rations");
}

TEST_F(ItemPrompt, SpaceAndStarToggleTheList) {
    EXPECT_EQ(row(ask("*", 7), 1), "     a) >>3 Trail Rations");
    EXPECT_EQ(row(ask(" ", 7), 1), "     a) >>3 Trail Rations");
    asked hidden = ask("* ", 7);
    EXPECT_EQ(row(hidden, 1), "");
    EXPECT_EQ(header_of(hidden).substr(0, 24), "(Inven: a-c, * to see, /");
}

TEST_F(ItemPrompt, LabelsTagsAndRowsChooseObjects) {
    constexpr int nothing = -999, floor_potion = -1, floor_top = -2;
    const struct {
        const char* keys;
        int mode;
        int index;
    } cases[] = {
        {"b", 7, 1},
        {"*b", 7, 1},       // a tag of the shown list
        {"*2\\r", 7, 1},     // the cursor row
        {"*\\r", 7, 0},
        {"*2\\{9,1}", 7, 0},  // a tapped row
        {"/a", 7, slot_weapon},
        {"/0", 7, quiver_first_slot},
        {"0", 7, quiver_first_slot},  // a digit that is no tag reads as a quiver label
        {"/n", 7, quiver_first_slot},
        {"-b", 7, floor_potion},
        {".", 7, floor_top},
        {"-*\\r", 7, floor_top},
        {"x", 7, nothing},  // refused, the prompt goes on
        {"\\e", 7, nothing},
        {"*4", 7, nothing},  // the menu's way back
        {"Bn", 7, nothing},
        {"By", 7, 1},
    };
    for (const auto& c : cases) {
        asked a = ask(c.keys, c.mode);
        int want = c.index == floor_potion ? -floor_water : c.index == floor_top ? -floor_dirk : c.index;
        EXPECT_EQ(a.chosen, want != nothing) << c.keys;
        if (want != nothing) {
            EXPECT_EQ(a.index, want) << c.keys;
        }
    }
    EXPECT_EQ(header_of(ask("B", 7)), "Try 2 Flasks of Lamp Oil?  [y/n]");
}

TEST_F(ItemPrompt, IllegalChoicesRingTheBellAndThePromptGoesOn) {
    inventory[2].note = 0;
    object tagged = inscribed(known(item(tval_light, "& Pitch Torch~")), "@3");
    wear(slot_light, tagged);
    const struct {
        const char* keys;
        int mode;
        uint8_t filter_tval;
        const char* bell;
    } cases[] = {
        {"y", 7, 0, "Illegal object choice (inven)!"},
        {"/k", 7, 0, "Illegal object choice (equip)!"},
        {"/5", 7, 0, "Illegal object choice (equip)!"},  // an empty quiver slot
        {"-c", 7, 0, "Illegal object choice (floor)!"},
        {"-?", 7, 0, "Illegal object choice (floor)!"},
        {"b", 7, tval_food, "Illegal object choice (normal)!"},  // no candidate of the list
        {"3", 6, 0, "Illegal object choice (tag1)!"},             // a worn object, pack and floor offered
        {"1", 7, tval_potion, "Illegal object choice (tag)!"},
        {"1", 6, 0, "Illegal object choice (tag)!"},
        {"!", 7, 0, "No squelched items!"},
        {"/", 2, 0, "Cannot switch item selector!"},
        {"-", 3, 0, "Cannot select floor!"},
    };
    for (const auto& c : cases) {
        log_message("next case", message_type_generic);  // a bell like the last one counts up
        int before = static_cast<int>(logged_bells().size());
        item_filter_tval = c.filter_tval;
        asked a = ask(c.keys, c.mode);
        EXPECT_FALSE(a.returned) << c.keys;
        strings bells = logged_bells();
        ASSERT_EQ(static_cast<int>(bells.size()), before + 1) << c.keys;
        EXPECT_EQ(bells.back(), c.bell) << c.keys;
        EXPECT_EQ(header_of(a)[0], '(') << c.keys;  // still asking
    }
    // A tagged object of an offered list that the hook refuses.
    inventory[1].note = intern_text("@3");
    item_filter_hook = is_food;
    ask("3", 7);
    EXPECT_EQ(logged_bells().back(), "Illegal object choice (tag2)!");
    // Taps on no row of the list choose nothing: under it, beside it, or on a hidden list.
    asked tapped = ask("*\\{9,4}\\{9,20}*\\{9,1}", 7);
    EXPECT_FALSE(tapped.returned);
    EXPECT_EQ(header_of(tapped).substr(0, 24), "(Inven: a-c, * to see, /");
}

TEST_F(ItemPrompt, AtTagsChooseByDigitAndBangTagsAskFirst) {
    inventory[1].note = intern_text("@d1");
    inventory[2].note = intern_text("@2 !*");
    inventory[0].note = intern_text("!d");
    const struct {
        char command;
        const char* keys;
        int index;
        const char* question;  // the last question asked, if any
    } cases[] = {
        {'d', "1", 1, nullptr},
        {'q', "1", -999, nullptr},  // "@d1" only tags for the drop command
        {'d', "*2y", 2, "Really try a Dirk (1d5) (+0,+0) {@2 !*}?  [y/n]"},  // a tag, not the cursor
        {'q', "cn", -999, nullptr},
        {'d', "an", -999, nullptr},
        {'q', "a", 0, nullptr},
    };
    for (const auto& c : cases) {
        player->command_key = c.command;
        asked a = ask(c.keys, 7);
        EXPECT_EQ(a.chosen, c.index != -999) << c.command << c.keys;
        if (a.chosen) {
            EXPECT_EQ(a.index, c.index) << c.command << c.keys;
        }
    }
    player->command_key = 'd';
    EXPECT_EQ(header_of(ask("*2", 7)), "Really try a Dirk (1d5) (+0,+0) {@2 !*}?  [y/n]");
    EXPECT_EQ(header_of(ask("a", 7)), "Really try 3 Trail Rations {!d}?  [y/n]");
    // The first object found takes the tag; from the equipment on while it is shown.
    inventory[slot_weapon].note = intern_text("@1");
    EXPECT_EQ(ask("1", 7).index, 1);
    EXPECT_EQ(ask("/1", 7).index, slot_weapon);
}

TEST_F(ItemPrompt, TheSquelchedChoiceAndTheFloorKeys) {
    asked squelched = ask("!", 0x17);
    EXPECT_TRUE(squelched.chosen);
    EXPECT_EQ(squelched.index, item_index_squelched);
    // With one object on the floor "-" takes it unless floor_query_flag asks for the list.
    object_list[floor_dirk].number = 0;
    tidy_floor_item(floor_dirk);
    options->option_values[opt_floor_query_flag] = 0;
    asked dash = ask("-", 7);
    EXPECT_TRUE(dash.chosen);
    EXPECT_EQ(dash.index, -floor_water);
    options->option_values[opt_floor_query_flag] = 1;
    asked listed = ask("-", 7);
    EXPECT_FALSE(listed.returned);
    EXPECT_EQ(header_of(listed), "(Floor: a-a, * to see, / inven, ESC) Drop which item?");
    // "." without floor candidates does nothing.
    EXPECT_FALSE(ask(".", 3).returned);
}

TEST_F(ItemPrompt, TheFireCommandOpensOnTheQuiver) {
    for (char command : {'f', 'v'}) {
        player->command_key = command;
        EXPECT_EQ(header_of(ask("", 7, "Fire which item? ")).substr(0, 11), "(Equip: a-0") << command;
        EXPECT_EQ(ask("0", 7).index, quiver_first_slot);
    }
    player->command_key = 'f';
    EXPECT_EQ(header_of(ask("", 6)).substr(0, 11), "(Inven: a-c");  // no equipment offered
    clear_object(&inventory[quiver_first_slot]);
    EXPECT_EQ(header_of(ask("", 7)).substr(0, 11), "(Inven: a-c");  // an empty quiver
}

TEST_F(ItemPrompt, NothingToChooseAsksNothing) {
    item_filter_tval = tval_potion;
    int logged = count_logged_messages();
    asked a = ask("", 3);
    EXPECT_TRUE(a.returned);
    EXPECT_FALSE(a.chosen);
    EXPECT_EQ(messages_since(logged), strings{"You have nothing to drop."});
    EXPECT_EQ(item_filter_tval, 0);
}

TEST_F(ItemPrompt, ARepeatedCommandTakesItsObjectAgain) {
    // The first run records its choice after the command key.
    begin_command_repeat();
    ASSERT_EQ(ask("b", 7).index, 1);
    EXPECT_EQ(repeat_buffer.length, 2);
    EXPECT_EQ(repeat_buffer.values[1], 1);
    const struct {
        int32_t value;
        int mode;
        bool reused;
    } cases[] = {
        {1, 7, true},
        {1, 1, false},  // the pack is not offered
        {slot_weapon, 7, true},
        {slot_weapon, 6, false},
        {slot_helm, 7, false},  // nothing worn there
        {-1, 7, false},         // no floor object has that index... replaced below
        {-2, 7, true},
        {-2, 3, false},
        {item_index_squelched, 7, false},  // would read past the inventory
        {item_index_squelched, 0x17, true},
        {5000, 7, false},
        {-5000, 7, false},
    };
    for (const auto& c : cases) {
        int32_t value = c.value == -1 ? -(floor_dirk + 5) : c.value == -2 ? -floor_water : c.value;
        repeat_buffer = {};
        repeat_buffer.values[0] = 'd';
        repeat_buffer.values[1] = value;
        repeat_buffer.length = 2;
        repeat_buffer.position = 1;
        item_filter_tval = 0;
        asked a = ask("", c.mode);
        EXPECT_EQ(a.returned && a.chosen && a.index == value, c.reused) << value << " " << c.mode;
        if (!c.reused) {
            EXPECT_EQ(repeat_buffer.length, 1) << value;  // the stale value is dropped
        }
    }
    // A floor object that left the player's grid is asked for again.
    repeat_buffer.values[1] = -floor_water;
    repeat_buffer.length = 2;
    repeat_buffer.position = 1;
    unlink_object_from_pile(floor_water);
    object_list[floor_water].x = column + 1;
    EXPECT_FALSE(ask("", 7).returned);
    // An object that no longer passes the filter is asked for again.
    repeat_buffer.values[1] = 0;
    repeat_buffer.length = 2;
    repeat_buffer.position = 1;
    item_filter_tval = tval_flask;
    EXPECT_FALSE(ask("", 7).returned);
}

// An object chosen beforehand is taken without asking while it is still there; its refusal
// tags still speak, and a stale choice is dropped for the prompt.
TEST_F(ItemPrompt, AnObjectChosenBeforehandIsTakenWhileItIsThere) {
    inventory[1].note = intern_text("!d");
    const struct {
        int given;
        const char* keys;
        bool returned, chosen;
        int index;
    } cases[] = {
        {100, "", true, true, 0},               // 100 stands for slot 0
        {1, "n", true, false, -999},            // the flasks' tag is asked and refused
        {slot_helm, "", false, false, -999},    // nothing worn there: the prompt asks
        {-(floor_dirk + 5), "a", true, true, 0},  // no such floor object: asked, then a)
        {-floor_water, "", true, true, -floor_water},
    };
    for (const auto& c : cases) {
        repeat_buffer = {};
        player->command_item = static_cast<int16_t>(c.given);
        player->queued_command = 'd';
        asked a;
        a.dump = run_keys_through_term(c.keys, [&] {
            a.chosen = take_command_item(&a.index, "Drop which item? ", "You have nothing to drop.", 7);
            a.returned = true;
        });
        if (!a.returned) {
            player->item_list_shown = 0;
            screen_cover_depth = 0;
            remove_all_key_buttons();
        }
        EXPECT_EQ(a.returned, c.returned) << c.given;
        EXPECT_EQ(a.chosen, c.chosen) << c.given;
        if (c.chosen) {
            EXPECT_EQ(a.index, c.index) << c.given;
        }
        EXPECT_EQ(player->command_item, 0) << c.given;
        if (c.given == 100) {
            EXPECT_EQ(player->queued_command, 0);
            ASSERT_EQ(repeat_buffer.length, 1);
            EXPECT_EQ(repeat_buffer.values[0], 0) << "recorded as slot 0";
        }
    }
    message_line_shown = 0;
}

TEST_F(ItemPrompt, EveryExitPutsTheScreenButtonsAndFilterBack) {
    const struct {
        const char* keys;
        int mode;
        bool chosen;
    } cases[] = {
        {"\\e", 7, false}, {"*a", 7, true}, {"*/-b", 7, true}, {"*4", 7, false}, {"Bn", 7, false}, {"", 0, false},
    };
    for (const auto& c : cases) {
        asked before, after;
        before.dump = run_keys_through_term("", [] {
            term_put_text_at(3, 4, -1, colour_white, "the map");
            add_key_button("Q", 'Q');
            redraw_status_line();
        });
        remove_all_key_buttons();
        after.dump = run_keys_through_term(c.keys, [&] {
            term_put_text_at(3, 4, -1, colour_white, "the map");
            add_key_button("Q", 'Q');
            redraw_status_line();
            item_filter_tval = c.mode ? 0 : tval_potion;
            item_filter_hook = accept_any;
            after.chosen = prompt_item(&after.index, "Drop which item? ", nullptr, c.mode);
            after.returned = true;
        });
        EXPECT_TRUE(after.returned) << c.keys;
        EXPECT_EQ(after.chosen, c.chosen) << c.keys;
        EXPECT_EQ(after.dump, before.dump) << c.keys;
        EXPECT_EQ(button_labels(), "Q ") << c.keys;
        EXPECT_EQ(item_filter_tval, 0) << c.keys;
        EXPECT_EQ(item_filter_hook, nullptr) << c.keys;
        EXPECT_EQ(player->item_list_shown, 0) << c.keys;
        EXPECT_EQ(screen_cover_depth, 0) << c.keys;
        remove_all_key_buttons();
    }
}

TEST_F(ItemPrompt, SubWindowsShowTheListBeingOfferedWhileItIsShown) {
    const struct {
        const char* keys;
        bool show_choices;
        uint32_t flags;  // of the sub-window after the keys
    } cases[] = {
        {"/", false, window_pack},             // the equipment, hidden
        {"/*", false, window_equipment},       // shown: the window follows it
        {"/*/", false, window_pack},           // and back to the pack
        {"/*\\e", false, window_equipment},    // kept after the prompt
        {"/*\\e", true, window_pack},          // put back
        {"/*/\\e", true, window_pack},
    };
    for (const auto& c : cases) {
        options->option_values[opt_show_choices] = c.show_choices;
        options->window_flags[1] = window_pack;
        run_keys_through_term(c.keys, [&] {
            side_window window;
            int index = 0;
            prompt_item(&index, "Wield which item? ", nullptr, 3);
        });
        player->item_list_shown = 0;
        screen_cover_depth = 0;
        EXPECT_EQ(options->window_flags[1], c.flags) << c.keys << c.show_choices;
    }
}

}  // namespace
