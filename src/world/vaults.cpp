/*
 * Turns template texts into rooms and whole themed levels. The three room builders share one path:
 * pick a template that suits the depth, reserve space, have the text drawn, then raise the level's
 * rating and note the room. Drawing reads the text in passes, first terrain and room flags, then
 * what single symbols hold, then the monsters of each letter. On a themed level it also installs a
 * monster theme beforehand and makes sure the player gets a starting grid. Generation levels, the
 * required object class and the theme are shared state, set around a placement and put back
 * afterwards.
 */
#include "world/vaults.h"

#include <cstring>

#include "data/monster_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"
#include "objects/drops.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "world/doors_traps.h"
#include "world/generation_state.h"
#include "world/level_layers.h"
#include "world/monster_themes.h"
#include "world/player_start.h"
#include "world/room_space.h"

namespace {

constexpr int deepest_level = 127;
// Distinct letters kept for one template. A further letter is not recorded, so its grids stay bare
// floor.
constexpr int vault_letter_max = 29;
constexpr int lesser_vault_special_roll = 399;  // below it a deep lesser vault is special
constexpr int always_special_depth = 50;

// Themed level types with a theme of their own.
enum themed_type : int {
    // These values are matched against player->themed_level_now, where 0 means an ordinary level.
    // Any other number falls to the default of prepare_vault_monsters and gets no theme.
    themed_elemental = 1,
    themed_dragons = 2,
    themed_animals = 3,
    themed_demons = 4,
    themed_giants = 5,
};

// Dragon armour has to stay last: the ']' symbol mostly rolls among the first eight entries and
// reaches the ninth only on a rarer roll.
constexpr uint8_t armour_classes[9] = {tval_boots,  tval_gloves,      tval_helm,        tval_crown,        tval_shield,
                                       tval_cloak,  tval_soft_armour, tval_hard_armour, tval_dragon_armour};
constexpr uint8_t weapon_classes[3] = {tval_sword, tval_polearm, tval_hafted};

int depth() { return player->current_depth; }

bool is_vault_letter(char symbol) {
    // These two are terrain, permanent wall and water, so they must not be collected as monster
    // letters.
    if (symbol == 'x' || symbol == 'X') return false;
    return (symbol >= 'a' && symbol <= 'z') || (symbol >= 'A' && symbol <= 'Z');
}

// The first pass: what the symbol makes of the floor it was given.
void lay_vault_terrain(int row, int column, char symbol, bool themed, bool& player_placed) {
    // The caller has already made the grid floor, so a symbol without a case here, such as a
    // letter or a digit, simply leaves floor for the later passes.
    switch (symbol) {
        case '#': set_grid_feature(row, column, feat_inner_granite); break;
        case '%': set_grid_feature(row, column, themed ? feat_solid_permanent : feat_outer_granite); break;
        case '&':
            if (one_in(2)) {
                place_new_object(row, column, false, false, false);
            } else {
                put_hidden_trap(row, column);
            }
            break;
        case '^': put_hidden_trap(row, column); break;
        case '*': set_grid_feature(row, column, one_in(2) ? feat_quartz_treasure : feat_magma_treasure); break;
        case '+': put_secret_door(row, column); break;
        case ':': set_grid_feature(row, column, feat_rubble); break;
        case ';': set_grid_feature(row, column, feat_tree); break;
        case '<':
            // On a themed level the player starts on the first up staircase that accepts them.
            // While put_player_on_grid returns false the flag stays false, and the next '<' in the
            // text is tried.
            set_grid_feature(row, column, feat_up_staircase);
            // Never on the level's edge, which the border takes.
            if (themed && !player_placed && grid_fully_inside(row, column))
                player_placed = put_player_on_grid(row, column);
            break;
        case '>':
            // At a quest depth, or at level 127 and deeper, the grid stays floor, so the template
            // offers no way down there.
            if (!depth_has_quest(depth()) && depth() < deepest_level) set_grid_feature(row, column, feat_down_staircase);
            break;
        case '@': set_grid_feature(row, column, feat_lava); break;
        case 'X': set_grid_feature(row, column, feat_inner_permanent); break;
        case 'x': set_grid_feature(row, column, feat_water); break;
        default: break;
    }
}

void place_vault_content(int row, int column, const vault_content& content) {
    switch (content.kind) {
        case content_object:
            // The object maker takes its level and class from globals. At depth 20 a content level
            // of 15 makes the object as if at 35. Both are set back at once, or later objects on
            // this level would inherit them.
            generation_level = static_cast<int16_t>(depth() + content.level);
            required_tval = content.tval;
            place_new_object(row, column, content.good, content.great, content.tval != 0);
            required_tval = 0;
            generation_level = static_cast<int16_t>(depth());
            break;
        case content_gold: place_new_gold(row, column); break;
        case content_monster:
            // Raised for this one placement only, then returned to the plain depth.
            monster_generation_level = static_cast<int16_t>(depth() + content.level);
            place_level_monster(row, column, true, true, false);
            monster_generation_level = static_cast<int16_t>(depth());
            break;
        case content_trap: put_hidden_trap(row, column); break;
        default: break;
    }
}

// The level of the lettered monsters of a template of the type.
int letter_level(int type) {
    switch (type) {
        case 0:
        case room_lesser_vault: return depth() + 3;
        case room_greater_vault: return depth() + 6;
        default: return depth();
    }
}

// Places the races of each letter, awake and alone, on the letter's grids.
void place_lettered_monsters(const char* letters, int letter_count, int top, int left, int height, int width,
                             const char* text, int type) {
    const int level = letter_level(type);
    for (int i = 0; i < letter_count; i++) {
        set_symbol_theme(letters[i]);
        // This pick only tests whether the letter yields a race at this level; its result is
        // dropped and each grid draws its own race below. With none, the letter's grids stay
        // empty.
        if (!pick_monster_race(level)) continue;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (text[y * width + x] == letters[i])
                    place_monster_with_company(top + y, left + x, repick_monster_race(level), false, false);
    }
}

// A template of the type for the depth, drawn from those that suit it; -1 when none does.
int choose_vault_template(int type) {
    if (!vault_table || !limits) return -1;
    auto suits = [&](const vault& v) { return v.type == type && v.min_level <= depth() && v.max_level >= depth(); };
    // Counting first gives every suitable template the same chance, whatever its place in the
    // table.
    int count = 0;
    for (int i = 0; i < limits->vault_count; i++) count += suits(vault_table[i]);
    if (!count) return -1;
    // The pick counts down only on suitable templates, because the test before the && fails for
    // the others. A pick of 2 therefore returns the third suitable one.
    int pick = static_cast<int>(random_below(count));
    for (int i = 0; i < limits->vault_count; i++)
        if (suits(vault_table[i]) && pick-- == 0) return i;
    return -1;
}

// The room of a template: reserved, drawn, noted; the rating and the level's being special
// follow the type.
bool build_template_room(int type) {
    const int index = choose_vault_template(type);
    if (index < 0) return false;
    const vault& v = vault_table[index];
    int cy, cx;
    if (!reserve_room_space(cy, cx, v.height, v.width)) return false;
    // Only interesting rooms can be lit, and less often with depth: at depth 10 the rolls 11 to 36
    // light it, 26 of 37, and from depth 36 on none does.
    const bool lit = type == room_interesting && depth() < random_below(37);
    const char* text = get_record_text(data_vault, v.text);
    // The rating, the special mark and the room note come after this call, so a template that
    // fails to draw changes none of them.
    if (!build_from_vault_text(cy, cx, v.height, v.width, text, lit, type != room_interesting, type)) return false;
    level_rating = static_cast<int16_t>(level_rating + v.rating);
    if (type == room_lesser_vault) {
        cheat_room_note("Lesser Vault");
        // Deeper than 50 the range grows with the square of d. At depth 59, d is 19 and the range
        // 362, so the roll still always passes; at depth 80, d is 40 and 399 of 1601 rolls pass,
        // about one in four.
        const int d = depth() - 40;
        if (depth() <= always_special_depth || random_below(d * d + 1) < lesser_vault_special_roll) level_is_special = 1;
    } else if (type == room_greater_vault) {
        cheat_room_note("Greater Vault");
        level_is_special = 1;
    }
    // Must match the centring in build_from_vault_text. A height of 11 around row 20 gives rows 15
    // to 25.
    const int top = cy - v.height / 2, left = cx - v.width / 2;
    note_built_room(type, top, left, top + v.height - 1, left + v.width - 1);
    return true;
}

}  // namespace

