#pragma once
// Firing the launcher's ammunition and throwing objects: the object flies along a projection
// path, grid by grid on the map, hits, misses or pierces the monsters it meets, and lands near
// the last grid it reached or breaks.
#include <cstdint>

struct object;

// Set by a technique before it fires; 0 a plain shot. Reset whenever the command ends.
enum missile_shot : uint32_t {
    shot_plain = 0,
    shot_deadeye = 1,      // to-hit +15
    shot_poison = 2,       // poison brand
    shot_dragonslayer = 3, // slays dragons
    shot_volley = 4,       // a fan of 3 to 5 missiles, one spent
    shot_storm = 5,        // lightning brand and a sound ball on each hit
    shot_scourging = 6,    // slays orcs and trolls
};
extern uint32_t missile_shot_mode;
// 1: the next throw carries the touch of Night. Reset when the throw ends or is cancelled.
extern uint32_t night_throw_flag;
// Cleared when the command starts, 1 once it ran to the end.
extern uint8_t missile_fired_flag;
extern uint8_t item_thrown_flag;

void cmd_fire_missile();
void cmd_throw_item();

// The extra dice (0..3) of a missile's critical, with the hit message.
int apply_missile_critical(int chance, int sneak, bool thrown, bool visible, const char* name, const object* obj);
// The chance in percent that the object breaks where it lands.
int breakage_percent(const object* obj);

// A volley's fan: its base point, how many steps it spreads and the step across the line of
// fire.
struct volley_fan {
    int row, column;
    int spread;
    int step_row, step_column;
};
volley_fan aim_volley_fan(int source_row, int source_column, int target_row, int target_column);
// One missile's aim point on the fan; with flip the step turns round for the next one.
void aim_volley_missile(volley_fan* fan, bool flip, int* row, int* column);
