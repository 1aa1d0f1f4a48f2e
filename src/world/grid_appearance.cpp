/*
 * Works out a grid's glyph in layers: terrain first, then the object pile over it, then the player
 * or a monster, each of which may keep what lies beneath. The same templates serve both public
 * lookups: plain takes the default glyphs, the other form the display glyphs and tile shading.
 * Hallucination and flickering monsters roll random numbers while drawing, so two draws of an
 * unchanged grid can differ and each such draw advances the generator. The hallucination countdown
 * is shared by all grids and both lookups.
 */
#include "world/grid_appearance.h"

#include <cstring>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "foundation/colour.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "objects/squelch.h"
#include "interface/options.h"
#include "world/level_layers.h"

int32_t hallucination_countdown = 0;

// The index is the bit number in spells1. The first colour is the usual one; pick_breath_colour
// uses the second just for a race with a single breath. A first colour of 0 makes the bit count as
// no breath at all.
const uint8_t breath_colours[32][2] = {
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {2, 8},      // acid
    {6, 14},     // lightning
    {4, 12},     // fire
    {1, 9},      // cold
    {5, 13},     // poison
    {3, 4},      // plasma
    {11, 3},     // light
    {8, 2},      // darkness
    {15, 7},     // confusion
    {11, 15},    // sound
    {7, 15},     // shards
    {9, 2},      // inertia
    {9, 2},      // gravity
    {7, 15},     // force
    {12, 10},    // nexus
    {13, 5},     // nether
    {255, 255},  // chaos
    {10, 10},    // disenchantment
    {14, 14},    // time
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
};