// Only rolls and places nothing. Entries are written from out[0] on, so out needs room for
// vault_content_max of them; no symbol writes more than two.
int plan_vault_contents(char symbol, vault_content* out) {
    auto object = [](int tval, int level, bool good, bool great = false) {
        return vault_content{content_object, static_cast<uint8_t>(tval), static_cast<int8_t>(level), good, great};
    };
    auto monster = [](int level) { return vault_content{content_monster, 0, static_cast<int8_t>(level), false, false}; };
    // Objects of a class are good one time in four.
    auto classed = [&](int tval, int level) { return object(tval, level, one_in(4)); };
    int n = 0;
    switch (symbol) {
        case '!': out[n++] = classed(tval_potion, 3); break;
        case '"': out[n++] = classed(tval_amulet, 3); break;
        case '$': out[n++] = vault_content{content_gold, 0, 0, false, false}; break;
        case ',': out[n++] = object(tval_food, 3, false); break;
        case '-': out[n++] = classed(one_in(2) ? tval_wand : tval_rod, 3); break;
        case '0':
            out[n++] = monster(30);
            out[n++] = object(0, 15, true, true);
            break;
        case '1':
            // Half the time a monster, otherwise an object or a trap, a quarter each.
            switch (random_below(4)) {
                case 0:
                case 1: out[n++] = monster(0); break;
                case 2: out[n++] = object(0, 0, one_in(8)); break;
                default: out[n++] = vault_content{content_trap, 0, 0, false, false}; break;
            }
            break;
        case '2': out[n++] = monster(3); break;
        case '3': out[n++] = object(0, 3, false); break;
        case '4':
            // Two separate rolls, so the grid may hold a monster, an object, both or neither.
            if (one_in(2)) out[n++] = monster(4);
            if (one_in(2)) out[n++] = object(0, 4, false);
            break;
        case '5': out[n++] = object(0, 7, false); break;
        case '6': out[n++] = monster(7); break;
        case '7': out[n++] = object(0, 15, false); break;
        case '8': out[n++] = monster(20); break;
        case '9':
            out[n++] = monster(15);
            out[n++] = object(0, 5, true);
            break;
        case '=': out[n++] = classed(tval_ring, 3); break;
        case '?': out[n++] = classed(tval_scroll, 3); break;
        case ']': {
            // Dragon armour, index 8, needs the one-in-three roll and then one in nine, so it
            // comes up once in 27.
            const int kind = one_in(3) ? static_cast<int>(random_below(9)) : static_cast<int>(random_below(8));
            out[n++] = object(armour_classes[kind], 3, true);
            break;
        }
        case '_': out[n++] = classed(tval_staff, 3); break;
        case '|': out[n++] = object(weapon_classes[random_below(3)], 3, true); break;
        case '~': out[n++] = object(tval_chest, 5, false); break;
        default: break;
    }
    return n;
}

