#include "screens/character_sheet.h"

#include <cstring>

#include "data/chosen_records.h"
#include "data/record_cache.h"
#include "data/startup.h"
#include "effects/experience.h"
#include "effects/stat_values.h"
#include "effects/window_content_stubs.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "interface/options.h"
#include "screens/pictures.h"

namespace {

constexpr int canvas_lines = 30;
constexpr int shown_lines = 25;
constexpr int stat_gauge = 118;  // 18/100, the most a birth stat can be

const char* const stat_names[stat_count] = {"STR", "INT", "WIS", "DEX", "CON", "CHR"};
const char* const drained_stat_names[stat_count] = {"Str", "Int", "Wis", "Dex", "Con", "Chr"};
const char* const compact_stat_labels[stat_count] = {"STR: ", "INT: ", "WIS: ", "DEX: ", "CON: ", "CHR: "};

line_cell* page_canvas(int page) {
    return page >= 0 && page < 2 && sheet_canvases[page] ? reinterpret_cast<line_cell*>(sheet_canvases[page]) : nullptr;
}

// Texts go onto a canvas line as onto the line buffer: a gap before the column fills with
// white blanks, and a line keeps at most 79 characters.
void put_canvas_text(line_cell* canvas, int line, int column, uint8_t colour, const char* text) {
    line_cell* saved = line_buffer;
    line_buffer = canvas + line * line_buffer_width;
    put_line_buffer_text(colour, text, column);
    line_buffer = saved;
}

void put_canvas_number(line_cell* canvas, int line, int column, const char* label, const char* format, long value,
                       uint8_t colour) {
    put_canvas_text(canvas, line, column, colour_white, label);
    char number[32];
    format_to_buffer(number, sizeof number, format, value);
    put_canvas_text(canvas, line, column + static_cast<int>(std::strlen(label)), colour, number);
}

void show_canvas_lines(const line_cell* canvas, int first, int last, int column) {
    for (int line = first; line < last; line++) {
        const line_cell* cells = canvas + line * line_buffer_width;
        int row = line - first;
        for (int x = column; x < line_buffer_width && cells[x].character; x++)
            term_put_char_at(x - column, row, cells[x].colour, static_cast<char>(cells[x].character));
    }
}

const char* race_name() {
    return player_race_record ? get_record_name(data_p_race, player_race_record->name) : "";
}
const char* class_name() {
    return player_class_record ? get_record_name(data_p_class, player_class_record->name) : "";
}
const char* sex_name() { return player->sex_index < sex_count ? sex_table[player->sex_index].name : ""; }
const char* character_name() { return options ? options->character_name : ""; }

// A current gauge against its maximum: yellow below it, red at or below the warning share.
uint8_t gauge_colour(int now, int most) {
    const int warning = options ? options->hitpoint_warning : 0;
    if (now >= most) return colour_light_green;
    return now > most * warning / 10 ? colour_yellow : colour_red;
}

// Before the first level is set the sheet reads as level 1.
long points_to_advance() {
    const int level = player->character_level < 1 ? 1 : player->character_level;
    return experience_table[(level < player_level_max ? level : player_level_max) - 1];
}

void build_page_zero(line_cell* canvas) {
    std::memset(canvas, 0, sizeof(line_cell) * canvas_lines * line_buffer_width);
    const bool metric = options && option_on(opt_use_metric);
    const char* labels[] = {"Name    : ", "Sex     : ", "Race    : ", "Class   : "};
    const char* names[] = {character_name(), sex_name(), race_name(), class_name()};
    const char* body_labels[] = {"Age", "Height", "Weight", "Social Class"};
    const long body[] = {player->age_years, metric ? player->height_inches * 254L / 100 : player->height_inches,
                         metric ? player->weight_pounds * 10L / 22 : player->weight_pounds, player->social_rank};
    for (int i = 0; i < 4; i++) {
        put_canvas_text(canvas, 1 + i, 1, colour_white, labels[i]);
        put_canvas_text(canvas, 1 + i, 11, colour_light_blue, names[i]);
        put_canvas_text(canvas, 1 + i, 27, colour_white, body_labels[i]);
        char number[24];
        format_to_buffer(number, sizeof number, "%10d", static_cast<int>(body[i]));
        put_canvas_text(canvas, 1 + i, 42, colour_light_blue, number);
    }
    for (int s = 0; s < stat_count; s++) {
        const bool drained = player->stat_now[s] < player->stat_peak[s];
        char value[stat_text_size];
        put_canvas_text(canvas, 1 + s, 53, colour_white, drained ? drained_stat_names[s] : stat_names[s]);
        put_canvas_text(canvas, 1 + s, 56, colour_white, player->stat_now[s] == stat_gauge ? "!" : " ");
        format_stat_value(player->stat_in_use[s], value);
        put_canvas_text(canvas, 1 + s, 61, drained ? colour_yellow : colour_light_green, value);
        if (drained) {
            format_stat_value(player->stat_top[s], value);
            put_canvas_text(canvas, 1 + s, 70, colour_light_green, value);
        }
    }

    put_canvas_number(canvas, 8, 1, "Max Hit Points   ", "%6ld", player->hit_points_max, colour_light_green);
    put_canvas_number(canvas, 8, 27, "Level            ", "%6ld", player->character_level,
                      player->character_level < player->highest_level ? colour_yellow : colour_light_green);
    put_canvas_number(canvas, 8, 53, "Max SP (Mana)    ", "%6ld", player->mana_max, colour_light_green);
    put_canvas_number(canvas, 9, 1, "Cur Hit Points   ", "%6ld", player->hit_points_now,
                      gauge_colour(player->hit_points_now, player->hit_points_max));
    put_canvas_number(canvas, 9, 27, "Experience    ", "%9ld", player->experience_points,
                      player->experience_points < player->peak_experience ? colour_yellow : colour_light_green);
    put_canvas_number(canvas, 9, 53, "Cur SP (Mana)    ", "%6ld", player->mana_now,
                      gauge_colour(player->mana_now, player->mana_max));
    put_canvas_number(canvas, 10, 27, "Max Exp       ", "%9ld", player->peak_experience, colour_light_green);
    if (player->character_level >= player_level_max) {
        put_canvas_text(canvas, 11, 27, colour_white, "Exp to Adv.   ");
        put_canvas_text(canvas, 11, 41, colour_light_green, "       *****");
    } else {
        put_canvas_number(canvas, 11, 27, "Exp to Adv.   ", "%9ld", points_to_advance(), colour_light_green);
    }
    put_canvas_number(canvas, 12, 27, "Gold          ", "%9ld", player->gold_pieces, colour_light_green);

    put_canvas_text(canvas, 22, 28, colour_white, "(Character Background)");
    for (int i = 0; i < history_line_count; i++) {
        char line[history_line_width];
        std::memcpy(line, player->history_lines[i], sizeof line);
        line[history_line_width - 1] = '\0';
        put_canvas_text(canvas, 23 + i, 10, colour_white, line);
    }
}

// The compact sheet's label printers: the number right after its label.
void print_labelled(const char* label, const char* format, long value, int row, int column, uint8_t colour) {
    term_put_text_at(column, row, -1, colour_white, label);
    char number[32];
    format_to_buffer(number, sizeof number, format, value);
    term_put_text_at(column + static_cast<int>(std::strlen(label)), row, -1, colour, number);
}
void print_labelled_long(const char* label, long value, int row, int column, uint8_t colour) {
    print_labelled(label, "%9ld", value, row, column, colour);
}
void print_labelled_short(const char* label, long value, int row, int column, uint8_t colour) {
    print_labelled(label, "%6ld", value, row, column, colour);
}

}  // namespace

