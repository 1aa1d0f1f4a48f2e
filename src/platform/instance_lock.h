#pragma once
// One running copy per user data folder: a lock on a file in it, held until the program ends.

// True when this process now holds the folder's lock (or held it already); false when
// another process holds it or the lock file cannot be made.
bool platform_lock_instance(const char* folder, bool* held_elsewhere);
void platform_unlock_instance();
