/*
 * Tests character_ready first, so player stays unread until it is set.
 */
#include "interface/game_link.h"

#include "interface/player_record.h"

uint8_t character_ready = 0;

bool character_in_play() { return character_ready && !player->character_dead; }
