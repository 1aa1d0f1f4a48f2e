// Damaged and foreign files are refused with a note and the reason, and the game is left as it
// was: nothing reaches it before the whole file has been checked.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/text.h"
#include "interface/game_link.h"
#include "interface/messages.h"
#include "savefile_fixture.h"

namespace {

const char* const parse_error = "Error (Cannot parse savefile) reading an Cryptward 1.1.0 savefile.";

class Refusal : public SavefileTest {
protected:
    bytes living, dead;

    void SetUp() override {
        SavefileTest::SetUp();
        living = decode_plain(save_sample());
        sample_game_sizes sizes;
        sizes.dead = true;
        dead = decode_plain(save_sample(sizes));
        start_afresh();
    }

    static size_t field(const save_map& map, const std::string& name, int nth = 0) {
        for (const save_field& f : map.fields)
            if (f.name == name && nth-- == 0) return f.offset;
        ADD_FAILURE() << "no field " << name;
        return 0;
    }

    // Writes the file, loads it and expects a refusal with the error and every note given,
    // the game as it was but for the logged error.
    void expect_refused(const bytes& file, const std::vector<std::string>& notes, const char* error = parse_error) {
        write_bytes(path(), file);
        // Each refusal's message stands alone in the log, not as a repeat of the last one.
        static int attempt = 0;
        log_message(("attempt " + std::to_string(++attempt)).c_str(), 0);
        game_snapshot before = take_snapshot();
        // The messages are logged only while a character is in play.
        character_ready = 1;
        std::string screen;
        EXPECT_FALSE(load(&screen));
        character_ready = 0;
        EXPECT_STREQ(get_logged_message_text(0), error);
        game_snapshot after = take_snapshot();
        ASSERT_FALSE(after.messages.empty());
        after.messages.pop_back();
        expect_same_game(before, after);
        for (const std::string& note : notes) EXPECT_NE(screen.find(note), std::string::npos) << note << "\n" << screen;
        EXPECT_EQ(character_saved, 0);
    }

