/*
 * Keeps recent messages in two rings: slots with offset, type and repeat count, and a byte ring
 * with the texts. log_message tries three ways in turn: raise the newest message's count, share a
 * recent equal text, or copy the text in after freeing space. Room is made by dropping messages
 * from the oldest end, and the first-unseen mark moves along with them. Readers ask by age or by
 * slot.
 */
#include "interface/messages.h"

#include <cstring>

#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/text.h"

message_log_record* message_log = nullptr;
uint8_t message_type_colours[message_type_count];
uint8_t messages_queued = 0;

namespace {

// Works as a modulo because the slot count is a power of two; it also wraps negatives, so slot -1
// becomes 2047.
constexpr int slot_mask = message_slot_count - 1;

int wrap_slot(int slot) { return slot & slot_mask; }

// Drops every kept message up to the last one (in ring order) whose text starts in
// [from, to), moving the first unseen message along when it was among them.
void drop_messages_in(int from, int to) {
    message_log_record* log = message_log;
    int last = -1;
    // Slots leave the ring at the old end, so the newest hit decides how much goes, and older
    // messages outside the range go with it. Several messages may share one text, so the scan does
    // not stop at the first hit.
    for (int s = log->message_oldest; s != log->message_next; s = wrap_slot(s + 1)) {
        int offset = log->message_text_offset[s];
        if (offset >= from && offset < to) last = s;
    }
    if (last < 0) return;
    int old_oldest = log->message_oldest;
    int new_oldest = wrap_slot(last + 1);
    if (log->message_first_unseen != message_none_unseen) {
        // Ages from the old oldest slot survive a wrap: with oldest 2046, last hit 1 and unseen 0
        // they are 2 against 4, so unseen moves to slot 2.
        int unseen_age = wrap_slot(log->message_first_unseen - old_oldest);
        if (unseen_age < wrap_slot(new_oldest - old_oldest))
            log->message_first_unseen = static_cast<uint16_t>(new_oldest);
    }
    log->message_oldest = static_cast<uint16_t>(new_oldest);
}

// Takes the slot for a new message, dropping the oldest when the ring is full.
int take_message_slot() {
    message_log_record* log = message_log;
    int slot = log->message_next;
    log->message_next = static_cast<uint16_t>(wrap_slot(slot + 1));
    // Next equal to oldest has to mean an empty ring, so one slot stays free and the oldest
    // message gives way.
    if (log->message_next == log->message_oldest) {
        if (log->message_first_unseen == log->message_oldest)
            log->message_first_unseen = static_cast<uint16_t>(wrap_slot(log->message_oldest + 1));
        log->message_oldest = static_cast<uint16_t>(wrap_slot(log->message_oldest + 1));
    }
    return slot;
}

int slot_of_age(int age) {
    if (!message_log || age < 0 || age >= count_logged_messages()) return -1;
    return wrap_slot(message_log->message_next - 1 - age);
}

bool slot_is_kept(int slot) {
    if (!message_log || slot < 0 || slot >= message_slot_count) return false;
    // The free slot at message_next gets age 2047, which no count exceeds, so it is refused.
    int age = wrap_slot(message_log->message_next - 1 - slot);
    return age < count_logged_messages();
}

}  // namespace

void allocate_message_log() {
    release_message_log();
    message_log = allocate_array<message_log_record>(1);
    message_log->message_text_tail = message_text_size;
    message_log->message_first_unseen = message_none_unseen;
    std::memset(message_type_colours, colour_white, sizeof message_type_colours);
}

void release_message_log() { message_log = release_array(message_log); }

