#pragma once
// Item sets: artifacts that, worn together, each gain their set's extra flags and pval.

// Enough artifacts of the set are worn (slots 24..35; the quiver does not count).
bool set_is_complete(int set);
// Adds the bonus to every worn artifact of the set that does not have it yet; "Item set
// completed!" when any gained it.
void grant_set_bonus(int set);
// Takes the bonus away again, leaving the flags an artifact has of its own; "Item set no
// longer completed." when any lost it.
void revoke_set_bonus(int set);
// After a load: the bonus of every complete set that is worn, granted once.
void reapply_worn_sets();
