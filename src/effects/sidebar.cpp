/*
 * Draws the player's status fields, the tracked monster's bars and the effect tags on the current
 * term, in a left column or a block at the bottom. Drawing functions look up their place through
 * field_cell and read the player record afresh, so the fields can be redrawn singly and in
 * whatever order. Without a current term they draw nothing. The one table changed here is
 * effect_tag_cells, whose places are worked out again before the tags are drawn.
 * install_sidebar_work ties the redraw bits to these functions and has to run before a raised bit
 * can reach them.
 */
#include "effects/sidebar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/chosen_records.h"
#include "data/monster_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "effects/experience.h"
#include "effects/stat_values.h"
#include "effects/status_line.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "game/spell_power.h"
#include "interface/display_flags.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"

namespace {

// Fields are erased by writing part of this string, so a field wider than 13 would need it
// lengthened too.
constexpr char blanks[] = "             ";  // the widest field, 13
constexpr int name_width = 13;
constexpr int narrow_name_width = 12;  // the left column beside double or triple tiles
constexpr int points_width = 12;       // "HP" or "SP" and the numbers after it
constexpr int shape_width = 10;
constexpr int bar_width = 12;  // "[----------]"
// The bar's width less its two brackets.
constexpr int bar_length_most = 10;
constexpr int tag_line_end = 80;
constexpr int small_tag_line_end = 48;

// Where each field starts: its row in the left column (always column 0), or its rows above
// the reserved bottom row and its column in the bottom layout.
enum sidebar_field : uint8_t {
    // The order of these names is the order of field_places; a new field needs its entry at the
    // same position in both.
    field_race,
    field_class,
    field_title,
    field_level,
    field_experience,
    field_gold,
    field_stats,  // the first of six rows
    field_shape,
    field_armour,
    field_hit_points,
    field_mana,
    field_health,
    field_reserve,
    field_cut,
    field_stun,
    field_count,
};
struct field_place {
    uint8_t left_row;
    uint8_t rows_up;  // bottom layout: the row is the height - the reserved rows - rows_up
    uint8_t bottom_column;
};
// Indexed by sidebar_field. The ninth entry, {15, 5, 28}, is field_armour: row 15 in the left
// column, or five rows above the reserved ones at column 28. The stats take six rows from their
// start, which is why the shape name follows at row 14 and not 9.
constexpr field_place field_places[field_count] = {
    {1, 6, 0},   {2, 5, 0},   {3, 4, 0},   {4, 3, 0},   {5, 2, 0},
    {6, 1, 0},   {8, 6, 14},  {14, 6, 28}, {15, 5, 28}, {16, 4, 28},
    {17, 3, 28}, {18, 2, 28}, {19, 1, 28}, {21, 6, 41}, {22, 5, 41},
};

struct cell {
    int row, column;
};

bool bottom_layout() { return option_on(opt_bottom_status); }

// In the bottom layout a term 24 high with one reserved row puts the third stat (rows_down 2) at
// row 24 - 1 - 6 + 2 = 19, column 14. In the left column the same stat is at row 8 + 2 = 10.
cell field_cell(sidebar_field field, int rows_down = 0) {
    const field_place& place = field_places[field];
    if (!bottom_layout()) return {place.left_row + rows_down, 0};
    // The two effect tag rows and the bottom row, or the bottom row alone when there are no tag
    // rows.
    const int reserved = screen_has_extra_rows ? 3 : 1;
    return {current_term->height - reserved - place.rows_up + rows_down, place.bottom_column};
}

// Text at a field's cell plus an offset, cut at the term's edge by the term.
void put(cell at, int offset, uint8_t colour, const char* text, int length = -1) {
    // The term takes the column before the row, the reverse of the order in cell.
    term_put_text_at(at.column + offset, at.row, length, colour, text);
}

// A number at a field's offset, in a format of one argument.
void put_number(cell at, int offset, uint8_t colour, const char* format, long value) {
    // Room for the longest 64-bit number, 20 characters with its sign; the format must take a
    // long.
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    put(at, offset, colour, text);
}

// The level for looking up tables: 1..50.
int table_level() { return std::clamp<int>(player->character_level, 1, player_level_max); }

// A current value drawn over the start of "current:maximum", which ends at the points
// field's end.
struct points_text {
    char text[32];
    int column;
};
// Right-aligns the pair in 12 cells: "45:120" has 6 characters and starts at offset 6. Text longer
// than the field starts at offset 0 and runs past its end. Callers draw the current value again
// from the same column, so it lands exactly on the digits before the colon.
points_text place_points(cell at, int now, int most) {
    points_text p;
    std::snprintf(p.text, sizeof p.text, "%d:%d", now, most);
    const int length = static_cast<int>(std::strlen(p.text));
    p.column = at.column + std::max(points_width - length, 0);
    return p;
}
// The warning is in tenths of the maximum. With a warning of 3 and a maximum of 120, values up to
// 36 count as low. Multiplying before dividing keeps small maximums from rounding to nothing. Mana
// uses the same option.
bool at_or_below_warning(int now, int most) { return now <= options->hitpoint_warning * most / 10; }

// Cut and stun grades: the first whose upper end reaches the value.
struct grade {
    // Inclusive: a value equal to it still belongs to this grade.
    int upper;
    const char* long_text;
    const char* short_text;
    uint8_t colour;
};
// Must stay in rising order, as the first match wins, and end at INT16_MAX so that no 16-bit value
// falls through. The texts are padded to one width so that a short grade covers a longer one drawn
// before it.
constexpr grade cut_grades[] = {
    {10, "Graze       ", "Graze  ", colour_yellow},
    {25, "Light cut   ", "Lgt cut", colour_yellow},
    {50, "Bad cut     ", "Bad cut", colour_orange},
    {100, "Nasty cut   ", "Nst cut", colour_orange},
    {200, "Severe cut  ", "Svr cut", colour_red},
    {1000, "Deep gash   ", "Dp gash", colour_red},
    {INT16_MAX, "Mortal wound", "Mtl wnd", colour_light_red},
};
// Same rules as the cuts: 50 is a plain stun, 51 a heavy one, and 101 or more is knocked out.
constexpr grade stun_grades[] = {
    {50, "Stun        ", "Stun   ", colour_orange},
    {100, "Heavy stun  ", "Hvy stn", colour_orange},
    {INT16_MAX, "Knocked out ", "Knc out", colour_red},
};
constexpr int long_grade_width = 12;
constexpr int short_grade_width = 7;

// The table's length comes from the array argument, so cuts and stuns share this code. A cut of 25
// stops at "Light cut", while 26 goes on to "Bad cut". Only one grade is drawn.
template <int n>
void draw_grade(sidebar_field field, int value, const grade (&grades)[n]) {
    if (!current_term) return;
    const cell at = field_cell(field);
    const bool bottom = bottom_layout();
    // Tested before the search, because zero would otherwise match the first grade and show a
    // graze on a healthy player.
    if (value <= 0) {
        put(at, 0, colour_white, blanks, bottom ? short_grade_width : long_grade_width);
        return;
    }
    for (const grade& g : grades) {
        if (value > g.upper) continue;
        put(at, 0, g.colour, bottom ? g.short_text : g.long_text);
        return;
    }
}

// The tracked monster, or none for an empty tracker, a slot past the list's end or a free
// slot.
const monster* tracked_monster() {
    // Zero means nothing is tracked. The index is held against both the list's current end and its
    // limit, so a stale tracker cannot read outside the list.
    const int index = player->health_bar_monster;
    if (!monster_list || index <= 0 || index >= monster_list_end || index >= monster_list_limit())
        return nullptr;
    const monster* m = &monster_list[index];
    // A free slot has race 0. The upper bound matters as well, since draw_monster_reserve_bar
    // indexes the race table with this value.
    if (m->race <= 0 || m->race >= limits->monster_race_count) return nullptr;
    return m;
}

// Colour and length of a bar at P percent.
uint8_t bar_colour(int percent) {
    if (percent >= 100) return colour_light_green;
    if (percent >= 60) return colour_yellow;
    if (percent >= 25) return colour_orange;
    if (percent >= 10) return colour_light_red;
    return colour_red;
}
// One mark even below 10 percent, so a nearly dead monster still shows a bar. Then 10 gives 2, 89
// gives 9, and 90 or more gives 10. Without the last band 100 percent would give 11, overwriting
// the bracket and the buffer in draw_bar.
int bar_length(int percent) {
    if (percent < 10) return 1;
    if (percent < 90) return percent / 10 + 1;
    return bar_length_most;
}
// The lowest band, without dividing, for a maximum of 0 or less.
int percent_of(int now, int most) { return most > 0 ? 100 * now / most : 0; }

void erase_bar(cell at) { term_erase_cells(at.column, at.row, bar_width); }
void draw_frame(cell at) { put(at, 0, colour_white, "[----------]"); }

// The steps both bars share: with nothing tracked the bar is erased; a monster the player
// cannot see (or any while hallucinating) shows the empty frame. Gives the monster whose
// numbers the bar shows, or none.
const monster* monster_for_bar(cell at) {
    // When this gives none, the cell has already been erased or framed, and the caller must return
    // without drawing.
    const monster* m = tracked_monster();
    if (!m) {
        erase_bar(at);
        return nullptr;
    }
    if (!m->visible || player->timer_hallucination) {
        draw_frame(at);
        return nullptr;
    }
    return m;
}

// The frame, then the bar from the cell after its bracket.
void draw_bar(cell at, int percent, uint8_t colour, char mark) {
    char bar[bar_length_most + 1];
    const int length = bar_length(percent);
    std::memset(bar, mark, static_cast<size_t>(length));
    bar[length] = '\0';
    // The frame fills its inside with dashes, so it has to come before the marks.
    draw_frame(at);
    put(at, 1, colour, bar);
}

// The effect tags: each shown while a timer runs or a special attack flag is set.
struct effect_tag_rule {
    // A pointer to a member, so each rule names its timer in the player record and one test serves
    // them all; the timers must be int16_t.
    int16_t player_record::*timer;  // none: shown by the attack flag
    uint32_t attack_flag;
    const char* text;
};
// The position is the tag's number and must match effect_tag_cells, which holds the colour and
// widths for the same tag. Moving a row also means changing brand_tag and alignment_tag, which
// point at the two rows without a text of their own.
constexpr effect_tag_rule effect_tag_rules[effect_tag_count] = {
    {&player_record::timer_blessing, 0, "Bless"},
    {&player_record::timer_heroism, 0, "Hero"},
    {&player_record::timer_berserk, 0, "Bersk"},
    {nullptr, attack_special_shot, "SpShot"},
    {&player_record::timer_resist_acid, 0, "RsAcid"},
    {&player_record::timer_resist_cold, 0, "RsCold"},
    {&player_record::timer_resist_lightning, 0, "RsElec"},
    {&player_record::timer_resist_fire, 0, "RsFire"},
    {&player_record::timer_resist_poison, 0, "RsPois"},
    {&player_record::timer_evil_protection, 0, "PrtEvil"},
    {&player_record::timer_mystic_shield, 0, "Shield"},
    {&player_record::timer_haste, 0, "Haste"},
    {&player_record::timer_slowness, 0, "Slower"},
    {&player_record::timer_infravision, 0, "Infra"},
    {&player_record::timer_see_invisible, 0, "SInvis"},
    {&player_record::timer_telepathy, 0, "ESP"},
    {&player_record::timer_hallucination, 0, "Halluc"},
    {&player_record::recall_countdown, 0, "Recall"},
    {nullptr, attack_confusing_touch, "AttConf"},
    {&player_record::timer_weapon_brand, 0, nullptr},  // by the brand
    {nullptr, 0, nullptr},                             // holy, else evil
    {nullptr, attack_hit_and_run, "HitRun"},
    {&player_record::timer_magic_defence, 0, "MgDef"},
    {&player_record::timer_concealment, 0, "Hidden"},
};
constexpr int brand_tag = 19;
constexpr int alignment_tag = 20;

struct brand_tag_text {
    uint32_t flag;
    const char* text;
    uint8_t colour;
};
// Searched in this order, so if several brand flags were set the first one here would be shown.
constexpr brand_tag_text brand_tags[] = {
    {attack_brand_acid, "AttAcid", colour_light_dark},
    {attack_brand_lightning, "AttElec", colour_blue},
    {attack_brand_fire, "AttFire", colour_red},
    {attack_brand_cold, "AttCold", colour_white},
    {attack_brand_poison, "AttPois", colour_green},
};

// The tag's text and colour now, or no text for a blank cell.
const char* effect_tag_text(int tag, uint8_t* colour) {
    *colour = effect_tag_cells[tag].colour;
    // Starts from the cell's usual colour, set just above; the brand and evil tags replace it,
    // while the holy tag keeps it.
    const effect_tag_rule& rule = effect_tag_rules[tag];
    const uint32_t attacks = player->special_attack_flags;
    if (tag == brand_tag) {
        // The timer and a brand flag are both needed; either one alone leaves the cell blank.
        if (!player->timer_weapon_brand) return nullptr;
        for (const brand_tag_text& brand : brand_tags) {
            if (!(attacks & brand.flag)) continue;
            *colour = brand.colour;
            return brand.text;
        }
        return nullptr;
    }
    // Holy is tested first, so with both flags set only "AttHoly" appears.
    if (tag == alignment_tag) {
        if (attacks & attack_holy) return "AttHoly";
        if (!(attacks & attack_evil)) return nullptr;
        *colour = colour_light_dark;
        return "AttEvil";
    }
    // A rule with a timer ignores its attack flag, and any value but zero shows the tag.
    const bool shown = rule.timer ? player->*rule.timer != 0 : (attacks & rule.attack_flag) != 0;
    return shown ? rule.text : nullptr;
}

// Indexed by shape number and padded to ten characters, so that a short name wipes a longer one.
// Shape 0 is all blanks and so clears the field.
const char* const shape_names[shape_count] = {
    "          ", "Mouse     ", "Ferret    ", "Hound     ", "Gazelle   ", "Lion      ",
    "Treant    ", "Bat       ", "Werewolf  ", "Vampire   ", "Wyrm      ", "Bear      ",
};
constexpr uint8_t tval_stones_of_lore = 92;
constexpr uint8_t tval_necromantic_tomes = 93;

const char* const stat_labels[stat_count] = {"STR: ", "INT: ", "WIS: ", "DEX: ", "CON: ", "CHR: "};
const char* const drained_stat_labels[stat_count] = {
    "Str: ", "Int: ", "Wis: ", "Dex: ", "Con: ", "Chr: "};
constexpr int stat_peak_mark_value = 118;  // 18/100

// Zero stands for a class without a magic record; draw_mana then leaves its row alone.
uint8_t book_tval() { return player_magic_record ? player_magic_record->book_tval : 0; }

void draw_all_stats() {
    for (int i = 0; i < stat_count; i++) draw_stat(i);
}

// The hit points row also recolours the player on the map in text mode.
void redraw_hit_points_row() {
    draw_hit_points();
    // Besides the option and text mode this needs the level's layers, as there may be no map to
    // draw from. Only the redraw_hit_points bit leads here; draw_sidebar calls draw_hit_points and
    // leaves the map alone.
    if (option_on(opt_hp_changes_color) && graphics_mode == 0 && cave_feature)
        redraw_grid(player->grid_row, player->grid_column);
}

}  // namespace

