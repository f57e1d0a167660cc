#include "platform/record_file.h"

#include "platform/utf8.h"

#include <bit>
#include <cstring>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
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
SyncCall sync_call = nullptr;

// fsync(2), or the tests' call in its place.
int sync_file(int fd) { return sync_call ? sync_call(fd) : ::fsync(fd); }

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

// The mode asked for a new file: the system takes from it what the folder's default access
// control list, or without one the umask, takes from a new file, as for any program's new file.
constexpr mode_t kNewFileMode = 0666;

// Writes every byte (at `offset`, or at the file position when it is negative), through
// interruptions and short writes; how many went in, in `written` when it is given. The disk
// limit of the tests fails a write as a full disk does.
bool write_all(int fd, const std::uint8_t* data, std::size_t size, off_t offset = -1,
               std::size_t* written = nullptr) {
    if (written) *written = 0;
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
        if (written) *written += static_cast<std::size_t>(put);
        data += put;
        size -= static_cast<std::size_t>(put);
        if (offset >= 0) offset += put;
    }
    return true;
}

// Up to `size` bytes from `offset`, fewer at the end of the file; nothing on a read error.
std::optional<std::size_t> read_some_at(int fd, std::size_t offset, void* data, std::size_t size) {
    auto* to = static_cast<std::uint8_t*>(data);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, to + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;  // the end of the file
        got += static_cast<std::size_t>(n);
    }
    return got;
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
    const int fd = open_regular(AT_FDCWD, path.c_str(), O_RDWR | O_CREAT | link_flag(links), kNewFileMode);
    return RegularFile(fd, fd < 0 && errno == ENOENT);
}

std::optional<std::size_t> RegularFile::read_at(std::size_t offset, void* data, std::size_t size) const {
    if (fd_ < 0) return std::nullopt;
    return read_some_at(fd_, offset, data, size);
}

bool RegularFile::write_at(std::size_t offset, const void* data, std::size_t size) const {
    return fd_ >= 0 && write_all(fd_, static_cast<const std::uint8_t*>(data), size, static_cast<off_t>(offset));
}

std::optional<std::vector<std::uint8_t>> read_file_part(const std::string& path, std::size_t offset,
                                                        std::size_t length) {
    const RegularFile file = RegularFile::open_for_reading(Save_target(path));
    std::vector<std::uint8_t> bytes(length, 0);
    const std::optional<std::size_t> got = file.read_at(offset, bytes.data(), bytes.size());
    if (!got) return std::nullopt;
    bytes.resize(*got);
    return bytes;
}

namespace {

constexpr std::size_t kTemporarySuffixLength = 10;
// What a temporary file's name adds to the part that stands for the file: ".", ".", the suffix
// and ".tmp".
constexpr std::size_t kTemporaryNameExtra = 2 + kTemporarySuffixLength + 4;

// The longest name the file system of `folder` takes, in bytes.
std::size_t longest_name(int folder) {
    const long most = ::fpathconf(folder, _PC_NAME_MAX);
    return most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
}

// The part of a temporary file's name that stands for the file `name`, where names take at most
// `most` bytes: the name itself where the temporary name fits; otherwise the name's beginning
// (cut before a UTF-8 character, not within one), "~" and eight hexadecimal digits of a hash of
// the whole name, so that two long names that begin alike keep temporary files of their own.
std::string temporary_stem(const std::string& name, std::size_t most) {
    if (name.size() + kTemporaryNameExtra <= most) return name;
    constexpr std::size_t kHashLength = 9;  // "~" and eight digits
    std::size_t cut = most > kTemporaryNameExtra + kHashLength ? most - kTemporaryNameExtra - kHashLength : 0;
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80; ++back) --cut;
    std::uint32_t hash = 2166136261u;  // FNV-1a: the same name gives the same digits in every run
    for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string stem = name.substr(0, cut) + "~";
    for (int shift = 28; shift >= 0; shift -= 4) stem += kDigits[(hash >> shift) & 0xF];
    return stem;
}

