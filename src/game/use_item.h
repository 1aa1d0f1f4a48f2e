#pragma once
// The frame every command that uses up an item follows (eating, quaffing, reading, the
// devices): the item of the command's class from the pack or the floor, 100 energy, the
// sub-kind's effect, the kind learnt when its effect was noticed, and one item used up.
struct object;

// What an effect may say besides whether it was noticed.
struct item_use {
    bool used_up = true;     // one item goes
    bool abandoned = false;  // the command ends at once: nothing learnt, nothing used
};
// A sub-kind's effect: true when the player noticed it.
using use_effect = bool (*)(int sval, item_use* use);

struct use_command {
    int tval;
    const char* prompt;   // "Eat which item? "
    const char* nothing;  // "You have nothing to eat."
    int sound;            // the message type played, -1 none
    bool feeds;           // the item's pval is added to the food counter
    use_effect effect;
};

// The class's item chosen beforehand (command_item) or asked for over the pack and the floor;
// false at a refusal or an escape. A beforehand item of another class or in the equipment is
// dropped and the prompt asks.
bool choose_use_item(int* index, int tval, const char* prompt, const char* nothing);
// The pack is to be combined and sorted, the kind is tried and, when noticed, aware, its first
// awareness giving (kind level + character level / 2) / character level experience.
void learn_from_use(const object* obj, bool noticed);
// One item goes from the pack slot (reported, the slot closed up) or the floor object.
void use_up_item(int index);
// The whole frame, with the item filter set to the class for the command's length.
void use_item(const use_command& command);
