#include "naming_overrides.h"

#include "objects/naming_stubs.h"
#include "world/grid_appearance.h"

bool squelch_answer = false;
bool attunement_answer = false;
bool (*hidden_answer)(const object*) = nullptr;

void reset_naming_overrides() {
    squelch_answer = attunement_answer = false;
    hidden_answer = nullptr;
}

bool object_is_squelched(const object*) { return squelch_answer; }
bool is_attuned_device(const object*) { return attunement_answer; }
bool object_is_hidden_by_squelch(const object* obj) { return hidden_answer && hidden_answer(obj); }
