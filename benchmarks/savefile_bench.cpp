// Saving and loading a dungeon game with the object and monster lists near their limits, a full
// pack, 2047 messages and 300 notes, in a temporary folder; and the parts of a save: encoding
// alone, writing a file of its size with and without waiting for the disk, and the folder's
// sync after a rename.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "../tests/savefile/sample_game.h"
#include "foundation/text.h"
#include "platform/files.h"
#include "savefile/save_writer.h"
#include "started_library.h"

namespace {

struct saved_dungeon {
    started_library library{"savefile"};
    std::string folder;
    size_t file_size = 0;
    saved_dungeon() {
        char pattern[] = "/tmp/cwbench-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
        copy_bounded(savefile_path, (folder + "/Bench.zq").c_str(), savefile_path_size);
        sample_game_sizes sizes;
        sizes.messages = 2047;
        sizes.notes = 300;
        sizes.monsters = 1000;
        sizes.carried_each = 0;
        sizes.floor_objects = 1000;
        build_sample_game(sizes);
        savefile_seam = {77, 1767225600, true};
        save_character_file();
        std::vector<uint8_t> bytes;
        encode_savefile(bytes);
        file_size = bytes.size();
    }
    ~saved_dungeon() {
        std::remove(savefile_path);
        rmdir(folder.c_str());
        savefile_path[0] = '\0';
    }
};

saved_dungeon& dungeon() {
    static saved_dungeon d;
    return d;
}

void BM_SaveDungeon(benchmark::State& state) {
    saved_dungeon& d = dungeon();
    for (auto _ : state) benchmark::DoNotOptimize(save_character_file());
    state.counters["bytes"] = static_cast<double>(d.file_size);
    state.counters["objects"] = object_count;
    state.counters["monsters"] = monster_count;
}
BENCHMARK(BM_SaveDungeon)->Unit(benchmark::kMillisecond);

void BM_LoadDungeon(benchmark::State& state) {
    dungeon();
    for (auto _ : state) benchmark::DoNotOptimize(load_character_file());
    state.counters["objects"] = object_count;
    state.counters["monsters"] = monster_count;
    state.counters["messages"] = count_logged_messages();
}
BENCHMARK(BM_LoadDungeon)->Unit(benchmark::kMillisecond);

void BM_EncodeDungeon(benchmark::State& state) {
    dungeon();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        encode_savefile(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeDungeon)->Unit(benchmark::kMillisecond);

// A file of the save's size written, closed and deleted; argument 1 also waits for the disk.
void BM_WriteSaveSizedFile(benchmark::State& state) {
    saved_dungeon& d = dungeon();
    std::vector<uint8_t> bytes(d.file_size, 0x5A);
    std::string path = d.folder + "/plain.bin";
    for (auto _ : state) {
        int file = platform_create_new_file(path.c_str(), 0644);
        platform_write_exactly(file, bytes.data(), bytes.size());
        if (state.range(0)) platform_sync_file(file);
        platform_close_file(file);
        platform_delete_file(path.c_str());
    }
}
BENCHMARK(BM_WriteSaveSizedFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The folder's sync after a rename into it, the other wait of a save.
void BM_RenameAndSyncFolder(benchmark::State& state) {
    saved_dungeon& d = dungeon();
    std::string a = d.folder + "/a.bin", b = d.folder + "/b.bin";
    int file = platform_create_new_file(a.c_str(), 0644);
    platform_close_file(file);
    for (auto _ : state) {
        platform_rename_file(a.c_str(), b.c_str());
        platform_sync_folder(d.folder.c_str());
        std::swap(a, b);
    }
    platform_delete_file(a.c_str());
}
BENCHMARK(BM_RenameAndSyncFolder)->Unit(benchmark::kMillisecond);

}  // namespace
