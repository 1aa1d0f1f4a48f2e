// The debug commands that make and change objects: creating a kind or an artifact, and the
// workbench that shows an object's fields and flags, tweaks, rerolls, counts and rolls it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/flag_names.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/colour.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/drops.h"
#include "objects/generate.h"
#include "objects/item_prompt.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "screens/debug_commands.h"

namespace {

// The artifacts field says whether the class is offered when the menu asks for an artifact. The
// tval is compared with kind and artifact records to fill the second menu.
struct debug_class {
    uint8_t tval;
    const char* name;
    bool artifacts;
};
// Row order is menu order, so moving a row changes the letter that picks it. There are 34 rows,
// and labels stay distinct up to 57 entries, which bounds how far the table can grow.
const debug_class debug_classes[] = {
    {23, "Sword", true},         {22, "Polearm", true},     {21, "Hafted Weapon", true},
    {19, "Missile Weapon", true}, {17, "Arrows", false},    {18, "Bolts", false},
    {16, "Shots", false},        {34, "Shield", true},      {33, "Crown", true},
    {32, "Helm", true},          {31, "Gloves", true},      {30, "Boots", true},
    {35, "Cloak", true},         {38, "Dragon Scale Mail", true}, {37, "Hard Armor", true},
    {36, "Soft Armor", true},    {45, "Ring", true},        {40, "Amulet", true},
    {39, "Light", true},         {75, "Potion", false},     {70, "Scroll", false},
    {65, "Wand", true},          {55, "Staff", true},       {66, "Rod", true},
    {91, "Priest Book", false},  {90, "Magic Book", false}, {92, "Druid Stone", false},
    {93, "Necromantic Tome", false}, {5, "Spikes", false},  {20, "Digger", false},
    {7, "Chest", false},         {80, "Food", false},       {77, "Flask", false},
    {100, "treasure", false},
};
constexpr int debug_class_count = sizeof debug_classes / sizeof debug_classes[0];
constexpr int list_rows = 20, list_column_width = 30, list_first_row = 2;
// a-t, A-T, then '0' up to '@': no two entries share a label.
constexpr int entry_limit = 57;

// Entry 19 is 't', entry 20 is 'A', entry 40 is '0' and entry 56 is '@'. Entry 57 would be 'A'
// again, so lists must stop at entry_limit.
char list_label(int i) {
    if (i < 20) return static_cast<char>('a' + i);
    if (i < 40) return static_cast<char>('A' + i - 20);
    return static_cast<char>('0' + i - 40);
}
// Looks the key up through list_label, so reading a choice follows the same labels as drawing it.
// A key that labels none of the first count entries gives -1, and an empty list gives -1 for any
// key.
int label_index(uint8_t key, int count) {
    for (int i = 0; i < count; i++)
        if (static_cast<uint8_t>(list_label(i)) == key) return i;
    return -1;
}

// Columns fill downwards: entry 43 lands on row 2 + 3 = 5, column 2 * 30 = 60. The label takes
// four characters, so a name longer than 26 runs into the next column and is overdrawn by an entry
// placed there later.
void draw_list_entry(int i, const char* text) {
    char line[96];
    std::snprintf(line, sizeof line, "[%c] %s", list_label(i), text);
    draw_white_text_at(line, list_first_row + i % list_rows, (i / list_rows) * list_column_width);
}

// Raises flags and does none of the work itself, so call it once the changed object is in place.
void request_object_work() {
    player->update_flags |= update_bonuses;
    player->notice_flags |= notice_combine | notice_reorder;
    player->subwindow_flags |= window_pack | window_equipment | window_character | window_character_extra;
}

// A refused prompt comes back as key_escape, so callers test one value for both cases.
uint8_t ask_choice(const char* prompt) {
    uint8_t key = 0;
    if (!ask_key(prompt, &key)) return key_escape;
    return key;
}

// The four letters of every flag name of the word read downwards, from the row.
void draw_flag_letters(int word, int first_row, int letter_rows, int column) {
    // Row k takes letter k of the names, so a name "STR" fills three rows of its column and leaves
    // the fourth blank. A null name leaves a blank column, which keeps later names above their own
    // bits.
    for (int k = 0; k < letter_rows; k++) {
        char line[flag_names_per_word + 1];
        for (int bit = 0; bit < flag_names_per_word; bit++) {
            const char* name = object_flag_names[word][bit];
            const size_t length = name ? std::strlen(name) : 0;
            line[bit] = static_cast<size_t>(k) < length ? name[k] : ' ';
        }
        line[flag_names_per_word] = '\0';
        draw_white_text_at(line, first_row + k, column);
    }
}

// A fresh roll of the object's kind: good and great as asked.
void reroll_from_kind(object* obj, bool good, bool great) {
    // The kind must be read before the object is cleared, since it is what the object is rebuilt
    // from. Nothing of the earlier roll carries over, so repeated rerolls do not pile up bonuses.
    const int kind = obj->kind;
    clear_object(obj);
    init_object_from_kind(obj, kind);
    enchant_new_object(obj, player->current_depth, false, good, great);
}

}  // namespace

