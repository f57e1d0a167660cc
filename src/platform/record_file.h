#pragma once
// Random-access files of fixed-length records, and the little-endian packed encoding of
// their fields (no alignment, texts in the single-byte Windows-1252 code page).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovran::platform {

class SaveTarget;

// A regular file held open, closed when the object goes. Opening never waits and never lands on
// anything else: a FIFO, a device, a socket or a folder standing at the path is refused at once
// (opening a FIFO to read would wait for a writer for ever, reading a terminal for a key).
class RegularFile {
public:
    // Whether a symbolic link at the path is followed or refused. A file the program writes on
    // its own, at a name it chose, refuses a link, so that a link planted there cannot send the
    // bytes to another file.
    enum class Links { Follow, Refuse };

    RegularFile() = default;
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // For reading.
    static RegularFile open_for_reading(const std::string& path, Links links);
    // The file a save of the target would write, for reading: so reached folder by folder, also
    // where its path is longer than the system takes in one call. A refused link opens nothing.
    static RegularFile open_for_reading(const SaveTarget& target);
    // For reading and writing; a missing file is created as the system makes a new file in its
    // folder (its default access control list, or the umask, applied to the mode 0666).
    static RegularFile open_for_update(const std::string& path, Links links);

    bool is_open() const { return fd_ >= 0; }
    // Opening failed because nothing stands at the path (or a link there leads nowhere).
    bool missing() const { return missing_; }
    // Up to `size` bytes from `offset`, fewer at the end of the file; nothing on a read error.
    std::optional<std::size_t> read_at(std::size_t offset, void* data, std::size_t size) const;
    // Every byte, from `offset`; false on a write error (a full disk, a size limit).
    bool write_at(std::size_t offset, const void* data, std::size_t size) const;

private:
    explicit RegularFile(int fd, bool missing) : fd_(fd), missing_(missing) {}
    int fd_ = -1;
    bool missing_ = false;
};

// The bytes of a regular file from `offset`, at most `length` of them (fewer, or none, when the
// file is shorter); the path is walked as Save_target walks it, so every file a save can write
// is read. Nothing when no regular file is there or it cannot be read.
std::optional<std::vector<std::uint8_t>> read_file_part(const std::string& path, std::size_t offset,
                                                        std::size_t length);
// Why a file could not be written.
enum class WriteFailure {
    None,
    WriteProtected,  // the file is there but the user may not write it (or it has no write bit)
    NotAFile,        // a folder or a device stands where the file should be
    RefusedLink,     // the path walks through a symbolic link that is not followed (see Save_target): nothing
                     // was written
    Failed,          // anything else: no folder, a new file in a folder that cannot be written, a full disk,
                     // a size limit, no lock to be had; a file that was there is as it was
    PartlyWritten,   // a file written in place failed after its writing began, and its old bytes could not
                     // be put back: it may hold part of the new bytes
    NameTooLong,     // a part of the path is longer than its file system takes in a name: nothing was written
    Unflushed,       // not a failure: the file was written whole, but the folder could not be flushed to the
                     // disk after the new file took the name, so the save may not outlive a power cut
};

// Where a save of `path` puts its bytes, found once: the folder the file stands in, held open,
// and the file's name there. The path is walked folder by folder; every symbolic link met on the
// way, in a folder part or at the last part, is followed link by link (relative links from the
// link's own folder; the file need not exist yet) only where the system's own protection of
// shared folders would follow it: in a folder that is sticky and world-writable (such as /tmp),
// only a link of the user's own or of the folder's owner, since anyone may have put one there to
// send the user's bytes elsewhere. A save writes relative to the folder held here, so that a link
// put into the path after it was walked changes nothing, and a question asked about `file` is
// about the file the save writes.
class SaveTarget {
public:
    SaveTarget() = default;
    SaveTarget(SaveTarget&& other) noexcept;
    SaveTarget& operator=(SaveTarget&& other) noexcept;
    SaveTarget(const SaveTarget&) = delete;
    SaveTarget& operator=(const SaveTarget&) = delete;
    ~SaveTarget();

    // What stands at the name now (a link that was followed stands for what it leads to).
    enum class Holds { Nothing, File, Other };
    Holds holds() const;
    // Whether a regular file stands at the name now.
    bool holds_a_file() const;
    int folder() const { return folder_; }
    const std::string& name() const { return name_; }

    // The file written, as a path without links in it. Empty when a link is refused, and when the
    // path cannot be walked (a missing folder, no permission, a loop of links).
    std::string file;
    // The refused link, as the path reaches it (the folders before it without links); empty when
    // none is.
    std::string refused_link;
    // The part of the path longer than its file system takes in a name (empty when none is), and
    // the most bytes that file system takes in a name.
    std::string too_long_name;
    std::size_t longest_name = 0;

private:
    friend SaveTarget Save_target(const std::string& path);
    int folder_ = -1;
    std::string name_;
};
SaveTarget Save_target(const std::string& path);

// Writes record n and keeps every other byte of the file: the records before it and all that
// follows it, however long the file (it is never shortened; a shorter one is filled up with zeros
// before the record). It is saved as replace_file saves, the old bytes copied into the temporary
// file around the record; where the file is written in place, only the record's bytes are
// written. A file the user may write but not read is written in place as well (its bytes cannot
// be copied). False on failure, with the reason in `why` when it is given; true with Unflushed
// as replace_file.
bool write_record(const SaveTarget& target, const std::vector<std::uint8_t>& record, std::size_t n = 1,
                  WriteFailure* why = nullptr);
