#pragma once
// The check over the loaded data files for references no single file can check: features a
// feature mimics, the members of item sets, the base kinds of artifacts and start items, the
// classes a race may take, history charts, owners' races, vault maps and allocation levels.

// Reports each dangling reference as "<file>.txt record <n>: <what>" through show_data_message
// and returns how many were found.
int check_data_cross_references();
