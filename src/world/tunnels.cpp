/*
 * Digs a corridor from one room's centre to another's with a walking head that keeps a direction,
 * turns now and then and reacts to the grid in front of it. Each step, choose_direction sets the
 * heading and take_step hands the grid ahead to the handler for its kind. Corridor grids are
 * gathered in level_build_state and become floor in end_tunnel, while pierced walls are opened at
 * once and may get doors there. The room_flags of the same record carry from tunnel to tunnel
 * which rooms are joined, and can end a tunnel early.
 */
#include "world/tunnels.h"

#include <cstdlib>
#include <utility>

#include "foundation/random.h"
#include "world/doors_traps.h"
#include "world/generation_state.h"
#include "world/level_layers.h"

namespace {

constexpr int tunnel_max_steps = 400;
constexpr int detour_step_limit = 200;  // per side of the search
constexpr int tunnel_door_chance = 35;  // in 100, at each pierced wall

inline int feature_at(int row, int column) { return cave_feature[layer_index(row, column)]; }
inline bool in_room(int row, int column) { return cave_flags[pack_grid(row, column)] & grid_room; }

// The digging head of one tunnel.
struct tunnel_head {
    int start_room, end_room;
    int row, column;
    // The end room's centre, or a grid beside a permanent wall while detour is set.
    int target_row, target_column;
    tunnel_direction direction;
    // Steps until a turn toward the target, a random turn and a fresh aim. Only positive values
    // count down, so a negative one is switched off.
    int turn_countdown, random_countdown, correction_countdown;
    int steps, stuck;
    // junction_allowed is set by digging granite and cleared by meeting an outline or recording a
    // junction.
    bool junction_allowed, detour, abort;
    // The grid the head meant to enter on the previous step; none on the first.
    bool has_next;
    int next_row, next_column;

