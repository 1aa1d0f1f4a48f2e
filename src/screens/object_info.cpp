/*
 * Fills a cleared screen with what may be told of one object and waits for a key. show_object_info
 * works out whether the kind is aware and the object known or fully known; these decide how much
 * text is gathered, whether a set is mentioned, and whether abilities or a general class paragraph
 * follow. The item prompt comes before the screen is saved, so leaving it needs no clean-up. After
 * the save, the screen, the cursor and the shared text_indent all have to be put back.
 */
#include "screens/object_info.h"

#include <cstdio>

#include "data/object_records.h"
#include "data/record_cache.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "interface/input.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/item_prompt.h"
#include "objects/object_description.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_record.h"

namespace {

struct tval_text {
    int tval;
    const char* text;
};

// tval_description_text searches this from the top and takes the first match, so the order of the
// rows is free as long as a tval appears once.
const tval_text tval_description_texts[] = {
    {7, "A sturdy box that may hold treasure, and may be locked or trapped against thieves."},
    {16, "Sling ammo."},
    {17, "Arrows, shot from a bow; a quiver of them strikes far harder than a thrown stone."},
    {18, "Bolts, shot from a crossbow: short, heavy and hard to stop."},
    {19, "A missile launcher, held ready to shoot the ammunition kept in the quiver."},
    {20, "A tool for digging through rubble, veins and rock; it can also serve as a crude weapon."},
    {21, "A hafted weapon: a club, mace or hammer that crushes rather than cuts."},
    {22, "A polearm: a long shaft with a blade or spike, heavy but with a long reach."},
    {23, "A bladed weapon, from a small dagger to a great two-handed sword."},
    {30, "Boots, to protect the feet."},
    {31, "Gloves or gauntlets; they may hinder a spellcaster's fingers."},
    {32, "A helm, to protect the head."},
    {33, "A crown, worn in place of a helm; often more ornament than armour."},
    {34, "A shield, worn on the arm, or slung on the back while both hands hold the weapon."},
    {35, "A cloak, worn over the armour."},
    {36, "Soft body armour of leather or cloth: light, and quiet to move in."},
    {37, "Hard body armour of metal: heavy, but it turns many blows."},
    {38, "Dragon scale armour, cut from the hide of a great wyrm."},
    {39, "A light source: without one the dungeon is dark to you."},
    {40, "An amulet, worn around the neck; some hold great powers."},
    {45, "A ring, worn on a finger; two may be worn at once."},
    {55, "A staff: used, its magic affects the area around you."},
    {65, "A wand: aimed, its magic flies at a target."},
    {66, "A rod: zapped, it recharges itself with time."},
    {70, "A scroll: read, its magic words take effect and the scroll crumbles."},
    {75, "A potion: quaffed, its magic takes effect at once."},
    {80, "Food, to keep hunger away."},
    {90, "A book of arcane magic, for those who study its spells."},
    {91, "A book of holy prayers, for those who serve the gods."},
    {92, "A book of nature magic, for those who hear the wild."},
    {93, "A book of necromantic magic, for those who deal with death."},
    {100, "Small valuables and coins."},
};

// In store mode a kind outside this range can still have an untried effect; within it, whether the
// kind was tried makes no difference.
constexpr int known_tval_first = 16, known_tval_last = 38;  // weapons and armour
constexpr int melee_tval_first = 20, melee_tval_last = 23;
constexpr int ammunition_first = 16, ammunition_last = 18;

bool is_ammunition(int tval) { return tval >= ammunition_first && tval <= ammunition_last; }
bool is_melee(int tval) { return tval >= melee_tval_first && tval <= melee_tval_last; }

// Set 0, numbers from set_item_count up, and sets asked for before the tables are loaded give an
// empty name, which prints as nothing.
const char* set_name_of(int set) {
    if (!limits || !set_item_table || set <= 0 || set >= limits->set_item_count) return "";
    return get_record_name(data_set_item, set_item_table[set].name);
}

// Blank lines up to count, stopping two rows above the bottom.
void new_lines_within_term(int count) {
    int width = 0, height = 0, column = 0, row = 0;
    term_query_size(&width, &height);
    for (int i = 0; i < count; i++) {
        term_query_cursor(&column, &row);
        // The cursor is asked for again on each pass because the line break moves it. With 24 rows
        // the loop ends at row 21, which leaves room below for the line break after the key
        // prompt.
        if (row >= height - 3) break;
        emit_text("\n");
    }
}

}  // namespace