bool write_record(const std::string& path, const std::vector<std::uint8_t>& record, std::size_t n = 1,
                  WriteFailure* why = nullptr);
// Makes the file hold exactly these bytes, so that any failure but PartlyWritten leaves the old
// file (or no file) as it was. True when the file holds them, `why` then None, or Unflushed where
// the folder could not be flushed after the rename:
// - the file is the one Save_target finds; a link it refuses writes nothing (RefusedLink), and a
//   followed link stays a link;
// - a file the user may not write, or one without any write bit, is left alone and refused;
// - the bytes go to a temporary file beside the file, created under a name no file had
//   (exclusive create, never through a link), flushed to the disk, given the old file's owner,
//   mode and extended attributes (its access control list among them, and none it did not
//   have), and renamed over the file; the folder is then flushed as well, so the rename
//   outlives a power cut (Unflushed where that failed). A failed step removes the temporary file while its lock is still held;
// - where a new file in the old one's place would lose something, the file is written in place
//   instead, once the bytes went whole into the temporary file: another owner, or a group, that
//   the user may not give a file; an extended attribute that cannot be copied; more than one name
//   (hard links), so that every name shows the new bytes;
// - a file the user may write, in a folder where the user may not create a file (so no temporary
//   file can be made), is written in place as well. A new file in such a folder cannot be made:
//   Failed;
// - before a file is written in place its old bytes in the part written are kept, and put back
//   when the writing fails (Failed: the file is as it was). Those of a file the user may not read
//   cannot be kept: such a file is written only when the size limit of the process and the room
//   on the disk take the whole of the new bytes, and refused (Failed) before anything is written
//   otherwise. PartlyWritten only where the old bytes could not be put back either;
// - a new file takes what the system gives a new file in its folder (its default access control
//   list, or without one the umask, applied to the mode 0666), as any program's new file does;
// - the temporary file's name is ".NAME." followed by ten letters or digits and ".tmp"; where that
//   would be longer than the file system takes in a name, NAME is cut (before a UTF-8 character)
//   and followed by "~" and eight hexadecimal digits of a hash of the whole name;
// - temporary files of the same file left by a save that was killed midway (named so) are removed
//   first: regular files of the user's own only, never a link, and never one that a save running
//   now still writes (each save holds a lock on its temporary file while it writes it, and a save
//   that cannot take that lock fails).
// The owner, group, mode and names of the old file are read from the file opened, never by path
// again. False on failure, with the reason in `why` when it is given.
bool replace_file(const SaveTarget& target, const std::vector<std::uint8_t>& bytes, WriteFailure* why = nullptr);
bool replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes, WriteFailure* why = nullptr);

// A write beyond the size limit of the process fails with an error instead of ending the
// program with a signal. Called once at start-up.
void Keep_oversized_writes_from_ending_program();

// For tests: the names tried for the temporary file beside `target` (attempt 0, 1, ...), and a
// disk that holds only so many more bytes (negative: no such limit; the write past it fails as
// on a full disk). Both return the previous setting.
using TemporaryNamer = std::string (*)(const std::string& target, unsigned attempt);
TemporaryNamer Set_temporary_namer(TemporaryNamer namer);
long long Set_disk_space_for_tests(long long bytes);
// For tests, too: the call that writes bytes into a file in place of write(2) (at the file
// position when `offset` is negative) and pwrite(2) (at `offset`), returning what they return, so
// that a test can write fewer bytes than asked or act while a save is under way; and a call made
// with the path of a file just before a save takes its lock (a temporary file just created, a
// leftover the clean-up just opened). Both return the previous setting (nullptr: none).
using WriteCall = long (*)(int fd, const void* data, std::size_t size, long long offset);
WriteCall Set_write_call_for_tests(WriteCall call);
using BeforeLock = void (*)(const std::string& path);
BeforeLock Set_before_lock_for_tests(BeforeLock hook);
// For tests, too: the call that opens a file in place of openat(2) (a folder descriptor or
// AT_FDCWD, the path, the flags and the mode), returning what it returns, so that a test can
// refuse to create a file where an administrator's account could, or put another kind of file
// under the name just before it is opened; and the call that takes a lock in place of flock(2).
// Both return the previous setting (nullptr: none).
using OpenCall = int (*)(int folder, const char* path, int flags, unsigned mode);
OpenCall Set_open_call_for_tests(OpenCall call);
using LockCall = int (*)(int fd, int operation);
LockCall Set_lock_call_for_tests(LockCall call);
// For tests, too: the call that flushes a file or a folder to the disk in place of fsync(2),
// returning what it returns, so that a test can make a flush fail. Returns the previous setting.
using SyncCall = int (*)(int fd);
SyncCall Set_sync_call_for_tests(SyncCall call);
// For tests, too: the account a link in a shared folder is followed for, in place of the user
// running (negative: the user running), so that under an ordinary account a link of its own in the
// system's shared temporary folder stands for one another user planted there. Returns the previous
// setting.
long long Set_following_user_for_tests(long long uid);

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
