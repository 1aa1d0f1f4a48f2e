/*
 * Writes and reads the savefile's byte stream. The encoder chains and sums each value as it is
 * appended, and put_checksums closes the file; on loading, decode_savefile undoes the chain for
 * the whole file first, so save_decoder only walks plain bytes.
 */
#include "savefile/save_codec.h"

#include <cstring>

save_encoder::save_encoder(std::vector<uint8_t>& buffer) : out_(&buffer) { buffer.clear(); }

void save_encoder::put_plain(uint8_t value) {
    out_->push_back(value);
    previous_ = value;
}

// With 0x03 stored before, plain 0x05 is stored as 0x06; a second 0x05 is then stored as 0x03. The
// plain sum grows by 10, the stored sum by 9.
void save_encoder::put_byte(uint32_t value) {
    uint8_t plain = static_cast<uint8_t>(value);
    uint8_t stored = plain ^ previous_;
    out_->push_back(stored);
    previous_ = stored;
    plain_sum_ += plain;
    stored_sum_ += stored;
}

void save_encoder::put_u16(uint32_t value) {
    put_byte(value);
    put_byte(value >> 8);
}

void save_encoder::put_u32(uint32_t value) {
    put_u16(value);
    put_u16(value >> 16);
}

void save_encoder::put_string(const char* text) {
    for (const char* p = text ? text : ""; *p; p++) put_byte(static_cast<uint8_t>(*p));
    put_byte(0);
}

void save_encoder::put_zeros(int count) {
    for (int i = 0; i < count; i++) put_byte(0);
}

void save_encoder::restart_sums() { plain_sum_ = stored_sum_ = 0; }

void save_encoder::put_checksums() {
    put_u32(plain_sum_);
    put_u32(stored_sum_);
}

uint16_t save_decoder::get_u16() {
    // Read in its own statement because the operands of | have no fixed order of evaluation.
    uint16_t low = get_byte();
    return static_cast<uint16_t>(low | get_byte() << 8);
}

uint32_t save_decoder::get_u32() {
    uint32_t low = get_u16();
    return low | static_cast<uint32_t>(get_u16()) << 16;
}

void save_decoder::skip(size_t count) {
    // Compared with what is left, since at_ + count could wrap.
    if (count > end_ - at_) {
        at_ = end_;
        failed_ = true;
        return;
    }
    at_ += count;
}

void save_decoder::get_string(std::string& out, size_t keep) {
    out.clear();
    for (;;) {
        uint8_t c = get_byte();
        if (failed_ || c == 0) return;
        // Characters past keep are still consumed, so the next field starts after the NUL.
        if (out.size() < keep) out.push_back(static_cast<char>(c));
    }
}

void save_decoder::get_string(char* buffer, size_t size) {
    size_t kept = 0;
    for (;;) {
        uint8_t c = get_byte();
        if (failed_ || c == 0) break;
        if (kept + 1 < size) buffer[kept++] = static_cast<char>(c);
    }
    if (size) buffer[kept] = '\0';
}

namespace {

uint32_t plain_u32(const uint8_t* p) {
    return p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

save_checksum_result decode_savefile(const uint8_t* data, size_t size, std::vector<uint8_t>& plain) {
    plain.resize(size);
    std::memcpy(plain.data(), data, save_plain_bytes);
    // A size below 8 would wrap here.
    size_t body_end = size - save_checksum_bytes;
    uint8_t previous = data[save_plain_bytes - 1];
    uint32_t plain_sum = 0, stored_sum = 0, stored_at_first_sum = 0;
    for (size_t i = save_plain_bytes; i < size; i++) {
        // Taken before this byte is added: for 20 bytes the body ends at 12, and at 16 the sum
        // covers the body and the first checksum's four stored bytes, as put_checksums wrote it.
        if (i == body_end + 4) stored_at_first_sum = stored_sum;
        uint8_t stored = data[i];
        plain[i] = stored ^ previous;
        previous = stored;
        if (i < body_end) plain_sum += plain[i];
        stored_sum += stored;
    }
    if (plain_u32(&plain[body_end]) != plain_sum) return save_plain_checksum_differs;
    if (plain_u32(&plain[body_end + 4]) != stored_at_first_sum) return save_stored_checksum_differs;
    return save_checksums_match;
}
