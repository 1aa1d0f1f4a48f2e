#pragma once
// The savefile's bytes: values little-endian, texts ending in a NUL, and every byte after the
// four plain ones chained to the byte stored before it (stored = plain XOR previous stored),
// with the plain and the stored bytes summed into the two checksums as they pass.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t save_plain_bytes = 4;     // the prefix, stored as it is
constexpr size_t save_checksum_bytes = 8;  // the two sums that end every file

// Appends to a buffer that keeps its room between saves.
class save_encoder {
public:
    explicit save_encoder(std::vector<uint8_t>& buffer);

    // A prefix byte: stored plain and summed nowhere; the next chained byte is keyed by it.
    void put_plain(uint8_t value);
    void put_byte(uint32_t value);  // the low 8 bits
    void put_u16(uint32_t value);   // the low 16 bits
    void put_u32(uint32_t value);
    void put_s16(int32_t value) { put_u16(static_cast<uint32_t>(value)); }
    void put_s32(int32_t value) { put_u32(static_cast<uint32_t>(value)); }
    void put_string(const char* text);  // the characters and a NUL
    void put_zeros(int count);
    // Starts both sums again from 0 (after the prefix).
    void restart_sums();
    // The plain sum as it stands, then the stored sum including the stored bytes of the first.
    void put_checksums();

    size_t size() const { return out_->size(); }

private:
    std::vector<uint8_t>* out_;
    uint8_t previous_ = 0;
    uint32_t plain_sum_ = 0;
    uint32_t stored_sum_ = 0;
};

// Reads the decoded (plain) bytes of a file from memory, values little-endian. Reading past
// the end gives 0 and marks the reader failed, so a parse can run to its end and be refused
// once.
class save_decoder {
public:
    // The plain bytes from offset at up to end.
    save_decoder(const uint8_t* plain, size_t end, size_t at) : data_(plain), end_(end), at_(at) {}

    uint8_t get_byte() {
        if (at_ >= end_) {
            failed_ = true;
            return 0;
        }
        return data_[at_++];
    }
    uint16_t get_u16();
    uint32_t get_u32();
    int16_t get_s16() { return static_cast<int16_t>(get_u16()); }
    int32_t get_s32() { return static_cast<int32_t>(get_u32()); }
    void skip(size_t count);
    // A text through its NUL, of which at most keep characters are kept; a text that the
    // data ends inside fails the reader.
    void get_string(std::string& out, size_t keep);
    // The same into a buffer of size bytes (size - 1 characters kept, always ended).
    void get_string(char* buffer, size_t size);

    bool failed() const { return failed_; }
    void fail() { failed_ = true; }
    bool at_end() const { return at_ == end_; }

private:
    const uint8_t* data_;
    size_t end_;
    size_t at_;
    bool failed_ = false;
};

// The result of checking a whole file's sums before anything is parsed.
enum save_checksum_result : int {
    save_checksums_match,
    save_plain_checksum_differs,
    save_stored_checksum_differs,
};
// Decodes a whole file (at least the prefix and the two sums long) into plain in one pass,
// the prefix as it is, summing as it goes, and compares the two stored sums with the sums.
save_checksum_result decode_savefile(const uint8_t* data, size_t size, std::vector<uint8_t>& plain);
