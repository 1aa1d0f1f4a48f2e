// The bytes the writer stores, worked out by hand on small records and checked in whole files.
#include <gtest/gtest.h>

#include "savefile/save_codec.h"
#include "savefile/save_writer.h"
#include "savefile_fixture.h"

namespace {

// The plain bytes after a four-byte prefix keyed by seed.
bytes plain_after_prefix(void (*write)(save_encoder&), uint8_t seed = 0x5A) {
    bytes out;
    save_encoder e(out);
    for (uint8_t v : {2, 9, 1}) e.put_plain(v);
    e.put_plain(seed);
    e.restart_sums();
    write(e);
    bytes plain = decode_plain(out);
    return bytes(plain.begin() + 4, plain.end());
}

save_checksum_result check(const bytes& file) {
    bytes plain;
    save_checksum_result result = decode_savefile(file.data(), file.size(), plain);
    EXPECT_EQ(plain, decode_plain(file));
    return result;
}

TEST(SaveBytes, BytesAreChainedToTheStoredOneBeforeAndBothSumsEndTheFile) {
    bytes out;
    save_encoder e(out);
    for (uint8_t v : {2, 9, 1, 0x5A}) e.put_plain(v);
    e.restart_sums();
    e.put_byte(0);
    e.put_byte(0x5A);
    e.put_u16(0x0102);
    e.put_checksums();
    // Plain sum 0x5D; the stored sum 0x1D7 also holds the four stored bytes of the first sum.
    EXPECT_EQ(out, (bytes{2, 9, 1, 0x5A, 0x5A, 0x00, 0x02, 0x03, 0x5E, 0x5E, 0x5E, 0x5E, 0x89, 0x88, 0x88, 0x88}));
    EXPECT_EQ(check(out), save_checksums_match);

    // A change in the body shows in at least one sum: a single changed stored byte changes two
    // plain bytes, whose changes can cancel in the plain sum but never in the stored one.
    for (size_t at = 4; at < 8; at++) {
        for (uint8_t flip : {1, 0x80, 0xFF}) {
            bytes body = out;
            body[at] ^= flip;
            EXPECT_NE(check(body), save_checksums_match) << at;
        }
    }
    bytes plain = decode_plain(out);
    plain[5]++;
    bytes body = encode_chained(plain, false);
    EXPECT_EQ(check(body), save_plain_checksum_differs);
    EXPECT_EQ(encode_chained(decode_plain(out)), out);
    bytes last = out;
    last.back() ^= 1;
    EXPECT_EQ(check(last), save_stored_checksum_differs);
}

TEST(SaveBytes, RecordsAreWrittenFieldByField) {
    bytes obj = plain_after_prefix([](save_encoder& e) {
        object o{};
        o.kind = 5, o.y = 3, o.x = 4, o.tval = 23, o.sval = 2, o.pval = -1, o.discount = 10, o.number = 2;
        o.weight = 150, o.timeout = 7, o.to_h = -2, o.to_d = 3, o.dd = 2, o.ds = 5, o.ident = 0x08, o.marked = 1;
        o.found_depth = 0x01020304, o.next_object = 9;  // the link is not stored
        put_save_object(e, o);
    });
    EXPECT_EQ(obj, (bytes{5, 0, 3, 4, 23, 2, 0xFF, 0xFF, 10, 2, 150, 0, 0, 0, 7, 0, 0xFE, 0xFF, 3, 0, 0, 0, 0, 0,
                          2, 5, 8, 1, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0}));  // no inscription: one NUL

    bytes mon = plain_after_prefix([](save_encoder& e) {
        monster m{};
        m.race = 300, m.row = 7, m.column = 190, m.hit_points = -5, m.max_hit_points = 40, m.sleep_counter = 12;
        m.current_speed = 120, m.energy = 33, m.stun_counter = 1, m.confusion_counter = 2, m.fear_counter = 3;
        m.hold_counter = 4, m.black_breath_counter = 5, m.learned_weaknesses = 0xA0B0C0D0;
        m.harass_allowance = 6, m.current_mana = 7;
        m.player_distance = 9, m.mflag = 0xFF, m.first_object = 3, m.min_range = 8;  // rebuilt, not stored
        put_save_monster(e, m);
    });
    EXPECT_EQ(mon, (bytes{0x2C, 1, 7, 190, 0xFB, 0xFF, 40, 0, 12, 0, 120, 33, 1, 2, 3, 4, 5, 0xD0, 0xC0, 0xB0,
                          0xA0, 0, 0, 0, 0, 6, 7, 0, 0}));

    bytes shop = plain_after_prefix([](save_encoder& e) {
        store s{};
        s.closed_until = 70000, s.insult_count = -1, s.owner = 2, s.good_buys = 32767, s.bad_buys = 3;
        s.stock_count = 0;
        put_save_store(e, s);
    });
    EXPECT_EQ(shop, (bytes{0x70, 0x11, 1, 0, 0xFF, 0xFF, 2, 0, 0xFF, 0x7F, 3, 0}));
}

uint8_t grid_value;
uint8_t same_everywhere(int, int) { return grid_value; }
uint8_t first_grid_only(int row, int column) { return row == 0 && column == 0 ? 5 : 0; }

TEST(SaveBytes, LayersAreRunsOfAtMost255Grids) {
    grid_value = 0;
    bytes zeros = plain_after_prefix([](save_encoder& e) { put_save_run_length_layer(e, same_everywhere); });
    bytes expected;
    for (int i = 0; i < 51; i++) expected.insert(expected.end(), {255, 0});
    expected.insert(expected.end(), {63, 0});
    EXPECT_EQ(zeros, expected);

    grid_value = 9;
    bytes nines = plain_after_prefix([](save_encoder& e) { put_save_run_length_layer(e, same_everywhere); });
    expected = {0, 0};
    for (int i = 0; i < 51; i++) expected.insert(expected.end(), {255, 9});
    expected.insert(expected.end(), {63, 9});
    EXPECT_EQ(nines, expected);

    bytes one = plain_after_prefix([](save_encoder& e) { put_save_run_length_layer(e, first_grid_only); });
    ASSERT_GE(one.size(), 6u);
    EXPECT_EQ(bytes(one.begin(), one.begin() + 6), (bytes{0, 0, 1, 5, 255, 0}));
    EXPECT_EQ(bytes(one.end() - 2, one.end()), (bytes{62, 0}));  // 13067 = 51 x 255 + 62
}

class WholeFile : public SavefileTest {};

TEST_F(WholeFile, ANewGameSavedAtOnceBeginsWithThePrefixAndTheSeed) {
    *player = {};
    player->character_level = 1;
    game_turn = 1;
    savefile_seam = {-1, 1767225600, false};
    seed_random(99);
    random_quick_mode = 0;
    std::vector<int> seeds;
    for (int i = 0; i < 3; i++) {
        bytes file = save_now();
        ASSERT_GE(file.size(), 28u);
        EXPECT_EQ(file[0], 2);
        EXPECT_EQ(file[1], 9);
        EXPECT_EQ(file[2], 1);
        EXPECT_EQ(file[4], file[3]);  // 0 chained to the seed
        seeds.push_back(file[3]);
        bytes plain = decode_plain(file);
        // The header: reserved, the clock, the lives, the count (one more each save), the
        // program version and the marker.
        EXPECT_EQ(plain_value(plain, 4, 4), 0u);
        EXPECT_EQ(plain_value(plain, 8, 4), 1767225600u);
        EXPECT_EQ(plain_value(plain, 14, 2), static_cast<uint32_t>(i + 1));
        EXPECT_EQ(bytes(plain.begin() + 16, plain.begin() + 24), (bytes{1, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
        // The plain sum is that of the plain bytes 4.. up to the sums.
        uint32_t sum = 0;
        for (size_t b = 4; b < plain.size() - 8; b++) sum += plain[b];
        EXPECT_EQ(plain_value(plain, plain.size() - 8, 4), sum);
    }
    EXPECT_FALSE(seeds[0] == seeds[1] && seeds[1] == seeds[2]);  // drawn each time
}

TEST_F(WholeFile, OnlyNamedOptionsAreStoredAndACompressedSaveKeepsTheFortyNewestMessages) {
    options->option_values[100] = 1;  // no option has this number
    options->option_values[opt_use_old_target] = 1;
    options->option_values[opt_compress_savefile] = 1;
    options->window_flags[2] = 0xFFFFFFFF;
    for (int i = 0; i < 2048; i++) {
        char text[16];
        std::snprintf(text, sizeof text, "n%d", i);
        log_message(text, i % 3);
    }
    game_turn = 1;
    player->character_level = 1;
    bytes plain = decode_plain(save_now());
    size_t bits = 4 + 20 + 256 + 20;
    uint32_t word3 = plain_value(plain, bits + 3 * 4, 4), mask3 = plain_value(plain, bits + 32 + 3 * 4, 4);
    EXPECT_EQ(word3 & (1u << 4), 0u);  // option 100
    EXPECT_EQ(mask3 & (1u << 4), 0u);
    EXPECT_EQ(plain_value(plain, bits, 4) & (1u << opt_use_old_target), 1u << opt_use_old_target);
    EXPECT_EQ(plain_value(plain, bits + 32, 4) & (1u << opt_use_old_target), 1u << opt_use_old_target);
    // The window word as it is, and the mask of the named window bits for every window.
    EXPECT_EQ(plain_value(plain, bits + 64 + 2 * 4, 4), 0xFFFFFFFFu);
    EXPECT_EQ(plain_value(plain, bits + 96 + 5 * 4, 4), 0x0000DBCFu);

    save_map map = map_savefile(plain);
    ASSERT_EQ(plain_value(plain, map.messages, 2), 40u);
    size_t at = map.messages + 2;
    for (int i = 2008; i < 2048; i++) {
        std::string text(reinterpret_cast<const char*>(&plain[at]));
        char expected[16];
        std::snprintf(expected, sizeof expected, "n%d", i);
        EXPECT_EQ(text, expected);
        at += text.size() + 1;
        EXPECT_EQ(plain_value(plain, at, 2), static_cast<uint32_t>(i % 3));
        at += 2;
    }
    EXPECT_EQ(at, map.lore);
}

TEST_F(WholeFile, ADeadCharactersFileEndsWithTheStores) {
    sample_game_sizes dead;
    dead.dead = true;
    bytes plain = decode_plain(save_sample(dead));
    save_map map = map_savefile(plain);
    EXPECT_EQ(map.level, 0u);
    EXPECT_GT(map.stores, map.pack);
    EXPECT_EQ(map.stores_end, map.sums);
    // A living one goes on with the level and the ghost's placeholder.
    bytes living = decode_plain(save_sample());
    map = map_savefile(living);
    ASSERT_GT(map.level, map.stores);
    std::string ghost(reinterpret_cast<const char*>(&living[map.ghost]));
    EXPECT_EQ(ghost, "Broken Ghost");
    EXPECT_EQ(map.ghost + ghost.size() + 1 + 60, map.sums);
}

}  // namespace
