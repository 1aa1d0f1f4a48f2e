#include "effects/self_effects.h"

#include "effects/timed_effects.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/options.h"

bool set_recall_timer(int turns) {
    if (turns < 0) turns = 0;
    if (turns > timed_effect_longest) turns = timed_effect_longest;
    bool noticed = false;
    if (turns && !player->recall_countdown) {
        show_message("The air about you becomes charged...");
        noticed = true;
    } else if (!turns && player->recall_countdown) {
        show_message("A tension leaves the air around you...");
        noticed = true;
    }
    player->recall_countdown = static_cast<int16_t>(turns);
    if (!noticed) return false;
    if (option_on(opt_disturb_state)) disturb_player(0);
    player->redraw_flags |= redraw_effect_tags;
    handle_pending_updates();
    return true;
}
