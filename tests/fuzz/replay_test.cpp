// Inputs that once broke a reader, kept in fixtures/fuzz/<reader>/, go through the same
// reader the fuzz targets run, so that the ordinary tests guard them without libFuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/readers.h"

namespace {

std::vector<std::filesystem::path> sorted_entries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FuzzReplay, EveryKeptInputIsReadSafely) {
    int replayed = 0;
    for (const auto& folder : sorted_entries(CW_TEST_DATA "/fuzz")) {
        const fuzz_reader* reader = find_fuzz_reader(folder.filename().c_str());
        ASSERT_NE(reader, nullptr) << "no reader for " << folder;
        reader->set_up();
        for (const auto& file : sorted_entries(folder)) {
            SCOPED_TRACE(file.string());
            std::string bytes = read_bytes(file);
            reader->read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            replayed++;
        }
    }
    EXPECT_GE(replayed, 2);
}

}  // namespace
