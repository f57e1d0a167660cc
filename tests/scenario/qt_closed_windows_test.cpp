// A script played through the Qt widgets lets the windows it closes go, as the program does:
// many rounds of opening and closing the result windows leave no more widgets alive than a few
// rounds do (each window kept would hold about a megabyte).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The widgets alive at the end of `rounds` rounds, as the Qt runner reports them; -1 when the
// script did not run.
long long Widgets_after(const std::string& runner, const fs::path& dir, int rounds) {
    const fs::path script = dir / ("rounds" + std::to_string(rounds) + ".txt");
    {
        std::ofstream out(script);
        for (int i = 0; i < rounds; ++i)
            out << "click cmd_detres\n"
                   "close frm_Tovran_detailedresult\n"
                   "click Cmd_grid_krefter\n"
                   "close frm_T_grid_mom_Shear_disp_comb\n"
                   "click mnuklasse\n"
                   "click Frm_Tovran_fak_klass.cmd_OK\n"
                   "click Cmdegenlast\n"
                   "click frm_T_egenlast.Cmdok_e\n";
        out << "print span_count\n";
    }
    const fs::path err = dir / "err.txt";
    const std::string command = "cd '" + dir.string() + "' && TOVRAN_QT_COUNT_WIDGETS=1 '" + runner + "' --qt '" +
                                script.string() + "' > out.txt 2> '" + err.string() + "'";
    if (std::system(command.c_str()) != 0) return -1;
    std::ifstream in(err);
    long long widgets = -1;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("widgets = ", 0) == 0) widgets = std::stoll(line.substr(10));
    return widgets;
}

TEST(QtRunnerWindows, ClosedWindowsDoNotPileUp) {
    const char* runner = std::getenv("TOVRAN_SCENARIO_QT");
    if (!runner || !*runner) GTEST_SKIP() << "played through the Qt widgets in the Qt build only";
    const fs::path dir = fs::temp_directory_path() / ("tovran-closed-windows-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const long long few = Widgets_after(runner, dir, 3);
    const long long many = Widgets_after(runner, dir, 40);
    fs::remove_all(dir);
    ASSERT_GT(few, 0) << "the script did not run";
    EXPECT_EQ(many, few) << "widgets alive after 3 rounds: " << few << ", after 40: " << many;
}

}  // namespace
