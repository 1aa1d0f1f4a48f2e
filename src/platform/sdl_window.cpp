// The SDL2 window: a streaming texture holds the frame, a renderer shows it. The library is
// loaded when the first window opens, so that a run without one never maps it.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/window.h"

// The pointer itself can be changed, which matters only before the first successful load; after
// that the loaded library is kept.
const char* platform_window_library = "libSDL2-2.0.so.0";

namespace {

// The SDL functions the window calls, found in the library by name.
#define CW_SDL_FUNCTIONS(X) \
    X(CreateRenderer)\
    X(CreateTexture)\
    X(CreateWindow)\
    X(DestroyRenderer)\
    X(DestroyTexture)\
    X(DestroyWindow)\
    X(GetError)\
    X(GetKeyFromScancode)\
    X(GetModState)\
    X(Init)\
    X(PeepEvents)\
    X(PollEvent)\
    X(PumpEvents)\
    X(PushEvent)\
    X(Quit)\
    X(RegisterEvents)\
    X(RenderCopy)\
    X(RenderPresent)\
    X(SetWindowFullscreen)\
    X(SetWindowMinimumSize)\
    X(SetWindowSize)\
    X(ShowSimpleMessageBox)\
    X(StartTextInput)\
    X(UpdateTexture)\
    X(WaitEvent)\
    X(WaitEventTimeout)\
    X(WasInit)

// One pointer for each name in the list, typed from the SDL header: X(Init) becomes a member Init
// with the type of &SDL_Init. Since decltype does not evaluate its operand, nothing here needs SDL
// at link time. A function added to the list is both declared here and looked up at loading.
struct sdl_functions {
#define CW_SDL_POINTER(name) decltype(&::SDL_##name) name;
    CW_SDL_FUNCTIONS(CW_SDL_POINTER)
#undef CW_SDL_POINTER
};
// All null until platform_load_window_library succeeds, so a call through it must come after that.
sdl_functions sdl{};
// Non-null exactly when sdl is filled. Closing the window leaves it set, so a later opening reuses
// the library.
void* sdl_library = nullptr;

// These three are null while there is no window, and the functions below test them before use.
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
// Real SDL event types are at most SDL_LASTEVENT (0xFFFF), so this start value matches no incoming
// event until open_sdl registers a type.
Uint32 raw_key_event = static_cast<Uint32>(-1);
// The size last asked of make_texture, compared in resize_sdl to avoid needless rebuilding.
int texture_width = 0, texture_height = 0;

// Characters of one text event not handed out yet.
uint32_t pending_text[32];
// Entries from pending_next up to but not including pending_count are waiting; equal values mean
// none.
int pending_count = 0, pending_next = 0;
// Taken once for the text event, so all its characters carry the same modifiers.
uint8_t pending_modifiers = 0;

// Read in both directions: by SDL code for incoming events, by virtual key for posted ones.
struct key_entry {
    SDL_Scancode sdl;
    uint16_t virtual_key;
    uint8_t scan_code;  // set 1
};

// Every key the front end tells apart; other keys reach the game only as typed text.
const key_entry key_table[] = {
    {SDL_SCANCODE_A, 'A', 0x1E}, {SDL_SCANCODE_B, 'B', 0x30}, {SDL_SCANCODE_C, 'C', 0x2E},
    {SDL_SCANCODE_D, 'D', 0x20}, {SDL_SCANCODE_E, 'E', 0x12}, {SDL_SCANCODE_F, 'F', 0x21},
    {SDL_SCANCODE_G, 'G', 0x22}, {SDL_SCANCODE_H, 'H', 0x23}, {SDL_SCANCODE_I, 'I', 0x17},
    {SDL_SCANCODE_J, 'J', 0x24}, {SDL_SCANCODE_K, 'K', 0x25}, {SDL_SCANCODE_L, 'L', 0x26},
    {SDL_SCANCODE_M, 'M', 0x32}, {SDL_SCANCODE_N, 'N', 0x31}, {SDL_SCANCODE_O, 'O', 0x18},
    {SDL_SCANCODE_P, 'P', 0x19}, {SDL_SCANCODE_Q, 'Q', 0x10}, {SDL_SCANCODE_R, 'R', 0x13},
    {SDL_SCANCODE_S, 'S', 0x1F}, {SDL_SCANCODE_T, 'T', 0x14}, {SDL_SCANCODE_U, 'U', 0x16},
    {SDL_SCANCODE_V, 'V', 0x2F}, {SDL_SCANCODE_W, 'W', 0x11}, {SDL_SCANCODE_X, 'X', 0x2D},
    {SDL_SCANCODE_Y, 'Y', 0x15}, {SDL_SCANCODE_Z, 'Z', 0x2C},
    {SDL_SCANCODE_1, '1', 0x02}, {SDL_SCANCODE_2, '2', 0x03}, {SDL_SCANCODE_3, '3', 0x04},
    {SDL_SCANCODE_4, '4', 0x05}, {SDL_SCANCODE_5, '5', 0x06}, {SDL_SCANCODE_6, '6', 0x07},
    {SDL_SCANCODE_7, '7', 0x08}, {SDL_SCANCODE_8, '8', 0x09}, {SDL_SCANCODE_9, '9', 0x0A},
    {SDL_SCANCODE_0, '0', 0x0B},
    {SDL_SCANCODE_RETURN, vk_return, 0x1C}, {SDL_SCANCODE_ESCAPE, vk_escape, 0x01},
    {SDL_SCANCODE_BACKSPACE, vk_back, 0x0E}, {SDL_SCANCODE_TAB, vk_tab, 0x0F},
    {SDL_SCANCODE_SPACE, ' ', 0x39},
    {SDL_SCANCODE_F1, vk_f1, 0x3B}, {SDL_SCANCODE_F2, vk_f1 + 1, 0x3C},
    {SDL_SCANCODE_F3, vk_f1 + 2, 0x3D}, {SDL_SCANCODE_F4, vk_f1 + 3, 0x3E},
    {SDL_SCANCODE_F5, vk_f1 + 4, 0x3F}, {SDL_SCANCODE_F6, vk_f1 + 5, 0x40},
    {SDL_SCANCODE_F7, vk_f1 + 6, 0x41}, {SDL_SCANCODE_F8, vk_f1 + 7, 0x42},
    {SDL_SCANCODE_F9, vk_f1 + 8, 0x43}, {SDL_SCANCODE_F10, vk_f1 + 9, 0x44},
    {SDL_SCANCODE_F11, vk_f1 + 10, 0x57}, {SDL_SCANCODE_F12, vk_f1 + 11, 0x58},
    {SDL_SCANCODE_F13, vk_f1 + 12, 0x64}, {SDL_SCANCODE_F14, vk_f1 + 13, 0x65},
    {SDL_SCANCODE_F15, vk_f1 + 14, 0x66}, {SDL_SCANCODE_F16, vk_f1 + 15, 0x67},
    {SDL_SCANCODE_F17, vk_f1 + 16, 0x68}, {SDL_SCANCODE_F18, vk_f1 + 17, 0x69},
    {SDL_SCANCODE_F19, vk_f1 + 18, 0x6A}, {SDL_SCANCODE_F20, vk_f1 + 19, 0x6B},
    {SDL_SCANCODE_F21, vk_f1 + 20, 0x6C}, {SDL_SCANCODE_F22, vk_f1 + 21, 0x6D},
    {SDL_SCANCODE_F23, vk_f1 + 22, 0x6E}, {SDL_SCANCODE_F24, vk_f1 + 23, 0x76},
    {SDL_SCANCODE_PRINTSCREEN, vk_snapshot, 0x37}, {SDL_SCANCODE_PAUSE, vk_pause, 0x45},
    {SDL_SCANCODE_INSERT, vk_insert, 0x52}, {SDL_SCANCODE_HOME, vk_home, 0x47},
    {SDL_SCANCODE_PAGEUP, vk_prior, 0x49}, {SDL_SCANCODE_DELETE, vk_delete, 0x53},
    {SDL_SCANCODE_END, vk_end, 0x4F}, {SDL_SCANCODE_PAGEDOWN, vk_next, 0x51},
    {SDL_SCANCODE_RIGHT, vk_right, 0x4D}, {SDL_SCANCODE_LEFT, vk_left, 0x4B},
    {SDL_SCANCODE_DOWN, vk_down, 0x50}, {SDL_SCANCODE_UP, vk_up, 0x48},
    {SDL_SCANCODE_KP_1, vk_numpad0 + 1, 0x4F}, {SDL_SCANCODE_KP_2, vk_numpad0 + 2, 0x50},
    {SDL_SCANCODE_KP_3, vk_numpad0 + 3, 0x51}, {SDL_SCANCODE_KP_4, vk_numpad0 + 4, 0x4B},
    {SDL_SCANCODE_KP_5, vk_numpad0 + 5, 0x4C}, {SDL_SCANCODE_KP_6, vk_numpad0 + 6, 0x4D},
    {SDL_SCANCODE_KP_7, vk_numpad0 + 7, 0x47}, {SDL_SCANCODE_KP_8, vk_numpad0 + 8, 0x48},
    {SDL_SCANCODE_KP_9, vk_numpad0 + 9, 0x49}, {SDL_SCANCODE_KP_0, vk_numpad0, 0x52},
    {SDL_SCANCODE_KP_ENTER, vk_return, 0x1C},
    {SDL_SCANCODE_LSHIFT, vk_shift, 0x2A}, {SDL_SCANCODE_RSHIFT, vk_shift, 0x36},
    {SDL_SCANCODE_LCTRL, vk_control, 0x1D}, {SDL_SCANCODE_RCTRL, vk_control, 0x1D},
    {SDL_SCANCODE_LALT, vk_menu, 0x38}, {SDL_SCANCODE_RALT, vk_menu, 0x38},
};

const key_entry* find_by_scancode(SDL_Scancode code) {
    for (const key_entry& k : key_table)
        if (k.sdl == code) return &k;
    return nullptr;
}

// Several rows share a virtual key, so the scan code decides between them: vk_shift with 0x36
// finds the right Shift. When no scan code agrees, the first row with that virtual key is used, so
// vk_shift with 0 finds the left Shift. Null when the virtual key is not in the table.
const key_entry* find_by_virtual_key(uint16_t virtual_key, uint8_t scan_code) {
    const key_entry* any = nullptr;
    for (const key_entry& k : key_table) {
        if (k.virtual_key != virtual_key) continue;
        if (k.scan_code == scan_code) return &k;
        if (!any) any = &k;
    }
    return any;
}

// KMOD_CTRL, KMOD_SHIFT and KMOD_ALT cover both sides of the keyboard. Left Alt therefore sets two
// bits, the general one and its own, while right Alt sets only the general one.
uint8_t modifiers_of(Uint16 mod) {
    uint8_t m = 0;
    if (mod & KMOD_CTRL) m |= platform_mod_control;
    if (mod & KMOD_SHIFT) m |= platform_mod_shift;
    if (mod & KMOD_ALT) m |= platform_mod_alt;
    if (mod & KMOD_LALT) m |= platform_mod_left_alt;
    return m;
}

// The reverse of modifiers_of. Alt without the left bit must become right Alt, or reading the
// event back would add platform_mod_left_alt.
Uint16 sdl_modifiers(uint8_t m) {
    Uint16 mod = 0;
    if (m & platform_mod_control) mod |= KMOD_LCTRL;
    if (m & platform_mod_shift) mod |= KMOD_LSHIFT;
    if (m & platform_mod_left_alt) mod |= KMOD_LALT;
    else if (m & platform_mod_alt) mod |= KMOD_RALT;
    return mod;
}

// Splits UTF-8 text into code points; a broken sequence ends it.
void take_text(const char* text, uint8_t modifiers) {
    // Overwrites what was waiting; next_sdl_event empties the waiting characters before it fetches
    // another event, so none are lost.
    pending_count = pending_next = 0;
    pending_modifiers = modifiers;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p && pending_count < 32) {
        uint32_t c = *p++;
        // The number of continuation bytes the lead byte announces.
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // A continuation byte cannot start a character.
        if (c >= 0x80 && c < 0xC0) return;
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. For E2 82 AC, c starts as 2, becomes 0x82 and ends as 0x20AC.
        if (more) c &= 0x3F >> more;
        for (; more; more--) {
            // The ending zero fails this test as well, so a sequence cut short is not read past
            // the end of the text.
            if ((*p & 0xC0) != 0x80) return;
            c = (c << 6) | (*p++ & 0x3F);
        }
        pending_text[pending_count++] = c;
    }
}

