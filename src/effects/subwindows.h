#pragma once
// The sub-window refreshers: one per kind of window content. Each redraws its content in
// every term, the main window's included, whose window flags ask for it, in term order, and
// leaves the term that was current current again.

void refresh_pack_windows();
void refresh_equipment_windows();
void refresh_character_windows();        // the sheet's first page
void refresh_character_extra_windows();  // its second page
void refresh_message_windows();          // the newest messages, the newest at the bottom
void refresh_overhead_windows();         // the whole level, reduced
void refresh_monster_recall_windows();
void refresh_kind_recall_windows();
void refresh_monster_list_windows();

// The window rows of the pending work.
void install_subwindow_work();
