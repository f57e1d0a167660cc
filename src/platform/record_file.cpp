#include "platform/record_file.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tovran::platform {

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

std::optional<std::vector<std::uint8_t>> read_record(const std::string& path, std::size_t record_length,
                                                     std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> rec(record_length, 0);
    in.seekg(static_cast<std::streamoff>((n - 1) * record_length));
    if (!in) return rec;  // beyond the end: zeros
    in.read(reinterpret_cast<char*>(rec.data()), static_cast<std::streamsize>(record_length));
    if (in.bad()) return std::nullopt;
    return rec;
}

namespace {

// Forces what the file holds out to the disk, so that a rename after it never puts a file
// whose data is still in flight in place of a good one.
bool sync_to_disk(std::FILE* f) {
#if defined(_WIN32)
    return ::_commit(::_fileno(f)) == 0;
#else
    return ::fsync(::fileno(f)) == 0;
#endif
}

// The whole present content of a file; empty when there is no file. Nothing when a file is
// there but cannot be read whole: rewriting it from a part would lose the rest.
std::optional<std::vector<char>> read_whole_file(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool present = fs::exists(path, ec);
    if (ec) return std::nullopt;
    if (!present) return std::vector<char>{};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<char> bytes;
    char buf[4096];
    for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + got);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) return std::nullopt;
    return bytes;
}

// Writes a new file and sees every byte to the disk; false when any step fails (a full disk
// shows in the write, the flush or the close).
bool write_whole_file(const std::string& path, const std::vector<char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ok && sync_to_disk(f);
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace

namespace {

// Writes the bytes to a temporary file beside the target and renames it over the target.
bool write_through_temporary(const std::string& path, const std::vector<char>& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder (or anything but a file) where the file should be is never replaced.
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return false;
    const std::string tmp = path + ".tmp~";
    if (!write_whole_file(tmp, bytes)) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

bool write_record(const std::string& path, const std::vector<std::uint8_t>& record, std::size_t n) {
    std::optional<std::vector<char>> whole = read_whole_file(path);
    if (!whole) return false;
    const std::size_t offset = (n - 1) * record.size();
    if (whole->size() < offset + record.size()) whole->resize(offset + record.size(), 0);
    std::memcpy(whole->data() + offset, record.data(), record.size());
    return write_through_temporary(path, *whole);
}

bool replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return write_through_temporary(path, std::vector<char>(bytes.begin(), bytes.end()));
}

namespace {
// Windows-1252 characters 0x80..0x9F as Unicode code points (0 where undefined).
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

std::string cp1252_to_utf8(const std::string& bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        char32_t cp = b;
        if (b >= 0x80 && b < 0xA0) cp = kHigh[b - 0x80] ? kHigh[b - 0x80] : U'?';
        append_utf8(out, cp);
    }
    return out;
}

namespace {

// Reads one UTF-8 character at `i` and moves past it. A malformed sequence reads as nothing
// and moves past its longest start that could still have been well-formed (at least one
// byte), so one bad sequence costs one character and the text after it is kept. Overlong
// forms, surrogates and values beyond U+10FFFF are malformed by the second byte's range.
std::optional<char32_t> next_utf8(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    std::size_t more;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, cp = lead & 0x0Fu;
        if (lead == 0xE0) lo = 0xA0;  // no overlong form
        if (lead == 0xED) hi = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, cp = lead & 0x07u;
        if (lead == 0xF0) lo = 0x90;  // no overlong form
        if (lead == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return std::nullopt;  // a continuation byte, or a byte no sequence starts with
    }
    for (std::size_t k = 0; k < more; ++k, lo = 0x80, hi = 0xBF) {
        if (i >= s.size() || byte(i) < lo || byte(i) > hi) return std::nullopt;
        cp = (cp << 6) | (byte(i++) & 0x3Fu);
    }
    return cp;
}

}  // namespace

std::string utf8_to_cp1252(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> cp = next_utf8(utf8, i);
        if (cp && (*cp < 0x80 || (*cp >= 0xA0 && *cp <= 0xFF))) {
            out += static_cast<char>(*cp);
            continue;
        }
        char mapped = '?';
        for (int k = 0; cp && k < 32; ++k)
            if (kHigh[k] == *cp) mapped = static_cast<char>(0x80 + k);
        out += mapped;
    }
    return out;
}

void RecordWriter::put(const void* p, std::size_t n) {
    if (pos_ + n > bytes_.size()) {
        overflow_ = true;
        pos_ += n;
        return;
    }
    std::memcpy(bytes_.data() + pos_, p, n);
    pos_ += n;
}
void RecordWriter::i16(std::int16_t v) { put(&v, 2); }
void RecordWriter::f32(float v) { put(&v, 4); }
void RecordWriter::f64(double v) { put(&v, 8); }
void RecordWriter::text(const std::string& utf8, std::size_t width) {
    std::string b = utf8_to_cp1252(utf8);
    b.resize(width, ' ');
    put(b.data(), width);
}
void RecordWriter::var_text(const std::string& utf8) {
    std::string b = utf8_to_cp1252(utf8);
    i16(static_cast<std::int16_t>(b.size()));
    put(b.data(), b.size());
}

void RecordReader::get(void* p, std::size_t n) {
    if (pos_ + n > bytes_.size()) {
        overrun_ = true;
        std::memset(p, 0, n);
        pos_ += n;
        return;
    }
    std::memcpy(p, bytes_.data() + pos_, n);
    pos_ += n;
}
std::int16_t RecordReader::i16() { std::int16_t v; get(&v, 2); return v; }
float RecordReader::f32() { float v; get(&v, 4); return v; }
double RecordReader::f64() { double v; get(&v, 8); return v; }
std::string RecordReader::text(std::size_t width) {
    std::string b(width, '\0');
    get(b.data(), width);
    return cp1252_to_utf8(b);
}
std::string RecordReader::var_text() {
    std::int16_t n = i16();
    if (n < 0 || pos_ + static_cast<std::size_t>(n) > bytes_.size()) {
        overrun_ = true;
        return {};
    }
    std::string b(static_cast<std::size_t>(n), '\0');
    get(b.data(), b.size());
    return cp1252_to_utf8(b);
}

}  // namespace tovran::platform
