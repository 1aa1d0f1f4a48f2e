/*
 * Parses the bytes of a savefile, through a save_decoder, into a load_image. The blocks follow one
 * another with no index, so each method must consume exactly its own bytes or everything after it
 * is misread. start_load_image and read_save_prefix have to run before parse_savefile, because the
 * parse leaves unsaved fields at their starting values and picks layouts by version. Later blocks
 * lean on earlier ones: objects look up the artifacts already read, and monsters are checked
 * against the player's grid. A block that returns false ends the parse, leaving the image partly
 * filled.
 */
#include "savefile/save_reader.h"

#include <cstdio>
#include <cstring>

#include "data/monster_records.h"
#include "data/records.h"
#include "foundation/text.h"
#include "interface/messages.h"
#include "objects/autoinscriptions.h"
#include "objects/object_kinds.h"
#include "objects/squelch.h"
#include "savefile/save_fields.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

// The first number that differs decides. For 1.0.9 against 1.1.0 the majors agree and minor 0 is
// below 1, so the answer is true and the patch numbers are not looked at.
bool image_version_before(const load_image& image, int major, int minor, int patch) {
    if (image.version[0] != major) return image.version[0] < major;
    if (image.version[1] != minor) return image.version[1] < minor;
    return image.version[2] < patch;
}

namespace {

// The parse of one file: the decoder, the image and the way out on a refusal.
struct parse {
    // Both are references, so reads advance the caller's decoder and the results outlive this
    // object.
    save_decoder& d;
    load_image& im;

    // Means something only once header() has read the marker. It then decides which optional
    // fields and blocks are in the file.
    bool newer() const { return im.marker != 0; }
    bool before(int major, int minor, int patch) const { return image_version_before(im, major, minor, patch); }

    // Adds a note and refuses.
    template <typename... Args>
    bool refuse(const char* format, Args... args) {
        char text[160];
        // A format with no arguments is copied as plain text, so it is not scanned for percent
        // signs. The other branch cuts long text to fit the buffer.
        if constexpr (sizeof...(Args) == 0) {
            copy_bounded(text, format, sizeof text);
        } else {
            std::snprintf(text, sizeof text, format, args...);
        }
        // Notes add up: a block can leave a precise one and parse_savefile a general one after it.
        im.notes_shown.emplace_back(text);
        return false;
    }
    // Refuses without a note: a count or index that names nothing here.
    bool bad() {
        // Fails the decoder too, so that the refusal shows in ok() and not only in the return
        // value.
        d.fail();
        return false;
    }
    // The reads return values and no status, so a block reads a run of fields and asks here before
    // relying on them.
    bool ok() const { return !d.failed(); }

