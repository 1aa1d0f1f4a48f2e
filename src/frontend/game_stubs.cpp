/*
 * Both game commands go through one helper that shows a fixed message and refreshes the term at
 * once.
 */
#include "frontend/game_stubs.h"

#include "foundation/term.h"
#include "interface/message_line.h"

char savefile_path[savefile_path_size];

namespace {

constexpr char not_available_text[] = "That command is not available yet.";

void not_available() {
    show_message(not_available_text);
    term_refresh();
}

}  // namespace

void launch_game(bool) { not_available(); }
void cmd_save_game() { not_available(); }
void restore_default_visuals() {}
