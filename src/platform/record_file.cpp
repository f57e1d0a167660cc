#include "platform/record_file.h"

#include <bit>
#include <cstring>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <csignal>
#include <random>
#include <utility>

namespace tovran::platform {

namespace fs = std::filesystem;

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

namespace {

TemporaryNamer temporary_namer = nullptr;
long long disk_space_left = -1;
WriteCall write_call = nullptr;
BeforeLock before_lock = nullptr;
OpenCall open_call = nullptr;
LockCall lock_call = nullptr;

// write(2) at the file position, or pwrite(2) at `offset` when it is not negative.
ssize_t write_some(int fd, const void* data, std::size_t size, off_t offset) {
    if (write_call) return static_cast<ssize_t>(write_call(fd, data, size, offset));
    return offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
}

// Takes the lock of a file that a save writes (see remove_leftover_temporaries), without waiting:
// false when another holds it or the lock cannot be had at all.
bool lock_file(int fd, const std::string& path) {
    if (before_lock) before_lock(path);
    const int operation = LOCK_EX | LOCK_NB;
    return (lock_call ? lock_call(fd, operation) : ::flock(fd, operation)) == 0;
}

// Opens a regular file (relative paths from `folder`, a folder descriptor or AT_FDCWD) without
// waiting. What stands at the path is looked at first, and only a regular file (or nothing, when
// the file is to be created) is opened: opening a device or a FIFO can do something by itself (a
// tape rewinds, a writer waiting on the FIFO goes on). The open descriptor is looked at again,
// since another file may have taken the name in between; O_NONBLOCK keeps such a FIFO or device
// from holding up the opening. -1 when nothing was opened (errno tells why: ENOENT for nothing
// there, EEXIST for a name taken under O_EXCL, ELOOP for a link under O_NOFOLLOW, ENXIO for
// something that is not a regular file).
int open_regular(int folder, const char* path, int flags, mode_t mode = 0) {
    struct stat st{};
    if (::fstatat(folder, path, &st, (flags & O_NOFOLLOW) ? AT_SYMLINK_NOFOLLOW : 0) == 0) {
        if ((flags & O_CREAT) && (flags & O_EXCL)) {
            errno = EEXIST;
            return -1;
        }
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISLNK(st.st_mode) ? ELOOP : ENXIO;
            return -1;
        }
    } else if (errno != ENOENT || !(flags & O_CREAT)) {
        return -1;
    }
    const int open_flags = flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = open_call ? open_call(folder, path, open_flags, mode) : ::openat(folder, path, open_flags, mode);
    if (fd < 0) return -1;
    const int status = ::fstat(fd, &st);
    const int file_flags = status == 0 && S_ISREG(st.st_mode) ? ::fcntl(fd, F_GETFL) : -1;
    if (file_flags < 0 || ::fcntl(fd, F_SETFL, file_flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    return fd;
}

int link_flag(RegularFile::Links links) { return links == RegularFile::Links::Refuse ? O_NOFOLLOW : 0; }

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes every byte (at `offset`, or at the file position when it is negative), through
// interruptions and short writes. The disk limit of the tests fails a write as a full disk does.
bool write_all(int fd, const std::uint8_t* data, std::size_t size, off_t offset = -1) {
    while (size > 0) {
        std::size_t chunk = size;
        if (disk_space_left >= 0) {
            if (disk_space_left == 0) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(disk_space_left));
        }
        const ssize_t put = write_some(fd, data, chunk, offset);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (put == 0) {  // no progress: a write that would go on for ever
            errno = EIO;
            return false;
        }
        if (disk_space_left >= 0) disk_space_left -= put;
        data += put;
        size -= static_cast<std::size_t>(put);
        if (offset >= 0) offset += put;
    }
    return true;
}

}  // namespace

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), missing_(other.missing_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        missing_ = other.missing_;
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

RegularFile RegularFile::open_for_reading(const std::string& path, Links links) {
    const int fd = open_regular(AT_FDCWD, path.c_str(), O_RDONLY | link_flag(links));
    return RegularFile(fd, fd < 0 && errno == ENOENT);
}

RegularFile RegularFile::open_for_update(const std::string& path, Links links) {
    const int fd = open_regular(AT_FDCWD, path.c_str(), O_RDWR | O_CREAT | link_flag(links), new_file_mode());
    return RegularFile(fd, fd < 0 && errno == ENOENT);
}

std::optional<std::size_t> RegularFile::read_at(std::size_t offset, void* data, std::size_t size) const {
    if (fd_ < 0) return std::nullopt;
    auto* to = static_cast<std::uint8_t*>(data);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd_, to + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;  // the end of the file
        got += static_cast<std::size_t>(n);
    }
    return got;
}

