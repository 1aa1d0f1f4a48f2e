/*
 * Records in the player record which monster, race or object kind to show and raises the matching
 * redraw or window flags; nothing is drawn here.
 */
#include "game/tracking.h"

#include "interface/pending_work.h"
#include "interface/player_record.h"

void track_monster_health(int monster) {
    player->health_bar_monster = static_cast<int16_t>(monster);
    player->redraw_flags |= redraw_health | redraw_reserve_bar;
}

void track_monster_race(int race) {
    player->recall_race = static_cast<int16_t>(race);
    player->subwindow_flags |= window_monster_recall;
}

void track_object_kind(int kind) {
    player->recall_kind = static_cast<int16_t>(kind);
    player->subwindow_flags |= window_object_recall;
}
