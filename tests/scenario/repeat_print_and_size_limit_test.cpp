// A script may print as often as it likes (Qt's own question about replacing the PDF is
// answered), and a file-size limit of the process never ends the program: the scratch files
// that do not fit are skipped and every number comes out as without the limit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runner/scenario.h"

namespace {

namespace fs = std::filesystem;
using tovran::scenario::Run_text;

TEST(RepeatedPrinting, EveryPrintoutOfAScriptIsPrinted) {
    auto r = Run_text(
        "click mnumax1\n"
        "click mnumax2\n"
        "click mnumax1\n"
        "type Txtfelt(0) 6\n"
        "key Txtfelt(0) Enter\n"
        "click mnumax2\n"
        "messages\n"
        "print span_length(1)\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "span_length(1) = 6\n");
}

// The runner as a program of its own, under a limit of 16 KiB a file: the scratch file of the
// results (four records of 28040 bytes) exceeds it at every recalculation.
TEST(FileSizeLimit, TheRecalculationGoesOnAndTheNumbersAreThoseWithoutTheLimit) {
    const fs::path dir = fs::temp_directory_path() / ("tovran-size-limit-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << "type Txtfelt(0) 6.5\n"
                             "key Txtfelt(0) Enter\n"
                             "print env_moment_max(1,2)\n"
                             "print env_moment_min(2,27)\n"
                             "recalculations\n";
    auto play = [&](const std::string& limit) {
        const std::string command = "cd '" + dir.string() + "' && " + limit + "'" + TOVRAN_SCENARIO_BIN + "' '" +
                                    script.string() + "' > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        std::ifstream in(dir / "out.txt");
        std::stringstream out;
        out << in.rdbuf();
        return std::make_pair(status, out.str());
    };
    const auto [free_status, free_output] = play("");
    const auto [limited_status, limited_output] = play("ulimit -f 16 && ");
    fs::remove_all(dir);
    ASSERT_EQ(free_status, 0);
    ASSERT_TRUE(WIFEXITED(limited_status)) << "ended by signal " << WTERMSIG(limited_status);
    EXPECT_EQ(WEXITSTATUS(limited_status), 0);
    EXPECT_EQ(limited_output, free_output);
    EXPECT_NE(free_output.find("recalculations = 2"), std::string::npos) << free_output;
}

}  // namespace
