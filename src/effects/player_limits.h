#pragma once
// The four small recalculations that follow the bonus calculation, each on its own update
// bit: the light radius, the maximum hit points, the maximum mana with the encumbrance of
// gloves and armour, and the specialty slots. Each sets redraw or update work only when its
// result changed.
void compute_light_radius();
void compute_max_hit_points();
void compute_max_mana();
void compute_specialty_slots();
