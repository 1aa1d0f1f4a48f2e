/*
 * Lays out the character on a text grid: one page of vital numbers, skill ratings and background,
 * and another of equipment flag grids with a stat breakdown. The page writers only place text at
 * fixed lines and columns of a canvas that must already be cleared, and show_character_sheet does
 * the clearing and copies the result to the screen. The birth sheet skips the canvas and prints
 * straight to the terminal, sharing the stat cell rules. The grids start from gather_flags, which
 * condenses the equipment and the character's nature into flag words that small cell rules turn
 * into a character and a colour. Options, inventory, race and class may be absent and then read as
 * blank or zero, but player must be set before any page is drawn.
 */
#include "screens/character_sheet.h"

#include <cstring>

#include "data/chosen_records.h"
#include "data/record_cache.h"
#include "effects/experience.h"
#include "effects/intrinsic_flags.h"
#include "effects/resist_table.h"
#include "effects/stat_values.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "game/deadliness.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"

namespace {

constexpr int shown_lines = 25;
constexpr int stat_gauge = 118;  // 18/100, the most a birth stat can be
// Counted from slot_weapon. The letters a to l, the columns of put_grid_row and the place of the
// character's own cell are laid out for exactly twelve, so a change here needs a change there too.
constexpr int equipment_slots = 12;
// Also the number of flag bits each half of a grid covers, since half 1 of the resistances starts
// 8 bits after half 0.
constexpr int grid_rows = 8;

const char* const stat_names[stat_count] = {"STR", "INT", "WIS", "DEX", "CON", "CHR"};
// Mixed case marks a drained stat: page zero swaps to these labels when the stat is below its
// peak.
const char* const drained_stat_names[stat_count] = {"Str", "Int", "Wis", "Dex", "Con", "Chr"};
const char* const compact_stat_labels[stat_count] = {"STR: ", "INT: ", "WIS: ", "DEX: ", "CON: ", "CHR: "};
const char* const breakdown_labels[stat_count] = {"Str: ", "Int: ", "Wis: ", "Dex: ", "Con: ", "Chr: "};
// One letter per equipment slot, then "@" for the character's own cell, thirteen columns in all.
const char slot_letters[] = "abcdefghijkl@";

// The rows must stay in the order of the flag bits from obj2_RES_ACID upwards, because the bit is
// computed from the row number and not looked up.
const char* const resistance_labels[2][grid_rows] = {
    {" Acid:", " Elec:", " Fire:", " Cold:", " Pois:", " Fear:", " Lite:", " Dark:"},
    {"Blind:", "Confu:", "Sound:", "Shard:", "Nexus:", "Nethr:", "Chaos:", "Disen:"},
};
// Here too the row number selects the bit, so a label moved on its own would describe the wrong
// flag.
const char* const ability_labels[2][grid_rows] = {
    {"S.Dig:", "Feath:", "PLite:", "Regen:", "Telep:", "Invis:", "FrAct:", "HLife:"},
    {"M-Mas:", "Stea.:", "Sear.:", "Infra:", "Tunn.:", "Speed:", "Might:", "Shots:"},
};
// The percentage of each resistance row, -1 for none (fear, blindness).
constexpr int resistance_elements[2][grid_rows] = {
    {element_acid, element_lightning, element_fire, element_cold, element_poison, -1, element_light, element_dark},
    {-1, element_confusion, element_sound, element_shards, element_nexus, element_nether, element_chaos,
     element_disenchantment},
};

// An index at or past sex_count gives an empty name instead of reading beyond the table.
const char* sex_name() { return player->sex_index < sex_count ? sex_table[player->sex_index].name : ""; }
const char* character_name() { return options ? options->character_name : ""; }

// A current gauge against its maximum: yellow below it, red at or below the warning share.
uint8_t gauge_colour(int now, int most) {
    // The warning counts tenths of the maximum. With a warning of 3 and a maximum of 200 the limit
    // is 60, so 61 is yellow and 60 is red. Without options it is 0, and only a gauge at zero or
    // less turns red.
    const int warning = options ? options->hitpoint_warning : 0;
    // Tested first so that a character with no mana, 0 of 0, shows green and not red.
    if (now >= most) return colour_light_green;
    return now > most * warning / 10 ? colour_yellow : colour_red;
}

// Before the first level is set the sheet reads as level 1.
long points_to_advance() {
    // The level is held between 1 and player_level_max and entry level - 1 is read, so level 0 and
    // level 1 both give entry 0. The result is the table's entry as it stands, with the experience
    // already earned not subtracted.
    const int level = player->character_level < 1 ? 1 : player->character_level;
    return experience_table[(level < player_level_max ? level : player_level_max) - 1];
}

// Null when there is no inventory yet; the pointer refers into the inventory array and is not
// owned by the caller.
const object* slot_object(int slot) { return inventory ? &inventory[slot] : nullptr; }
// A kind of 0 marks an unused slot. A missing inventory also counts as empty, so code that tests
// this first can use slot_object without a null check.
bool slot_empty(int slot) {
    const object* obj = slot_object(slot);
    return !obj || obj->kind == 0;
}
// The emptiness test must come first, as it keeps a null or unused object away from
// object_is_known.
bool slot_known(int slot) { return !slot_empty(slot) && object_is_known(slot_object(slot)); }
// Adds the object's bonus whether or not it is known, unlike shown_hit_with. It feeds the Fighting
// and Bows/Throw ratings, which appear as a word and not as a number.
int slot_to_hit(int slot) { return slot_empty(slot) ? 0 : slot_object(slot)->to_h; }

// The to-hit and to-dam the sheet shows for a hand: the character's, plus the object's when
// it counts as known.
int shown_hit_with(int slot) { return player->shown_to_hit + (slot_known(slot) ? slot_object(slot)->to_h : 0); }
int shown_dam_with(int slot) { return player->shown_to_dam + (slot_known(slot) ? slot_object(slot)->to_d : 0); }

// The labels are 13 characters wide, so the word starts one column after the colon. A larger step
// asks for more skill to earn the same word.
void put_rating(const text_canvas& canvas, int line, int column, const char* label, int value, int step) {
    put_canvas_text(canvas, line, column, colour_white, label);
    const skill_rating rating = rate_skill(value, step);
    put_canvas_text(canvas, line, column + 14, rating.colour, rating.word);
}

// An empty slot gives three zero words, which the cell rules read as no flags.
object_flag_words known_slot_flags(int slot) {
    object_flag_words w{};
    if (!slot_empty(slot)) collect_known_object_flags(slot_object(slot), &w.f1, &w.f2, &w.f3);
    return w;
}

object_flag_words intrinsic_flags() {
    object_flag_words w{};
    collect_intrinsic_flags(&w.f1, &w.f2, &w.f3, true);
    return w;
}

// The words use the same bits as the resistances: a weakness to acid is the obj2_RES_ACID bit in
// f2, so one mask tests both strength and weakness in a grid row.
object_flag_words intrinsic_weaknesses() {
    object_flag_words w{};
    collect_intrinsic_vulnerabilities(&w.f1, &w.f2, &w.f3);
    return w;
}

// What one column of a grid shows; a "." stands for nothing to report.
struct sheet_cell {
    char c;
    uint8_t colour;
};

// The flags a page shows, gathered once: each equipment slot's known and real flags, and the
// character's own flags and weaknesses.
struct sheet_flags {
    bool empty[equipment_slots];
    // Decides the "+" and "*" of the flag grids and the sustains of the stat cells.
    object_flag_words known[equipment_slots];
    // Read only for stat modifiers, in stat_slot_cell.
    object_flag_words all[equipment_slots];
    object_flag_words own;
    object_flag_words weak;
};

// Index i stands for inventory slot slot_weapon + i throughout. The struct starts zeroed, so
// skipping an empty slot leaves its flag words at zero. Each grid writer gathers for itself, so
// none depends on another having run.
sheet_flags gather_flags() {
    sheet_flags f{};
    for (int i = 0; i < equipment_slots; i++) {
        const int slot = slot_weapon + i;
        f.empty[i] = slot_empty(slot);
        if (f.empty[i]) continue;
        f.known[i] = known_slot_flags(slot);
        collect_object_flags(slot_object(slot), &f.all[i].f1, &f.all[i].f2, &f.all[i].f3);
    }
    f.own = intrinsic_flags();
    f.weak = intrinsic_weaknesses();
    return f;
}

// A slot's cell in a stat's breakdown: the strength it adds, "s" for a known sustain.
sheet_cell stat_slot_cell(const sheet_flags& f, int stat, int i) {
    sheet_cell cell{'.', colour_slate};
    if (f.empty[i]) return cell;
    const object* obj = slot_object(slot_weapon + i);
    // The shift relies on the stat flags being consecutive and in the order of the stat numbers,
    // as do the sustain flags below.
    if (f.all[i].f1 & (obj1_STR << stat)) {
        // The amount must fit one column: 3 gives a light green "3", -2 a red "2", and 10 or more
        // either way a "*" whose colour tells the sign. A stat flag with an amount of 0 gives a
        // slate "*".
        const int pval = obj->pval;
        if (pval >= 10) cell = {'*', colour_light_green};
        else if (pval > 0) cell = {static_cast<char>('0' + pval), colour_light_green};
        else if (pval <= -10) cell = {'*', colour_red};
        else if (pval < 0) cell = {static_cast<char>('0' - pval), colour_red};
        else cell = {'*', colour_slate};
    }
    // Runs after the modifier so that it can build on it: a +3 that also sustains keeps its "3"
    // but turns from light green to green, and "s" appears only where the cell was still a dot.
    if (f.known[i].f2 & (obj2_SUST_STR << stat)) {
        cell.colour = colour_green;
        if (cell.c == '.') cell.c = 's';
    }
    return cell;
}

// The character's own cell: a sustain by nature, "2" for the partial sustains of Clarity
// (INT, WIS) and Athletics (DEX, CON).
sheet_cell stat_character_cell(const sheet_flags& f, int stat) {
    // The specialties are tested before the natural sustain, so a character with both shows "2"
    // and not "s".
    if ((stat == stat_int || stat == stat_wis) && player_has_specialty(specialty_clarity))
        return {'2', colour_light_green};
    if ((stat == stat_dex || stat == stat_con) && player_has_specialty(specialty_athletics))
        return {'2', colour_light_green};
    if (f.own.f2 & (obj2_SUST_STR << stat)) return {'s', colour_green};
    return {'.', colour_slate};
}

// One grid row: the label, a cell per slot and the character's cell.
template <typename slot_rule>
void put_grid_row(const text_canvas& canvas, int line, int half, const char* label, slot_rule cell_of,
                  sheet_cell own) {
    // Half 0 starts at column 0 and half 1 at column 25. Within a half the label takes 6 columns,
    // the slots 6 to 17 and the character 18, leaving 19 to 23 for a percentage.
    const int base = 25 * half;
    put_canvas_text(canvas, line, base, colour_white, label);
    for (int i = 0; i < equipment_slots; i++) {
        const sheet_cell cell = cell_of(i);
        put_canvas_char(canvas, line, base + 6 + i, cell.colour, cell.c);
    }
    put_canvas_char(canvas, line, base + 18, own.colour, own.c);
}

// Having the flag wins over the weakness, so a character with both shows "+".
sheet_cell own_cell(uint32_t have, uint32_t weak, uint8_t have_colour) {
    if (have) return {'+', have_colour};
    if (weak) return {'-', colour_red};
    return {'.', colour_light_slate};
}

}  // namespace

