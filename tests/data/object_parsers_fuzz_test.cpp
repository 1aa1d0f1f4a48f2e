// Seeded random lines through the reader and the object-side parsers: every file gives 0 or a
// known code, never writes past its records or buffers, and keeps the fields' invariants.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/object_records.h"
#include "support/data_file.h"

namespace {

// The first sixteen entries must stay the directives, because random_line draws its opening from
// exactly that range. Many numbers are pairs on both sides of a limit, such as 127 and 128 or 255
// and 256.
const char* const pieces[] = {
    "N:", "G:", "I:", "W:", "P:", "A:", "F:", "D:", "X:", "C:", "T:", "M:", "!:", "V:", "#", "Q:",
    ":", ":", ":", "|", " | ", " ", "/", "d", "\t", "\r", "\x80", "\xff", "[", "]",
    "0", "1", "3", "-1", "7", "127", "128", "255", "256", "32767", "32768", "-32769",
    "2147483648", "4294967296", "99999999999999999999", "1.1.0",
    "STR", "SLAY_EVIL", "PERMA_CURSE", "XXX1", "BOGUS", "w", "Light", "slate", "R7", "Verify Terrain",
};

std::string random_piece(std::mt19937& rng) { return pieces[rng() % std::size(pieces)]; }

// Two lines in three open with a directive, then up to nine pieces follow. The result can be
// empty.
std::string random_line(std::mt19937& rng) {
    std::string line;
    if (rng() % 3) line = pieces[rng() % 16];  // mostly a directive first
    for (int n = static_cast<int>(rng() % 10); n > 0; n--) line += random_piece(rng);
    return line;
}

// A fixture line with a piece inserted, a stretch cut out, or its tail replaced.
std::string mutate_line(std::string line, std::mt19937& rng) {
    // The position may equal the length, which appends; anything larger would make insert, erase
    // and substr throw.
    size_t at = line.empty() ? 0 : rng() % (line.size() + 1);
    switch (rng() % 4) {
        case 0:
            return line.insert(at, random_piece(rng));
        case 1:
            return line.erase(at, rng() % 4);
        case 2:
            return line.substr(0, at) + random_piece(rng);
        default:
            return rng() % 20 ? random_line(rng) : line + std::string(1100, 'x');
    }
}

// A file that cannot be opened gives an empty list, which the test turns into a failure.
std::vector<std::string> read_fixture_lines(const char* name) {
    std::vector<std::string> lines;
    std::ifstream in(std::string(CW_TEST_DATA) + "/edit/" + name + ".txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The size and the parser must belong to the same record type, since the size lays out the array
// the parser writes into.
struct fuzz_target {
    const char* name;  // also the fixture the lines start from
    uint16_t size;
    record_parser_hook parser;
};

// A new row also needs a fixture of that name, and a branch in the record checks if its first
// member is not a name offset.
const fuzz_target targets[] = {
    {"limits", sizeof(limits_record), parse_limits_line},
    {"terrain", sizeof(terrain), parse_terrain_line},
    {"object", sizeof(object_kind), parse_object_kind_line},
    {"artifact", sizeof(artifact), parse_artifact_line},
    {"ego_item", sizeof(ego_item), parse_ego_item_line},
    {"set_item", sizeof(set_item), parse_set_item_line},
    {"flavor", sizeof(flavor), parse_flavor_line},
};

}  // namespace

TEST(ObjectParsersFuzz, RandomLinesGiveRecordsOrCodes) {
    captured_data_messages quiet;
    test_limits published;
    // Set before any parse; the elements of a set are held to this count further down.
    published.record.artifact_count = 40;
    // One generator serves all targets in turn, so an added draw or target changes the files that
    // come after it.
    std::mt19937 rng(20261226);
    for (const fuzz_target& target : targets) {
        bool is_limits = target.parser == parse_limits_line;
        // The limits file has a single record and gets no name or text room; the others get eight
        // records and 400 of each.
        uint16_t count = is_limits ? 1 : 8;
        std::vector<std::string> base = read_fixture_lines(target.name);
        ASSERT_FALSE(base.empty()) << target.name;
        for (int file_number = 0; file_number < 400; file_number++) {
            std::string text;
            for (const std::string& line : base) {
                // About one line in thirty gains a random line before it and one in thirty is
                // dropped. Of those kept one in twelve is mutated, so much of a file stays valid
                // and parsing gets past its start.
                if (rng() % 30 == 0) text += random_line(rng) + "\n";
                if (rng() % 30) text += (rng() % 12 ? line : mutate_line(line, rng)) + "\n";
            }
            test_data_file file(count, target.size, is_limits ? 0 : 400, is_limits ? 0 : 400);
            int code = file.parse(text, target.parser);
            // Adds the whole generated text to any assertion that fails below.
            SCOPED_TRACE(std::string(target.name) + " file:\n" + text);
            ASSERT_GE(code, 0);
            ASSERT_LE(code, 15);
            // -1 stands for no record at fault.
            ASSERT_GE(parse_error_record, -1);
            ASSERT_LT(parse_error_record, count);
            ASSERT_LE(file.header.name_size, file.header.name_capacity);
            ASSERT_LE(file.header.text_size, file.header.text_capacity);
            // Every record is checked even after an error code, since a refused file can leave
            // earlier records filled.
            for (long r = 0; r < count; r++) {
                if (target.parser == parse_terrain_line) {
                    // A mimic is the index of another terrain in the same array.
                    ASSERT_LT(file.record<terrain>(r)->mimic, count);
                } else if (target.parser == parse_object_kind_line) {
                    for (uint8_t level : file.record<object_kind>(r)->alloc_level) ASSERT_LE(level, 127);
                } else if (target.parser == parse_set_item_line) {
                    const set_item* s = file.record<set_item>(r);
                    // The loop below visits all slots, not just the counted ones, so unused slots
                    // must hold a valid artifact number too.
                    ASSERT_LE(s->item_count, set_element_slots);
                    for (const set_element& e : s->elements) ASSERT_LT(e.artifact, 40);
                } else if (target.parser != parse_limits_line && target.parser != parse_flavor_line) {
                    // Artifacts and ego items remain here. The read relies on the name offset
                    // being the first member of both structs.
                    ASSERT_LE(*file.record<uint32_t>(r), file.header.name_size);  // the name offset
                }
            }
        }
    }
}
