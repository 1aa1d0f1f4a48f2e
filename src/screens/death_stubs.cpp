#include "screens/death_stubs.h"

#include <cstdio>
#include <cstring>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/prompts.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/flavours.h"
#include "objects/object_names.h"
#include "screens/options.h"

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

void show_character_sheet(int) {
    term_clear_screen();
    char line[128];
    const char* race = player_race_record ? get_record_name(data_p_race, player_race_record->name) : "";
    const char* cls = player_class_record ? get_record_name(data_p_class, player_class_record->name) : "";
    const char* sex = player->sex_index < sex_count ? sex_table[player->sex_index].name : "";
    std::snprintf(line, sizeof line, " Name   %s", options ? options->character_name : "");
    term_put_text_at(0, 2, -1, colour_white, line);
    std::snprintf(line, sizeof line, " Sex    %s", sex);
    term_put_text_at(0, 3, -1, colour_white, line);
    std::snprintf(line, sizeof line, " Race   %s", race);
    term_put_text_at(0, 4, -1, colour_white, line);
    std::snprintf(line, sizeof line, " Class  %s", cls);
    term_put_text_at(0, 5, -1, colour_white, line);
    std::snprintf(line, sizeof line, " Level  %d", player->character_level);
    term_put_text_at(0, 6, -1, colour_white, line);
}

void cmd_character_description() {
    save_screen();
    show_character_sheet(0);
    pause_at_row(bottom_row());
    restore_screen();
}

void cmd_show_previous_messages() {
    term_clear_screen();
    int rows = bottom_row() - 1;
    int count = count_logged_messages();
    if (count > rows) count = rows;
    // The newest message at the bottom.
    for (int age = 0; age < count; age++)
        term_put_text_at(0, rows - 1 - age, -1, get_logged_message_colour(age), get_logged_message_text(age));
    pause_at_row(bottom_row());
}