// Hands out one character per call, so a text event with several characters becomes several of our
// events.
bool take_pending_text(platform_event* out) {
    if (pending_next >= pending_count) return false;
    *out = {};
    out->kind = platform_event_text;
    out->modifiers = pending_modifiers;
    out->character = pending_text[pending_next++];
    return true;
}

// Turns one SDL event into ours; false for events of no interest.
bool translate(const SDL_Event& e, platform_event* out) {
    *out = {};
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Looks up the physical key position, not the symbol of the keyboard layout; typed
            // characters arrive separately as SDL_TEXTINPUT.
            const key_entry* k = find_by_scancode(e.key.keysym.scancode);
            if (!k) return false;
            out->kind = e.type == SDL_KEYDOWN ? platform_event_key_down : platform_event_key_up;
            out->virtual_key = k->virtual_key;
            out->scan_code = k->scan_code;
            out->modifiers = modifiers_of(e.key.keysym.mod);
            return true;
        }
        case SDL_TEXTINPUT:
            // A text event has no modifier field, so the current keyboard state is asked for. If
            // the text yields no character the result is false and the event is skipped.
            take_text(e.text.text, modifiers_of(static_cast<Uint16>(sdl.GetModState())));
            return take_pending_text(out);
        case SDL_MOUSEBUTTONDOWN:
            out->kind = platform_event_click;
            out->x = e.button.x;
            out->y = e.button.y;
            // Left is 1 and right is 2; the middle button and all others become 3.
            out->button = e.button.button == SDL_BUTTON_LEFT    ? 1
                          : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                                : 3;
            return true;
        case SDL_WINDOWEVENT:
            // SDL sends this for size changes made by the program as well as by the user.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                out->kind = platform_event_resize;
                out->x = e.window.data1;
                out->y = e.window.data2;
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                out->kind = platform_event_expose;
                return true;
            }
            return false;
        case SDL_QUIT:
            out->kind = platform_event_close;
            return true;
        default:
            // The type is assigned at run time, so it cannot be a case label.
            if (e.type == raw_key_event) {
                out->kind = platform_event_raw_key;
                out->character = static_cast<uint32_t>(e.user.code);
                return true;
            }
            return false;
    }
}

