/*
 * Resolves stealing gold from a monster and the setting and upgrading of monster traps. A theft
 * rolls the player's skill against the victim's guard, pays out on success, and then, whether it
 * worked or not, may wake the victim and adds to level_theft_count, which makes the next theft on
 * the level harder. The trap commands share their refusals, and an upgrade passes its grid to the
 * menu's row handler through trap_row and trap_column.
 */
#include "game/theft_and_traps.h"

#include <algorithm>

#include "effects/area_effects.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/colour.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "interface/display_flags.h"
#include "interface/menu.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "world/level_layers.h"

// The position in this table decides the trap: apply_trap_kind turns row 0 into feature 81, row 1
// into 82 and so on. The menu shows only the first rows at low levels, so the order is also the
// order in which kinds become available.
const char* const advanced_trap_names[advanced_trap_kind_count] = {
    "Sturdy Trap      (less likely to break)",
    "Netted Trap      (effective versus flyers)",
    "Confusion Trap   (confuses monsters)",
    "Poison Gas Trap  (creates a toxic cloud)",
    "Spirit Trap      (effective versus spirits)",
    "Lightning Trap   (shoots a lightning bolt)",
    "Explosive Trap   (causes area damage)",
    "Portal Trap      (teleports monsters)",
    "Stasis Trap      (freezes time for a monster)",
    "Drain Life Trap  (hurts living monsters)",
    "Unmagic Trap     (damages and reduces mana)",
    "Dispelling Trap  (hurts all monsters in sight)",
};

const char* const robbed_monster_cries[20] = {
    "'My money, where's my money?'",
    "'Thief! Thief! Thief! I will hunt you forever!'",
    "'Tell me, have you seen a purse wandering around?'",
    "'Thieves, Fire, Murder!'",
    "''Ere, 'oo are you?'",
    "'Hey, look what I've copped!'",
    "'How dare you!'",
    "'Help yourself again, thief, there is plenty and to spare!'",
    "'All the world detests a thief.'",
    "'Catch me this thief!'",
    "'Hi! Ho! Robbery!'",
    "'My gold, my precious gold!'",
    "'My gold is costly, thief!'",
    "'Your blood for my gold?  Agreed!'",
    "'I scrimp, I save, and now it's gone!'",
    "'Robbers like you are part of the problem!'",
    "'Banditti!  This dungeon's just not safe anymore!'",
    "'Ruined!  I'm ruined!'",
    "'Where, where is the common decency?'",
    "'Your knavish tricks end here and now!'",
};

