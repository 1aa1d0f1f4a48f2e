/*
 * Passes the damage and its cause straight to hurt_player, unreduced.
 */
#include "game/world_stubs.h"

#include "game/spine_stubs.h"

void hurt_player_fire(int damage, const char* cause) { hurt_player(damage, cause); }