    bool on_target() const { return row == target_row && column == target_column; }
    void move_to(int r, int c) { row = r, column = c; }
    void aim() { tunnel_dir_toward(direction, row, column, target_row, target_column); }
    void turn() { tunnel_dir_alternate(direction, row, column, target_row, target_column); }
};

// Grids beyond the limit are dropped. A full corridor list also ends the tunnel; a wall missing
// from the pierced list is still open but gets no door roll.
void record_grid(build_grid* list, int32_t& count, int limit, int row, int column) {
    if (count < limit) list[count++] = make_build_grid(row, column);
}

void record_corridor(int row, int column) {
    level_build_record& s = *level_build_state;
    record_grid(s.corridor_grids, s.corridor_count, build_corridor_max, row, column);
}

void record_pierced(int row, int column) {
    level_build_record& s = *level_build_state;
    record_grid(s.pierced_walls, s.pierced_count, build_pierced_max, row, column);
}

bool is_last_corridor_grid(int row, int column) {
    const level_build_record& s = *level_build_state;
    if (s.corridor_count == 0) return false;
    const build_grid last = s.corridor_grids[s.corridor_count - 1];
    return last.row == row && last.column == column;
}

// Steps beside the head, first along tunnel_dir_alternate and then the other way, onto the
// first grid the test accepts; it is recorded as corridor. With neither the head stays.
template <typename Accept>
void sidestep(tunnel_head& h, bool skip_last_corridor, Accept accept) {
    // The turn stays in force even when neither side is accepted, so the head then faces a new way
    // from the same grid.
    h.turn();
    const tunnel_direction side = h.direction;
    for (int sense : {1, -1}) {
        int r = h.row + sense * side.dy, c = h.column + sense * side.dx;
        if (!grid_fully_inside(r, c) || !accept(feature_at(r, c))) continue;
        // Keeps the first choice from stepping back onto the grid dug last; the second side may
        // still do so.
        if (sense == 1 && skip_last_corridor && is_last_corridor_grid(r, c)) continue;
        h.direction = tunnel_direction{sense * side.dy, sense * side.dx};
        h.move_to(r, c);
        record_corridor(r, c);
        return;
    }
}

// Where the head may step aside from an outline it cannot open, and from solid rock.
bool outline_sidestep_allowed(int feature) {
    return feature != feat_inner_granite && feature != feat_outer_granite && feature != feat_solid_granite &&
           !is_permanent_feature(feature);
}

bool solid_sidestep_allowed(int feature) { return feature != feat_solid_granite && !is_permanent_feature(feature); }

// After the head entered or skirted an outline: harden the outline beside the entrance so the
// next tunnel opens elsewhere, and pass the connection on between the rooms it joins.
void check_entrance(tunnel_head& h) {
    if (!in_room(h.row, h.column)) return;
    level_build_record& s = *level_build_state;
    if (!is_permanent_feature(feature_at(h.row + h.direction.dy, h.column + h.direction.dx))) {
        // An eastbound head at (10,20) hardens outer granite at rows 7 to 9 and 11 to 13 of column
        // 20. take_step sidesteps solid granite instead of piercing it.
        bool across_rows = h.direction.dy == 0;  // travelling east or west: harden the column
        for (int k = -3; k <= 3; k++) {
            int r = across_rows ? h.row + k : h.row, c = across_rows ? h.column : h.column + k;
            if (k != 0 && grid_on_level(r, c) && feature_at(r, c) == feat_outer_granite)
                set_grid_feature(r, c, feat_solid_granite);
        }
    }
    int room = room_at_block(h.row, h.column);
    if (room < 0 || room == h.start_room) return;
    // An unjoined room takes over the start room's flag, whatever it is. A joined room makes the
    // start room joined too, and if the end room already is, nothing is left to connect.
    if (!s.room_flags[room]) {
        s.room_flags[room] = s.room_flags[h.start_room];
    } else {
        s.room_flags[h.start_room] = 1;
        if (s.room_flags[h.end_room]) h.abort = true;
    }
}

void meet_outer_wall(tunnel_head& h, int r, int c) {
    const int dy = h.direction.dy, dx = h.direction.dx;
    const int beyond_row = r + dy, beyond_column = c + dx;
    // Also keeps the look one grid further on, in the double outline case, on the level.
    if (!grid_fully_inside(beyond_row, beyond_column)) return;
    h.junction_allowed = false;
    // Cancels the next countdown, so a turn that would fall due on the next step does not swing
    // the head round inside the wall.
    h.turn_countdown++;
    h.random_countdown++;
    int beyond = feature_at(beyond_row, beyond_column);
    if (beyond == feat_solid_granite || beyond == feat_inner_granite || is_permanent_feature(beyond)) {
        sidestep(h, true, outline_sidestep_allowed);
    } else if (beyond == feat_outer_granite) {
        // Two outlines back to back: open both, when there is a way on behind them.
        if (!is_tunnel_passable_feature(feature_at(beyond_row + dy, beyond_column + dx))) {
            sidestep(h, true, outline_sidestep_allowed);
        } else {
            set_grid_feature(r, c, feat_floor);
            set_grid_feature(beyond_row, beyond_column, feat_floor);
            h.move_to(beyond_row, beyond_column);
            // Only the first of the two walls is listed, so a double outline gets at most one
            // door.
            record_pierced(r, c);
        }
    } else {
        set_grid_feature(r, c, feat_floor);
        h.move_to(r, c);
        record_pierced(r, c);
    }
    check_entrance(h);
}

// Walking round a permanent wall toward a detour grid: the side toward the target first.
// The grid stepped onto is opened at once.
void skirt_permanent_wall(tunnel_head& h) {
    tunnel_direction side = h.direction.dx == 0 ? tunnel_direction{0, h.target_column > h.column ? 1 : -1}
                                                : tunnel_direction{h.target_row > h.row ? 1 : -1, 0};
    for (int sense : {1, -1}) {
        int r = h.row + sense * side.dy, c = h.column + sense * side.dx;
        if (!grid_fully_inside(r, c) || !solid_sidestep_allowed(feature_at(r, c))) continue;
        h.direction = tunnel_direction{sense * side.dy, sense * side.dx};
        h.move_to(r, c);
        // Not recorded as corridor, so these grids do not count toward the corridor limit.
        set_grid_feature(r, c, feat_floor);
        return;
    }
    // With both sides shut the head turns round and backs off one grid, which is left as it is.
    h.direction = tunnel_direction{-h.direction.dy, -h.direction.dx};
    int r = h.row + h.direction.dy, c = h.column + h.direction.dx;
    if (grid_fully_inside(r, c)) h.move_to(r, c);
}

void meet_permanent_wall(tunnel_head& h, int r, int c) {
    if (!h.detour) {
        int owner = room_at_block(r, c);
        // The head leaves its own room through the room's permanent wall, unchanged.
        if (owner == h.start_room && feature_at(r + h.direction.dy, c + h.direction.dx) != feat_outer_granite) {
            h.move_to(r, c);
            return;
        }
        int way_row = r, way_column = c;
        if (!tunnel_find_detour(h.direction, way_row, way_column)) {
            h.abort = true;
            return;
        }
        if (owner == h.start_room) {
            // Leaving its own room, the head jumps to the way found and turns to face an outline
            // beside it. The countdown of 2 holds off the regular turn for the next step, so the
            // outline is met head on.
            h.move_to(way_row, way_column);
            for (int d = 0; d < 4; d++) {
                if (feature_at(way_row + adjacent_dy[d], way_column + adjacent_dx[d]) == feat_outer_granite) {
                    h.direction = tunnel_direction{adjacent_dy[d], adjacent_dx[d]};
                    h.turn_countdown = 2;
                }
            }
            return;
        }
        // From here the head steers for the detour grid, and further permanent walls are skirted
        // without a new search until meet_corridor clears the flag.
        h.target_row = way_row, h.target_column = way_column;
        h.detour = true;
    }
    skirt_permanent_wall(h);
}

// The head ran into an older corridor: the start room is joined; dig on from the end room
// when that is not.
void meet_corridor(tunnel_head& h, int r, int c) {
    level_build_record& s = *level_build_state;
    if (h.junction_allowed) {
        record_grid(s.junctions, s.junction_count, build_junction_max, r, c);
        h.junction_allowed = false;
    }
    s.room_flags[h.start_room] = 1;
    if (s.room_flags[h.end_room]) {
        h.abort = true;
        return;
    }
    // The head starts again at the other room's centre and digs back toward the old start room.
    // The corridor list is kept, so end_tunnel lays both halves.
    std::swap(h.start_room, h.end_room);
    h.move_to(s.room_centres[h.start_room].row, s.room_centres[h.start_room].column);
    h.target_row = s.room_centres[h.end_room].row, h.target_column = s.room_centres[h.end_room].column;
    h.detour = false;
    // The remembered grid belongs to the old end; compared with the new position it would count as
    // a sidestep.
    h.has_next = false;
    h.aim();
}

// Picks the direction of this step; false when the head is stuck for good.
bool choose_direction(tunnel_head& h) {
    // Only a sidestep changes both coordinates against the grid meant. A head at (10,10) going
    // east meant (10,11); pushed to (11,10) it differs in row and column, while standing still or
    // passing a double wall leaves the row equal.
    if (!h.has_next || h.row == h.next_row || h.column == h.next_column) {
        h.stuck = 0;
        if (room_at_block(h.row, h.column) == h.end_room && in_room(h.row, h.column)) {
            h.aim();
            return true;
        }
        for (int* countdown : {&h.turn_countdown, &h.random_countdown, &h.correction_countdown})
            if (*countdown > 0) --*countdown;
        // At most one of the three acts per step, the random turn first; the others wait at 0. A
        // random turn also arms the correction that later aims the head at the target again.
        if (h.random_countdown == 0) {
            tunnel_dir_random(h.direction, h.row, h.column);
            h.random_countdown = 1 + static_cast<int>(random_below(60));
            h.correction_countdown = 1 + static_cast<int>(random_below(4));
        } else if (h.turn_countdown == 0) {
            h.turn();
            h.turn_countdown = 1 + static_cast<int>(random_below(20));
        } else if (h.correction_countdown == 0) {
            h.aim();
            h.correction_countdown = -1;  // none until the next random turn
        }
        return true;
    }
    // A sidestep left the head beside the way it meant to go.
    h.stuck++;
    // The first sidestep in a row turns toward the target, the second and third turn at random,
    // and the fourth gives up.
    if (h.stuck == 1) {
        h.turn();
        h.turn_countdown = 3;
    } else if (h.stuck <= 3) {
        tunnel_dir_random(h.direction, h.row, h.column);
        h.correction_countdown = 2;
    } else {
        return false;
    }
    return true;
}

// The outline, permanent and solid tests come before the room test because wall grids can carry
// grid_room as well. A feature that no branch takes leaves the head in place.
void take_step(tunnel_head& h, int r, int c) {
    int feature = feature_at(r, c);
    if (feature == feat_granite) {
        // The grid stays granite until end_tunnel, so a head that crosses its own path does not
        // take it for an older corridor.
        record_corridor(r, c);
        h.junction_allowed = true;
        h.move_to(r, c);
    } else if (feature == feat_outer_granite) {
        meet_outer_wall(h, r, c);
    } else if (is_permanent_feature(feature)) {
        meet_permanent_wall(h, r, c);
    } else if (feature == feat_solid_granite) {
        sidestep(h, false, solid_sidestep_allowed);
    } else if (in_room(r, c)) {
        h.move_to(r, c);  // across rooms and their inner walls, unchanged
    } else if (feature == feat_floor) {
        meet_corridor(h, r, c);
    } else if (is_tunnel_passable_feature(feature)) {
        h.move_to(r, c);
    }
}

// Whether the tunnel stops before another step, and why.
bool tunnel_done(const tunnel_head& h, tunnel_end& end) {
    // Tested first, so arriving on the step that also hit a limit or set abort still counts as
    // reached.
    if (h.on_target()) {
        end = tunnel_reached_target;
    } else if (h.abort) {
        end = tunnel_aborted;
    } else if (level_build_state->corridor_count >= build_corridor_max) {
        end = tunnel_corridor_full;
    } else if (h.steps >= tunnel_max_steps) {
        end = tunnel_step_limit;
    } else {
        return false;
    }
    return true;
}

void end_tunnel(const tunnel_head& h) {
    level_build_record& s = *level_build_state;
    // Runs for tunnels that failed too, so what they dug becomes floor. Doors come afterwards
    // because their check counts walls around the pierced grid.
    for (int i = 0; i < s.corridor_count; i++)
        set_grid_feature(s.corridor_grids[i].row, s.corridor_grids[i].column, feat_floor);
    for (int i = 0; i < s.pierced_count; i++)
        if (random_below(100) < tunnel_door_chance) tunnel_door_check(s.pierced_walls[i].row, s.pierced_walls[i].column);
    if (!h.on_target()) return;
    if (s.room_flags[h.start_room]) {
        s.room_flags[h.end_room] = 1;
    } else if (s.room_flags[h.end_room]) {
        s.room_flags[h.start_room] = 1;
    }
}

// One side of the detour search from the blocked grid, walking along the axis with the first
// sense tried first. Returns the steps taken, or -1 when the side fails.
int search_detour_side(int row, int column, tunnel_direction axis, int first_sense, int& way_row, int& way_column) {
    const int senses[2] = {first_sense, -first_sense};
    int r = row, c = column, steps = 0;
    for (;;) {
        // Choose the sense from here.
        int w = 0;
        // A permanent wall ahead selects this sense for the walk, an outline passes to the other
        // sense, and an outline on the second try fails the side.
        for (int k = 0; k < 2; k++) {
            w = senses[k];
            int nr = r + w * axis.dy, nc = c + w * axis.dx;
            int feature = feature_at(nr, nc);
            if (is_permanent_feature(feature)) break;
            if (feature == feat_outer_granite) {
                if (k == 1) return -1;
                continue;
            }
            // The grid and the next one must belong to the same room, or both to none.
            if (grid_fully_inside(nr, nc) && room_at_block(nr, nc) == room_at_block(nr + w * axis.dy, nc + w * axis.dx)) {
                way_row = nr, way_column = nc;
                return steps;
            }
        }
        // Walk along the wall.
        for (;;) {
            if (steps == detour_step_limit) return -1;
            // From a blocked (10,20) along the rows, with 11 and 12 permanent and 13 free, the
            // walk takes two steps and reports (13,20).
            r += w * axis.dy, c += w * axis.dx;
            steps++;
            // Coming back to the blocked grid means this side has no way round.
            if (r == row && c == column) return -1;
            int nr = r + w * axis.dy, nc = c + w * axis.dx;
            if (!grid_fully_inside(nr, nc)) return -1;
            int feature = feature_at(nr, nc);
            if (feature == feat_outer_granite) break;
            if (is_permanent_feature(feature)) continue;
            if (room_at_block(nr, nc) == room_at_block(nr + w * axis.dy, nc + w * axis.dx)) {
                way_row = nr, way_column = nc;
                return steps;
            }
            break;
        }
    }
}

}  // namespace

