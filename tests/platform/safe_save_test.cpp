// Replacing a file whole or one record of it: what a save must leave alone (a write-protected
// file, the mode, owner, access control list and other attributes of the file, the bytes around
// a record, a link anywhere in the path and the file behind it, a link planted where the
// temporary file goes), where it writes the file in place (a file of another owner, a folder
// where no file can be made), what a refused or failed write leaves behind (the old file, no
// temporary file), and which leftovers of a killed save the next save removes. The saves run
// under an ordinary account, also where an administrator's account runs the tests.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "platform/utf8.h"
#include "support/deep_folder.h"
#include "support/save_folder.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using tovran::platform::replace_file;
using tovran::platform::WriteFailure;
using tovran::testing_support::numbered_text;

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

class SafeSave : public tovran::testing_support::SaveFolder {};

// A table whose rows are tests of their own, so that a row that cannot run here is reported as
// skipped, with its reason, and not as passed. Each row is named after its description.
template <class Row>
class SafeSaveRow : public SafeSave, public ::testing::WithParamInterface<Row> {};
template <class Row>
auto operator<<(std::ostream& out, const Row& row) -> decltype(out << row.what) {
    return out << row.what;
}
template <class Row>
std::string row_name(const ::testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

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
        ASSERT_TRUE(replace_file(file, bytes_of("saved")));
        const struct stat after = status(file);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        ::chmod(file.c_str(), 0600);  // readable by the test's account
        EXPECT_EQ(read(file), "saved");
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
        fs::remove(file);
    }
}

// A file of another owner, saved by an administrator, stays that owner's.
TEST_F(SafeSave, AnotherOwnersFileKeepsItsOwnerAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only an administrator's account can give a file to another owner";
    for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0200}}) {
        SCOPED_TRACE(mode);
        put(file, "old");
        ::chmod(file.c_str(), mode);
        ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
        ASSERT_TRUE(replace_file(file, bytes_of("saved")));
        const struct stat after = status(file);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_uid, 4321u);
        EXPECT_EQ(after.st_gid, 4322u);
        EXPECT_EQ(read(file), "saved");
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
        fs::remove(file);
    }
}

// The writes into the file that is written in place (known by its inode) put only so many bytes
// more, then fail: once, as where a size limit or a full disk stops one write and the old bytes
// still go back over the new ones, or from then on, as on a failing disk. The temporary file's
// writes go through.
ino_t in_place_file = 0;
std::size_t in_place_room = 0;
bool in_place_disk_fails = false;
bool in_place_failed = false;

// Sets the writes of a save up: into the file `file`, `room` bytes, and a disk that `fails` or not.
void in_place_writes(ino_t file, std::size_t room, bool fails) {
    in_place_file = file;
    in_place_room = room;
    in_place_disk_fails = fails;
    in_place_failed = false;
}

long in_place_writes_run_out(int fd, const void* data, std::size_t size, long long offset) {
    struct stat st{};
    if (::fstat(fd, &st) == 0 && st.st_ino == in_place_file && (in_place_disk_fails || !in_place_failed)) {
        if (in_place_room == 0) {
            in_place_failed = true;
            errno = EIO;
            return -1;
        }
        size = std::min(size, in_place_room);
        in_place_room -= size;
    }
    return offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
}

// The account that saves in these tests is an ordinary one, which may give no file away. An
// administrator's account (whom permissions do not stop) saves as account 4322, group 4322 only,
// and sets up what takes another account: a file of another owner or group, a link planted by
// account 4321. An ordinary account saves as itself, with files of its own.
const bool administrator = ::geteuid() == 0;
uid_t saving_uid() { return administrator ? 4322 : ::geteuid(); }
gid_t saving_gid() { return administrator ? 4322 : ::getegid(); }
// The account that saves: the saving account, or the test's own.
uid_t saving_uid_of(bool saving_account) { return saving_account ? saving_uid() : ::geteuid(); }
constexpr uid_t kOtherAccount = 4321;

// Runs a save in a child process under the saving account. The outcome: 10 when the save wrote
// the file, plus the reason of its failure; kNoOtherAccount when the account could not be taken.
constexpr int kNoOtherAccount = 99;
template <class Save>
int saved_by_the_saving_account(const Save& save) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (administrator && (::setgroups(0, nullptr) != 0 || ::setgid(4322) != 0 || ::setuid(4322) != 0))
            ::_exit(kNoOtherAccount);
        WriteFailure why = WriteFailure::None;
        const bool written = save(why);
        ::_exit((written ? 10 : 0) + static_cast<int>(why));
    }
    int outcome = 0;
    if (::waitpid(child, &outcome, 0) != child || !WIFEXITED(outcome)) return -1;
    return WEXITSTATUS(outcome);
}

