#pragma once
// Picking the lock of a door or a chest.

// The chance in percent of picking a lock of the difficulty (4 per power of a door's lock, two
// thirds of a chest's level) with the disarming skill as things stand: at least 2.
int lock_pick_chance(int difficulty);
// True with the message when the lock gives; else the input discarded under flush_failure
// and the failure's message.
bool try_to_pick_lock(int difficulty);
