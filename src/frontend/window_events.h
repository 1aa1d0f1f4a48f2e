#pragma once
// The window's event handler: every platform event goes to the File menu, the keys, the taps,
// the resize, the repaint or the close; and scripted runs post their script as events.
#include "frontend/key_script.h"
#include "platform/window.h"

void dispatch_window_event(const platform_event& event);
// One event, waiting for it (until the key-repeat tick) when asked; false when none came.
// Installed as the main term window's pump.
bool pump_window_event(bool wait);

// A script whose items are posted as events, one item each time the game waits with nothing
// pending; end runs when the game waits after the last one (and must not return).
void use_window_script(const key_script* script, void (*end)());
// Posts the next item's events; false when the script is used up.
bool post_next_script_item();
