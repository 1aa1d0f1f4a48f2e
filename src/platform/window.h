#pragma once
// The platform's window: one window with a 32-bit frame (0xAARRGGBB, row-major, as wide as
// the frame) that is shown by rectangle, its input events, waiting to a deadline, message
// boxes and the beep. Two backends sit behind it: SDL2, and a headless one that keeps the
// frame in memory and takes its events from a queue the caller fills.
#include <cstddef>
#include <cstdint>
#include <vector>

// Event kinds.
constexpr uint8_t platform_event_none = 0;
constexpr uint8_t platform_event_key_down = 1;
constexpr uint8_t platform_event_key_up = 2;
constexpr uint8_t platform_event_text = 3;     // a typed character
constexpr uint8_t platform_event_raw_key = 4;  // a key byte as it is (scripted input)
constexpr uint8_t platform_event_click = 5;
constexpr uint8_t platform_event_resize = 6;   // the window's new client size
constexpr uint8_t platform_event_expose = 7;   // the window must be shown again
constexpr uint8_t platform_event_close = 8;

// Modifier bits of an event (control, shift and alt as in the scan-code triggers).
constexpr uint8_t platform_mod_control = 1;
constexpr uint8_t platform_mod_shift = 2;
constexpr uint8_t platform_mod_alt = 4;
constexpr uint8_t platform_mod_left_alt = 8;

// Virtual keys: the numbering of the handheld's key messages.
constexpr uint16_t vk_back = 0x08, vk_tab = 0x09, vk_clear = 0x0C, vk_return = 0x0D;
constexpr uint16_t vk_shift = 0x10, vk_control = 0x11, vk_menu = 0x12, vk_pause = 0x13;
constexpr uint16_t vk_escape = 0x1B;
constexpr uint16_t vk_prior = 0x21, vk_next = 0x22, vk_end = 0x23, vk_home = 0x24;
constexpr uint16_t vk_left = 0x25, vk_up = 0x26, vk_right = 0x27, vk_down = 0x28;
constexpr uint16_t vk_snapshot = 0x2C, vk_insert = 0x2D, vk_delete = 0x2E;
constexpr uint16_t vk_numpad0 = 0x60, vk_numpad9 = 0x69;
constexpr uint16_t vk_f1 = 0x70, vk_f24 = 0x87;

struct platform_event {
    uint8_t kind;
    uint8_t modifiers;
    uint8_t scan_code;      // set 1, for key events
    uint8_t button;         // 1 left, 2 right, 3 middle
    uint16_t virtual_key;   // for key events
    uint32_t character;     // text: the code point; raw key: the byte
    int32_t x, y;           // click: the pixel; resize: the new client width and height
};

struct platform_window_backend {
    const char* name;
    // Opens the window with a client area of the size; false with the reason in error.
    bool (*open)(const char* title, int width, int height, bool full_screen, char* error,
                 size_t error_size);
    void (*close)();
    // Makes the backend's copy of the frame (texture) for a new frame size.
    bool (*resize)(int width, int height);
    void (*set_minimum_size)(int width, int height);
    // Shows the frame's rectangle.
    void (*show)(const uint32_t* frame, int frame_width, int x, int y, int width, int height);
    // The next event; waits until the deadline (platform_ticks_ms), -1 waits for ever, 0 only
    // looks. False when nothing came.
    bool (*next_event)(platform_event* out, int64_t deadline);
    bool (*post_event)(const platform_event* event);
    bool (*events_pending)();
    // False when no box could be shown.
    bool (*message_box)(const char* caption, const char* text, bool is_error);
    void (*beep)();
    // Gives the window a client area of the size (the frame follows through resize).
    void (*set_client_size)(int width, int height);
    // Full screen without a title bar, or back to a window.
    void (*set_full_screen)(bool full_screen);
};

extern const platform_window_backend sdl_window_backend;
// The window library, loaded when the SDL window first opens (a name tests may change).
extern const char* platform_window_library;
// Loads it and finds its functions; false with a one-line error (naming the library and the
// --headless way) when it cannot. Opening the SDL window calls this first.
bool platform_load_window_library(char* error, size_t size);
extern const platform_window_backend memory_window_backend;

// The headless backend's state, for tests: the events not yet taken, the beeps, the shown
// rectangles and whether it is open.
struct memory_window_state {
    bool open;
    int width, height;
    int minimum_width, minimum_height;
    std::vector<platform_event> queue;
    int beeps;
    int shows;
    std::vector<uint32_t> shown;  // the frame as last shown, rectangle by rectangle
    int shown_width;
    bool full_screen;
};
extern memory_window_state memory_window;
