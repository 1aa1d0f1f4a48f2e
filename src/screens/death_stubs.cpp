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
#include "objects/object_names.h"

namespace {

int bottom_row() {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    return height - 1;
}

}  // namespace

void show_object_info(const object* obj, int) {
    char name[object_name_size];
    describe_object(name, obj, 1, 3);
    term_clear_screen();
    term_put_text_at(0, 0, -1, colour_white, name);
    pause_at_row(bottom_row());
}

