/*
 * Converts a savefile between its stored and plain bytes and finds where each part of the plain
 * bytes lies. In the stored form each byte after the first four is XORed with the stored byte
 * before it. map_savefile hands the plain bytes to a walker, which moves one offset through the
 * stream in file order, noting block starts, record starts and each count or index with its limit.
 * A caller can decode a file, change a value at a mapped offset and encode it again. The skips in
 * the walker must match the file layout exactly, since one wrong width shifts everything after it.
 */
#include "save_map.h"

#include <cstring>

#include "data/records.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "objects/autoinscriptions.h"
#include "screens/notes.h"

// The first four bytes stay as they are and byte 3 seeds the chain. With seed 0x10, stored bytes
// 0x31 and 0x33 decode to 0x21 and 0x02. The previous byte is the stored one, not the decoded one.
// A file of four bytes or fewer comes back unchanged.
bytes decode_plain(const bytes& file) {
    bytes plain(file);
    uint8_t previous = file.size() > 3 ? file[3] : 0;
    for (size_t i = 4; i < file.size(); i++) {
        plain[i] = file[i] ^ previous;
        previous = file[i];
    }
    return plain;
}

// Reverses decode_plain. The first sum adds the plain bytes from offset 4 up to the last eight and
// is set before chaining, so it is chained like any other data. With resum off the last eight
// bytes are chained as given, which lets a caller keep wrong sums.
bytes encode_chained(const bytes& plain_in, bool resum) {
    bytes plain(plain_in);
    // In a stream of 12 bytes the first sum covers nothing and is 0; it sits at 8 minus 4, offset
    // 4, and the second sum at 8.
    if (resum && plain.size() >= 12) {
        uint32_t sum = 0;
        for (size_t i = 4; i < plain.size() - 8; i++) sum += plain[i];
        set_plain_value(plain, plain.size() - 8, 4, sum);
    }
    bytes file(plain);
    uint8_t previous = plain.size() > 3 ? plain[3] : 0;
    uint32_t stored_sum = 0;
    for (size_t i = 4; i < plain.size(); i++) {
        // This sum depends on the chained bytes, the first sum's included, so it can only be known
        // once the loop gets here.
        if (resum && i == plain.size() - 4) {
            // The second sum covers the stored bytes up to here; store it plain-chained too.
            bytes sum(4);
            for (int b = 0; b < 4; b++) sum[b] = static_cast<uint8_t>(stored_sum >> (8 * b));
            for (int b = 0; b < 4; b++) {
                file[i + b] = sum[b] ^ previous;
                previous = file[i + b];
            }
            break;
        }
        file[i] = plain[i] ^ previous;
        previous = file[i];
        stored_sum += file[i];
    }
    return file;
}

// Bytes past the end read as 0, so a cut-off stream gives a small value and no access outside the
// vector. Bytes 0x34, 0x12 with width 2 give 0x1234.
uint32_t plain_value(const bytes& plain, size_t offset, int width) {
    uint32_t v = 0;
    for (int b = 0; b < width && offset + b < plain.size(); b++) v |= static_cast<uint32_t>(plain[offset + b]) << (8 * b);
    return v;
}

// Bytes that would fall past the end are dropped; the stream never grows.
void set_plain_value(bytes& plain, size_t offset, int width, uint32_t value) {
    for (int b = 0; b < width && offset + b < plain.size(); b++) plain[offset + b] = static_cast<uint8_t>(value >> (8 * b));
}

namespace {

// Holds references only, so the bytes and the map must outlive it. The offset starts at 4, behind
// the unchained prefix.
struct walker {
    const bytes& p;
    save_map& m;
    size_t at = 4;

    // The offset moves on even past the end, which is why loops also compare it with the size.
    uint32_t take(int width) {
        uint32_t v = plain_value(p, at, width);
        at += static_cast<size_t>(width);
        return v;
    }
    // Notes the offset before reading moves it. The limit is only recorded, not checked against
    // the value.
    uint32_t field(int width, long limit, const std::string& name) {
        m.fields.push_back({at, width, limit, name});
        return take(width);
    }
    // Steps over the closing zero byte as well, so an empty string takes one byte.
    void string() {
        while (at < p.size() && p[at]) at++;
        at++;
    }
    // A record has 37 fixed bytes and then its inscription: the kind is at 0, the artifact at 12,
    // the ego at 13 and the holder at 32.
    void object() {
        m.object_starts.push_back(at);
        field(2, limits->object_kind_count - 1, "object kind");
        at += 4;  // y, x, tval, sval
        at += 2;  // pval
        at += 2;  // discount, number
        at += 2;  // weight
        field(1, limits->artifact_count - 1, "object artifact");
        field(1, limits->ego_item_count - 1, "object ego");
        at += 10 + 2 + 2 + 4;  // timeout, bonuses, ac; dice; ident, marked; found depth
        field(2, limits->level_monster_max - 1, "object holder");
        at += 3;
        string();
    }
    // Reads pairs of run length and value until the runs cover 66 * 198 = 13068 grids. A layer of
    // one value needs 52 pairs, 51 runs of 255 and one of 63. A run of 0 adds no grids, so the
    // size check is what ends the loop on bad data.
    void layer(const char* name, long value_limit) {
        int filled = 0;
        while (filled < 66 * 198 && at < p.size()) {
            filled += static_cast<int>(field(1, 255, std::string(name) + " run"));
            field(1, value_limit, std::string(name) + " value");
        }
    }

