/*
 * Rates an object by looking up one table cell, chosen by where its powers come from and by its
 * condition, and hands out either the strong or the weak half of that cell. Nothing is stored or
 * changed, and obj must not be null.
 */
#include "objects/object_feelings.h"

#include "objects/object_record.h"

namespace {

enum feeling_origin : uint8_t { origin_artifact, origin_ego, origin_plain };
enum feeling_state : uint8_t { state_cursed, state_broken, state_bonus, state_plain };

// Both answers share a cell: a cursed artifact is terrible to the strong sense but merely cursed
// to the weak one.
struct sensed_feelings {
    uint8_t strong, weak;
};

// By where the object's powers come from and its state, cursed first.
constexpr sensed_feelings feeling_table[3][4] = {
    {{feeling_terrible, feeling_cursed},
     {feeling_terrible, feeling_broken},
     {feeling_special, feeling_weak_good},
     {feeling_special, feeling_weak_good}},
    {{feeling_worthless, feeling_cursed},
     {feeling_worthless, feeling_broken},
     {feeling_excellent, feeling_weak_good},
     {feeling_excellent, feeling_weak_good}},
    {{feeling_cursed, feeling_cursed},
     {feeling_broken, feeling_broken},
     {feeling_good, feeling_weak_good},
     {feeling_average, feeling_none}},
};

const sensed_feelings& feelings_of(const object* obj) {
    feeling_origin origin = obj->artifact ? origin_artifact : obj->ego ? origin_ego : origin_plain;
    // The order of tests matters, as a curse hides breakage and both hide bonuses. Hit and damage
    // count as a sum, so +5 and -5 cancel out and leave a plain state.
    feeling_state state = (obj->ident & ident_cursed)                   ? state_cursed
                          : (obj->ident & ident_broken)                 ? state_broken
                          : obj->to_a > 0 || obj->to_h + obj->to_d > 0 ? state_bonus
                                                                        : state_plain;
    return feeling_table[origin][state];
}

}  // namespace

uint8_t classify_object_feeling_strong(const object* obj) { return feelings_of(obj).strong; }
uint8_t classify_object_feeling_weak(const object* obj) { return feelings_of(obj).weak; }
