// Every test program works in a folder of its own, so test programs run side by side never
// share the scratch files that a recalculation writes into the current folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct PerProcessFolder {
    std::filesystem::path dir;
    PerProcessFolder() {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("tovran-test-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (!ec) fs::current_path(dir, ec);
    }
    ~PerProcessFolder() {
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(dir, ec);
    }
};

const PerProcessFolder folder;

}  // namespace