const char* tval_description_text(int tval) {
    for (const tval_text& t : tval_description_texts)
        if (t.tval == tval) return t.text;
    return "";
}

void show_object_info(const object* obj, int store_mode) {
    if (!obj) {
        int index = 0;
        if (!prompt_item(&index, "Examine which item? ", "You have nothing to examine.",
                         item_prompt_equipment | item_prompt_pack | item_prompt_floor))
            return;
        // The chosen index may have no object behind it; that ends the command just as a cancelled
        // prompt does.
        obj = item_index_object(index);
        if (!obj) return;
    }
    const object_kind* kind = kind_record(obj->kind);
    // Without a kind record the object counts as not aware, and the later uses of kind test for
    // null again.
    bool aware = kind && kind->aware;
    char name[object_name_size];
    if (store_mode) describe_object_aware(name, obj, true, name_mode_full);
    else describe_object(name, obj, true, name_mode_full);

    bool known = store_mode || object_is_known(obj);
    bool fully = obj->ident & ident_fully_known;
    // A store shows goods as fully known unless their effect is untried: an untried potion (75)
    // keeps its class paragraph, while a sword (23) lies within 16-38 and gets the full abilities.
    // An object already marked fully known stays so.
    if (store_mode) {
        bool effect_unknown = kind && !kind->tried && (obj->tval < known_tval_first || obj->tval > known_tval_last);
        fully = fully || !effect_unknown;
    }

    static char text[2048];
    // The buffer is static and still holds the last object's text, so it must be emptied for an
    // object of which nothing is known.
    text[0] = 0;
    if (fully || known || aware) describe_object_text(text, sizeof text, obj, store_mode != 0);

    int cursor_column = 0, cursor_row = 0;
    // Taken before the screen is cleared, since drawing moves the cursor.
    term_query_cursor(&cursor_column, &cursor_row);
    save_screen();
    term_clear_screen();
    term_move_cursor(0, 0);
    // The caller's indent is kept here and set back after the key.
    int old_indent = text_indent;
    text_indent = 0;
    emit_text(name);
    emit_text("\n");
    emit_coloured_text(colour_light_blue, text);

    const artifact* a = artifact_record(obj->artifact);
    if (known && a && a->set_index) {
        emit_text("\n\n");
        emit_coloured_text(colour_green, "Set Item: ");
        // An object that is known but not fully known reveals that it belongs to a set, without
        // the set's name.
        emit_text(fully ? set_name_of(a->set_index) : "It gains power when combined with matching items");
        emit_coloured_text(colour_green, ".");
    }
    emit_text("\n");

    // A melee weapon with this flag shows both the melee and the missile damage.
    bool throwing = object_flags_of(obj).f1 & obj1_THROWING;
    if (fully) {
        describe_object_abilities(obj);
        if (is_melee(obj->tval)) describe_melee_damage(obj);
        if (is_ammunition(obj->tval) || throwing) describe_missile_damage(obj);
        new_lines_within_term(3);
    } else {
        // The melee test goes by the kind's tval and is skipped without a kind record; the
        // paragraph further down goes by the object's own tval and may be empty.
        if (kind && is_melee(kind->tval)) describe_melee_damage(obj);
        if (is_ammunition(obj->tval) || throwing) describe_missile_damage(obj);
        emit_text("\n\n");
        emit_text(tval_description_text(obj->tval));
        emit_text("\n\n\n");
    }
    emit_text("(Press any key to continue.)");
    emit_text("\n");
    term_event event;
    // Read just to wait; what the event holds is not looked at.
    read_input_event(&event);
    text_indent = old_indent;
    restore_screen();
    term_move_cursor(cursor_column, cursor_row);
}
