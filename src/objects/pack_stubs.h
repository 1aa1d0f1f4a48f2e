#pragma once
// Stand-ins for routines the pack bookkeeping calls whose owners have not landed. Each does
// the least that is true and goes when its owner lands:
// - print_spell_list: lists no spells.

// The spells of a book of the player's realm, drawn from the row and column.
void print_spell_list(int tval, int sval, int row, int column);