    void header();
    bool random_state();
    void options();
    bool messages();
    bool lore();
    bool kinds();
    bool quests();
    bool artifacts();
    bool artifact_names();
    bool player_block();
    bool player_extras();
    bool notes();
    bool read_object(saved_object& out);
    bool pack();
    bool stores();
    bool level();
    bool layer(std::vector<uint8_t>& out, int limit);
    bool level_objects();
    bool level_monsters();
};

// Returns nothing: a file that ends inside the header is caught by the ok() at the end of
// random_state().
void parse::header() {
    im.header_reserved = d.get_u32();
    im.save_time = d.get_u32();
    im.lives = d.get_u16();
    im.save_count = d.get_u16();
    d.skip(4);
    im.marker = d.get_u32();
}

bool parse::random_state() {
    d.skip(2);
    uint16_t index = d.get_u16();
    for (uint32_t& word : im.random.random_table) word = d.get_u32();
    // The index is tested before it is stored, so the image never gets a position outside
    // random_table.
    if (index >= random_table_size) return bad();
    im.random.random_index = index;
    return ok();
}

void parse::options() {
    d.skip(13);
    im.autosave_enabled = d.get_byte();
    im.autosave_frequency = d.get_s16();
    im.options.base_delay_factor = d.get_byte();
    im.options.hitpoint_warning = d.get_byte();
    uint8_t panel = d.get_byte();
    // The byte is consumed for every file, but without the marker the factor copied by
    // start_load_image stays.
    if (newer()) im.options.panel_change_factor = panel;
    d.skip(1);
    uint32_t bits[8], masks[8];
    for (uint32_t& word : bits) word = d.get_u32();
    for (uint32_t& word : masks) word = d.get_u32();
    // An option is taken only if it has a name here and its mask bit is set; otherwise the image
    // keeps its current value. Option 37 is bit 5 of word 1, as 37 / 32 is 1 and 37 % 32 is 5.
    for (int i = 0; i < option_count; i++) {
        uint32_t bit = 1u << (i % 32);
        if (option_names[i] && (masks[i / 32] & bit)) im.options.option_values[i] = (bits[i / 32] & bit) ? 1 : 0;
    }
    uint32_t words[term_window_count], window_masks[term_window_count];
    for (uint32_t& word : words) word = d.get_u32();
    for (uint32_t& word : window_masks) word = d.get_u32();
    for (int w = 0; w < term_window_count; w++) {
        for (int b = 0; b < window_flag_count; b++) {
            uint32_t bit = 1u << b;
            // A flag needs a name here and its bit in both the word and the mask, so bits unknown
            // to this program are not carried over.
            if (window_flag_names[b] && (words[w] & bit) && (window_masks[w] & bit)) im.options.window_flags[w] |= bit;
        }
    }
}

bool parse::messages() {
    uint16_t count = d.get_u16();
    // Tested before the resize, so a damaged count cannot ask for more than saved_message_limit
    // entries.
    if (count > saved_message_limit) return bad();
    im.messages.resize(count);
    for (saved_message& m : im.messages) {
        d.get_string(m.text, saved_message_longest);
        m.type = d.get_u16();
        // Checking inside the loop stops a file that ends early at its first missing message
        // instead of filling the remaining entries.
        if (!ok() || m.type >= message_type_count) return bad();
    }
    return ok();
}

bool parse::lore() {
    uint16_t races = d.get_u16();
    if (!ok()) return false;
    if (races > limits->monster_race_count) return refuse("Too many (%u) monster races!", unsigned{races});
    // Files before 1.1.0 hold one flag word fewer. The last known_flags word then keeps what
    // collect_race_lore put there.
    int words = before(1, 1, 0) ? saved_lore_words - 1 : saved_lore_words;
    im.lore.resize(races);
    for (int r = 0; r < races; r++) {
        // Starts from the race's current record, so whatever the file does not supply keeps its
        // present value.
        collect_race_lore(r, &im.lore[r]);
        race_lore& lore = im.lore[r].lore;
        lore.sightings = d.get_s16();
        lore.deaths = d.get_s16();
        lore.life_kills = d.get_s16();
        lore.total_kills = d.get_s16();
        lore.wake_count = d.get_byte();
        lore.ignore_count = d.get_byte();
        lore.reserved[0] = d.get_byte();
        lore.reserved[1] = d.get_byte();
        lore.gold_drops = d.get_byte();
        lore.item_drops = d.get_byte();
        lore.innate_casts = d.get_byte();
        lore.spell_casts = d.get_byte();
        for (uint8_t& count : lore.blow_counts) count = d.get_byte();
        uint32_t own[saved_lore_words];
        race_flag_words(r, own);
        // Masking with the race's own flags keeps lore from claiming a trait the race does not
        // have: saved 0x0F with own 0x05 gives 0x05. The word is still read in full when nothing
        // of it survives.
        for (int w = 0; w < words; w++) lore.known_flags[w] = d.get_u32() & own[w];
        im.lore[r].population_limit = d.get_byte();
        d.skip(3);
    }
    return ok();
}

bool parse::kinds() {
    uint16_t count = d.get_u16();
    if (!ok()) return false;
    if (count > limits->object_kind_count) return refuse("Too many (%u) object kinds!", unsigned{count});
    im.kinds.resize(count);
    // Tells the user of the image whether the seen values came from the file or are just the zeros
    // set below.
    im.kinds_seen_present = newer();
    for (saved_kind_knowledge& k : im.kinds) {
        // One flag to each of the low four bits: 0x0B gives aware, tried and squelch, but not
        // learned.
        uint8_t bits = d.get_byte();
        k.aware = bits & 1;
        k.tried = (bits >> 1) & 1;
        k.learned = (bits >> 2) & 1;
        k.squelch = (bits >> 3) & 1;
        k.seen = newer() ? d.get_byte() & 1 : 0;
    }
    return ok();
}

bool parse::quests() {
    uint16_t count = d.get_u16();
    if (!ok()) return false;
    // This bound also keeps the loop's writes to quest_levels within saved_quest_count.
    if (count > saved_quest_count) return refuse("Too many (%u) quests!", unsigned{count});
    im.quest_count = count;
    for (int q = 0; q < count; q++) {
        im.quest_levels[q] = d.get_byte();
        d.skip(3);
    }
    return ok();
}

// Overwrites entries of im.artifacts in place, so start_load_image must have sized it to
// artifact_count. Entries at or past the file's count keep the current records. This has to
// precede any block with objects, because read_object takes artifact values from here.
bool parse::artifacts() {
    uint16_t count = d.get_u16();
    d.skip(2);
    if (!ok()) return false;
    if (count > limits->artifact_count) return refuse("Too many (%u) artifacts!", unsigned{count});
    for (int a = 0; a < count; a++) {
        artifact& art = im.artifacts[a];
        // Below first_random_artifact the file has only the created value, and the rest stays as
        // copied from artifact_table. From that index on the whole record is stored.
        if (a < first_random_artifact) {
            art.created = d.get_u32();
            continue;
        }
        art.name = d.get_u16();
        art.text = d.get_u16();
        art.tval = d.get_byte();
        art.sval = d.get_byte();
        art.pval = d.get_s16();
        art.to_h = d.get_s16();
        art.to_d = d.get_s16();
        art.to_a = d.get_s16();
        art.dice_count = d.get_byte();
        art.dice_sides = d.get_byte();
        art.ac = d.get_s16();
        art.weight = d.get_s16();
        art.cost = d.get_s32();
        art.flags1 = d.get_u32();
        art.flags2 = d.get_u32();
        art.flags3 = d.get_u32();
        art.level = d.get_byte();
        art.rarity = d.get_byte();
        // Four bytes with the marker and one without; taking the wrong width would shift every
        // later field.
        art.created = newer() ? d.get_u32() : d.get_byte();
        art.activation = d.get_byte();
        d.skip(4);
    }
    return ok();
}

bool parse::artifact_names() {
    uint16_t count = d.get_u16();
    if (!ok()) return false;
    int expected = random_artifact_count();
    // The count must match exactly, not merely fit, since a surplus or missing name would leave
    // names and random artifacts out of step.
    if (count != expected) {
        // The two notes form one sentence, so their order matters.
        refuse("Number of stored random artifact names (%d) does not", int{count});
        return refuse("match the number of random artifacts in your copy of Cryptward (%d).", expected);
    }
    im.random_artifact_names.resize(count);
    for (std::string& name : im.random_artifact_names) d.get_string(name, saved_artifact_name_longest);
    return ok();
}

// Reads a stretch from the middle of the player block, so player_block() must call it at exactly
// that point. Files without the marker have a fixed 39 bytes here instead.
bool parse::player_extras() {
    if (!newer()) {
        d.skip(39);
        return ok();
    }
    uint8_t levels = d.get_byte();
    if (levels == quality_group_count) {
        im.squelch_levels_present = true;
        for (uint8_t& level : im.squelch_levels) {
            level = d.get_byte();
            if (level >= quality_level_count) return bad();
        }
    } else {
        // With a different number of groups the levels cannot be matched up, so they are passed
        // over and squelch_levels_present is not set.
        d.skip(levels);
    }
    uint16_t egos = d.get_u16();
    for (int i = 0; i < egos && ok(); i++) {
        uint8_t bits = d.get_byte();
        // The byte has already been read, so egos beyond this program's table are dropped without
        // losing the place in the file.
        if (i >= limits->ego_item_count) continue;
        // The bits are added to the flags start_load_image copied, so the file can set a flag here
        // but not clear one.
        im.ego_squelch[i] |= bits & 1;
        im.ego_seen[i] |= bits & 2;
    }
    uint16_t count = d.get_u16();
    if (!ok() || count > autoinscription_max) return bad();
    im.autoinscriptions_present = true;
    im.autoinscriptions.resize(count);
    for (saved_autoinscription& a : im.autoinscriptions) {
        a.kind = d.get_s16();
        d.get_string(a.text, saved_autoinscription_longest);
        // Kind 0 is refused even if it has a record.
        if (!kind_record(a.kind) || a.kind == 0) return bad();
    }
    return ok();
}

bool parse::player_block() {
    player_record& p = im.player;
    d.get_string(im.options.character_name, sizeof im.options.character_name);
    d.get_string(p.cause_of_death, sizeof p.cause_of_death);
    for (char* line : p.history_lines) d.get_string(line, history_line_width);

    p.race_index = d.get_byte();
    p.class_index = d.get_byte();
    p.sex_index = d.get_byte();
    d.skip(1);
    // A sex above 1 is brought down to 1, whereas a race or class without a record refuses the
    // file below.
    if (p.sex_index > 1) p.sex_index = 1;
    p.hit_die_size = d.get_byte();
    d.skip(1);
    if (!ok() || p.race_index >= limits->p_race_count || p.class_index >= limits->p_class_count) return bad();
    p.age_years = d.get_s16();
    p.height_inches = d.get_s16();
    p.weight_pounds = d.get_s16();

    for (int16_t& v : p.stat_peak) v = d.get_s16();
    for (int16_t& v : p.stat_now) v = d.get_s16();
    if (newer()) {
        for (uint16_t& v : p.unarmed_blow_history) v = d.get_u16();
    } else {
        d.skip(24);
    }

    p.gold_pieces = d.get_s32();
    p.peak_experience = d.get_s32();
    p.experience_points = d.get_s32();
    p.experience_remainder = d.get_u16();

    p.character_level = d.get_s16();
    if (!ok() || p.character_level < 1 || p.character_level > player_level_max) return bad();
    p.hit_points_max = d.get_s16();
    p.hit_points_now = d.get_s16();
    p.hit_points_remainder = d.get_u16();
    p.mana_max = d.get_s16();
    p.mana_now = d.get_s16();
    p.mana_remainder = d.get_u16();

    p.highest_level = d.get_s16();
    p.deepest_depth = d.get_s16();
    // Mends values that disagree instead of refusing them: level 20 with a highest level of 18
    // gives 20, and a negative deepest depth becomes 1.
    if (p.highest_level < p.character_level) p.highest_level = p.character_level;
    if (p.deepest_depth < 0) p.deepest_depth = 1;
    // Before 0.6.2 these four bytes are passed over and both gauges keep their starting values.
    // The attuned pair below works likewise before 1.1.0.
    if (before(0, 6, 2)) {
        d.skip(4);
    } else {
        p.combat_gauge = d.get_s16();
        p.spell_gauge = d.get_s16();
    }
    if (before(1, 1, 0)) {
        d.skip(2);
    } else {
        p.attuned_tval = d.get_byte();
        p.attuned_sval = d.get_byte();
    }

    d.skip(2);
    p.social_rank = d.get_s16();
    d.skip(4);

    p.timer_blindness = d.get_s16();
    p.timer_paralysis = d.get_s16();
    p.timer_confusion = d.get_s16();
    p.nourishment = d.get_s16();
    d.skip(4);
    p.energy_store = d.get_s16();
    // The order of the list from saved_player_timers is the order in the file, so rearranging it
    // would mix up the timers.
    for (int16_t* v : saved_player_timers(p)) *v = d.get_s16();

    p.special_attack_flags = d.get_u32();
    d.skip(2);
    p.ability_bytes[ability_black_breath] = d.get_byte();
    p.search_mode_on = d.get_byte();
    d.skip(2);
    p.shape_index = d.get_byte();
    if (!ok() || p.shape_index >= shape_count) return bad();

    im.bones_number = d.get_byte();
    im.level_theft_count = d.get_byte();
    im.monster_trap_count = d.get_byte();
    im.glyph_count = d.get_byte();
    p.themed_level_now = d.get_byte();
    p.themed_levels_seen = d.get_u32();
    // Here the limit itself is a valid number, unlike the shape test above.
    if (!ok() || p.themed_level_now > saved_themed_level_types) return bad();

    if (!player_extras()) return false;

    if (before(0, 5, 3)) {
        d.skip(learned_specialty_max);
        // The slots are emptied explicitly because the image still holds the specialties of the
        // player it was copied from.
        for (uint8_t& s : p.learned_specialties) s = empty_specialty;
    } else {
        for (uint8_t& s : p.learned_specialties) {
            s = d.get_byte();
            if (s >= learned_specialty_numbers && s != empty_specialty) return bad();
        }
    }
    d.skip(2);

    im.flavour_seed = d.get_u32();
    im.town_layout_seed = d.get_u32();

    p.saved_flag_word = d.get_u16();
    p.game_won = d.get_u16();
    p.score_penalty_flags = d.get_u16();
    // Decides in parse_savefile whether a level is expected after the stores.
    p.character_dead = d.get_byte();
    im.level_feeling = d.get_byte();
    im.last_level_turn = d.get_s32();
    im.game_turn = d.get_s32();

    uint16_t rolls = d.get_u16();
    if (!ok()) return false;
    if (rolls > saved_hit_point_rolls) return refuse("Too many (%u) hitpoint entries!", unsigned{rolls});
    // Rolls are indexed by level from 1, so 50 entries fill elements 1 to 50 and element 0 is left
    // alone.
    for (int level = 1; level <= rolls; level++) p.hit_point_rolls[level] = d.get_s16();

    d.skip(8);
    p.spells_worked_bits[0] = d.get_u32();
    p.spells_worked_bits[1] = d.get_u32();
    d.skip(72);
    return ok();
}

bool parse::notes() {
    // Without the marker there is no notes block, so nothing is read and this counts as success.
    if (!newer()) return true;
    im.notes_present = true;
    d.get_string(im.notes_opening_line, 79);
    int32_t count = d.get_s32();
    // The count is signed, and a negative one would become an enormous size in the cast below.
    if (!ok() || count < 0 || count > note_list_size) return bad();
    im.notes.resize(static_cast<size_t>(count));
    for (note_record& note : im.notes) {
        note = note_record{};
        note.turn = d.get_s32();
        note.depth = d.get_s32();
        note.character_level = d.get_s32();
        note.kind = d.get_byte();
        d.get_string(note.text, sizeof note.text);
    }
    return ok();
}

// Decides in read_object whether an object keeps its own bonuses or takes them all from its kind:
// 23 and 30 are in, 24 to 29 are out.
constexpr bool is_wearable_tval(int tval) {
    return (tval >= 16 && tval <= 23) || (tval >= 30 && tval <= 40) || tval == 45;
}

// Reads one object for the pack, a store or the level, then reconciles it with the present
// records. All fields are consumed first, so the later rules cannot disturb the position in the
// file. False means the bytes ran out or an index names no record; other mismatches are adjusted
// and accepted.
bool parse::read_object(saved_object& out) {
    object& o = out.obj;
    o = ::object{};
    o.kind = d.get_s16();
    o.y = d.get_byte();
    o.x = d.get_byte();
    o.tval = d.get_byte();
    o.sval = d.get_byte();
    o.pval = d.get_s16();
    o.discount = d.get_byte();
    o.number = d.get_byte();
    o.weight = d.get_s16();
    o.artifact = d.get_byte();
    o.ego = d.get_byte();
    o.timeout = d.get_s16();
    o.to_h = d.get_s16();
    o.to_d = d.get_s16();
    o.to_a = d.get_s16();
    o.ac = d.get_s16();
    // The saved dice are held aside because the kind normally supplies them; a few egos and
    // enlarged sides use these below.
    uint8_t saved_dd = d.get_byte();
    uint8_t saved_ds = d.get_byte();
    o.ident = d.get_byte();
    o.marked = d.get_byte();
    if (newer()) {
        o.found_depth = d.get_u32();
    } else {
        d.skip(12);
    }
    o.held_monster = d.get_s16();
    o.extra_kind = d.get_byte();
    o.extra_index = d.get_byte();
    o.feeling = d.get_byte();
    d.get_string(out.inscription, saved_inscription_longest);
    if (!ok()) return false;

    // The kind, artifact and ego must name records of this program.
    const object_kind* k = kind_record(o.kind);
    // Kind 0 must not pass, because the pack takes a zero kind to mean an empty slot.
    if (!k || o.kind == 0) return bad();
    if (o.artifact >= limits->artifact_count || o.ego >= limits->ego_item_count) return bad();

    // Base values come from the records as they are now.
    o.tval = k->tval;
    o.sval = k->sval;
    if (k->cost <= 0) o.ident |= ident_broken;
    // Done before the ego is looked up, so the rules below see the new number. It needs no second
    // bounds test, being lower than the 108 just accepted.
    if (o.ego == 108 && o.pval > 1 && o.artifact == 0) o.ego = 107;
    // Other objects take bonuses, armour and dice from the kind and leave here, so none of the ego
    // and artifact rules below apply to them. An artifact keeps its saved weight.
    if (!is_wearable_tval(o.tval)) {
        o.to_h = k->to_h;
        o.to_d = k->to_d;
        o.to_a = k->to_a;
        o.ac = k->ac;
        o.dd = k->dice_count;
        o.ds = k->dice_sides;
        if (o.artifact == 0) o.weight = k->weight;
        return true;
    }
    // A record without a name counts as missing, and the object carries on without that artifact
    // or ego. The artifact is looked up in the image, so random artifacts from this same file are
    // recognised.
    if (o.artifact && !im.artifacts[o.artifact].name) o.artifact = 0;
    if (o.ego && !ego_item_table[o.ego].name) o.ego = 0;
    int e = o.ego;
    // These two egos keep the saved dice and also the saved armour value, which only the other
    // branch replaces.
    if (e == 126 || e == 127) {
        o.dd = saved_dd;
        o.ds = saved_ds;
    } else {
        o.ac = k->ac;
        o.dd = k->dice_count;
        o.ds = k->dice_sides;
    }
    if (e == 77) o.dd = saved_dd;
    // The 5 is added to the kind's value, not the saved one, so it does not grow with each save
    // and load: a kind with 12 gives 17 every time.
    if (e == 10) o.ac = static_cast<int16_t>(o.ac + 5);
    if (e == 0) o.weight = k->weight;
    // Larger saved sides survive if the dice count agrees. With a kind of 2d5, a saved 2d7 stays
    // 2d7, but a saved 3d7 becomes 2d5.
    if (o.ds < saved_ds && o.dd == saved_dd) o.ds = saved_ds;
    // Comes after the kind and ego rules because the artifact's values replace theirs.
    if (o.artifact) {
        const artifact& a = im.artifacts[o.artifact];
        o.pval = a.pval;
        o.ac = a.ac;
        o.dd = a.dice_count;
        o.ds = a.dice_sides;
        o.weight = a.weight;
        if (a.cost == 0) o.ident |= ident_broken;
        if (a.activation) {
            o.extra_kind = 255;
            o.extra_index = a.activation;
        }
    }
    if (e) {
        const ego_item& ego = ego_item_table[e];
        if (ego.cost == 0) o.ident |= ident_broken;
        // An ego with any of the low 13 bits of flags1 set must not have a pval of zero, so it
        // gets 1.
        if ((ego.flags1 & 0x1FFF) && o.pval == 0) o.pval = 1;
    }
    return true;
}

// Reads slot number and object pairs until the number 0xFFFF. Counts and carried weight are
// rebuilt from the objects, so they start from zero instead of the copied player's values.
bool parse::pack() {
    int pack_count = 0;
    player_record& p = im.player;
    p.pack_count = p.equipment_count = 0;
    p.carried_weight = 0;
    for (saved_object& slot : im.inventory) slot = saved_object{};
    for (;;) {
        uint16_t n = d.get_u16();
        if (!ok()) return false;
        if (n == 0xFFFF) return true;
        saved_object item;
        if (!read_object(item)) return false;
        int slot;
        if (n >= slot_weapon) {
            // Worn items keep their saved slot, which must exist and still be empty. A nonzero
            // kind shows that an earlier entry took it.
            if (n == slot_unused || n >= inventory_size || im.inventory[n].obj.kind) return bad();
            slot = n;
            p.equipment_count++;
        } else {
            if (pack_count == pack_slot_count) return refuse("Too many items in the inventory!");
            // Pack items are renumbered in file order, closing gaps: saved slots 0, 2 and 5 become
            // 0, 1 and 2.
            slot = pack_count++;
            p.pack_count++;
        }
        // Weight counts the whole stack, so five items of weight 10 add 50.
        p.carried_weight = static_cast<int16_t>(p.carried_weight + item.obj.number * item.obj.weight);
        im.inventory[slot] = std::move(item);
    }
}

bool parse::stores() {
    uint16_t count = d.get_u16();
    if (!ok() || count > saved_store_count) return bad();
    im.store_count = count;
    for (int s = 0; s < count; s++) {
        saved_store& st = im.stores[s];
        st = saved_store{};
        st.record.closed_until = d.get_s32();
        st.record.insult_count = d.get_s16();
        st.record.owner = d.get_byte();
        int stored = d.get_byte();
        st.record.good_buys = d.get_s16();
        st.record.bad_buys = d.get_s16();
        if (!ok() || st.record.owner >= limits->owners_per_store) return bad();
        for (int i = 0; i < stored; i++) {
            saved_object item;
            if (!read_object(item)) return false;
            // Items beyond store_stock_size are dropped only after being read, since the next
            // store begins behind them.
            if (st.record.stock_count < store_stock_size) st.stock[st.record.stock_count++] = std::move(item);
        }
    }
    return ok();
}

// Expands pairs of run length and value into one byte per grid: (200, 1) then (100, 0) fills 200
// grids with 1 and the next 100 with 0. The runs must end exactly at level_grid_count. A limit of
// 256 accepts every byte value.
bool parse::layer(std::vector<uint8_t>& out, int limit) {
    out.assign(level_grid_count, 0);
    int filled = 0;
    while (filled < level_grid_count) {
        int count = d.get_byte();
        uint8_t value = d.get_byte();
        // A run that would spill over is refused before the memset. A zero length makes no
        // progress, so it is the ok() test that ends the loop when the bytes run out.
        if (!ok() || filled + count > level_grid_count || value >= limit) return bad();
        std::memset(out.data() + filled, value, static_cast<size_t>(count));
        filled += count;
    }
    return true;
}

bool parse::level_objects() {
    uint16_t end = d.get_u16();
    if (!ok()) return false;
    if (end >= limits->level_object_max) return refuse("Too many (%d) object entries!", int{end});
    // The stored number is one more than the count: 6 means five objects, and both 0 and 1 mean
    // none.
    im.level_objects.resize(end > 1 ? end - 1 : 0);
    for (saved_object& item : im.level_objects) {
        if (!read_object(item)) return false;
        if (item.obj.held_monster < 0) return bad();
        // Only objects lying on the floor need a valid grid. Whether a carrier exists is settled
        // in level_monsters(), once the number of monsters is known.
        if (!item.obj.held_monster && !grid_on_level(item.obj.y, item.obj.x)) return bad();
    }
    return true;
}

bool parse::level_monsters() {
    uint16_t end = d.get_u16();
    if (!ok()) return false;
    if (end >= limits->level_monster_max) return refuse("Too many (%d) monster entries!", int{end});
    im.level_monsters.resize(end > 1 ? end - 1 : 0);
    std::vector<uint8_t> taken(level_grid_count, 0);
    // The player's grid counts as occupied from the start. Its coordinates index this vector, so
    // level() must have checked them already.
    taken[layer_index(im.player_row, im.player_column)] = 1;
    int number = 0;
    for (monster& m : im.level_monsters) {
        m = monster{};
        m.race = d.get_s16();
        m.row = d.get_byte();
        m.column = d.get_byte();
        m.hit_points = d.get_s16();
        m.max_hit_points = d.get_s16();
        m.sleep_counter = d.get_s16();
        m.current_speed = d.get_byte();
        m.energy = d.get_byte();
        m.stun_counter = d.get_byte();
        m.confusion_counter = d.get_byte();
        m.fear_counter = d.get_byte();
        m.hold_counter = d.get_byte();
        m.black_breath_counter = d.get_byte();
        m.learned_weaknesses = d.get_u32();
        d.skip(4);
        m.harass_allowance = d.get_byte();
        m.current_mana = d.get_byte();
        d.skip(2);
        number++;
        if (!ok()) return false;
        // A race this program does not have is left out, with what it carries.
        if (m.race <= 0 || m.race >= limits->monster_race_count) {
            // The blank entry stays in the vector, because held_monster counts by position:
            // dropping monster 2 must not turn monster 3 into monster 2.
            m = monster{};
            continue;
        }
        // The grid test comes first, since an index made from coordinates off the level could fall
        // outside taken. A second monster on the same grid is refused.
        if (!grid_on_level(m.row, m.column) || taken[layer_index(m.row, m.column)])
            return refuse("Cannot place monster %d", number);
        taken[layer_index(m.row, m.column)] = 1;
    }
    // Each carried object names a saved monster that is kept, or goes with a dropped one.
    for (const saved_object& item : im.level_objects)
        if (item.obj.held_monster > static_cast<int>(im.level_monsters.size())) return bad();
    return true;
}

// Checks depth, size and player position before storing them, then reads the layers, objects and
// monsters in file order. Objects precede monsters, whose method finishes the check on carried
// objects.
bool parse::level() {
    im.level_present = true;
    int16_t depth = d.get_s16();
    d.skip(2);
    int16_t row = d.get_s16();
    int16_t column = d.get_s16();
    int16_t height = d.get_s16();
    int16_t width = d.get_s16();
    d.skip(4);
    if (!ok()) return false;
    if (depth < 0 || depth > max_alloc_level) return refuse("Ignoring illegal dungeon depth (%d)", int{depth});
    // Only the one fixed size is accepted, as every layer is expanded to level_grid_count.
    if (height != level_height || width != level_width)
        return refuse("Ignoring illegal dungeon size (%d,%d).", int{width}, int{height});
    if (column < 0 || column >= level_width || row < 0 || row >= level_height)
        return refuse("Ignoring illegal player location (%d,%d).", int{column}, int{row});
    im.depth = depth;
    im.player_row = row;
    im.player_column = column;

    if (!layer(im.flags, 256)) return false;
    // Only the low four flag bits are taken from the file: 0x93 becomes 0x03.
    for (uint8_t& f : im.flags) f &= 0x0F;
    im.traps_present = newer();
    // Files without the marker have no trap layer, so reading one would swallow the features.
    if (newer() && !layer(im.traps, 256)) return false;
    if (!layer(im.features, limits->terrain_count)) return false;
    if (!level_objects() || !level_monsters()) return false;

    std::string ghost;
    // The name and the bytes after it are read only to get past them; nothing of them reaches the
    // image.
    d.get_string(ghost, ghost_placeholder_name_size - 1);
    d.skip(ghost_placeholder_bytes);
    return ok();
}

}  // namespace

