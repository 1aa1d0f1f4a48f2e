#include "interface/menu.h"

#include <string>
#include <vector>

#include "foundation/colour.h"
#include "foundation/memory.h"
#include "interface/macros.h"
#include "interface/player_record.h"
#include "prompt_fixture.h"

namespace {

class MenuTest : public PromptFixture {};

const char* const row_names[] = {
    "Row 0",  "Row 1",  "Row 2",  "Row 3",  "Row 4",  "Row 5",  "Row 6",  "Row 7",
    "Row 8",  "Row 9",  "Row 10", "Row 11", "Row 12", "Row 13", "Row 14", "Row 15",
    "Row 16", "Row 17", "Row 18", "Row 19", "Row 20", "Row 21", "Row 22", "Row 23",
    "Row 24", "Row 25", "Row 26", "Row 27", "Row 28", "Row 29"};

// A string menu of the first rows of row_names, set up inside a run (it needs the term).
struct string_menu {
    menu m{};
    void setup(int rows, screen_region region, uint32_t flags = 0, const char* tags = nullptr,
               int skin = menu_skin_scroll) {
        m = {};
        m.item_data = const_cast<char**>(row_names);
        m.default_count = rows;
        m.flags = flags;
        m.tag_chars = tags;
        ASSERT_EQ(setup_menu_by_ids(&m, skin, menu_kind_string_list, &region), 1);
    }
};

struct menu_run {
    term_event event{};
    int cursor = 0;
};

// Runs a string menu from a cursor with the script and returns the event and cursor.
menu_run run_string_menu(const char* script, int rows, screen_region region, int cursor,
                         uint32_t stop, uint32_t flags = 0, const char* tags = nullptr) {
    menu_run result;
    result.cursor = cursor;
    string_menu s;
    run_script(script, [&] {
        s.setup(rows, region, flags, tags);
        result.event = run_menu(&s.m, &result.cursor, stop);
    });
    return result;
}

TEST_F(MenuTest, PagedMenuPagesWithSpaceAndWraps) {
    struct {
        int from, to;
    } cases[] = {{3, 10}, {23, 0}, {10, 20}, {0, 10}, {20, 0}};
    for (const auto& c : cases) {
        menu_run r = run_string_menu(" ", 25, {0, 0, 30, 10}, c.from, event_move, menu_paged);
        EXPECT_EQ(r.event.kind, event_move) << c.from;
        EXPECT_EQ(r.event.index, c.to) << c.from;
        EXPECT_EQ(r.cursor, c.to) << c.from;
    }
    // A page from the cursor that would pass the end shows the last full page.
    string_menu s;
    std::string dump = run_script(" ", [&] {
        s.setup(25, {0, 0, 30, 10}, menu_paged);
        int cursor = 10;
        run_menu(&s.m, &cursor, event_move);
        redraw_menu(&s.m);
    });
    EXPECT_EQ(dump_row(dump, 0), "Row 15");
    EXPECT_EQ(dump_row(dump, 9), "Row 24");
}

TEST_F(MenuTest, ScrollSkinKeepsTheCursorInView) {
    string_menu s;
    std::string dump = run_script("22", [&] {
        s.setup(25, {0, 0, 30, 10});
        int cursor = 7;
        run_menu(&s.m, &cursor, event_select);
    });
    // Cursor 9 on the last visible row scrolls by one, keeping a row below it.
    EXPECT_EQ(dump_row(dump, 0), "Row 1");
    EXPECT_EQ(dump_row(dump, 9), "Row 10");

    dump = run_script("", [&] {
        s.setup(25, {0, 0, 30, 10});
        int cursor = 24;
        run_menu(&s.m, &cursor, event_select);
    });
    EXPECT_EQ(dump_row(dump, 0), "Row 15");
    EXPECT_EQ(dump_row(dump, 9), "Row 24");
}

TEST_F(MenuTest, ArrowsMoveBetweenSelectableRowsAndStopAtTheEnds) {
    static menu_toggle_item items[] = {
        {0, "Alpha", nullptr, nullptr, 0, 0},
        {1, "Hidden", nullptr, nullptr, 0, toggle_hidden},
        {2, nullptr, nullptr, nullptr, 0, 0},
        {3, "Disabled", nullptr, nullptr, 0, toggle_disabled},
        {4, "Echo", nullptr, nullptr, 0, toggle_greyed},
        {5, "Foxtrot", nullptr, nullptr, 0, 0},
        {6, "Hidden", nullptr, nullptr, 0, toggle_hidden},
    };
    struct {
        const char* keys;
        int from, to;
    } cases[] = {
        {"2", 0, 4}, {"8", 4, 0}, {"2", 5, 5}, {"8", 0, 0}, {"\\x8a", 0, 4}, {"j", 4, 5},
    };
    for (const auto& c : cases) {
        term_event event{};
        int cursor = c.from;
        run_script(c.keys, [&] {
            if (c.keys[0] == 'j') define_keymap(0, 'j', ";2");
            menu m{};
            m.item_data = items;
            m.default_count = 7;
            setup_menu_by_ids(&m, menu_skin_scroll, menu_kind_toggle_list, nullptr);
            event = run_menu(&m, &cursor, event_move);
        });
        EXPECT_EQ(event.kind, event_move) << c.keys << c.from;
        EXPECT_EQ(event.index, c.to) << c.keys << c.from;
        EXPECT_EQ(cursor, c.to) << c.keys << c.from;
    }
}

TEST_F(MenuTest, RowsShowTagsAndColours) {
    static menu_toggle_item items[] = {
        {0, "Alpha", nullptr, nullptr, 0, 0},
        {1, "Bravo", nullptr, nullptr, 0, toggle_greyed},
        {2, "Hidden", nullptr, nullptr, 0, toggle_hidden},
        {3, "Delta", nullptr, nullptr, 'z', toggle_greyed},
    };
    std::string dump = run_script("", [&] {
        menu m{};
        m.item_data = items;
        m.default_count = 4;
        m.title = "Title";
        m.prompt = "Prompt";
        m.tag_chars = "ab";
        screen_region region{2, 1, 30, 8};
        setup_menu_by_ids(&m, menu_skin_scroll, menu_kind_toggle_list, &region);
        int cursor = 3;
        run_menu(&m, &cursor, event_select);
    }, true);
    EXPECT_EQ(dump_row(dump, 1, true), "  Title");
    EXPECT_EQ(dump_row(dump, 3, true), "      a) Alpha");
    EXPECT_EQ(dump_row_colours(dump, 3), "ddwwwwwwwwwwww");
    EXPECT_EQ(dump_row(dump, 4, true), "      b) Bravo");
    EXPECT_EQ(dump_row_colours(dump, 4), "ddwwwwwwwsssss");
    EXPECT_EQ(dump_row(dump, 5, true), "");
    // Past the tag characters the row kind's tag is used; the cursor row is blue.
    EXPECT_EQ(dump_row(dump, 6, true), "      z) Delta");
    EXPECT_EQ(dump_row_colours(dump, 6), "ddwwwwBBBbbbbb");
    EXPECT_EQ(dump_row(dump, 8, true), "  Prompt");
}

TEST_F(MenuTest, TagsSelectOrFirstMoveTheCursor) {
    menu_run r = run_string_menu("c", 6, {0, 0, 30, 10}, 0, 0, 0, "abcdef");
    EXPECT_EQ(r.event.kind, event_select);
    EXPECT_EQ(r.event.index, 2);
    EXPECT_EQ(r.cursor, 2);

    r = run_string_menu("c", 6, {0, 0, 30, 10}, 0, event_move, menu_move_before_select, "abcdef");
    EXPECT_EQ(r.event.kind, event_move);
    EXPECT_EQ(r.cursor, 2);
    r = run_string_menu("cc", 6, {0, 0, 30, 10}, 0, 0, menu_move_before_select, "abcdef");
    EXPECT_EQ(r.event.kind, event_select);
    EXPECT_EQ(r.event.index, 2);

    r = run_string_menu("C", 6, {0, 0, 30, 10}, 0, 0, menu_tags_any_case, "abcdef");
    EXPECT_EQ(r.event.index, 2);
    r = run_string_menu("C", 6, {0, 0, 30, 10}, 0, event_key, 0, "abcdef");
    EXPECT_EQ(r.event.kind, event_key);  // other case, no match
    r = run_string_menu("c", 6, {0, 0, 30, 10}, 0, event_key, menu_no_tags, "abcdef");
    EXPECT_EQ(r.event.kind, event_key);
    // Keys that are no tag pass to the caller with the tags-only flag.
    r = run_string_menu("2", 6, {0, 0, 30, 10}, 0, event_key, menu_tags_only, "abcdef");
    EXPECT_EQ(r.event.kind, event_key);
    EXPECT_EQ(r.event.key, '2');
}

TEST_F(MenuTest, TagPastTheLastRowIsLeftToTheCaller) {
    // 'j' names row 9 of three: not a row, so not a move down through its keymap either.
    menu_run r;
    string_menu s;
    run_script("j", [&] {
        define_keymap(0, 'j', ";2");
        s.setup(3, {0, 0, 30, 10}, 0, "abcdefghij");
        r.event = run_menu(&s.m, &r.cursor, event_key | event_move);
    });
    EXPECT_EQ(r.event.kind, event_key);
    EXPECT_EQ(r.event.key, 'j');
    EXPECT_EQ(r.cursor, 0);
}

TEST_F(MenuTest, SkinTagsCountFromTheTopRow) {
    menu_run r = run_string_menu("b", 25, {0, 0, 30, 10}, 20, 0, menu_skin_tags, "abcdefghij");
    EXPECT_EQ(r.event.kind, event_select);
    EXPECT_EQ(r.event.index, 13);  // the top row is 12
    string_menu s;
    std::string dump = run_script("", [&] {
        s.setup(25, {0, 0, 30, 10}, menu_skin_tags, "abcdefghij");
        int cursor = 20;
        run_menu(&s.m, &cursor, 0);
    });
    EXPECT_EQ(dump_row(dump, 0), "a) Row 12");
}

TEST_F(MenuTest, EscapeEndsAnyMenu) {
    for (const char* keys : {"\\e", "`"}) {
        menu_run r = run_string_menu(keys, 6, {0, 0, 30, 10}, 1, 0);
        EXPECT_EQ(r.event.kind, event_escape) << keys;
        EXPECT_EQ(r.cursor, 1);
    }
    menu_run r = run_string_menu("4", 6, {0, 0, 30, 10}, 1, 0);
    EXPECT_EQ(r.event.kind, event_back);
    r = run_string_menu("6", 6, {0, 0, 30, 10}, 1, 0);
    EXPECT_EQ(r.event.kind, event_select);
    EXPECT_EQ(r.event.index, 1);
    r = run_string_menu("\\r", 6, {0, 0, 30, 10}, 4, 0);
    EXPECT_EQ(r.event.kind, event_select);
    EXPECT_EQ(r.event.index, 4);
    EXPECT_EQ(r.event.key, 255);
    // A diagonal is left to the caller.
    r = run_string_menu("7", 6, {0, 0, 30, 10}, 1, event_key);
    EXPECT_EQ(r.event.kind, event_key);
}

TEST_F(MenuTest, TapsChooseRowsOrGoBack) {
    // Titled: rows start two rows down and four columns in.
    struct {
        const char* keys;
        uint32_t kind;
        int index;
    } cases[] = {
        {"\\{10,4}", event_select, 2},
        {"\\{10,9}", event_select, 4},  // below the rows: the last row
        {"\\{1,5}", event_back, -1},     // left of the rows
        {"\\{50,5}", event_pointer, -1},  // outside the menu
    };
    for (const auto& c : cases) {
        menu_run r;
        string_menu s;
        run_script(c.keys, [&] {
            s.m = {};
            s.m.title = "Pick";
            s.m.item_data = const_cast<char**>(row_names);
            s.m.default_count = 5;
            screen_region region{0, 0, 40, 12};
            setup_menu_by_ids(&s.m, menu_skin_scroll, menu_kind_string_list, &region);
            r.event = run_menu(&s.m, &r.cursor, event_pointer);
        });
        EXPECT_EQ(r.event.kind, c.kind) << c.keys;
        if (c.index >= 0) {
            EXPECT_EQ(r.cursor, c.index) << c.keys;
        }
    }
}

int action_calls = 0;
void count_action(void*, const char*) { action_calls++; }

TEST_F(MenuTest, ChoosingRunsActionsAndFlipsTicks) {
    static menu_toggle_item items[] = {
        {0, "Tick", count_action, nullptr, 0, toggle_tickable},
        {1, "Off", count_action, nullptr, 'o', toggle_disabled | toggle_greyed},
        {2, "Plain", nullptr, nullptr, 'p', 0},
    };
    action_calls = 0;
    term_event event{};
    int cursor = 0;
    auto run = [&](const char* keys) {
        run_script(keys, [&] {
            menu m{};
            m.item_data = items;
            m.default_count = 3;
            setup_menu_by_ids(&m, menu_skin_scroll, menu_kind_toggle_list, nullptr);
            event = run_menu(&m, &cursor, 0);
        });
    };
    run("\\r");
    EXPECT_EQ(event.kind, event_select);
    EXPECT_EQ(action_calls, 1);
    EXPECT_TRUE(items[0].flags & toggle_ticked);
    run("\\r");
    EXPECT_FALSE(items[0].flags & toggle_ticked);
    // A disabled row cannot be chosen by tag, Enter or tap.
    cursor = 1;
    run("o\\r\\{3,1}\\e");
    EXPECT_EQ(event.kind, event_escape);
    EXPECT_EQ(action_calls, 2);
    run("p");
    EXPECT_EQ(event.kind, event_select);
    EXPECT_EQ(event.index, 2);

    static menu_action actions[] = {{0, "Go", count_action, nullptr}, {1, nullptr, nullptr, nullptr}};
    action_calls = 0;
    cursor = 0;
    run_script("\\r", [&] {
        menu m{};
        m.item_data = actions;
        m.default_count = 2;
        setup_menu_by_ids(&m, menu_skin_scroll, menu_kind_action_list, nullptr);
        event = run_menu(&m, &cursor, 0);
    });
    EXPECT_EQ(event.kind, event_select);
    EXPECT_EQ(action_calls, 1);
}

int command_key_seen = 0;
bool take_command_key(int key, void*, int) {
    command_key_seen = key;
    return key == 'd';
}
void show_nothing(const menu*, int, bool, int, int, int) {}

TEST_F(MenuTest, CommandKeysGoToTheRowKind) {
    static const menu_row_kind kind{9, nullptr, nullptr, show_nothing, take_command_key};
    for (uint32_t flags : {0u, menu_no_command_keys}) {
        term_event event{};
        int cursor = 2;
        command_key_seen = 0;
        run_script("d", [&] {
            menu m{};
            m.command_keys = "dk";
            m.default_count = 4;
            m.flags = flags;
            setup_menu(&m, lookup_menu_skin(menu_skin_scroll), &kind, nullptr);
            event = run_menu(&m, &cursor, event_key);
        });
        if (flags) {
            EXPECT_EQ(event.kind, event_key);
            EXPECT_EQ(command_key_seen, 0);
        } else {
            EXPECT_EQ(event.kind, event_select);
            EXPECT_EQ(event.key, 'd');
            EXPECT_EQ(event.index, 2);
            EXPECT_EQ(command_key_seen, 'd');
        }
    }
}

TEST_F(MenuTest, QueuedCommandIsReadFirst) {
    player->queued_command = 'b';
    menu_run r = run_string_menu("", 6, {0, 0, 30, 10}, 0, 0, 0, "abcdef");
    EXPECT_EQ(r.event.kind, event_select);
    EXPECT_EQ(r.event.index, 1);
    EXPECT_EQ(player->queued_command, 0);
}

TEST_F(MenuTest, RegionsFitAgainstTheTerm) {
    string_menu s;
    int fits = -1;
    menu small{};
    run_script("", [&] {
        s.setup(5, {0, 1, 0, -1});
        small.prompt = "Choose:";
        screen_region line{0, 5, 40, 1};
        fits = setup_menu_by_ids(&small, menu_skin_scroll, menu_kind_string_list, &line);
    });
    EXPECT_EQ(s.m.outer.column, 0);
    EXPECT_EQ(s.m.outer.row, 1);
    EXPECT_EQ(s.m.outer.width, 80);
    EXPECT_EQ(s.m.outer.height, 22);  // rows 1 to 22
    EXPECT_EQ(fits, 1);
    EXPECT_EQ(small.inner.column, 9);  // a one-row menu puts its rows after the prompt
    EXPECT_EQ(small.inner.width, 31);
    menu m{};
    m.title = "T";
    run_script("", [&] {
        screen_region tiny{0, 0, 10, 2};
        setup_menu_by_ids(&m, menu_skin_scroll, menu_kind_string_list, &tiny);
        fits = fit_menu_to_region(&m, &tiny);
    });
    EXPECT_EQ(fits, 0);
}

TEST_F(MenuTest, ColumnAndTextSkins) {
    string_menu s;
    std::string dump = run_script("\\{25,3}", [&] {
        s.setup(30, {0, 0, 0, 10}, 0, nullptr, menu_skin_column);
        int cursor = 0;
        term_event e = run_menu(&s.m, &cursor, 0);
        EXPECT_EQ(e.index, 13);
    });
    EXPECT_EQ(dump_row(dump, 0), "Row 0" + std::string(18, ' ') + "Row 10" + std::string(17, ' ') + "Row 20");

    dump = run_script("", [&] {
        s.setup(30, {0, 0, 0, 10}, 0, nullptr, menu_skin_text);
        int cursor = 0;
        run_menu(&s.m, &cursor, 0);
    });
    EXPECT_EQ(dump_row(dump, 0), "");
}

int browsed_item = -1;
screen_region browsed_region{};
void note_browse(int item, void*, const screen_region* region) {
    browsed_item = item;
    browsed_region = *region;
}

TEST_F(MenuTest, FilterListPicksTheShownItems) {
    browsed_item = -1;
    string_menu s;
    term_event event{};
    std::string dump = run_script("2\\r", [&] {
        s.setup(25, {0, 0, 30, 10});
        s.m.browse_hook = note_browse;
        int* filter = allocate_array<int>(3);
        filter[0] = 7;
        filter[1] = 3;
        filter[2] = 12;
        set_menu_filter(&s.m, filter, 3);
        int cursor = 0;
        event = run_menu(&s.m, &cursor, 0);
    });
    EXPECT_EQ(dump_row(dump, 0), "Row 7");
    EXPECT_EQ(dump_row(dump, 1), "Row 3");
    EXPECT_EQ(dump_row(dump, 2), "Row 12");
    EXPECT_EQ(dump_row(dump, 3), "");
    EXPECT_EQ(event.index, 1);
    EXPECT_EQ(menu_row_item(&s.m, event.index), 3);
    // The browse hook saw the cursor's item and the menu's whole area.
    EXPECT_EQ(browsed_item, 3);
    EXPECT_EQ(browsed_region.width, 30);
    EXPECT_EQ(browsed_region.height, 10);
    s.m.listener.release(s.m.listener.data);
    EXPECT_EQ(s.m.filter_list, nullptr);
}

bool refuse_all(void*, const term_event*) { return false; }
bool take_keys(void* data, const term_event* event) {
    ++*static_cast<int*>(data);
    return event->key != 'q';
}

TEST_F(MenuTest, ListenersOfferEventsToTheirChildren) {
    int taken = 0;
    ui_listener child{take_keys, &taken, nullptr, event_key, 1, nullptr, 0};
    ui_listener* children[] = {&child};
    ui_listener parent{refuse_all, nullptr, nullptr, event_key, 0, children, 1};
    term_event out{};
    run_script("abq", [&] { dispatch_listener_events(&out, &parent, nullptr); });
    EXPECT_EQ(out.key, 'q');  // the first event nobody consumes ends it
    EXPECT_EQ(taken, 3);

    term_event pointer{};
    pointer.kind = event_pointer;
    run_script("", [&] { dispatch_listener_events(&out, &parent, &pointer); });
    EXPECT_EQ(out.kind, event_ignore);
    EXPECT_EQ(out.key, 255);
    term_event stop{};
    stop.kind = event_stop;
    run_script("", [&] { dispatch_listener_events(&out, &parent, &stop); });
    EXPECT_EQ(out.kind, event_stop);
}

TEST_F(MenuTest, UnknownSkinOrKindIsRefused) {
    int result = -1;
    menu m{};
    std::string dump = run_script("", [&] {
        result = setup_menu_by_ids(&m, 9, menu_kind_string_list, nullptr);
        setup_menu_by_ids(&m, menu_skin_scroll, 12, nullptr);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m.row_kind, nullptr);
    EXPECT_NE(dump_row(dump, 0).find("could not find menu VTAB (9, 3)!"), std::string::npos);
    EXPECT_EQ(lookup_menu_row_kind(0), nullptr);
    EXPECT_EQ(lookup_menu_skin(menu_skin_column)->id, menu_skin_column);
}

TEST_F(MenuTest, BorderedBoxAndRegions) {
    std::string dump = run_script("", [] {
        for (int y = 0; y < 8; y++) term_put_text_at(0, y, -1, colour_white, "##########");
        draw_bordered_box(4, 3, 8, 5);
    });
    // Erased from three cells above and left of the box to one past it.
    EXPECT_EQ(dump_row(dump, 0), "#");
    EXPECT_EQ(dump_row(dump, 2), "#");
    EXPECT_EQ(dump_row(dump, 3), "#   +---+");
    EXPECT_EQ(dump_row(dump, 4), "#   |   |");
    EXPECT_EQ(dump_row(dump, 5), "#   +---+");
    EXPECT_EQ(dump_row(dump, 6), "#");
    EXPECT_EQ(dump_row(dump, 7), "##########");

    screen_region none{3, 3, 0, 5};
    term_event tap{};
    tap.column = 3;
    tap.row = 3;
    EXPECT_FALSE(is_event_in_region(&none, &tap));
    int value = 0;
    EXPECT_EQ(store_int_and_return(&value, 7), &value);
    EXPECT_EQ(value, 7);
}

}  // namespace
