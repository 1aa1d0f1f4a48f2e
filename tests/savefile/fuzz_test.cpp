// Seeded mutations of real saves. Mutations of the decoded bytes are chained and summed again
// so they reach the parser; raw mutations of the stored bytes must fail the sums. Every case
// loads a consistent game or is refused with the game unchanged. Files that once broke the
// reader are kept in tests/fixtures/savefile and replayed first.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <random>

#include "savefile_fixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int default_rounds = 150;
#else
constexpr int default_rounds = 1200;
#endif

// CW_FUZZ_ROUNDS runs longer searches by hand.
int rounds() {
    const char* text = std::getenv("CW_FUZZ_ROUNDS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : default_rounds;
}

class Fuzz : public SavefileTest {
protected:
    // Loads the file: a refusal must leave the game as it was, a load must leave it whole.
    // True when the file loaded.
    bool check_case(const bytes& file, const std::string& what) {
        write_bytes(path(), file);
        use_keys("nnnnnnnn");
        game_snapshot before = take_snapshot();
        bool loaded = load_character_file();
        if (!loaded) {
            int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
            expect_same_game(before, take_snapshot());
            if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != failures) {
                keep(file);
                ADD_FAILURE() << "a refused file changed the game: " << what;
            }
            return false;
        }
        if (!consistent()) {
            keep(file);
            ADD_FAILURE() << "a loaded file left the level inconsistent: " << what;
        }
        return true;
    }

    // Every monster stands where the grid says, and every object is in its pile once.
    static bool consistent() {
        if (!level_ready) return true;
        for (int slot = 1; slot < monster_list_end; slot++) {
            const monster& m = monster_list[slot];
            if (m.race && cave_monster_index[layer_index(m.row, m.column)] != slot) return false;
        }
        if (cave_monster_index[layer_index(player->grid_row, player->grid_column)] != -1) return false;
        std::vector<int> seen(static_cast<size_t>(object_max), 0);
        auto walk = [&](int head) {
            for (int i = head, steps = 0; i; i = object_list[i].next_object) {
                if (i < 1 || i >= object_max || ++steps > object_max) return false;
                seen[static_cast<size_t>(i)]++;
            }
            return true;
        };
        for (int g = 0; g < level_grid_count; g++)
            if (!walk(cave_object_index[g])) return false;
        for (int slot = 1; slot < monster_list_end; slot++)
            if (monster_list[slot].race && !walk(monster_list[slot].first_object)) return false;
        for (int i = 1; i < object_max; i++)
            if (seen[static_cast<size_t>(i)] != (object_list[i].kind ? 1 : 0)) return false;
        return true;
    }

    void keep(const bytes& file) {
        std::string name = lib->home + "/crasher-" + std::to_string(kept++) + ".zq";
        write_bytes(name, file);
        ADD_FAILURE() << "kept as " << name << " (copy it into tests/fixtures/savefile)";
    }
    int kept = 0;
};

TEST_F(Fuzz, KeptFilesAreReplayedFirst) {
    std::filesystem::path folder = std::filesystem::path(CW_TEST_DATA) / "savefile";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".zq") continue;
        check_case(read_bytes(entry.path().string()), entry.path().filename().string());
    }
}

TEST_F(Fuzz, MutatedSavesLoadWholeOrAreRefusedWithTheGameUnchanged) {
    std::vector<bytes> bases;
    bases.push_back(decode_plain(save_sample()));
    sample_game_sizes dead;
    dead.dead = true;
    bases.push_back(decode_plain(save_sample(dead)));
    start_afresh();
    std::mt19937 random(20260101);
    int loaded = 0, refused = 0;
    auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };

    for (int round = 0; round < rounds(); round++) {
        const bytes& base = bases[round % bases.size()];
        save_map map = map_savefile(base);
        bytes plain = base;
        std::string what;
        switch (below(4)) {
            case 0: {  // a count or index at the edges of what this program takes
                const save_field& f = map.fields[below(map.fields.size())];
                long all_ones = f.width == 4 ? 0xFFFFFFFFL : (1L << (8 * f.width)) - 1;
                const long values[] = {0, 1, f.limit, f.limit - 1, f.limit + 1, all_ones};
                long v = values[below(std::size(values))];
                set_plain_value(plain, f.offset, f.width, static_cast<uint32_t>(v));
                what = f.name + " = " + std::to_string(v);
                break;
            }
            case 1: {  // bytes flipped
                for (size_t n = 1 + below(3); n > 0; n--) plain[4 + below(plain.size() - 12)] ^= static_cast<uint8_t>(1 + below(255));
                what = "flipped";
                break;
            }
            case 2: {  // cut short before the sums
                size_t at = 4 + below(plain.size() - 12);
                plain.erase(plain.begin() + static_cast<long>(at), plain.end() - 8);
                what = "cut at " + std::to_string(at);
                break;
            }
            default: {  // bytes inserted
                size_t at = 4 + below(plain.size() - 12);
                bytes extra(1 + below(8));
                for (uint8_t& b : extra) b = static_cast<uint8_t>(random());
                plain.insert(plain.begin() + static_cast<long>(at), extra.begin(), extra.end());
                what = "inserted at " + std::to_string(at);
                break;
            }
        }
        (check_case(encode_chained(plain), what) ? loaded : refused)++;
        if (HasFailure()) break;
    }
    // Both outcomes are reached.
    EXPECT_GT(loaded, rounds() / 20);
    EXPECT_GT(refused, rounds() / 4);
}

TEST_F(Fuzz, RawChangesToTheStoredBytesFailTheSums) {
    bytes file = save_sample();
    start_afresh();
    std::mt19937 random(7);
    for (int round = 0; round < rounds() / 4; round++) {
        bytes changed = file;
        size_t at = 3 + random() % (changed.size() - 3);
        changed[at] ^= static_cast<uint8_t>(1 + random() % 255);
        write_bytes(path(), changed);
        game_snapshot before = take_snapshot();
        std::string shown;
        ASSERT_FALSE(load(&shown)) << at;
        EXPECT_TRUE(shown.find("Invalid checksum") != std::string::npos ||
                    shown.find("Invalid encoded checksum") != std::string::npos)
            << at;
        expect_same_game(before, take_snapshot());
    }
}

}  // namespace