// Empty while no race record is set, so the sheet can be drawn before the choice is made.
const char* character_race_name() {
    return player_race_record ? get_record_name(data_p_race, player_race_record->name) : "";
}
const char* character_class_name() {
    return player_class_record ? get_record_name(data_p_class, player_class_record->name) : "";
}

skill_rating rate_skill(int value, int step) {
    // Must come before the division, which rounds towards zero: -5 with step 10 would give 0 and
    // read as "Very Bad".
    if (value < 0) return {"Awful", colour_light_dark};
    // A step below 1 counts as 1, which avoids dividing by zero. A skill of 45 with step 10 gives
    // 4, "Fair"; with step 6 it gives 7, "Very Good".
    const int q = value / (step < 1 ? 1 : step);
    if (q == 0) return {"Very Bad", colour_red};
    if (q == 1) return {"Bad", colour_light_red};
    if (q <= 3) return {q == 2 ? "Poor" : "Mediocre", colour_orange};
    if (q == 4) return {"Fair", colour_yellow};
    if (q == 5) return {"Good", colour_yellow};
    if (q <= 7) return {"Very Good", colour_yellow};
    if (q <= 10) return {"Excellent", colour_light_green};
    if (q <= 13) return {"Superb", colour_light_green};
    if (q <= 17) return {"Heroic", colour_blue};
    return {"Legendary", colour_blue};
}

