// Replacing a file whole or one record of it: what a save must leave alone (a write-protected
// file, the mode and owner of the file, the bytes around a record, a link and the file behind it,
// a link planted where the temporary file goes), where it writes the file in place (a file of
// another owner, a folder where no file can be made), what a refused write leaves behind (the old
// file, no temporary file), and which leftovers of a killed save the next save removes.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "support/save_folder.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using tovran::platform::replace_file;
using tovran::platform::WriteFailure;
using tovran::testing_support::numbered_text;

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

class SafeSave : public tovran::testing_support::SaveFolder {};

TEST_F(SafeSave, WriteProtectedFileIsRefusedAndLeftAsItWas) {
    put(file, "old project");
    ::chmod(file.c_str(), 0444);
    WriteFailure why = WriteFailure::None;
    EXPECT_FALSE(replace_file(file, bytes_of("new project"), &why));
    EXPECT_EQ(why, WriteFailure::WriteProtected);
    EXPECT_EQ(read(file), "old project");
    EXPECT_EQ(status(file).st_mode & 07777, 0444u);
    EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
}

TEST_F(SafeSave, ModeAndOwnerOfTheFileAreKept) {
    for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0200}}) {
        SCOPED_TRACE(mode);
        put(file, "old");
        ::chmod(file.c_str(), mode);
        const struct stat before = status(file);
        // Another owner where the account may give the file away (an administrator's).
        const bool other_owner = ::geteuid() == 0 && ::chown(file.c_str(), 4321, 4322) == 0;
        ASSERT_TRUE(replace_file(file, bytes_of("saved")));
        const struct stat after = status(file);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_uid, other_owner ? 4321u : before.st_uid);
        EXPECT_EQ(after.st_gid, other_owner ? 4322u : before.st_gid);
        ::chmod(file.c_str(), 0600);  // readable by the test's account
        EXPECT_EQ(read(file), "saved");
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
        fs::remove(file);
    }
}

// The writes into the file that is written in place (known by its inode) put only so many bytes
// more, then fail as on a failing disk; the temporary file's writes go through.
ino_t in_place_file = 0;
std::size_t in_place_room = 0;

long in_place_writes_run_out(int fd, const void* data, std::size_t size, long long offset) {
    struct stat st{};
    if (::fstat(fd, &st) == 0 && st.st_ino == in_place_file) {
        if (in_place_room == 0) {
            errno = EIO;
            return -1;
        }
        size = std::min(size, in_place_room);
        in_place_room -= size;
    }
    return offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
}

// Runs a save in a child process under account 4322 (group 4322), which may give no file away;
// it takes an administrator's account to start it. The outcome: 10 when the save wrote the file,
// plus the reason of its failure; kNoOtherAccount when the account could not be taken.
constexpr int kNoOtherAccount = 99;
template <class Save>
int saved_by_another_account(const Save& save) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(4322) != 0 || ::setuid(4322) != 0) ::_exit(kNoOtherAccount);
        WriteFailure why = WriteFailure::None;
        const bool written = save(why);
        ::_exit((written ? 10 : 0) + static_cast<int>(why));
    }
    int outcome = 0;
    if (::waitpid(child, &outcome, 0) != child || !WIFEXITED(outcome)) return -1;
    return WEXITSTATUS(outcome);
}

// A writable file of another owner, saved by an account that may not give a file away, is
// written in place so that its owner stays. A write that fails once that writing began says so
// (PartlyWritten): the file then holds the first of the new bytes over the old ones, and is not
// as it was. The saving account is another one, in a child process; it takes an administrator's
// account to set this up.
TEST_F(SafeSave, AFileOfAnotherOwnerIsWrittenInPlaceAndAFailureThereIsToldApart) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a file of another owner takes an administrator's account";
    const std::string old(40, 'O');
    const std::string saved(100, 'N');
    const struct {
        const char* what;
        std::size_t room;
        bool written;
        WriteFailure why;
        std::string left;
    } cases[] = {
        {"room for all", saved.size(), true, WriteFailure::None, saved},
        {"room for 4 bytes", 4, false, WriteFailure::PartlyWritten, "NNNN" + std::string(36, 'O')},
    };
    fs::permissions(dir, fs::perms::all);  // the saving account makes its temporary file here
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(file, old);
        ASSERT_EQ(::chown(file.c_str(), 4321, 4321), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
        in_place_file = status(file).st_ino;
        in_place_room = c.room;
        const int outcome = saved_by_another_account([&](WriteFailure& why) {
            tovran::platform::Set_write_call_for_tests(in_place_writes_run_out);
            return replace_file(file, bytes_of(saved), &why);
        });
        ASSERT_NE(outcome, kNoOtherAccount) << "the other account could not be taken";
        EXPECT_EQ(outcome, (c.written ? 10 : 0) + static_cast<int>(c.why));
        EXPECT_EQ(read(file), c.left);
        EXPECT_EQ(status(file).st_ino, in_place_file);
        EXPECT_EQ(status(file).st_uid, 4321u);
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
    }
}