void tunnel_dir_toward(tunnel_direction& direction, int row, int column, int target_row, int target_column) {
    // Equal distances go to the columns: from (10,10) a target at (14,14) sends the head east.
    if (std::abs(target_row - row) > std::abs(target_column - column)) {
        direction = tunnel_direction{target_row > row ? 1 : -1, 0};
    } else {
        direction = tunnel_direction{0, target_column > column ? 1 : -1};
    }
}

void tunnel_dir_alternate(tunnel_direction& direction, int row, int column, int target_row, int target_column) {
    // A head already level with the target picks a side at random, and only then is a number
    // drawn.
    auto toward = [](int from, int to) { return to > from ? 1 : to < from ? -1 : (random_below(2) ? 1 : -1); };
    if (direction.dx == 0) {
        direction = tunnel_direction{0, toward(column, target_column)};
    } else {
        direction = tunnel_direction{toward(row, target_row), 0};
    }
}

void tunnel_dir_random(tunnel_direction& direction, int row, int column) {
    int d = static_cast<int>(random_below(4));
    tunnel_direction turned{adjacent_dy[d], adjacent_dx[d]};
    level_build_record& s = *level_build_state;
    // Turning right round where every side is still rock: a dead end once the corridor is dug.
    if (turned.dy == -direction.dy && turned.dx == -direction.dx && grid_fully_inside(row, column) &&
        count_wall_neighbours(row, column) == 4)
        record_grid(s.stair_candidates, s.stair_candidate_count, build_stair_candidate_max, row, column);
    direction = turned;
}

