#include "objects/naming_stubs.h"

// Weak, so that tests can stand in with their own answers.
[[gnu::weak]] bool is_attuned_device(const object*) { return false; }
