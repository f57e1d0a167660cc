#pragma once
// A folder of its own for each test of saving, with the file "project.tvrn" to save in it, and
// every test setting of the saves undone after the test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/record_file.h"

namespace tovran::testing_support {

// A text whose every byte tells its place: a write at a wrong offset or of the wrong bytes shows.
inline std::string numbered_text(std::size_t size) {
    std::string s;
    for (std::size_t i = 0; s.size() < size; ++i) s += std::to_string(i) + ",";
    s.resize(size);
    return s;
}

// Opens as in a folder without write permission, also for an administrator's account (whom the
// permission would not stop): a file that is not there yet cannot be made. For
// platform::Set_open_call_for_tests.
inline int no_file_made_here(int folder, const char* path, int flags, unsigned mode) {
    struct stat st{};
    if ((flags & O_CREAT) && ((flags & O_EXCL) || ::fstatat(folder, path, &st, AT_SYMLINK_NOFOLLOW) != 0)) {
        errno = EACCES;
        return -1;
    }
    return ::openat(folder, path, flags, mode);
}

class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A test of a table's row is named "Table/Test/row": one folder all the same.
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = std::filesystem::temp_directory_path() / ("tovran-save-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = (dir / "project.tvrn").string();
    }
    void TearDown() override {
        platform::Set_temporary_namer(nullptr);
        platform::Set_disk_space_for_tests(-1);
        platform::Set_write_call_for_tests(nullptr);
        platform::Set_before_lock_for_tests(nullptr);
        platform::Set_open_call_for_tests(nullptr);
        platform::Set_lock_call_for_tests(nullptr);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static struct stat status(const std::string& path) {
        struct stat st{};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir;
    std::string file;
};

}  // namespace tovran::testing_support
