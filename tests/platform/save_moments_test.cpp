// What a save does at the moments between its steps, where another save of the same file (or its
// clean-up of leftovers) may act: the lock on a save's temporary file and what the clean-up
// checks before it removes a file; writes that put fewer bytes than asked; and that nothing but a
// regular file is ever opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "support/save_folder.h"

namespace {

namespace fs = std::filesystem;
using tovran::platform::RegularFile;
using tovran::platform::replace_file;

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

using tovran::testing_support::numbered_text;

class SaveMoments : public tovran::testing_support::SaveFolder {};

// Opens of a file seen through inotify: whether anything opened it since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_GE(::inotify_add_watch(fd_, path.c_str(), IN_OPEN), 0) << path;
    }
    ~OpenWatch() { ::close(fd_); }
    bool opened() const {
        alignas(inotify_event) char buf[4096];
        return ::read(fd_, buf, sizeof buf) > 0;
    }

private:
    int fd_;
};

// ---- Writes that put fewer bytes than asked ---------------------------------------------------

long three_bytes_a_call(int fd, const void* data, std::size_t size, long long offset) {
    const std::size_t n = std::min<std::size_t>(size, 3);
    return offset < 0 ? ::write(fd, data, n) : ::pwrite(fd, data, n, offset);
}

// Every other call interrupted by a signal before it wrote anything, the others short as well.
long interrupted_every_other_call(int fd, const void* data, std::size_t size, long long offset) {
    static bool interrupt = false;
    interrupt = !interrupt;
    if (interrupt) {
        errno = EINTR;
        return -1;
    }
    return three_bytes_a_call(fd, data, size, offset);
}

// A write() or pwrite() may put fewer bytes than asked (a signal, a pipe-like file system): the
// rest goes on from where the short write stopped, in a save through the temporary file and in
// a record written in place at an offset.
TEST_F(SaveMoments, ShortWritesGoOnFromWhereTheyStopped) {
    const struct {
        const char* what;
        tovran::platform::WriteCall call;
    } writers[] = {{"three bytes a call", three_bytes_a_call},
                   {"interrupted every other call", interrupted_every_other_call}};
    const std::string whole = numbered_text(1000);
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        put(file, "old");
        tovran::platform::Set_write_call_for_tests(w.call);
        ASSERT_TRUE(replace_file(file, bytes_of(whole)));
        EXPECT_EQ(read(file), whole);
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});

        // In place: 100 bytes at offset 7 of a file of 120 dots.
        const std::string part = numbered_text(100);
        const std::string records = (dir / "records.bin").string();
        put(records, std::string(120, '.'));
        {
            const RegularFile f = RegularFile::open_for_update(records, RegularFile::Links::Refuse);
            ASSERT_TRUE(f.is_open());
            ASSERT_TRUE(f.write_at(7, part.data(), part.size()));
        }
        EXPECT_EQ(read(records), std::string(7, '.') + part + std::string(13, '.'));
        tovran::platform::Set_write_call_for_tests(nullptr);
        fs::remove(records);
    }
}

// A write that puts nothing at all, call after call (the callee gives up after a hundred calls,
// so that a save that kept asking shows as many calls instead of hanging the test).
int empty_writes = 0;
long puts_nothing(int, const void*, std::size_t, long long) {
    if (++empty_writes > 100) {
        errno = EIO;
        return -1;
    }
    return 0;
}

