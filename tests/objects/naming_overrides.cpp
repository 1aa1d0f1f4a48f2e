#include "naming_overrides.h"

#include "objects/naming_stubs.h"

bool squelch_answer = false;
bool attunement_answer = false;

void reset_naming_overrides() { squelch_answer = attunement_answer = false; }

bool object_is_squelched(const object*) { return squelch_answer; }
bool is_attuned_device(const object*) { return attunement_answer; }
