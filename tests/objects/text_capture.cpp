/*
 * Builds a plain and a marked transcript of emitted text. start() makes capture the
 * text_sink_hook, which appends each piece to strings shared by the whole file; stop() puts the
 * former hook back and empties them, so results must be read before stop().
 */
#include "text_capture.h"

#include "foundation/colour.h"

namespace {

std::string plain_text, marked_text;
int open_colour = -1;  // the colour of the marked run still open, -1 none

void close_run() {
    if (open_colour >= 0) marked_text += '}';
    open_colour = -1;
}

void capture(uint8_t colour, const char* text) {
    if (!*text) return;
    plain_text += text;
    if (colour != colour_white && colour != open_colour) {
        close_run();
        marked_text += '{';
        marked_text += colour_letters[colour & 15];
        marked_text += ':';
        open_colour = colour;
    } else if (colour == colour_white) {
        close_run();
    }
    marked_text += text;
}

}  // namespace

void text_capture::start() {
    saved = text_sink_hook;
    started = true;
    text_sink_hook = capture;
    clear();
}

void text_capture::stop() {
    if (started) text_sink_hook = saved;
    started = false;
    clear();
}

void text_capture::clear() {
    plain_text.clear();
    marked_text.clear();
    open_colour = -1;
}

std::string text_capture::plain() const { return plain_text; }

std::string text_capture::marked() const {
    // The brace goes on the copy only, so later text of the same colour still joins the open run.
    std::string text = marked_text;
    if (open_colour >= 0) text += '}';
    return text;
}
