// The object lists in the headless term: the pack and equipment sub-windows and the prompt
// lists of the pack, the equipment and the floor, compared cell by cell with their colours.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "game/work_rows.h"
#include "interface/display_flags.h"
#include "interface/intern.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "library_fixture.h"
#include "objects/flavours.h"
#include "objects/inventory_lists.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "support/headless.h"
#include "world/map_panel.h"

namespace {

// Text at a column in a colour letter.
struct piece {
    // Pieces are laid down in order, so a later one covers an earlier one where they overlap.
    int column;
    std::string text;
    char colour;
};

const std::string spikes = "5 Iron Spikes", knife = "a Bone Knife (1d3)", potion = "a Pine-scented Potion";
const std::string arrows = "40 Reed Arrows (1d4)";

// Draws the lists on a screen covered in map dots and compares rows of the dump. Dots that remain
// show where a list left the map alone, and blanks show what it erased. A test sets options,
// filters and inventory first, then calls shown and checks rows with expect_row or expect_map_row.
class ObjectLists : public LibraryObjects {
protected:
    // Read by both shown and expect_row, so a test that changes it must do so before drawing and
    // leave it until the rows are checked.
    int width = 80;

    void SetUp() override {
        LibraryObjects::SetUp();
        // Turned off so that a test starts from the plain layout and switches on just what it is
        // about.
        for (int option : {opt_show_weights, opt_show_labels, opt_use_metric, opt_bottom_status}) set(option, false);
        // Fixed colours per class make the expected letters independent of the loaded settings: W
        // for spikes, U for the knife, v for potions, u for arrows and y for gold.
        object_class_colours[tval_spike] = colour_light_slate;
        object_class_colours[tval_sword] = colour_light_umber;
        object_class_colours[tval_potion] = colour_violet;
        object_class_colours[tval_arrow] = colour_umber;
        object_class_colours[tval_gold] = colour_yellow;
    }
    void TearDown() override {
        // These are globals that outlive the fixture, and a filter or tile mode left on would
        // change the next test's lists.
        item_filter_accept_all = 0;
        item_filter_tval = 0;
        item_filter_hook = nullptr;
        double_tile_flag = triple_tile_flag = 0;
        screen_has_extra_rows = 0;
        LibraryObjects::TearDown();
    }
    static void set(int option, bool on) { options->option_values[option] = on; }
    static object made(int tval, const char* name, int number = 1) {
        object obj{};
        init_object_from_kind(&obj, kind_named(tval, name));
        obj.number = static_cast<uint8_t>(number);
        return obj;
    }
    // Returns the slot itself, not the object passed in, so a test can go on to change the weight
    // or note of what is carried.
    static object& put(int slot, const object& obj) { return inventory[slot] = obj; }
    static object& put_spikes(int slot) { return put(slot, made(tval_spike, "& Iron Spike~", 5)); }
    static object& put_knife(int slot) { return put(slot, made(tval_sword, "& Bone Knife~")); }
    static object& put_potion(int slot) { return put(slot, made(tval_potion, "Springwater")); }