namespace {

// Features the hallucination leaves alone: the level border and everything above it.
constexpr int first_unhallucinated_feature = feat_solid_permanent;

constexpr char monster_letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char object_symbols[] = "?/|\\\"!$()_-=[]{},~";

struct glyph {
    uint8_t attr;
    uint8_t ch;
};

uint8_t random_colour() { return static_cast<uint8_t>(1 + random_below(15)); }

uint16_t random_glyph_from(const char* symbols, int count) {
    // The colour is rolled in its own statement, which fixes the order of the two rolls; inside
    // one expression the order would be up to the compiler.
    uint8_t colour = random_colour();
    return static_cast<uint16_t>(colour << 8 | static_cast<uint8_t>(symbols[random_below(count)]));
}

glyph unpack(uint16_t packed) { return {glyph_colour(packed), glyph_char(packed)}; }

// One byte with bit 7 is not enough: such a glyph is still treated as text and may be recoloured.
bool is_picture(glyph g) { return (g.attr & picture_bit) && (g.ch & picture_bit); }

template <bool plain, typename record>
glyph record_glyph(const record& r) {
    if constexpr (plain) return {r.default_attr, r.default_char};
    return {r.display_attr, r.display_char};
}

// The player's own light cannot show the grid: UNLIGHT with no light of his own.
bool player_sees_by_unlight() {
    return player_has_specialty(specialty_unlight) && player->light_radius < 1;
}

// A remembered grid out of sight: the dark tile of a shaded set, or the colour.
void shade(glyph* g, bool shaded, uint8_t colour) {
    // In a shaded set the dark tile directly follows the lit one, so this must be given the lit
    // tile and be applied once. The attr stays, since there it is part of the tile's address and
    // not a colour.
    if (shaded) {
        g->ch++;
    } else {
        g->attr = colour;
    }
}

// Out of sight, on a floor or a lava, water or tree grid.
void shade_unseen_open_grid(glyph* g, uint8_t flags, bool shaded) {
    // Blindness counts as darkness even on a glowing grid. A glowing grid is otherwise dimmed to
    // slate under its own option, or left as it is.
    if (player->timer_blindness || !(flags & grid_glowing)) {
        shade(g, shaded, colour_light_dark);
    } else if (option_on(opt_view_bright_lite)) {
        shade(g, shaded, colour_slate);
    }
}

// Seen by the player's light alone. The 32x32 set keeps its torch-lit tile before the tile.
void shade_torch_lit(glyph* g, bool shaded) {
    bool unlight = player_sees_by_unlight();
    if (shaded) {
        // From a lit tile at 0x85 this gives 0x84 in mode 3 and 0x87 in the other modes. Under
        // unlight the lit tile is kept.
        if (!unlight) g->ch = static_cast<uint8_t>(g->ch + (graphics_mode == 3 ? -1 : 2));
    } else {
        g->attr = unlight ? colour_light_dark : colour_yellow;
    }
}

template <bool plain>
glyph terrain_glyph(int feature, uint8_t flags, bool shaded) {
    const bool seen = flags & grid_seen;
    // Open grids show when remembered or merely seen; the default case below insists on
    // remembered, so a wall that is seen but not remembered still draws as nothing.
    const bool known = flags & (grid_remembered | grid_seen);
    switch (feature) {
        case feat_nothing:
        case feat_floor:
        case feat_hidden_trap: {
            if (!known) return record_glyph<plain>(terrain_table[feat_nothing]);
            // A hidden trap takes the floor's glyph here, so the map doesn't give it away.
            glyph g = record_glyph<plain>(terrain_table[feat_floor]);
            // A floor with a colour of its own keeps it; shading applies to white floors, or to
            // any floor in a shaded tile set.
            if (!option_on(opt_view_special_lite) || (g.attr != colour_white && !shaded)) return g;
            if (!seen) {
                shade_unseen_open_grid(&g, flags, shaded);
            } else if (option_on(opt_view_yellow_lite) && !(flags & grid_glowing)) {
                shade_torch_lit(&g, shaded);
            }
            return g;
        }
        case feat_lava:
        case feat_water:
        case feat_tree: {
            if (!known) return record_glyph<plain>(terrain_table[feat_nothing]);
            glyph g = record_glyph<plain>(terrain_table[feature]);
            if (!option_on(opt_view_special_lite)) return g;
            // Unlike the floor, these grids are dimmed out of sight whatever their colour. Just
            // the torch-lit shade asks for white, and it does so in shaded sets too.
            if (!seen) {
                shade_unseen_open_grid(&g, flags, shaded);
            } else if (option_on(opt_view_yellow_lite) && !(flags & grid_glowing) &&
                       g.attr == colour_white) {
                shade_torch_lit(&g, shaded);
            }
            return g;
        }
        default: {
            if (!(flags & grid_remembered)) return record_glyph<plain>(terrain_table[feat_nothing]);
            // Both the glyph and the question whether light shades it go by the mimic, so a
            // disguised feature looks like its model in every light.
            int mimic = terrain_table[feature].mimic;
            glyph g = record_glyph<plain>(terrain_table[mimic]);
            if (!option_on(opt_view_granite_lite) || !feature_takes_light_shading(mimic) || seen)
                return g;
            // In a shaded set every case is the dark tile.
            if (player->timer_blindness) {
                shade(&g, shaded, colour_light_dark);
            } else if (option_on(opt_view_bright_lite)) {
                shade(&g, shaded, colour_slate);
            } else if (shaded) {
                g.ch++;
            }
            return g;
        }
    }
}

// Both rules show a kind by its display glyph, or its flavour's.
glyph kind_glyph(int kind) {
    // Flavour index 0 means the kind has no flavour.
    const object_kind& k = object_kind_table[kind];
    if (k.flavor_index && !(k.tval == tval_scroll && k.aware && graphics_mode != 0))
        return record_glyph<false>(flavor_table[k.flavor_index]);
    return record_glyph<false>(k);
}

// The top shown object of the pile, or the pile symbol for two. False when none shows.
template <bool plain>
bool pile_glyph(int first, int feature, glyph* g) {
    if (plain && (feature == feat_tree || feature == feat_rubble)) return false;
    bool shown = false;
    for (int i = first; i; i = object_list[i].next_object) {
        const object& o = object_list[i];
        // Objects the player hasn't noticed are passed over and don't count towards a pile.
        if (!o.marked) continue;
        if (!plain && object_is_hidden_by_squelch(&o)) continue;
        // Reached with shown set just when piles are displayed and a second object shows, so the
        // walk ends here with the glyph of kind 0. Without that option the first shown object has
        // already returned.
        if (shown) {
            *g = record_glyph<plain>(object_kind_table[0]);
            return true;
        }
        // This comes before the pile test, so a hallucinating player sees one random object symbol
        // however many lie here.
        if (player->timer_hallucination) {
            *g = unpack(random_object_glyph());
            return true;
        }
        *g = kind_glyph(o.kind);
        if (!option_on(opt_show_piles)) return true;
        shown = true;
    }
    // On false the glyph is untouched, which leaves the terrain showing.
    return shown;
}

}  // namespace

uint16_t kind_map_glyph(int kind) {
    const glyph g = kind_glyph(kind);
    return static_cast<uint16_t>(g.attr << 8 | g.ch);
}