namespace {

constexpr uint8_t feat_floor = 1;
constexpr uint8_t feat_monster_trap = 80;
constexpr uint32_t drop_flags = mon1_DROP_40 | mon1_DROP_60 | mon1_DROP_ONE | mon1_DROP_TWO;
// Must match the length of robbed_monster_cries, since a random number below it is used as the
// index.
constexpr int cry_count = 20;

// The menu's row handler receives only the row number, so the grid has to be stored here before
// the menu opens.
int trap_row = 0, trap_column = 0;  // the trap being modified

bool cannot_see() { return player->timer_blindness || player_grid_unlit(); }
bool confused() { return player->timer_confusion || player->timer_hallucination; }

// The refusals of trap work; true when one was shown.
bool refuse_unseen_or_confused(const char* unseen) {
    if (cannot_see()) {
        show_message(unseen);
        return true;
    }
    if (!confused()) return false;
    show_message("You are too confused.");
    return true;
}

bool refuse_shapechanged() {
    if (!is_changed_shape(player->shape_index)) return false;
    show_message("You can not set traps while shapechanged.");
    show_message("Use the ']' command to return to your normal form.");
    return true;
}

// At level 30 the skill is 60, blind it is 6, and confused as well it is 0. The roll in
// steal_from_monster starts at 1 and must be below the skill, so a skill of 1 or less cannot
// succeed.
int theft_skill() {
    int skill = 2 * player->character_level;
    if (cannot_see()) skill /= 10;
    if (confused()) skill /= 10;
    return skill;
}

bool steals_by_touch(const monster_race* race) {
    for (const monster_blow& blow : race->blows)
        if (blow.effect == blow_EAT_GOLD || blow.effect == blow_EAT_ITEM) return true;
    return false;
}

// A level 20 race at the player's speed has a guard of 7 * 22 / 4 = 38; asleep this falls to 22,
// and with concealment to 13. Concealment is also ended here through set_timed_hidden, so this
// must be called once per attempt and not merely to look at the number.
int theft_guard(const monster& m, const monster_race* race) {
    int guard = std::max(7 * (race->level + 2) / 4 + m.current_speed - player->speed_value, 1);
    if (steals_by_touch(race)) guard += 30;
    if (m.sleep_counter) guard = guard * 3 / 5;
    if (player->timer_concealment) {
        guard = guard * 3 / 5;
        set_timed_hidden(0);
    }
    // A guard of 1 becomes 0 after a cut to three fifths. Raising it again keeps the range of the
    // roll above zero on a level without thefts.
    return std::max(guard, 1);
}

bool symbol_in(char symbol, const char* symbols) {
    for (const char* s = symbols; *s; s++)
        if (*s == symbol) return true;
    return false;
}

int stolen_gold(const monster_race* race) {
    int level = race->level;
    // For level 20 this is 22 to 52 before the multipliers. A race without one of the drop flags
    // ends up with 0 whatever the roll, which the caller reports as dust.
    long amount = random_below(3 * (level + 1) / 2) + level + 2;
    if (race->flags1 & mon1_UNIQUE) amount *= 3;
    if (!(race->flags1 & drop_flags)) amount = 0;
    char symbol = static_cast<char>(race->default_char);
    if (symbol_in(symbol, "Ddph")) amount *= random_below(3) + random_below(level / 20) + 4;
    else if (symbol_in(symbol, "PoOTnWkLVy")) amount *= random_below(3) + random_below(level / 30) + 3;
    const long depth = std::max<int>(player->current_depth, 0), deepest = std::max<int>(player->deepest_depth, 0);
    // Pays in full at the deepest level reached and less above it: at depth 5 with a deepest of 15
    // the share is 10 / 20, so 30 gold becomes 15. Multiplying first keeps the division from
    // rounding the share to 0.
    return static_cast<int>(amount * (depth + 5) / (deepest + 5));
}

void notice_theft(int slot, monster& m, const monster_race* race, int gold) {
    m.sleep_counter = 0;
    m.mflag |= mflag_active;
    // The limit stops thefts from piling up speed: a monster at its race speed of 110 goes to 120,
    // and a second theft finds it above 113 and adds nothing. One that had been slowed can gain
    // more than once.
    if (m.current_speed < race->speed + 3) m.current_speed = static_cast<uint8_t>(std::min(m.current_speed + 10, 255));
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    // Gold is 0 after a failed theft or a haul of dust, so only a real loss makes a smart monster
    // cry out.
    if (one_in(5) && gold && (race->flags2 & mon2_SMART)) {
        name[0] = char_to_upper(name[0]);
        show_message_formatted("%s cries out %s", name, robbed_monster_cries[random_below(cry_count)]);
    } else {
        show_message_formatted("You have aroused %s.", name);
    }
}

// The level takes note of one theft more.
void raise_hue_and_cry() {
    // Counted before the tests, so the theft that reaches theft_lookout_count is the one that
    // causes the uproar. Below that, hunting parties come from the third theft on, and one time in
    // eight before it. Failed attempts count too.
    if (level_theft_count < 255) level_theft_count++;
    if (level_theft_count >= theft_lookout_count) {
        show_message("All the level is in an uproar over your misdeeds!");
        rouse_nearby_monsters(0, true);
    } else if (level_theft_count >= 3 || one_in(8)) {
        show_message("You hear hunting parties scouring the area for a notorious burgler.");
        rouse_nearby_monsters(0, false);
    }
}

char trap_tag(const menu*, int item) { return static_cast<char>('a' + item); }

void show_trap_kind_row(const menu*, int item, bool at_cursor, int row, int column, int width) {
    term_erase_cells(column, row, width);
    term_put_text_at(column, row, width, at_cursor ? colour_light_blue : colour_white, advanced_trap_names[item]);
}

// The grid changes here, while the menu is still running; choose_advanced_monster_trap only
// reports afterwards whether a row was taken.
bool apply_trap_kind(int, void*, int item) {
    set_grid_feature(trap_row, trap_column, static_cast<uint8_t>(feat_monster_trap + 1 + item));
    return true;
}

const menu_row_kind trap_row_kind{0, trap_tag, nullptr, show_trap_kind_row, apply_trap_kind};

}  // namespace