void show_character_sheet(int page) {
    term_clear_screen();
    line_cell* canvas = page_canvas(page);
    if (!canvas || page != 0) return;
    build_page_zero(canvas);
    show_canvas_lines(canvas, 0, shown_lines, 0);
}

void show_birth_sheet() {
    term_clear_screen();
    term_put_text_at(1, 1, -1, colour_white, "Name    :");
    term_put_text_at(1, 2, -1, colour_white, "Sex     :");
    term_put_text_at(27, 1, -1, colour_white, "Race    :");
    term_put_text_at(27, 2, -1, colour_white, "Class   :");
    term_put_text_at(11, 1, -1, colour_light_blue, character_name());
    term_put_text_at(11, 2, -1, colour_light_blue, sex_name());
    term_put_text_at(37, 1, -1, colour_light_blue, race_name());
    term_put_text_at(37, 2, -1, colour_light_blue, class_name());
    for (int s = 0; s < stat_count; s++) {
        term_put_text_at(0, 4 + s, -1, colour_white, compact_stat_labels[s]);
        if (player->stat_peak[s] == stat_gauge) term_put_text_at(3, 4 + s, -1, colour_white, "!");
        char value[stat_text_size];
        format_stat_value(player->stat_in_use[s], value);
        term_put_text_at(8, 4 + s, -1, colour_light_green, value);
    }
    print_labelled_short("Max Hit Points   ", player->hit_points_max, 11, 1, colour_light_green);
    print_labelled_short("Cur Hit Points   ", player->hit_points_now, 12, 1, colour_light_green);
    print_labelled_short("Max SP (Mana)   ", player->mana_max, 11, 26, colour_light_green);
    print_labelled_short("Cur SP (Mana)   ", player->mana_now, 12, 26, colour_light_green);
    print_labelled_short("Level            ", player->character_level, 19, 1, colour_light_green);
    print_labelled_long("Experience    ", player->experience_points, 20, 1, colour_light_green);
    print_labelled_long("Max Exp       ", player->peak_experience, 21, 1, colour_light_green);
    print_labelled_long("Exp to Adv.  ", points_to_advance(), 19, 26, colour_light_green);
    print_labelled_long("Gold         ", player->gold_pieces, 20, 26, colour_light_green);
}

void draw_character_subwindow() { show_character_sheet(0); }