// Takes an index into the resistance levels, not a percentage: below resist_level_none is a
// vulnerability in red, the level itself is yellow, and anything above is white up to 23 and light
// green beyond.
uint8_t pick_value_colour(int level) {
    if (level < resist_level_none) return colour_red;
    if (level == resist_level_none) return colour_yellow;
    return level <= 23 ? colour_white : colour_light_green;
}

// The offset moves the whole page down, and nothing is written above line offset + 1. The text
// stands in three blocks starting at columns 1, 27 and 53.
void write_sheet_page_zero(const text_canvas& canvas, int offset) {
    const int o = offset;
    const bool metric = options && option_on(opt_use_metric);
    const char* labels[] = {"Name    : ", "Sex     : ", "Race    : ", "Class   : "};
    const char* names[] = {character_name(), sex_name(), character_race_name(), character_class_name()};
    const char* body_labels[] = {"Age", "Height", "Weight", "Social Class"};
    // Whole-number conversions that drop the fraction: 70 inches give 17780 / 100 = 177
    // centimetres, and 165 pounds give 1650 / 22 = 75 kilograms.
    const long body[] = {player->age_years, metric ? player->height_inches * 254L / 100 : player->height_inches,
                         metric ? player->weight_pounds * 10L / 22 : player->weight_pounds, player->social_rank};
    for (int i = 0; i < 4; i++) {
        put_canvas_text(canvas, o + 1 + i, 1, colour_white, labels[i]);
        put_canvas_text(canvas, o + 1 + i, 11, colour_light_blue, names[i]);
        put_canvas_text(canvas, o + 1 + i, 27, colour_white, body_labels[i]);
        char number[24];
        format_to_buffer(number, sizeof number, "%10d", static_cast<int>(body[i]));
        put_canvas_text(canvas, o + 1 + i, 42, colour_light_blue, number);
    }
    if (player->game_won) put_canvas_text(canvas, o + 5, 0, colour_violet, "***WINNER***");
    for (int s = 0; s < stat_count; s++) {
        // Drain is judged on the natural values, without race, class or equipment. It changes the
        // label, the colour and the number of values shown.
        const bool drained = player->stat_now[s] < player->stat_peak[s];
        char value[stat_text_size];
        put_canvas_text(canvas, o + 1 + s, 53, colour_white, drained ? drained_stat_names[s] : stat_names[s]);
        // The "!" marks a natural stat of exactly 118; a higher one loses the mark.
        put_canvas_text(canvas, o + 1 + s, 56, colour_white, player->stat_now[s] == stat_gauge ? "!" : " ");
        format_stat_value(player->stat_in_use[s], value);
        put_canvas_text(canvas, o + 1 + s, 61, drained ? colour_yellow : colour_light_green, value);
        // A drained stat also shows at column 70 the value it would have undrained.
        if (drained) {
            format_stat_value(player->stat_top[s], value);
            put_canvas_text(canvas, o + 1 + s, 70, colour_light_green, value);
        }
    }

    // Label and number add up to 23 columns, 17 + 6 or 14 + 9, so the numbers in a block end in
    // the same column. A new label has to keep that sum.
    put_canvas_number(canvas, o + 8, 1, "Max Hit Points   ", "%6ld", player->hit_points_max, colour_light_green);
    // Yellow tells of a lost level, as it does for experience below its peak.
    put_canvas_number(canvas, o + 8, 27, "Level            ", "%6ld", player->character_level,
                      player->character_level < player->highest_level ? colour_yellow : colour_light_green);
    put_canvas_number(canvas, o + 8, 53, "Max SP (Mana)    ", "%6ld", player->mana_max, colour_light_green);
    put_canvas_number(canvas, o + 9, 1, "Cur Hit Points   ", "%6ld", player->hit_points_now,
                      gauge_colour(player->hit_points_now, player->hit_points_max));
    put_canvas_number(canvas, o + 9, 27, "Experience    ", "%9ld", player->experience_points,
                      player->experience_points < player->peak_experience ? colour_yellow : colour_light_green);
    put_canvas_number(canvas, o + 9, 53, "Cur SP (Mana)    ", "%6ld", player->mana_now,
                      gauge_colour(player->mana_now, player->mana_max));
    put_canvas_number(canvas, o + 10, 27, "Max Exp       ", "%9ld", player->peak_experience, colour_light_green);

    put_canvas_text(canvas, o + 11, 8, colour_white, "(Fighting)");
    if (player->character_level >= player_level_max) {
        put_canvas_text(canvas, o + 11, 27, colour_white, "Exp to Adv.   ");
        put_canvas_text(canvas, o + 11, 41, colour_light_green, "       *****");
    } else {
        put_canvas_number(canvas, o + 11, 27, "Exp to Adv.   ", "%9ld", points_to_advance(), colour_light_green);
    }
    put_canvas_text(canvas, o + 11, 60, colour_white, "(Shooting)");

    put_canvas_number(canvas, o + 12, 1, "Blows/Round      ", "%6ld", player->blows_per_turn, colour_light_blue);
    put_canvas_number(canvas, o + 12, 27, "Gold          ", "%9ld", player->gold_pieces, colour_light_green);
    put_canvas_tenths(canvas, o + 12, 53, "Shots/Round    ", player->shots_per_turn, colour_light_blue);

    put_canvas_number(canvas, o + 13, 1, "+ to Skill       ", "%6ld", shown_hit_with(slot_weapon), colour_light_blue);
    put_canvas_number(canvas, o + 13, 27, "Max Depth     ", "%9ld", player->deepest_depth, colour_light_green);
    put_canvas_number(canvas, o + 13, 53, "+ to Skill       ", "%6ld", shown_hit_with(slot_bow), colour_light_blue);

    // Bare hands have no deadliness to show, so the average of the remembered blows takes its
    // place. The divisor is the full memory size, so entries that are zero pull the average down.
    if (slot_empty(slot_weapon)) {
        long total = 0;
        for (uint16_t blow : player->unarmed_blow_history) total += blow;
        put_canvas_number(canvas, o + 14, 1, "Av. Damage/Blow  ", "%6ld", total / unarmed_blow_memory,
                          colour_light_blue);
    } else {
        put_canvas_number(canvas, o + 14, 1, "Deadliness (%)   ", "%6ld",
                          deadliness_percent(shown_dam_with(slot_weapon)), colour_light_blue);
    }
    put_canvas_text(canvas, o + 14, 27, colour_white, "Base AC/+ To AC");
    char number[16];
    format_to_buffer(number, sizeof number, "%3d", static_cast<int>(player->shown_base_armour));
    put_canvas_text(canvas, o + 14, 43, colour_light_blue, number);
    put_canvas_text(canvas, o + 14, 46, colour_white, "/");
    format_to_buffer(number, sizeof number, "%3d", static_cast<int>(player->shown_armour_bonus));
    put_canvas_text(canvas, o + 14, 47, colour_light_blue, number);
    // Needs no test for a missing bow, since shown_dam_with then gives the character's own bonus
    // alone.
    put_canvas_number(canvas, o + 14, 53, "Deadliness (%)   ", "%6ld", deadliness_percent(shown_dam_with(slot_bow)),
                      colour_light_blue);

    put_canvas_text(canvas, o + 15, 27, colour_white, "Game Turn");
    format_to_buffer(number, sizeof number, "%12d", static_cast<int>(game_turn));
    put_canvas_text(canvas, o + 15, 38, colour_light_blue, number);

    put_canvas_text(canvas, o + 17, 28, colour_white, "(Character Abilities)");
    // Uses the real bonuses, not the shown ones. A weapon of +8, a melee skill of 30 and a real
    // bonus of 5 make 43, which with step 10 rates as "Fair".
    put_rating(canvas, o + 18, 1, "Fighting    :", slot_to_hit(slot_weapon) + player->melee_skill + player->real_to_hit,
               10);
    // With step 1 each point of stealth counts as a full step, so a 5 is already "Good".
    put_rating(canvas, o + 18, 27, "Stealth     :", player->stealth_rating, 1);
    put_rating(canvas, o + 18, 53, "Disarming   :", player->disarm_skill, 8);
    put_rating(canvas, o + 19, 1, "Bows/Throw  :", slot_to_hit(slot_bow) + player->missile_skill + player->real_to_hit,
               10);
    put_rating(canvas, o + 19, 27, "Perception  :", player->search_frequency, 6);
    put_rating(canvas, o + 19, 53, "Magic Device:", player->device_skill, 8);
    put_rating(canvas, o + 20, 1, "Saving Throw:", player->saving_throw, 7);
    put_rating(canvas, o + 20, 27, "Searching   :", player->search_skill, 6);
    put_canvas_text(canvas, o + 20, 53, colour_white, "Infravision :");
    char infra[32];
    // One unit of range is 10 feet, or 3 meters: a range of 3 reads "30 feet" or "9 meters".
    if (metric)
        format_to_buffer(infra, sizeof infra, "%d meters", player->infravision_range * 3);
    else
        format_to_buffer(infra, sizeof infra, "%d feet", player->infravision_range * 10);
    put_canvas_text(canvas, o + 20, 67, colour_white, infra);

    put_canvas_text(canvas, o + 22, 28, colour_white, "(Character Background)");
    for (int i = 0; i < history_line_count; i++) {
        char line[history_line_width];
        std::memcpy(line, player->history_lines[i], sizeof line);
        // Forces an end on the copy, so a history line that fills its whole width cannot make the
        // canvas writer read past the buffer.
        line[history_line_width - 1] = '\0';
        put_canvas_text(canvas, o + 23 + i, 10, colour_white, line);
    }
}