// Bit 0 is drawn leftmost, the same order draw_flag_letters uses, so a mark stands under its name.
// A word of 5 starts "*-*-".
void debug_show_flag_bits(uint32_t word, int row, int column) {
    for (int bit = 0; bit < flag_names_per_word; bit++) {
        const bool set = word >> bit & 1;
        term_draw_cell(column + bit, row, set ? colour_blue : colour_white, set ? '*' : '-');
    }
}

// Clears the whole screen, so callers save it first if they need it back. The fields take rows 2
// to 8 and the flags rows 10 to 23, in two blocks side by side.
void debug_show_object(const object* obj) {
    term_clear_screen();
    char name[object_name_size];
    describe_object_aware(name, obj, true, 3);
    draw_white_text_at(name, 2, 0);
    const object_kind* kind = kind_record(obj->kind);
    char line[96];
    // An index without a kind record shows level 0 instead of reading through null.
    std::snprintf(line, sizeof line, "kind = %-5d  level = %-4d  tval = %-5d  sval = %-5d", obj->kind,
                  kind ? kind->level : 0, obj->tval, obj->sval);
    draw_white_text_at(line, 4, 0);
    std::snprintf(line, sizeof line, "number = %-3d  wgt = %-6d  ac = %-5d    damage = %dd%d", obj->number, obj->weight,
                  obj->ac, obj->dd, obj->ds);
    draw_white_text_at(line, 5, 0);
    std::snprintf(line, sizeof line, "pval = %-5d  toac = %-5d  tohit = %-4d  todam = %-4d", obj->pval, obj->to_a,
                  obj->to_h, obj->to_d);
    draw_white_text_at(line, 6, 0);
    std::snprintf(line, sizeof line, "name1 = %-4d  name2 = %-4d  cost = %ld", obj->artifact, obj->ego,
                  static_cast<long>(price_object(obj)));
    draw_white_text_at(line, 7, 0);
    std::snprintf(line, sizeof line, "ident = %04x  timeout = %-d", obj->ident, obj->timeout);
    draw_white_text_at(line, 8, 0);

    // Names in the first two words take four rows and those in the third take eight, so the marks
    // fall on rows 12 + 4 = 16, 19 + 4 = 23 and 11 + 8 = 19. Changing a letter count means moving
    // the rows below it.
    const object_flag_words flags = object_flags_of(obj);
    draw_white_text_at("+------------FLAGS1------------+", 10, 0);
    draw_white_text_at("AFFECT..........SLAY......BRAND.", 11, 0);
    draw_flag_letters(0, 12, 4, 0);
    debug_show_flag_bits(flags.f1, 16, 0);
    draw_white_text_at("+------------FLAGS2------------+", 17, 0);
    draw_white_text_at("SUST....IMMUN.RESIST............", 18, 0);
    draw_flag_letters(1, 19, 4, 0);
    debug_show_flag_bits(flags.f2, 23, 0);
    draw_white_text_at("+------------FLAGS3------------+", 10, 32);
    draw_flag_letters(2, 11, 8, 32);
    debug_show_flag_bits(flags.f3, 19, 32);
}

