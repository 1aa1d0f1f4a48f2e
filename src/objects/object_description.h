#pragma once
// The object information texts: the description paragraph with its flavour sentence and ego
// text, the extra note of some devices and dragon armour, the average damage per blow or shot
// against each kind of monster an object is good against, the abilities an object gives and
// the text of its activation. Paragraphs go out through emit_text.
#include <cstddef>
#include <cstdint>

#include "objects/object_record.h"

// The description paragraph, cut to the buffer (always terminated when size is not 0).
// Without flavour the flavoured classes use their plain sentence ("A potion ...").
void describe_object_text(char* buffer, size_t size, const object* obj, bool without_flavour);

// The note for the object's class and sub-kind; "" when there is none.
const char* describe_object_extra(const object* obj);

// The text of an activation number; "an undocumented activation" for numbers without one.
const char* activation_text(int number);
// The object's activation text, or nullptr when it has no activation.
const char* describe_object_activation(const object* obj);

// The paragraphs of what the object's real flags do: activation, light, stats, sustains,
// skills, launcher, slays, brands, throwing, immunities, resistances, abilities, bad powers
// and what cannot harm it.
void describe_object_abilities(const object* obj);

// The melee paragraph: the object is tried in the weapon slot for blows and skill (two silent
// bonus passes; the slot and the computed state are put back).
void describe_melee_damage(const object* obj);
// The firing or throwing paragraph.
void describe_missile_damage(const object* obj);

// One entry of a damage list: ", " unless first, the average in light green (or "0" in light
// red when too small) and " against " the label. first is cleared.
void describe_damage_vs(const object* obj, int multiplier, const char* label, bool& first);
void describe_missile_damage_vs(const object* obj, int multiplier, const char* label, bool& first,
                                bool balanced);

// The total an entry shows: total / 100000, plus the multiplier's tenths above 10.
int64_t melee_damage_total(const object* obj, int multiplier);
int64_t missile_damage_total(const object* obj, int multiplier, bool balanced);