int room_at_block(int row, int column) {
    // Tested before dividing, since row -1 would round to block 0. The map holds room + 1, so an
    // empty block gives -1.
    if (row < 0 || column < 0) return -1;
    int r = row / block_size, c = column / block_size;
    if (r >= block_row_count || c >= block_column_count) return -1;
    return level_build_state->block_map[r][c] - 1;
}

bool tunnel_find_detour(tunnel_direction direction, int& row, int& column) {
    const tunnel_direction axis = direction.dy == 0 ? tunnel_direction{1, 0} : tunnel_direction{0, 1};
    int rows[2], columns[2];
    int steps0 = search_detour_side(row, column, axis, 1, rows[0], columns[0]);
    int steps1 = search_detour_side(row, column, axis, -1, rows[1], columns[1]);
    if (steps0 < 0 && steps1 < 0) return false;
    // The shorter way wins and a tie goes to the second search; row and column stay untouched when
    // both fail.
    int side = steps1 >= 0 && (steps0 < 0 || steps1 <= steps0) ? 1 : 0;
    row = rows[side], column = columns[side];
    return true;
}

void tunnel_door_check(int row, int column) {
    if (count_wall_neighbours(row, column) >= 3) put_random_door(row, column);
}

void try_junction_door(int row, int column) {
    if (!grid_fully_inside(row, column)) return;
    auto open = [](int r, int c) { return !(cave_flags[pack_grid(r, c)] & (grid_wall | grid_room)); };
    if (!open(row, column) || random_below(100) > 69) return;
    int open_neighbours = 0;
    for (int d = 0; d < 4; d++) open_neighbours += open(row + adjacent_dy[d], column + adjacent_dx[d]);
    // Exactly two open neighbours between opposite walls means a straight stretch of corridor;
    // bends and crossings get no door.
    if (open_neighbours != 2) return;
    auto wall = [](int r, int c) { return feature_at(r, c) > feat_rubble; };
    if ((wall(row - 1, column) && wall(row + 1, column)) || (wall(row, column - 1) && wall(row, column + 1)))
        put_random_door(row, column);
}