// One cell per tag, in the order of effect_tag_rules. The first two numbers are the place, zero
// until lay_out_effect_tags fills it; the last two are the long and short widths. A text longer
// than its width is cut, so "RsAcid" becomes "RsA" on a small screen.
effect_tag_cell effect_tag_cells[effect_tag_count] = {
    {0, 0, colour_light_slate, 5, 2}, {0, 0, colour_light_slate, 4, 2},
    {0, 0, colour_light_slate, 5, 2}, {0, 0, colour_white, 6, 3},
    {0, 0, colour_slate, 6, 3},       {0, 0, colour_white, 6, 3},
    {0, 0, colour_blue, 6, 3},        {0, 0, colour_red, 6, 3},
    {0, 0, colour_green, 6, 3},       {0, 0, colour_light_blue, 7, 4},
    {0, 0, colour_light_blue, 6, 2},  {0, 0, colour_light_green, 5, 2},
    {0, 0, colour_light_umber, 6, 3}, {0, 0, colour_light_blue, 5, 3},
    {0, 0, colour_light_blue, 6, 2},  {0, 0, colour_light_green, 3, 3},
    {0, 0, colour_yellow, 6, 3},      {0, 0, colour_light_blue, 6, 3},
    {0, 0, colour_slate, 7, 4},       {0, 0, colour_white, 7, 5},
    {0, 0, colour_white, 7, 5},       {0, 0, colour_blue, 6, 4},
    {0, 0, colour_white, 5, 3},       {0, 0, colour_light_dark, 4, 1},
};

