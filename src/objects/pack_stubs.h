#pragma once
// Stand-ins for routines the pack bookkeeping calls whose owners have not landed. Each does
// the least that is true and goes when its owner lands:
// - drop_object_near: the copy goes to the head of the grid's pile (no scatter, no
//   breakage), nothing when no record is free;
// - print_spell_list: lists no spells.
struct object;

// The object is the caller's work copy; a copy of it lands in the level's list.
void drop_object_near(const object* obj, int chance, int row, int column);
// The spells of a book of the player's realm, drawn from the row and column.
void print_spell_list(int tval, int sval, int row, int column);
