// A point load typed a hair right of a division of the span: through the windows, the station
// that stands for it sits at the load and shows the moment at the load.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "runner/scenario.h"

namespace {

// One span of 1.464 m fixed at both ends; the start-up loads G 2.00 and Q1 4.00 kN/m, and a Q1
// point load of 16.53 kN at 0.41 m, 0.00008 m right of the division at 14 x 1.464 / 50 = 0.40992 m.
// Expression 6.10a: w = 1.35 x 2 + 1.05 x 4 = 6.9 kN/m, P = 1.05 x 16.53 = 17.3565 kN. Sagging
// moment at x = a of a beam fixed at both ends:
//   w (6 L a - L^2 - 6 a^2) / 12 + 2 P a^2 b^2 / L^3,   b = L - a.
TEST(StationAtLoad, TheStationBesideAPointLoadShowsTheMomentAtTheLoad) {
    auto r = tovran::scenario::Run_text(
        "click Optfelt(0)\n"
        "type Txtfelt(0) 1.464\n"
        "key Txtfelt(0) Enter\n"
        "click Cmd_start\nchoose lst_opplegg_start 2\n"
        "click Cmd_end\nchoose lst_opplegg_end 2\n"
        "click Cmdnyttelast\n"
        "type frm_T_nyttelast.TxtfeltN_p(0) 1\nkey frm_T_nyttelast.TxtfeltN_p(0) Tab\n"
        "type frm_T_nyttelast.TxtpN(0) 16.53\nkey frm_T_nyttelast.TxtpN(0) Tab\n"
        "type frm_T_nyttelast.TxtcN(0) 0.41\nkey frm_T_nyttelast.TxtcN(0) Tab\n"
        "click frm_T_nyttelast.Cmdok_n\n"
        "print point_x(1,16)\nprint point_x(1,17)\nprint point_x(1,18)\n"
        "print env_moment_min(1,17)\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    std::map<std::string, double> v;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find(" = ");
        ASSERT_NE(eq, std::string::npos) << line;
        v[line.substr(0, eq)] = std::stod(line.substr(eq + 3));
    }
    const double l = 1.464, a = 0.41, b = l - a, w = 6.9, p = 17.3565;
    const double at_load = w * (6 * l * a - l * l - 6 * a * a) / 12 + 2 * p * a * a * b * b / (l * l * l);
    EXPECT_NEAR(v["point_x(1,16)"], a - 0.001, 1e-6);
    EXPECT_NEAR(v["point_x(1,17)"], a, 1e-6);
    EXPECT_NEAR(v["point_x(1,18)"], 15 * l / 50, 1e-6);
    EXPECT_NEAR(v["env_moment_min(1,17)"], -at_load, 2e-6 * at_load);
}

}  // namespace
