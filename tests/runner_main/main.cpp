// tovran-scenario SCRIPT: plays a script of user actions against the headless program.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "runner/scenario.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tovran-scenario SCRIPT (or - for standard input)\n";
        return 2;
    }
    std::string start = std::filesystem::current_path().string();
    tovran::scenario::Result r;
    std::string arg = argv[1];
    if (arg == "-") {
        r = tovran::scenario::Run(std::cin, start);
    } else {
        std::ifstream in(arg);
        if (!in) {
            std::cerr << "cannot read " << arg << "\n";
            return 2;
        }
        r = tovran::scenario::Run(in, start);
    }
    std::cout << r.output;
    if (r.status != 0) std::cerr << r.error << "\n";
    return r.status;
}
