// The window's drawing: SDL's dummy video driver with the software renderer, 10x20 cells.
#include <benchmark/benchmark.h>

// The counting operator new below hands out malloc'd blocks, which its delete frees.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdlib>
#include <new>
#include <string>

#include "foundation/term.h"
#include "frontend/command_bar.h"
#include "frontend/font_sizes.h"
#include "frontend/front_end.h"
#include "frontend/settings.h"
#include "frontend/window_term.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "platform/clock.h"

namespace {

long allocations = 0;

// The window on a backend (SDL unless told otherwise), opened again when the backend changes.
bool open_window(const platform_window_backend* backend = &sdl_window_backend) {
    static const platform_window_backend* open = nullptr;
    if (open == backend) return true;
    if (open) close_main_term_window();
    open = nullptr;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    reset_front_end_state();
    std::string text = "[Term-0]\nFont=10X20.FON\n";
    parse_settings(text.data(), text.size(), &front_end_settings);
    font_folder = std::string(CW_SOURCE_LIB) + "/xtra/font";
    graphics_folder = std::string(CW_SOURCE_LIB) + "/xtra/graf";
    scan_font_bitmaps(graphics_folder.c_str());
    char error[256];
    if (!create_main_term_window(backend, error, sizeof error)) return false;
    open = backend;
    return true;
}

void report_allocations(benchmark::State& state, long before) {
    state.counters["allocs_per_redraw"] =
        benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
}

// Every cell changes its character each time: the whole screen is drawn and shown.
void BM_FullTextRedraw(benchmark::State& state) {
    if (!open_window()) {
        state.SkipWithError("SDL cannot start");
        return;
    }
    const char* lines[2] = {"The quick brown fox jumps over the lazy dog 0123456789 ~!@#$%^&*()_+ abcdefghij",
                            "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 9876543210 `-=[]\\;',./{}|:\"<>? ABCDEFGHIJ"};
    int flip = 0;
    long before = allocations;
    for (auto _ : state) {
        for (int y = 0; y < 24; y++) term_store_text(0, y, 80, static_cast<uint8_t>(1 + (y % 15)), lines[(y + flip) & 1]);
        term_refresh();
        flip ^= 1;
    }
    report_allocations(state, before);
}
BENCHMARK(BM_FullTextRedraw)->Unit(benchmark::kMillisecond);

// A screen of map glyphs whose colour changes in every cell: each cell is a run of its own.
void BM_MapGlyphsChangingColour(benchmark::State& state) {
    if (!open_window()) {
        state.SkipWithError("SDL cannot start");
        return;
    }
    static const char glyphs[] = "#.#+'<>^%*$&~";
    int turn = 0;
    long before = allocations;
    for (auto _ : state) {
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 80; x++)
                term_store_cell(current_term, x, y, static_cast<uint8_t>(1 + (x + y + turn) % 15),
                                static_cast<uint8_t>(glyphs[(x * 7 + y) % 13]), 0, 0);
        term_refresh();
        turn++;
    }
    report_allocations(state, before);
}
BENCHMARK(BM_MapGlyphsChangingColour)->Unit(benchmark::kMillisecond);

// A full map redraw with the command bar shown (and its buttons labelled): every map cell of
// the 66 x 22 map area changes its glyph and colour, then the term refreshes. On SDL the frame
// is also copied to the texture and presented; on the memory backend only into memory.
void full_map_redraw_with_bar(benchmark::State& state, const platform_window_backend* backend) {
    if (!open_window(backend)) {
        state.SkipWithError("the window cannot open");
        return;
    }
    graphics_mode = 0;
    term_request_action(term_action_settings, 0);
    install_command_bar_hooks();
    key_buttons = key_button_table{};
    for (const char* label : {"ESC", "Ent", "Spc", "Rpt", "Std", "Inv", "Rest", "Mgc"})
        add_key_button(label, static_cast<uint8_t>(label[0] + label[1]));
    front_end_state.command_bar_shown = 1;
    front_end_state.command_bar_made = 0;
    make_command_bar_if_wanted();
    if (!command_bar_visible()) {
        state.SkipWithError("the bar is not shown");
        return;
    }
    static const char glyphs[] = "#.#+'<>^%*$&~";
    int turn = 0;
    long before = allocations;
    for (auto _ : state) {
        for (int y = 1; y < 23; y++)
            for (int x = 13; x < 79; x++)
                term_store_cell(current_term, x, y, static_cast<uint8_t>(1 + (x + y + turn) % 15),
                                static_cast<uint8_t>(glyphs[(x * 7 + y + turn) % 13]), 0, 0);
        term_refresh();
        turn++;
    }
    report_allocations(state, before);
    toggle_command_bar();
}

void BM_FullMapRedrawWithBar(benchmark::State& state) { full_map_redraw_with_bar(state, &sdl_window_backend); }
BENCHMARK(BM_FullMapRedrawWithBar)->Unit(benchmark::kMicrosecond);

void BM_FullMapRedrawWithBarIntoMemory(benchmark::State& state) {
    full_map_redraw_with_bar(state, &memory_window_backend);
}
BENCHMARK(BM_FullMapRedrawWithBarIntoMemory)->Unit(benchmark::kMicrosecond);

// Loads the 16x16 set once; false when it cannot be read.
bool load_16x16_tiles() {
    graphics_mode = 2;
    if (active_graphics_mode != 2) active_graphics_mode = static_cast<uint8_t>(load_tile_bitmaps());
    return active_graphics_mode == 2;
}

// Every cell a figure of the 16x16 set with its mask over a terrain tile, each changing each
// time: 80 x 24 tiles stretched to 10x20 cells, ANDed with the mask and ORed. The figures are
// 64 of the sheet's, more than a screen of the game shows.
void BM_FullTileRedraw(benchmark::State& state) {
    if (!open_window() || !load_16x16_tiles()) {
        state.SkipWithError("SDL cannot start or the tiles cannot be read");
        return;
    }
    const int columns = tile_bitmaps.tiles.width / 16, rows = tile_bitmaps.tiles.height / 16;
    int turn = 0;
    long before = allocations;
    for (auto _ : state) {
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 80; x++) {
                int figure = columns * (rows / 2) + (x * 3 + y * 7 + turn) % 64;
                term_store_cell(current_term, x, y, static_cast<uint8_t>(0x80 | figure / columns),
                                static_cast<uint8_t>(0x80 | figure % columns), 0x80,
                                static_cast<uint8_t>(0x80 | (4 + turn % 2)));
            }
        term_refresh();
        turn++;
    }
    report_allocations(state, before);
}
BENCHMARK(BM_FullTileRedraw)->Unit(benchmark::kMillisecond);

// Reading a tile set and its mask from the graphics folder.
void BM_LoadTileSet(benchmark::State& state) {
    if (!open_window()) {
        state.SkipWithError("SDL cannot start");
        return;
    }
    graphics_mode = static_cast<uint8_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(load_tile_bitmaps());
}
BENCHMARK(BM_LoadTileSet)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) {
    allocations++;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
