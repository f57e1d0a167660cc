// tovran-scenario [--qt] SCRIPT: plays a script of user actions against the program, headless
// or (--qt, in a build with the Qt program) through the Qt widgets, offscreen.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "runner/scenario.h"
#ifdef TOVRAN_SCENARIO_QT
#include "runner_qt/qt_player.h"
#endif

int main(int argc, char** argv) {
    bool qt = argc == 3 && std::strcmp(argv[1], "--qt") == 0;
    if (argc != 2 && !qt) {
        std::cerr << "usage: tovran-scenario [--qt] SCRIPT (or - for standard input)\n";
        return 2;
    }
    std::string start = std::filesystem::current_path().string();
    std::string arg = argv[argc - 1];
    std::unique_ptr<std::ifstream> file;
    if (arg != "-") {
        file = std::make_unique<std::ifstream>(arg);
        if (!*file) {
            std::cerr << "cannot read " << arg << "\n";
            return 2;
        }
    }
    std::istream& in = file ? static_cast<std::istream&>(*file) : std::cin;
    if (qt) {
#ifdef TOVRAN_SCENARIO_QT
        return tovran::scenario::Run_qt(argc, argv, in, start);
#else
        std::cerr << "tovran-scenario: this build has no Qt program (--qt)\n";
        return 2;
#endif
    }
    tovran::scenario::Result r = tovran::scenario::Run_headless(in, start);
    std::cout << r.output;
    if (r.status != 0) std::cerr << r.error << "\n";
    return r.status;
}
