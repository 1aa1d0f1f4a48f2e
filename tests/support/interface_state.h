#pragma once
// Puts the interface layer's globals back as a fresh start leaves them: the input flags, the
// message line, the saved-screen depth, the key buttons with their placement and hooks, no
// character in play, an empty player record, the pending-work rows and no status-line drawer.
void reset_interface_globals();