// Describes a throwaway object built from the record, so no real object is needed. A missing
// record leaves the buffer empty. The buffer needs room for a full object name, and the index has
// to fit the object's 8-bit artifact field.
void debug_artifact_menu_name(char* buffer, int artifact_index) {
    buffer[0] = '\0';
    const artifact* a = artifact_record(artifact_index);
    if (!a) return;
    object probe{};
    init_object_from_kind(&probe, lookup_kind_quietly(a->tval, a->sval));
    probe.artifact = static_cast<uint8_t>(artifact_index);
    probe.ident |= ident_known;
    describe_object(buffer, &probe, false, 0);
}

// Runs two menus, first the class and then its members. Positions on screen differ from table
// indexes, so shown and entries map a chosen position back to a class row and a record index.
int debug_choose_kind(bool artifact_mode) {
    term_clear_screen();
    int shown[debug_class_count];
    int count = 0;
    for (int c = 0; c < debug_class_count; c++) {
        // A skipped class uses up no label. With artifacts asked for, Shield is the fifth entry,
        // 'e', though it is row 7 of the table, so shown[4] holds 7.
        if (artifact_mode && !debug_classes[c].artifacts) continue;
        draw_list_entry(count, debug_classes[c].name);
        shown[count++] = c;
    }
    const int chosen = label_index(ask_choice(artifact_mode ? "Get what type of artifact? " : "Get what type of object? "),
                                   count);
    if (chosen < 0) return 0;
    const debug_class& cls = debug_classes[shown[chosen]];

    term_clear_screen();
    int entries[entry_limit];
    int entry_count = 0;
    char name[object_name_size];
    if (artifact_mode) {
        // Without limits the count is 0 and the list stays empty, which ends in a return of 0. The
        // loops start at 1, leaving 0 free to mean no choice, and stop at 57 entries, so later
        // matches are not offered.
        const int artifacts = limits ? limits->artifact_count : 0;
        for (int a = 1; a < artifacts && entry_count < entry_limit; a++) {
            const artifact* art = artifact_record(a);
            if (!art || !art->name || art->tval != cls.tval) continue;
            debug_artifact_menu_name(name, a);
            draw_list_entry(entry_count, name);
            entries[entry_count++] = a;
        }
    } else {
        const int kinds = limits ? limits->object_kind_count : 0;
        for (int k = 1; k < kinds && entry_count < entry_limit; k++) {
            const object_kind* kind = kind_record(k);
            // Kinds flagged INSTA_ART are left out here; special objects are made through the
            // artifact menu instead.
            if (!kind || kind->tval != cls.tval || (kind->flags3 & obj3_INSTA_ART)) continue;
            kind_base_name(name, sizeof name, k, true);
            draw_list_entry(entry_count, name);
            entries[entry_count++] = k;
        }
    }
    char prompt[80];
    std::snprintf(prompt, sizeof prompt, artifact_mode ? "Which artifact %s? " : "What kind of %s? ", cls.name);
    const int entry = label_index(ask_choice(prompt), entry_count);
    return entry < 0 ? 0 : entries[entry];
}

// The screen is restored before the choice is tested, so a cancelled menu leaves the display as it
// was too.
void debug_create_object() {
    save_screen();
    const int kind = debug_choose_kind(false);
    restore_screen();
    if (!kind) return;
    object obj{};
    init_object_from_kind(&obj, kind);
    enchant_new_object(&obj, player->current_depth, false, false, false);
    if (obj.tval == tval_gold) {
        // Gold keeps its amount in pval, set here after the ordinary roll so that this value
        // stands. The amount runs from about half the kind's cost up to the cost: for 10 it is
        // random_below(5) + 5 + 1, or 6 to 10. The clamp comes before the narrowing, so a large
        // cost cannot wrap in 16 bits.
        const int32_t cost = object_kind_table[kind].cost;
        obj.pval = static_cast<int16_t>(std::clamp<int64_t>(random_below((cost + 1) / 2) + cost / 2 + 1, 1, INT16_MAX));
    }
    drop_object_near(&obj, 0, player->grid_row, player->grid_column);
    show_message("Allocated.");
}

