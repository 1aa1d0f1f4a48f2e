/*
 * Takes the program from loaded game data into play and out again. launch_game loads or creates a
 * character, prepares the tables and preference files that depend on it, and hands over to
 * play_levels, which alternates running a level with clearing it away and making the next. The
 * shared flags character_saved and level_ready decide whether a character and a level must be
 * made, while game_active and character_dead on the player record decide when the loop ends.
 */
#include "game/game_entry.h"

#include <cstring>
#include <initializer_list>

#include "data/alloc_tables.h"
#include "data/chosen_records.h"
#include "data/record_cache.h"
#include "data/startup.h"
#include "effects/self_effects.h"
#include "effects/targeting.h"
#include "effects/timed_effects.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "game/disturb.h"
#include "game/game_state.h"
#include "game/level_loop.h"
#include "game/player_turn.h"
#include "game/tracking.h"
#include "interface/display_flags.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prefs.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "monsters/monster_list.h"
#include "objects/flavours.h"
#include "objects/object_list.h"
#include "savefile/savefile.h"
#include "screens/birth.h"
#include "screens/death_screen.h"
#include "interface/options.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/view.h"

char savefile_path[savefile_path_size];
uint8_t character_saved = 0;
int64_t fixed_game_seed = -1;

namespace {

constexpr int base_name_longest = 8;
constexpr int character_name_longest = 15;
// Seeds are drawn from 0 to 268435455.
constexpr uint32_t seed_range = 1u << 28;
constexpr int cheated_food = 14999;
constexpr uint16_t penalty_cheated_death = 0x1;

// Takes an unsigned char so that bytes above 127 do not turn negative and pass for control
// characters.
bool is_control_char(unsigned char c) { return c < 32 || c == 127; }
bool is_ascii_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void check_main_term() {
    term* main = term_table[0];
    if (!main) stop_with_error("main window does not exist");
    term_make_current(main);
    // Starting from zero means a query that leaves the sizes unset fails the check below.
    int width = 0, height = 0;
    term_query_size(&width, &height);
    int least_width = small_screen_flag ? 32 : 80, least_height = small_screen_flag ? 12 : 24;
    if (width < least_width || height < least_height) stop_with_error("main window is too small");
}

// Seeds once per run, while the generator is still in its start-up quick mode.
void seed_for_new_character() {
    // Quick mode doubles as the sign that nothing has been seeded yet; once it is off, later calls
    // change nothing.
    if (!random_quick_mode) return;
    if (fixed_game_seed < 0) {
        seed_random_from_clock();
        return;
    }
    // Only the low 32 bits of the fixed seed count, so 4294967301 seeds like 5. Quick mode is then
    // switched off here, so the following draws use the seeded generator.
    seed_random(static_cast<uint32_t>(fixed_game_seed));
    random_quick_mode = 0;
}

// Under wizard mode or cheat_live a dead character may refuse to die: back in a fresh town,
// whole again.
void offer_to_cheat_death() {
    player_record* p = player;
    // Quitting clears game_active as well as marking the character dead, so a retired or suicidal
    // character is not offered this.
    if (!p->game_active || !p->character_dead) return;
    if (!p->debug_mode_on && !option_on(opt_cheat_live)) return;
    // Yes accepts the death; any other answer goes on to the revival.
    if (ask_yes_no("Die? ")) return;
    // The first cheat wipes rank and age, and the age then counts cheated deaths: rank 40 gives
    // age 1 the first time and, with the rank now 0, age 2 the next.
    if (p->social_rank) p->age_years = p->social_rank = 0;
    p->age_years++;
    p->score_penalty_flags |= penalty_cheated_death;
    show_message("You invoke wizard mode and cheat death.");
    flush_message_line();
    p->character_dead = 0;
    restore_full_health();
    p->ability_bytes[ability_black_breath] = 0;
    set_food_level(cheated_food);
    // A pending recall is dropped, since it would otherwise still go off after the return to town.
    if (p->recall_countdown) {
        show_message("A tension leaves the air around you...");
        flush_message_line();
        p->recall_countdown = 0;
    }
    copy_bounded(p->cause_of_death, "Cheating death", sizeof p->cause_of_death);
    // Depth 0 is the town; play_levels generates it once this returns with the character alive.
    p->current_depth = 0;
    p->leaving_level_flag = 1;
}

}  // namespace