tunnel_outcome dig_tunnel_between_rooms(int start_room, int end_room) {
    level_build_record& s = *level_build_state;
    // These two lists are per tunnel; junctions, stair candidates and room flags carry over.
    s.corridor_count = 0;
    s.pierced_count = 0;
    tunnel_head h{};
    h.start_room = start_room, h.end_room = end_room;
    h.move_to(s.room_centres[start_room].row, s.room_centres[start_room].column);
    h.target_row = s.room_centres[end_room].row, h.target_column = s.room_centres[end_room].column;
    h.turn_countdown = 1 + static_cast<int>(random_below(20));
    h.random_countdown = 1 + static_cast<int>(random_below(60));
    // Zero is due at once: the first step with no other turn due aims again and then switches the
    // correction off.
    h.correction_countdown = 0;
    h.aim();
    tunnel_end end;
    while (!tunnel_done(h, end)) {
        h.steps++;
        if (!choose_direction(h)) {
            end = tunnel_stuck;
            break;
        }
        int r = h.row + h.direction.dy, c = h.column + h.direction.dx;
        // One turn to the side is tried at the rim before the tunnel ends there.
        if (!grid_fully_inside(r, c)) {
            h.turn();
            r = h.row + h.direction.dy, c = h.column + h.direction.dx;
            if (!grid_fully_inside(r, c)) {
                end = tunnel_at_edge;
                break;
            }
        }
        // Stored before the step so the next choose_direction can compare it with where the head
        // really went.
        h.has_next = true;
        h.next_row = r, h.next_column = c;
        take_step(h, r, c);
    }
    end_tunnel(h);
    return tunnel_outcome{end, h.steps};
}
