// Platform requests and the ring of input events.
#include "foundation/term.h"

namespace {

uint16_t next_index(const term* t, uint16_t i) {
    return static_cast<uint16_t>(i + 1 == t->event_capacity ? 0 : i + 1);
}

uint16_t previous_index(const term* t, uint16_t i) {
    return static_cast<uint16_t>(i == 0 ? t->event_capacity - 1 : i - 1);
}

bool ring_empty(const term* t) { return t->event_read == t->event_write; }

// A full ring refuses the event and keeps what it holds; one entry always stays free
// so that a full ring cannot read as empty.
int queue_event(const term_event* event) {
    term* t = current_term;
    uint16_t next = next_index(t, t->event_write);
    if (next == t->event_read) return 1;
    t->events[t->event_write] = *event;
    t->event_write = next;
    return 0;
}

}  // namespace

int term_request_action(int code, int value) {
    if (!current_term || !current_term->action_hook) return -1;
    return current_term->action_hook(code, value);
}

int term_call_user_hook(int n) {
    if (!current_term || !current_term->user_request_hook) return -1;
    return current_term->user_request_hook(n);
}

int term_queue_key(uint8_t key) {
    if (!key) return -1;
    term* t = current_term;
    // Column and row mean nothing in a key event; the entry keeps its old ones.
    term_event event = t->events[t->event_write];
    event.kind = event_key;
    event.key = key;
    event.index = 0;
    return queue_event(&event);
}

int term_queue_pointer(int column, int row, int button) {
    term* t = current_term;
    if (column < 0 || row < 0 || column >= t->width || row >= t->height) return -1;
    term_event event{};
    event.kind = event_pointer;
    event.column = static_cast<uint8_t>(column);
    event.row = static_cast<uint8_t>(row);
    event.key = 255;
    event.index = static_cast<int16_t>(button);
    return queue_event(&event);
}

int term_unread_event(const term_event* event) {
    if (!event) return -1;
    term* t = current_term;
    uint16_t previous = previous_index(t, t->event_read);
    if (previous == t->event_write) return 1;
    t->event_read = previous;
    t->events[previous] = *event;
    return 0;
}

int term_unread_key(uint8_t key) {
    if (!key) return -1;
    term_event event{};
    event.kind = event_key;
    event.key = key;
    return term_unread_event(&event);
}

int term_next_event(term_event* out, bool wait, bool take) {
    term* t = current_term;
    out->kind = 0;
    out->key = 0;
    if (!t->skip_idle_request) term_request_action(term_action_idle, 0);
    if (ring_empty(t)) {
        if (wait) {
            // Without an action hook nothing could ever arrive: give up instead of spinning.
            while (ring_empty(t) && term_request_action(term_action_input, 1) != -1) {
            }
        } else {
            term_request_action(term_action_input, 0);
        }
    }
    if (ring_empty(t)) return 1;
    *out = t->events[t->event_read];
    if (take) t->event_read = next_index(t, t->event_read);
    return 0;
}

int term_discard_events() {
    term* t = current_term;
    term_request_action(term_action_flush, 0);
    t->event_read = 0;
    t->event_write = 0;
    return 0;
}