// Gives every tag a fixed place whether or not it is shown, so tags don't shift as others come and
// go. With the long widths tags 0 to 11 fill the first row, the last at column 74, and the next
// would reach 74 + 6 + 6 = 86, past 80, so it opens the second row. The final tag starts at column
// 75 and ends at 79. Wider cells could force a third row, which would fall on the term's bottom
// row.
void lay_out_effect_tags() {
    const bool narrow = small_screen_flag;
    const int line_end = narrow ? small_tag_line_end : tag_line_end;
    auto width = [narrow](const effect_tag_cell& c) {
        return narrow ? c.short_width : c.long_width;
    };
    int column = 0, row = 0;
    for (int i = 0; i < effect_tag_count; i++) {
        effect_tag_cell& c = effect_tag_cells[i];
        c.column = static_cast<uint8_t>(column);
        c.row = static_cast<uint8_t>(row);
        column += width(c) + 1;
        // Looks ahead at the next tag's width, so a tag is never split over two rows; the index
        // test keeps the look inside the table after the last one.
        if (i + 1 < effect_tag_count && column + width(effect_tag_cells[i + 1]) >= line_end) {
            column = 0;
            row++;
        }
    }
}

// Blanks first, so a shorter name leaves no letters of the old one. The narrower width applies
// only in the left column, where wide tiles leave one cell less; the bottom layout always uses 13.
void draw_sidebar_text(const char* text, int row, int column) {
    if (!current_term) return;
    const bool narrow = !bottom_layout() && (double_tile_flag || triple_tile_flag);
    const int width = narrow ? narrow_name_width : name_width;
    term_put_text_at(column, row, width, colour_white, blanks);
    term_put_text_at(column, row, width, colour_light_blue, text);
}

