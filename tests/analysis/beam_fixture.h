#pragma once
// A small builder for analysis tests: a beam problem with its supports, section and loads, the
// station table built as the load readers build it, the analysis called as a value function,
// and lookups of the results by position. No window and no project model take part.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/scratch_files.h"
#include "calc/analysis/stations.h"
#include "model/load_vars.h"

namespace tovran::test {

constexpr double kE = 1.0e7;   // kN/m2
constexpr double kI = 1.0e-3;  // m4
constexpr double kEI = kE * kI;

// "Euc" with psi0 = 0.7 for Q1 and Q2 (1.5 x 0.7 = 1.05) and service class 1 (kdef 0.6), psi2
// of Q1 0 and psi0, psi2 of Q2 0.2 and 0 in the deflection: G 1.6 / 1.35 / 1.1475, Q1 1.0 /
// 1.05 / 1.5, Q2 0.2 / 1.05 / 1.05 (deflection / 6.10a / 6.10b).
inline CaseFactorSet Euc_factors(CombinationEquation eq) {
    return Case_factors(AnnexFactorSlots{{1.6f, 1.0f, 0.2f}, {1.35f, 1.05f, 1.05f}, {1.1475f, 1.5f, 1.05f}}, eq);
}

class BeamTest : public ::testing::Test {
public:
    BeamProblem p;
    AnalysisResults r;
    LoadCaseArrays tables[3];  // the load-position lists of the station table, by case

    // supports: one code per node, e.g. "RRR" for two spans.
    void beam(const std::vector<float>& lengths, const std::string& supports, double e = kE, double i = kI) {
        p = BeamProblem{};
        for (auto& t : tables) t = LoadCaseArrays{};
        p.span_count = static_cast<std::int16_t>(lengths.size());
        for (std::size_t s = 0; s < lengths.size(); ++s) p.span_length[s + 1] = lengths[s];
        for (std::size_t n = 0; n < supports.size(); ++n) p.supports[n + 1] = Support_from_text(std::string(1, supports[n]));
        p.e_modulus = e;
        for (std::size_t s = 1; s <= lengths.size(); ++s) p.inertia[s] = i;
        p.factors = Euc_factors(CombinationEquation::Eq610b);
    }

    CaseLoads& loads(int c) { return p.loads[static_cast<std::size_t>(c)]; }
    void uniform(int c, int span, float q) { loads(c).uniform.push_back({static_cast<std::int16_t>(span), {q}}); }
    void trapezoid(int c, int span, float x1, float x2, float q1, float q2) {
        loads(c).trapezoid.push_back({static_cast<std::int16_t>(span), {x1, x2, q1, q2}});
    }
    void point(int c, int span, float pl, float x) {
        loads(c).point.push_back({static_cast<std::int16_t>(span), {pl, x}});
        LoadCaseArrays& t = tables[c];
        const auto j = static_cast<std::size_t>(++t.point_count);
        t.point_span[j] = static_cast<std::int16_t>(span);
        t.point_x[j] = x;
    }
    void moment(int c, int span, float cm, float x) {
        loads(c).moment.push_back({static_cast<std::int16_t>(span), {cm, x}});
        LoadCaseArrays& t = tables[c];
        const auto j = static_cast<std::size_t>(++t.moment_count);
        t.moment_span[j] = static_cast<std::int16_t>(span);
        t.moment_x[j] = x;
    }

    // The analysis table as the load readers leave it: 50 divisions plus the load positions.
    void stations() {
        for (LoadCaseArrays& a : tables) {
            a.point_load_pos_count = {};
            a.moment_load_pos_count = {};
            for (std::int16_t j = 1; j <= a.point_count; ++j)
                Add_point_load_stations(a.point_load_pos, a.point_load_pos_count, a.point_span, a.point_x, j);
            for (std::int16_t j = 1; j <= a.moment_count; ++j)
                Add_point_load_stations(a.moment_load_pos, a.moment_load_pos_count, a.moment_span, a.moment_x, j);
        }
        const StationTables t = Span_stations(kAnalysisDivisions, p.span_count, p.span_length, &tables);
        p.station_count = t.counts;
        p.station_x = t.x;
    }

    // G alone, unfactored; its per-case results are r.last_case.
    void solve_g() {
        stations();
        r = Analyse_load_case(p, LoadCase::G);
        ASSERT_TRUE(r.solved);
    }

    // The whole analysis of the chosen type, and the scratch files as the recalculation writes
    // them (into the current folder).
    void run(int combination_type) {
        p.combination = combination_type == 2 ? CombinationType::LoadPatterns : CombinationType::Single;
        stations();
        r = Analyse_beam(p);
        ASSERT_TRUE(r.solved);
        Write_scratch_files(p, r);
    }

    int count(int span) const { return p.station_count[span]; }
    double x_at(int span, int k) const { return p.station_x[span][k]; }

    // Row of the station at x on a span (the first row within 0.0001 m).
    int row(int span, double x) const {
        for (int k = 1; k <= count(span); ++k)
            if (std::fabs(x_at(span, k) - x) < 1e-4) return k;
        ADD_FAILURE() << "no station at x = " << x << " on span " << span;
        return 1;
    }
    const CaseResults& c() const { return r.last_case; }
    double V(int span, double x) const { return c().shear[span][row(span, x)]; }
    double M(int span, double x) const { return c().moment[span][row(span, x)]; }
    double w(int span, double x) const { return c().deflection[span][row(span, x)]; }  // mm, up
    const Restraints& supports() const { return r.stiffness.restraints; }
    // The combination the run ended with.
    const Combination& comb() const { return r.patterns.back(); }
    const Envelopes& env() const { return r.envelopes; }

    // Largest value of a station array over the stations of a span, and its position.
    template <class A>
    std::pair<double, double> extreme(const A& arr, int span, bool largest) const {
        double best = 0, at = 0;
        for (int k = 1; k <= count(span); ++k) {
            const double v = arr[span][k];
            if ((largest && v > best) || (!largest && v < best)) best = v, at = x_at(span, k);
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

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tovran::test {

// Runs a test inside a fresh empty folder (the scratch files go to the current folder), one of
// this process's own, so that two runs of the same test at once keep out of each other's files.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("tovran_analysis_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    ~ScratchFolder() {
        Flush_scratch_files();  // nothing more goes into the folder once it is gone
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_, old_;
};

// Little-endian reads from a file at a byte offset.
inline std::vector<unsigned char> read_bytes(const char* name) {
    Flush_scratch_files();  // the scratch files are written behind the program's back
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