// What a new file in the old one's place would lose, kept by writing the file in place: a group
// that the saving account (4322, group 4322 only) may not give a file, and the file's other
// names (a hard link). Record 1 of a longer file is written and every other byte stays; the mode
// stays, and every name shows the new record. A file of the account's own group is replaced as
// usual (a new inode). The saving account is another one, in a child process; it takes an
// administrator's account to set this up.
TEST_F(SafeSave, AGroupTheUserMayNotGiveAndOtherNamesOfTheFileAreKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a file of another group takes an administrator's account";
    const std::string old = numbered_text(3000);
    const std::string record(2676, 'N');
    const std::string other_name = (dir / "same project.tvrn").string();
    const struct {
        const char* what;
        gid_t group;
        bool second_name;
        bool in_place;
    } cases[] = {
        {"the account's own group", 4322, false, false},
        {"a group the account is no member of", 4323, false, true},
        {"a second name", 4322, true, true},
        {"a second name and another group", 4323, true, true},
    };
    fs::permissions(dir, fs::perms::all);  // the saving account makes its temporary file here
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        fs::remove(other_name);
        put(file, old);
        ASSERT_EQ(::chown(file.c_str(), 4322, c.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        if (c.second_name) {
            ASSERT_EQ(::link(file.c_str(), other_name.c_str()), 0);
        }
        const ino_t before = status(file).st_ino;
        const int outcome = saved_by_another_account(
            [&](WriteFailure& why) { return tovran::platform::write_record(file, bytes_of(record), 1, &why); });
        ASSERT_NE(outcome, kNoOtherAccount) << "the other account could not be taken";
        EXPECT_EQ(outcome, 10);
        EXPECT_EQ(read(file), record + old.substr(2676));
        const struct stat after = status(file);
        EXPECT_EQ(after.st_ino == before, c.in_place);
        EXPECT_EQ(after.st_uid, 4322u);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        if (c.second_name) {
            EXPECT_EQ(read(other_name), record + old.substr(2676));
            EXPECT_EQ(after.st_nlink, 2u);
        }
        EXPECT_EQ(entries().size(), c.second_name ? 2u : 1u) << "no temporary file is left";
    }
}

// A link in a shared folder (sticky and world-writable, as /tmp) is followed only where the
// system's own protection would follow it: a link of the saving account's own or of the folder's
// owner, or one in a folder that is not shared. Otherwise the save refuses it and writes nothing:
// not the file it leads to (of the saving account, elsewhere), not the link, not the folder. The
// saving account is 4322, the links are planted by account 4321; it takes an administrator's
// account to set this up.
TEST_F(SafeSave, ALinkPlantedByAnotherUserInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "planting a link of another owner takes an administrator's account";
    const fs::path own = dir / "own";
    const fs::path shared = dir / "shared";
    const std::string target = (own / "beam.tvrn").string();
    const std::string link = (shared / "proj.tvrn").string();
    const struct {
        const char* what;
        mode_t folder_mode;
        uid_t folder_owner;
        uid_t link_owner;
        bool followed;
    } cases[] = {
        {"another's link in a shared folder", 01777, 0, 4321, false},
        {"another's link in a shared folder of the saving account", 01777, 4322, 4321, false},
        {"the account's own link in a shared folder", 01777, 0, 4322, true},
        {"the folder owner's link in a shared folder", 01777, 4321, 4321, true},
        {"another's link in a folder without the sticky bit", 0777, 0, 4321, true},
        {"another's link in a sticky folder that not everyone may write", 01775, 0, 4321, true},
    };
    fs::permissions(dir, fs::perms::all);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(own);
        fs::remove_all(shared);
        fs::create_directory(own);
        ASSERT_EQ(::chown(own.c_str(), 4322, 4322), 0);
        put(target, "the account's own project");  // record 1 of 5 bytes goes over "the a"
        ASSERT_EQ(::chown(target.c_str(), 4322, 4322), 0);
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.folder_owner, c.folder_owner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folder_mode), 0);
        fs::create_symlink(target, link);
        ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);

        const int outcome = saved_by_another_account([&](WriteFailure& why) {
            const tovran::platform::SaveTarget to = tovran::platform::Save_target(link);
            if (to.file != (c.followed ? target : "") || to.refused_link != (c.followed ? "" : link)) return false;
            return tovran::platform::write_record(link, bytes_of("saved"), 1, &why);
        });
        ASSERT_NE(outcome, kNoOtherAccount) << "the other account could not be taken";
        EXPECT_EQ(outcome, c.followed ? 10 : static_cast<int>(WriteFailure::RefusedLink));
        EXPECT_EQ(read(target), c.followed ? "savedccount's own project" : "the account's own project");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), target);
        std::vector<std::string> in_shared;
        for (const auto& e : fs::directory_iterator(shared)) in_shared.push_back(e.path().filename().string());
        EXPECT_EQ(in_shared, std::vector<std::string>{"proj.tvrn"});
    }
}