void draw_race_and_class() {
    if (!current_term) return;
    // A missing race or class record gives an empty text, which clears the row.
    const char* race =
        player_race_record ? get_record_name(data_p_race, player_race_record->name) : "";
    const char* cls =
        player_class_record ? get_record_name(data_p_class, player_class_record->name) : "";
    cell at = field_cell(field_race);
    draw_sidebar_text(race, at.row, at.column);
    at = field_cell(field_class);
    draw_sidebar_text(cls, at.row, at.column);
}

// Debug mode outranks winning, and winning outranks the class title. Class titles change every
// five levels: level 27 takes title (27 - 1) / 5 = 5, and level 50 takes the last, 9.
void draw_title() {
    if (!current_term) return;
    const char* title = "";
    if (player->debug_mode_on)
        title = "[=-WIZARD-=]";
    else if (player->game_won || player->character_level > player_level_max)
        title = "***WINNER***";
    else if (player_class_record)
        title = get_record_text(data_p_class, player_class_record->titles[(table_level() - 1) / 5]);
    const cell at = field_cell(field_title);
    draw_sidebar_text(title, at.row, at.column);
}

void draw_level() {
    if (!current_term) return;
    const cell at = field_cell(field_level);
    // Below the highest level reached, the label turns to small letters and the number to yellow,
    // so a drain shows even without colour. Experience and stats use the same signs.
    const bool highest = player->character_level >= player->highest_level;
    put(at, 0, colour_white, highest ? "LEVEL " : "Level ");
    put_number(at, 6, highest ? colour_light_green : colour_yellow, "%6ld",
               player->character_level);
}

