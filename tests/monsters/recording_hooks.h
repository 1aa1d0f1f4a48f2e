#pragma once
// Hooks for the monsters' calls into other code that record what they were asked and answer as
// the test says.
#include <string>
#include <vector>

struct hook_call {
    std::string routine;
    int who;  // the monster, or the source of a projection
    int effect;
    int row, column;
    int amount;  // damage or distance
    int radius;
    std::string note;
};

struct recording_hooks {
    std::vector<hook_call> calls;

    // Installs the recording hooks; the destructor empties the table again.
    recording_hooks();
    ~recording_hooks();
    recording_hooks(const recording_hooks&) = delete;
    recording_hooks& operator=(const recording_hooks&) = delete;

    // The calls to one routine.
    std::vector<hook_call> of(const std::string& routine) const;
};
