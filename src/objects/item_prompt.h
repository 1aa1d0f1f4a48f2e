#pragma once
// The item prompt every command asks for an object with: the pack, the equipment with the
// quiver, or the objects under the player, chosen by label, by an "@" digit tag or by tapping
// a row, with the confirmations that "!" tags ask for and the object of a repeated command
// taken again without asking.
struct object;

// Modes: the lists a prompt offers, and the "!" choice of every squelched object.
constexpr int item_prompt_equipment = 0x1;
constexpr int item_prompt_pack = 0x2;
constexpr int item_prompt_floor = 0x4;
constexpr int item_prompt_squelched = 0x10;
// The item index of the "!" choice.
constexpr int item_index_squelched = 101;

// Floor collection modes: only objects passing the item filter, only objects seen, only the
// first one.
constexpr int floor_mode_filter = 0x1;
constexpr int floor_mode_seen = 0x2;
constexpr int floor_mode_first = 0x4;

// True with the chosen item index in out: a slot, a negated floor object index, or 101. On
// every exit the item filter's class and hook are cleared; with nothing to choose from the
// nothing text is shown.
bool prompt_item(int* out, const char* prompt, const char* nothing, int mode);
// The object chosen beforehand (command_item, 100 for slot 0) while it still names a carried
// or live floor object: recorded for repeating and checked against its refusal tags. Any other
// beforehand value is dropped and prompt_item asks.
bool take_command_item(int* out, const char* prompt, const char* nothing, int mode);
// The prompt's lists and keys; nothing_to_choose is set when no list had a candidate.
bool choose_item_menu(int* out, const char* prompt, int mode, bool* nothing_to_choose);
// False when a "!" tag of the object for the current command (or "!*") is answered no.
bool check_inscription_refusal(int index);
// "<verb> <name>? " answered yes.
bool confirm_item_choice(const char* verb, int index);
// The object indices of the grid's pile in order, without squelch-hidden objects, at most 23;
// true when any was listed.
bool collect_floor_items(int* list, int* count, int y, int x, int mode);
// The first slot whose "@" tag names the key ("@1", or "@q1" for the command q); from the
// equipment on when the equipment list is offered.
bool find_inscription_tag(int* out, int key);
// Draws the prompt line of the list being offered, with its keys on the key buttons.
void item_prompt_header(int mode, const char* prompt);
// The object an item index names (a slot 0..46, or a negated live floor index); none else.
object* item_index_object(int index);
bool item_index_passes_filter(int index);
