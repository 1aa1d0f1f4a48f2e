/*
 * Rolls saving throws and works out how much of a damage the player's resist levels take off or
 * add.
 */
#include "effects/resistance.h"

#include "effects/resist_table.h"
#include "foundation/random.h"
#include "interface/player_record.h"

bool roll_saving_throw(int difficulty) { return random_below(difficulty) < player->saving_throw; }

int32_t player_resist_percent(int element) {
    if (element < 0 || element >= player_element_count) return 0;
    int level = player->resist_levels[element];
    return resist_percent_table[level < resist_level_count ? level : resist_level_count - 1];
}

int32_t compute_resisted_damage(int32_t damage, int element, int spread) {
    int32_t percent = player_resist_percent(element);
    // Vulnerability, no resistance and immunity are not varied. At 25 percent a spread of 2 gives
    // a width of 5, so the result lies between 20 and 30 percent.
    if (spread > 0 && percent > 0 && percent < 100) {
        int32_t width = spread * (percent <= 50 ? percent : 100 - percent) / 10;
        percent += static_cast<int32_t>(random_below(2 * width + 1)) - width;
    }
    // Truncated toward zero, as a vulnerable player's negative part must be.
    return static_cast<int32_t>((static_cast<int64_t>(damage) * percent + 99) / 100);
}
