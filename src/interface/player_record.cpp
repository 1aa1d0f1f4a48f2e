/*
 * Keeps the zero-initialised record in private static storage and shares its address.
 */
#include "interface/player_record.h"

namespace {
player_record the_player{};
}  // namespace

player_record* const player = &the_player;
