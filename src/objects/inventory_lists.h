#pragma once
// The object lists: the pack and the equipment with the quiver in sub-windows, and the pack,
// equipment and floor lists the item prompt draws over the map from row 1.

// Into the current term (a sub-window).
void draw_pack_subwindow();
void draw_equipment_subwindow();

// Over the main screen, from row 1: the objects passing the item filter.
void list_pack_for_prompt();
void list_equipment_for_prompt();
// The listed floor objects (object indices) passing the item filter, and gold with
// include_gold.
void list_floor_for_prompt(const int* indices, int count, bool include_gold);

// Every sub-window showing the pack shows the equipment instead, and the other way round.
void toggle_pack_equipment_windows();

// "%3d.%1d lb" (or kg under use_metric) of a total in tenths of a pound.
void format_weight_text(char* buffer, int size, long total);