// The two sets of letters start at columns 6 and 31, right above the slot cells that put_grid_row
// places for each half.
void write_slot_header(const text_canvas& canvas, int line) {
    put_canvas_text(canvas, line, 6, colour_white, "abcdefghijkl@            abcdefghijkl@");
}

void write_resistance_rows(const text_canvas& canvas, int first_line) {
    const sheet_flags f = gather_flags();
    for (int half = 0; half < 2; half++) {
        for (int r = 0; r < grid_rows; r++) {
            // Half 0 row 0 is the acid bit itself, and half 1 row 2 is the bit 10 places higher,
            // for sound.
            const uint32_t resist = obj2_RES_ACID << (8 * half + r);
            // Only acid, lightning, fire and cold have an immunity bit here; elsewhere the mask is
            // 0 and its test can't succeed.
            const uint32_t immune = half == 0 && r < 4 ? obj2_IM_ACID << r : 0;
            const bool minor = half == 0 && r < 4;
            auto cell_of = [&](int i) -> sheet_cell {
                const uint32_t f2 = f.known[i].f2;
                // The strongest protection is tested first: an object with both immunity and
                // resistance shows the "*".
                if (f2 & immune) return {'*', colour_white};
                if (f2 & resist) return {'+', colour_light_blue};
                if (minor && (f2 & obj2_RES_BASE_MINOR)) return {'+', colour_slate};
                return {'.', f.empty[i] ? colour_dark : colour_light_slate};
            };
            const int line = first_line + r;
            put_grid_row(canvas, line, half, resistance_labels[half][r], cell_of,
                         own_cell(f.own.f2 & resist, f.weak.f2 & resist, colour_light_blue));
            const int element = resistance_elements[half][r];
            // Fear and blindness have no percentage, so their rows end with the character's cell.
            if (element < 0) continue;
            int level = player->known_resist_levels[element];
            // A level past the end of the percentage table reads as its last entry.
            if (level >= resist_level_count) level = resist_level_count - 1;
            char percent[16];
            // Five columns wide, which fills 19 to 23 of the half and leaves one column free
            // before the next half.
            format_to_buffer(percent, sizeof percent, "%4d%%", static_cast<int>(resist_percent_table[level]));
            put_canvas_text(canvas, line, 25 * half + 19, pick_value_colour(level), percent);
        }
    }
}

