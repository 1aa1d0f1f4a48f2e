/*
 * Carries out one monster spell aimed at the player. perform_monster_spell checks the number and
 * the caster, takes the mana, fills a spell_cast and hands it to cast_projected_spell or, above
 * ARC_FORCE, to cast_curse_or_summon; afterwards it settles the siphon, the lore and the death
 * count. The projected spells pick a message, roll damage from the caster's power, hit points or
 * blows, and call one of the four launchers. Those set shape and flags and all end in project,
 * which aims at the player's grid.
 */
#include "monsters/monster_spells.h"

#include <algorithm>

#include "effects/area_effects.h"
#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/resistance.h"
#include "foundation/random.h"
#include "game/disturb.h"
#include "game/specialties.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_curses.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/player_weakness.h"
#include "monsters/spell_tables.h"
#include "world/level_grids.h"

// While null, project casts for real; once set, it receives each projection in place of
// cast_projection.
bool (*spell_launch_seam)(int, int, int, int, int, int, int, int, int) = nullptr;

namespace {

// Unassigned names count up from the last number given, so a name inserted in a run shifts those
// after it. Only the ends of the breath run are named: BRTH_ACID comes out as 104, and the 19
// numbers up to 122 index breaths. ARC_FORCE comes out as 159.
enum spell_number : int {
    SHRIEK = 96, LASH, BOULDER, SHOT, ARROW, BOLT, MISSL, PMISSL,
    BRTH_ACID, BRTH_TIME = 122,
    BALL_ACID = 128, BALL_ELEC, BALL_FIRE, BALL_COLD, BALL_POIS, BALL_LITE, BALL_DARK, BALL_CONFU,
    BALL_SOUND, BALL_SHARD, BALL_STORM, BALL_NETHR, BALL_CHAOS, BALL_MANA,
    BOLT_ACID = 144, BOLT_ELEC, BOLT_FIRE, BOLT_COLD, BOLT_POIS, BOLT_PLAS, BOLT_ICE, BOLT_WATER,
    BOLT_NETHR, BOLT_MANA, BEAM_SPARE, BEAM_ELEC, BEAM_ICE, BEAM_NETHR, ARC_HFIRE, ARC_FORCE,
    HASTE = 160,
};

// Decides only which lore counter a seen cast raises.
constexpr int innate_last = 127;
// Taken on top of the cost at each cast, so even a free spell lowers the mana.
constexpr int mana_reserve = 2;
constexpr int siphon_specialty = specialty_power_siphon;

// Shared by arcs, beams and balls. Bolts leave it out: they ask for neither grids nor objects and
// add proj_stop_at_monster.
constexpr uint32_t target_flags = proj_grids | proj_objects | proj_monsters | proj_player;

bool project(int who, int radius, int damage, int effect, int flags, int degrees, int diameter) {
    const player_record* p = player;
    if (spell_launch_seam)
        return spell_launch_seam(who, radius, p->grid_row, p->grid_column, damage, effect, flags, degrees, diameter);
    return cast_projection(who, radius, p->grid_row, p->grid_column, damage, effect, flags, degrees, diameter);
}

// Needs a slot that has passed caster_on_level, since the record is dereferenced untested.
const monster_race& race_of(const spell_cast& c) { return *race_record(monster_list[c.slot].race); }

bool race_has2(const spell_cast& c, uint32_t bit) { return race_of(c).flags2 & bit; }

// The blind or the plain form, naming the caster; `word` fills a second %s.
void say(const spell_cast& c, const char* blind, const char* plain, const char* word = "") {
    // c.blind is the player's blindness from before the cast, so a spell that blinds does not
    // change its own wording.
    show_message_formatted(c.blind ? blind : plain, c.name, word);
}
// Ignores blindness: for messages given either way, or already chosen by the caller.
void say_plain(const spell_cast& c, const char* plain, const char* word = "") {
    show_message_formatted(plain, c.name, word);
}

// 0 below `low`, 1 below `high`, else 2.
int tier(int power, int low, int high) { return power < low ? 0 : power < high ? 1 : 2; }

const char* const murmurs[3] = {"%^s mumbles.", "%^s murmurs deeply.", "%^s chants powerfully."};
const char* const whispers[3] = {"%^s whispers nastily.", "%^s murmurs deeply.", "%^s intones with deadly menace."};

// --- Innate attacks ---

struct missile_tier {
    // Exclusive: a power equal to it belongs to the next tier.
    int below;  // power bound of the tier
    const char* blind;
    const char* plain;
};

// Takes the first row whose bound lies above the power. No count is passed, so the last bound must
// stay INT32_MAX or the walk leaves the table. In arrow_tiers power 8 is not below 8 and fires the
// middle arrow; power 15 fires the seeker.
void fire_missile(const spell_cast& c, int effect, const missile_tier* tiers) {
    const missile_tier* t = tiers;
    while (c.power >= t->below) t++;
    say(c, t->blind, t->plain);
    // The tier changes only the words. Multiplying before dividing keeps the fraction: power 10
    // passes 33, not 30.
    launch_bolt_at_player(c.slot, effect, roll_spell_damage(10 * c.power / 3, 10));
}

const missile_tier shot_tiers[] = {{5, "You hear something whirl towards you.", "%^s slings a pebble at you."},
                                   {15, "You hear something whirl towards you.", "%^s slings a leaden pellet at you."},
                                   {INT32_MAX, "You hear something whirl towards you.", "%^s slings a seeker shot at you."}};
const missile_tier arrow_tiers[] = {{8, "You hear a soft twang.", "%^s fires a small arrow."},
                                    {15, "You hear a twang.", "%^s fires an arrow."},
                                    {INT32_MAX, "You hear a loud thwang.", "%^s fires a seeker arrow."}};
const missile_tier bolt_tiers[] = {{8, "You hear a soft twung.", "%^s fires a little bolt."},
                                   {15, "You hear a twung.", "%^s fires a crossbow bolt."},
                                   {INT32_MAX, "You hear a loud thwung.", "%^s fires a seeker bolt."}};
const missile_tier boulder_tiers[] = {
    {INT32_MAX, "You hear something grunt with exertion.", "%^s hurls a boulder at you."}};

// Blow effects by their place in the effect names, and what a lash of each carries.
struct lash_element {
    // Inclusive range. The ranges do not overlap, so the order of the rows does not matter.
    uint8_t first, last;  // blow effects
    // Starts with a space because the formats put %s directly after the preceding word.
    const char* word;
    int effect;
    int resist;  // -1 none
};
const lash_element lash_elements[] = {
    {9, 9, " acid", effect_acid, 0},          {10, 10, " lightning", effect_lightning, 1},
    {11, 11, " fire", effect_fire, 2},        {12, 12, " frost", effect_cold, 3},
    {2, 2, " venom", effect_poison, 4},       {13, 13, " blackness", effect_dark, 6},
    {14, 14, " confusion", effect_confusion, 7}, {16, 16, " confusion", effect_confusion, 7},
    {3, 4, " unmagic", effect_disenchant, 13}, {17, 23, " ruination", effect_time, -1},
    {25, 28, " withering", effect_nether, 11},
};

// Damage comes from the race's blows, not its spell power: the first counts in full, each later
// one at half, rounded down. Rolls of 10, 7 and 5 make 10 + 3 + 2 = 15. The first blow alone
// decides the element.
void lash(const spell_cast& c) {
    const monster_race& race = race_of(c);
    // Without a first blow nothing is launched or said, though the mana is already spent.
    if (!race.blows[0].method) return;
    int damage = roll_dice(race.blows[0].dice, race.blows[0].sides);
    for (int b = 1; b < monster_blow_max; b++)
        if (race.blows[b].dice) damage += roll_dice(race.blows[b].dice, race.blows[b].sides) / 2;
    if (damage <= 0) return;
    const lash_element* element = nullptr;
    for (const lash_element& e : lash_elements)
        if (race.blows[0].effect >= e.first && race.blows[0].effect <= e.last) element = &e;
    // With no matching row this is a plain lash, without a word or a resistance step.
    const int effect = element ? element->effect : effect_lash;
    const char* word = element ? element->word : "";
    if (element && element->resist >= 0) damage += compute_resisted_damage(damage, element->resist, 0);
    // Acid is spat by any race, the other elements only by animals; the remaining cases use the
    // whip.
    if ((race.flags3 & mon3_ANIMAL) || effect == effect_acid) {
        say(c, "You hear a soft sound.", "%^s spits%s at you.", word);
    } else if (c.blind) {
        say_plain(c, "You hear a crack.");
    } else {
        show_message_formatted("%^s lashes at you with a whip%s%s.", c.name, element ? " of" : "", word);
    }
    // Length 3 is under both launch ranges, so this is a short arc, not a full beam.
    launch_beam_at_player(c.slot, effect, damage, 3);
}

// --- Breaths ---

struct breath_row {
    int effect;
    int times, per;  // of the hit points
    // Upper limit of the damage: at one half of the hit points, 1600 is reached at 3200.
    int cap;
    // The second angle is for mon2_POWERFUL races.
    int degrees, powerful_degrees;
    const char* message;
};
// Indexed by spell number less BRTH_ACID, so the rows must keep the order of the numbers. A row
// left out would still compile but leave a zeroed row at the end, and breathe divides by its per.
const breath_row breaths[BRTH_TIME - BRTH_ACID + 1] = {
    {effect_acid, 1, 2, 1600, 20, 40, "%^s breathes acid."},
    {effect_lightning, 1, 2, 1600, 20, 40, "%^s breathes lightning."},
    {effect_fire, 1, 2, 1600, 20, 40, "%^s breathes fire."},
    {effect_cold, 1, 2, 1600, 20, 40, "%^s breathes frost."},
    {effect_poison, 1, 3, 500, 30, 50, "%^s breathes gas."},
    {effect_plasma, 1, 2, 1600, 20, 40, "%^s breathes plasma."},
    {effect_light, 3, 10, 500, 20, 40, "%^s breathes light."},
    {effect_dark, 3, 10, 500, 20, 40, "%^s breathes darkness."},
    {effect_confusion, 3, 10, 500, 20, 40, "%^s breathes confusion."},
    {effect_sound, 1, 4, 250, 30, 50, "%^s breathes sound."},
    {effect_shards, 3, 10, 400, 20, 40, "%^s breathes shards."},
    {effect_inertia, 1, 3, 200, 20, 40, "%^s breathes inertia."},
    {effect_gravity, 1, 3, 200, 20, 40, "%^s breathes gravity."},
    {effect_force, 1, 3, 250, 60, 60, "%^s breathes force."},
    {effect_nexus, 1, 3, 300, 20, 40, "%^s breathes nexus."},
    {effect_nether, 3, 10, 600, 20, 40, "%^s breathes nether."},
    {effect_chaos, 3, 10, 600, 20, 40, "%^s breathes chaos."},
    {effect_disenchant, 3, 10, 400, 20, 40, "%^s breathes disenchantment."},
    {effect_time, 1, 3, 200, 20, 40, "%^s breathes time."},
};
// Row 7 of breaths, counted from BRTH_ACID at 104; it must move with that row.
constexpr int brth_dark = 111;

// Strength follows the caster's current hit points, so a wounded monster breathes more weakly.
// Light, at 3/10, gives 300 from 1000 hit points; from 2000 it would give 600 and is cut to 500.
void breathe(const spell_cast& c) {
    const breath_row& row = breaths[c.spell - BRTH_ACID];
    int effect = row.effect;
    const char* message = row.message;
    // Night replaces the effect and the message but keeps the fraction, cap and angles of the
    // darkness row.
    if (c.spell == brth_dark && race_has2(c, mon2_SHADOW_MAGIC)) {
        effect = effect_night;
        message = "%^s breathes Night.";
    }
    if (c.blind) say_plain(c, "%^s breathes.");
    // Darkness is named even to a blind player, who then gets both messages.
    if (!c.blind || c.spell == brth_dark) say_plain(c, message);
    // Hit points below 0 would otherwise become negative damage.
    const int hp = std::max<int>(monster_list[c.slot].hit_points, 0);
    const int damage = std::min(hp * row.times / row.per, row.cap);
    const int degrees = race_has2(c, mon2_POWERFUL) ? row.powerful_degrees : row.degrees;
    // Radius 0 asks for the full launch range; true sets proj_spare_kin.
    launch_breath_at_player(c.slot, effect, true, damage, 0, degrees);
}

// --- Balls ---

// A ball of three power tiers: bounds, radii, plain forms; blind forms the murmurs unless given.
struct ball_row {
    int low, high;
    int radius[3];
    // A big_from of 0 keeps radius[2] at any power of the top tier.
    int big_from, big_radius;  // the top tier's radius from this power on
    int times, dice;           // rsd(times * power, dice)
    const char* plain[3];
    const char* const* blind;
};

// An acid ball at power 100 is in tier 2: it rolls from 5 * 100 = 500 with radius 3. From power
// 120 the radius becomes 4 while the damage formula stays the same.
void cast_ball(const spell_cast& c, int effect, const ball_row& b, const char* word = "") {
    const int t = tier(c.power, b.low, b.high);
    say(c, (b.blind ? b.blind : murmurs)[t], b.plain[t], word);
    const int radius = t == 2 && b.big_from && c.power >= b.big_from ? b.big_radius : b.radius[t];
    launch_ball_at_player(c.slot, effect, roll_spell_damage(b.times * c.power, b.dice), radius);
}

// Shared by nether_ball and nether_beam, whose tier bounds differ: 20 and 70 against 30 and 90.
const char* const nether_blind[3] = {"%^s whispers nastily.", "%^s murmurs a deadly word.",
                                     "%^s intones with deadly menace."};

const ball_row acid_ball{20, 70, {1, 2, 3}, 120, 4, 5, 6,
                         {"%^s casts an acid ball.", "%^s casts an acid ball.", "%^s invokes a storm of acid."}, nullptr};
const ball_row cold_ball{20, 70, {1, 2, 3}, 120, 4, 5, 6,
                         {"%^s casts a frost ball.", "%^s casts a frost ball.", "%^s invokes a storm of frost."}, nullptr};
const ball_row poison_ball{15, 70, {2, 3, 4}, 120, 5, 3, 8,
                           {"%^s casts a stinking cloud.", "%^s casts a venomous cloud.", "%^s invokes a storm of poison."},
                           nullptr};
const ball_row light_ball{20, 70, {1, 2, 3}, 0, 0, 3, 12,
                          {"%^s casts a ball of light.", "%^s invokes a starburst.", "%^s invokes a starburst."}, nullptr};
const ball_row dark_ball{20, 70, {1, 2, 3}, 110, 4, 3, 12,
                         {"%^s casts a ball of darkness.", "%^s casts a ball of darkness.", "%^s invokes a darkness storm."},
                         nullptr};
// Same numbers as dark_ball, so a change of strength or size belongs in both; the effect comes
// from the caller.
const ball_row night_ball{20, 70, {1, 2, 3}, 110, 4, 3, 12,
                          {"%^s casts a ball of Night.", "%^s casts a ball of Night.", "%^s invokes a storm of Night."},
                          nullptr};
const ball_row confusion_ball{20, 70, {1, 2, 3}, 0, 0, 3, 12,
                              {"%^s casts a ball of confusion.", "%^s casts a ball of confusion.",
                               "%^s invokes a storm of confusion."},
                              nullptr};
const ball_row sound_ball{15, 70, {1, 2, 3}, 0, 0, 2, 12,
                          {"%^s calls up a blast of sound.", "%^s invokes a thunderclap.",
                           "%^s unleashes a cacophony of sound."},
                          nullptr};
const ball_row shard_ball{15, 90, {1, 2, 3}, 0, 0, 3, 12,
                          {"%^s calls up up a blast of shards.", "%^s calls up a whirlwind of shards.",
                           "%^s invokes a storm of knives!"},
                          nullptr};
const ball_row nether_ball{20, 70, {1, 2, 3}, 0, 0, 3, 12,
                           {"%^s casts an orb of nether.", "%^s casts a nether ball.",
                            "%^s calls up a storm of nether magics."},
                           nether_blind};
const ball_row chaos_ball{20, 70, {1, 2, 3}, 0, 0, 3, 8,
                          {"%^s casts a sphere of chaos.", "%^s casts a ball of raw chaos.", "%^s invokes a storm of chaos."},
                          nullptr};
// Power 80 is still the middle tier here, as in shard_ball, where acid_ball would already be in
// its top one.
const ball_row mana_ball{40, 90, {1, 2, 3}, 0, 0, 2, 16,
                         {"%^s casts a mana burst.", "%^s casts a mana ball.", "%^s invokes a storm of mana."}, nullptr};

// An ordinary ball below power 70. From 70, two of the three random results give a wide storm and
// the third a stroke of radius 0 with twice the multiplier: at power 100, 5 * 75 = 375 with radius
// 3, or 5 * 150 = 750.
void lightning_ball(const spell_cast& c) {
    if (c.power < 70) {
        // The power is below 70 here, so tier cannot return 2 and the third entries only fill the
        // arrays.
        const ball_row b{20, 70, {1, 2, 2}, 0, 0, 5, 6,
                         {"%^s casts a ball of electricity.", "%^s casts a ball of electricity.", ""}, nullptr};
        cast_ball(c, effect_lightning, b);
        return;
    }
    // The chant comes first for a blind player, who then also gets the storm or stroke message
    // below.
    if (c.blind) say_plain(c, "%^s chants powerfully.");
    if (random_below(3) != 0) {
        say_plain(c, "%^s invokes a storm of electricity.");
        // The inner division rounds down before the multiplication: power 75 gives 3 * 75 / 4 =
        // 56, then 5 * 56 = 280.
        launch_ball_at_player(c.slot, effect_lightning, roll_spell_damage(5 * (3 * c.power / 4), 6),
                              c.power >= 120 ? 4 : 3);
    } else {
        say_plain(c, "%^s calls a massive stroke of lightning down upon you!");
        launch_ball_at_player(c.slot, effect_lightning, roll_spell_damage(5 * (3 * c.power / 2), 6), 0);
    }
}

// mon2_INFERNO_MAGIC changes the effect and the words and raises the multiplier from 5 to 6. The
// radius depends on power alone: 1, then 2 from 20, 3 from 70 and 4 from 110.
void fire_ball(const spell_cast& c) {
    const bool inferno = race_has2(c, mon2_INFERNO_MAGIC);
    const int effect = inferno ? effect_hellfire : effect_fire;
    const int damage = roll_spell_damage((inferno ? 6 : 5) * c.power, 6);
    int radius;
    if (c.power < 70) {
        // The word fills the second %s, so one format serves both fire and hellfire.
        say(c, murmurs[c.power < 20 ? 0 : 1], "%^s casts a ball of %sfire.", inferno ? "hell" : "");
        radius = c.power < 20 ? 1 : 2;
    } else if (c.power < 110) {
        say(c, murmurs[2], inferno ? "%^s invokes a storm of Inferno-fire." : "%^s invokes a firestorm.");
        radius = 3;
    } else {
        say(c, "%^s intones in rising wrath.",
            inferno ? "%^s calls upon the fires of the Inferno!" : "%^s conjures up a maelstrom of fire!");
        radius = 4;
    }
    launch_ball_at_player(c.slot, effect, damage, radius);
}

// The blind casting message turns at 70, while the engulfing text and the radius step at 30 and
// 70. That text is shown to a blind player too. Power 50 gives the whirlpool with radius 3.
void storm_ball(const spell_cast& c) {
    say(c, c.power < 70 ? "%^s mumbles." : "%^s chants powerfully.", "%^s gestures fluidly.");
    const int t = tier(c.power, 30, 70);
    static const char* const engulfed[3] = {"You are surrounded by a little storm.", "You are engulfed in a whirlpool.",
                                            "You are lost in a raging tempest of wind and water!"};
    static const int radii[3] = {2, 3, 5};
    show_message(engulfed[t]);
    launch_ball_at_player(c.slot, effect_storm, roll_spell_damage(4 * c.power, 6), radii[t]);
}

// --- Bolts ---

// Blind forms mumble below power 50 and murmur deeply from it; the plain form changes at 50.
void cast_bolt(const spell_cast& c, int effect, int damage, const char* low, const char* high) {
    // Power only picks the wording here; the damage arrives rolled, as multiplier and dice differ
    // between callers.
    say(c, murmurs[c.power < 50 ? 0 : 1], c.power < 50 ? low : high);
    launch_bolt_at_player(c.slot, effect, damage);
}

// Changes wording at 80 rather than at cast_bolt's 50. The multiplier is two and a half, rounded
// down: power 81 passes 405 / 2 = 202.
void nether_bolt(const spell_cast& c) {
    if (c.power < 80)
        say(c, "%^s whispers nastily.", "%^s casts a nether bolt.");
    else
        say(c, "%^s murmurs a deadly word.", "%^s hurls a black orb at you.");
    launch_bolt_at_player(c.slot, effect_nether, roll_spell_damage(5 * c.power / 2, 12));
}

void mana_bolt(const spell_cast& c) {
    // Affects the words only; both forms share one damage roll. At level 60 the bound is 6, so
    // power 6 is still a magic missile and power 7 a mana bolt.
    if (c.power >= 5 && c.power > c.level / 10)
        say(c, "%^s murmurs deeply.", "%^s casts a mana bolt.");
    else
        say(c, "%^s mumbles.", "%^s casts a magic missile.");
    launch_bolt_at_player(c.slot, effect_mana, roll_spell_damage(2 * c.power, 16));
}

// --- Beams and arcs ---

void nether_beam(const spell_cast& c) {
    static const char* const plain[3] = {"%^s casts a beam of nether.", "%^s hurls a nether lance.",
                                         "%^s unleashes a ray of death."};
    const int t = tier(c.power, 30, 90);
    say(c, nether_blind[t], plain[t]);
    // Length 10 is below the usual range of 20 and makes an arc; at the small-device range of 10
    // it is not below, and becomes a full beam.
    launch_beam_at_player(c.slot, effect_nether, roll_spell_damage(3 * c.power, 12), 10);
}

// Only an Inferno caster above power 50 gets the cone, with multiplier 7, radius 6 and 60 degrees.
// At exactly 50 it gets a radius 0 ball with multiplier 5, which other races cast as plain fire.
void hellfire_arc(const spell_cast& c) {
    if (race_has2(c, mon2_INFERNO_MAGIC) && c.power > 50) {
        say(c, "%^s speaks a word of peril.", "%^s invokes a storm of hellfire!");
        launch_breath_at_player(c.slot, effect_hellfire, false, roll_spell_damage(7 * c.power, 8), 6, 60);
    } else if (race_has2(c, mon2_INFERNO_MAGIC)) {
        say(c, "%^s murmurs darkly.", "%^s gestures, and you are enveloped in hellfire.");
        launch_ball_at_player(c.slot, effect_hellfire, roll_spell_damage(5 * c.power, 8), 0);
    } else {
        say(c, "%^s mutters.", "%^s gestures, and you are enveloped in fire.");
        launch_ball_at_player(c.slot, effect_fire, roll_spell_damage(5 * c.power, 8), 0);
    }
}

// The actions of numbers 96-159; free numbers do nothing.
void cast_projected_spell(spell_cast& c) {
    const int p = c.power;
    const bool shadow = race_has2(c, mon2_SHADOW_MAGIC);
    // The mana is gone before this point, so a number that matches nothing still costs the caster.
    switch (c.spell) {
    case SHRIEK:
        say_plain(c, race_has2(c, mon2_SMART) ? "%^s shouts for help." : "%^s makes a high pitched shriek.");
        // The shriek calls no launcher; rousing is its whole effect.
        rouse_nearby_monsters(c.slot, false);
        break;
    case LASH: lash(c); break;
    case BOULDER: fire_missile(c, effect_boulder, boulder_tiers); break;
    case SHOT: fire_missile(c, effect_sling_shot, shot_tiers); break;
    case ARROW: fire_missile(c, effect_arrow, arrow_tiers); break;
    // Shares effect_arrow and the tier bounds with ARROW; just the wording differs.
    case BOLT: fire_missile(c, effect_arrow, bolt_tiers); break;
    case MISSL:
        say(c, "You hear something coming at you.", "%^s fires a missile.");
        launch_bolt_at_player(c.slot, effect_missile, roll_spell_damage(3 * p, 10));
        break;
    case PMISSL:
        say(c, "You hear a soft 'fftt' sound.",
            shadow ? "%^s hurls a black dart at you!" : "%^s whips a poisoned dart at you.");
        launch_bolt_at_player(c.slot, effect_dart, roll_spell_damage(3 * p, 10));
        break;
    case BALL_ACID: cast_ball(c, effect_acid, acid_ball); break;
    case BALL_ELEC: lightning_ball(c); break;
    case BALL_FIRE: fire_ball(c); break;
    case BALL_COLD: cast_ball(c, effect_cold, cold_ball); break;
    case BALL_POIS: cast_ball(c, effect_poison, poison_ball); break;
    case BALL_LITE: cast_ball(c, effect_light, light_ball); break;
    // Effect and table are switched by the same flag, which keeps the Night wording and
    // effect_night together.
    case BALL_DARK: cast_ball(c, shadow ? effect_night : effect_dark, shadow ? night_ball : dark_ball); break;
    case BALL_CONFU: cast_ball(c, effect_confusion, confusion_ball); break;
    case BALL_SOUND: cast_ball(c, effect_sound, sound_ball); break;
    case BALL_SHARD: cast_ball(c, effect_shards, shard_ball); break;
    case BALL_STORM: storm_ball(c); break;
    case BALL_NETHR: cast_ball(c, effect_nether, nether_ball); break;
    case BALL_CHAOS: cast_ball(c, effect_chaos, chaos_ball); break;
    case BALL_MANA: cast_ball(c, effect_mana, mana_ball); break;
    case BOLT_ACID:
        cast_bolt(c, effect_acid, roll_spell_damage(4 * p, 6), "%^s casts an acid bolt.", "%^s casts a bolt of acid.");
        break;
    case BOLT_ELEC:
        cast_bolt(c, effect_lightning, roll_spell_damage(4 * p, 6), "%^s casts a bolt of electricity.",
                  "%^s casts a bolt of lightning.");
        break;
    case BOLT_FIRE:
        cast_bolt(c, effect_fire, roll_spell_damage(4 * p, 6), "%^s casts a fire bolt.",
                  "%^s throws a fiery sphere at you.");
        break;
    case BOLT_COLD:
        cast_bolt(c, effect_cold, roll_spell_damage(4 * p, 6), "%^s casts a frost bolt.", "%^s casts a frost bolt.");
        break;
    case BOLT_POIS:
        // 2.4 times the power in whole numbers: power 10 passes 24.
        cast_bolt(c, effect_poison, roll_spell_damage(12 * p / 5, 8), "%^s casts a poison bolt.",
                  "%^s casts a bolt of venom.");
        break;
    case BOLT_PLAS:
        cast_bolt(c, effect_plasma, roll_spell_damage(5 * p, 8), "%^s casts a plasma bolt.",
                  "%^s casts a bolt of plasma.");
        break;
    case BOLT_ICE:
        cast_bolt(c, effect_ice, roll_spell_damage(5 * p, 6), "%^s casts an ice bolt.", "%^s casts a bolt of ice.");
        break;
    case BOLT_WATER:
        cast_bolt(c, effect_water, roll_spell_damage(2 * p, 12), "%^s casts a water bolt.", "%^s casts a water bolt.");
        break;
    case BOLT_NETHR: nether_bolt(c); break;
    case BOLT_MANA: mana_bolt(c); break;
    case BEAM_SPARE:
    case BEAM_ELEC:
        say(c, "You feel a crackling in the air.", "%^s shoots a spark of lightning at you.");
        // Length 6 is under both launch ranges, so this is always an arc.
        launch_beam_at_player(c.slot, effect_lightning, roll_spell_damage(5 * p, 6), 6);
        break;
    case BEAM_ICE:
        say(c, murmurs[p < 50 ? 0 : 1], "%^s casts an icy lance.");
        // An arc at range 20, but a full beam at the small-device range of 10.
        launch_beam_at_player(c.slot, effect_ice, roll_spell_damage(5 * p, 6), 12);
        break;
    case BEAM_NETHR: nether_beam(c); break;
    case ARC_HFIRE: hellfire_arc(c); break;
    case ARC_FORCE:
        say(c, "%^s mutters.", "%^s calls up a wall of force.");
        // Uses the breath launcher for its cone of radius 8, without sparing kin.
        launch_breath_at_player(c.slot, effect_force, false, roll_spell_damage(3 * p, 18), 8, 60);
        break;
    default:
        // This test keeps the index into breaths within its 19 rows.
        if (c.spell >= BRTH_ACID && c.spell <= BRTH_TIME) breathe(c);
        break;
    }
}

// The tests run in order, so the record is read only once the list exists and the slot is within 1
// to monster_list_end - 1. The grid must be valid too, not just the race.
bool caster_on_level(int slot) {
    if (!monster_list || slot <= 0 || slot >= monster_list_end) return false;
    const monster& m = monster_list[slot];
    return m.race && is_monster_race(m.race) && grid_on_level(m.row, m.column);
}

// The sum is made in int and cannot wrap: 32760 + 20 stops at 32767.
void raise_pool(int16_t& pool, int gain) { pool = static_cast<int16_t>(std::min<int>(pool + gain, INT16_MAX)); }

}  // namespace

