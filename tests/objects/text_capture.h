#pragma once
// Catches what emit_text sends while started: the plain text, and a marked form where every
// run not in white reads {letter:text} with the colour's letter of "dwsorgbuDWvyRGBU".
#include <cstdint>
#include <string>

#include "interface/screen_text.h"

struct text_capture {
    void start();
    void stop();
    void clear();
    std::string plain() const;
    std::string marked() const;

private:
    text_sink saved = nullptr;
    bool started = false;
};