// Uses the same columns as the resistance rows, so one slot header can serve both grids; the space
// for percentages stays blank.
void write_ability_rows(const text_canvas& canvas, int first_line) {
    const sheet_flags f = gather_flags();
    for (int half = 0; half < 2; half++) {
        for (int r = 0; r < grid_rows; r++) {
            // Half 0 reads word 3 from SLOW_DIGEST, half 1 word 1 from MAGIC_MASTERY.
            const uint32_t bit = half == 0 ? obj3_SLOW_DIGEST << r : obj1_MAGIC_MASTERY << r;
            // The two halves live in different flag words, so the slots, the character and the
            // weaknesses must all be read through this one choice to match the bit.
            auto word_of = [half](const object_flag_words& w) { return half == 0 ? w.f3 : w.f1; };
            auto cell_of = [&](int i) -> sheet_cell {
                if (word_of(f.known[i]) & bit) return {'+', colour_white};
                return {'.', f.empty[i] ? colour_slate : colour_light_slate};
            };
            put_grid_row(canvas, first_line + r, half, ability_labels[half][r], cell_of,
                         own_cell(word_of(f.own) & bit, word_of(f.weak) & bit, colour_white));
        }
    }
}

// Takes a heading line plus one line per stat. The slot letters start at column 42, which puts "@"
// at 54, where the character's own cell is drawn.
void write_stat_breakdown(const text_canvas& canvas, int first_line) {
    const sheet_flags f = gather_flags();
    put_canvas_text(canvas, first_line, 0, colour_white, "Stat");
    put_canvas_text(canvas, first_line, 5, colour_blue, "Intrnl");
    put_canvas_text(canvas, first_line, 12, colour_light_blue, "Rce Cls Oth");
    put_canvas_text(canvas, first_line, 24, colour_light_green, "Actual");
    put_canvas_text(canvas, first_line, 31, colour_yellow, "Currnt");
    put_canvas_text(canvas, first_line, 42, colour_white, slot_letters);
    for (int s = 0; s < stat_count; s++) {
        const int line = first_line + 1 + s;
        char value[stat_text_size];
        put_canvas_text(canvas, line, 0, colour_white, breakdown_labels[s]);
        format_stat_value(player->stat_peak[s], value);
        put_canvas_text(canvas, line, 5, colour_blue, value);
        // A race or class not yet chosen adds 0. The three numbers stand at columns 12, 16 and 20
        // under Rce, Cls and Oth.
        const int modifiers[3] = {player_race_record ? player_race_record->stat_adj[s] : 0,
                                  player_class_record ? player_class_record->stat_adj[s] : 0, player->stat_bonus[s]};
        for (int m = 0; m < 3; m++) {
            char number[16];
            format_to_buffer(number, sizeof number, "%3d", modifiers[m]);
            put_canvas_text(canvas, line, 12 + 4 * m, colour_light_blue, number);
        }
        format_stat_value(player->stat_top[s], value);
        put_canvas_text(canvas, line, 24, colour_light_green, value);
        // The current value is filled in only when it is below the actual one, so an entry in this
        // column is itself the sign of a drain.
        if (player->stat_in_use[s] < player->stat_top[s]) {
            format_stat_value(player->stat_in_use[s], value);
            put_canvas_text(canvas, line, 31, colour_yellow, value);
        }
        for (int i = 0; i < equipment_slots; i++) {
            const sheet_cell cell = stat_slot_cell(f, s, i);
            put_canvas_char(canvas, line, 42 + i, cell.colour, cell.c);
        }
        const sheet_cell own = stat_character_cell(f, s);
        put_canvas_char(canvas, line, 54, own.colour, own.c);
    }
}