// A record written over a longer file keeps every byte before and after it, and the file's
// length. In a folder where the user may create files it is replaced in one step (a new inode,
// the old mode). A file the user may write in a folder where no file can be made (so no
// temporary file can stand beside it) is written in place: it keeps its inode and mode; a whole
// content takes the file's place. A missing file cannot be made there, and a write that fails
// once the writing began says that the file may be damaged.
TEST_F(SafeSave, ARecordKeepsEveryOtherByteAndWhereNoFileCanBeMadeTheFileIsWrittenInPlace) {
    const std::string old = numbered_text(5476);
    const std::string record(2676, 'N');
    const struct {
        const char* what;
        bool folder_takes_files;
        std::size_t n;  // the record written; 0: the whole file replaced by 100 bytes
        bool there;
        std::size_t room;  // for the writes into the file itself
        bool written;
        WriteFailure why;
        std::string left;
    } cases[] = {
        {"record 1 of a longer file", true, 1, true, SIZE_MAX, true, WriteFailure::None, record + old.substr(2676)},
        {"record 2 of a longer file", true, 2, true, SIZE_MAX, true, WriteFailure::None,
         old.substr(0, 2676) + record + old.substr(5352)},
        {"in place: record 1 of a longer file", false, 1, true, SIZE_MAX, true, WriteFailure::None,
         record + old.substr(2676)},
        {"in place: a whole content shorter than the file", false, 0, true, SIZE_MAX, true, WriteFailure::None,
         std::string(100, 'W')},
        {"in place: room for 4 bytes", false, 1, true, 4, false, WriteFailure::PartlyWritten, "NNNN" + old.substr(4)},
        {"in place: no file there", false, 0, false, SIZE_MAX, false, WriteFailure::Failed, ""},
    };
    tovran::platform::Set_write_call_for_tests(in_place_writes_run_out);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        if (c.there) {
            put(file, old);
            ::chmod(file.c_str(), 0640);
        }
        const ino_t before = c.there ? status(file).st_ino : 0;
        in_place_file = before;
        in_place_room = c.room;
        tovran::platform::Set_open_call_for_tests(c.folder_takes_files ? nullptr
                                                                       : tovran::testing_support::no_file_made_here);
        WriteFailure why = WriteFailure::None;
        const bool written = c.n > 0 ? tovran::platform::write_record(file, bytes_of(record), c.n, &why)
                                     : replace_file(file, std::vector<std::uint8_t>(100, 'W'), &why);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(why, c.why);
        if (!c.there) {
            EXPECT_TRUE(entries().empty());
            continue;
        }
        EXPECT_EQ(read(file), c.left);
        EXPECT_EQ(status(file).st_ino == before, !c.folder_takes_files);
        EXPECT_EQ(status(file).st_mode & 07777, 0640u);
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
    }
}

