#pragma once
// The player's turns: each batch starts with the turn's housekeeping (ending a finished rest,
// the abort check, the stair and pickup buttons), then takes actions until one spends energy
// (paralysis, pickup, resting, running, a repeated command or a new one), and ends by spreading
// the noise and scent the monsters follow. Also the pending work run between them.
#include <cstdint>

// The loudest noise since the monsters last acted, and the noise of the latest deed.
extern uint32_t player_noise_peak;
extern int32_t action_noise;
// Work on the level's monsters after the next action that takes time: detected marks that
// may have to go, and the shown marks to clear.
extern uint8_t repair_monster_marks;
extern uint8_t clear_monster_show_marks;

// Called while the player has 100 energy or more.
void run_player_turns();

// The notice, update, redraw and window work, each only when its set holds bits, in that order.
void run_pending_work();
// The same, then the cursor to the player's grid when asked, and a refresh when asked or under
// fresh_after. Returns whether the level is being left.
bool apply_pending_updates(bool refresh, bool cursor_on_player);

// Redraws the monster recall window when its race, or what the player knows of it, changed.
void track_recall_window();
// Adds the absorbed mana, with "You gain mana."; too much burns an evil caster.
void absorb_mana();
