#pragma once
// A monster's blows against the player: the hit roll against his armour, the method texts,
// the blow effects, critical cuts and stuns, thefts and the begging barter.

// The monster strikes the player on the grid with its race's blows; false (nothing done) for a
// grid off the level or a race that never strikes.
bool attack_player_with_blows(int monster, int row, int column);
// One blow's roll to hit against the player's armour plus the adjustment.
bool test_blow_hit(int power, int level, int armour_adjustment, int monster);
// What the terrain under the player and his darkness add to his armour against blows.
int blow_armour_adjustment();
// The critical level of a blow that dealt the damage: 0 for none.
int rate_blow_critical(int dice, int sides, int damage);
// A begging monster offers gold for goods it wants, then runs off and is gone.
void barter_for_player_goods(int monster);

// The texts of the blow methods, by method code; null past the table.
const char* blow_method_text(int method);
