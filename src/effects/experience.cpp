/*
 * Adds or takes experience points and moves the current and highest levels to match. Gain and loss
 * both store clamped points and end in recheck_experience, which brings points and levels into
 * range, lowers the level, raises it, and last raises the highest level from the peak. Every level
 * step goes through run_level_work, so the pending updates are handled level by level.
 */
#include "effects/experience.h"

#include "foundation/format.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "screens/notes.h"

// Level 2 reads entry 0 (10 points) and level 50 reads entry 48 (6000000 points).
const int32_t experience_table[experience_table_size] = {
    10,      25,      45,      70,      105,     150,     210,     290,     390,     530,
    720,     960,     1270,    1700,    2250,    3000,    4000,    5300,    6900,    9100,
    12100,   16000,   21000,   27500,   36500,   48500,   64000,   84500,   111000,  144000,
    183000,  230000,  285000,  350000,  430000,  525000,  640000,  780000,  945000,  1140000,
    1380000, 1660000, 2000000, 2400000, 2900000, 3500000, 4200000, 5000000, 6000000, 7200000,
};

namespace {

constexpr int message_type_level_gain = 6;

int32_t clamp_points(int64_t points) {
    if (points < 0) return 0;
    return points > experience_most ? experience_most : static_cast<int32_t>(points);
}

int16_t clamp_level(int level) {
    if (level < 1) return 1;
    return static_cast<int16_t>(level > player_level_max ? player_level_max : level);
}

// The points that reach the level (2..50).
int32_t points_for_level(int level) { return experience_table[level - 2]; }

void run_level_work(uint32_t redraw_extra) {
    player->update_flags |= update_bonuses | update_hit_points | update_mana | update_specialties;
    player->redraw_flags |= redraw_title | redraw_level | redraw_extra;
    player->subwindow_flags |= window_character | window_character_extra;
    handle_pending_updates();
}

}  // namespace

void gain_experience(int32_t amount) {
    int64_t points = int64_t{player->experience_points} + amount;
    // This holds while the new total is still below the peak: with 500 points, a peak of 1000 and
    // a gain of 200, the points become 700 and the peak 1020. A total beyond the peak is copied to
    // it by recheck_experience.
    if (points < player->peak_experience)
        player->peak_experience = clamp_points(int64_t{player->peak_experience} + amount / 10);
    player->experience_points = clamp_points(points);
    recheck_experience();
}

void lose_experience(int32_t amount) {
    if (amount > player->experience_points) amount = player->experience_points;
    player->experience_points = clamp_points(int64_t{player->experience_points} - amount);
    recheck_experience();
}

void recheck_experience() {
    player_record* p = player;
    // A damaged savefile may hold any level; the table is read with these.
    p->character_level = clamp_level(p->character_level);
    p->highest_level = clamp_level(p->highest_level);
    p->experience_points = clamp_points(p->experience_points);
    p->peak_experience = clamp_points(p->peak_experience);
    if (p->peak_experience < p->experience_points) p->peak_experience = p->experience_points;

    p->redraw_flags |= redraw_experience;
    handle_pending_updates();

    // With 50 points a level 5 character falls to 4, since level 5 needs 70 and level 4 needs 45.
    // The highest level stays.
    while (p->character_level > 1 && p->experience_points < points_for_level(p->character_level)) {
        p->character_level--;
        run_level_work(redraw_experience);
    }
    while (p->character_level < player_level_max &&
           p->experience_points >= points_for_level(p->character_level + 1)) {
        p->character_level++;
        // Compared before the highest level is raised, so regaining a lost level gives the welcome
        // but no note.
        bool new_highest = p->character_level > p->highest_level;
        if (new_highest) p->highest_level = p->character_level;
        show_message_with_sound_formatted(message_type_level_gain, "Welcome to level %d.",
                                          p->character_level);
        if (new_highest && p->character_level % 5 == 0) {
            char text[32];
            format_to_buffer(text, sizeof text, "Reached level %d", p->character_level);
            add_note(text, p->current_depth, note_kind_level, p->character_level);
        }
        run_level_work(redraw_experience);
    }
    // A drained character's peak can reach a new level while the current points lie far below it;
    // this loop catches that.
    while (p->highest_level < player_level_max &&
           p->peak_experience >= points_for_level(p->highest_level + 1)) {
        p->highest_level++;
        run_level_work(0);
    }
}
