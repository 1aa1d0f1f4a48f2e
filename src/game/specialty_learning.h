#pragma once
// Learning specialties: the gain menu of the class's specialties not learned yet, the
// learning step that fills a slot, and the command 'O'.

// The gain menu's rows: every number can_learn_specialty accepts, in increasing order.
constexpr int specialty_menu_row_limit = 255;
extern int specialty_menu_rows[specialty_menu_row_limit];
extern int specialty_menu_row_count;
// Fills the rows afresh; their count.
int collect_learnable_specialties();

// Runs the gain menu; true with the chosen row in out_row. With nothing to learn it says so,
// puts the key buttons back on the status line and answers false.
bool choose_specialty(int* out_row);
// The whole learning step: a free learned slot, the menu, the slot filled, a note.
void learn_specialty();
// 'O': the abilities list, or a choice of it and learning while a slot is free. No energy.
void cmd_specialties();

// The gain menu's row kind.
void show_specialty_row(int row, bool at_cursor, int screen_row, int column, int width);
bool specialty_menu_row_valid(int row);
char specialty_menu_tag(int row);