void draw_experience() {
    if (!current_term) return;
    const cell at = field_cell(field_experience);
    // There is no next level to count towards, so stars fill the number's seven cells.
    if (player->character_level >= player_level_max) {
        put(at, 0, colour_white, "NEXT ");
        put(at, 5, colour_light_green, "*******");
        return;
    }
    // The entry at level - 1 is the total that ends the current level, so level 1 reads entry 0.
    // Experience already past it shows 0, not a negative number.
    const long needed =
        std::max<long>(long{experience_table[table_level() - 1]} - player->experience_points, 0);
    const bool at_peak = player->experience_points >= player->peak_experience;
    put(at, 0, colour_white, at_peak ? "NEXT " : "Next ");
    put_number(at, 5, at_peak ? colour_light_green : colour_yellow, "%7ld", needed);
}

void draw_gold() {
    if (!current_term) return;
    const cell at = field_cell(field_gold);
    put(at, 0, colour_white, "AU ");
    put_number(at, 3, colour_light_green, "%9ld", player->gold_pieces);
}

void draw_stat(int stat) {
    // Callers may pass any number; one outside the six stats draws nothing.
    if (!current_term || stat < 0 || stat >= stat_count) return;
    const cell at = field_cell(field_stats, stat);
    // The label goes by the current value against its peak, while the number shown is stat_in_use,
    // a separate value.
    const bool drained = player->stat_now[stat] < player->stat_peak[stat];
    put(at, 0, colour_white, drained ? drained_stat_labels[stat] : stat_labels[stat]);
    char value[stat_text_size];
    format_stat_value(player->stat_in_use[stat], value);
    put(at, 6, drained ? colour_yellow : colour_light_green, value);
    // Takes the place of the label's colon, so it must be drawn after the label: "STR: " becomes
    // "STR! ".
    if (player->stat_peak[stat] == stat_peak_mark_value) put(at, 3, colour_white, "!");
}

