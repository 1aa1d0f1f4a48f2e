#pragma once
// Commands about the screen itself.

// ^R, and after a resize or the options: every term drawn again from scratch, with all the
// redraw and recalculation work of the main screen.
void cmd_redraw_screen();