void log_message(const char* text, int type) {
    message_log_record* log = message_log;
    if (!text || !log) return;
    size_t length = std::strlen(text);
    if (length > static_cast<size_t>(message_longest)) return;
    int n = static_cast<int>(length);
    int count = count_logged_messages();

    // The same as the newest message: count it again.
    if (count > 0) {
        int newest = wrap_slot(log->message_next - 1);
        if (std::strcmp(log->message_text + log->message_text_offset[newest], text) == 0) {
            // The count stops at 65535 instead of wrapping to 0. The message keeps its first type
            // even if this call brings another.
            if (log->message_repeat[newest] < UINT16_MAX) log->message_repeat[newest]++;
            return;
        }
    }

    // Share the text of a recent equal message.
    int look = count / 4 < 32 ? count / 4 : 32;
    // With 40 messages this looks at 10, with 128 or more at 32, with fewer than 4 at none.
    for (int age = 0; age < look; age++) {
        int slot = wrap_slot(log->message_next - 1 - age);
        if (slot == log->message_oldest) break;
        int offset = log->message_text_offset[slot];
        // Distance back from the head across the wrap: head 100 and offset 32000 give 868, close
        // enough to share.
        int behind = (log->message_text_head - offset + message_text_size) % message_text_size;
        if (behind < message_reuse_window && std::strcmp(log->message_text + offset, text) == 0) {
            int fresh = take_message_slot();
            log->message_text_offset[fresh] = static_cast<uint16_t>(offset);
            log->message_type[fresh] = static_cast<uint16_t>(type);
            log->message_repeat[fresh] = 1;
            return;
        }
    }

    // The text would cross the end of the ring: start again at 0.
    if (log->message_text_head + n + 1 >= message_text_size) {
        // With head 30000 and 3000 characters, 33001 passes the end: messages starting at 30000 or
        // later are dropped and the text goes to 0. The tail becomes 0 too, so the next step frees
        // the first 8192 bytes.
        drop_messages_in(log->message_text_head, message_text_size);
        if (log->message_text_tail >= log->message_text_head) log->message_text_tail = 0;
        log->message_text_head = 0;
    }
    // Make room ahead of the head, a quarter of the ring at a time.
    if (log->message_text_head + n + 1 > log->message_text_tail) {
        // One step is enough: the head does not pass the tail, and a text with its terminator
        // takes at most 8192 bytes.
        log->message_text_tail = static_cast<uint16_t>(log->message_text_tail + message_reuse_window);
        drop_messages_in(log->message_text_head, log->message_text_tail);
    }

    // Taken after the drops, since they scan up to message_next and would read this slot's stale
    // offset.
    int slot = take_message_slot();
    std::memcpy(log->message_text + log->message_text_head, text, length + 1);
    log->message_text_offset[slot] = log->message_text_head;
    log->message_type[slot] = static_cast<uint16_t>(type);
    log->message_repeat[slot] = 1;
    log->message_text_head = static_cast<uint16_t>(log->message_text_head + n + 1);
}

int count_logged_messages() {
    if (!message_log) return 0;
    return wrap_slot(message_log->message_next - message_log->message_oldest);
}

const char* get_message_text_by_slot(int slot) {
    static char repeated[1024];
    if (!slot_is_kept(slot)) return "";
    const char* text = message_log->message_text + message_log->message_text_offset[slot];
    int repeat = message_log->message_repeat[slot];
    // Without a repeat the caller gets a pointer into the text ring, which later logging can
    // overwrite.
    if (repeat <= 1) return text;
    // The count is appended by hand so that the text itself is not reformatted.
    char count[16];
    format_to_buffer(count, sizeof count, " <%dx>", repeat);
    copy_bounded(repeated, text, sizeof repeated);
    append_bounded(repeated, nullptr, count, sizeof repeated);
    return repeated;
}

int get_message_type_by_slot(int slot) {
    return slot_is_kept(slot) ? message_log->message_type[slot] : 0;
}

const char* get_logged_message_text(int age) {
    int slot = slot_of_age(age);
    return slot < 0 ? "" : get_message_text_by_slot(slot);
}

int get_logged_message_type(int age) {
    int slot = slot_of_age(age);
    return slot < 0 ? 0 : message_log->message_type[slot];
}

uint8_t get_logged_message_colour(int age) {
    return get_message_type_colour(get_logged_message_type(age));
}

uint8_t get_message_type_colour(int type) {
    if (type < 0 || type >= message_type_count) return static_cast<uint8_t>(colour_white);
    uint8_t colour = message_type_colours[type];
    // Colour 0 counts as not set and reads as white, even if set_message_type_colour stored it.
    return colour ? colour : static_cast<uint8_t>(colour_white);
}

int set_message_type_colour(int type, uint8_t colour) {
    if (type < 0 || type >= message_type_count) return 1;
    message_type_colours[type] = colour;
    return 0;
}