// A file that a save writes in place, so that what a new file would lose stays: one of another
// owner (which the saving account may not give a file), set up by an administrator's account, or
// one with a second name. A write that fails once it began puts the old bytes back, and the file
// is as it was (Failed); only where they cannot go back either (a disk that fails every write
// from then on) is it PartlyWritten, with the first of the new bytes over the old ones.
TEST_F(SafeSave, AFileWrittenInPlaceIsAsItWasAfterAWriteThatFailed) {
    const std::string old(40, 'O');
    const std::string saved(100, 'N');
    const std::string second_name = (dir / "same project.tvrn").string();
    const struct {
        const char* what;
        std::size_t room;
        bool disk_fails;
        bool written;
        WriteFailure why;
        std::string left;
    } cases[] = {
        {"room for all", saved.size(), false, true, WriteFailure::None, saved},
        {"a write stopped after 4 bytes", 4, false, false, WriteFailure::Failed, old},
        {"a disk that fails from the 5th byte on", 4, true, false, WriteFailure::PartlyWritten,
         "NNNN" + std::string(36, 'O')},
    };
    fs::permissions(dir, fs::perms::all);  // the saving account makes its temporary file here
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        fs::remove(second_name);
        put(file, old);
        if (administrator) {
            ASSERT_EQ(::chown(file.c_str(), kOtherAccount, kOtherAccount), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
        } else {
            ASSERT_EQ(::link(file.c_str(), second_name.c_str()), 0);
        }
        const struct stat before = status(file);
        in_place_writes(before.st_ino, c.room, c.disk_fails);
        const int outcome = saved_by_the_saving_account([&](WriteFailure& why) {
            tovran::platform::Set_write_call_for_tests(in_place_writes_run_out);
            return replace_file(file, bytes_of(saved), &why);
        });
        ASSERT_NE(outcome, kNoOtherAccount) << "the other account could not be taken";
        EXPECT_EQ(outcome, (c.written ? 10 : 0) + static_cast<int>(c.why));
        EXPECT_EQ(read(file), c.left);
        EXPECT_EQ(status(file).st_ino, before.st_ino);
        EXPECT_EQ(status(file).st_uid, before.st_uid);
        if (!administrator) {
            EXPECT_EQ(read(second_name), c.left);
        }
        EXPECT_EQ(entries().size(), administrator ? 1u : 2u) << "no temporary file is left";
    }
}

// What a new file in the old one's place would lose, kept by writing the file in place: a group
// that the saving account may not give a file, and the file's other names (a hard link). Record 1
// of a longer file is written and every other byte stays; the mode stays, and every name shows
// the new record. A file of the account's own group is replaced as usual (a new inode). A file of
// a group the account is no member of takes an administrator's account to make, and is a case
// of that account's run only.
struct GroupCase {
    const char* what;
    bool foreign_group;  // a group the saving account is no member of
    bool second_name;
    bool in_place;
};
const GroupCase kGroupCases[] = {
    {"the account's own group", false, false, false},
    {"a group the account is no member of", true, false, true},
    {"a second name", false, true, true},
    {"a second name and another group", true, true, true},
};
using SafeSaveGroups = SafeSaveRow<GroupCase>;
INSTANTIATE_TEST_SUITE_P(Rows, SafeSaveGroups, ::testing::ValuesIn(kGroupCases), row_name<GroupCase>);