bool build_from_vault_text(int row, int column, int height, int width, const char* text, bool lit, bool vault,
                           int type) {
    if (!text || height <= 0 || width <= 0) return false;
    const size_t size = static_cast<size_t>(height) * static_cast<size_t>(width);
    // Counting stops at size, so the text is not read past the rectangle. A longer text is
    // accepted and its tail ignored.
    if (strnlen(text, size) < size) return false;
    const bool themed = player->themed_level_now != 0;
    // A themed level passes its top-left corner, a room its centre.
    const int top = themed ? row : row - height / 2;
    const int left = themed ? column : column - width / 2;
    const int bottom = top + height - 1, right = left + width - 1;
    // Two opposite corners are enough for a rectangle, and this is the last check before anything
    // is changed.
    if (!grid_on_level(top, left) || !grid_on_level(bottom, right)) return false;
    if (themed) {
        // Has to come before the passes, so that the monsters placed for symbols such as '2' are
        // drawn under the level's theme.
        prepare_vault_monsters();
    } else {
        // Covers the whole rectangle, including the grids under spaces that the first pass skips.
        set_rect_flags(top, left, bottom, right, grid_temporary);
    }

    const uint8_t flags = static_cast<uint8_t>(grid_room | (vault ? grid_vault : 0) | (lit ? grid_glowing : 0));
    bool player_placed = false;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const char symbol = text[y * width + x];
            // A space leaves the grid as it was, without room flags, so a template need not be
            // rectangular in outline.
            if (symbol == ' ') continue;
            cave_flags[pack_grid(top + y, left + x)] |= flags;
            // Floor comes first because several symbols change nothing, and some change the grid
            // only on a condition.
            set_grid_feature(top + y, left + x, feat_floor);
            lay_vault_terrain(top + y, left + x, symbol, themed, player_placed);
        }
    }

    char letters[vault_letter_max];
    int letter_count = 0;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const char symbol = text[y * width + x];
            if (is_vault_letter(symbol)) {
                // Each letter is noted once however many grids carry it; its grids are found again
                // when its monsters are placed.
                if (letter_count < vault_letter_max && !std::memchr(letters, symbol, letter_count))
                    letters[letter_count++] = symbol;
                continue;
            }
            vault_content contents[vault_content_max];
            // This runs only after all terrain is laid, so nothing is placed next to grids still
            // to be drawn.
            const int n = plan_vault_contents(symbol, contents);
            for (int i = 0; i < n; i++) place_vault_content(top + y, left + x, contents[i]);
        }
    }
    // Comes after the second pass because it sets a theme of its own for each letter, replacing
    // the one the other monsters were drawn under.
    place_lettered_monsters(letters, letter_count, top, left, height, width, text, type);
    // Keeps the last letter's theme from affecting monsters made after this template.
    drop_monster_theme();
    // The fallback for a themed text without a usable '<'.
    if (themed && !player_placed) choose_player_start_grid();
    return true;
}

void prepare_vault_monsters() {
    clear_monster_theme(true);
    switch (player->themed_level_now) {
        // Adds neither symbols nor a flag mask, but still goes on to install the theme.
        case themed_elemental: break;
        case themed_dragons: std::strcpy(monster_theme_state.symbols, "dD"); break;
        case themed_animals: monster_theme_state.flag_mask = mon3_ANIMAL; break;
        case themed_demons: monster_theme_state.flag_mask = mon3_DEMON; break;
        case themed_giants: std::strcpy(monster_theme_state.symbols, "oOPT"); break;
        // Returns before the install, so an unknown type leaves no theme active.
        default: drop_monster_theme(); return;
    }
    install_monster_theme();
}

bool build_interesting_room() { return build_template_room(room_interesting); }
bool build_lesser_vault_room() { return build_template_room(room_lesser_vault); }
bool build_greater_vault_room() { return build_template_room(room_greater_vault); }