// Also unwinds an opening that failed halfway, hence the test before each step. The texture goes
// before its renderer, because destroying a renderer frees its textures too. Clearing the pointers
// makes a second call harmless.
void close_sdl() {
    if (texture) sdl.DestroyTexture(texture);
    if (renderer) sdl.DestroyRenderer(renderer);
    if (window) sdl.DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    pending_count = pending_next = 0;
    // WasInit(0) reports all initialised subsystems, so Quit runs only after some have started.
    // The library is tested first because without it sdl.WasInit is null.
    if (sdl_library && sdl.WasInit(0)) sdl.Quit();
}

// The old pixels are not carried over, so the frame has to be shown again afterwards. On failure
// texture is null and show_sdl draws nothing.
bool make_texture(int width, int height) {
    if (texture) sdl.DestroyTexture(texture);
    texture = sdl.CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    texture_width = width;
    texture_height = height;
    return texture != nullptr;
}

// Copies SDL's message before close_sdl, whose own SDL calls could replace it. Returns false so
// that a caller can return its result directly.
bool fail(char* error, size_t size) {
    std::snprintf(error, size, "%s", sdl.GetError());
    close_sdl();
    return false;
}

bool open_sdl(const char* title, int width, int height, bool full_screen, char* error,
              size_t error_size) {
    // Has to come first, as everything after it, fail included, calls through sdl.
    if (!platform_load_window_library(error, error_size)) return false;
    if (sdl.Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(error, error_size);
    // The desktop variant of full screen keeps the display's current resolution.
    Uint32 flags = SDL_WINDOW_RESIZABLE | (full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window = sdl.CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, flags);
    if (!window) return fail(error, error_size);
    renderer = sdl.CreateRenderer(window, -1, 0);
    // When SDL finds no renderer by its own choice, software rendering is asked for explicitly.
    if (!renderer) renderer = sdl.CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer || !make_texture(width, height)) return fail(error, error_size);
    raw_key_event = sdl.RegisterEvents(1);
    // Lets SDL deliver SDL_TEXTINPUT events, the source of typed characters.
    sdl.StartTextInput();
    return true;
}