    // The living sample with the plain value at offset changed, the sums made right again.
    bytes changed(size_t offset, int width, uint32_t value, const bytes* base = nullptr) const {
        bytes plain = base ? *base : living;
        set_plain_value(plain, offset, width, value);
        return encode_chained(plain);
    }
};

TEST_F(Refusal, EachNoteOfTheReaderIsReachedAndTheGameIsLeftAsItWas) {
    save_map map = map_savefile(living);
    size_t level = map.level;
    struct crafted {
        size_t offset;
        int width;
        uint32_t value;
        std::vector<std::string> notes;
    };
    const crafted cases[] = {
        {map.lore, 2, 513, {"Too many (513) monster races!"}},
        {map.kinds, 2, 513, {"Too many (513) object kinds!"}},
        {map.quests, 2, 5, {"Too many (5) quests!"}},
        {map.artifacts, 2, 251, {"Too many (251) artifacts!"}},
        {map.artifact_names, 2, 39,
         {"Number of stored random artifact names (39) does not",
          "match the number of random artifacts in your copy of Cryptward (40)."}},
        {map.hit_points, 2, 51, {"Too many (51) hitpoint entries!"}},
        {field(map, "note count"), 4, 301, {"Unable to read notes"}},
        {map.pack, 2, 36, {"Unable to read inventory"}},
        {level, 2, 128, {"Restoring Dungeon...", "Ignoring illegal dungeon depth (128)", "Error reading dungeon data"}},
        {level + 10, 2, 197, {"Ignoring illegal dungeon size (197,66).", "Error reading dungeon data"}},
        {level + 8, 2, 65, {"Ignoring illegal dungeon size (198,65).", "Error reading dungeon data"}},
        {level + 6, 2, 198, {"Ignoring illegal player location (198,30).", "Error reading dungeon data"}},
        {map.objects, 2, 1024, {"Too many (1024) object entries!", "Error reading dungeon data"}},
        {map.monsters, 2, 1024, {"Too many (1024) monster entries!", "Error reading dungeon data"}},
        // The first monster on the player's grid.
        {map.monster_starts[0] + 2, 2, 30 | 100 << 8, {"Cannot place monster 1", "Error reading dungeon data"}},
        // The second on the first one's.
        {map.monster_starts[1] + 2, 2, plain_value(living, map.monster_starts[0] + 2, 2),
         {"Cannot place monster 2", "Error reading dungeon data"}},
    };
    for (const crafted& c : cases) {
        SCOPED_TRACE(c.notes.front());
        expect_refused(changed(c.offset, c.width, c.value), c.notes);
    }

    // Both sums, checked before anything is parsed.
    bytes plain = living;
    plain[map.player + 1]++;
    expect_refused(encode_chained(plain, false), {"Invalid checksum"});
    bytes file = encode_chained(living);
    file.back() ^= 0x10;
    expect_refused(file, {"Invalid encoded checksum"});

    // A pack of 24 carried objects: the 24th is one too many.
    plain = living;
    size_t end = map.stores - 2;  // the pack's closing 0xFFFF
    ASSERT_EQ(plain_value(plain, end, 2), 0xFFFFu);
    bytes extra = {0, 0};
    extra.insert(extra.end(), plain.begin() + static_cast<long>(map.object_starts[0]),
                 plain.begin() + static_cast<long>(map.object_starts[1] - 2));
    plain.insert(plain.begin() + static_cast<long>(end), extra.begin(), extra.end());
    expect_refused(encode_chained(plain), {"Too many items in the inventory!", "Unable to read inventory"});
}

TEST_F(Refusal, FilesThatCannotBeOpenedOrReadAsThisFormatAreRefused) {
    savefile_path[0] = 'x';  // a path where nothing is
    expect_refused({}, {}, "Error (Cannot open savefile) reading an Cryptward 0.0.0 savefile.");
    copy_bounded(savefile_path, path().c_str(), savefile_path_size);

    bytes file = encode_chained(living);
    file[0] = 3;  // no format of this family
    expect_refused(file, {});
    file[0] = 1;
    expect_refused(file, {});
    expect_refused(bytes(file.begin(), file.begin() + 27), {}, "Error (Cannot parse savefile) reading an Cryptward 0.0.0 savefile.");
    bytes huge = file;
    huge.resize(4 * 1024 * 1024 + 1);
    expect_refused(huge, {}, "Error (Cannot parse savefile) reading an Cryptward 0.0.0 savefile.");
    // A game that never began.
    save_map map = map_savefile(living);
    expect_refused(changed(map.seeds + 20, 4, 0), {}, "Error (Broken savefile) reading an Cryptward 1.1.0 savefile.");

    // The first two bytes swapped read as this format.
    bytes plain = living;
    std::swap(plain[0], plain[1]);
    plain[0] = 5, plain[1] = 2;
    write_bytes(path(), encode_chained(plain));
    EXPECT_TRUE(load_character_file());
}

TEST_F(Refusal, CountsAndIndicesThatNameNothingHereRefuseTheFile) {
    save_map map = map_savefile(living);
    size_t pack_object = map.object_starts[0];
    // The first object of the level that lies on the floor.
    size_t floor_object = 0;
    for (size_t start : map.object_starts)
        if (start > map.objects && plain_value(living, start + 32, 2) == 0) {
            floor_object = start;
            break;
        }
    ASSERT_NE(floor_object, 0u);
    size_t last_flags_run = 0;
    for (const save_field& f : map.fields)
        if (f.name == "flags run") last_flags_run = f.offset;
    struct crafted {
        const char* what;
        size_t offset;
        int width;
        uint32_t value;
    };
    const crafted cases[] = {
        {"random index", field(map, "random index"), 2, 63},
        {"message count", map.messages, 2, 2048},
        {"message type", field(map, "message type"), 2, 29},
        {"race", map.player_fixed, 1, 13},
        {"class", map.player_fixed + 1, 1, 9},
        {"character level", field(map, "character level"), 2, 0},
        {"character level", field(map, "character level"), 2, 51},
        {"shape", field(map, "shape"), 1, 12},
        {"themed level", field(map, "themed level"), 1, 7},
        {"squelch level", field(map, "squelch level"), 1, 6},
        {"autoinscriptions", field(map, "autoinscription count"), 2, 217},
        {"autoinscription kind", field(map, "autoinscription kind"), 2, 0},
        {"autoinscription kind", field(map, "autoinscription kind"), 2, 512},
        {"specialty", map.specialties, 1, 128},
        {"note count", field(map, "note count"), 4, 0xFFFFFFFF},
        {"pack slot", map.pack, 2, 47},
        {"object kind 0", pack_object, 2, 0},
        {"object kind", pack_object, 2, 512},
        {"artifact", pack_object + 12, 1, 250},
        {"ego", pack_object + 13, 1, 128},
        {"store count", map.stores, 2, 10},
        {"store owner", field(map, "store owner"), 1, 4},
        {"floor row", floor_object + 2, 1, 66},
        {"floor column", floor_object + 3, 1, 198},
        {"holder", floor_object + 32, 2, 0xFFFF},
        {"holder", floor_object + 32, 2, 7},
        {"terrain", field(map, "features value"), 1, 128},
        {"run past the layer", last_flags_run, 1, plain_value(living, last_flags_run, 1) + 1},
        {"layer left short", last_flags_run, 1, plain_value(living, last_flags_run, 1) - 1},
        {"monster row", map.monster_starts[0] + 2, 1, 66},
        {"monster column", map.monster_starts[0] + 3, 1, 198},
    };
    for (const crafted& c : cases) {
        SCOPED_TRACE(c.what);
        expect_refused(changed(c.offset, c.width, c.value), {});
    }
    // A duplicate equipment slot.
    bytes plain = living;
    size_t second = 0;
    for (const save_field& f : map.fields)
        if (f.name == "pack slot" && plain_value(plain, f.offset, 2) == 25) second = f.offset;
    ASSERT_NE(second, 0u);
    set_plain_value(plain, second, 2, 24);
    expect_refused(encode_chained(plain), {});

    // A text the file ends inside, and bytes after the last block.
    bytes cut = dead;
    cut[cut.size() - 9] = 'A';
    expect_refused(encode_chained(cut), {});
    bytes longer = dead;
    longer.insert(longer.end() - 8, 0);
    expect_refused(encode_chained(longer), {});
}

TEST_F(Refusal, ADroppedRaceLeavesItsMonsterOutWithWhatItCarries) {
    save_map map = map_savefile(living);
    bytes plain = living;
    set_plain_value(plain, map.monster_starts[0], 2, 0);  // no race
    set_plain_value(plain, map.monster_starts[1], 2, 512);  // past the races
    write_bytes(path(), encode_chained(plain));
    ASSERT_TRUE(load_character_file());
    // Six monsters were saved carrying two objects each, twelve objects lay on the floor.
    EXPECT_EQ(monster_count, 4);
    EXPECT_EQ(object_count, 8 + 12);
    for (int i = 1; i < object_max; i++) {
        const object& obj = object_list[i];
        if (!obj.held_monster) continue;
        EXPECT_TRUE(obj.held_monster >= 1 && obj.held_monster < monster_list_end);
        EXPECT_NE(monster_list[obj.held_monster].race, 0);
    }
}

}  // namespace
