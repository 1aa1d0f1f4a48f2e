#pragma once
// Monsters losing hit points and dying: the kill with its message and experience, and what a
// death leaves behind (drops, kill notes, quests, the winning kill, the magical staircase).

// The largest damage one hit does to a monster.
constexpr int monster_damage_most = 32767;

// Hurts the monster by the damage (negative counts as 0, more than 32767 as 32767); true when it
// died and was removed. fear, when given, says whether it is now afraid; note, when given,
// follows the name instead of the kill message. A free slot or one past the list: false.
bool damage_monster(int monster, int damage, bool* fear, const char* note);
// Everything a death brings but the message, the experience and the removal: the carried
// objects and the drops, the lore, the unique's note and the quests.
void handle_monster_death(int monster);
// The coin kind a "$" race's name calls for, 0 for none.
int coin_kind_for_race(int race);

// The race counts as unusual for the soul siphon: demon, undead or stupid.
bool is_unliving_race(int race);
// The kill messages' wider test: also the symbols 'E', 'v' and 'g'.
bool is_destroyed_not_slain(int race);

// At most this many random steps look for a grid that takes the quest's staircase.
constexpr int staircase_walk_steps = 100;
