#include "naming_overrides.h"

#include "objects/naming_stubs.h"

bool attunement_answer = false;

void reset_naming_overrides() { attunement_answer = false; }

bool is_attuned_device(const object*) { return attunement_answer; }