// A write() or pwrite() that returns 0 makes no progress: asking again would go on for ever. The
// save ends at the first such call, fails, and leaves the file as it was and no temporary file.
TEST_F(SaveMoments, AWriteThatPutsNothingEndsTheSaveAtOnce) {
    const struct {
        const char* what;
        bool (*write)(const std::string& path);
    } writes[] = {
        {"a file replaced", [](const std::string& path) { return replace_file(path, bytes_of("new")); }},
        {"a record saved",
         [](const std::string& path) { return tovran::platform::write_record(path, std::vector<std::uint8_t>(8, 'r')); }},
        {"bytes written at an offset",
         [](const std::string& path) {
             const RegularFile f = RegularFile::open_for_update(path, RegularFile::Links::Refuse);
             return f.write_at(2, "new", 3);
         }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        put(file, "old file");
        empty_writes = 0;
        tovran::platform::Set_write_call_for_tests(puts_nothing);
        EXPECT_FALSE(w.write(file));
        tovran::platform::Set_write_call_for_tests(nullptr);
        EXPECT_EQ(empty_writes, 1);
        EXPECT_EQ(read(file), "old file");
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
    }
}

// ---- The lock on a save's temporary file ------------------------------------------------------

std::string nested_file;
bool nested_saved = false;
bool nested_done = false;

// In the middle of the first save's writing, a second save of the same file runs to its end.
long save_again_while_writing(int fd, const void* data, std::size_t size, long long offset) {
    if (!nested_done) {
        nested_done = true;
        nested_saved = replace_file(nested_file, bytes_of("the second save"));
    }
    return three_bytes_a_call(fd, data, size, offset);
}

// Two saves of one file at once: the second, started while the first writes its temporary file,
// removes the leftovers of killed saves but not the first save's file, which is locked; both
// succeed and the file holds the bytes of the one that ended last.
TEST_F(SaveMoments, ASecondSaveLeavesTheTemporaryFileOfASaveUnderWayAlone) {
    put(file, "old");
    nested_file = file;
    nested_done = false;
    nested_saved = false;
    tovran::platform::Set_write_call_for_tests(save_again_while_writing);
    EXPECT_TRUE(replace_file(file, bytes_of("the first save, which ends last")));
    EXPECT_TRUE(nested_done);
    EXPECT_TRUE(nested_saved);
    EXPECT_EQ(read(file), "the first save, which ends last");
    EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
}

int temporary_watch = -1;

// On the first write: the temporary file's inode is watched for the removal of its name (a
// change of its link count) and for its closing, the moment its lock goes; the write then fails
// as on a full disk.
long watch_and_fail(int fd, const void*, std::size_t, long long) {
    if (temporary_watch < 0) {
        temporary_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const std::string path = "/proc/self/fd/" + std::to_string(fd);  // the file behind fd
        EXPECT_GE(::inotify_add_watch(temporary_watch, path.c_str(), IN_ATTRIB | IN_CLOSE_WRITE), 0);
    }
    errno = ENOSPC;
    return -1;
}

// A failed save removes its temporary file before it lets go of the lock (by closing the file):
// whoever gets the lock next finds the name gone, and cannot take the file for a leftover of its
// own and remove the name after it stood for another file.
TEST_F(SaveMoments, AFailedSaveRemovesItsTemporaryFileBeforeItLetsGoOfTheLock) {
    put(file, "old");
    temporary_watch = -1;
    tovran::platform::Set_write_call_for_tests(watch_and_fail);
    EXPECT_FALSE(replace_file(file, bytes_of("new")));
    ASSERT_GE(temporary_watch, 0);
    std::vector<std::uint32_t> events;
    alignas(inotify_event) char buf[4096];
    const ssize_t got = ::read(temporary_watch, buf, sizeof buf);
    for (ssize_t at = 0; at < got;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        if (e->mask & (IN_ATTRIB | IN_CLOSE_WRITE)) events.push_back(e->mask & (IN_ATTRIB | IN_CLOSE_WRITE));
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
    ::close(temporary_watch);
    EXPECT_EQ(events, (std::vector<std::uint32_t>{IN_ATTRIB, IN_CLOSE_WRITE})) << "the name removed, then closed";
    EXPECT_EQ(read(file), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
}

int lock_error = 0;
int lock_calls = 0;
int lock_fails(int, int) {
    ++lock_calls;
    errno = lock_error;
    return -1;
}

// A lock that cannot be had for another reason than another holder (no locks on this file
// system, a bad descriptor, ...): the temporary file would be unguarded against another save's
// clean-up, so the save ends there, without trying other names or writing the file in place. It
// fails, removes its temporary file, and the file is as it was.
TEST_F(SaveMoments, ALockErrorOtherThanAnotherHolderEndsTheSave) {
    const std::string old = numbered_text(3000);
    for (const int error : {ENOLCK, EINVAL, EBADF}) {
        for (const bool record : {false, true}) {
            SCOPED_TRACE(std::to_string(error) + (record ? " record" : " whole file"));
            put(file, old);
            const ino_t before = status(file).st_ino;
            lock_error = error;
            lock_calls = 0;
            tovran::platform::Set_lock_call_for_tests(lock_fails);
            tovran::platform::WriteFailure why = tovran::platform::WriteFailure::None;
            const bool written = record ? tovran::platform::write_record(file, std::vector<std::uint8_t>(100, 'r'), 1, &why)
                                        : replace_file(file, bytes_of("new"), &why);
            tovran::platform::Set_lock_call_for_tests(nullptr);
            EXPECT_FALSE(written);
            EXPECT_EQ(why, tovran::platform::WriteFailure::Failed);
            EXPECT_EQ(lock_calls, 1) << "one temporary file, no other names";
            EXPECT_EQ(read(file), old);
            EXPECT_EQ(status(file).st_ino, before);
            EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
        }
    }
}

// ---- Between the creation of the temporary file and its lock ----------------------------------

int held_by_a_clean_up = -1;
std::string taken_path;

// Another save's clean-up takes the new temporary file for a leftover before its save locks it:
// it has removed the name already, or it holds the lock and is about to.
void clean_up_removed_it(const std::string& path) {
    if (!taken_path.empty()) return;
    taken_path = path;
    ::unlink(path.c_str());
}
void clean_up_holds_its_lock(const std::string& path) {
    if (!taken_path.empty()) return;
    taken_path = path;
    held_by_a_clean_up = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ::flock(held_by_a_clean_up, LOCK_EX);
}

TEST_F(SaveMoments, ASaveDoesNotKeepATemporaryFileThatAnotherCleanUpTook) {
    const struct {
        const char* what;
        tovran::platform::BeforeLock hook;
    } cases[] = {{"the name removed", clean_up_removed_it}, {"the lock held", clean_up_holds_its_lock}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(file, "old");
        taken_path.clear();
        held_by_a_clean_up = -1;
        tovran::platform::Set_before_lock_for_tests(c.hook);
        EXPECT_TRUE(replace_file(file, bytes_of("saved")));
        tovran::platform::Set_before_lock_for_tests(nullptr);
        EXPECT_FALSE(taken_path.empty());
        EXPECT_EQ(read(file), "saved");
        if (held_by_a_clean_up >= 0) {
            // The clean-up goes on: it removes the file it holds, which the save left alone.
            EXPECT_EQ(read(taken_path), "");
            ::unlink(taken_path.c_str());
            ::close(held_by_a_clean_up);
        }
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
    }
}

// ---- The clean-up of leftovers ----------------------------------------------------------------

const char kLeftover[] = ".project.tvrn.abcdefghij.tmp";
int new_temporary = -1;

// Between the clean-up's opening of a leftover and its lock, a save that is under way puts its
// own temporary file under that name (the leftover gone, a new file created and locked).
void replace_the_leftover(const std::string& path) {
    if (new_temporary >= 0 || fs::path(path).filename() != kLeftover) return;
    ::unlink(path.c_str());
    new_temporary = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ::flock(new_temporary, LOCK_EX);
    EXPECT_EQ(::write(new_temporary, "being written", 13), 13);
}

// The clean-up removes a name only while it stands for the very file it opened and locked: the
// file that took the name in between stays.
TEST_F(SaveMoments, TheCleanUpRemovesANameOnlyWhileItIsTheFileItLocked) {
    put(file, "old");
    put((dir / kLeftover).string(), "leftover of a killed save");
    new_temporary = -1;
    tovran::platform::Set_before_lock_for_tests(replace_the_leftover);
    ASSERT_TRUE(replace_file(file, bytes_of("saved")));
    ASSERT_GE(new_temporary, 0);
    ::close(new_temporary);
    EXPECT_EQ(read(file), "saved");
    EXPECT_EQ(read((dir / kLeftover).string()), "being written");
    EXPECT_EQ(entries(), (std::vector<std::string>{kLeftover, "project.tvrn"}));
}

// A link under a leftover's name is not followed, not even to be opened: the file behind it is
// never opened (opening is already an effect: a FIFO's writer goes on, a device acts).
TEST_F(SaveMoments, TheCleanUpNeverOpensAFileThroughALink) {
    put(file, "old");
    const std::string victim = (dir / "victim.tvrn").string();
    put(victim, "not to be touched");
    fs::create_symlink(victim, dir / kLeftover);
    const OpenWatch watch(victim);
    ASSERT_TRUE(replace_file(file, bytes_of("saved")));
    EXPECT_FALSE(watch.opened());
    EXPECT_TRUE(fs::is_symlink(dir / kLeftover));
    EXPECT_EQ(read(victim), "not to be touched");
}

// ---- Nothing but a regular file is opened -----------------------------------------------------

// A FIFO where a file is read, updated, saved or cleaned up, directly or behind a link: refused,
// and never opened (opening a FIFO would let a writer waiting on it go on; opening a device can
// rewind a tape).
TEST_F(SaveMoments, AFifoIsRefusedWithoutBeingOpened) {
    const std::string fifo = (dir / "fifo.tvrn").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = (dir / "link.tvrn").string();
    fs::create_symlink(fifo, link);
    ASSERT_EQ(::mkfifo((dir / ".project.tvrn.0123456789.tmp").c_str(), 0600), 0);
    put(file, "old");
    const OpenWatch watch(fifo);
    const OpenWatch leftover_watch((dir / ".project.tvrn.0123456789.tmp").string());
    for (const std::string& path : {fifo, link}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(tovran::platform::read_file_part(path, 0, 80));
        EXPECT_FALSE(RegularFile::open_for_reading(path, RegularFile::Links::Follow).is_open());
        EXPECT_FALSE(RegularFile::open_for_update(path, RegularFile::Links::Follow).is_open());
        EXPECT_FALSE(replace_file(path, bytes_of("new")));
        EXPECT_FALSE(tovran::platform::write_record(path, std::vector<std::uint8_t>(80, 'r')));
    }
    EXPECT_FALSE(RegularFile::open_for_update(link, RegularFile::Links::Refuse).is_open());
    ASSERT_TRUE(replace_file(file, bytes_of("saved")));
    EXPECT_FALSE(watch.opened());
    EXPECT_FALSE(leftover_watch.opened());
    EXPECT_TRUE(fs::is_fifo(fifo));
}


// Another kind of file takes the name between the look at what stands there and the opening,
// just before the opening (a FIFO that the test holds open for reading, or a folder). Creating a
// file is refused, as in a folder without write permission, when `no_file_made` is set.
enum class Swap { Fifo, Folder };
std::string swapped_name;
Swap swap_to = Swap::Fifo;
bool no_file_made = false;
int fifo_reader = -1;

// Whether `path`, from `folder` (a folder descriptor or AT_FDCWD), names the file `wanted`.
bool names(int folder, const char* path, const std::string& wanted) {
    if (folder == AT_FDCWD) return path == wanted;
    struct stat in{}, parent{};
    return fs::path(wanted).filename() == path && ::fstat(folder, &in) == 0 &&
           ::stat(fs::path(wanted).parent_path().c_str(), &parent) == 0 && in.st_dev == parent.st_dev &&
           in.st_ino == parent.st_ino;
}

int open_after_a_swap(int folder, const char* path, int flags, unsigned mode) {
    if ((flags & O_CREAT) && (flags & O_EXCL) && no_file_made) {
        errno = EACCES;
        return -1;
    }
    if (!swapped_name.empty() && names(folder, path, swapped_name)) {
        swapped_name.clear();
        EXPECT_EQ(::unlinkat(folder, path, 0), 0);
        if (swap_to == Swap::Folder) {
            EXPECT_EQ(::mkdirat(folder, path, 0700), 0);
        } else {
            EXPECT_EQ(::mkfifoat(folder, path, 0600), 0);
            fifo_reader = ::openat(folder, path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        }
    }
    return ::openat(folder, path, flags, mode);
}

// The descriptor that was opened is looked at again: what took the name in the meantime is not
// used, and nothing is read from it or written into it (not even into a FIFO that has a reader).
TEST_F(SaveMoments, WhatTookTheNameJustBeforeTheOpeningIsNotUsed) {
    enum Use { Read, Update, SaveInPlace };
    const struct {
        const char* what;
        Use use;
        Swap swap;
    } cases[] = {
        {"read, a FIFO", Read, Swap::Fifo},       {"read, a folder", Read, Swap::Folder},
        {"update, a FIFO", Update, Swap::Fifo},   {"update, a folder", Update, Swap::Folder},
        {"saved in place, a FIFO", SaveInPlace, Swap::Fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        put(file, "old");
        swapped_name = file;
        swap_to = c.swap;
        no_file_made = c.use == SaveInPlace;
        fifo_reader = -1;
        tovran::platform::Set_open_call_for_tests(open_after_a_swap);
        bool used = false;
        switch (c.use) {
            case Read: used = RegularFile::open_for_reading(file, RegularFile::Links::Follow).is_open(); break;
            case Update: used = RegularFile::open_for_update(file, RegularFile::Links::Refuse).is_open(); break;
            case SaveInPlace: used = tovran::platform::write_record(file, bytes_of("new record")); break;
        }
        tovran::platform::Set_open_call_for_tests(nullptr);
        EXPECT_TRUE(swapped_name.empty()) << "the swap took place";
        EXPECT_FALSE(used);
        if (fifo_reader >= 0) {
            char got[64];
            EXPECT_LT(::read(fifo_reader, got, sizeof got), 1) << "bytes went into the FIFO";
            ::close(fifo_reader);
        }
    }
    fs::remove_all(file);
}

}  // namespace
