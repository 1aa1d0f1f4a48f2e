// The grid pass and the object pass of a projection: terrain changed or marked for the
// aftermath, and the objects of a grid's pile burnt, shattered, destroyed or unlocked.
#include <cstdint>

#include "effects/effect_types.h"
#include "effects/player_damage.h"
#include "effects/projection_passes.h"
#include "foundation/random.h"
#include "game/floor_traps.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/drops.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "world/doors_traps.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "world/map_output.h"

namespace {

constexpr uint32_t view_updates = update_recompute_view | update_monster_views;
// A change of light also asks for the view to be cleared, which a change of terrain does not.
constexpr uint32_t light_updates = update_clear_view | view_updates;

// The hidden trap is tested by its own code, beside the range of the other traps.
bool is_trap(int f) { return f == feat_hidden_trap || (f >= feat_trap_first && f <= feat_trap_last); }
bool is_shut_door(int f) { return f >= feat_closed_door && f <= feat_jammed_door_last; }
bool is_locked_door(int f) { return f >= feat_locked_door_first && f <= feat_locked_door_last; }

void forget(uint16_t grid) { cave_flags[grid] &= static_cast<uint8_t>(~grid_remembered); }

// Nothing lies or stands there: the only floor a door or trap may be made on.
bool bare_floor(int g) { return cave_feature[g] == feat_floor && !cave_object_index[g] && !cave_monster_index[g]; }

// Turns a wall, vein, rubble or door into floor and answers whether the player noticed. Grids
// without the wall flag, trees and permanent features are refused. The tests below run from the
// highest feature codes down, so each lower bound relies on the branches before it having taken
// everything above.
bool stone_to_mud(int row, int column, uint16_t grid, int feature) {
    if (!(cave_flags[grid] & grid_wall) || feature == feat_tree || feature >= feat_permanent) return false;
    // Read before the flag is cleared, since the messages and the answer depend on what the player
    // knew of the old terrain.
    const bool remembered = cave_flags[grid] & grid_remembered;
    cave_flags[grid] &= static_cast<uint8_t>(~(grid_remembered | grid_wall));
    set_grid_feature(row, column, feat_floor);
    player->update_flags |= view_updates;
    bool noticed = remembered;
    if (feature >= feat_granite) {
        if (remembered) show_message("The wall turns into mud.");
    } else if (feature >= feat_magma_hidden_treasure) {
        if (remembered) {
            show_message("The vein turns into mud.");
            show_message("You have found something!");
        }
        // The gold is laid whether or not the vein was remembered; only the messages depend on
        // that.
        place_new_gold(row, column);
    } else if (feature >= feat_magma) {
        if (remembered) show_message("The vein turns into mud.");
    } else if (feature == feat_rubble) {
        if (remembered) show_message("The rubble turns into mud.");
        if (one_in(100)) {
            place_new_object(row, column, false, false, false);
            // The pile is looked up again because the placement may have left nothing. A find in
            // sight counts as noticed even if the rubble was not remembered.
            if ((cave_flags[grid] & grid_seen) && cave_object_index[layer_index(row, column)]) {
                show_message("There was something buried in the rubble!");
                noticed = true;
            }
        }
    } else if (feature >= feat_closed_door && feature <= feat_secret_door) {
        if (remembered) show_message("The door turns into mud!");
    }
    return noticed;
}

// Removes a trap, or turns a locked or secret door into a plain closed one; other doors are left
// as they are. The change happens out of view too, but the answer is true just for a grid in view.
bool disarm(int row, int column, uint16_t grid, int feature) {
    const bool in_view = cave_flags[grid] & grid_in_view;
    if (is_trap(feature)) {
        // One attempt in twenty fails and springs the trap on the player. A hidden trap has its
        // kind revealed first, and the answer is false although messages were shown.
        if (one_in(20)) {
            show_message("Your magic was too weak!");
            if (feature == feat_hidden_trap) reveal_trap_kind(row, column);
            spring_trap_on_player(row, column);
            return false;
        }
        if (in_view) show_message("There is a bright flash of light.");
        forget(grid);
        set_grid_feature(row, column, feat_floor);
        return in_view;
    }
    if (is_locked_door(feature) || feature == feat_secret_door) {
        put_closed_door(row, column);
        if (in_view) {
            show_message("Click!");
            return true;
        }
    }
    return false;
}

// Lights or darkens one grid and answers whether it is in view. Out of view the flags still
// change, but no update is requested.
bool change_light(uint16_t grid, int feature, bool light) {
    if (light) {
        cave_flags[grid] |= grid_glowing;
    } else {
        cave_flags[grid] &= static_cast<uint8_t>(~grid_glowing);
        // Darkness wipes the memory of features with codes up to the hidden trap; higher codes
        // stay on the map.
        if (feature <= feat_hidden_trap) forget(grid);
    }
    if (!(cave_flags[grid] & grid_in_view)) return false;
    player->update_flags |= light_updates;
    return true;
}

// How an element treats one object: whether it is hit, its note (singular, plural) and the flag
// that makes it ignore the element (0 none).
struct object_hit {
    bool hit = false;
    const char* one = nullptr;
    const char* many = nullptr;
    uint32_t ignore = 0;
    // Replaces all that an earlier call stored. When an effect makes two tests and both succeed,
    // the second one decides the note and the ignore flag.
    void set(const char* single, const char* plural, uint32_t flag) {
        hit = true;
        one = single;
        many = plural;
        ignore = flag;
    }
};

void burn(object_hit& h) { h.set(" burns up!", " burn up!", obj3_IGNORE_FIRE); }
void shatter(object_hit& h, uint32_t flag) { h.set(" shatters!", " shatter!", flag); }
void destroy(object_hit& h, uint32_t flag) { h.set(" is destroyed!", " are destroyed!", flag); }

}  // namespace

