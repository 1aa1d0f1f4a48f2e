// Storing a full 80x24 screen of cells and refreshing it.
#include <benchmark/benchmark.h>

#include "foundation/term.h"

namespace {

void draw_nothing(int, int, int, uint8_t, const char*) {}
void erase_nothing(int, int, int) {}
void draw_no_pictures(int, int, int, const uint8_t*, const uint8_t*, const uint8_t*,
                      const uint8_t*) {}

struct bench_term {
    term t{};
    bench_term() {
        term_create(&t, 80, 24, 1024);
        t.cursor_drawn = 1;
        t.high_cells_as_pictures = 1;
        t.blank_colour = 1;
        t.draw_text_hook = draw_nothing;
        t.erase_run_hook = erase_nothing;
        t.draw_picture_hook = draw_no_pictures;
        current_term = nullptr;
        term_make_current(&t);
        term_refresh();
    }
    ~bench_term() { term_release(&t); }
};

// Map-like frames of varied colours and characters, made before timing starts.
struct frame_cells {
    uint8_t colours[2][24][80];
    uint8_t chars[2][24][80];
    frame_cells() {
        for (int f = 0; f < 2; f++)
            for (int y = 0; y < 24; y++)
                for (int x = 0; x < 80; x++) {
                    int v = x + y + f;
                    colours[f][y][x] = static_cast<uint8_t>(1 + v % 3);
                    chars[f][y][x] = static_cast<uint8_t>('#' + v % 5);
                }
    }
};
const frame_cells frames;

void store_frame(term* t, int frame) {
    const int f = frame & 1;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 80; x++)
            term_store_cell(t, x, y, frames.colours[f][y][x], frames.chars[f][y][x], 0, 0);
}

// The same cells every time: only the compares.
void BM_StoreUnchangedScreen(benchmark::State& state) {
    bench_term b;
    store_frame(&b.t, 0);
    term_refresh();
    for (auto _ : state) {
        store_frame(&b.t, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 80 * 24);
}
BENCHMARK(BM_StoreUnchangedScreen);

// Every cell changes, then the refresh sends it all.
void BM_StoreAndRefreshChangedScreen(benchmark::State& state) {
    bench_term b;
    int frame = 0;
    for (auto _ : state) {
        store_frame(&b.t, ++frame);
        term_refresh();
    }
    state.SetItemsProcessed(state.iterations() * 80 * 24);
}
BENCHMARK(BM_StoreAndRefreshChangedScreen);

// Unchanged cells stored, then a refresh that finds nothing to send.
void BM_StoreAndRefreshUnchangedScreen(benchmark::State& state) {
    bench_term b;
    store_frame(&b.t, 0);
    term_refresh();
    for (auto _ : state) {
        store_frame(&b.t, 0);
        term_refresh();
    }
    state.SetItemsProcessed(state.iterations() * 80 * 24);
}
BENCHMARK(BM_StoreAndRefreshUnchangedScreen);

// One line of text changed per frame, as a message line redraw does.
void BM_RefreshOneChangedLine(benchmark::State& state) {
    bench_term b;
    int frame = 0;
    for (auto _ : state) {
        term_put_text_at(0, 0, -1, 1, (++frame & 1) ? "You hit the orc." : "You miss the orc.");
        term_refresh();
    }
}
BENCHMARK(BM_RefreshOneChangedLine);

}  // namespace