bool resize_sdl(int width, int height) {
    if (!renderer) return false;
    // Keeps the texture and its pixels when the size has not changed.
    if (width == texture_width && height == texture_height) return true;
    return make_texture(width, height);
}

void set_minimum_sdl(int width, int height) {
    if (window) sdl.SetWindowMinimumSize(window, width, height);
}

// Uploads only the changed rectangle but redraws the whole window. Nothing is clipped here, so the
// rectangle must lie inside both the frame and the texture.
void show_sdl(const uint32_t* frame, int frame_width, int x, int y, int width, int height) {
    if (!texture || width <= 0 || height <= 0) return;
    SDL_Rect rect{x, y, width, height};
    // The pitch is in bytes, four per pixel, and spans a full frame row. With frame_width 640, x =
    // 8 and y = 16, the source starts at pixel 10248 and the pitch is 2560.
    sdl.UpdateTexture(texture, &rect, frame + static_cast<size_t>(y) * frame_width + x,
                      frame_width * 4);
    // The whole texture is copied each time, since SDL does not promise that the back buffer
    // survives RenderPresent.
    sdl.RenderCopy(renderer, texture, nullptr, nullptr);
    sdl.RenderPresent(renderer);
}

// A deadline of 0 only polls, a negative one waits without limit, and a positive one is a time on
// the platform_ticks_ms clock. Waiting characters go out first, so text keeps its place before
// later events.
bool next_sdl_event(platform_event* out, int64_t deadline) {
    if (take_pending_text(out)) return true;
    SDL_Event e;
    for (;;) {
        bool got;
        if (deadline == 0) {
            got = sdl.PollEvent(&e) != 0;
        } else if (platform_clock_is_virtual()) {
            // Virtual time: only what is queued counts, and the clock runs on to the deadline.
            got = sdl.PollEvent(&e) != 0;
            // A negative deadline does not wait under virtual time: with an empty queue the call
            // returns false at once.
            if (!got && deadline > 0) {
                int64_t now = platform_ticks_ms();
                if (deadline > now) platform_sleep_ms(static_cast<int32_t>(deadline - now));
            }
        } else if (deadline < 0) {
            got = sdl.WaitEvent(&e) != 0;
        } else {
            int64_t left = deadline - platform_ticks_ms();
            // A deadline already past becomes a timeout of 0, because SDL takes -1 as waiting
            // forever.
            got = sdl.WaitEventTimeout(&e, left > 0 ? static_cast<int>(left) : 0) != 0;
        }
        if (!got) return false;
        if (translate(e, out)) return true;
        // Events that translate rejects lead to another round; this check keeps a stream of them,
        // such as mouse motion, from holding the call beyond its deadline.
        if (deadline > 0 && platform_ticks_ms() >= deadline) return false;
    }
}

