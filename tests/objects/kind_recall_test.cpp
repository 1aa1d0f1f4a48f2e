/*
 * Checks that show_kind_recall replaces whatever stood in the window with the kind's plain name,
 * and that doing so leaves the kind as unaware as it was.
 */
#include <gtest/gtest.h>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "objects/kind_recall.h"
#include "objects/object_core.h"
#include "pack_fixture.h"
#include "frontend/headless_term.h"
#include "support/headless.h"

namespace {

using KindRecall = PackTest;

TEST_F(KindRecall, ShowsTheKindsNameAsIfAwareOnAClearedWindow) {
    int spring = kind_of(tval_potion, "Springwater");
    // Unaware beforehand, so the plain name can only come from the recall itself.
    object_kind_table[spring].aware = 0;
    // Kind 0 has no name to show and must leave row 0 empty.
    for (int kind : {spring, 0}) {
        term_put_text_at(0, 0, -1, colour_white, "an old recall text");
        term_put_text_at(4, 7, -1, colour_white, "more of it");
        show_kind_recall(kind);
        term_refresh();
        std::string dump = headless_dump(&screen, false);
        EXPECT_EQ(dump_row(dump, 0), kind ? "Potion of Springwater" : "");
        EXPECT_EQ(dump_row(dump, 7), "");
    }
    EXPECT_EQ(object_kind_table[spring].aware, 0);  // only named as if aware
}

}  // namespace