// A name beside the file that no file is likely to have: ".", the stem of the file's name `name`,
// ".", a random suffix and ".tmp", or what the tests' namer gives for the file `file`. Exclusive
// creation makes sure it is really new.
std::string temporary_name(const std::string& file, const std::string& name, std::size_t most, unsigned attempt) {
    if (temporary_namer) return fs::path(temporary_namer(file, attempt)).filename().string();
    static std::mt19937_64 random{std::random_device{}() ^
                                  static_cast<std::uint64_t>(::getpid()) << 32};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (std::size_t i = 0; i < kTemporarySuffixLength; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
    std::string tmp(1, '.');
    tmp.append(temporary_stem(name, most)).append(".").append(suffix).append(".tmp");
    return tmp;
}

// Whether `name` is one temporary_name gives for the file whose stem is `stem`: ".STEM.", ten small
// letters or digits, ".tmp".
bool temporary_name_of(const std::string& name, const std::string& stem) {
    std::string head = ".";
    head.append(stem).append(".");
    const std::string tail = ".tmp";
    if (name.size() != head.size() + kTemporarySuffixLength + tail.size()) return false;
    if (name.compare(0, head.size(), head) != 0 || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(head.size()),
                       name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// A descriptor, closed when the object goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A path in a folder: `name` joined to the folder's path `folder` (empty: the current folder).
std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder's path `folder` one level up, as ".." from it would go.
std::string one_up(const std::string& folder) {
    if (folder == "/") return folder;
    const std::size_t slash = folder.rfind('/');
    const std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
    if (folder.empty() || last == "..") return joined(folder, "..");
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : folder.substr(0, slash);
}

// The parts of a path between its slashes, in order.
std::vector<std::string> parts_of(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at) parts.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    return parts;
}

// The folder that holds the files a save writes, where only a name is known: its path, for
// the tests' calls and nothing else.
std::string folder_path_of(const std::string& file) {
    const std::string folder = fs::path(file).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Removes the temporary files a killed save of the file `file` (its name `name` in the folder
// `folder`) left beside it. Only regular files of the user's own, opened without following a
// link; and only when no save holds the lock on one (the lock is held from the creation of a
// temporary file until it is renamed or removed), and the name still stands for the file that
// was locked.
void remove_leftover_temporaries(int folder, const std::string& file, const std::string& name) {
    const int list_fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (list_fd < 0) return;
    DIR* dir = ::fdopendir(list_fd);
    if (!dir) {
        ::close(list_fd);
        return;
    }
    const std::string stem = temporary_stem(name, longest_name(folder));
    std::vector<std::string> leftovers;
    while (const dirent* e = ::readdir(dir))
        if (temporary_name_of(e->d_name, stem)) leftovers.emplace_back(e->d_name);
    for (const std::string& leftover : leftovers) {
        // A file saved with a mode that lets its owner write but not read is opened for writing.
        int fd = open_regular(folder, leftover.c_str(), O_RDONLY | O_NOFOLLOW);
        if (fd < 0 && errno == EACCES) fd = open_regular(folder, leftover.c_str(), O_WRONLY | O_NOFOLLOW);
        if (fd < 0) continue;  // a link, a folder, a FIFO, ...: no leftover of a save
        struct stat held{}, named{};
        if (::fstat(fd, &held) == 0 && held.st_uid == ::geteuid() &&
            lock_file(fd, joined(folder_path_of(file), leftover)) &&
            ::fstatat(folder, leftover.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            ::unlinkat(folder, leftover.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);  // closes list_fd
}

// Creates the temporary file for the file `file` (its name `name` in `folder`) under a new name
// (exclusive create, never through a link) with the mode `mode`, and takes its lock, so that the
// clean-up of another save leaves it alone. -1 on failure; `folder_refuses` then tells whether the
// folder lets no file be created in it at all. `tmp` is the temporary file's name in the folder.
int create_temporary(int folder, const std::string& file, const std::string& name, mode_t mode, std::string& tmp,
                     bool& folder_refuses) {
    folder_refuses = false;
    const std::size_t most = longest_name(folder);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tmp = temporary_name(file, name, most, attempt);
        const int fd = open_regular(folder, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            folder_refuses = errno == EACCES || errno == EPERM;
            return -1;
        }
        // Between the creation and the lock another save's clean-up may have taken the file for
        // a leftover: it holds the lock now, or has removed the name already. A new name then.
        struct stat st{};
        if (lock_file(fd, joined(folder_path_of(file), tmp))) {
            if (::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        } else if (errno != EWOULDBLOCK) {
            // No lock to be had here at all: the file would be unguarded against the clean-up of
            // another save, so it goes, and so does the save.
            ::unlinkat(folder, tmp.c_str(), 0);
            ::close(fd);
            return -1;
        }
        ::close(fd);
    }
    return -1;
}

long long following_user = -1;  // Set_following_user_for_tests

// Whether the system would follow a link of the owner `link_owner` in `folder` for this user:
// not one in a folder that is sticky and world-writable (a shared folder such as /tmp) unless
// the user or the folder's owner owns it, since there anyone may have put it to send the bytes to
// a file of the user's elsewhere. The rule of the kernel's own protection (fs.protected_symlinks),
// which a link followed by hand (readlink) never meets.
bool link_may_be_followed(int folder, uid_t link_owner) {
    struct stat in{};
    if (::fstat(folder, &in) != 0) return false;
    const bool shared = (in.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    const uid_t user = following_user >= 0 ? static_cast<uid_t>(following_user) : ::geteuid();
    return !shared || link_owner == user || link_owner == in.st_uid;
}

// The folder at `path` for walking a path from it: open, but for nothing but looking up names.
int walking_folder(int from, const char* path) {
    return ::openat(from, path, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

constexpr int kMostLinks = 40;  // as the system allows on one path

}  // namespace

SaveTarget::SaveTarget(SaveTarget&& other) noexcept
    : file(std::move(other.file)),
      refused_link(std::move(other.refused_link)),
      too_long_name(std::move(other.too_long_name)),
      longest_name(other.longest_name),
      folder_(std::exchange(other.folder_, -1)),
      name_(std::move(other.name_)) {}

SaveTarget& SaveTarget::operator=(SaveTarget&& other) noexcept {
    if (this != &other) {
        if (folder_ >= 0) ::close(folder_);
        folder_ = std::exchange(other.folder_, -1);
        name_ = std::move(other.name_);
        file = std::move(other.file);
        refused_link = std::move(other.refused_link);
        too_long_name = std::move(other.too_long_name);
        longest_name = other.longest_name;
    }
    return *this;
}

SaveTarget::~SaveTarget() {
    if (folder_ >= 0) ::close(folder_);
}

bool SaveTarget::holds_a_file() const { return holds() == Holds::File; }

SaveTarget::Holds SaveTarget::holds() const {
    struct stat st{};
    if (folder_ < 0 || ::fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Holds::Nothing;
    return S_ISREG(st.st_mode) ? Holds::File : Holds::Other;
}

RegularFile RegularFile::open_for_reading(const SaveTarget& target) {
    if (target.folder() < 0) return RegularFile(-1, target.refused_link.empty());
    const int fd = open_regular(target.folder(), target.name().c_str(), O_RDONLY | O_NOFOLLOW);
    return RegularFile(fd, fd < 0 && errno == ENOENT);
}

SaveTarget Save_target(const std::string& path) {
    SaveTarget target;
    // A path that ends in a slash names a folder.
    if (path.empty() || path.back() == '/') return target;
    const bool from_root = path.front() == '/';
    Descriptor folder(walking_folder(AT_FDCWD, from_root ? "/" : "."));
    std::string shown = from_root ? "/" : "";  // the folder's path, without links
    std::vector<std::string> left = parts_of(path);
    std::reverse(left.begin(), left.end());  // the next part at the back
    int links = 0;
    while (folder.get() >= 0 && !left.empty()) {
        const std::string part = std::move(left.back());
        left.pop_back();
        const bool last = left.empty();
        if (part == "." || part == "..") {
            if (last) break;  // a folder
            if (part == "..") {
                folder = Descriptor(walking_folder(folder.get(), ".."));
                shown = one_up(shown);
            }
            continue;
        }
        struct stat st{};
        if (::fstatat(folder.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENAMETOOLONG) {
                target.too_long_name = part;
                target.longest_name = longest_name(folder.get());
            }
            if (errno != ENOENT || !last) break;
            st.st_mode = S_IFREG;  // a new file, made at this name
        }
        if (S_ISLNK(st.st_mode)) {
            if (!link_may_be_followed(folder.get(), st.st_uid)) {
                target.refused_link = joined(shown, part);
                break;
            }
            std::vector<char> buf(PATH_MAX + 1);
            const ssize_t n = ::readlinkat(folder.get(), part.c_str(), buf.data(), buf.size() - 1);
            if (n <= 0 || ++links > kMostLinks) break;
            const std::string to(buf.data(), static_cast<std::size_t>(n));
            if (to.back() == '/' && last) break;  // a link to a folder at the last part
            std::vector<std::string> more = parts_of(to);
            left.insert(left.end(), more.rbegin(), more.rend());
            if (left.empty()) break;  // a link to "/"
            if (to.front() == '/') {
                folder = Descriptor(walking_folder(AT_FDCWD, "/"));
                shown.assign(1, '/');
            }
            continue;
        }
        if (last) {
            target.folder_ = folder.release();
            target.name_ = part;
            target.file = joined(shown, part);
            break;
        }
        if (!S_ISDIR(st.st_mode)) break;
        // Opened without following a link: a link put there since it was looked at is not used.
        folder = Descriptor(walking_folder(folder.get(), part.c_str()));
        shown = joined(shown, part);
    }
    return target;
}

namespace {

// Flushes a folder's entries (the rename in it) to the disk; false when that failed, or cannot
// be made sure. A folder that the user may not read cannot be opened to be flushed, and a file
// system may flush no folder on its own: the whole file system that holds it and its file `file`
// is flushed then.
bool sync_folder(int folder, int file) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ::syncfs(file) == 0;
    const bool flushed = sync_file(fd) == 0 || (errno == EINVAL && ::syncfs(file) == 0);
    ::close(fd);
    return flushed;
}

// What a save puts into a file: `bytes` at `offset`. With `keep_rest` every other byte the file
// holds stays (a file too short for the offset is filled up with zeros before the bytes); without,
// the file holds these bytes alone.
struct NewContent {
    const std::vector<std::uint8_t>& bytes;
    std::size_t offset;
    bool keep_rest;
};

// The file that stood at the name when the save began, held open: for reading where the user
// may read it, for writing in any case. Its status is read from the descriptor.
struct OldFile {
    Descriptor fd;
    struct stat st {};
    bool readable = false;
    bool exists() const { return fd.get() >= 0; }
};

// Opens the file at `name` in `folder`; None, or why the save cannot go on. No file there is
// None with a file that does not exist.
WriteFailure open_old_file(int folder, const std::string& name, OldFile& old) {
    old.readable = true;
    int fd = open_regular(folder, name.c_str(), O_RDWR | O_NOFOLLOW);
    if (fd < 0 && errno == EACCES) {
        old.readable = false;
        fd = open_regular(folder, name.c_str(), O_WRONLY | O_NOFOLLOW);
    }
    if (fd < 0) {
        switch (errno) {
            case ENOENT: return WriteFailure::None;
            case EACCES: case EPERM: case EROFS: return WriteFailure::WriteProtected;
            case ENXIO: return WriteFailure::NotAFile;
            default: return WriteFailure::Failed;  // also a link put at the name since it was looked at
        }
    }
    old.fd = Descriptor(fd);
    if (::fstat(fd, &old.st) != 0) return WriteFailure::Failed;
    // No write bit at all is write protection that even an administrator's account honours here.
    if ((old.st.st_mode & 0222) == 0) return WriteFailure::WriteProtected;
    return WriteFailure::None;
}

// Whether the whole of `size` bytes may be written at `offset` of the file `fd`, so that a write
// cannot stop midway for want of room: the process's size limit lets the file reach the end, and
// the disk has room for every byte (as if none went over a byte already there, as a file with
// holes or on a copy-on-write file system may need).
bool room_for(int fd, std::size_t offset, std::size_t size) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    if (limit.rlim_cur != RLIM_INFINITY && offset + size > limit.rlim_cur) return false;
    if (disk_space_left >= 0 && size > static_cast<std::size_t>(disk_space_left)) return false;
    struct statvfs disk{};
    if (::fstatvfs(fd, &disk) != 0) return false;
    const unsigned long long blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    return blocks * disk.f_frsize >= size + disk.f_frsize;
}

// Writes the new content into the old file itself, which keeps its inode and so its owner, its
// group, its attributes and its other names. The old bytes of the part written (and, where the
// new content is all, every byte) are read first and put back when the writing fails, so that
// the file is as it was (Failed). A file the user may not read is written only where all its new
// bytes fit (room_for), Failed before anything is written otherwise. PartlyWritten where the old
// bytes could not be put back, or were not kept.
WriteFailure write_in_place(const OldFile& old, const NewContent& content) {
    const int fd = old.fd.get();
    const std::size_t old_size = static_cast<std::size_t>(old.st.st_size);
    const std::size_t end = content.offset + content.bytes.size();
    std::vector<std::uint8_t> kept;
    if (old.readable) {
        const std::size_t keep_end = content.keep_rest ? std::min(end, old_size) : old_size;
        kept.resize(keep_end > content.offset ? keep_end - content.offset : 0);
        if (read_some_at(fd, content.offset, kept.data(), kept.size()) != kept.size()) return WriteFailure::Failed;
    } else if (!room_for(fd, content.offset, content.bytes.size())) {
        return WriteFailure::Failed;
    }
    std::size_t written = 0;
    bool ok = write_all(fd, content.bytes.data(), content.bytes.size(), static_cast<off_t>(content.offset), &written);
    const bool shortened = ok && !content.keep_rest && end < old_size;
    if (ok && !content.keep_rest) ok = ::ftruncate(fd, static_cast<off_t>(end)) == 0;
    ok = ok && sync_file(fd) == 0;
    if (ok) return WriteFailure::None;
    if (!old.readable) return WriteFailure::PartlyWritten;
    // The old bytes go back over the new ones; that takes no more room on the disk than they had.
    const long long room = std::exchange(disk_space_left, -1);
    const std::size_t back = shortened ? kept.size() : std::min(written, kept.size());
    bool restored = write_all(fd, kept.data(), back, static_cast<off_t>(content.offset));
    disk_space_left = room;
    struct stat now{};
    restored = restored && ::fstat(fd, &now) == 0 &&
               (static_cast<std::size_t>(now.st_size) == old_size || ::ftruncate(fd, old.st.st_size) == 0) &&
               sync_file(fd) == 0;
    return restored ? WriteFailure::Failed : WriteFailure::PartlyWritten;
}

// Appends the bytes of the file `from` between `begin` and `end` (or its end, when it is shorter)
// to `to`; how many there were, nothing on a read or write error.
std::optional<std::size_t> copy_part(int from, std::size_t begin, std::size_t end, int to) {
    std::vector<std::uint8_t> buf(64 * 1024);
    std::size_t at = begin;
    while (at < end) {
        const std::optional<std::size_t> got = read_some_at(from, at, buf.data(), std::min(buf.size(), end - at));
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
bool fill_temporary(int fd, const OldFile& old, const NewContent& content) {
    const std::vector<std::uint8_t> zeros(content.keep_rest ? content.offset : 0, 0);
    if (!content.keep_rest || !old.exists())
        return write_all(fd, zeros.data(), zeros.size()) &&
               write_all(fd, content.bytes.data(), content.bytes.size());
    const std::optional<std::size_t> before = copy_part(old.fd.get(), 0, content.offset, fd);
    return before && write_all(fd, zeros.data() + *before, content.offset - *before) &&
           write_all(fd, content.bytes.data(), content.bytes.size()) &&
           copy_part(old.fd.get(), content.offset + content.bytes.size(), SIZE_MAX, fd);
}

// The names of a file's extended attributes; nothing when they cannot be listed. A file system
// without extended attributes has none.
std::optional<std::vector<std::string>> attribute_names(int fd) {
    std::vector<char> buf;
    for (int attempt = 0; attempt < 10; ++attempt) {  // the list may grow between the two calls
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP ? std::optional<std::vector<std::string>>(std::in_place) : std::nullopt;
        buf.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, buf.data(), buf.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return std::nullopt;
        std::vector<std::string> names;
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            names.emplace_back(buf.data() + at);
            at += names.back().size() + 1;
        }
        return names;
    }
    return std::nullopt;
}

// Gives the file `to` exactly the extended attributes of the file `from`: each of them copied (the
// access control list, system.posix_acl_access, among them, which sets the group bits of the
// mode to its mask), and any other that `to` got on its creation (such as an access control list
// inherited from the folder's default one) removed. False when one cannot be read, set or removed.
bool copy_attributes(int from, int to) {
    const std::optional<std::vector<std::string>> names = attribute_names(from);
    const std::optional<std::vector<std::string>> own = attribute_names(to);
    if (!names || !own) return false;
    for (const std::string& name : *own)
        if (std::find(names->begin(), names->end(), name) == names->end() && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    std::vector<char> value;
    for (const std::string& name : *names) {
        const ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(from, name.c_str(), value.data(), value.size());
        if (got < 0 || ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0)
            return false;
    }
    return true;
}

bool fail(WriteFailure* why, WriteFailure reason) {
    if (why) *why = reason;
    return false;
}

bool done_in_place(const OldFile& old, const NewContent& content, WriteFailure* why) {
    const WriteFailure in_place = write_in_place(old, content);
    return in_place == WriteFailure::None || fail(why, in_place);
}

bool write_through_temporary(const SaveTarget& target, const NewContent& content, WriteFailure* why) {
    if (why) *why = WriteFailure::None;
    if (!target.refused_link.empty()) return fail(why, WriteFailure::RefusedLink);
    if (!target.too_long_name.empty()) return fail(why, WriteFailure::NameTooLong);
    if (target.folder() < 0) return fail(why, WriteFailure::Failed);
    const int folder = target.folder();
    OldFile old;
    const WriteFailure opened = open_old_file(folder, target.name(), old);
    if (opened != WriteFailure::None) return fail(why, opened);

    remove_leftover_temporaries(folder, target.file, target.name());
    // A record keeps the bytes around it by their copy from the old file into the temporary
    // one; a file that the user may write but not read keeps them where they are, written in
    // place.
    if (old.exists() && content.keep_rest && !old.readable) return done_in_place(old, content, why);
    std::string tmp;
    bool folder_refuses = false;
    // A new file is made as any program makes one in that folder; a file that is there is given
    // its owner, mode and attributes below, and none may read it before.
    const mode_t mode = old.exists() ? 0600 : kNewFileMode;
    const int fd = create_temporary(folder, target.file, target.name(), mode, tmp, folder_refuses);
    if (fd < 0) {
        // A writable file in a folder where no file may be created is written in place.
        if (old.exists() && folder_refuses) return done_in_place(old, content, why);
        return fail(why, WriteFailure::Failed);
    }
    // The name goes while the lock is still held: until then no clean-up takes the file, so the
    // name cannot stand for another save's file by the time it is removed.
    auto give_up = [&] {
        ::unlinkat(folder, tmp.c_str(), 0);
        ::close(fd);
        return fail(why, WriteFailure::Failed);
    };
    if (!fill_temporary(fd, old, content)) return give_up();
    // A new file in the old one's place would lose what the user may not give it (another owner,
    // a group the user is no member of, an extended attribute the user may not read or set) and
    // would leave the file's other names (hard links) with the old bytes: such a file is written
    // in place, once the bytes went whole into the temporary file. The attributes come after
    // the mode, since an access control list sets the mode's group bits.
    const struct stat& was = old.st;
    const bool keep_inode = old.exists() && (::fchown(fd, was.st_uid, was.st_gid) != 0 || was.st_nlink > 1);
    if (old.exists() && ::fchmod(fd, was.st_mode & 07777) != 0) return give_up();
    const bool attributes_lost = old.exists() && !keep_inode && !copy_attributes(old.fd.get(), fd);
    if (sync_file(fd) != 0) return give_up();
    if (keep_inode || attributes_lost) {
        ::unlinkat(folder, tmp.c_str(), 0);
        ::close(fd);
        return done_in_place(old, content, why);
    }
    // The file stays open, and so locked, until its name is the target's: the bytes are on the
    // disk already (fsync), so closing it afterwards cannot lose them.
    if (::renameat(folder, tmp.c_str(), folder, target.name().c_str()) != 0) return give_up();
    const bool flushed = sync_folder(folder, fd);
    ::close(fd);
    if (!flushed && why) *why = WriteFailure::Unflushed;
    return true;
}

}  // namespace

bool write_record(const SaveTarget& target, const std::vector<std::uint8_t>& record, std::size_t n,
                  WriteFailure* why) {
    return write_through_temporary(target, NewContent{record, (n - 1) * record.size(), true}, why);
}

bool write_record(const std::string& path, const std::vector<std::uint8_t>& record, std::size_t n,
                  WriteFailure* why) {
    return write_record(Save_target(path), record, n, why);
}

bool replace_file(const SaveTarget& target, const std::vector<std::uint8_t>& bytes, WriteFailure* why) {
    return write_through_temporary(target, NewContent{bytes, 0, false}, why);
}

bool replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes, WriteFailure* why) {
    return replace_file(Save_target(path), bytes, why);
}

void Keep_oversized_writes_from_ending_program() { std::signal(SIGXFSZ, SIG_IGN); }

TemporaryNamer Set_temporary_namer(TemporaryNamer namer) { return std::exchange(temporary_namer, namer); }

long long Set_disk_space_for_tests(long long bytes) { return std::exchange(disk_space_left, bytes); }

WriteCall Set_write_call_for_tests(WriteCall call) { return std::exchange(write_call, call); }

BeforeLock Set_before_lock_for_tests(BeforeLock hook) { return std::exchange(before_lock, hook); }

OpenCall Set_open_call_for_tests(OpenCall call) { return std::exchange(open_call, call); }

LockCall Set_lock_call_for_tests(LockCall call) { return std::exchange(lock_call, call); }

SyncCall Set_sync_call_for_tests(SyncCall call) { return std::exchange(sync_call, call); }
long long Set_following_user_for_tests(long long uid) { return std::exchange(following_user, uid); }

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
// byte), so one bad sequence costs one character and the text after it is kept.
std::optional<char32_t> next_utf8(const std::string& s, std::size_t& i) {
    const Utf8Sequence q = utf8_sequence(s, i);
    const std::size_t at = i;
    i += q.length;
    if (!q.valid) return std::nullopt;
    // The lead byte's own bits, then six from each byte that follows.
    constexpr unsigned char kLeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t cp = static_cast<unsigned char>(s[at]) & kLeadBits[q.length];
    for (std::size_t k = 1; k < q.length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3Fu);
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