// Fills the image with the program's current state, so anything a file lacks or the parse passes
// over keeps that value. It also sizes the artifact and ego vectors, which the parse indexes
// without growing them.
void start_load_image(load_image& image) {
    image.options = *options;
    image.autosave_enabled = autosave_enabled;
    image.autosave_frequency = autosave_frequency;
    image.random = random_state;
    image.player = *player;
    image.artifacts.assign(artifact_table, artifact_table + limits->artifact_count);
    image.ego_squelch.resize(limits->ego_item_count);
    image.ego_seen.resize(limits->ego_item_count);
    for (int i = 0; i < limits->ego_item_count; i++) {
        image.ego_squelch[i] = ego_item_table[i].squelch;
        image.ego_seen[i] = ego_item_table[i].seen;
    }
}

bool read_save_prefix(const uint8_t* plain, size_t size, load_image& image) {
    // Covers both copies below and also the subtraction in parse_savefile, where a smaller size
    // would wrap round to a huge one.
    if (size < save_prefix_and_version_bytes + save_checksum_bytes) return false;
    std::memcpy(image.format, plain, 4);
    std::memcpy(image.version, plain + save_plain_bytes + 12, 4);
    // Version 0.0 is treated as 0.2, keeping its patch number, so later version tests see 0.2.
    if (image.version[0] == 0 && image.version[1] == 0) image.version[1] = 2;
    // The swap must precede the next test: 5.2 becomes 2.5 and stays so, while in the other order
    // it would end as 1.2.
    if (image.format[0] == 5 && image.format[1] == 2) {
        image.format[0] = 2;
        image.format[1] = 5;
    }
    if (image.format[0] > 2) image.format[0] = 1;
    return true;
}

// Runs the blocks in file order, which cannot be changed. Expects read_save_prefix to have
// accepted the same bytes. The checksums at the end are kept out of the decoder's range.
bool parse_savefile(const uint8_t* plain, size_t size, load_image& image) {
    save_decoder d(plain, size - save_checksum_bytes, save_plain_bytes);
    parse p{d, image};
    p.header();
    if (!p.random_state()) return false;
    p.options();
    if (!p.messages() || !p.lore() || !p.kinds() || !p.quests() || !p.artifacts() || !p.artifact_names()) return false;
    if (!p.player_block()) return false;
    // Adds a general note after whatever the block itself reported, so a failure by bad(), which
    // is silent, still gets a message.
    if (!p.notes()) return p.refuse("Unable to read notes");
    if (!p.pack()) return p.refuse("Unable to read inventory");
    if (!p.stores()) return false;
    // For a dead character no level is parsed, and the end test below then expects the file to
    // stop after the stores.
    if (!image.player.character_dead) {
        image.notes_shown.emplace_back("Restoring Dungeon...");
        if (!p.level()) return p.refuse("Error reading dungeon data");
    }
    // The blocks must end exactly where the two sums begin.
    return d.at_end();
}
