// The whole chain on the project that start-up creates, against a hand calculation:
// two spans of 5.000 m, G 2.00 and Q1 4.00 kN/m on both, EN 1990 6.10a with the recommended
// values, glulam GL24c 90 x 450, service class 1, medium-term (kmod 0.8), ksys 1.1,
// gamma_M 1.25, bearing 90 mm and kc90 1.0 at every support.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "runner/scenario.h"

namespace {

std::map<std::string, double> values(const std::string& output) {
    std::map<std::string, double> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find(" = ");
        out[line.substr(0, eq)] = std::stod(line.substr(eq + 3));
    }
    return out;
}

TEST(NewProjectResults, MatchAHandCalculation) {
    auto r = tovran::scenario::Run_text(
        "print env_reaction_force_max(1)\n"
        "print env_reaction_force_max(2)\n"
        "print env_moment_max(1,2)\n"
        "print fm_y_d\n"
        "print fv_d\n"
        "print fc90_d\n"
        "print uf_bending_pos(1)\n"
        "print uf_bending_neg(1)\n"
        "print uf_shear(1)\n"
        "print uf_bearing(1)\n"
        "print uf_bearing(2)\n");
    ASSERT_EQ(r.status, 0) << r.error;
    auto v = values(r.output);

    const double L = 5.0;
    const double q = 1.35 * 2.0 + 1.5 * 0.7 * 4.0;  // 6.9 kN/m, 6.10a
    const double support_moment = q * L * L / 8;     // two equal spans, full load
    const double sagging = 9.0 / 128.0 * q * L * L;
    const double inner_reaction = 1.25 * q * L;
    const double end_reaction = 0.375 * q * L;
    const double inner_shear = 0.625 * q * L;
    const double b = 90, h = 450;
    const double W = b * h * h / 6;
    const double kh = std::pow(600.0 / h, 0.1);
    const double fmd = 0.8 * 24 * 1.1 * kh / 1.25;
    const double fvd = 0.8 * 2.2 * 1.1 / 1.25;
    const double fc90d = 0.8 * 2.4 * 1.1 / 1.25;

    EXPECT_NEAR(v["env_reaction_force_max(1)"], end_reaction, 1e-3);
    EXPECT_NEAR(v["env_reaction_force_max(2)"], inner_reaction, 1e-3);
    EXPECT_NEAR(v["env_moment_max(1,2)"], support_moment, 1e-3);  // hogging stored positive
    EXPECT_NEAR(v["fm_y_d"], fmd, 1e-4);
    EXPECT_NEAR(v["fv_d"], fvd, 1e-5);
    EXPECT_NEAR(v["fc90_d"], fc90d, 1e-5);
    EXPECT_NEAR(v["uf_bending_pos(1)"], support_moment * 1e6 / W / fmd, 1e-4);
    // The largest sagging moment lies at 3L/8; the analysis stations are L/50 apart there.
    EXPECT_NEAR(v["uf_bending_neg(1)"], sagging * 1e6 / W / fmd, 1e-4);
    EXPECT_NEAR(v["uf_shear(1)"], 1.5 * inner_shear * 1e3 / (b * h) / fvd, 1e-4);  // kcr 1.0 under "Euc"
    EXPECT_NEAR(v["uf_bearing(1)"], end_reaction * 1e3 / (b * 90) / fc90d, 1e-4);
    EXPECT_NEAR(v["uf_bearing(2)"], inner_reaction * 1e3 / (b * 90) / fc90d, 1e-4);
}

}  // namespace