// The same with real permissions: a file that the saving account may write, in a folder it may
// not write, or without read permission (so its bytes around the record cannot be copied): the
// record is written in place and the rest stays. An administrator's account, which permissions
// do not stop, saves as another account.
TEST_F(SafeSave, AFileTheUserMayWriteIsSavedWhereNoTemporaryFileCanBeFilled) {
    const std::string old = numbered_text(5476);
    const bool administrator = ::geteuid() == 0;
    const struct {
        const char* what;
        bool folder_writable;
        mode_t file_mode;
    } cases[] = {
        {"a folder without write permission", false, 0644},
        {"a file without read permission", true, 0200},
    };
    auto save = [&](WriteFailure& why) {
        return tovran::platform::write_record(file, std::vector<std::uint8_t>(2676, 'N'), 1, &why);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        put(file, old);
        ASSERT_EQ(::chmod(file.c_str(), c.file_mode), 0);
        const ino_t before = status(file).st_ino;
        // The folder belongs to the test's account; the other account may write it only with 0777.
        const mode_t folder_mode = c.folder_writable ? (administrator ? 0777 : 0755) : (administrator ? 0755 : 0555);
        ASSERT_EQ(::chmod(dir.c_str(), folder_mode), 0);
        int outcome = -1;
        if (administrator) {
            ASSERT_EQ(::chown(file.c_str(), 4322, 4322), 0);
            outcome = saved_by_another_account(save);
            ASSERT_NE(outcome, kNoOtherAccount) << "the other account could not be taken";
        } else {
            WriteFailure why = WriteFailure::None;
            outcome = (save(why) ? 10 : 0) + static_cast<int>(why);
        }
        ::chmod(dir.c_str(), 0755);
        EXPECT_EQ(outcome, 10) << "written, with no failure";
        EXPECT_EQ(status(file).st_ino, before);
        EXPECT_EQ(status(file).st_mode & 07777, c.file_mode);
        ::chmod(file.c_str(), 0600);  // readable by the test's account
        EXPECT_EQ(read(file), std::string(2676, 'N') + old.substr(2676));
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
    }
}

TEST_F(SafeSave, NewFileTakesTheUsualModeOfANewFile) {
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(replace_file(file, bytes_of("first")));
    ::umask(mask);
    EXPECT_EQ(status(file).st_mode & 07777, 0644u);
    EXPECT_EQ(read(file), "first");
}

TEST_F(SafeSave, SavingThroughALinkWritesTheFileBehindItAndKeepsTheLink) {
    fs::create_directories(dir / "real");
    const std::string real = (dir / "real" / "beam.tvrn").string();
    put(real, "old");
    ::chmod(real.c_str(), 0600);
    fs::create_symlink("real/beam.tvrn", file);  // relative, from the link's folder
    const std::string chain = (dir / "chain.tvrn").string();
    fs::create_symlink(file, chain);  // a link to the link

    for (const std::string& through : {file, chain}) {
        SCOPED_TRACE(through);
        ASSERT_TRUE(replace_file(through, bytes_of("saved through " + through)));
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_TRUE(fs::is_symlink(chain));
        EXPECT_EQ(fs::read_symlink(file), "real/beam.tvrn");
        EXPECT_EQ(read(real), "saved through " + through);
        EXPECT_EQ(status(real).st_mode & 07777, 0600u);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"chain.tvrn", "project.tvrn", "real"}));
    EXPECT_EQ(fs::directory_iterator(dir / "real")->path().filename(), "beam.tvrn");

    // A link whose file is not there yet: the file is made where the link points.
    fs::create_symlink("real/new.tvrn", dir / "dangling.tvrn");
    ASSERT_TRUE(replace_file((dir / "dangling.tvrn").string(), bytes_of("made")));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.tvrn"));
    EXPECT_EQ(read((dir / "real" / "new.tvrn").string()), "made");
}

