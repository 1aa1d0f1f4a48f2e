/*
 * Checks the binary caches of the data files, from single bytes up to whole loads. The layout
 * tests encode a header and one record of each kind, compare all bytes and decode the records
 * again. The loading tests run the loaders on a test_library, where texts lie in edit and caches
 * in data, and then look at the tables, the warnings and the files. File times show what was
 * rebuilt: age_files gives every cache time 20 and rebuilt_caches lists those that have since
 * changed. Between two loads release_data_files drops the loaded data, so the second load has to
 * fetch it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/player_records.h"
#include "data/record_cache.h"
#include "support/data_file.h"
#include "support/test_library.h"

namespace {

using byte_map = std::map<int, uint8_t>;

TEST(CacheHeader, IsWrittenLittleEndianWithZeroReservedWords) {
    data_file_header h;
    // The bytes of both numbers differ from each other, so a swapped byte order or swapped fields
    // cannot pass.
    set_up_data_header(&h, 0x0102, 0x0304);
    h.name_size = 0x05060708;
    h.text_size = 9;
    uint8_t parser_place;
    h.records = &parser_place;  // in-memory places never reach the file
    h.names = reinterpret_cast<char*>(&parser_place);
    h.record_parser = parse_terrain_line;
    uint8_t out[raw_header_bytes];
    // A byte the encoder forgets stays 0xAA and fails the comparison, where a zeroed buffer would
    // hide it.
    std::memset(out, 0xAA, sizeof out);
    encode_raw_header(&h, out);
    // The header also stores the size of all records together: 258 * 772 = 199176, or 0x00030A08,
    // written as 08 0A 03 00.
    const uint32_t records = 0x0102u * 0x0304u;
    // In order: the version in 4 bytes, the record count and the record size in 2 each, then the
    // header size, the size of all records, the name size and the text size in 4 each.
    const uint8_t given[] = {1, 1, 0, 0, 0x02, 0x01, 0x04, 0x03, 52, 0, 0, 0,
                             uint8_t(records), uint8_t(records >> 8), uint8_t(records >> 16),
                             uint8_t(records >> 24), 0x08, 0x07, 0x06, 0x05, 9, 0, 0, 0};
    std::vector<uint8_t> expected(raw_header_bytes, 0);
    std::copy(std::begin(given), std::end(given), expected.begin());
    EXPECT_EQ(std::vector<uint8_t>(out, out + sizeof out), expected);
}

// One record of each file: the fields set in memory and the bytes they must give in the cache;
// every byte not listed must be zero.
struct record_case {
    int kind;
    // Gets a zeroed buffer of the record size and must cast it to the record type that belongs to
    // kind.
    std::function<void(void*)> fill;
    // Maps a byte position in the cached record to its value.
    byte_map bytes;
};

std::vector<record_case> record_cases() {
    return {
        {data_limits,
         [](void* p) {
             // The four bytes of the text size differ, so they must appear as 4, 3, 2, 1 at
             // positions 0 to 3.
             auto* r = static_cast<limits_record*>(p);
             r->text_size = 0x01020304;
             r->name_size = 0x0A0B;
             r->terrain_count = 0x1112;
             r->level_monster_max = 0x2122;
         },
         {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0x0B}, {5, 0x0A}, {8, 0x12}, {9, 0x11}, {38, 0x22}, {39, 0x21}}},
        {data_terrain,
         [](void* p) {
             auto* r = static_cast<terrain*>(p);
             r->name = 0x0102;
             r->text = 7;
             r->mimic = 3;
             r->default_attr = 4;
             r->display_char = '#';
         },
         {{0, 2}, {1, 1}, {4, 7}, {8, 3}, {12, 4}, {15, '#'}}},
        {data_object,
         [](void* p) {
             // Negative numbers are stored in two's complement: a pval of -2 is 0xFFFE, giving FE
             // at 10 and FF at 11.
             auto* r = static_cast<object_kind*>(p);
             r->name = 1;
             r->pval = -2;
             r->cost = 0x01020304;
             r->flags3 = 0x80000001;
             r->alloc_level[3] = 9;
             r->alloc_rarity[0] = 5;
             r->level = 6;
             r->flavor_index = 0x0201;
             r->seen = 1;
         },
         {{0, 1}, {10, 0xFE}, {11, 0xFF}, {24, 4}, {25, 3}, {26, 2}, {27, 1}, {36, 1}, {39, 0x80},
          {43, 9}, {44, 5}, {48, 6}, {54, 1}, {55, 2}, {61, 1}}},
        {data_artifact,
         [](void* p) {
             auto* r = static_cast<artifact*>(p);
             r->tval = 23;
             r->weight = 0x0102;
             r->level = 40;
             r->rarity = 3;
             r->created = 0x0A0B0C0D;
             r->set_bonus_active = 1;
         },
         {{8, 23}, {22, 2}, {23, 1}, {40, 40}, {41, 3}, {44, 0x0D}, {45, 0x0C}, {46, 0x0B}, {47, 0x0A}, {50, 1}}},
        {data_set_item,
         [](void* p) {
             // Elements start at byte 12 and take 20 bytes each, so element 1 begins at 32 and
             // element 5 at 112. The value of 0x0100 puts its 1 in the second byte of flags2.
             auto* r = static_cast<set_item*>(p);
             r->item_count = 2;
             r->elements[0].artifact = 4;
             r->elements[1].flags2 = 0x0100;
             r->elements[5].value = -1;
         },
         {{8, 2}, {12, 4}, {32 + 8 + 1, 1}, {112 + 16, 0xFF}, {112 + 17, 0xFF}}},
        {data_ego_item,
         [](void* p) {
             auto* r = static_cast<ego_item*>(p);
             r->rating = 1;
             r->max_pval = 2;
             r->cost = 300;
             r->flags1 = 0x10;
             r->tval[2] = 36;
             r->max_sval[0] = 99;
             r->squelch = 1;
         },
         {{8, 1}, {14, 2}, {16, 300 & 0xFF}, {17, 1}, {20, 0x10}, {34, 36}, {38, 99}, {43, 1}}},
        {data_monster,
         [](void* p) {
             // Only the top byte of exp is set, so a 1 at position 19 shows that the field covers
             // 16 to 19 with its low byte first.
             auto* r = static_cast<monster_race*>(p);
             r->ac = 0x0102;
             r->exp = 0x01000000;
             r->spell_freq = 25;
             r->spells4 = 2;
             r->blows[3].sides = 8;
             r->level = 12;
             r->spell_power = 5;
         },
         {{10, 2}, {11, 1}, {19, 1}, {21, 25}, {48, 2}, {67, 8}, {68, 12}, {76, 5}}},
        {data_vault,
         [](void* p) {
             // The text offset starts at 4 and 0x00010000 sets its third byte, at 6. A level of
             // 128 needs all eight bits of its byte.
             auto* r = static_cast<vault*>(p);
             r->text = 0x00010000;
             r->type = 7;
             r->max_level = 128;
         },
         {{6, 1}, {8, 7}, {13, 128}}},
        {data_p_hist,
         [](void* p) {
             auto* r = static_cast<p_hist*>(p);
             r->text = 3;
             r->roll = 100;
             r->social_bonus = 50;
         },
         {{4, 3}, {8, 100}, {11, 50}}},
        {data_p_race,
         [](void* p) {
             // The six stats take two bytes each from position 8, so the last is at 18 and 19,
             // where -3 reads FD FF. In the class choices the lowest and the highest bit are set,
             // one in each byte.
             auto* r = static_cast<p_race*>(p);
             r->stat_adj[5] = -3;
             r->skills[0] = 0x0102;
             r->skill_gains[7] = 9;
             r->female_weight_range = 0x0304;
             r->infravision = 4;
             r->class_choices = 0x8001;
             r->history_chart = 2;
             r->specials = 0x40000000;
         },
         {{18, 0xFD}, {19, 0xFF}, {20, 2}, {21, 1}, {50, 9}, {68, 4}, {69, 3}, {70, 4}, {72, 1}, {73, 0x80},
          {74, 2}, {91, 0x40}}},
        {data_p_class,
         [](void* p) {
             // Title offsets take four bytes each from position 4, so the tenth starts at 4 + 9 *
             // 4 = 40.
             auto* r = static_cast<p_class*>(p);
             r->titles[9] = 5;
             r->hit_die = 0x0102;
             r->sense_base = 0x0A000000;
             r->start_items[3].max = 9;
             r->specialties[14] = 255;
             r->weapon_max_bonus = 7;
         },
         {{40, 5}, {88, 2}, {89, 1}, {95, 0x0A}, {115, 9}, {130, 255}, {139, 7}}},
        {data_flavor,
         [](void* p) {
             auto* r = static_cast<flavor*>(p);
             r->text = 2;
             r->sval = 255;
             r->display_char = '!';
         },
         {{0, 2}, {5, 255}, {9, '!'}}},
        {data_p_chest,
         [](void* p) {
             // All 25 kinds come before the 25 weights, so the last weight is at 25 + 24 = 49 and
             // the count follows at 50.
             auto* r = static_cast<p_chest*>(p);
             r->tvals[0] = 39;
             r->weights[24] = 10;
             r->count = 2;
         },
         {{0, 39}, {49, 10}, {50, 2}}},
        {data_p_magic,
         [](void* p) {
             // Spells start at byte 20 and take 8 bytes each: spell 1 begins at 28, and the energy
             // class of spell 63 is at 20 + 504 + 6 = 530.
             auto* r = static_cast<p_magic*>(p);
             r->book_tval = 90;
             r->spell_weight_divisor = 0x0102;
             r->book_starts[11] = 3;
             r->spells[1].spell_number = 286;
             r->spells[63].energy_class = 2;
         },
         {{0, 90}, {6, 2}, {7, 1}, {19, 3}, {28, 286 & 0xFF}, {29, 1}, {20 + 8 * 63 + 6, 2}}},
        {data_cost_adj, [](void* p) { *static_cast<uint8_t*>(p) = 120; }, {{0, 120}}},
        {data_shop_own,
         [](void* p) {
             // A purse of -200 is 0xFF38 in 16 bits, so 38 comes before FF.
             auto* r = static_cast<shop_own*>(p);
             r->name = 1;
             r->purse = -200;
             r->final_greed = 108;
             r->insult_limit = 12;
             r->owner_race = 3;
         },
         {{0, 1}, {8, 0x38}, {9, 0xFF}, {16, 108}, {21, 12}, {22, 3}}},
    };
}

TEST(CacheRecords, EachKindIsWrittenInItsByteLayoutAndReadBack) {
    for (const record_case& c : record_cases()) {
        const data_file_kind& kind = data_file_kinds[c.kind];
        // The two fills differ on purpose: unset fields start as zero in memory, while bytes the
        // encoder skips remain 0xAA in the output.
        std::vector<uint8_t> memory(kind.record_size, 0), out(kind.record_size, 0xAA);
        c.fill(memory.data());
        encode_raw_record(c.kind, memory.data(), out.data());
        std::vector<uint8_t> expected(kind.record_size, 0);
        for (auto [at, value] : c.bytes) expected[at] = value;
        EXPECT_EQ(out, expected) << kind.name;

        std::vector<uint8_t> back(kind.record_size, 0);
        decode_raw_record(c.kind, out.data(), back.data());
        // This compares whole records, including any padding between fields. Both buffers began as
        // zero, so padding that is left alone matches.
        EXPECT_EQ(back, memory) << kind.name;
    }
}

// ---- Loading through caches ------------------------------------------------------------

void load_every_file() {
    // Limits come first because the record counts of the later files depend on them. The warning
    // test also relies on terrain being second.
    int (*const loaders[])() = {load_limits_data,   load_terrain_data, load_object_kind_data, load_artifact_data,
                                load_set_item_data, load_ego_item_data, load_monster_race_data, load_vault_data,
                                load_p_hist_data,   load_p_race_data,  load_p_class_data,    load_flavor_data,
                                load_p_chest_data,  load_p_magic_data, load_cost_adj_data,   load_shop_own_data};
    // A failed ASSERT leaves only this function, so the calling test still runs on and may report
    // further failures.
    for (auto* load : loaders) ASSERT_EQ(load(), 0);
}

std::string cache_of(const test_library& lib, int kind) {
    return lib.path(std::string("data/") + data_file_kinds[kind].name + ".raw");
}
std::string text_of(const test_library& lib, int kind) {
    return lib.path(std::string("edit/") + data_file_kinds[kind].name + ".txt");
}

// Texts dated 10, caches dated 20: a later rebuild shows as a cache that is no longer 20.
void age_files(const test_library& lib) {
    for (int k = 0; k < data_file_kind_count; k++) {
        // The text must be older than its cache, or the next load would rebuild the cache for its
        // age.
        set_file_time(text_of(lib, k), 10);
        set_file_time(cache_of(lib, k), 20);
    }
}

// Useful only after age_files. The kinds come out in rising order, so tests can compare the result
// with a plain list.
std::vector<int> rebuilt_caches(const test_library& lib) {
    std::vector<int> rebuilt;
    for (int k = 0; k < data_file_kind_count; k++)
        if (get_file_time(cache_of(lib, k)) != 20) rebuilt.push_back(k);
    return rebuilt;
}

TEST(CacheLoading, FirstStartWritesEveryCacheAndTheSecondReadsOnlyCaches) {
    test_library lib;
    load_every_file();
    EXPECT_EQ(std::string(get_record_name(data_terrain, terrain_table[2].name)), "secret door");
    EXPECT_EQ(terrain_table[2].mimic, 3);
    for (int k = 0; k < data_file_kind_count; k++) EXPECT_TRUE(std::filesystem::exists(cache_of(lib, k))) << k;
    // Buffers read from a cache are exactly its sizes.
    uint32_t names = data_file_headers[data_terrain].name_size;
    // The file consists of the header, the records, the names and the texts, with nothing between
    // them or after them.
    EXPECT_EQ(std::filesystem::file_size(cache_of(lib, data_terrain)),
              raw_header_bytes + 96 * 16 + names + data_file_headers[data_terrain].text_size);
    // Kept for comparison, to show that the second load leaves this cache as it was.
    std::string object_cache = lib.read("data/object.raw");

    release_data_files();
    // Without the texts nothing can be parsed, so a second load that succeeds must have taken its
    // data from the caches.
    std::filesystem::remove_all(lib.path("edit"));
    load_every_file();
    EXPECT_EQ(std::string(get_record_name(data_terrain, terrain_table[2].name)), "secret door");
    EXPECT_EQ(std::string(get_record_text(data_terrain, terrain_table[1].text)), "Bare stone.");
    EXPECT_EQ(std::string(get_record_name(data_shop_own, shop_own_table[8].name)), "The Keeper");
    EXPECT_EQ(cost_adj_table[2], 120);
    EXPECT_EQ(p_magic_table[1].spells[1].level, 3);
    EXPECT_EQ(lib.read("data/object.raw"), object_cache);
    // A file without names or texts reads no buffers.
    EXPECT_EQ(data_file_headers[data_p_chest].names, nullptr);
    EXPECT_EQ(data_file_headers[data_p_chest].texts, nullptr);
}

TEST(CacheLoading, ACountChangeOrANewerTextRebuildsExactlyThoseCaches) {
    test_library lib;
    load_every_file();
    release_data_files();
    // Has to follow the load, which wrote the caches and so gave them new times.
    age_files(lib);

    // A changed count goes unnoticed while limits.raw matches.
    std::string limits_text = lib.read("edit/limits.txt");
    size_t at = limits_text.find("M:K:6");
    lib.write("edit/limits.txt", limits_text.replace(at, 5, "M:K:7"));
    // Writing the text changed its time. Setting it back to 10 keeps limits.raw the newer of the
    // two, so the edit is not noticed.
    set_file_time(text_of(lib, data_limits), 10);
    load_every_file();
    EXPECT_EQ(limits->object_kind_count, 6);
    EXPECT_TRUE(rebuilt_caches(lib).empty());
    release_data_files();

    // With its cache gone, limits.txt has to be parsed again, which brings in the count of 7.
    std::filesystem::remove(cache_of(lib, data_limits));
    load_every_file();
    EXPECT_EQ(limits->object_kind_count, 7);
    // The object cache still states 6 records in its header and no longer fits the limits. The
    // other counts are unchanged, so those caches are kept.
    EXPECT_EQ(rebuilt_caches(lib), (std::vector<int>{data_limits, data_object}));
    release_data_files();
    age_files(lib);

    std::string terrain_text = lib.read("edit/terrain.txt");
    // The new word is as long as the old one, so no size changes and only the file time can give
    // the edit away.
    lib.write("edit/terrain.txt", terrain_text.replace(terrain_text.find("wall"), 4, "rock"));
    // 30 is later than the cache time of 20, which is what triggers the rebuild.
    set_file_time(text_of(lib, data_terrain), 30);
    load_every_file();
    EXPECT_EQ(std::string(get_record_name(data_terrain, terrain_table[3].name)), "rock");
    EXPECT_EQ(rebuilt_caches(lib), (std::vector<int>{data_terrain}));
}

TEST(CacheLoading, ABrokenCacheIsRebuiltNeverUsed) {
    // Byte positions in object.raw: the header, then 6 records of 64 bytes, then names. In
    // limits.raw: the header, then the text size, the name size and the 16-bit counts.
    const size_t records_end = raw_header_bytes + 6 * 64;
    // Overwrites bytes in place and leaves the file length alone, so the length cannot be the
    // reason for refusal. Callers give the length of their bytes because some of them are zero.
    auto put = [](size_t at, std::string bytes) {
        return [at, bytes](std::string& s) { s.replace(at, bytes.size(), bytes); };
    };
    // Each case damages one thing. "names not closed" finds the last name byte from the low byte
    // of the name size alone, so the test's object names must stay below 128 bytes in total. The
    // name offset case sets the top byte of record 1's offset, which puts it far past the names.
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
        int kind = data_object;
    } cases[] = {
        {"cut short", [](std::string& s) { s.pop_back(); }},
        {"too long", [](std::string& s) { s.push_back('x'); }},
        {"header cut", [](std::string& s) { s.resize(20); }},
        {"other version", [](std::string& s) { s[1] = 2; }},
        {"other count", [](std::string& s) { s[4] = 5; }},
        {"other header size", [](std::string& s) { s[8] = 50; }},
        {"name offset outside", [](std::string& s) { s[raw_header_bytes + 64 + 3] = 0x7F; }},
        {"names not closed", [&](std::string& s) { s[records_end + s[16] - 1] = 'x'; }},
        {"name size above the limits",
         [](std::string& s) {
             s[16] = 0;
             // The inserted zeros keep the file length in step with the new size, so only the
             // comparison with the limits can refuse it.
             s[17] = 0x7F;  // 32512 names, and the file grows to match
             s.insert(raw_header_bytes + 6 * 64, std::string(32512, '\0'));
         }},
        // Sizes the limits text would refuse.
        {"text size 2273879046", put(raw_header_bytes, std::string("\x06\xa4\x88\x87", 4)), data_limits},
        {"name size 65537", put(raw_header_bytes + 4, std::string("\x01\x00\x01\x00", 4)), data_limits},
        {"300 races", put(raw_header_bytes + 8 + 2 * 6, std::string("\x2c\x01", 2)), data_limits},
    };
    test_library lib;
    load_every_file();
    age_files(lib);  // every cache newer than its text, so none is rebuilt for its age
    for (const auto& c : cases) {
        std::string cache = "data/" + std::string(data_file_kinds[c.kind].name) + ".raw";
        // Read anew for each case, since the cache on disk is the one rebuilt by the case before.
        std::string good = lib.read(cache);
        release_data_files();
        std::string bad = good;
        c.damage(bad);
        lib.write(cache, bad);
        // Writing the damaged file gave it a new time; 1000 is still later than the text's 10, so
        // its age gives no cause for a rebuild.
        set_file_time(cache_of(lib, c.kind), 1000);
        load_every_file();
        EXPECT_EQ(std::string(get_record_name(data_object, object_kind_table[3].name)), "& Short Blade~") << c.what;
        // For the limits cases this shows that the size came from the text and not from the
        // damaged cache.
        EXPECT_EQ(limits->text_size, 8192u) << c.what;
        // The rebuilt cache must equal the good one byte for byte, so the damage is gone from the
        // disk as well.
        EXPECT_EQ(lib.read(cache), good) << c.what;
    }
}

TEST(CacheLoading, AnUnwritableCacheFolderWarnsOncePerFileAndKeepsTheParsedData) {
    test_library lib;
    std::filesystem::remove_all(lib.path("data"));
    captured_warnings warnings;
    load_every_file();
    // One warning for each of the 16 kinds: a cache that cannot be created does not stop the load.
    ASSERT_EQ(warnings.lines.size(), 16u);
    // Warnings come in load order, so the second one, at index 1, belongs to terrain.
    EXPECT_EQ(warnings.lines[1], "Cannot create the '" + cache_of(lib, data_terrain) + "' file!");
    EXPECT_EQ(std::string(get_record_name(data_p_class, p_class_table[1].name)), "Lamplighter");
    EXPECT_EQ(std::string(get_record_text(data_p_class, p_class_table[0].titles[1])), "Delver");
}

TEST(CacheLoading, ACacheThatCannotBeReplacedWarnsAndLeavesNoPartialFile) {
    test_library lib;
    // A folder where the cache belongs: it cannot be read as a cache, nor replaced.
    std::filesystem::create_directories(lib.path("data/terrain.raw/held"));
    // The inner folder keeps terrain.raw from being empty, so it cannot simply be removed or
    // renamed over.
    captured_warnings warnings;
    load_every_file();
    // Exactly one warning means that the other caches were written as usual.
    EXPECT_EQ(warnings.lines, (std::vector<std::string>{"Cannot write the '" + cache_of(lib, data_terrain) + "' file!"}));
    // The new cache is first written beside the old one under this name. When it cannot take the
    // real name it must be deleted.
    EXPECT_FALSE(std::filesystem::exists(lib.path("data/terrain.raw.new")));
    EXPECT_EQ(std::string(get_record_name(data_terrain, terrain_table[3].name)), "wall");
}

TEST(CacheLoading, MissingOrBrokenTextsStopWithTheirMessages) {
    const struct {
        const char* file;
        const char* text;  // none: the file is removed
        // The message names only the file, not the line or the error code.
        const char* fatal;
    } cases[] = {
        {"edit/terrain.txt", nullptr, "Cannot open 'terrain.txt' file."},
        {"edit/vault.txt", "V:1.1.0\nN:1:a\nQ:1\n", "Error in 'vault.txt' file."},
        {"edit/limits.txt", "V:1.0.0\n", "Error in 'limits.txt' file."},
        // 7300 owners in each of 9 stores would not fit a cache header's count: the limits
        // file refuses them before any later file is set up.
        {"edit/limits.txt",
         "V:1.1.0\nM:T:8192\nM:N:4096\nM:F:4\nM:K:6\nM:A:6\nM:E:3\nM:R:3\nM:V:3\nM:P:2\nM:H:3\n"
         "M:B:7300\nM:X:2\nM:Y:2\nM:C:2\nM:L:2\nM:S:2\nM:O:64\nM:M:32\n",
         "Error in 'limits.txt' file."},
    };
    // A fresh library has no caches yet, so every text is parsed up to the broken one. In the last
    // case 9 * 7300 = 65700 owners exceed 65535, the most a 2-byte count can hold.
    for (const auto& c : cases) {
        test_library lib;
        if (c.text) {
            lib.write(c.file, c.text);
        } else {
            std::filesystem::remove(lib.path(c.file));
        }
        EXPECT_EQ(run_until_fatal(load_every_file), c.fatal) << c.file;
    }
}

}  // namespace