// Applies one effect to one grid and answers whether the player noticed. The position is checked
// before any layer is indexed, and the feature is read once, so every case judges the terrain as
// it was before the effect.
bool project_onto_grid(int, int row, int column, int distance, int, int effect) {
    if (!grid_on_level(row, column) || !cave_feature || !cave_flags) return false;
    const int g = layer_index(row, column);
    const uint16_t grid = pack_grid(row, column);
    const int feature = cave_feature[g];
    // True for the centre grid and the ring next to it; the marks for the aftermath are limited to
    // these.
    const bool near = distance <= 1;
    switch (effect) {
        case effect_fire:
        case effect_plasma:
        case effect_hellfire:
            // The terrain itself is not changed here. Fire marks any near grid, while cold marks
            // only lava and water only plain floor.
            if (near) cave_flags[grid] |= grid_temporary;
            return false;
        case effect_cold:
        case effect_ice:
            if (near && feature == feat_lava) cave_flags[grid] |= grid_temporary;
            return false;
        case effect_water:
        case effect_storm:
            if (near && feature == feat_floor) cave_flags[grid] |= grid_temporary;
            return false;
        case effect_stone_to_mud: return stone_to_mud(row, column, grid, feature);
        case effect_destroy_doors: {
            if (feature != feat_open_door && feature != feat_broken_door && !is_shut_door(feature) &&
                feature != feat_secret_door)
                return false;
            bool noticed = false;
            if (cave_flags[grid] & grid_in_view) {
                show_message("There is a bright flash of light!");
                noticed = true;
                if (is_shut_door(feature)) player->update_flags |= view_updates;
            }
            // Done for grids out of view as well, so a door the player remembers is forgotten when
            // it is destroyed unseen.
            forget(grid);
            set_grid_feature(row, column, feat_floor);
            return noticed;
        }
        case effect_disarm: return disarm(row, column, grid, feature);
        case effect_make_doors:
            if (!bare_floor(g)) return false;
            set_grid_feature(row, column, feat_closed_door);
            player->update_flags |= view_updates;
            // The player notices a new door only on a grid that is still remembered after the
            // change.
            return cave_flags[grid] & grid_remembered;
        case effect_make_traps:
            // Answers false even when a trap was laid, so the new trap is not given away.
            if (bare_floor(g)) put_hidden_trap(row, column);
            return false;
        case effect_hold:
            // Any shut door, whatever its code, gets the last jammed code, written straight into
            // the layer. The grid is then lit like one hit by light, and that decides the answer.
            if (is_shut_door(feature)) {
                show_message("You cast a binding spell on the door.");
                cave_feature[g] = feat_jammed_door_last;
            }
            return change_light(grid, feature, true);
        case effect_weak_light:
        case effect_light: return change_light(grid, feature, true);
        case effect_weak_dark:
        case effect_dark: return change_light(grid, feature, false);
        default: return false;
    }
}