void steal_from_monster(int row, int column) {
    if (level_theft_count >= theft_lookout_count) {
        show_message("Everyone is keeping a lookout for you.  You can steal nothing here.");
        return;
    }
    if (!grid_on_level(row, column)) return;
    int slot = cave_monster_index[layer_index(row, column)];
    // Zero is an empty grid, and the player's own mark is not positive either.
    if (slot <= 0) return;
    monster& m = monster_list[slot];
    const monster_race* race = race_record(m.race);
    if (!race) return;
    player_record* p = player;

    int skill = theft_skill();
    int guard = theft_guard(m, race);
    int gold = -1;
    // Each earlier theft widens the roll by 15. With a guard of 38, two thefts and a skill of 60,
    // the roll is 1 to 68 and 59 of those results succeed.
    if (random_below(guard + 15 * level_theft_count) + 1 < skill) {
        gold = stolen_gold(race);
        p->gold_pieces += gold;
        p->redraw_flags |= redraw_gold;
        if (gold) show_message_formatted("You burgle %d gold.", gold);
        else show_message("You burgle only dust.");
    }
    // The victim notices three times in four, after a success as after a failure. A failure leaves
    // gold at -1, which is passed on as 0.
    if (!one_in(4)) notice_theft(slot, m, race, std::max(gold, 0));
    // A haste already running is not lengthened. The timer is written directly, so the bonuses are
    // flagged and updated at once for the new speed to count.
    if (!p->timer_haste) p->timer_haste = 2;
    p->update_flags |= update_bonuses;
    handle_pending_updates();
    raise_hue_and_cry();
    if (p->special_attack_flags & attack_hit_and_run) {
        // The flag is spent by the attempt itself, even when nothing was stolen.
        p->special_attack_flags &= ~attack_hit_and_run;
        show_message("You escape into the shadows!");
        teleport_player_random(p->character_level / 5 + 6, 1);
        p->redraw_flags |= redraw_effect_tags;
    }
}

// One trap at first, two from level 25, and one more with the specialty, so three at most.
int monster_trap_limit() {
    int limit = 1;
    if (player->character_level >= 25) limit++;
    if (player_has_specialty(specialty_extra_trap)) limit++;
    return limit;
}

void set_monster_trap(int row, int column) {
    if (refuse_unseen_or_confused("You can not see to set a trap.")) return;
    if (monster_trap_count >= monster_trap_limit()) {
        show_message("You must disarm your existing trap to free up your equipment.");
        return;
    }
    if (refuse_shapechanged()) return;
    set_grid_feature(row, column, feat_monster_trap);
    show_message("You set a monster trap.");
    // Raised only once every refusal has been passed and the trap stands. Modifying a trap leaves
    // the count alone, because it replaces the feature in place.
    if (monster_trap_count < 255) monster_trap_count++;
}

void modify_monster_trap(int row, int column) {
    if (refuse_unseen_or_confused("You can not see to modify your trap.") || refuse_shapechanged()) return;
    trap_row = row;
    trap_column = column;
    if (choose_advanced_monster_trap()) show_message("You modify the monster trap.");
}

// Expects trap_row and trap_column to be set. At level 30 it offers 30 / 6 + 1 = 6 kinds, or 30 /
// 4 + 1 = 8 with the extra trap specialty; the cap keeps the rows within the name table.
bool choose_advanced_monster_trap() {
    int level = player->character_level;
    int rows = player_has_specialty(specialty_extra_trap) ? level / 4 + 1 : level / 6 + 1;
    rows = std::min(rows, advanced_trap_kind_count);
    if (rows <= 0) return false;
    save_screen();
    menu m{};
    m.title = "Choose an advanced monster trap (ESC to cancel):";
    m.command_keys = " ";
    m.default_count = rows;
    const screen_region region{small_screen_flag ? 0 : 15, 1, 48, rows + 2};
    setup_menu(&m, lookup_menu_skin(menu_skin_scroll), &trap_row_kind, &region);
    int cursor = 0;
    term_event event = run_menu(&m, &cursor, 0);
    restore_screen();
    return (event.kind & event_select) && !(event.kind & event_escape);
}