// Builds the SDL event that translate would turn back into the given one, so posted input takes
// the same path as real input. False when the event cannot be expressed or SDL does not queue it.
bool post_sdl_event(const platform_event* event) {
    SDL_Event e{};
    switch (event->kind) {
        case platform_event_key_down:
        case platform_event_key_up: {
            const key_entry* k = find_by_virtual_key(event->virtual_key, event->scan_code);
            if (!k) return false;
            e.type = event->kind == platform_event_key_down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = event->kind == platform_event_key_down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = k->sdl;
            e.key.keysym.sym = sdl.GetKeyFromScancode(k->sdl);
            e.key.keysym.mod = sdl_modifiers(event->modifiers);
            break;
        }
        case platform_event_text: {
            e.type = SDL_TEXTINPUT;
            uint32_t c = event->character;
            char* t = e.text.text;
            // The event was zeroed, so the text is already terminated after these bytes. Character
            // 0xE9 becomes C3 A9; characters from 0x800 up are refused.
            if (c < 0x80) {
                t[0] = static_cast<char>(c);
            } else if (c < 0x800) {
                t[0] = static_cast<char>(0xC0 | (c >> 6));
                t[1] = static_cast<char>(0x80 | (c & 0x3F));
            } else {
                return false;
            }
            break;
        }
        case platform_event_raw_key:
            e.type = raw_key_event;
            // The casts here and in translate carry all 32 bits through SDL's signed field.
            e.user.code = static_cast<Sint32>(event->character);
            break;
        case platform_event_click:
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.state = SDL_PRESSED;
            e.button.x = event->x;
            e.button.y = event->y;
            e.button.button = event->button == 1   ? SDL_BUTTON_LEFT
                              : event->button == 2 ? SDL_BUTTON_RIGHT
                                                   : SDL_BUTTON_MIDDLE;
            break;
        case platform_event_close:
            e.type = SDL_QUIT;
            break;
        // Resize and expose events, among others, cannot be posted.
        default:
            return false;
    }
    // SDL answers 1 when queued, 0 when an event filter dropped it and a negative value on error.
    return sdl.PushEvent(&e) == 1;
}

