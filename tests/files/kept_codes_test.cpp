// The national choices that no list offers but a file may carry ("Uk ", "Fin", "Den"): a defaults
// file with one of them starts the program under that choice, with its own load factors and no
// message; the Setup window shows such a choice as "EC" and stores "Euc" when it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "runner/scenario.h"

namespace {

namespace fs = std::filesystem;

// An 80-byte defaults record: language and national choice, the nine list positions and class
// fields (psi0 of Q1 and Q2 at 0.7, the Swedish, Norwegian, Finnish and Danish classes, psi2 of
// Q1 0.3, psi0 and psi2 of Q2 in the deflection 0.7 and 0.3), gamma_M, kcr and twelve usable
// user factors.
std::vector<std::uint8_t> Defaults_record(const char* codes, std::int16_t fin_class, std::int16_t den_class) {
    std::vector<std::uint8_t> b(codes, codes + 6);
    for (std::int16_t v : {std::int16_t{5}, std::int16_t{5}, std::int16_t{3}, std::int16_t{2}, fin_class, den_class,
                           std::int16_t{3}, std::int16_t{5}, std::int16_t{3}}) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    for (float v : {1.25f, 0.67f, 1.0f, 1.0f, 1.35f, 1.1475f, 1.0f, 1.0f, 1.05f, 1.5f, 1.0f, 1.0f, 1.05f, 1.05f}) {
        std::uint8_t bytes[4];
        std::memcpy(bytes, &v, 4);
        b.insert(b.end(), bytes, bytes + 4);
    }
    return b;
}

std::map<std::string, std::string> Values(const std::string& output) {
    std::map<std::string, std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find(" = ");
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 3);
    }
    return out;
}

class KeptNationalCodes : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tovran-kept-codes-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        tovran::Reset_program();
        fs::remove_all(dir);
    }
    std::string Defaults_file(const std::vector<std::uint8_t>& bytes) {
        const fs::path file = dir / "defaults.dat";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    fs::path dir;
};

// The load factors of each national choice worked by hand, with psi0 = 0.7 for Q1 and Q2, service
// class 1 (kdef 0.6), psi2 of Q1 0.3, psi0 and psi2 of Q2 in the deflection 0.7 and 0.3:
//   deflection: G 1 + 0.6 = 1.6; Q1 1 + 0.3 x 0.6 = 1.18; Q2 0.7 + 0.3 x 0.6 = 0.88.
//   "Uk ": G 1.35 / 0.925 x 1.35 = 1.24875; Q1 1.5 x 0.7 = 1.05 / 1.5; Q2 1.05 / 1.05.
//   "Fin", class 3 (Kfi 1.1): G 1.1 x 1.35 = 1.485 / 1.1 x 1.15 = 1.265; Q1 0.0001 / 1.1 x 1.5 = 1.65;
//          Q2 0.0001 / 1.1 x 1.5 x 0.7 = 1.155.
//   "Den", class 1 (Kfi 0.9): G 0.9 x 1.2 = 1.08 / 0.9; Q1 0.0001 / 0.9 x 1.5 = 1.35;
//          Q2 0.0001 / 0.9 x 1.5 x 0.7 = 0.945.
struct KeptCase {
    const char* codes;
    std::int16_t fin_class, den_class;
    const char* stored;
    double g_a, g_b, q1_a, q1_b, q2_a, q2_b;
};

TEST_F(KeptNationalCodes, DefaultsFileStartsUnderTheCodeWithItsFactorsAndNoMessage) {
    const KeptCase cases[] = {
        {"EngUk ", 2, 2, "Uk ", 1.35, 1.24875, 1.05, 1.5, 1.05, 1.05},
        {"EngFin", 3, 2, "Fin", 1.485, 1.265, 0.0001, 1.65, 0.0001, 1.155},
        {"NorDen", 2, 1, "Den", 1.08, 0.9, 0.0001, 1.35, 0.0001, 0.945},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string file = Defaults_file(Defaults_record(c.codes, c.fin_class, c.den_class));
        const auto r = tovran::scenario::Run_text("defaults " + file +
                                                  "\nprint annex_code\nprint g_factor_610a\nprint g_factor_610b\n"
                                                  "print q1_factor_610a\nprint q1_factor_610b\nprint q2_factor_610a\n"
                                                  "print q2_factor_610b\nprint g_factor_sls\nprint q1_factor_sls\n"
                                                  "print q2_factor_sls\nprint ui_language\nmessages\n");
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output.find("message ="), std::string::npos) << r.output;
        const auto v = Values(r.output);
        EXPECT_EQ(v.at("annex_code"), std::string("\"") + c.stored + "\"");
        EXPECT_EQ(v.at("ui_language"), "\"Eng\"");  // start-up: Norwegian only under "Nor"
        const std::pair<const char*, double> expected[] = {
            {"g_factor_610a", c.g_a},   {"g_factor_610b", c.g_b},  {"q1_factor_610a", c.q1_a},
            {"q1_factor_610b", c.q1_b}, {"q2_factor_610a", c.q2_a}, {"q2_factor_610b", c.q2_b},
            {"g_factor_sls", 1.6},      {"q1_factor_sls", 1.18},   {"q2_factor_sls", 0.88}};
        for (const auto& [name, value] : expected) EXPECT_NEAR(std::stod(v.at(name)), value, 1e-6) << name;
        tovran::Reset_program();
    }
}

TEST_F(KeptNationalCodes, SetupShowsTheCodeAsEcAndStoresEucWhenItOpens) {
    const std::string file = Defaults_file(Defaults_record("NorFin", 3, 2));
    const auto r = tovran::scenario::Run_text("defaults " + file +
                                              "\nprint annex_code\nclick mnusetup\n"
                                              "print frm_Tovran_default.Comb_country.ListIndex\n"
                                              "print frm_Tovran_default.Comb_country.Text\n"
                                              "print annex_code\nprint ui_language\nprint g_factor_610b\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const auto v = Values(r.output);
    EXPECT_EQ(v.at("frm_Tovran_default.Comb_country.ListIndex"), "0");
    EXPECT_EQ(v.at("frm_Tovran_default.Comb_country.Text"), "\"EC\"");
    EXPECT_EQ(v.at("annex_code"), "\"Euc\"");
    EXPECT_EQ(v.at("ui_language"), "\"Eng\"");
    EXPECT_NEAR(std::stod(v.at("g_factor_610b")), 0.85 * 1.35, 1e-6);  // recommended values now
}

}  // namespace
