/*
 * Chooses a themed level type for the depth, loads its text, checks that the map has exactly one
 * character per level grid and draws it over granite. Once loading has been tried, each way out
 * frees the text. The type is noted in the player record before the build and cleared if that
 * fails; its seen bit is set only after success, so a failed try does not use the type up.
 */
#include "world/themed_level.h"

#include <cstring>

#include "data/monster_records.h"
#include "data/themed_levels.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/level_fill.h"
#include "world/level_layers.h"
#include "world/vaults.h"

const themed_level_size themed_level_sizes[themed_type_count] = {
    {66, 198, 35, 70, 2}, {66, 198, 40, 80, 3}, {66, 198, 30, 60, 4},
    {66, 198, 60, 255, 5}, {66, 198, 20, 45, 6}, {66, 198, 20, 80, 0},
};

int forced_themed_type = 0;

namespace {

constexpr int type_draws = 40;

// Types count from 1, table rows and seen bits from 0: type 3 uses bit 2 and suits depths 30 to
// 60.
bool type_suits(int type, int depth) {
    if (type < 1 || type > themed_type_count) return false;
    const themed_level_size& size = themed_level_sizes[type - 1];
    return !(player->themed_levels_seen & (1u << (type - 1))) && depth >= size.min_depth && depth <= size.max_depth;
}

int choose_themed_type(int depth) {
    if (forced_themed_type) return type_suits(forced_themed_type, depth) ? forced_themed_type : 0;
    // Unsuitable draws are simply repeated, which keeps the suitable types equally likely. At
    // depth 25 only types 5 and 6 can pass.
    for (int t = 0; t < type_draws; t++) {
        const int type = 1 + static_cast<int>(random_below(themed_type_count));
        if (type_suits(type, depth)) return type;
    }
    return 0;
}

// The template's map, when it is exactly the level's size.
const char* themed_map(int type) {
    const data_file_header* header = themed_level_header;
    if (!header || !header->texts) return nullptr;
    const vault* record = static_cast<const vault*>(get_data_record(header, type));
    // Offset 0 stands for a record without text.
    if (!record || !record->text || record->text >= header->text_size) return nullptr;
    const char* text = header->texts + record->text;
    const size_t size = static_cast<size_t>(level_height) * level_width;
    // Looking one character past the expected size tells a map that is too long from one that
    // fits.
    return strnlen(text, size + 1) == size ? text : nullptr;
}

}  // namespace

bool generate_themed_level() {
    const int depth = player->current_depth;
    if (depth < themed_min_depth || depth_has_quest(depth)) return false;
    const int type = choose_themed_type(depth);
    if (!type) return false;
    if (load_themed_level_text(type) != 0) {
        free_themed_level_text();
        return false;
    }
    const char* text = themed_map(type);
    if (!text) {
        free_themed_level_text();
        return false;
    }
    show_message("Please wait.  This may take a little while.");
    if (!option_on(opt_fresh_after)) term_refresh();
    // Drawn over granite and closed by the border like any dungeon level, whatever the
    // template's spaces and rim.
    fill_level_with_granite();
    player->themed_level_now = static_cast<uint8_t>(type);
    if (!build_from_vault_text(0, 0, level_height, level_width, text, false, false, 0)) {
        player->themed_level_now = 0;
        free_themed_level_text();
        return false;
    }
    draw_level_border();
    player->themed_levels_seen |= 1u << (type - 1);
    free_themed_level_text();
    return true;
}