// Temporary names the test knows in advance: "project.tvrn.try0", "project.tvrn.try1", ...
std::string known_names(const std::string& target, unsigned attempt) {
    return target + ".try" + std::to_string(attempt);
}

TEST_F(SafeSave, LinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    put(file, "old");
    const std::string victim = (dir / "victim.txt").string();
    put(victim, "not to be touched");
    fs::create_symlink(victim, file + ".try0");
    fs::create_symlink(dir / "nowhere.txt", file + ".try1");  // a dangling one too
    tovran::platform::Set_temporary_namer(known_names);

    ASSERT_TRUE(replace_file(file, bytes_of("saved")));
    EXPECT_EQ(read(file), "saved");
    EXPECT_EQ(read(victim), "not to be touched");
    EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
    EXPECT_TRUE(fs::is_symlink(file + ".try0"));
    EXPECT_TRUE(fs::is_symlink(file + ".try1"));
    EXPECT_FALSE(fs::exists(file + ".try2")) << "the temporary file took the place of the project";
}

TEST_F(SafeSave, TheTemporaryNameIsFreshEachTime) {
    put(file, "old");
    const std::string fixed_name = file + ".tmp~";
    const std::string victim = (dir / "victim.txt").string();
    put(victim, "not to be touched");
    fs::create_symlink(victim, fixed_name);
    ASSERT_TRUE(replace_file(file, bytes_of("saved")));
    EXPECT_EQ(read(victim), "not to be touched");
    EXPECT_EQ(read(file), "saved");
    EXPECT_EQ(entries(), (std::vector<std::string>{"project.tvrn", "project.tvrn.tmp~", "victim.txt"}));
}

// A disk with room for only part of the file, a file-size limit, a folder that cannot be
// written: the old file stays as it was and no temporary file is left behind.
TEST_F(SafeSave, RefusedWritesLeaveTheOldFileAndNoTemporaryFile) {
    const std::string old(3000, 'G');
    const std::vector<std::uint8_t> record(5000, 'N');
    put(file, old);
    ::chmod(file.c_str(), 0640);

    tovran::platform::Set_disk_space_for_tests(1024);
    WriteFailure why = WriteFailure::None;
    EXPECT_FALSE(replace_file(file, record, &why));
    EXPECT_EQ(why, WriteFailure::Failed);
    tovran::platform::Set_disk_space_for_tests(-1);
    EXPECT_EQ(read(file), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});

    bool written = true;
    ASSERT_TRUE(tovran::testing_support::With_file_size_limit(2048, [&] { written = replace_file(file, record); }));
    EXPECT_FALSE(written);
    EXPECT_EQ(read(file), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});

    EXPECT_EQ(status(file).st_mode & 07777, 0640u);
}

// A save killed midway (here by the signal of a file-size limit, as a kill at that moment would)
// leaves its temporary file behind under the name the saves give them; the next save of the same
// file removes it.
TEST_F(SafeSave, TheTemporaryFileOfAKilledSaveIsRemovedByTheNextSave) {
    put(file, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit none{0, 0}, small{64, 64};
        ::setrlimit(RLIMIT_CORE, &none);
        std::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &small);
        replace_file(file, std::vector<std::uint8_t>(4096, 'N'));
        ::_exit(0);  // not reached: the write past the limit ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const std::vector<std::string> left = entries();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1], "project.tvrn");
    EXPECT_TRUE(std::regex_match(left[0], std::regex(R"(\.project\.tvrn\.[a-z0-9]{10}\.tmp)"))) << left[0];
    EXPECT_EQ(read(file), "old");

    ASSERT_TRUE(replace_file(file, bytes_of("saved")));
    EXPECT_EQ(read(file), "saved");
    EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
}