    void walk() {
        at += 20;  // header
        at += 2;
        field(2, 62, "random index");
        at += 63 * 4;
        at += 20 + 128;  // options
        // All parts before this have fixed sizes, so the messages block begins at offset 428.
        m.messages = at;
        uint32_t n = field(2, 2047, "message count");
        for (uint32_t i = 0; i < n && at < p.size(); i++) {
            string();
            field(2, message_type_count - 1, "message type");
        }
        m.lore = at;
        n = field(2, limits->monster_race_count, "lore count");
        at += n * (8 + 12 + 28 + 4);
        m.kinds = at;
        n = field(2, limits->object_kind_count, "kind count");
        at += n * 2;
        m.quests = at;
        n = field(2, 4, "quest count");
        at += n * 4;
        m.artifacts = at;
        n = field(2, limits->artifact_count, "artifact count");
        at += 2;
        // Artifacts from 210 on are stored as whole records, the others as 4 bytes: 212 artifacts
        // take 840 + 94 = 934 bytes.
        for (uint32_t a = 0; a < n; a++) at += a < 210 ? 4 : 47;
        m.artifact_names = at;
        n = field(2, limits->artifact_count > 210 ? limits->artifact_count - 210 : 0, "artifact name count");
        for (uint32_t i = 0; i < n; i++) string();

        m.player = at;
        for (int i = 0; i < 6; i++) string();
        m.player_fixed = at;
        field(1, limits->p_race_count - 1, "race");
        field(1, limits->p_class_count - 1, "class");
        at += 4 + 6 + 24 + 24 + 14;
        field(2, 50, "character level");
        at += 12 + 4 + 4 + 2 + 8 + 8 + 6 + 50 + 4 + 2 + 2 + 2;
        field(1, 11, "shape");
        at += 4;
        field(1, 6, "themed level");
        at += 4;
        m.extras = at;
        n = field(1, 19, "squelch level count");
        for (uint32_t i = 0; i < n; i++) field(1, 5, "squelch level");
        n = field(2, 65535, "ego count");
        at += n;
        n = field(2, autoinscription_max, "autoinscription count");
        for (uint32_t i = 0; i < n; i++) {
            field(2, limits->object_kind_count - 1, "autoinscription kind");
            string();
        }
        m.specialties = at;
        for (int i = 0; i < 10; i++) field(1, 127, "specialty");
        at += 2;
        m.seeds = at;
        at += 8 + 6 + 2 + 8;
        m.hit_points = at;
        n = field(2, 50, "hit point count");
        at += n * 2 + 16 + 8 + 64;

        m.notes = at;
        string();
        n = field(4, note_list_size, "note count");
        for (uint32_t i = 0; i < n; i++) {
            at += 13;
            string();
        }
        m.pack = at;
        for (;;) {
            uint32_t slot = field(2, 46, "pack slot");
            // 0xFFFF closes the pack. It is recorded as a field too, so the last pack slot entry
            // is the end mark and not an object.
            if (slot == 0xFFFF || at >= p.size()) break;
            object();
        }
        m.stores = at;
        n = field(2, 9, "store count");
        for (uint32_t s = 0; s < n; s++) {
            at += 6;
            field(1, limits->owners_per_store - 1, "store owner");
            uint32_t stock = field(1, 24, "stock count");
            at += 4;
            for (uint32_t i = 0; i < stock; i++) object();
        }
        m.stores_end = at;
        m.sums = p.size() - 8;
        // The block offsets below then keep 0, which tells a caller that there is no level.
        if (at >= m.sums) return;  // a dead character's file ends here
        m.level = at;
        field(2, 127, "depth");
        at += 2;
        field(2, 65, "player row");
        field(2, 197, "player column");
        field(2, 66, "level height");
        field(2, 198, "level width");
        at += 4;
        m.layers = at;
        layer("flags", 255);
        layer("traps", 255);
        layer("features", limits->terrain_count - 1);
        m.objects = at;
        n = field(2, limits->level_object_max - 1, "object count");
        // The count is one past the last slot and slot 0 is not stored, so a count of 25 means 24
        // records. Monsters below follow the same rule, at 29 bytes each.
        for (uint32_t i = 1; i < n; i++) object();
        m.monsters = at;
        n = field(2, limits->level_monster_max - 1, "monster count");
        for (uint32_t i = 1; i < n; i++) {
            m.monster_starts.push_back(at);
            field(2, limits->monster_race_count - 1, "monster race");
            field(1, 65, "monster row");
            field(1, 197, "monster column");
            at += 25;
        }
        m.ghost = at;
    }
};

}  // namespace

save_map map_savefile(const bytes& plain) {
    save_map m;
    walker{plain, m}.walk();
    return m;
}