namespace {

uint8_t colour_by_hit_points(uint8_t race_colour) {
    // Keeps the division below from a zero maximum.
    if (player->hit_points_max <= 0) return race_colour;
    // Tenths of full health, rounded down: 29 of 100 gives 2 and red, 89 gives 8 and yellow, 90
    // gives 9 and the healthy colour.
    int p = player->hit_points_now * 10 / player->hit_points_max;
    if (p < 3) return colour_red;
    if (p < 5) return colour_light_red;
    if (p < 7) return colour_orange;
    if (p < 9) return colour_yellow;
    return player_sees_by_unlight() ? colour_light_dark : colour_white;
}

template <bool plain>
glyph player_glyph(glyph beneath) {
    if (player->run_counter && option_on(opt_hidden_player)) return beneath;
    glyph g = record_glyph<plain>(monster_race_table[0]);
    // With graphics on, the attr of a display glyph belongs to the tile, so recolouring it would
    // pick another picture. The plain glyph can always take the colour.
    if (option_on(opt_hp_changes_color) && (plain || graphics_mode == 0))
        g.attr = colour_by_hit_points(g.attr);
    return g;
}

template <bool plain>
glyph monster_glyph(const monster& m, glyph beneath) {
    // An unseen monster yields exactly what lies beneath, so nothing on the map betrays it. This
    // must precede the hallucination test, or a random letter would reveal the grid.
    if (!m.visible) return beneath;
    if (player->timer_hallucination) return unpack(random_monster_glyph());
    const monster_race& race = monster_race_table[m.race];
    glyph g = record_glyph<plain>(race);
    // A picture's attr is no colour, so flickering and clear monsters are left alone in tile form.
    if (option_on(opt_avoid_other) || is_picture(g)) return g;
    if (race.flags1 & mon1_ATTR_MULTI) {
        g.attr = pick_breath_colour(m.race);
    } else if ((race.flags1 & (mon1_ATTR_CLEAR | mon1_CHAR_CLEAR)) &&
               !(beneath.attr & picture_bit) && !(beneath.ch & picture_bit)) {
        if (race.flags1 & mon1_ATTR_CLEAR) g.attr = beneath.attr;
        if (race.flags1 & mon1_CHAR_CLEAR) g.ch = beneath.ch;
    }
    return g;
}

template <bool plain>
glyph grid_glyph(int row, int column, glyph* terrain) {
    const int index = layer_index(row, column);
    const int feature = cave_feature[index];
    const uint8_t flags = cave_flags[pack_grid(row, column)];
    glyph g;
    bool hallucinated = false;
    if (player->timer_hallucination && feature < first_unhallucinated_feature) {
        // A countdown of 3 lets three hallucinated draws pass as normal terrain, testing 3, 2 and
        // 1; the fourth tests 0, shows nonsense and rolls a new gap of 1 to 511.
        if (hallucination_countdown-- <= 0) {
            hallucination_countdown = static_cast<int32_t>(1 + random_below(511));
            g = unpack(random_hallucination_glyph());
            hallucinated = true;
        }
    }
    if (!hallucinated) g = terrain_glyph<plain>(feature, flags, !plain && tile_set_is_shaded());
    // Copied before objects and occupants are laid on, so the caller gets the terrain layer alone.
    if (terrain) *terrain = g;
    if (cave_object_index[index]) pile_glyph<plain>(cave_object_index[index], feature, &g);
    // Negative marks the player, positive is an index into monster_list, and 0 is an empty grid.
    const int occupant = cave_monster_index[index];
    if (occupant < 0) return player_glyph<plain>(g);
    if (occupant > 0) return monster_glyph<plain>(monster_list[occupant], g);
    return g;
}

}  // namespace

bool tile_set_is_shaded() {
    return graphics_active_flag && (std::strcmp(tile_set_keyword, "new") == 0 ||
                                    std::strcmp(tile_set_keyword, "tessellis") == 0);
}

void get_grid_glyph(int row, int column, uint8_t* attr, uint8_t* character, uint8_t* terrain_attr,
                    uint8_t* terrain_char) {
    glyph terrain;
    glyph g = grid_glyph<false>(row, column, &terrain);
    *attr = g.attr;
    *character = g.ch;
    *terrain_attr = terrain.attr;
    *terrain_char = terrain.ch;
}

void get_grid_glyph_plain(int row, int column, uint8_t* attr, uint8_t* character) {
    glyph g = grid_glyph<true>(row, column, nullptr);
    *attr = g.attr;
    *character = g.ch;
}

uint8_t pick_breath_colour(int race) {
    const monster_race& r = monster_race_table[race];
    // A race that never casts has no breaths to go by.
    if (!r.spell_freq) return random_colour();
    uint8_t candidates[8];
    int count = 0, breaths = 0;
    uint8_t first_second = 0;
    for (int bit = 0; bit < 32; bit++) {
        if (!(r.spells1 & (1u << bit))) continue;
        uint8_t colour = breath_colours[bit][0];
        if (!colour) continue;
        // The sixth breath counted settles for any colour, so at most five colours are ever stored
        // and the eight places suffice.
        if (colour == breath_many_colours || ++breaths == 6) return random_colour();
        // Shared colours are stored once: inertia and gravity are both 9, so a race with just
        // those two always shows 9.
        if (std::memchr(candidates, colour, static_cast<size_t>(count)) == nullptr)
            candidates[count++] = colour;
        if (breaths == 1) first_second = breath_colours[bit][1];
    }
    if (!breaths) return random_colour();
    // A fire breather without other breaths flickers between 4 and 12; with cold as well it shows
    // 4 or 1 and the second colours go unused.
    if (breaths == 1) candidates[count++] = first_second;
    return candidates[random_below(count)];
}

uint16_t random_monster_glyph() {
    return random_glyph_from(monster_letters, sizeof monster_letters - 1);
}

uint16_t random_object_glyph() {
    return random_glyph_from(object_symbols, sizeof object_symbols - 1);
}

uint16_t random_hallucination_glyph() {
    return random_below(100) < 75 ? random_monster_glyph() : random_object_glyph();
}