// What the clean-up of a save removes beside the file: regular files of the user's own under the
// temporary names of that file's saves, and nothing else: not another file's, not a name that
// only looks alike, not a link (nor the file it leads to), not a folder, not a FIFO, not a file
// of another owner, and not one that a save running now still writes (it holds the lock).
TEST_F(SafeSave, TheCleanUpRemovesOnlyLeftoversOfTheSameFile) {
    put(file, "old");
    const std::string victim = (dir / "victim.txt").string();
    put(victim, "not to be touched");
    enum Kind { File, WriteOnlyFile, Link, Folder, Fifo, OtherOwner, Locked };
    struct Entry {
        const char* name;
        Kind kind;
        bool removed;
    };
    const bool can_give_away = ::geteuid() == 0;
    const Entry planted[] = {
        {".project.tvrn.a1b2c3d4e5.tmp", File, true},
        {".project.tvrn.zzzzzzzzzz.tmp", WriteOnlyFile, true},
        {".project.tvrn.0123456789.tmp", File, true},
        {".other.tvrn.a1b2c3d4e5.tmp", File, false},      // another project's
        {".project.tvrn2.a1b2c3d4e5.tmp", File, false},   // a project whose name starts alike
        {".project.a1b2c3d4e5.tmp", File, false},         // of "project", not "project.tvrn"
        {".project.tvrn.A1B2C3D4E5.tmp", File, false},    // capitals: no name a save gives
        {".project.tvrn.a1b2c3d4e.tmp", File, false},     // nine characters
        {".project.tvrn.a1b2c3d4e5f.tmp", File, false},   // eleven
        {".project.tvrn.a1b2c3d4e5.tmp~", File, false},
        {"project.tvrn.a1b2c3d4e5.tmp", File, false},     // not hidden
        {".project.tvrn.1111111111.tmp", Link, false},
        {".project.tvrn.2222222222.tmp", Folder, false},
        {".project.tvrn.3333333333.tmp", Fifo, false},
        {".project.tvrn.4444444444.tmp", OtherOwner, !can_give_away},
        {".project.tvrn.5555555555.tmp", Locked, false},
    };
    int lock_fd = -1;
    for (const Entry& e : planted) {
        const std::string at = (dir / e.name).string();
        switch (e.kind) {
            case File: put(at, "leftover"); break;
            case WriteOnlyFile:
                put(at, "leftover");
                ::chmod(at.c_str(), 0200);
                break;
            case Link: fs::create_symlink(victim, at); break;
            case Folder: fs::create_directory(at); break;
            case Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
            case OtherOwner:
                put(at, "leftover");
                if (can_give_away) {
                    ASSERT_EQ(::chown(at.c_str(), 4321, 4321), 0);
                }
                break;
            case Locked:
                put(at, "being written");
                lock_fd = ::open(at.c_str(), O_RDONLY | O_CLOEXEC);
                ASSERT_GE(lock_fd, 0);
                ASSERT_EQ(::flock(lock_fd, LOCK_EX), 0);
                break;
        }
    }
    ASSERT_TRUE(replace_file(file, bytes_of("saved")));
    ::close(lock_fd);
    std::vector<std::string> expected = {"project.tvrn", "victim.txt"};
    for (const Entry& e : planted)
        if (!e.removed) expected.push_back(e.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(read(file), "saved");
    EXPECT_EQ(read(victim), "not to be touched");
    EXPECT_EQ(read((dir / ".project.tvrn.5555555555.tmp").string()), "being written");

    // Saved through a link, the clean-up works beside the file the link leads to.
    fs::create_directories(dir / "real");
    put((dir / "real" / "beam.tvrn").string(), "old");
    put((dir / "real" / ".beam.tvrn.abcdefghij.tmp").string(), "leftover");
    fs::create_symlink("real/beam.tvrn", dir / "beam.tvrn");
    ASSERT_TRUE(replace_file((dir / "beam.tvrn").string(), bytes_of("saved")));
    EXPECT_FALSE(fs::exists(dir / "real" / ".beam.tvrn.abcdefghij.tmp"));
    EXPECT_EQ(read((dir / "real" / "beam.tvrn").string()), "saved");
}

TEST_F(SafeSave, AFileSizeLimitDoesNotEndTheProgramOnceItIsKeptFromDoingSo) {
    // Under the default action the signal of an oversized write ends the process; start-up sets
    // it aside so that the write fails with an error instead.
    auto* previous = std::signal(SIGXFSZ, SIG_DFL);
    tovran::platform::Keep_oversized_writes_from_ending_program();
    EXPECT_EQ(std::signal(SIGXFSZ, previous), SIG_IGN);
}

}  // namespace
