#pragma once
// Random-access files of fixed-length records, and the little-endian packed encoding of
// their fields (no alignment, texts in the single-byte Windows-1252 code page).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovran::platform {

// Record n (from 1) of a file with the given record length; bytes the file does not hold read as
// zero. Nothing when the file cannot be opened or read.
std::optional<std::vector<std::uint8_t>> read_record(const std::string& path, std::size_t record_length,
                                                     std::size_t n = 1);
// Writes record n, keeping the file's other records; the file is replaced whole through a
// temporary file that is written, flushed to the disk and checked before it takes the file's
// place, so a failed write (a full disk, a missing folder, an unreadable old file) leaves the
// old file as it was and no temporary file behind. False on failure.
bool write_record(const std::string& path, const std::vector<std::uint8_t>& record, std::size_t n = 1);
// Makes the file hold exactly these bytes: they are written to a temporary file beside it,
// flushed to the disk and renamed over it, so that any failure leaves the old file (or no file)
// as it was and no temporary file behind. False on failure.
bool replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

// UTF-8 <-> Windows-1252 for the texts in files. A character with no single-byte form becomes
// '?', and so does each malformed UTF-8 sequence (a truncated or overlong one, a stray
// continuation byte, a surrogate, a value beyond U+10FFFF), the text after it kept.
std::string utf8_to_cp1252(const std::string& utf8);
std::string cp1252_to_utf8(const std::string& bytes);

// Packs fields in order.
class RecordWriter {
public:
    explicit RecordWriter(std::size_t length) : bytes_(length, 0) {}
    void i16(std::int16_t v);
    void f32(float v);
    void f64(double v);
    // A fixed text of `width` characters, blank-padded, in Windows-1252.
    void text(const std::string& utf8, std::size_t width);
    // A variable-length text: 2-byte length and the characters.
    void var_text(const std::string& utf8);
    void skip(std::size_t n) { pos_ += n; }
    std::size_t position() const { return pos_; }
    bool overflowed() const { return overflow_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    void put(const void* p, std::size_t n);
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool overflow_ = false;
};

// Reads fields in order; reading beyond the end yields zeros and marks the overrun.
class RecordReader {
public:
    explicit RecordReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::int16_t i16();
    float f32();
    double f64();
    std::string text(std::size_t width);  // UTF-8, all `width` characters
    std::string var_text();
    void skip(std::size_t n) { pos_ += n; }
    std::size_t position() const { return pos_; }
    bool overrun() const { return overrun_; }

private:
    void get(void* p, std::size_t n);
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
    bool overrun_ = false;
};

}  // namespace tovran::platform
