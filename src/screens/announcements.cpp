/*
 * Shows one-line messages: the game's name and version, the feeling of the current level, and the
 * challenge of a player ghost. The feeling is chosen in order: the town first, then a themed
 * level's own line, then the table entry for level_feeling. The state behind the messages is
 * global and read when the command runs; repeating the feeling may also correct level_feeling or
 * read in a missing themed line.
 */
#include "screens/announcements.h"

#include "data/monster_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "data/themed_levels.h"
#include "foundation/random.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "world/level_layers.h"

// Indexed by level_feeling, 0 to 10, once cmd_repeat_level_feeling has brought it into range, so
// the order of the lines is part of their meaning.
const char* const level_feeling_texts[level_feeling_count] = {
    "Looks like any other level.",
    "You feel there is something special about this level.",
    "You have a superb feeling about this level.",
    "You have an excellent feeling...",
    "You have a very good feeling...",
    "You have a good feeling...",
    "You feel strangely lucky...",
    "You feel your luck is turning...",
    "You like the look of this place...",
    "This level can't be all bad...",
    "What a boring place...",
};

const char* const ghost_challenge_phrases[ghost_challenge_count] = {
    "challenges you from beyond the grave!",
    "thunders 'Prove worthy of your traditions - or die ashamed!'.",
    "desires to test your mettle!",
    "has risen from the dead to test you!",
    "roars 'Fight, or know yourself for a coward!'.",
    "summons you to a duel of life and death!",
    "desires you to know that you face a mighty champion of yore!",
    "demands that you prove your worthiness in combat!",
    "calls you unworthy of your ancestors!",
    "challenges you to a deathmatch!",
    "walks the world once more!",
    "challenges you to demonstrate your prowess!",
    "demands you prove yourself here and now!",
    "asks 'Can ye face the best of those who came before?'.",
};

namespace {

const char game_name[] = "CryptWard";
const char game_version[] = "1.1.0u";

// The themed level's message line; a level restored from a savefile reads it again.
const char* themed_message_line() {
    // Only an empty line costs a load. The line is returned after free_themed_level_text, so it
    // must not live in what that call releases.
    if (!themed_level_m_line[0]) {
        load_themed_level_text(player->themed_level_now);
        free_themed_level_text();
    }
    return themed_level_m_line;
}

const char* ghost_race_name() {
    if (!limits || !monster_race_table) return "";
    // Index 0 and anything past the table give an empty name, so the challenge is still shown,
    // without a race.
    if (ghost_race <= 0 || ghost_race >= limits->monster_race_count) return "";
    return get_record_name(data_monster, monster_race_table[ghost_race].name);
}

}  // namespace

void cmd_version_info() {
    show_message_formatted("You are playing %s %s.  Type '?' for more info.", game_name,
                           game_version);
}

void cmd_repeat_level_feeling() {
    // The corrected value is stored, not just used: 14 becomes 10 and stays 10, -3 becomes 0. This
    // runs even in the town.
    if (level_feeling > level_feeling_count - 1) level_feeling = level_feeling_count - 1;
    if (level_feeling < 0) level_feeling = 0;
    if (!player->current_depth) {
        show_message("Looks like a typical town.");
        return;
    }
    if (player->themed_level_now) {
        const char* line = themed_message_line();
        // A template without its line leaves the ordinary feeling.
        if (line[0]) {
            // Passed as an argument, so that a percent sign in the line is not taken for a format.
            show_message_formatted("%s", line);
            return;
        }
    }
    show_message(level_feeling_texts[level_feeling]);
}

void announce_ghost_challenge() {
    show_message_formatted("%^s, the %^s %s", ghost_name, ghost_race_name(),
                           ghost_challenge_phrases[random_below(ghost_challenge_count)]);
}