void draw_armor() {
    if (!current_term) return;
    const cell at = field_cell(field_armour);
    put(at, 0, colour_white, "Cur AC ");
    put_number(at, 7, colour_light_green, "%5ld",
               long{player->shown_base_armour} + player->shown_armour_bonus);
}

// The whole pair is drawn in green, then the current value again over its own digits when it is
// below the maximum. At 45 of 120 with a warning of 3 the limit is 36, so "45" turns yellow and
// ":120" stays green.
void draw_hit_points() {
    if (!current_term) return;
    const cell at = field_cell(field_hit_points);
    const int now = player->hit_points_now, most = player->hit_points_max;
    // Padded to the full field so that the digits of a longer old pair are wiped.
    put(at, 0, colour_white, "HP          ");
    const points_text p = place_points(at, now, most);
    term_put_text_at(p.column, at.row, -1, colour_light_green, p.text);
    if (now >= most) return;
    char current[16];
    std::snprintf(current, sizeof current, "%d", now);
    term_put_text_at(p.column, at.row, -1,
                     at_or_below_warning(now, most) ? colour_red : colour_yellow, current);
}

void draw_mana() {
    if (!current_term || !book_tval()) return;
    const cell at = field_cell(field_mana);
    const int now = player->mana_now, most = player->mana_max;
    put(at, 0, colour_white, "SP          ");
    // Spell power colours the pair, but the current value is always drawn over it in its own
    // colour, so the power shows only on the colon and the maximum. With a power of 11, "20:60"
    // has a light slate ":60".
    const int power = spell_power_bonus();
    uint8_t colour = colour_light_green;
    if (power >= 17)
        colour = colour_violet;
    else if (power >= 11)
        colour = colour_light_slate;
    else if (power >= 6)
        colour = colour_light_blue;
    const points_text p = place_points(at, now, most);
    term_put_text_at(p.column, at.row, -1, colour, p.text);
    uint8_t current_colour = colour_light_green;
    if (now < most) current_colour = at_or_below_warning(now, most) ? colour_red : colour_yellow;
    char current[16];
    std::snprintf(current, sizeof current, "%d", now);
    term_put_text_at(p.column, at.row, -1, current_colour, current);
}

void draw_shape_name() {
    if (!current_term) return;
    // An index at or past the end of the names is drawn as shape 0, which is blank.
    const int shape = player->shape_index < shape_count ? player->shape_index : 0;
    uint8_t colour = colour_red;
    // The kind of spell book picks the colour; other books, and none at all, keep red.
    if (book_tval() == tval_stones_of_lore) colour = colour_green;
    if (book_tval() == tval_necromantic_tomes) colour = colour_violet;
    put(field_cell(field_shape), 0, colour, shape_names[shape], shape_width);
}

void draw_cut() { draw_grade(field_cut, player->cut_severity, cut_grades); }
void draw_stun() { draw_grade(field_stun, player->stun_severity, stun_grades); }

// At 30 of 120 hit points the share is 25 percent, giving three orange marks. Conditions then
// replace the colour, and the mark's letter tells of confusion or stun.
void draw_monster_health() {
    if (!current_term) return;
    const cell at = field_cell(field_health);
    const monster* m = monster_for_bar(at);
    if (!m) return;
    const int percent = percent_of(m->hit_points, m->max_hit_points);
    uint8_t colour = bar_colour(percent);
    // Later tests win, so from weakest to strongest it is fear, sleep, black breath, hold. A held
    // monster that also sleeps is green.
    if (m->fear_counter) colour = colour_violet;
    if (m->sleep_counter) colour = colour_blue;
    if (m->black_breath_counter) colour = colour_light_dark;
    if (m->hold_counter) colour = colour_green;
    // Confusion hides stun, as there is room for one letter only.
    const char mark = m->confusion_counter ? 'c' : m->stun_counter ? 's' : '*';
    draw_bar(at, percent, colour, mark);
}