// The start lines follow from the heights: header on 0, resistances on 1 to 8, abilities on 9 to
// 16, the breakdown from 17. A taller grid would be overwritten by the next one.
void write_sheet_page_one(const text_canvas& canvas) {
    write_slot_header(canvas, 0);
    write_resistance_rows(canvas, 1);
    write_ability_rows(canvas, 1 + grid_rows);
    write_stat_breakdown(canvas, 1 + 2 * grid_rows);
}

// Page 0 is the main sheet and any other number gets the flag page.
void show_character_sheet(int page) {
    term_clear_screen();
    const text_canvas canvas = sheet_page_canvas(page);
    // Without a canvas the screen stays blank, as it has already been cleared.
    if (!canvas.cells) return;
    // The writers fill only the places they use, so text from an earlier drawing would otherwise
    // show through the gaps.
    clear_canvas_lines(canvas, 0, canvas.line_count);
    if (page == 0)
        write_sheet_page_zero(canvas, 0);
    else
        write_sheet_page_one(canvas);
    show_canvas_lines(canvas, 0, shown_lines, 0);
}

namespace {

// The compact sheet's label printers: the number right after its label.
void print_labelled(const char* label, const char* format, long value, int row, int column, uint8_t colour) {
    // The terminal call takes the column before the row, while these helpers take the row first.
    // The format must expect a long.
    term_put_text_at(column, row, -1, colour_white, label);
    char number[32];
    format_to_buffer(number, sizeof number, format, value);
    term_put_text_at(column + static_cast<int>(std::strlen(label)), row, -1, colour, number);
}

}  // namespace