void debug_create_artifact() {
    save_screen();
    const int index = debug_choose_kind(true);
    restore_screen();
    // A cancelled menu's 0 goes through this lookup as well, so it relies on record 0 being null
    // or nameless.
    const artifact* a = artifact_record(index);
    if (!a || !a->name) return;
    object obj{};
    init_object_from_kind(&obj, lookup_kind_quietly(a->tval, a->sval));
    if (!obj.kind) return;
    // These copies must follow init_object_from_kind, because they replace the base kind's values
    // with the artifact's own.
    obj.artifact = static_cast<uint8_t>(index);
    obj.pval = a->pval;
    obj.ac = a->ac;
    obj.dd = a->dice_count;
    obj.ds = a->dice_sides;
    obj.to_a = a->to_a;
    obj.to_h = a->to_h;
    obj.to_d = a->to_d;
    obj.weight = a->weight;
    // The activation is stored as a pair, its sort in extra_kind and its number in extra_index. A
    // record without one keeps whatever the kind set up.
    if (a->activation) {
        obj.extra_kind = extra_power_activation;
        obj.extra_index = a->activation;
    }
    if (!a->cost) obj.ident |= ident_broken;
    if (a->flags3 & obj3_LIGHT_CURSE) obj.ident |= ident_cursed;
    drop_object_near(&obj, 0, player->grid_row, player->grid_column);
    show_message("Allocated.");
}

// Asks for four fields in turn and writes each answer at once. Escape at the third prompt
// therefore keeps the new pval and to_a and leaves to_h and to_d alone. Artifacts are refused.
void debug_tweak_object(object* obj) {
    if (obj->artifact) return;
    int16_t* fields[] = {&obj->pval, &obj->to_a, &obj->to_h, &obj->to_d};
    const char* prompts[] = {"Enter new 'pval' setting: ", "Enter new 'to_a' setting: ",
                             "Enter new 'to_h' setting: ", "Enter new 'to_d' setting: "};
    for (int i = 0; i < 4; i++) {
        long value = 0;
        // The limits are those of int16_t, so the narrowing below loses nothing.
        if (!debug_ask_number(prompts[i], *fields[i], 6, INT16_MIN, INT16_MAX, &value)) return;
        *fields[i] = static_cast<int16_t>(value);
        debug_show_object(obj);
    }
}

// Rolls on a private copy, so Escape leaves obj untouched however many rolls were tried. The
// workbench passes its own copy as obj, so a roll accepted here still has to be accepted there to
// reach the player's object.
void debug_reroll_object(object* obj) {
    if (obj->artifact) return;
    object work = *obj;
    for (;;) {
        debug_show_object(&work);
        const uint8_t key = ask_choice("[a]ccept, [n]ormal, [g]ood, [e]xcellent? ");
        if (key == key_escape) return;
        if (key == 'a' || key == 'A') {
            *obj = work;
            request_object_work();
            return;
        }
        if (key == 'n' || key == 'N') reroll_from_kind(&work, false, false);
        if (key == 'g') reroll_from_kind(&work, true, false);
        if (key == 'e') reroll_from_kind(&work, true, true);
    }
}