void draw_monster_reserve_bar() {
    if (!current_term) return;
    const cell at = field_cell(field_reserve);
    const monster* m = monster_for_bar(at);
    if (!m) return;
    // The maximum belongs to the race and the current mana to the monster. A race without mana has
    // its bar erased, but only once the monster is seen; an unseen one shows the empty frame,
    // which gives nothing away.
    const int most = monster_race_table[m->race].mana;
    if (!most) {
        erase_bar(at);
        return;
    }
    const int percent = percent_of(m->current_mana, most);
    draw_bar(at, percent, bar_colour(percent), '*');
}

void draw_effect_tags() {
    if (!current_term || !screen_has_extra_rows) return;
    // The tags use the two rows above the bottom one: 47 and 48 on a term 50 high.
    const int first_row = current_term->height - 3;
    // Places are worked out at each drawing, so they follow a change of the small screen flag.
    lay_out_effect_tags();
    // Both rows are wiped across the full width, since a changed layout could leave old text in
    // the gaps between cells.
    term_erase_cells(0, first_row, term_max_size);
    term_erase_cells(0, first_row + 1, term_max_size);
    for (int i = 0; i < effect_tag_count; i++) {
        const effect_tag_cell& c = effect_tag_cells[i];
        uint8_t colour;
        const char* text = effect_tag_text(i, &colour);
        const int width = small_screen_flag ? c.short_width : c.long_width;
        term_put_text_at(c.column, first_row + c.row, width, colour, text ? text : blanks);
    }
}

// Wipes the left column between the stun row, 22, and whatever starts below. On a term 50 high it
// clears rows 23 to 46 with tag rows present, or 23 to 48 without. The bottom layout has no such
// gap.
void clear_extra_status_rows() {
    if (!current_term || bottom_layout()) return;
    const int extra = screen_has_extra_rows ? 2 : 0;
    const int height = current_term->height;
    if (height <= 24 + extra) return;
    for (int row = 23; row <= height - extra - 2; row++) term_erase_cells(0, row, points_width);
}

// None of these is drawn by draw_sidebar, so a complete repaint needs both the redraw_sidebar and
// the redraw_lower_status work.
void draw_lower_status() {
    draw_cut();
    draw_stun();
    draw_status_line();
    clear_extra_status_rows();
    draw_effect_tags();
}

void draw_sidebar() {
    draw_race_and_class();
    draw_title();
    draw_level();
    draw_experience();
    draw_all_stats();
    draw_armor();
    draw_hit_points();
    draw_mana();
    draw_gold();
    draw_shape_name();
    draw_depth();
    draw_monster_health();
    draw_monster_reserve_bar();
}

// Ties each redraw bit to the function that serves it. The sidebar and lower status bits cover
// whole groups, and the others a single field, so a change can ask for just the part it touched.
// Depth and the status line get no bit of their own here. A new field needs a row in this table as
// well as a call in its group's function.
void install_sidebar_work() {
    const struct {
        uint32_t bit;
        pending_work work;
    } rows[] = {
        {redraw_sidebar, draw_sidebar},
        {redraw_race_class, draw_race_and_class},
        {redraw_title, draw_title},
        {redraw_level, draw_level},
        {redraw_experience, draw_experience},
        {redraw_stats, draw_all_stats},
        {redraw_armor, draw_armor},
        {redraw_hit_points, redraw_hit_points_row},
        {redraw_mana, draw_mana},
        {redraw_gold, draw_gold},
        {redraw_shape, draw_shape_name},
        {redraw_health, draw_monster_health},
        {redraw_reserve_bar, draw_monster_reserve_bar},
        {redraw_lower_status, draw_lower_status},
        {redraw_cut, draw_cut},
        {redraw_stun, draw_stun},
        {redraw_effect_tags, draw_effect_tags},
    };
    for (const auto& row : rows) set_pending_work(pending_set::redraw, row.bit, row.work);
}
