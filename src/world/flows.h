#pragma once
// The two maps monsters follow when they cannot see the player: the noise flow, a distance
// map spreading from the player's grid through open terrain, and the scent, time stamps laid
// around him. Both are laid after the player's turns.
#include <cstdint>

// The stamp of the player's grid at the latest update: 100 after a rebuild, lowered as the
// flow is extended. Each ring outward holds one more, up to 45 rings; 0 is no flow.
extern int32_t noise_flow_clock;
extern int32_t flow_centre_row, flow_centre_column;  // the player's grid at the latest rebuild
extern int32_t flow_update_row, flow_update_column;  // and at the latest update
constexpr int noise_flow_rings = 45;
constexpr int noise_flow_fresh_clock = 100;

// Counts down one per call; a stamp's age is the stamp minus the clock.
extern int32_t scent_clock;
constexpr int scent_clock_period = 190;

// Rebuilds, extends or keeps the noise map around the player's grid.
void spread_player_noise();
// Stamps the scent pattern around the player's grid, ageing the map when the clock runs out.
void lay_player_scent();
