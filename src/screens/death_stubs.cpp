/*
 * Shows one object on a cleared screen and waits for a key on the bottom row. How much it tells
 * depends on the object's knowledge flags and on store_mode, which counts the object as known.
 */
#include "screens/death_stubs.h"

#include <cstdio>
#include <cstring>

#include "data/object_records.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/prompts.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "objects/object_description.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"

namespace {

// Rows count from 0, so a terminal 24 rows high gives 23.
int bottom_row() {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    return height - 1;
}

}  // namespace

void show_object_info(const object* obj, int store_mode) {
    if (!obj) return;
    char name[object_name_size];
    if (store_mode) describe_object_aware(name, obj, true, name_mode_full);
    else describe_object(name, obj, 1, 3);
    const object_kind* kind = kind_record(obj->kind);
    const bool known = object_is_known(obj) || store_mode;
    const bool fully_known = obj->ident & ident_fully_known;
    char text[2048];
    text[0] = 0;
    // Any one of full knowledge, plain knowledge or an aware kind is enough for the description;
    // otherwise the text stays empty and only the name and the sections below appear.
    if (fully_known || known || (kind && kind->aware)) describe_object_text(text, sizeof text, obj, store_mode != 0);

    term_clear_screen();
    place_cursor(0, 0);
    text_indent = 0;
    emit_text(name);
    emit_text("\n");
    emit_coloured_text(colour_light_blue, text);
    emit_text("\n");
    // Relies on the melee types being numbered together from digging to sword. An object may pass
    // both this and the missile test, as a throwing weapon does, and then gets both damage
    // sections.
    const bool melee = obj->tval >= tval_digging && obj->tval <= tval_sword;
    const bool missile = is_missile_tval(obj->tval) || (object_flags_of(obj).f1 & obj1_THROWING);
    if (fully_known) describe_object_abilities(obj);
    if (melee) describe_melee_damage(obj);
    if (missile) describe_missile_damage(obj);
    pause_at_row(bottom_row());
}