// Rolls random objects and counts how those of the same tval and sval compare with this one. If it
// is an artifact, its created mark is cleared for the duration so that it can turn up again, and
// set once the question loop ends, which is the way out of the function.
void debug_object_statistics(object* obj) {
    artifact* art = artifact_record(obj->artifact);
    if (art) art->created = 0;
    for (;;) {
        debug_show_object(obj);
        const uint8_t key = ask_choice("Roll for [n]ormal, [g]ood, or [e]xcellent treasure? ");
        const bool good = key == 'g' || key == 'G' || key == 'e' || key == 'E';
        const bool great = key == 'e' || key == 'E';
        const char* quality = great ? "excellent" : good ? "good" : "normal";
        if (!good && key != 'n' && key != 'N') break;
        show_message_formatted("Creating a lot of %s items. Base level = %d.", quality, player->current_depth);
        flush_message_line();
        long matches = 0, better = 0, worse = 0, other = 0;
        char line[160];
        long rolls = 0;
        for (; rolls <= 100000; rolls++) {
            // Progress is drawn, and a key looked for, on each of the first 100 rolls and then on
            // every hundredth, which keeps drawing from dominating the run.
            if (rolls < 100 || rolls % 100 == 0) {
                std::snprintf(line, sizeof line, "Rolls: %ld, Matches: %ld, Better: %ld, Worse: %ld, Other: %ld", rolls,
                              matches, better, worse, other);
                erase_and_draw_white_text(line, 0, 0);
                term_refresh();
                // The scan mode is borrowed so that the wait can return 0 and let the rolls go on
                // without a key. It must be put back at once, as later prompts share it.
                const int32_t kept_mode = input_scan_mode;
                input_scan_mode = -1;
                const uint8_t pressed = wait_for_key_or_tap();
                input_scan_mode = kept_mode;
                if (pressed) {
                    // Drops the rest of the typed input so that it does not answer the next
                    // question. The break leaves the rolls only, and the totals so far are still
                    // reported.
                    request_input_discard();
                    break;
                }
            }
            object work{};
            generate_object(&work, good, great, false);
            // The rolled object is thrown away, so an artifact it became must be released, or one
            // test run would use it up for the game.
            if (artifact* made = artifact_record(work.artifact)) made->created = 0;
            // An object of another sort adds to the roll count alone, so the four tallies need not
            // sum to it.
            if (work.tval != obj->tval || work.sval != obj->sval) continue;
            const int16_t mine[] = {obj->pval, obj->to_a, obj->to_h, obj->to_d};
            const int16_t theirs[] = {work.pval, work.to_a, work.to_h, work.to_d};
            bool lower = false, higher = false;
            for (int i = 0; i < 4; i++) {
                // The sort depends on all four fields. Against 0, 5, 3, 3 a roll of 0, 7, 3, 3 is
                // better, 0, 4, 3, 3 is worse, and 0, 7, 1, 3 is both higher and lower and goes to
                // other.
                lower |= theirs[i] < mine[i];
                higher |= theirs[i] > mine[i];
            }
            if (!lower && !higher)
                matches++;
            else if (!lower)
                better++;
            else if (!higher)
                worse++;
            else
                other++;
        }
        show_message_formatted("Rolls: %ld, Matches: %ld, Better: %ld, Worse: %ld, Other: %ld", rolls, matches,
                               better, worse, other);
        flush_message_line();
    }
    if (art) art->created = 1;
}

void debug_object_quantity(object* obj) {
    if (obj->artifact) return;
    long quantity = 0;
    if (!debug_ask_number("Quantity: ", obj->number, 3, 1, 99, &quantity)) return;
    // A rod stack's pval covers the whole stack, so it is scaled with the count: 3 rods with pval
    // 30 made into 5 get 30 * 5 / 3 = 50. This needs the old number, so it comes before the
    // assignment below, and multiplying first keeps the division from losing more than a fraction.
    if (obj->tval == tval_rod && obj->number > 0)
        obj->pval = static_cast<int16_t>(obj->pval * quantity / obj->number);
    obj->number = static_cast<uint8_t>(quantity);
}

// The tools work on a copy, and the player's object is overwritten on accept alone. Escape
// therefore drops tweaks, rerolls and quantity changes together, even those confirmed inside a
// tool.
void debug_play_with_object() {
    int index = 0;
    if (!prompt_item(&index, "Play with which object? ", "You have nothing to play with.",
                     item_prompt_equipment | item_prompt_pack | item_prompt_floor))
        return;
    object* chosen = item_index_object(index);
    if (!chosen) return;
    save_screen();
    object work = *chosen;
    bool accepted = false;
    for (bool done = false; !done;) {
        debug_show_object(&work);
        switch (ask_choice("[a]ccept [s]tatistics [r]eroll [t]weak [q]uantity? ")) {
        case key_escape: done = true; break;
        case 'a': case 'A': accepted = done = true; break;
        case 's': case 'S': debug_object_statistics(&work); break;
        case 'r': case 'R': debug_reroll_object(&work); break;
        case 't': case 'T': debug_tweak_object(&work); break;
        case 'q': case 'Q': debug_object_quantity(&work); break;
        default: break;
        }
    }
    restore_screen();
    if (accepted) {
        *chosen = work;
        request_object_work();
        show_message("Changes accepted.");
    } else {
        show_message("Changes ignored.");
    }
}