    // The screen after the code ran on a fresh term of the fixture's width, covered in slate
    // dots (the map) first.
    std::string shown(const std::function<void()>& code) const {
        int w = width;
        return run_keys_through_term("", [&] {
            for (int y = 0; y < 24; y++)
                for (int x = 0; x < w; x++) term_put_char_at(x, y, colour_slate, '.');
            code();
        }, {w, 24, true});
    }
    // The row as text and colour letters: blank white cells with the pieces over them (a dump
    // ends its rows at the last cell that is not a white blank).
    void expect_row(const std::string& dump, int row, std::initializer_list<piece> pieces) const {
        // Text and colours are built as two strings of equal length, starting as white blanks over
        // the full width. A piece that runs past the right edge is cut there.
        std::string text(static_cast<size_t>(width), ' '), colours(static_cast<size_t>(width), 'w');
        for (const piece& p : pieces)
            for (size_t i = 0; i < p.text.size() && p.column + i < text.size(); i++) {
                text[p.column + i] = p.text[i];
                colours[p.column + i] = p.colour;
            }
        // Trailing cells are dropped only if they are both blank and white, matching the dump; a
        // blank in another colour stays and is compared. An empty list of pieces therefore demands
        // a wholly blank row.
        size_t end = text.size();
        while (end > 0 && text[end - 1] == ' ' && colours[end - 1] == 'w') end--;
        text.resize(end);
        colours.resize(end);
        EXPECT_EQ(dump_row(dump, row, true), text) << "row " << row;
        EXPECT_EQ(dump_row_colours(dump, row), colours) << "row " << row;
    }
    // Slate dots up to the column, blank after.
    static piece map_up_to(int column) { return {0, std::string(static_cast<size_t>(column), '.'), 's'}; }
    // Dots across the full width mean that the list left this row untouched.
    void expect_map_row(const std::string& dump, int row) const { expect_row(dump, row, {map_up_to(width)}); }
};

TEST_F(ObjectLists, ThePackWindowLabelsFilteredObjectsAndWeighsOnlyWhatWeighs) {
    set(opt_show_weights, true);
    // With this filter just the knife is eligible and gets its letter. The other rows keep the
    // label's three columns empty, so the names stay aligned.
    item_filter_tval = tval_sword;
    put_spikes(0);
    put_knife(1);
    // Zero weight makes the weight column disappear for this row, as the third expected row shows.
    put_potion(2).weight = 0;
    std::string dump = shown(draw_pack_subwindow);
    expect_row(dump, 0, {{3, spikes, 'W'}, {71, "  5.0 lb", 'w'}});
    expect_row(dump, 1, {{0, "b) ", 'w'}, {3, knife, 'U'}, {71, "  0.8 lb", 'w'}});
    expect_row(dump, 2, {{3, potion, 'v'}});
    // A sub-window is cleared down to its last row, unlike the prompt lists, which leave the map
    // below them.
    for (int row = 3; row < 24; row++) expect_row(dump, row, {});
}

TEST_F(ObjectLists, TheEquipmentWindowShowsNothingSlotsAndTheQuiverWithItsLabels) {
    set(opt_show_weights, true);
    set(opt_show_labels, true);
    put_knife(slot_weapon);
    put(quiver_first_slot, made(tval_arrow, "& Reed Arrow~", 40));
    std::string dump = shown(draw_equipment_subwindow);
    // The slot names begin at column 61, so the weight moves left from 71 to 52, where its eight
    // characters end just before them.
    expect_row(dump, 0, {{0, "a) ", 'w'}, {3, knife, 'U'}, {52, "  0.8 lb", 'w'}, {61, "<--", 'w'}, {65, "Wielding", 'w'}});
    expect_row(dump, 1, {{3, "(nothing)", 'w'}, {61, "<--", 'w'}, {65, "Shooting", 'w'}});
    expect_row(dump, 11, {{3, "(nothing)", 'w'}, {61, "<--", 'w'}, {65, "On feet", 'w'}});
    expect_row(dump, 12, {});  // the unused slot
    // The first quiver slot is labelled 0 and follows the unused row, so digits start over where
    // the letters end.
    expect_row(dump, 13, {{0, "0) ", 'w'}, {3, arrows, 'u'}, {52, "  8.0 lb", 'w'}, {61, "<--", 'w'}, {65, "At ready", 'w'}});
    for (int row = 14; row < 24; row++) expect_row(dump, row, {});  // empty quiver slots and below

    set(opt_show_labels, false);
    dump = shown(draw_equipment_subwindow);
    // Without slot names the weight returns to column 71, as in the pack window.
    expect_row(dump, 0, {{0, "a) ", 'w'}, {3, knife, 'U'}, {71, "  0.8 lb", 'w'}});
    expect_row(dump, 1, {{3, "(nothing)", 'w'}});
}

TEST_F(ObjectLists, APromptListIsCentredAtMostTwelveInAndErasesFromTwoBeforeIt) {
    put_potion(0);
    const struct {
        int width, column;
    } cases[] = {{80, 12}, {40, 5}, {33, 2}, {32, 0}, {30, 0}};  // 0, or at least 2: never 1
    for (const auto& c : cases) {
        width = c.width;
        std::string dump = shown(list_pack_for_prompt);
        // Column 12 erases from 10 and column 5 from 3. At columns 2 and 0 the result is 0, where
        // the max stops the start from going negative and no dots are expected.
        int erased_from = std::max(c.column - 2, 0);
        expect_row(dump, 1, {map_up_to(erased_from), {c.column, "a)", 'W'}, {c.column + 3, potion, 'v'}});
        // One blank row closes the list below its last entry, and the map resumes right after it.
        expect_row(dump, 2, {map_up_to(erased_from)});
        expect_map_row(dump, 3);
    }
    // The label shows what is known: fully known, known or of an aware kind, or neither.
    width = 80;
    put_knife(1);
    put_spikes(2);
    inventory[1].ident |= ident_fully_known;
    // With awareness removed, ident_known alone has to earn the spikes their white label. The
    // potion, still named by its flavour, has neither and shows W, while the fully known knife
    // shows B.
    object_kind_table[inventory[2].kind].aware = 0;
    inventory[2].ident |= ident_known;
    std::string dump = shown(list_pack_for_prompt);
    expect_row(dump, 1, {map_up_to(10), {12, "a)", 'W'}, {15, potion, 'v'}});
    expect_row(dump, 2, {map_up_to(10), {12, "b)", 'B'}, {15, knife, 'U'}});
    expect_row(dump, 3, {map_up_to(10), {12, "c)", 'w'}, {15, spikes, 'W'}});
}

TEST_F(ObjectLists, NamesAreCutAtTheLimitsAndWeightsKeepToTheRow) {
    object& long_one = put(0, made(tval_spike, "& Iron Spike~", 5));
    long_one.note = intern_text(std::string(70, 'x').c_str());
    // The fifteen characters before the note, 63 of its 70 letters and the closing brace make 79,
    // so the name itself already shortens the note.
    const std::string name = "5 Iron Spikes {" + std::string(63, 'x') + "}";  // 79, the longest
    std::string dump = shown(list_pack_for_prompt);
    // The label takes three columns, which leaves 77 of the 80 for the name.
    expect_row(dump, 1, {{0, "a)", 'w'}, {3, name.substr(0, 77), 'W'}});

    set(opt_show_weights, true);
    dump = shown(list_pack_for_prompt);
    // The name ends at column 73 and one blank follows. The weight fills columns 75 to 79, which
    // leaves no room for the unit.
    expect_row(dump, 1, {{0, "a)", 'w'}, {3, name.substr(0, 71), 'W'}, {75, "  5.0", 'w'}});
    set(opt_use_metric, true);
    dump = shown(list_pack_for_prompt);
    // Five pounds are about 2.27 kilograms, shown as 2.3; the layout doesn't change with the unit.
    expect_row(dump, 1, {{0, "a)", 'w'}, {3, name.substr(0, 71), 'W'}, {75, "  2.3", 'w'}});

    // A short list puts the weight after its width.
    long_one.note = 0;
    dump = shown(list_pack_for_prompt);
    // On a short list there is room again, so the unit is printed after the number.
    expect_row(dump, 1, {map_up_to(10), {12, "a)", 'w'}, {15, spikes, 'W'}, {42, "  2.3 kg", 'w'}});
    set(opt_use_metric, false);
    dump = shown(list_pack_for_prompt);
    expect_row(dump, 1, {map_up_to(10), {12, "a)", 'w'}, {15, spikes, 'W'}, {42, "  5.0 lb", 'w'}});

    // The equipment's slot names take 16 more columns.
    put(slot_weapon, long_one).note = intern_text(std::string(70, 'x').c_str());
    set(opt_show_labels, true);
    dump = shown(list_equipment_for_prompt);
    // The slot name moves the name from column 3 to 19, and the cut drops from 71 to 55 so that
    // the weight still starts at 75. Without weights the cut is 61, which ends exactly at column
    // 80.
    expect_row(dump, 1, {{0, "a)", 'w'}, {3, "Wielding      : ", 'w'}, {19, name.substr(0, 55), 'W'}, {75, "  5.0", 'w'}});
    set(opt_show_weights, false);
    dump = shown(list_equipment_for_prompt);
    expect_row(dump, 1, {{0, "a)", 'w'}, {3, "Wielding      : ", 'w'}, {19, name.substr(0, 61), 'W'}});
    set(opt_show_labels, false);
    dump = shown(list_equipment_for_prompt);
    expect_row(dump, 1, {{0, "a)", 'w'}, {3, name.substr(0, 77), 'W'}});
}

TEST_F(ObjectLists, TheEquipmentListShowsEmptySlotsOnlyWhenAllIsAccepted) {
    set(opt_show_labels, true);
    put_knife(slot_weapon);
    // The arrows go in the second quiver slot and the first stays empty, which shows that the
    // label follows the slot and not the position in the list.
    put(quiver_first_slot + 1, made(tval_arrow, "& Reed Arrow~", 40));
    std::string dump = shown(list_equipment_for_prompt);
    expect_row(dump, 1, {map_up_to(10), {12, "a)", 'w'}, {15, "Wielding      : ", 'w'}, {31, knife, 'U'}});
    // The empty slots between the weapon and the arrows are skipped, so the arrows come directly
    // after the knife.
    expect_row(dump, 2, {map_up_to(10), {12, "1)", 'w'}, {15, "At ready      : ", 'w'}, {31, arrows, 'u'}});
    expect_row(dump, 3, {map_up_to(10)});
    expect_map_row(dump, 4);

    item_filter_accept_all = 1;
    dump = shown(list_equipment_for_prompt);
    expect_row(dump, 2, {map_up_to(10), {12, "b)", 'w'}, {15, "Shooting      : ", 'w'}, {31, "(nothing)", 'w'}});
    // Letters follow the slots now that empty ones are listed: the twelfth slot is l.
    expect_row(dump, 12, {map_up_to(10), {12, "l)", 'w'}, {15, "On feet       : ", 'w'}, {31, "(nothing)", 'w'}});
    expect_row(dump, 13, {map_up_to(10)});  // the unused slot: no label
    // Accepting everything doesn't bring in empty quiver slots. The arrows keep the label 1, and
    // no row for slot 0 comes before them.
    expect_row(dump, 14, {map_up_to(10), {12, "1)", 'w'}, {15, "At ready      : ", 'w'}, {31, arrows, 'u'}});
    expect_row(dump, 15, {map_up_to(10)});
    expect_map_row(dump, 16);
}

TEST_F(ObjectLists, TheQuiverTakesItsPackLinesWithAtMostNinetyNineALine) {
    put_spikes(0);
    put_potion(1);
    put(quiver_first_slot, made(tval_arrow, "& Reed Arrow~", 99));
    put(quiver_first_slot + 1, made(tval_arrow, "& Reed Arrow~", 51));
    // Set by hand, because the arrows were written straight into the slots. The 150 arrows need
    // two lines, 99 and 51.
    player->quiver_slots_used = 2;
    std::string dump = shown(list_pack_for_prompt);
    expect_row(dump, 3, {map_up_to(10)});
    expect_map_row(dump, 4);  // only when all is accepted

    item_filter_accept_all = 1;
    dump = shown(list_pack_for_prompt);
    expect_row(dump, 2, {map_up_to(10), {12, "b)", 'W'}, {15, potion, 'v'}});
    expect_row(dump, 3, {map_up_to(10)});
    // The quiver's lines come after a blank row and are lettered backwards from w, the full line
    // first.
    expect_row(dump, 4, {map_up_to(10), {12, "w)", 'w'}, {15, "(Ready Ammunition) [99]", 'b'}});
    expect_row(dump, 5, {map_up_to(10), {12, "v)", 'w'}, {15, "(Ready Ammunition) [51]", 'b'}});
    expect_row(dump, 6, {map_up_to(10)});
    expect_map_row(dump, 7);

    // 21 pack lines leave no room for the erased row; 22 leave none for the quiver.
    for (int slot = 2; slot < 21; slot++) put_spikes(slot);
    dump = shown(list_pack_for_prompt);
    // The 21 entries fill rows 1 to 21, so the quiver lines follow without a blank row and take
    // the last two rows of the screen.
    expect_row(dump, 22, {map_up_to(10), {12, "w)", 'w'}, {15, "(Ready Ammunition) [99]", 'b'}});
    expect_row(dump, 23, {map_up_to(10), {12, "v)", 'w'}, {15, "(Ready Ammunition) [51]", 'b'}});
    put_spikes(21);
    dump = shown(list_pack_for_prompt);
    // The 22nd entry takes row 22 and the letter v. Just row 23 is left, and it is erased, with no
    // quiver line shown.
    expect_row(dump, 22, {map_up_to(10), {12, "v)", 'w'}, {15, spikes, 'W'}});
    expect_row(dump, 23, {map_up_to(10)});
}

TEST_F(ObjectLists, TheFloorListLettersItsEntriesAndTakesGoldWhenAsked) {
    set(opt_show_weights, true);
    int indices[3];
    const object gold = made(tval_gold, "copper");
    const object things[3] = {made(tval_potion, "Springwater"), gold, made(tval_sword, "& Bone Knife~")};
    for (int i = 0; i < 3; i++) {
        // The list is given indices into object_list, so the objects have to be placed there
        // first.
        indices[i] = claim_object_slot();
        object_list[indices[i]] = things[i];
    }
    std::string dump = shown([&] { list_floor_for_prompt(indices, 3, false); });
    expect_row(dump, 1, {map_up_to(10), {12, "a)", 'w'}, {15, potion, 'v'}, {71, "  0.4 lb", 'w'}});
    // Gold is passed over and uses up no letter: the knife is third in the array but gets b. With
    // gold accepted it becomes c.
    expect_row(dump, 2, {map_up_to(10), {12, "b)", 'w'}, {15, knife, 'U'}, {71, "  0.8 lb", 'w'}});
    expect_row(dump, 3, {map_up_to(10)});
    expect_map_row(dump, 4);

    char gold_name[80];
    // The expected name comes from describe_object itself, since this test is about the layout of
    // the list and not the wording of names.
    describe_object(gold_name, &gold, true, 4);
    dump = shown([&] { list_floor_for_prompt(indices, 3, true); });
    // The floor list prints a weight of 0.0, whereas the pack window leaves out the weight of
    // something weightless.
    expect_row(dump, 2, {map_up_to(10), {12, "b)", 'w'}, {15, gold_name, 'y'}, {71, "  0.0 lb", 'w'}});
    expect_row(dump, 3, {map_up_to(10), {12, "c)", 'w'}, {15, knife, 'U'}, {71, "  0.8 lb", 'w'}});

    // Names stop at 67 columns with weights and at 76 without.
    object_list[indices[0]].note = intern_text(std::string(70, 'x').c_str());
    char long_name[80];
    describe_object(long_name, &object_list[indices[0]], true, 4);
    const std::string name = long_name;
    dump = shown([&] { list_floor_for_prompt(indices, 1, false); });
    // A name cut at 67 ends at column 69, one blank before the weight. Without weights, 76
    // characters end at column 78 and leave the last column free.
    expect_row(dump, 1, {{0, "a)", 'w'}, {3, name.substr(0, 67), 'v'}, {71, "  0.4 lb", 'w'}});
    set(opt_show_weights, false);
    dump = shown([&] { list_floor_for_prompt(indices, 1, false); });
    expect_row(dump, 1, {{0, "a)", 'w'}, {3, name.substr(0, 76), 'v'}});
}

TEST_F(ObjectLists, DoubleAndTripleTilesRoundTheListUpAboveTheMapsBottom) {
    const struct {
        bool triple, bottom_status, extra_rows;
        int entries;
        // Entries plus the erased row are rounded up to a multiple of two, or three for triple
        // tiles: 2 entries need 3 rows and get 4, 3 entries need 4 and get 6. Rounding stops short
        // of the map's bottom, so 20 entries stay at 21 instead of reaching 22.
        int last_erased;  // the last list row; the row after shows the map
    } cases[] = {
        {false, false, false, 1, 2},  // one entry and the erased row: already even
        {false, false, false, 2, 4},
        {true, false, false, 1, 3},
        {true, false, false, 3, 6},
        {false, false, false, 20, 21},  // row 22 is the map's bottom
        {false, false, true, 18, 19},   // the extra rows raise it to 20
        {false, true, false, 16, 17},   // and the bottom status to 17
        {false, true, false, 15, 16},
    };
    for (const auto& c : cases) {
        // The pack is emptied for each case, otherwise entries from a longer case would still be
        // listed in a shorter one.
        for (int slot = 0; slot < pack_slot_count; slot++) inventory[slot] = {};
        for (int slot = 0; slot < c.entries; slot++) put_spikes(slot);
        triple_tile_flag = c.triple;
        // Just one of the two tile flags is set at a time.
        double_tile_flag = !c.triple;
        set(opt_bottom_status, c.bottom_status);
        screen_has_extra_rows = c.extra_rows;
        std::string dump = shown(list_pack_for_prompt);
        // The last row must be erased and the next one untouched, so a list one row too short or
        // too long fails here.
        expect_row(dump, c.last_erased, {map_up_to(10)});
        expect_map_row(dump, c.last_erased + 1);
        // Adds the case to the output, as the row messages don't name it. HasFailure stays true
        // once something failed, so the first case reported is the one to look at.
        EXPECT_FALSE(HasFailure()) << c.entries << (c.triple ? " triple" : " double");
    }
}

TEST_F(ObjectLists, ASubWindowShowsThePackWhenAskedAndTheEquipmentOnceSwapped) {
    term* main = term_table[0];
    headless_term window{};
    ASSERT_EQ(headless_open(&window, 80, 24), 0);
    // Slot 0 and the current terminal are set back to the main one after the second window was
    // opened, and that window becomes sub-window 1.
    term_table[0] = main;
    term_table[1] = &window.main;
    term_make_current(main);
    options->window_flags[1] = window_pack;
    install_pending_work_rows();
    put_spikes(0);
    put_knife(slot_weapon);
    // Both lists are asked for, but the one open window shows the pack. The request for the
    // equipment must still be cleared, or it would stay pending.
    player->subwindow_flags = window_pack | window_equipment;
    process_window_flags();
    std::string dump = headless_dump(&window, true);
    expect_row(dump, 0, {{0, "a) ", 'w'}, {3, spikes, 'W'}});
    expect_row(dump, 1, {});
    EXPECT_EQ(player->subwindow_flags, 0u) << "nobody shows the equipment";

    toggle_pack_equipment_windows();
    // The toggle has changed the window's flag and asked for a redraw, so processing again
    // replaces the pack with the equipment in the same window.
    process_window_flags();
    dump = headless_dump(&window, true);
    expect_row(dump, 0, {{0, "a) ", 'w'}, {3, knife, 'U'}});
    expect_row(dump, 1, {{3, "(nothing)", 'w'}});
    // Drawing in a sub-window has to leave the main terminal current, or later output would go to
    // the wrong window.
    EXPECT_EQ(current_term, main);
    reset_pending_work();
    headless_close(&window);
    // The window is a local variable, so its entry must not stay in the global table after the
    // test ends.
    term_table[1] = nullptr;
}

TEST_F(ObjectLists, TogglingSwapsPackAndEquipmentInEveryOpenWindow) {
    term* saved[term_table_size];
    // The entries are overwritten with borrowed pointers below, so the whole table is saved and
    // put back at the end. The checks in between are nonfatal, so a failure doesn't skip the
    // restore.
    std::copy(term_table, term_table + term_table_size, saved);
    term_table[1] = term_table[2] = term_table[3] = current_term;  // any term: only presence counts
    term_table[4] = nullptr;
    // The four windows cover the cases: pack becomes equipment while the messages flag survives,
    // equipment becomes pack, both together end as equipment alone, and a window without a
    // terminal keeps its flags.
    options->window_flags[1] = window_pack | window_messages;
    options->window_flags[2] = window_equipment;
    options->window_flags[3] = window_pack | window_equipment;
    options->window_flags[4] = window_pack;  // no term
    player->subwindow_flags = 0;
    toggle_pack_equipment_windows();
    EXPECT_EQ(options->window_flags[1], window_equipment | window_messages);
    EXPECT_EQ(options->window_flags[2], window_pack);
    EXPECT_EQ(options->window_flags[3], window_equipment);
    EXPECT_EQ(options->window_flags[4], window_pack);
    // Both lists are marked for redrawing, because a window may have changed in either direction.
    EXPECT_EQ(player->subwindow_flags, window_pack | window_equipment);
    std::copy(saved, saved + term_table_size, term_table);
}

}  // namespace
