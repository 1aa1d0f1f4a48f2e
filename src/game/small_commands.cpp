/*
 * Carries out short commands that mostly set flags on the player record or open another screen.
 * Wizard mode and the debug commands each pass through a confirmation that marks the character in
 * score_penalty_flags, and the mark then spares later questions. The screen commands put the
 * display back once their work is done.
 */
#include "game/small_commands.h"

#include "effects/self_effects.h"
#include "foundation/term.h"
#include "screens/debug_commands.h"
#include "game/specialties.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "monsters/monster_view.h"
#include "interface/options.h"
#include "screens/options_menu.h"
#include "screens/screen_commands.h"

uint32_t debug_warning_pending = 1;

namespace {

constexpr uint16_t penalty_wizard_mode = 0x02;
constexpr uint16_t penalty_debug_commands = 0x08;

}  // namespace

void cmd_toggle_wizard_mode() {
    if (!confirm_wizard_mode()) return;
    // The same command turns the mode on and off; the score penalty stays set either way.
    player->debug_mode_on = !player->debug_mode_on;
    show_message(player->debug_mode_on ? "Wizard mode on." : "Wizard mode off.");
    player->update_flags |= update_monster_views;
    player->redraw_flags |= redraw_title;
}

bool confirm_wizard_mode() {
    // A marked character passes without a question, also when switching the mode off. Answering no
    // leaves the mark unset, so the warning comes again next time.
    if (player->score_penalty_flags & penalty_wizard_mode) return true;
    show_message("You are about to enter 'wizard' mode for the very first time!");
    show_message("This is a form of cheating, and your game will not be scored!");
    flush_message_line();
    if (!ask_yes_no("Are you sure you want to enter wizard mode? ")) return false;
    player->score_penalty_flags |= penalty_wizard_mode;
    return true;
}

void cmd_debug_commands() {
    if (confirm_debug_commands()) run_debug_command();
}

bool confirm_debug_commands() {
    // All three conditions must hold for the warning to appear. A refusal returns before the lines
    // below, so it stays pending.
    if (debug_warning_pending && option_on(opt_verify_special) &&
        !(player->score_penalty_flags & penalty_debug_commands)) {
        show_message("You are about to use the dangerous, unsupported, debug commands!");
        show_message("Your machine may crash, and your savefile may become corrupted!");
        show_message("Using the debug commands will also mark your savefile.");
        flush_message_line();
        if (!ask_yes_no("Are you sure you want to use the debug commands? ")) return false;
    }
    // Reached without a question too: with verify_special off, the character is marked silently on
    // first use.
    debug_warning_pending = 0;
    player->score_penalty_flags |= penalty_debug_commands;
    return true;
}

void cmd_save_and_quit() {
    // Nothing is saved here. The two flags only ask the loops that read them to finish.
    player->game_active = 0;
    player->leaving_level_flag = 1;
}

void cmd_options() {
    run_options_menu();
    cmd_redraw_screen();
}

void cmd_racial_shapechange() {
    // Only a player in normal shape with the bearskin ability becomes a bear; every other case
    // goes to return_to_normal_form.
    if (!is_changed_shape(player->shape_index) && player_has_specialty(specialty_bearskin)) assume_bear_form();
    else return_to_normal_form();
}

void cmd_visible_monster_list() {
    save_screen();
    show_visible_monster_list();
    term_event event{};
    // Holds the list on screen until some input arrives; the event itself is thrown away.
    read_input_event(&event);
    restore_screen();
}