// Applies one effect to each object of the grid's pile and answers whether the player noticed.
// Objects that are not marked are destroyed without a message.
bool project_onto_objects(int, int row, int column, int damage, int effect) {
    if (!grid_on_level(row, column) || !cave_object_index || !object_list) return false;
    bool noticed = false;
    int index = cave_object_index[layer_index(row, column)];
    // A broken pile (a link out of the list, or a loop) ends after the list's size.
    for (int walked = 0; index > 0 && index < object_max && walked < object_max; walked++) {
        object* o = &object_list[index];
        // Taken before anything can be removed, because the object's own link cannot be relied on
        // after remove_object_index.
        const int next = o->next_object;
        if (!o->kind) break;
        const object_flag_words f = object_flags_of(o);
        object_hit h;
        switch (effect) {
            case effect_acid:
                // The damage sets the chance: 10 points destroy an acid-hating object 10 times in
                // 50, and 50 or more always reach it. The other rolls use 40, so 10 points give
                // one in four.
                if (item_hates_acid(o) && random_below(50) < damage) h.set(" melts!", " melt!", obj3_IGNORE_ACID);
                break;
            case effect_lightning:
                if (item_hates_lightning(o) && random_below(40) < damage) destroy(h, obj3_IGNORE_ELEC);
                break;
            case effect_fire:
                if (item_hates_fire(o) && random_below(40) < damage) burn(h);
                break;
            case effect_cold:
                if (item_hates_cold(o) && random_below(40) < damage) shatter(h, obj3_IGNORE_COLD);
                break;
            case effect_plasma:
                // The two rolls are independent, so an object that hates both fire and lightning
                // has two chances to be hit.
                if (item_hates_fire(o) && random_below(40) < damage) burn(h);
                if (item_hates_lightning(o) && random_below(40) < damage) destroy(h, obj3_IGNORE_ELEC);
                break;
            case effect_ice:
            case effect_sound:
            case effect_shards:
            case effect_force:
                // An ignore flag of 0 means that no object flag protects here; only artifacts
                // survive.
                if (item_hates_cold(o) && random_below(40) < damage) shatter(h, 0);
                break;
            case effect_mana: destroy(h, 0); break;
            case effect_drain_orb:
                if (o->ident & ident_cursed) destroy(h, 0);
                break;
            case effect_meteor:
                // There is no roll: any object that hates fire or cold is hit, whatever the
                // damage.
                if (item_hates_fire(o)) burn(h);
                if (item_hates_cold(o)) shatter(h, obj3_IGNORE_COLD);
                break;
            case effect_disarm:
                // Negating the value keeps its size and makes this test fail the next time, so a
                // chest is opened up once.
                if (o->tval == tval_chest && o->pval > 0) {
                    o->pval = static_cast<int16_t>(-o->pval);
                    mark_object_known(o);
                    if (o->marked) {
                        show_message("Click!");
                        noticed = true;
                    }
                }
                break;
            default: break;
        }
        if (h.hit) {
            const bool seen = o->marked;
            const bool plural = o->number > 1;
            char name[object_name_size] = "";
            if (seen) {
                noticed = true;
                // The name is built before the removal, while the object still exists.
                describe_object(name, o, false, 0);
            }
            // Artifacts survive every effect; other objects survive when they carry the ignore
            // flag that the hit recorded.
            if (o->artifact || (h.ignore && (f.f3 & h.ignore))) {
                if (seen) show_message_formatted("The %s %s unaffected!", name, plural ? "are" : "is");
            } else {
                if (seen && h.one) show_message_formatted("The %s%s", name, plural ? h.many : h.one);
                remove_object_index(index);
                redraw_grid(row, column);
            }
        }
        index = next;
    }
    return noticed;
}
