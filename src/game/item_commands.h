#pragma once
// The commands that manage what the player carries: the pack and equipment listings, wearing
// and wielding, taking off, dropping, destroying, examining, inscribing and refuelling the
// light, and swapping the pack and equipment sub-windows. Each takes an object chosen
// beforehand, else asks for one; a refusal costs no time.
struct object;

void cmd_show_inventory();
void cmd_show_equipment();
void cmd_wear_wield();
void cmd_take_off();
void cmd_drop();
void cmd_destroy_item();
void cmd_examine();
void cmd_inscribe();
void cmd_uninscribe();
void cmd_refuel();
void cmd_toggle_windows();

// Item testers.
bool is_wearable(const object* obj);
bool is_lamp_fuel(const object* obj);
bool is_spare_torch(const object* obj);

// Refuelling the wielded lantern or torch; each asks for its source.
void fill_lamp_from_flask();
void merge_torches_into_light();

// Fuel caps of a lantern and a torch.
constexpr int lantern_fuel_cap = 15000;
constexpr int torch_fuel_cap = 5000;
