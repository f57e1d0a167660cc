// Every file that Save As can write also opens, saves again and reopens from the recent-file list:
// under the longest names a file system takes and in a folder whose path is longer than the
// system takes in one call. What a save cannot do, or cannot make sure of, it tells. Played
// headless and, in the Qt build, through the widgets too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/record_file.h"
#include "runner/scenario.h"
#include "support/deep_folder.h"

namespace {

namespace fs = std::filesystem;
using tovran::testing_support::make_deep_folder;
using tovran::testing_support::remove_tree_at;

class SaveReach : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("tovran-save-reach-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        remove_tree_at(AT_FDCWD, dir);
        fs::create_directories(dir);
    }
    void TearDown() override { remove_tree_at(AT_FDCWD, dir); }
    // The script with every "D/" standing for `folder`, played in both modes, each from a folder
    // made anew by `fresh`.
    static tovran::scenario::Result Play(std::string script, const std::string& folder,
                                         const std::function<void()>& fresh) {
        for (std::size_t at; (at = script.find("D/")) != std::string::npos;) script.replace(at, 2, folder + "/");
        fresh();
        return tovran::scenario::Run_text(script, ".", fresh);
    }
    std::string dir;
};

// A name of `size` bytes that ends in ".tvrn": of ASCII letters, or of the two-byte letter "ø"
// (after one ASCII letter where the count is odd).
std::string name_of(std::size_t size, bool two_byte) {
    std::string name = "a";
    while (name.size() + 5 < size) name += two_byte && name.size() + 7 <= size ? "\xC3\xB8" : "a";
    return name + ".tvrn";
}

// Saved under one path, saved under a second with another span, the first opened with the File
// menu's Open and the second again from the recent-file list, then saved with Save: each finds the
// file that Save As wrote.
std::string save_open_and_reopen(const std::string& first, const std::string& second) {
    return "file " + first + "\n"
           "click mnufileitem(3)\n"
           "type Txtfelt(0) 6.5\n"
           "key Txtfelt(0) Enter\n"
           "file " + second + "\n"
           "click mnufileitem(3)\n"
           "file " + first + "\n"
           "click mnufileitem(1)\n"
           "print current_file_path\n"
           "print span_length(1)\n"
           "click mnurecentfile(2)\n"
           "print current_file_path\n"
           "print span_length(1)\n"
           "type Txtfelt(0) 7.5\n"
           "key Txtfelt(0) Enter\n"
           "click mnufileitem(2)\n"
           "click mnurecentfile(2)\n"
           "print span_length(1)\n"
           "click mnurecentfile(2)\n"
           "print span_length(1)\n"
           "messages\n";
}

std::string opened_and_reopened(const std::string& first, const std::string& second) {
    return "current_file_path = \"" + first + "\"\n"
           "span_length(1) = 5\n"
           "current_file_path = \"" + second + "\"\n"
           "span_length(1) = 6.5\n"
           "span_length(1) = 5\n"
           "span_length(1) = 7.5\n";
}

TEST_F(SaveReach, AFolderDeeperThanTheLongestPathSavesOpensAndReopens) {
    std::string deep;
    const auto fresh = [&] {
        remove_tree_at(AT_FDCWD, dir);
        fs::create_directories(dir);
        deep = make_deep_folder(dir, 22, 200);
    };
    fresh();
    ASSERT_GT(deep.size(), static_cast<std::size_t>(PATH_MAX));
    const std::string first = deep + "/beam.tvrn", second = deep + "/other.tvrn";
    const auto r = Play(save_open_and_reopen("D/beam.tvrn", "D/other.tvrn"), deep, fresh);
    ASSERT_EQ(r.status, 0) << r.error << r.output;
    EXPECT_EQ(r.output, opened_and_reopened(first, second));
}

TEST_F(SaveReach, TheLongestNamesSaveOpenAndReopen) {
    for (const std::size_t size : {250u, 255u}) {
        for (const bool two_byte : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + (two_byte ? " bytes of two-byte letters" : " bytes of ASCII"));
            const std::string first = name_of(size, two_byte);
            std::string second = first;
            second[0] = 'b';
            const auto fresh = [&] {
                remove_tree_at(AT_FDCWD, dir);
                fs::create_directories(dir);
            };
            const auto r = Play(save_open_and_reopen("D/" + first, "D/" + second), dir, fresh);
            ASSERT_EQ(r.status, 0) << r.error;
            EXPECT_EQ(r.output, opened_and_reopened(dir + "/" + first, dir + "/" + second));
        }
    }
}

// A name one byte longer than the file system takes is not saved, and the message says why: the
// name, its length and the most the file system takes. Nothing is written, and the path, the
// caption and the recent-file list stay.
TEST_F(SaveReach, ANameLongerThanTheFileSystemTakesIsToldWhy) {
    const long most = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(most, 0);
    const std::string name = name_of(static_cast<std::size_t>(most) + 1, true);
    const auto fresh = [&] {
        remove_tree_at(AT_FDCWD, dir);
        fs::create_directories(dir);
    };
    const auto r = Play("file D/" + name + "\n"
                        "click mnufileitem(3)\n"
                        "print current_file_path\n"
                        "print mnurecentfile(1).Visible\n"
                        "messages\n",
                        dir, fresh);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "current_file_path = \"New File\"\n"
                        "mnurecentfile(1).Visible = 0\n"
                        "message =  | The project was not saved: the name \"" + name + "\" is " +
                            std::to_string(most + 1) + " bytes long, and its file system takes names of at most " +
                            std::to_string(most) + " bytes : -" + dir + "/" + name + "\\n"
                        "Choose a shorter name.\n");
    EXPECT_TRUE(fs::is_empty(dir));
}

// The flush of the folder after the new file took the name fails (a fault put in by the test,
// so headless only): the project is saved, and the message says that the save may not outlive a
// power cut.
int folder_flush_fails(int fd) {
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

TEST_F(SaveReach, ASaveWhoseFolderCouldNotBeFlushedSaysSo) {
    std::istringstream script("file " + dir + "/beam.tvrn\n"
                              "click mnufileitem(3)\n"
                              "print current_file_path\n"
                              "size " + dir + "/beam.tvrn\n"
                              "messages\n");
    tovran::platform::Set_sync_call_for_tests(folder_flush_fails);
    const auto r = tovran::scenario::Run_headless(script, ".");
    tovran::platform::Set_sync_call_for_tests(nullptr);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "current_file_path = \"" + dir + "/beam.tvrn\"\n"
                        "size = 2676\n"
                        "message =  | The project was saved, but the disk did not confirm that the folder holding "
                        "the file was written: the save may not outlive a power cut. Save again to be sure : -" +
                            dir + "/beam.tvrn\n");
}

}  // namespace
