#pragma once
// A small builder for analysis tests: a beam with its supports, section and loads written
// straight into the model, the station tables built as the load readers build them, and
// lookups of the results by position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/analysis/load_cases.h"
#include "calc/analysis/load_factors.h"
#include "calc/analysis/load_terms.h"
#include "calc/analysis/solver.h"
#include "calc/analysis/stations.h"
#include "model/model.h"

namespace tovran::test {

constexpr double kE = 1.0e7;   // kN/m2
constexpr double kI = 1.0e-3;  // m4
constexpr double kEI = kE * kI;

class BeamTest : public ::testing::Test {
public:
    void SetUp() override { reset_model(); }
    void TearDown() override { reset_model(); }

    Model& m = model();

    // supports: one code per node, e.g. "RRR" for two spans; inner codes are stored as given.
    void beam(const std::vector<float>& lengths, const std::string& supports, double e = kE, double i = kI) {
        m.span_count = static_cast<std::int16_t>(lengths.size());
        m.node_count = static_cast<std::int16_t>(lengths.size() + 1);
        for (std::size_t s = 0; s < lengths.size(); ++s) m.span_length[s + 1] = lengths[s];
        for (std::size_t n = 0; n < supports.size(); ++n) m.support_code[n + 1] = Support_from_text(std::string(1, supports[n]));
        m.start_support_code = Support_from_text(std::string(1, supports.front()));
        m.end_support_code = Support_from_text(std::string(1, supports.back()));
        m.analysis_e_modulus = e;
        for (std::size_t s = 1; s <= lengths.size(); ++s) m.span_inertia[s] = i;
        m.annex_code = Annex::Recommended;
        m.combination_equation = CombinationEquation::Eq610b;
        m.combination_type = 1;
    }

    LoadCaseArrays& lc(int c) { return m.load_case[c]; }
    void uniform(int c, int span, float q) {
        auto& a = lc(c);
        ++a.uniform_count;
        a.uniform_span[a.uniform_count] = static_cast<std::int16_t>(span);
        a.uniform_q[a.uniform_count] = q;
    }
    void trapezoid(int c, int span, float x1, float x2, float q1, float q2) {
        auto& a = lc(c);
        const auto j = static_cast<std::size_t>(++a.trapezoid_count);
        a.trapezoid_span[j] = static_cast<std::int16_t>(span);
        a.trapezoid_x1[j] = x1;
        a.trapezoid_x2[j] = x2;
        a.trapezoid_q1[j] = q1;
        a.trapezoid_q2[j] = q2;
    }
    void point(int c, int span, float p, float x) {
        auto& a = lc(c);
        const auto j = static_cast<std::size_t>(++a.point_count);
        a.point_span[j] = static_cast<std::int16_t>(span);
        a.point_p[j] = p;
        a.point_x[j] = x;
    }
    void moment(int c, int span, float cm, float x) {
        auto& a = lc(c);
        const auto j = static_cast<std::size_t>(++a.moment_count);
        a.moment_span[j] = static_cast<std::int16_t>(span);
        a.moment_m[j] = cm;
        a.moment_x[j] = x;
    }

    // The analysis table as the load readers leave it: 50 divisions plus the load positions.
    void stations() {
        Build_span_stations(m.plot_points_per_span, 10, m.plot_point_x);
        for (int c = kCaseG; c <= kCaseQ2; ++c) {
            auto& a = lc(c);
            a.point_load_pos_count = {};
            a.moment_load_pos_count = {};
            for (std::int16_t j = 1; j <= a.point_count; ++j)
                Add_point_load_stations(a.point_load_pos, a.point_load_pos_count, a.point_span, a.point_x, j);
            for (std::int16_t j = 1; j <= a.moment_count; ++j)
                Add_point_load_stations(a.moment_load_pos, a.moment_load_pos_count, a.moment_span, a.moment_x, j);
        }
        Build_span_stations(m.points_per_span, 50, m.point_x);
        Add_load_position_stations(m.points_per_span, m.point_x);
        Tidy_span_stations(m.points_per_span, 50, m.point_x);
    }

    // Factorises and solves the G loads alone; per-case results stay in the case arrays.
    void solve_g() {
        stations();
        ASSERT_TRUE(Assemble_and_factorise());
        Clear_case_results();
        G_fixed_forces();
        G_fixed_deflections();
        Build_load_vector();
        Solve_load_case();
        for (std::int16_t s = 1; s <= m.span_count; ++s) Analyse_span_results(s);
    }

    // Euc factors with psi0 = 0.7 and service class 1; then the full run of the chosen type.
    void run(int combination_type) {
        m.combination_type = static_cast<std::int16_t>(combination_type);
        if (m.annex_code != Annex::User) {
            Set_load_factors();
            Set_sls_factors();
        }
        stations();
        ASSERT_TRUE(Assemble_and_factorise());
        Clear_case_results();
        Clear_combination_results();
        Clear_envelopes();
        if (combination_type == 1)
            Run_all_loads_once();
        else
            Run_load_patterns();
    }

    // Row of the station at x on a span (the first row within 0.0001 m).
    int row(int span, double x) const {
        for (int k = 1; k <= m.points_per_span[span]; ++k)
            if (std::fabs(m.point_x[span][k] - x) < 1e-4) return k;
        ADD_FAILURE() << "no station at x = " << x << " on span " << span;
        return 1;
    }
    double V(int span, double x) const { return m.case_forces[span][2 * row(span, x) - 1]; }
    double M(int span, double x) const { return m.case_forces[span][2 * row(span, x)]; }
    double w(int span, double x) const { return m.case_deflection[span][row(span, x)]; }  // mm, up

    // Largest value of an envelope-type array over the stations of a span, and its position.
    template <class A>
    std::pair<double, double> extreme(const A& arr, int span, bool largest) const {
        double best = 0, at = 0;
        for (int k = 1; k <= m.points_per_span[span]; ++k) {
            const double v = arr[span][k];
            if ((largest && v > best) || (!largest && v < best)) best = v, at = m.point_x[span][k];
        }
        return {best, at};
    }
};

// Relative-or-absolute closeness: |a - b| <= tol * max(1, |b|).
inline ::testing::AssertionResult Near(double a, double b, double tol) {
    if (std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs expected " << b << " (tol " << tol << ")";
}

}  // namespace tovran::test

#include <filesystem>
#include <fstream>

namespace tovran::test {

// Runs a test inside a fresh empty folder (the scratch files go to the current folder).
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("tovran_analysis_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_, old_;
};

// Little-endian reads from a file at a byte offset.
inline std::vector<unsigned char> read_bytes(const char* name) {
    std::ifstream f(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
inline float f32_at(const std::vector<unsigned char>& b, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | b.at(at + static_cast<std::size_t>(i));
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}
inline std::int16_t i16_at(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::int16_t>(b.at(at) | (b.at(at + 1) << 8));
}

}  // namespace tovran::test
