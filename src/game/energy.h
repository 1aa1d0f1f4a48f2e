#pragma once
// Energy gained in one game turn, by speed: 10 at normal speed, one action per 100.
#include <cstdint>

constexpr int normal_speed = 110;
constexpr int fastest_speed = 199;

// The energy_by_speed entry; a speed below 0 or above 199 reads the nearest end.
uint8_t energy_by_speed(int speed);