// Also the threshold between arc and full beam and the default breath radius, so the option
// changes shapes as well as reach. Without an options record it is 20.
int monster_launch_range() {
    return options && options->option_values[opt_adult_small_device] ? 10 : 20;
}

void launch_bolt_at_player(int caster, int effect, int damage) {
    project(caster, 0, damage, effect, proj_stop_at_monster | proj_monsters | proj_player, 0, 0);
}

void launch_beam_at_player(int caster, int effect, int damage, int length) {
    // The arc's diameter is ten times its length: length 6 passes 60. In the beam form the length
    // is no longer used.
    if (length < monster_launch_range())
        project(caster, length, damage, effect, proj_arc | target_flags, 0, 10 * length);
    else
        project(caster, 0, damage, effect, proj_beam | target_flags, 0, 0);
}

// Radius 0 is a real request here, used by the lightning stroke and hellfire;
// launch_breath_at_player reads 0 as full range.
void launch_ball_at_player(int caster, int effect, int damage, int radius) {
    project(caster, radius, damage, effect, target_flags, 0, 0);
}

void launch_breath_at_player(int caster, int effect, bool spare_kin, int damage, int radius, int degrees) {
    if (radius == 0) radius = monster_launch_range();
    // Narrow cones get a larger diameter: 20 degrees gives 60, 40 gives 30, and 60 or more stays
    // at 20. The middle test also keeps 0 from reaching the division.
    int diameter = degrees >= 60 ? 20 : degrees <= 0 ? 10 * radius : 1200 / degrees;
    // Without a caster slot or a monster list the doubling is simply skipped.
    const monster_race* race = caster > 0 && monster_list ? race_record(monster_list[caster].race) : nullptr;
    // Makes up for the wider angle of powerful breathers: 40 degrees gives 30, doubled to 60,
    // which equals an ordinary race's 20 degrees.
    if (race && (race->flags2 & mon2_POWERFUL)) diameter *= 2;
    // Can bite at 0 degrees: radius 20 gives 200, and doubling would make 400.
    diameter = std::min(diameter, 250);
    project(caster, radius, damage, effect, proj_arc | target_flags | (spare_kin ? static_cast<uint32_t>(proj_spare_kin) : 0u), degrees,
            diameter);
}

