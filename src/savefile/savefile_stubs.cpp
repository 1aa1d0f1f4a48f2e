/*
 * Defines an empty, weak notes_opening_line, which a strong definition replaces at link time.
 */
#include "savefile/savefile_stubs.h"

[[gnu::weak]] char notes_opening_line[notes_opening_line_size] = "";
