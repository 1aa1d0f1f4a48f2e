#include "savefile/save_codec.h"

#include <cstring>

save_encoder::save_encoder(std::vector<uint8_t>& buffer) : out_(&buffer) { buffer.clear(); }

void save_encoder::put_plain(uint8_t value) {
    out_->push_back(value);
    previous_ = value;
}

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

save_decoder::save_decoder(const uint8_t* data, size_t end, size_t at, uint8_t key)
    : data_(data), end_(end), at_(at), previous_(key) {}

uint8_t save_decoder::get_byte() {
    if (at_ >= end_) {
        failed_ = true;
        return 0;
    }
    uint8_t stored = data_[at_++];
    uint8_t plain = stored ^ previous_;
    previous_ = stored;
    plain_sum_ += plain;
    stored_sum_ += stored;
    return plain;
}

uint16_t save_decoder::get_u16() {
    uint16_t low = get_byte();
    return static_cast<uint16_t>(low | get_byte() << 8);
}

uint32_t save_decoder::get_u32() {
    uint32_t low = get_u16();
    return low | static_cast<uint32_t>(get_u16()) << 16;
}

void save_decoder::skip(size_t count) {
    for (size_t i = 0; i < count && !failed_; i++) get_byte();
}

void save_decoder::get_string(std::string& out, size_t keep) {
    out.clear();
    for (;;) {
        uint8_t c = get_byte();
        if (failed_ || c == 0) return;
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

save_checksum_result check_save_checksums(const uint8_t* data, size_t size) {
    size_t body_end = size - save_checksum_bytes;
    save_decoder body(data, size, save_plain_bytes, data[save_plain_bytes - 1]);
    body.skip(body_end - save_plain_bytes);
    uint32_t plain = body.plain_sum();
    if (body.get_u32() != plain) return save_plain_checksum_differs;
    uint32_t stored = body.stored_sum();
    if (body.get_u32() != stored) return save_stored_checksum_differs;
    return save_checksums_match;
}
