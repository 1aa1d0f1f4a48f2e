#pragma once
// The character's numbers beside or below the map: race, class, title, level, experience,
// gold, stats, armour, hit points, mana and shape; the grades of cut and stun; the health and
// mana bars of the tracked monster; and a grid of tags for the timed effects on the extra
// rows. The fields sit in a column left of the map, or with bottom_status in rows under it;
// each drawer writes only its own cells on the current term.
#include <cstdint>

// The 24 effect tags. Column and row (0 the first tag row, 1 the second) are laid out afresh
// by every draw, with the long widths or the small-screen short ones.
struct effect_tag_cell {
    uint8_t column;
    uint8_t row;
    uint8_t colour;
    uint8_t long_width;
    uint8_t short_width;
};
constexpr int effect_tag_count = 24;
extern effect_tag_cell effect_tag_cells[effect_tag_count];
// Lays the cells out for the current layout.
void lay_out_effect_tags();

// A name field: a white blank as wide as the field, then the text in light blue.
void draw_sidebar_text(const char* text, int row, int column);

// Every sidebar field: race, class, title, level, experience, the six stats, armour, hit
// points, mana, gold, shape, depth, health bar and mana bar.
void draw_sidebar();
void draw_race_and_class();
void draw_title();
void draw_level();
void draw_experience();
void draw_stat(int stat);
void draw_armor();
void draw_hit_points();
void draw_mana();  // only for a class with spell books
void draw_gold();
void draw_shape_name();
void draw_cut();
void draw_stun();
void draw_monster_health();
void draw_monster_reserve_bar();  // the tracked monster's mana
void draw_effect_tags();          // only with the extra rows
// Blanks the left column's rows under the stun grade on a tall screen.
void clear_extra_status_rows();
// Cut, stun, the status line, the extra rows and the effect tags.
void draw_lower_status();

// The sidebar's rows of the redraw work.
void install_sidebar_work();