// True does not promise an event from next_sdl_event, since SDL events that translate would reject
// are counted too.
bool sdl_events_pending() {
    if (pending_next < pending_count) return true;
    // PeepEvents looks only at what is already queued, so new input must be gathered first.
    sdl.PumpEvents();
    return sdl.PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// SDL allows this box before Init, so only the library is required; with window null the box has
// no parent.
bool sdl_message_box(const char* caption, const char* text, bool is_error) {
    if (!sdl_library) return false;
    Uint32 flags = is_error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    return sdl.ShowSimpleMessageBox(flags, caption, text, window) == 0;
}

// SDL has no system sound: the terminal's bell stands in when there is one.
void sdl_beep() {
    if (isatty(STDERR_FILENO)) {
        std::fputc('\a', stderr);
        std::fflush(stderr);
    }
}

// Leaves the texture as it is; resize_sdl is what rebuilds it.
void set_sdl_client_size(int width, int height) {
    if (window) sdl.SetWindowSize(window, width, height);
}

void set_sdl_full_screen(bool full_screen) {
    // A flag of 0 returns to an ordinary window.
    if (window) sdl.SetWindowFullscreen(window, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace

// Gathers the pointers in a local copy and stores them only when all were found, so sdl is never
// partly filled. After a failure nothing stays loaded and a later call tries again; after a
// success further calls return at once.
bool platform_load_window_library(char* error, size_t size) {
    if (sdl_library) return true;
    // RTLD_LOCAL keeps SDL's symbols out of the lookups of other libraries; they are reached only
    // through dlsym.
    void* library = dlopen(platform_window_library, RTLD_NOW | RTLD_LOCAL);
    const char* missing = nullptr;
    sdl_functions found{};
    if (library) {
// Expands once for each listed name and remembers the first one not found, for the message below.
#define CW_SDL_FIND(name)                                                            \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, "SDL_" #name)); \
    if (!found.name && !missing) missing = "SDL_" #name;
        CW_SDL_FUNCTIONS(CW_SDL_FIND)
#undef CW_SDL_FIND
    }
    if (!library || missing) {
        if (missing) {
            std::snprintf(error, size, "cannot load %s (no %s in it); --headless runs without a window",
                          platform_window_library, missing);
        } else {
            std::snprintf(error, size, "cannot load %s; --headless runs without a window",
                          platform_window_library);
        }
        if (library) dlclose(library);
        return false;
    }
    sdl = found;
    sdl_library = library;
    return true;
}

// Filled by position, in the same field order as memory_window_backend.
const platform_window_backend sdl_window_backend = {
    "sdl",         open_sdl,       close_sdl,      resize_sdl,      set_minimum_sdl,
    show_sdl,      next_sdl_event, post_sdl_event, sdl_events_pending, sdl_message_box,
    sdl_beep,      set_sdl_client_size, set_sdl_full_screen,
};