bool RegularFile::write_at(std::size_t offset, const void* data, std::size_t size) const {
    return fd_ >= 0 && write_all(fd_, static_cast<const std::uint8_t*>(data), size, static_cast<off_t>(offset));
}

std::optional<std::vector<std::uint8_t>> read_file_part(const std::string& path, std::size_t offset,
                                                        std::size_t length) {
    const RegularFile file = RegularFile::open_for_reading(path, RegularFile::Links::Follow);
    std::vector<std::uint8_t> bytes(length, 0);
    const std::optional<std::size_t> got = file.read_at(offset, bytes.data(), bytes.size());
    if (!got) return std::nullopt;
    bytes.resize(*got);
    return bytes;
}

namespace {

constexpr std::size_t kTemporarySuffixLength = 10;

// A name beside the target that no file is likely to have: the target's name with a random
// suffix. Exclusive creation makes sure it is really new.
std::string random_temporary_name(const std::string& target, unsigned) {
    static std::mt19937_64 random{std::random_device{}() ^
                                  static_cast<std::uint64_t>(::getpid()) << 32};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const fs::path p(target);
    std::string suffix;
    for (std::size_t i = 0; i < kTemporarySuffixLength; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
    std::string name = ".";
    name.append(p.filename().string()).append(".").append(suffix).append(".tmp");
    return (p.parent_path() / name).string();
}

std::string temporary_name(const std::string& target, unsigned attempt) {
    return temporary_namer ? temporary_namer(target, attempt) : random_temporary_name(target, attempt);
}

// Whether `name` is one random_temporary_name gives for the file `file`: ".FILE.", ten small
// letters or digits, ".tmp".
bool temporary_name_of(const std::string& name, const std::string& file) {
    std::string head = ".";
    head.append(file).append(".");
    const std::string tail = ".tmp";
    if (name.size() != head.size() + kTemporarySuffixLength + tail.size()) return false;
    if (name.compare(0, head.size(), head) != 0 || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(head.size()),
                       name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// Removes the temporary files a killed save of `target` left beside it. Only regular files of the
// user's own, opened without following a link; and only when no save holds the lock on one (the
// lock is held from the creation of a temporary file until it is renamed or removed), and the
// name still stands for the file that was locked.
void remove_leftover_temporaries(const std::string& target) {
    const fs::path p(target);
    const std::string folder = p.parent_path().empty() ? "." : p.parent_path().string();
    const std::string file = p.filename().string();
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) return;
    DIR* dir = ::fdopendir(folder_fd);
    if (!dir) {
        ::close(folder_fd);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* e = ::readdir(dir))
        if (temporary_name_of(e->d_name, file)) leftovers.emplace_back(e->d_name);
    for (const std::string& name : leftovers) {
        // A file saved with a mode that lets its owner write but not read is opened for writing.
        int fd = open_regular(folder_fd, name.c_str(), O_RDONLY | O_NOFOLLOW);
        if (fd < 0 && errno == EACCES) fd = open_regular(folder_fd, name.c_str(), O_WRONLY | O_NOFOLLOW);
        if (fd < 0) continue;  // a link, a folder, a FIFO, ...: no leftover of a save
        struct stat held{}, named{};
        if (::fstat(fd, &held) == 0 && held.st_uid == ::geteuid() && lock_file(fd, folder + "/" + name) &&
            ::fstatat(folder_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            ::unlinkat(folder_fd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);  // closes folder_fd
}

// Creates the temporary file for `target` under a new name (exclusive create, never through a
// link) and takes its lock, so that the clean-up of another save leaves it alone. -1 on failure;
// `folder_refuses` then tells whether the folder lets no file be created in it at all.
int create_temporary(const std::string& target, std::string& tmp, bool& folder_refuses) {
    folder_refuses = false;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tmp = temporary_name(target, attempt);
        const int fd = open_regular(AT_FDCWD, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            folder_refuses = errno == EACCES || errno == EPERM;
            return -1;
        }
        // Between the creation and the lock another save's clean-up may have taken the file for
        // a leftover: it holds the lock now, or has removed the name already. A new name then.
        struct stat st{};
        if (lock_file(fd, tmp)) {
            if (::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        } else if (errno != EWOULDBLOCK) {
            // No lock to be had here at all: the file would be unguarded against the clean-up of
            // another save, so it goes, and so does the save.
            ::unlink(tmp.c_str());
            ::close(fd);
            return -1;
        }
        ::close(fd);
    }
    return -1;
}

// Whether the system would follow the link `link` (its status `st`) for this user: not one in a
// folder that is sticky and world-writable (a shared folder such as /tmp) unless the user or the
// folder's owner owns it, since there anyone may have put it to send the bytes to a file of the
// user's elsewhere. The rule of the kernel's own protection (fs.protected_symlinks), which a link
// followed by hand (readlink) never meets.
bool link_may_be_followed(const fs::path& link, const struct stat& st) {
    const std::string folder = link.parent_path().empty() ? "." : link.parent_path().string();
    struct stat in{};
    if (::stat(folder.c_str(), &in) != 0) return false;
    const bool shared = (in.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || st.st_uid == ::geteuid() || st.st_uid == in.st_uid;
}

}  // namespace

SaveTarget Save_target(const std::string& path) {
    fs::path p(path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        if (::lstat(p.c_str(), &st) != 0) return errno == ENOENT ? SaveTarget{p.string(), {}} : SaveTarget{};
        if (!S_ISLNK(st.st_mode)) return {p.string(), {}};
        if (!link_may_be_followed(p, st)) return {{}, p.string()};
        std::vector<char> buf(PATH_MAX + 1);
        const ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size() - 1);
        if (n < 0) return {};
        const fs::path link(std::string(buf.data(), static_cast<std::size_t>(n)));
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return {};  // a loop of links
}

namespace {

// Flushes a folder's entries (the rename in it) to the disk.
void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// What a save puts into a file: `bytes` at `offset`. With `keep_rest` every other byte the file
// holds stays (a file too short for the offset is filled up with zeros before the bytes); without,
// the file holds these bytes alone.
struct NewContent {
    const std::vector<std::uint8_t>& bytes;
    std::size_t offset;
    bool keep_rest;
};

// Writes the new content into the file itself, which keeps its inode and so its owner, its group
// and its other names: for a file whose owner or group a replacement could not keep, one with
// more than one name (hard links), and in a folder where no temporary file can be made. None, or why not: Failed when the file could not be opened and so is as it was,
// PartlyWritten once its writing began.
WriteFailure write_in_place(const std::string& target, const NewContent& content) {
    const int fd = open_regular(AT_FDCWD, target.c_str(), O_WRONLY | O_NOFOLLOW);
    if (fd < 0) return WriteFailure::Failed;
    const std::size_t end = content.offset + content.bytes.size();
    bool ok = write_all(fd, content.bytes.data(), content.bytes.size(), static_cast<off_t>(content.offset));
    if (!content.keep_rest) ok = ok && ::ftruncate(fd, static_cast<off_t>(end)) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok ? WriteFailure::None : WriteFailure::PartlyWritten;
}

// Appends the bytes of `from` between `begin` and `end` (or its end, when it is shorter) to `to`;
// how many there were, nothing on a read or write error.
std::optional<std::size_t> copy_part(const RegularFile& from, std::size_t begin, std::size_t end, int to) {
    std::vector<std::uint8_t> buf(64 * 1024);
    std::size_t at = begin;
    while (at < end) {
        const std::optional<std::size_t> got = from.read_at(at, buf.data(), std::min(buf.size(), end - at));
        if (!got) return std::nullopt;
        if (*got == 0) break;
        if (!write_all(to, buf.data(), *got)) return std::nullopt;
        at += *got;
    }
    return at - begin;
}

// Fills the temporary file with the whole new file: the content, and with `keep_rest` the old
// file's bytes before and after it (read from the old file, so that a file much longer than a
// record is never held in memory). False on any read or write error.
bool fill_temporary(int fd, const std::string& target, bool exists, const NewContent& content) {
    const std::vector<std::uint8_t> zeros(content.keep_rest ? content.offset : 0, 0);
    if (!content.keep_rest || !exists)
        return write_all(fd, zeros.data(), zeros.size()) &&
               write_all(fd, content.bytes.data(), content.bytes.size());
    const RegularFile old = RegularFile::open_for_reading(target, RegularFile::Links::Refuse);
    const std::optional<std::size_t> before = copy_part(old, 0, content.offset, fd);
    return before && write_all(fd, zeros.data() + *before, content.offset - *before) &&
           write_all(fd, content.bytes.data(), content.bytes.size()) &&
           copy_part(old, content.offset + content.bytes.size(), SIZE_MAX, fd);
}

bool fail(WriteFailure* why, WriteFailure reason) {
    if (why) *why = reason;
    return false;
}

bool write_through_temporary(const std::string& path, const NewContent& content, WriteFailure* why) {
    if (why) *why = WriteFailure::None;
    const SaveTarget real = Save_target(path);
    if (!real.refused_link.empty()) return fail(why, WriteFailure::RefusedLink);
    if (real.file.empty()) return fail(why, WriteFailure::Failed);
    const std::string& target = real.file;
    struct stat old{};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return fail(why, WriteFailure::Failed);
    if (exists && !S_ISREG(old.st_mode)) return fail(why, WriteFailure::NotAFile);
    // Write protection as the user sees it: no write permission, or no write bit at all (which
    // even an administrator's account honours here).
    if (exists && (::access(target.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0))
        return fail(why, WriteFailure::WriteProtected);

    // A record keeps the bytes around it by their copy from the old file into the temporary
    // one; a file that the user may write but not read keeps them where they are, written in
    // place.
    const bool unreadable = exists && content.keep_rest && ::access(target.c_str(), R_OK) != 0;
    remove_leftover_temporaries(target);
    std::string tmp;
    bool folder_refuses = false;
    const int fd = unreadable ? -1 : create_temporary(target, tmp, folder_refuses);
    if (fd < 0) {
        // A writable file in a folder where no file may be created, or one whose bytes cannot
        // be copied: it is written in place.
        if (exists && (folder_refuses || unreadable)) {
            const WriteFailure in_place = write_in_place(target, content);
            return in_place == WriteFailure::None || fail(why, in_place);
        }
        return fail(why, WriteFailure::Failed);
    }
    // The name goes while the lock is still held: until then no clean-up takes the file, so the
    // name cannot stand for another save's file by the time it is removed.
    auto give_up = [&] {
        ::unlink(tmp.c_str());
        ::close(fd);
        return fail(why, WriteFailure::Failed);
    };
    if (!fill_temporary(fd, target, exists, content)) return give_up();
    // A new file in the old one's place would lose what the user may not give it (another owner,
    // a group the user is no member of) and would leave the file's other names (hard links)
    // with the old bytes: such a file is written in place, once the bytes went whole into the
    // temporary file.
    const bool keep_inode = exists && (::fchown(fd, old.st_uid, old.st_gid) != 0 || old.st_nlink > 1);
    if (::fchmod(fd, exists ? (old.st_mode & 07777) : new_file_mode()) != 0) return give_up();
    if (::fsync(fd) != 0) return give_up();
    if (keep_inode) {
        const WriteFailure in_place = write_in_place(target, content);
        ::unlink(tmp.c_str());
        ::close(fd);
        return in_place == WriteFailure::None || fail(why, in_place);
    }
    // The file stays open, and so locked, until its name is the target's: the bytes are on the
    // disk already (fsync), so closing it afterwards cannot lose them.
    if (::rename(tmp.c_str(), target.c_str()) != 0) return give_up();
    ::close(fd);
    sync_folder(fs::path(target).parent_path().string());
    return true;
}

}  // namespace

bool write_record(const std::string& path, const std::vector<std::uint8_t>& record, std::size_t n,
                  WriteFailure* why) {
    return write_through_temporary(path, NewContent{record, (n - 1) * record.size(), true}, why);
}

bool replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes, WriteFailure* why) {
    return write_through_temporary(path, NewContent{bytes, 0, false}, why);
}

void Keep_oversized_writes_from_ending_program() { std::signal(SIGXFSZ, SIG_IGN); }

TemporaryNamer Set_temporary_namer(TemporaryNamer namer) { return std::exchange(temporary_namer, namer); }

long long Set_disk_space_for_tests(long long bytes) { return std::exchange(disk_space_left, bytes); }

WriteCall Set_write_call_for_tests(WriteCall call) { return std::exchange(write_call, call); }

BeforeLock Set_before_lock_for_tests(BeforeLock hook) { return std::exchange(before_lock, hook); }

OpenCall Set_open_call_for_tests(OpenCall call) { return std::exchange(open_call, call); }

LockCall Set_lock_call_for_tests(LockCall call) { return std::exchange(lock_call, call); }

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
