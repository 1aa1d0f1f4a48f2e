#include "objects/naming_stubs.h"

bool object_is_squelched(const object*) { return false; }
bool is_attuned_device(const object*) { return false; }
