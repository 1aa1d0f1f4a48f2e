// The headless window: the frame is only copied into memory, events come from a queue.
#include <algorithm>

#include "platform/clock.h"
#include "platform/window.h"

// Shared by the functions below and visible to other code, which can queue events here and look at
// the last frame and the counters.
memory_window_state memory_window;

namespace {

// Starts a black frame and fresh counters but leaves the queue alone, so events queued before the
// opening are still delivered.
bool open_memory(const char*, int width, int height, bool full_screen, char*, size_t) {
    memory_window.open = true;
    memory_window.full_screen = full_screen;
    memory_window.width = width;
    memory_window.height = height;
    memory_window.beeps = 0;
    memory_window.shows = 0;
    memory_window.shown.assign(static_cast<size_t>(width) * height, 0);
    memory_window.shown_width = width;
    return true;
}

// Drops undelivered events; the shown pixels and counters stay readable until the next opening.
void close_memory() {
    memory_window.open = false;
    memory_window.queue.clear();
}

// The old pixels are lost: the copy is refilled with zeros until the next show.
bool resize_memory(int width, int height) {
    memory_window.width = width;
    memory_window.height = height;
    memory_window.shown.assign(static_cast<size_t>(width) * height, 0);
    memory_window.shown_width = width;
    return true;
}

void set_minimum_memory(int width, int height) {
    memory_window.minimum_width = width;
    memory_window.minimum_height = height;
}

// The rectangle has the same coordinates in the frame and in the copy, and is clipped to the
// copy's bounds. With shown_width 640, x = -5 and width = 20, right is 15 and left is 0, so 15
// pixels of each row are copied. The call is counted even when nothing is left to copy.
void show_memory(const uint32_t* frame, int frame_width, int x, int y, int width, int height) {
    memory_window.shows++;
    int right = std::min(x + width, memory_window.shown_width);
    int bottom = std::min(y + height, memory_window.height);
    const int left = std::max(x, 0);
    if (left >= right) return;
    for (int row = std::max(y, 0); row < bottom; row++)
        std::copy_n(frame + static_cast<size_t>(row) * frame_width + left, right - left,
                    memory_window.shown.data() + static_cast<size_t>(row) * memory_window.shown_width + left);
}

// With nothing queued, time runs on to the deadline.
bool next_memory_event(platform_event* out, int64_t deadline) {
    // A deadline that is not later than now returns false without sleeping, and out stays
    // untouched.
    if (memory_window.queue.empty()) {
        int64_t now = platform_ticks_ms();
        if (deadline > now) platform_sleep_ms(static_cast<int32_t>(deadline - now));
        return false;
    }
    *out = memory_window.queue.front();
    memory_window.queue.erase(memory_window.queue.begin());
    return true;
}

bool post_memory_event(const platform_event* event) {
    memory_window.queue.push_back(*event);
    return true;
}

bool memory_events_pending() { return !memory_window.queue.empty(); }

// Answers false because no box was shown.
bool no_memory_box(const char*, const char*, bool) { return false; }

void memory_beep() { memory_window.beeps++; }

// The client area follows at once, as the frame's copy does.
void set_memory_client_size(int width, int height) { resize_memory(width, height); }

void set_memory_full_screen(bool full_screen) { memory_window.full_screen = full_screen; }

}  // namespace

// Filled by position, so the order must follow the fields of platform_window_backend.
const platform_window_backend memory_window_backend = {
    "headless",       open_memory,        close_memory,          resize_memory,
    set_minimum_memory, show_memory,      next_memory_event,     post_memory_event,
    memory_events_pending, no_memory_box, memory_beep, set_memory_client_size,
    set_memory_full_screen,
};