TEST_P(SafeSaveGroups, AGroupTheUserMayNotGiveAndOtherNamesOfTheFileAreKept) {
    const GroupCase& c = GetParam();
    if (c.foreign_group && !administrator)
        GTEST_SKIP() << "a file of a group that the saving account is no member of takes an administrator's "
                        "account to set up, and a second account to save it";
    const std::string old = numbered_text(3000);
    const std::string record(2676, 'N');
    const std::string other_name = (dir / "same project.tvrn").string();
    const gid_t group = c.foreign_group ? 4323 : saving_gid();
    fs::permissions(dir, fs::perms::all);  // the saving account makes its temporary file here
    {
        put(file, old);
        ASSERT_EQ(::chown(file.c_str(), saving_uid(), group), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        if (c.second_name) {
            ASSERT_EQ(::link(file.c_str(), other_name.c_str()), 0);
        }
        const ino_t before = status(file).st_ino;
        const int outcome = saved_by_the_saving_account(
            [&](WriteFailure& why) { return tovran::platform::write_record(file, bytes_of(record), 1, &why); });
        ASSERT_NE(outcome, kNoOtherAccount) << "the other account could not be taken";
        EXPECT_EQ(outcome, 10);
        EXPECT_EQ(read(file), record + old.substr(2676));
        const struct stat after = status(file);
        EXPECT_EQ(after.st_ino == before, c.in_place);
        EXPECT_EQ(after.st_uid, saving_uid());
        EXPECT_EQ(after.st_gid, group);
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
// owner, or one in a folder that is not shared; and so wherever it stands in the path, at its
// last part or as a folder of it. Otherwise the save refuses it, names it, and writes nothing:
// not the file it leads to (of the saving account, elsewhere), not the link, not the folder.
// Links of another owner (account 4321), and shared folders of another, take an administrator's
// account to set up and are cases of that account's run only.
enum Owner { Saving, Other, Administrator };
struct LinkCase {
    const char* what;
    mode_t folder_mode;
    Owner folder_owner;
    Owner link_owner;
    bool folder_link;  // the link is the folder "shared/dl" of the path "shared/dl/beam.tvrn"
    bool followed;
};
const LinkCase kLinkCases[] = {
        {"another's link in a shared folder", 01777, Administrator, Other, false, false},
        {"another's link in a shared folder of the saving account", 01777, Saving, Other, false, false},
        {"the account's own link in a shared folder", 01777, Administrator, Saving, false, true},
        {"the account's own link in its own shared folder", 01777, Saving, Saving, false, true},
        {"the folder owner's link in a shared folder", 01777, Other, Other, false, true},
        {"another's link in a folder without the sticky bit", 0777, Administrator, Other, false, true},
        {"another's link in a sticky folder that not everyone may write", 01775, Administrator, Other, false, true},
        {"another's folder link in a shared folder", 01777, Administrator, Other, true, false},
        {"another's folder link in a shared folder of the saving account", 01777, Saving, Other, true, false},
        {"the account's own folder link in its own shared folder", 01777, Saving, Saving, true, true},
        {"the folder owner's folder link in a shared folder", 01777, Other, Other, true, true},
        {"another's folder link in a folder without the sticky bit", 0777, Administrator, Other, true, true},
};
using SafeSaveLinks = SafeSaveRow<LinkCase>;
INSTANTIATE_TEST_SUITE_P(Rows, SafeSaveLinks, ::testing::ValuesIn(kLinkCases), row_name<LinkCase>);

TEST_P(SafeSaveLinks, ALinkPlantedByAnotherUserInASharedFolderIsNotFollowedWhereverItStands) {
    const LinkCase& c = GetParam();
    if (!administrator && (c.folder_owner != Saving || c.link_owner != Saving))
        GTEST_SKIP() << "a link or a shared folder of another account takes an administrator's account to set up, "
                        "and a second account to save through it";
    const fs::path own = dir / "own";
    const fs::path shared = dir / "shared";
    const std::string target = (own / "beam.tvrn").string();
    auto uid_of = [](Owner o) { return o == Saving ? saving_uid() : o == Other ? kOtherAccount : 0; };
    fs::permissions(dir, fs::perms::all);
    {
        fs::create_directory(own);
        put(target, "the account's own project");  // record 1 of 5 bytes goes over "the a"
        fs::create_directory(shared);
        ASSERT_EQ(::chmod(shared.c_str(), c.folder_mode), 0);
        const std::string link = (shared / (c.folder_link ? "dl" : "proj.tvrn")).string();
        const std::string saved_path = c.folder_link ? link + "/beam.tvrn" : link;
        fs::create_symlink(c.folder_link ? own.string() : target, link);
        if (administrator) {
            ASSERT_EQ(::chown(own.c_str(), saving_uid(), saving_gid()), 0);
            ASSERT_EQ(::chown(target.c_str(), saving_uid(), saving_gid()), 0);
            ASSERT_EQ(::chown(shared.c_str(), uid_of(c.folder_owner), uid_of(c.folder_owner)), 0);
            ASSERT_EQ(::lchown(link.c_str(), uid_of(c.link_owner), uid_of(c.link_owner)), 0);
        }

        const int outcome = saved_by_the_saving_account([&](WriteFailure& why) {
            const tovran::platform::SaveTarget to = tovran::platform::Save_target(saved_path);
            if (to.file != (c.followed ? target : "") || to.refused_link != (c.followed ? "" : link)) return false;
            return tovran::platform::write_record(saved_path, bytes_of("saved"), 1, &why);
        });
        ASSERT_NE(outcome, kNoOtherAccount) << "the other account could not be taken";
        EXPECT_EQ(outcome, c.followed ? 10 : static_cast<int>(WriteFailure::RefusedLink));
        EXPECT_EQ(read(target), c.followed ? "savedccount's own project" : "the account's own project");
        EXPECT_TRUE(fs::is_symlink(link));
        std::vector<std::string> in_shared, in_own;
        for (const auto& e : fs::directory_iterator(shared)) in_shared.push_back(e.path().filename().string());
        for (const auto& e : fs::directory_iterator(own)) in_own.push_back(e.path().filename().string());
        EXPECT_EQ(in_shared, std::vector<std::string>{fs::path(link).filename().string()});
        EXPECT_EQ(in_own, std::vector<std::string>{"beam.tvrn"});
    }
}

// A record written over a longer file keeps every byte before and after it, and the file's
// length. In a folder where the user may create files it is replaced in one step (a new inode,
// the old mode). A file the user may write in a folder where no file can be made (so no
// temporary file can stand beside it) is written in place: it keeps its inode and mode; a whole
// content takes the file's place. A missing file cannot be made there. A write that fails once
// the writing began leaves the file as it was, and says that it may be damaged only where the
// old bytes could not be put back.
TEST_F(SafeSave, ARecordKeepsEveryOtherByteAndWhereNoFileCanBeMadeTheFileIsWrittenInPlace) {
    const std::string old = numbered_text(5476);
    const std::string record(2676, 'N');
    const struct {
        const char* what;
        bool folder_takes_files;
        std::size_t n;  // the record written; 0: the whole file replaced by 100 bytes
        bool there;
        std::size_t room;  // for the writes into the file itself
        bool disk_fails;
        bool written;
        WriteFailure why;
        std::string left;
    } cases[] = {
        {"record 1 of a longer file", true, 1, true, SIZE_MAX, false, true, WriteFailure::None,
         record + old.substr(2676)},
        {"record 2 of a longer file", true, 2, true, SIZE_MAX, false, true, WriteFailure::None,
         old.substr(0, 2676) + record + old.substr(5352)},
        {"in place: record 1 of a longer file", false, 1, true, SIZE_MAX, false, true, WriteFailure::None,
         record + old.substr(2676)},
        {"in place: a whole content shorter than the file", false, 0, true, SIZE_MAX, false, true,
         WriteFailure::None, std::string(100, 'W')},
        {"in place: a record stopped after 4 bytes", false, 1, true, 4, false, false, WriteFailure::Failed, old},
        {"in place: record 2 stopped after 2000 bytes", false, 2, true, 2000, false, false, WriteFailure::Failed,
         old},
        {"in place: a whole content stopped after 4 bytes", false, 0, true, 4, false, false, WriteFailure::Failed,
         old},
        {"in place: a disk that fails from the 5th byte on", false, 1, true, 4, true, false,
         WriteFailure::PartlyWritten, "NNNN" + old.substr(4)},
        {"in place: no file there", false, 0, false, SIZE_MAX, false, false, WriteFailure::Failed, ""},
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
        in_place_writes(before, c.room, c.disk_fails);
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

// The same with real permissions and real limits: a file that the saving account may write, in a
// folder of the test's it may not write, or without read permission (so its bytes around the
// record cannot be copied): the record is written in place and the rest stays. Under a file-size
// limit that stops the record midway (the limit below the file's end, as `ulimit -f 2` does to a
// record of 2676 bytes), the old bytes go back and the file is as it was; a file the account may
// not read, whose old bytes cannot be kept, is not written at all where the limit or the room on
// the disk would not take the whole record, and is where they just do.
TEST_F(SafeSave, AFileTheUserMayWriteIsSavedWhereNoTemporaryFileCanBeFilledOrLeftAsItWas) {
    const std::string old = numbered_text(5476);
    const std::string record(2676, 'N');
    const struct {
        const char* what;
        bool folder_writable;
        mode_t file_mode;
        rlim_t size_limit;
        long long disk_room;  // negative: no limit of the tests
        bool written;
    } cases[] = {
        {"a folder without write permission", false, 0644, RLIM_INFINITY, -1, true},
        {"a file without read permission", true, 0200, RLIM_INFINITY, -1, true},
        {"a folder without write permission, a limit of 2048 bytes", false, 0644, 2048, -1, false},
        {"a file without read permission, a limit of 2048 bytes", true, 0200, 2048, -1, false},
        {"a file without read permission, a limit just the record's end", true, 0200, 2676, -1, true},
        {"a file without read permission, room for 2000 bytes", true, 0200, RLIM_INFINITY, 2000, false},
    };
    auto save = [&](WriteFailure& why) { return tovran::platform::write_record(file, bytes_of(record), 1, &why); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        put(file, old);
        ASSERT_EQ(::chmod(file.c_str(), c.file_mode), 0);
        const ino_t before = status(file).st_ino;
        // The folder belongs to the test's account; the other account may write it only with 0777.
        const mode_t folder_mode = c.folder_writable ? (administrator ? 0777 : 0755) : (administrator ? 0755 : 0555);
        ASSERT_EQ(::chmod(dir.c_str(), folder_mode), 0);
        if (administrator) {
            ASSERT_EQ(::chown(file.c_str(), saving_uid(), saving_gid()), 0);
        }
        const int outcome = saved_by_the_saving_account([&](WriteFailure& why) {
            tovran::platform::Set_disk_space_for_tests(c.disk_room);
            bool written = false;
            if (!tovran::testing_support::With_file_size_limit(c.size_limit, [&] { written = save(why); }))
                why = WriteFailure::NotAFile;  // shows as an outcome no case has
            return written;
        });
        ::chmod(dir.c_str(), 0755);
        ASSERT_NE(outcome, kNoOtherAccount) << "the other account could not be taken";
        EXPECT_EQ(outcome, c.written ? 10 : static_cast<int>(WriteFailure::Failed));
        EXPECT_EQ(status(file).st_ino, before);
        EXPECT_EQ(status(file).st_mode & 07777, c.file_mode);
        ::chmod(file.c_str(), 0600);  // readable by the test's account
        EXPECT_EQ(read(file), c.written ? record + old.substr(2676) : old);
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
    }
}

// An access control list as the system keeps it in the attribute "system.posix_acl_access" (a
// folder's default one in "system.posix_acl_default"): a version of 2 in 4 bytes, then for each
// entry its tag and permissions in 2 bytes each and an id in 4, all little-endian. Tags: 0x01 the
// owner, 0x02 a named user, 0x04 the group, 0x10 the mask, 0x20 the others; an entry that names
// nobody has the id 0xFFFFFFFF.
struct AclEntry {
    std::uint16_t tag, permissions;
    std::uint32_t id;
};
constexpr std::uint32_t kNamesNobody = 0xFFFFFFFF;
std::string acl_value(std::initializer_list<AclEntry> entries) {
    std::string v{'\x02', '\0', '\0', '\0'};
    auto little_endian = [&v](std::uint32_t x, int bytes) {
        for (int i = 0; i < bytes; ++i) v += static_cast<char>((x >> (8 * i)) & 0xFF);
    };
    for (const AclEntry& e : entries) {
        little_endian(e.tag, 2);
        little_endian(e.permissions, 2);
        little_endian(e.id, 4);
    }
    return v;
}

std::optional<std::string> attribute(const std::string& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (n < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(n));
    return value;
}

bool set_attribute(const std::string& path, const char* name, const std::string& value) {
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// A save keeps who may use the file, and every extended attribute: an access control list (and
// with it the mode, whose group bits show the list's mask, not the group's own permissions), and
// an attribute of the user's. Where the temporary file can take them they are copied onto it;
// where one cannot be copied (an attribute of a file the saving account may not read) the file is
// written in place. A file without a list gets none in a folder whose default list a new file
// would inherit. Files of another owner take an administrator's account and are cases of that
// account's run only; the file system of the test folder must keep extended attributes.
struct AttributeCase {
    const char* what;
    Owner owner;  // Saving or Other
    bool by_administrator;  // saved by the administrator's account itself
    bool access_list;       // one that lets the named account read and write, the group read
    mode_t mode;            // of a file without a list
    bool folder_default;
    bool in_place;
};
const AttributeCase kAttributeCases[] = {
    {"a list naming another account, saved by the owner", Saving, false, true, 0, false, false},
    {"a list that lets the saving account write a file of another owner", Other, false, true, 0, false, true},
    {"a list on a file of another owner, saved by an administrator", Other, true, true, 0, false, false},
    {"an attribute of a file its owner may write but not read", Saving, false, false, 0200, false, true},
    {"no list, in a folder with a default list", Saving, false, false, 0640, true, false},
};
using SafeSaveAttributes = SafeSaveRow<AttributeCase>;
INSTANTIATE_TEST_SUITE_P(Rows, SafeSaveAttributes, ::testing::ValuesIn(kAttributeCases), row_name<AttributeCase>);

TEST_P(SafeSaveAttributes, AccessListsAndExtendedAttributesAreKept) {
    const AttributeCase& c = GetParam();
    if (!administrator && c.owner != Saving)
        GTEST_SKIP() << "a file of another owner takes an administrator's account to set up";
    fs::permissions(dir, fs::perms::all);  // the saving account makes its temporary file here
    {
        put(file, "old project");
        ASSERT_TRUE(set_attribute(file, "user.note", "kept note"))
            << "the file system of " << dir << " keeps no extended attributes: " << std::strerror(errno);
        // The named account: the saving one where the file is another's, else another.
        const std::uint32_t named = c.owner == Other ? saving_uid() : kOtherAccount;
        const std::string list = acl_value({{0x01, 6, kNamesNobody},
                                            {0x02, 6, named},
                                            {0x04, 4, kNamesNobody},
                                            {0x10, 6, kNamesNobody},
                                            {0x20, 0, kNamesNobody}});
        if (administrator) {
            const bool other = c.owner == Other;
            ASSERT_EQ(::chown(file.c_str(), other ? kOtherAccount : saving_uid(), other ? kOtherAccount : saving_gid()),
                      0);
        }
        if (c.access_list) {
            ASSERT_TRUE(set_attribute(file, "system.posix_acl_access", list)) << std::strerror(errno);
        } else {
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        }
        const std::string folder_default = acl_value({{0x01, 7, kNamesNobody},
                                                      {0x02, 7, kOtherAccount},
                                                      {0x04, 5, kNamesNobody},
                                                      {0x10, 7, kNamesNobody},
                                                      {0x20, 5, kNamesNobody}});
        if (c.folder_default) {
            ASSERT_TRUE(set_attribute(dir.string(), "system.posix_acl_default", folder_default));
        }
        const struct stat before = status(file);
        // The mode of a file with the list: the owner's rw, the mask's rw as the group bits.
        const mode_t mode = c.access_list ? 0660 : c.mode;
        ASSERT_EQ(before.st_mode & 07777, mode);

        auto save = [&](WriteFailure& why) { return replace_file(file, bytes_of("new project"), &why); };
        int outcome = -1;
        if (c.by_administrator) {
            WriteFailure why = WriteFailure::None;
            outcome = (save(why) ? 10 : 0) + static_cast<int>(why);
        } else {
            outcome = saved_by_the_saving_account(save);
        }
        ::removexattr(dir.c_str(), "system.posix_acl_default");
        ASSERT_NE(outcome, kNoOtherAccount) << "the other account could not be taken";
        EXPECT_EQ(outcome, 10);
        const struct stat after = status(file);
        EXPECT_EQ(after.st_ino == before.st_ino, c.in_place);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        if (!(mode & 0400)) ::chmod(file.c_str(), 0600);  // readable by the test's account
        EXPECT_EQ(attribute(file, "system.posix_acl_access"), c.access_list ? std::optional(list) : std::nullopt);
        EXPECT_EQ(attribute(file, "user.note"), std::optional<std::string>("kept note"));
        EXPECT_EQ(read(file), "new project");
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
    }
}

// The file a save writes is found once, for a path that walks through links, "." and ".." as the
// system walks it: a path without links names it, and a save with what was found writes that
// file, whatever a link of the path leads to by then. A path that cannot be walked (a loop of
// links, a missing folder, a slash at the end) finds nothing, and refuses no link either.
TEST_F(SafeSave, ThePathIsWalkedOnceAndTheFileFoundIsTheOneWritten) {
    fs::create_directories(dir / "a" / "b");
    const std::string beam = (dir / "a" / "b" / "beam.tvrn").string();
    fs::create_symlink("a", dir / "to_a");
    fs::create_symlink("to_a", dir / "chain");
    fs::create_symlink(dir / "a" / "b", dir / "abs_b");
    fs::create_symlink("..", dir / "a" / "up");
    fs::create_symlink("a/b/beam.tvrn", dir / "file_link");
    fs::create_symlink("to_a/b/beam.tvrn", dir / "through_a_folder_link");
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    const struct {
        const char* path;
        std::string found;
    } cases[] = {
        {"a/b/beam.tvrn", beam},
        {"to_a/b/beam.tvrn", beam},
        {"chain/b/beam.tvrn", beam},
        {"abs_b/beam.tvrn", beam},
        {"a/./b/../b/beam.tvrn", beam},
        {"to_a/b/../../a/b/beam.tvrn", beam},
        {"a/up/a/b/beam.tvrn", beam},
        {"file_link", beam},
        {"through_a_folder_link", beam},
        {"a/b", (dir / "a" / "b").string()},
        {"a/b/", ""},
        {"loop1/beam.tvrn", ""},
        {"loop1", ""},
        {"missing/beam.tvrn", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const tovran::platform::SaveTarget found = tovran::platform::Save_target((dir / c.path).string());
        EXPECT_EQ(found.file, c.found);
        EXPECT_EQ(found.refused_link, "");
    }
    WriteFailure why = WriteFailure::None;
    EXPECT_FALSE(replace_file((dir / "loop1").string(), bytes_of("x"), &why));
    EXPECT_EQ(why, WriteFailure::Failed);
    EXPECT_FALSE(replace_file((dir / "a" / "b").string(), bytes_of("x"), &why));
    EXPECT_EQ(why, WriteFailure::NotAFile);

    const tovran::platform::SaveTarget target = tovran::platform::Save_target((dir / "to_a/b/beam.tvrn").string());
    EXPECT_FALSE(target.holds_a_file());
    put(beam, "old");
    EXPECT_TRUE(target.holds_a_file());
    fs::create_directories(dir / "elsewhere" / "b");
    fs::remove(dir / "to_a");
    fs::create_symlink("elsewhere", dir / "to_a");
    ASSERT_TRUE(tovran::platform::write_record(target, bytes_of("saved")));
    EXPECT_EQ(read(beam), "saved");
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere" / "b"));
    EXPECT_EQ(read((dir / "to_a/b/beam.tvrn").string()), "");
}

// A new file takes what the system gives any program's new file in its folder: the mode 0666
// less the umask, or, in a folder with a default access control list, that list with its
// permissions masked by 0666 (the umask is not used), as `touch` or an editor gets. The folder's
// list here is the one `setfacl -d -m u:nobody:rw-,g::r--,o::---` makes on a folder of mode 0777:
// the owner rwx, nobody (65534) rw-, the group r--, the mask rw-, the others nothing. A new file
// gets the owner rw-, nobody rw-, the group r--, the mask rw-, the others nothing: mode 0660. Each
// row is saved by the test's account and by a second account, and compared with a file that the
// same account makes with open(O_CREAT, 0666) beside it, and with what the rule gives.
struct NewFileCase {
    const char* what;
    mode_t umask;
    bool folder_default;
    bool second_account;
    mode_t mode;
};
const NewFileCase kNewFileCases[] = {
    {"umask 022", 022, false, false, 0644},
    {"umask 077", 077, false, false, 0600},
    {"umask 022 and a default list", 022, true, false, 0660},
    {"umask 077 and a default list", 077, true, false, 0660},
    {"umask 022, a second account", 022, false, true, 0644},
    {"umask 077, a second account", 077, false, true, 0600},
    {"umask 022 and a default list, a second account", 022, true, true, 0660},
    {"umask 077 and a default list, a second account", 077, true, true, 0660},
};
using SafeSaveNewFiles = SafeSaveRow<NewFileCase>;
INSTANTIATE_TEST_SUITE_P(Rows, SafeSaveNewFiles, ::testing::ValuesIn(kNewFileCases), row_name<NewFileCase>);

TEST_P(SafeSaveNewFiles, ANewFileTakesWhatTheSystemGivesANewFileInItsFolder) {
    const NewFileCase& c = GetParam();
    if (c.second_account && !administrator)
        GTEST_SKIP() << "a save by a second account takes an administrator's account to run";
    fs::permissions(dir, fs::perms::all);  // the saving account makes its files here
    constexpr std::uint32_t kNobody = 65534;
    if (c.folder_default &&
        !set_attribute(dir.string(), "system.posix_acl_default",
                       acl_value({{0x01, 7, kNamesNobody},
                                  {0x02, 6, kNobody},
                                  {0x04, 4, kNamesNobody},
                                  {0x10, 6, kNamesNobody},
                                  {0x20, 0, kNamesNobody}}))) {
        if (errno == ENOTSUP) GTEST_SKIP() << "the file system of " << dir << " keeps no access control lists";
        FAIL() << std::strerror(errno);
    }
    const std::string touched = (dir / "touched.tvrn").string();
    const std::string scratch = (dir / "scratch.tvrn").string();
    auto make_files = [&](WriteFailure& why) {
        ::umask(c.umask);
        const int fd = ::open(touched.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        ::close(fd);
        const bool scratch_made =
            tovran::platform::RegularFile::open_for_update(scratch, tovran::platform::RegularFile::Links::Refuse)
                .is_open();
        return tovran::platform::write_record(file, bytes_of("new project"), 1, &why) && scratch_made;
    };
    int outcome = -1;
    if (c.second_account) {
        outcome = saved_by_the_saving_account(make_files);
    } else {
        const mode_t mask = ::umask(0);
        WriteFailure why = WriteFailure::None;
        outcome = (make_files(why) ? 10 : 0) + static_cast<int>(why);
        ::umask(mask);
    }
    ASSERT_NE(outcome, kNoOtherAccount) << "the other account could not be taken";
    ASSERT_EQ(outcome, 10);
    const std::optional<std::string> list =
        c.folder_default ? std::optional(acl_value({{0x01, 6, kNamesNobody},
                                                    {0x02, 6, kNobody},
                                                    {0x04, 4, kNamesNobody},
                                                    {0x10, 6, kNamesNobody},
                                                    {0x20, 0, kNamesNobody}}))
                         : std::nullopt;
    for (const std::string& made : {touched, file, scratch}) {
        SCOPED_TRACE(made);
        EXPECT_EQ(status(made).st_mode & 07777, c.mode);
        EXPECT_EQ(status(made).st_mode, status(touched).st_mode);
        EXPECT_EQ(status(made).st_uid, saving_uid_of(c.second_account));
        EXPECT_EQ(attribute(made, "system.posix_acl_access"), list);
    }
    EXPECT_EQ(read(file), "new project");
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
// Runs a save of `path` in a child process that the signal of a file-size limit ends midway, as a
// kill at that moment would; whether it ended so.
::testing::AssertionResult killed_midway(const std::string& path) {
    const pid_t child = ::fork();
    if (child < 0) return ::testing::AssertionFailure() << "no child process";
    if (child == 0) {
        rlimit none{0, 0}, small{64, 64};
        ::setrlimit(RLIMIT_CORE, &none);
        std::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &small);
        replace_file(path, std::vector<std::uint8_t>(4096, 'N'));
        ::_exit(0);  // not reached: the write past the limit ends the process
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSIGNALED(status) || WTERMSIG(status) != SIGXFSZ)
        return ::testing::AssertionFailure() << "the save was not ended midway: " << status;
    return ::testing::AssertionSuccess();
}

TEST_F(SafeSave, TheTemporaryFileOfAKilledSaveIsRemovedByTheNextSave) {
    put(file, "old");
    ASSERT_TRUE(killed_midway(file));
    const std::vector<std::string> left = entries();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1], "project.tvrn");
    EXPECT_TRUE(std::regex_match(left[0], std::regex(R"(\.project\.tvrn\.[a-z0-9]{10}\.tmp)"))) << left[0];
    EXPECT_EQ(read(file), "old");

    ASSERT_TRUE(replace_file(file, bytes_of("saved")));
    EXPECT_EQ(read(file), "saved");
    EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
}

// A name of `size` bytes that ends in ".tvrn": of ASCII letters, or of the two-byte letter "ø"
// (after one ASCII letter where the count is odd), so that 120 letters make 240 bytes.
std::string name_of(std::size_t size, bool two_byte, char first = 'a') {
    std::string name(1, first);
    while (name.size() + 5 < size) name += two_byte && name.size() + 7 <= size ? "\xC3\xB8" : "a";
    return name + ".tvrn";
}

// Every name the file system takes saves, up to its longest (255 bytes), whatever the temporary
// file's name adds: a new file, and a file that is there, replaced through a temporary file (a new
// inode) with its mode kept and every byte after the record; and it reads back.
struct LongNameCase {
    std::string what;
    std::size_t size;
    bool two_byte;
    bool existing;
};
std::vector<LongNameCase> long_name_cases() {
    std::vector<LongNameCase> cases;
    for (const bool existing : {false, true})
        for (const bool two_byte : {false, true})
            for (const std::size_t size : {238, 239, 240, 250, 255})
                cases.push_back({std::string(existing ? "saved over " : "new ") + std::to_string(size) +
                                     (two_byte ? " bytes of two-byte letters" : " bytes of ASCII"),
                                 size, two_byte, existing});
    return cases;
}
using SafeSaveLongNames = SafeSaveRow<LongNameCase>;
INSTANTIATE_TEST_SUITE_P(Rows, SafeSaveLongNames, ::testing::ValuesIn(long_name_cases()), row_name<LongNameCase>);

TEST_P(SafeSaveLongNames, EveryNameTheFileSystemTakesSaves) {
    const LongNameCase& c = GetParam();
    const std::string name = name_of(c.size, c.two_byte);
    ASSERT_EQ(name.size(), c.size);
    const std::string path = (dir / name).string();
    const std::string old = numbered_text(3000);
    const std::string record(2676, 'N');
    ino_t before = 0;
    if (c.existing) {
        put(path, old);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        before = status(path).st_ino;
    }
    WriteFailure why = WriteFailure::Failed;
    ASSERT_TRUE(tovran::platform::write_record(path, bytes_of(record), 1, &why));
    EXPECT_EQ(why, WriteFailure::None);
    const std::string saved = c.existing ? record + old.substr(2676) : record;
    EXPECT_EQ(read(path), saved);
    if (c.existing) {
        EXPECT_NE(status(path).st_ino, before) << "written in place, not through a temporary file";
        EXPECT_EQ(status(path).st_mode & 07777, 0640u);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{name});
    EXPECT_EQ(tovran::platform::read_file_part(path, 0, 10), bytes_of("NNNNNNNNNN"));
}

// A name longer than the file system takes, as the file's name or a folder's, is refused before
// anything is written, naming the part and the most the file system takes.
TEST_F(SafeSave, ANameLongerThanTheFileSystemTakesIsRefusedAndToldWhy) {
    const long most = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(most, 0);
    for (const bool two_byte : {false, true}) {
        const std::string name = name_of(static_cast<std::size_t>(most) + 1, two_byte);
        for (const std::string& path : {(dir / name).string(), (dir / name / "beam.tvrn").string()}) {
            SCOPED_TRACE(path);
            const tovran::platform::SaveTarget target = tovran::platform::Save_target(path);
            EXPECT_EQ(target.too_long_name, name);
            EXPECT_EQ(target.longest_name, static_cast<std::size_t>(most));
            WriteFailure why = WriteFailure::None;
            EXPECT_FALSE(tovran::platform::write_record(path, bytes_of("saved"), 1, &why));
            EXPECT_EQ(why, WriteFailure::NameTooLong);
            EXPECT_TRUE(entries().empty());
        }
    }
}

// The temporary file of a save of a name of 255 bytes fits the file system too: the name's
// beginning (cut before a letter, never within one), "~" and eight hexadecimal digits that tell
// the whole name, the suffix. A save killed midway leaves it; the next save of the same file
// removes it, and a save of another file whose name begins with the same 240 bytes does not.
TEST_F(SafeSave, TheTemporaryFileOfALongNameFitsAndOnlyItsOwnFileCleansItUp) {
    for (const bool two_byte : {false, true}) {
        SCOPED_TRACE(two_byte ? "two-byte letters" : "ASCII");
        const std::string name = name_of(255, two_byte, 'a');
        std::string sibling = name;
        sibling[sibling.size() - 6] = 'b';  // the last letter, an 'a'
        ASSERT_EQ(sibling.compare(0, 240, name, 0, 240), 0);
        const std::string path = (dir / name).string(), sibling_path = (dir / sibling).string();
        put(path, "old");
        put(sibling_path, "old sibling");
        ASSERT_TRUE(killed_midway(path));
        std::vector<std::string> left;
        for (const std::string& e : entries())
            if (e != name && e != sibling) left.push_back(e);
        ASSERT_EQ(left.size(), 1u);
        const std::string& leftover = left[0];
        EXPECT_LE(leftover.size(), 255u);
        EXPECT_TRUE(tovran::utf8_valid(leftover)) << leftover;
        const std::size_t tilde = leftover.rfind('~');
        ASSERT_NE(tilde, std::string::npos) << leftover;
        EXPECT_GE(tilde, 200u) << "most of the name is kept";
        EXPECT_EQ(leftover[0], '.');
        EXPECT_EQ(leftover.compare(1, tilde - 1, name, 0, tilde - 1), 0) << leftover;
        EXPECT_TRUE(std::regex_match(leftover.substr(tilde), std::regex(R"(~[0-9a-f]{8}\.[a-z0-9]{10}\.tmp)")))
            << leftover;
        EXPECT_EQ(read(path), "old");

        ASSERT_TRUE(replace_file(sibling_path, bytes_of("saved sibling")));
        EXPECT_EQ(entries().size(), 3u) << "the other file's save took the leftover";
        ASSERT_TRUE(replace_file(path, bytes_of("saved")));
        EXPECT_EQ(read(path), "saved");
        EXPECT_EQ(read(sibling_path), "saved sibling");
        EXPECT_EQ(entries().size(), 2u) << "the leftover stayed";
        fs::remove(path);
        fs::remove(sibling_path);
    }
}

// A file in a folder 22 levels deep, each level's name 200 bytes (a path of more than 4,400 bytes,
// beyond the longest path the system takes in one call), saves new, saves again, and reads back,
// reached folder by folder.
TEST_F(SafeSave, AFileBeyondTheLongestPathSavesAndReadsBack) {
    const std::string deep = tovran::testing_support::make_deep_folder(dir.string(), 22, 200);
    ASSERT_FALSE(deep.empty());
    const std::string path = deep + "/beam.tvrn";
    ASSERT_GT(path.size(), static_cast<std::size_t>(PATH_MAX));
    const tovran::platform::SaveTarget target = tovran::platform::Save_target(path);
    EXPECT_EQ(target.file, path);
    EXPECT_EQ(target.holds(), tovran::platform::SaveTarget::Holds::Nothing);
    WriteFailure why = WriteFailure::Failed;
    ASSERT_TRUE(tovran::platform::write_record(path, bytes_of("record one"), 1, &why));
    EXPECT_EQ(why, WriteFailure::None);
    EXPECT_EQ(tovran::platform::Save_target(path).holds(), tovran::platform::SaveTarget::Holds::File);
    EXPECT_EQ(tovran::platform::Save_target(deep).holds(), tovran::platform::SaveTarget::Holds::Other);
    ASSERT_TRUE(tovran::platform::write_record(path, bytes_of("record two"), 2, &why));
    EXPECT_EQ(tovran::platform::read_file_part(path, 0, 100), bytes_of("record onerecord two"));
    EXPECT_EQ(tovran::platform::read_file_part(deep + "/missing.tvrn", 0, 100), std::nullopt);
    tovran::testing_support::remove_tree_at(AT_FDCWD, dir.string() + "/L00" + std::string(197, 'x'));
}

// The flushes of a save to the disk. A failed flush of the temporary file is a failed save: the old
// file stays, and no temporary file. A failed flush of the folder after the new file took the name
// leaves the file written whole, but the save is not a plain success: it may not outlive a power
// cut, and says so (Unflushed). A folder that cannot be opened to be flushed is flushed with its
// whole file system. A file written in place has only its own flush.
bool flush_of_folders_fails = false;
int flush_failing_for_some(int fd) {
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) == flush_of_folders_fails) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

TEST_F(SafeSave, AFailedFlushOfTheFolderIsToldAndOneOfTheFileFailsTheSave) {
    const struct {
        const char* what;
        bool folders_fail;
        bool in_place;
        bool written;
        WriteFailure why;
    } cases[] = {
        {"the folder's flush fails", true, false, true, WriteFailure::Unflushed},
        {"the file's flush fails", false, false, false, WriteFailure::Failed},
        {"the folder's flush fails, the file written in place", true, true, true, WriteFailure::None},
        // The old bytes go back, but their flush fails as well.
        {"the file's flush fails, the file written in place", false, true, false, WriteFailure::PartlyWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        put(file, "old project");
        flush_of_folders_fails = c.folders_fail;
        tovran::platform::Set_sync_call_for_tests(flush_failing_for_some);
        tovran::platform::Set_open_call_for_tests(c.in_place ? tovran::testing_support::no_file_made_here : nullptr);
        WriteFailure why = WriteFailure::None;
        EXPECT_EQ(replace_file(file, bytes_of("new project"), &why), c.written);
        tovran::platform::Set_sync_call_for_tests(nullptr);
        tovran::platform::Set_open_call_for_tests(nullptr);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(read(file), c.written ? "new project" : "old project");
        EXPECT_EQ(entries(), std::vector<std::string>{"project.tvrn"});
    }
    WriteFailure why = WriteFailure::Unflushed;
    // A folder that cannot be opened to be flushed (one the user may not read) is flushed with its
    // whole file system.
    tovran::platform::Set_open_call_for_tests([](int folder, const char* path, int flags, unsigned mode) {
        if (flags & O_DIRECTORY) {
            errno = EACCES;
            return -1;
        }
        return ::openat(folder, path, flags, mode);
    });
    ASSERT_TRUE(replace_file(file, bytes_of("flushed with the file system"), &why));
    tovran::platform::Set_open_call_for_tests(nullptr);
    EXPECT_EQ(why, WriteFailure::None);
    EXPECT_EQ(read(file), "flushed with the file system");
    // Without a failure a save is a plain success again.
    why = WriteFailure::Unflushed;
    ASSERT_TRUE(replace_file(file, bytes_of("flushed"), &why));
    EXPECT_EQ(why, WriteFailure::None);
}

// What the clean-up of a save removes beside the file: regular files of the user's own under the
// temporary names of that file's saves, and nothing else: not another file's, not a name that
// only looks alike, not a link (nor the file it leads to), not a folder, not a FIFO, not a file
// of another owner, and not one that a save running now still writes (it holds the lock).
TEST_F(SafeSave, TheCleanUpRemovesOnlyLeftoversOfTheSameFile) {
    put(file, "old");
    const std::string victim = (dir / "victim.txt").string();
    put(victim, "not to be touched");
    enum Kind { File, WriteOnlyFile, Link, Folder, Fifo, Locked };
    struct Entry {
        const char* name;
        Kind kind;
        bool removed;
    };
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

// A leftover of the right name that another owner's save left is that owner's to clear.
TEST_F(SafeSave, TheCleanUpLeavesALeftoverOfAnotherOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only an administrator's account can give a file to another owner";
    put(file, "old");
    const std::string theirs = (dir / ".project.tvrn.4444444444.tmp").string();
    put(theirs, "leftover");
    ASSERT_EQ(::chown(theirs.c_str(), 4321, 4321), 0);
    ASSERT_TRUE(replace_file(file, bytes_of("saved")));
    EXPECT_EQ(entries(), (std::vector<std::string>{".project.tvrn.4444444444.tmp", "project.tvrn"}));
    EXPECT_EQ(read(theirs), "leftover");
}

TEST_F(SafeSave, AFileSizeLimitDoesNotEndTheProgramOnceItIsKeptFromDoingSo) {
    // Under the default action the signal of an oversized write ends the process; start-up sets
    // it aside so that the write fails with an error instead.
    auto* previous = std::signal(SIGXFSZ, SIG_DFL);
    tovran::platform::Keep_oversized_writes_from_ending_program();
    EXPECT_EQ(std::signal(SIGXFSZ, previous), SIG_IGN);
}

}  // namespace