void print_labelled_long(const char* label, long value, int row, int column, uint8_t colour) {
    print_labelled(label, "%9ld", value, row, column, colour);
}
void print_labelled_short(const char* label, long value, int row, int column, uint8_t colour) {
    print_labelled(label, "%6ld", value, row, column, colour);
}
void print_labelled_tenths(const char* label, long tenths, int row, int column, uint8_t colour) {
    term_put_text_at(column, row, -1, colour_white, label);
    char number[32];
    // The remainder is taken from the absolute value so that it carries no minus of its own: 25
    // prints as 2.5 and -25 as -2.5.
    format_to_buffer(number, sizeof number, "%6ld.%ld", tenths / 10, (tenths < 0 ? -tenths : tenths) % 10);
    term_put_text_at(column + static_cast<int>(std::strlen(label)), row, -1, colour, number);
}

// Has a layout of its own, with the slot letters at column 25 and the character's cell under "@"
// at 37. The gauges are plain green here, without the warning colours of page zero.
void show_birth_sheet() {
    term_clear_screen();
    term_put_text_at(1, 1, -1, colour_white, "Name    :");
    term_put_text_at(1, 2, -1, colour_white, "Sex     :");
    term_put_text_at(27, 1, -1, colour_white, "Race    :");
    term_put_text_at(27, 2, -1, colour_white, "Class   :");
    term_put_text_at(11, 1, -1, colour_light_blue, character_name());
    term_put_text_at(11, 2, -1, colour_light_blue, sex_name());
    term_put_text_at(37, 1, -1, colour_light_blue, character_race_name());
    term_put_text_at(37, 2, -1, colour_light_blue, character_class_name());
    term_put_text_at(25, 3, -1, colour_white, slot_letters);
    const sheet_flags f = gather_flags();
    for (int s = 0; s < stat_count; s++) {
        term_put_text_at(0, 4 + s, -1, colour_white, compact_stat_labels[s]);
        // Overwrites the colon of the label. The test is on the peak value here, where page zero
        // tests the present one.
        if (player->stat_peak[s] == stat_gauge) term_put_text_at(3, 4 + s, -1, colour_white, "!");
        char value[stat_text_size];
        format_stat_value(player->stat_in_use[s], value);
        term_put_text_at(8, 4 + s, -1, colour_light_green, value);
        for (int i = 0; i < equipment_slots; i++) {
            const sheet_cell cell = stat_slot_cell(f, s, i);
            term_put_char_at(25 + i, 4 + s, cell.colour, cell.c);
        }
        const sheet_cell own = stat_character_cell(f, s);
        term_put_char_at(37, 4 + s, own.colour, own.c);
    }
    print_labelled_short("Max Hit Points   ", player->hit_points_max, 11, 1, colour_light_green);
    print_labelled_short("Cur Hit Points   ", player->hit_points_now, 12, 1, colour_light_green);
    print_labelled_short("Max SP (Mana)   ", player->mana_max, 11, 26, colour_light_green);
    print_labelled_short("Cur SP (Mana)   ", player->mana_now, 12, 26, colour_light_green);
    term_put_text_at(1, 14, -1, colour_white, "       (Fighting)    ");
    term_put_text_at(26, 14, -1, colour_white, "       (Shooting)    ");
    print_labelled_short("Blows/Round      ", player->blows_per_turn, 15, 1, colour_light_blue);
    // The character's bonus alone, without weapon or bow, so the Fighting and Shooting sides show
    // the same skill and deadliness.
    print_labelled_short("+ to Skill       ", player->shown_to_hit, 16, 1, colour_light_blue);
    print_labelled_short("Deadliness (%)   ", deadliness_percent(player->shown_to_dam), 17, 1, colour_light_blue);
    print_labelled_tenths("Shots/Round   ", player->shots_per_turn, 15, 26, colour_light_blue);
    print_labelled_short("+ to Skill      ", player->shown_to_hit, 16, 26, colour_light_blue);
    print_labelled_short("Deadliness (%)  ", deadliness_percent(player->shown_to_dam), 17, 26, colour_light_blue);
    print_labelled_short("Level            ", player->character_level, 19, 1, colour_light_green);
    print_labelled_long("Experience    ", player->experience_points, 20, 1, colour_light_green);
    print_labelled_long("Max Exp       ", player->peak_experience, 21, 1, colour_light_green);
    print_labelled_long("Exp to Adv.  ", points_to_advance(), 19, 26, colour_light_green);
    print_labelled_long("Gold         ", player->gold_pieces, 20, 26, colour_light_green);
    term_put_text_at(26, 21, -1, colour_white, "AC/+ To AC");
    char number[16];
    // The pair fills columns 41 to 47, ending where the experience and gold numbers above it end.
    format_to_buffer(number, sizeof number, "%3d", static_cast<int>(player->shown_base_armour));
    term_put_text_at(41, 21, -1, colour_light_blue, number);
    term_put_text_at(44, 21, -1, colour_white, "/");
    format_to_buffer(number, sizeof number, "%3d", static_cast<int>(player->shown_armour_bonus));
    term_put_text_at(45, 21, -1, colour_light_blue, number);
}

void draw_character_subwindow() { show_character_sheet(0); }
void draw_character_extra_subwindow() { show_character_sheet(1); }
