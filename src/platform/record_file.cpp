#include "platform/record_file.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <random>
#include <utility>

namespace tovran::platform {

namespace fs = std::filesystem;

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

TemporaryNamer temporary_namer = nullptr;
long long disk_space_left = -1;

// A name beside the target that no file is likely to have: the target's name with a random
// suffix. Exclusive creation makes sure it is really new.
std::string random_temporary_name(const std::string& target, unsigned) {
    static std::mt19937_64 random{std::random_device{}() ^
                                  static_cast<std::uint64_t>(::getpid()) << 32};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const fs::path p(target);
    std::string suffix;
    for (int i = 0; i < 10; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
    return (p.parent_path() / ("." + p.filename().string() + "." + suffix + ".tmp")).string();
}

std::string temporary_name(const std::string& target, unsigned attempt) {
    return temporary_namer ? temporary_namer(target, attempt) : random_temporary_name(target, attempt);
}

// Writes every byte, through interruptions and short writes. The disk limit of the tests fails
// a write as a full disk does.
bool write_all(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        std::size_t chunk = size;
        if (disk_space_left >= 0) {
            if (disk_space_left == 0) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(disk_space_left));
        }
        const ssize_t put = ::write(fd, data, chunk);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (disk_space_left >= 0) disk_space_left -= put;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// The file a path stands for: a symbolic link is followed (link by link, relative links from
// the link's own folder) to the file it leads to, which need not exist yet.
std::optional<std::string> followed_path(const std::string& path) {
    fs::path p(path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        if (::lstat(p.c_str(), &st) != 0) return errno == ENOENT ? std::optional<std::string>(p.string()) : std::nullopt;
        if (!S_ISLNK(st.st_mode)) return p.string();
        std::vector<char> buf(PATH_MAX + 1);
        const ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size() - 1);
        if (n < 0) return std::nullopt;
        const fs::path link(std::string(buf.data(), static_cast<std::size_t>(n)));
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return std::nullopt;  // a loop of links
}

// Flushes a folder's entries (the rename in it) to the disk.
void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Rewrites a file in place, for a file whose owner a replacement could not keep. Only after
// the same bytes went whole into the temporary file, so the disk has room for them.
bool rewrite_in_place(const std::string& target, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes.data(), bytes.size());
    ok = ok && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool fail(WriteFailure* why, WriteFailure reason) {
    if (why) *why = reason;
    return false;
}

bool write_through_temporary(const std::string& path, const std::vector<std::uint8_t>& bytes, WriteFailure* why) {
    if (why) *why = WriteFailure::None;
    const std::optional<std::string> real = followed_path(path);
    if (!real) return fail(why, WriteFailure::Failed);
    const std::string& target = *real;
    struct stat old{};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return fail(why, WriteFailure::Failed);
    if (exists && !S_ISREG(old.st_mode)) return fail(why, WriteFailure::NotAFile);
    // Write protection as the user sees it: no write permission, or no write bit at all (which
    // even an administrator's account honours here).
    if (exists && (::access(target.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0))
        return fail(why, WriteFailure::WriteProtected);

    std::string tmp;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = temporary_name(target, attempt);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return fail(why, WriteFailure::Failed);
    }
    if (fd < 0) return fail(why, WriteFailure::Failed);
    auto give_up = [&] {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return fail(why, WriteFailure::Failed);
    };
    if (!write_all(fd, bytes.data(), bytes.size())) return give_up();
    bool keep_owner = true;
    if (exists && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Not allowed to give the file away: the group when possible; the owner is then kept
        // by writing the file in place below.
        const int group_kept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        static_cast<void>(group_kept);
        keep_owner = old.st_uid == ::geteuid();
    }
    if (::fchmod(fd, exists ? (old.st_mode & 07777) : new_file_mode()) != 0) return give_up();
    if (::fsync(fd) != 0) return give_up();
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return give_up();
    if (!keep_owner) {
        const bool ok = rewrite_in_place(target, bytes);
        ::unlink(tmp.c_str());
        return ok || fail(why, WriteFailure::Failed);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) return give_up();
    sync_folder(fs::path(target).parent_path().string());
    return true;
}

// The whole present content of a file; empty when there is no file. Nothing when a file is
// there but cannot be read whole: rewriting it from a part would lose the rest.
std::optional<std::vector<std::uint8_t>> read_whole_file(const std::string& path) {
    std::error_code ec;
    const bool present = fs::exists(path, ec);
    if (ec) return std::nullopt;
    if (!present) return std::vector<std::uint8_t>{};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    unsigned char buf[4096];
    for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + got);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) return std::nullopt;
    return bytes;
}

}  // namespace

bool write_record(const std::string& path, const std::vector<std::uint8_t>& record, std::size_t n,
                  WriteFailure* why) {
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return fail(why, WriteFailure::NotAFile);
    std::optional<std::vector<std::uint8_t>> whole = read_whole_file(path);
    if (!whole) return fail(why, WriteFailure::Failed);
    const std::size_t offset = (n - 1) * record.size();
    if (whole->size() < offset + record.size()) whole->resize(offset + record.size(), 0);
    std::memcpy(whole->data() + offset, record.data(), record.size());
    return write_through_temporary(path, *whole, why);
}

bool replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes, WriteFailure* why) {
    return write_through_temporary(path, bytes, why);
}

void Keep_oversized_writes_from_ending_program() { std::signal(SIGXFSZ, SIG_IGN); }

TemporaryNamer Set_temporary_namer(TemporaryNamer namer) { return std::exchange(temporary_namer, namer); }

long long Set_disk_space_for_tests(long long bytes) { return std::exchange(disk_space_left, bytes); }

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
