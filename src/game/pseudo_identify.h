#pragma once
// The player senses what the arms and armour he carries are like: now and then, by his class's
// sense rate and his level, each unsensed weapon, missile, launcher or armour piece he wears
// (and one in five of those in his pack) gets its feeling.

void pseudo_identify_pack();