void launch_game(bool new_game) {
    // Raised for the whole preparation and lowered again just before play starts; the two must
    // stay paired.
    screen_cover_depth++;
    check_main_term();
    term_show_cursor(false);
    reuse_dead_character = 0;
    player_link.name_savefile = derive_savefile_name;

    if (!load_character_file()) stop_with_error("broken savefile");
    // Without a living character a new game is forced. The seeding must come before the draws
    // below, so that a fixed seed also fixes the flavours and the town.
    if (!character_saved) {
        level_ready = 0;
        new_game = true;
        seed_for_new_character();
    }
    if (new_game) {
        // Clearing the flag discards any loaded level, so a new one is generated further down.
        level_ready = 0;
        flavour_seed = static_cast<uint32_t>(random_below(seed_range));
        town_layout_seed = static_cast<uint32_t>(random_below(seed_range));
        create_character();
        game_turn = 1;
        load_pref_file("birth.prf");
    }
    // Runs after character creation, because the savefile's name is made from the character's
    // name.
    derive_savefile_name();

    erase_and_draw_white_text("Please wait...", 0, 0);
    term_refresh();
    build_view_tables();
    assign_flavours();
    restore_default_visuals();
    build_artifact_lists();
    player->subwindow_flags |=
        window_pack | window_equipment | window_character | window_character_extra | window_monster_recall;
    process_window_flags();
    // The race and class name their preference files.
    point_player_records();
    load_user_pref_files();
    restore_default_visuals();
    term_request_action(term_action_settings, 0);

    // A level that came with the savefile is kept.
    if (!level_ready) generate_new_level();
    character_ready = 1;
    screen_cover_depth--;
    player->game_active = 1;
    // A character loaded with negative hit points is already dead.
    if (player->hit_points_now < 0) player->character_dead = 1;
    keep_player_in_panel();
    player->update_flags |= update_recompute_view;
    process_update_flags();

    play_levels();
    end_current_game();
    stop_with_error(nullptr);
}

void play_levels() {
    player_record* p = player;
    for (;;) {
        run_level();
        run_pending_work();
        // The target and the tracked monster are let go before the monster list is emptied, so
        // neither refers to a monster that is gone.
        choose_target_monster(0);
        track_monster_health(0);
        clear_player_view();
        // Leaving here keeps the object and monster lists filled for end_current_game in the
        // caller.
        if (!p->game_active && !p->character_dead) return;  // saved and left

        reset_object_list();
        clear_monster_list();
        show_message(nullptr);  // a flush that asks for its key even under easy_more
        offer_to_cheat_death();
        if (p->character_dead) return;
        generate_new_level();
    }
}

void derive_savefile_name() {
    char* name = options->character_name;
    // The bounded length copes with a name that has no terminator within its array.
    if (strnlen(name, sizeof options->character_name) > character_name_longest) name[character_name_longest] = '\0';
    for (char* c = name; *c; c++)
        if (is_control_char(static_cast<unsigned char>(*c))) *c = '_';

    char base[base_name_longest + 1];
    int length = 0;
    // Letters and digits are kept, dot, space and underscore become '_', and the rest is dropped
    // without using up a place: "Jo-Ann Smith" gives "JoAnn_Sm".
    for (const char* c = name; *c && length < base_name_longest; c++) {
        if (is_ascii_alnum(*c)) base[length++] = *c;
        else if (*c == '.' || *c == ' ' || *c == '_') base[length++] = '_';
    }
    base[length] = '\0';
    // A name with no usable character still needs a file name.
    if (!length) copy_bounded(base, "PLAYER", sizeof base);
    copy_bounded(options->savefile_base_name, base, sizeof options->savefile_base_name);

    // Eight characters, ".zq" and the terminator fill exactly 12 bytes.
    char file[base_name_longest + 4];
    format_to_buffer(file, sizeof file, "%s.zq", base);
    user_data_file_path(savefile_path, sizeof savefile_path, file);
}

void load_user_pref_files() {
    char name[64];
    load_pref_file("user.prf");
    // A record not yet chosen gives null, which the loop skips just like an empty name.
    const char* race = player_race_record ? get_record_name(data_p_race, player_race_record->name) : nullptr;
    const char* class_name = player_class_record ? get_record_name(data_p_class, player_class_record->name) : nullptr;
    for (const char* base : {race, class_name, static_cast<const char*>(options->savefile_base_name)}) {
        if (!base || !*base) continue;
        format_to_buffer(name, sizeof name, "%s.prf", base);
        load_pref_file(name);
    }
}

void cmd_retire_or_suicide() {
    // Keys typed ahead are thrown away so that they cannot answer the question; the same is done
    // again before the '@' check.
    request_input_discard();
    if (player->game_won) {
        if (!ask_yes_no("Do you want to retire? ")) return;
    } else {
        if (!ask_yes_no("Do you really want to suicide? ")) return;
        erase_and_draw_white_text("Please verify SUICIDE by typing the '@' sign: ", 0, 0);
        request_input_discard();
        uint8_t key = read_input_char();
        clear_prompt_line();
        if (key != '@') return;
    }
    player->character_dead = 1;
    player->game_active = 0;
    player->leaving_level_flag = 1;
    copy_bounded(player->cause_of_death, "Quitting", sizeof player->cause_of_death);
}