// Returns 0 with nothing changed when the number or the caster fails the test, otherwise 1, even
// if the spell then did nothing.
int perform_monster_spell(int slot, int spell) {
    // Must come before the table reads below, since the number indexes them.
    if (spell < monster_spell_first || spell > monster_spell_last || !caster_on_level(slot)) return 0;
    player_record* p = player;
    monster& m = monster_list[slot];
    // Kept by value, because it is needed after the cast, when the slot may no longer hold this
    // monster.
    const int race_index = m.race;
    const monster_race& race = *race_record(race_index);
    const int cost = spell_mana_costs[spell - monster_spell_first];

    // Clamped in int before going back to uint8_t, where a shortfall would wrap to a high value.
    // With 20 mana and cost 5, 15 remain, and the reserve then leaves 13. A cost above the mana
    // held empties it but does not stop the cast.
    m.current_mana = static_cast<uint8_t>(std::max(m.current_mana - cost, 0));
    m.current_mana = static_cast<uint8_t>(m.current_mana > mana_reserve ? m.current_mana - mana_reserve : 0);
    if (p->health_bar_monster == slot) p->redraw_flags |= redraw_reserve_bar;

    spell_cast c{};
    c.slot = slot;
    c.spell = spell;
    // At least 1, so a race without spell power still passes a positive amount to the damage
    // rolls.
    c.power = std::max<int>(race.spell_power, 1);
    c.level = std::max<int>(race.level, 1);
    c.blind = p->timer_blindness != 0;
    c.seen = !c.blind && m.visible;
    // The names are formatted before the cast because the cast itself may end the caster.
    format_monster_name(c.name, slot, 0);
    format_monster_name(c.possessive, slot, name_possessive | name_pronoun_visible);
    format_monster_name(c.killer, slot, name_killer);
    disturb_player(1);

    if (spell <= ARC_FORCE)
        cast_projected_spell(c);
    else
        cast_curse_or_summon(c);

    // A caster its own cast ended is not read again.
    if (monster_list[slot].race == race_index) {
        // Free spells cannot be siphoned. The cost test also keeps the bound of the next roll
        // above 0 at a character level below 2.
        if (cost && m.visible && player_has_specialty(siphon_specialty) && random_below(3) == 0) {
            // Cost 6 at character level 30 rolls random_below(21); the 1 added means that
            // something is always drained.
            const int drained = static_cast<int>(random_below(cost + p->character_level / 2)) + 1;
            m.current_mana = static_cast<uint8_t>(std::max(m.current_mana - drained, 0));
            // The pool gains the whole roll, even when the monster had less mana left to lose.
            raise_pool(p->mana_absorb_pool, drained);
            show_message_formatted("%^s is drained.", c.name);
        }
        // Runs whether or not the player saw the cast, unlike the lore below.
        learn_player_weakness(slot, spell_desire_table[spell - monster_spell_first][desire_kind]);
        // Holds until set_monster_ranges works the range out again.
        m.min_range = 0;
        if (c.seen) {
            // The offset picks the flag word and the bit in it: offset 40 is word 1, bit 8.
            const int bit = spell - monster_spell_first;
            learn_race_flag_bits(race_index, lore_spell_word_first + bit / 32, 1u << (bit % 32));
            if (race_lore* lore = lore_record(race_index)) raise_lore_count(spell <= innate_last ? lore->innate_casts : lore->spell_casts);
            learn_race_flag_bits(race_index, lore_flags2, mon2_ARCHER | mon2_SHADOW_MAGIC | mon2_INFERNO_MAGIC);
            if (p->debug_mode_on) show_message_formatted("%^s has %i mana remaining.", c.name, m.current_mana);
        }
    }
    // Outside the race test, so the death is still counted for the race when the caster is gone as
    // well.
    if (p->character_dead)
        if (race_lore* lore = lore_record(race_index)) raise_lore_count(lore->deaths);
    return 1;
}
