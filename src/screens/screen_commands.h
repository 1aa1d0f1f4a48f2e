#pragma once
// Commands about the screen itself: redraw it, view the character dump (rename, write it to a
// file), show the last message, browse the message log and enter one preference line.

// ^R, and after a resize or the options: every term drawn again from scratch, with all the
// redraw and recalculation work of the main screen.
void cmd_redraw_screen();
// Every open term sent again from its cells, as after a change of the colour table.
void redraw_every_term();
// 'C': the dump in a viewer that scrolls, renames the character and writes the dump to a file.
void cmd_character_description();
// ^O: the newest message on the top row in its colour.
void cmd_show_previous_message();
// ^P: the message log, paged, searched and highlighted.
void cmd_show_previous_messages();
// The store's '"': one preference line, applied at once.
void cmd_enter_pref_line();
