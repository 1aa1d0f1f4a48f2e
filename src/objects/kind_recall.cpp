/*
 * Builds a throwaway object of the kind and passes it to the routines that describe real objects,
 * so the name and the spell list follow from a freshly made example.
 */
#include "objects/kind_recall.h"

#include "foundation/colour.h"
#include "foundation/term.h"
#include "game/spell_info.h"
#include "interface/display_flags.h"
#include "objects/object_core.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "objects/pack.h"

namespace {

constexpr int spell_list_column = 14;

}  // namespace

void show_kind_recall(int kind) {
    if (!current_term) return;
    for (int row = 0; row < current_term->height; row++) term_erase_cells(0, row, 255);
    if (!kind) return;
    object obj{};
    init_object_from_kind(&obj, kind);
    // A number without a kind record leaves the object's kind at 0, and the window stays blank.
    if (!obj.kind) return;
    char name[object_name_size];
    describe_object_aware(name, &obj, false, name_mode_plain);
    term_put_text_at(0, 0, -1, colour_white, name);
    int book = realm_book_tval();
    if (book && obj.tval == book)
        print_spell_list(obj.tval, obj.sval, 1, small_screen_flag ? 0 : spell_list_column);
}
