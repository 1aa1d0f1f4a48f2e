#pragma once
// A seeded generated dungeon level of the game's library at depth 10 with a level 20 player
// standing in a lit room, 9 lit floor grids east of him and then a wall (row stays 0 when no
// seed gave one): where the benchmarks of projections and casting play.
#include "effects/projection.h"
#include "foundation/random.h"
#include "game/disturb.h"
#include "game/game_state.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "objects/flavours.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"
#include "world/view.h"

inline bool lit_floor(int row, int column) {
    return grid_fully_inside(row, column) && cave_feature[layer_index(row, column)] == feat_floor &&
           !cave_monster_index[layer_index(row, column)] && (cave_flags[pack_grid(row, column)] & grid_glowing);
}

struct lit_room_level {
    started_library library;
    int row = 0, column = 0;  // the player's grid, with 9 lit floor grids east and then a wall

    explicit lit_room_level(const char* name) : library{name} {
        install_pending_work_rows();
        build_view_tables();
        restore_default_visuals();
        *player = player_record{};
        player_record* p = player;
        p->current_depth = p->deepest_depth = 10;
        p->character_level = 20;
        p->hit_points_max = p->hit_points_now = 200;
        p->game_active = 1;
        options->base_delay_factor = 0;
        options->option_values[opt_fresh_before] = 0;
        random_quick_mode = 0;
        random_state.random_index = 0;
        for (uint32_t seed = 20260101; !row && seed < 20260200; seed++) {
            seed_random(seed);
            generate_new_level();
            find_the_room();
        }
        character_ready = 1;
        game_turn = 1;
        swap_grid_occupants(player->grid_row, player->grid_column, row, column);
        recompute_player_view();
        keep_player_in_panel();
        redraw_map_panel();
    }
    void find_the_room() {
        for (int r = 1; r < level_height - 1; r++)
            for (int c = 1; c + 10 < level_width - 1; c++) {
                bool open = (cave_flags[pack_grid(r, c)] & grid_room) && lit_floor(r, c);
                for (int k = 1; open && k < 10; k++) open = lit_floor(r, c + k);
                if (open && (cave_flags[pack_grid(r, c + 10)] & grid_wall) &&
                    cave_feature[layer_index(r, c + 10)] >= feat_granite) {
                    row = r;
                    column = c;
                    return;
                }
            }
    }
};

