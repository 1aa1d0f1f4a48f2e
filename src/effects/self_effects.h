#pragma once
// Effects the player undergoes without a projection.

// The recall countdown takes the turns (kept in 0..10000). Starting or ending it shows its
// message and counts as noticed; a new value over a running countdown changes it silently.
bool set_recall_timer(int turns);
