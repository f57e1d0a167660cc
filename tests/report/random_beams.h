#pragma once
// Random beams for the report's diagram tests, entered as the user enters them: 1 to 5 spans of
// 0.3 to 12 m, any end supports that carry the beam (cantilevers included), every kind of load
// in every load case, the single combination or the load patterns. The beam follows from its
// seed alone, so that a failure names a beam that can be entered again.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "windows/loads/loads.h"

namespace tovran::test {

// A small generator of its own, the same on every platform and standard library.
class SeededDice {
public:
    explicit SeededDice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {}
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // A whole number from lo to hi.
    int between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    // A number from lo to hi in steps of `step`.
    double between(double lo, double hi, double step) {
        return lo + step * between(0, static_cast<int>((hi - lo) / step + 0.5));
    }

private:
    std::uint64_t state_;
};

struct RandomBeam {
    std::vector<double> lengths;  // m
    char start = 'R', end = 'R';  // 'F' free, 'R' simple, 'I' fixed
    bool patterns = false;
    // The rows of each load case's tables, as typed: [case][table] -> rows of cells.
    std::vector<std::vector<std::string>> rows[3][4];
    std::string describe() const {
        static const char* const kCases[] = {"G", "Q1", "Q2"};
        std::string s;
        for (double l : lengths) s.append(s.empty() ? "" : "/").append(Text(l, "%.3f"));
        s.append(" ").append(1, start).append(1, end).append(patterns ? " patterns" : " single");
        for (int c = 0; c < 3; ++c)
            for (int t = 0; t < 4; ++t)
                for (const auto& r : rows[c][t]) {
                    s.append(" ").append(kCases[c]).append("/").append(1, "utpm"[t]).append("(");
                    for (std::size_t i = 0; i < r.size(); ++i) s.append(i ? "," : "").append(r[i]);
                    s.append(")");
                }
        return s;
    }
    static std::string Text(double v, const char* format) {
        char buf[32];
        std::snprintf(buf, sizeof buf, format, v);
        return buf;
    }
};

// A position inside a span of `l` m, off both supports.
inline double Inside(SeededDice& d, double l) { return std::min(d.between(0.05, l, 0.05), l - 0.05); }

// Whether a table holds a row on span `s` at position `at`.
inline bool Holds(const std::vector<std::vector<std::string>>& rows, int s, const std::string& at) {
    for (const auto& r : rows)
        if (std::stoi(r[0]) == s && r[2] == at) return true;
    return false;
}

inline RandomBeam Make_random_beam(std::uint64_t seed) {
    SeededDice d(seed);
    RandomBeam b;
    const int n = d.between(1, 5);
    for (int i = 0; i < n; ++i) b.lengths.push_back(d.between(1, 4) == 1 ? d.between(0.3, 1.5, 0.05) : d.between(0.3, 12.0, 0.1));
    const char codes[] = {'F', 'R', 'I'};
    b.start = codes[d.between(0, 2)];
    b.end = codes[d.between(0, 2)];
    // A beam that stands: one span needs a clamp beside a free end, two spans not both ends free.
    if (n == 1 && (b.start == 'F' || b.end == 'F')) (b.start == 'F' ? b.end : b.start) = 'I';
    if (n == 1 && b.start == 'F' && b.end == 'F') b.end = 'I';
    if (n == 2 && b.start == 'F' && b.end == 'F') b.end = 'R';
    b.patterns = d.between(0, 1) == 1;
    auto value = [&](bool may_be_negative) {
        double v = d.between(0.5, 25.0, 0.25);
        if (may_be_negative && d.between(1, 4) == 1) v = -v;
        return RandomBeam::Text(v, "%.2f");
    };
    for (int c = 0; c < 3; ++c) {
        // A case left empty now and then.
        if (c > 0 && d.between(1, 4) == 1) continue;
        auto span_of = [&] { return d.between(1, n); };
        // One uniform load a span at most, the two values of a trapezoid of one sign, a point
        // load or a moment inside its span: as the load tables accept them.
        std::vector<bool> uniform(static_cast<std::size_t>(n) + 1, false);
        for (int k = d.between(c == 0 ? 1 : 0, 2); k > 0; --k) {
            const int s = span_of();
            if (uniform[static_cast<std::size_t>(s)]) continue;
            uniform[static_cast<std::size_t>(s)] = true;
            b.rows[c][kTableUniform].push_back({std::to_string(s), value(false)});
        }
        for (int k = d.between(0, 3); k > 0; --k) {
            const int s = span_of();
            const double l = b.lengths[static_cast<std::size_t>(s - 1)];
            double a = d.between(0.0, l, 0.05), e = d.between(0.0, l, 0.05);
            if (a > e) std::swap(a, e);
            if (e - a < 0.05) continue;
            // Trapezoids of one case do not overlap on their span.
            bool overlaps = false;
            for (const auto& r : b.rows[c][kTableTrapezoid])
                if (std::stoi(r[0]) == s && std::stod(r[3]) < e && a < std::stod(r[4])) overlaps = true;
            if (overlaps) continue;
            const bool up = d.between(1, 4) == 1;
            std::string q1 = value(false), q2 = value(false);
            if (d.between(1, 5) == 1) (d.between(0, 1) ? q1 : q2) = "0.00";  // a triangle
            if (up) q1 = "-" + q1, q2 = "-" + q2;
            b.rows[c][kTableTrapezoid].push_back(
                {std::to_string(s), q1, q2, RandomBeam::Text(a, "%.2f"), RandomBeam::Text(e, "%.2f")});
        }
        for (int k = d.between(0, 3); k > 0; --k) {
            const int s = span_of();
            const double l = b.lengths[static_cast<std::size_t>(s - 1)];
            const std::string at = RandomBeam::Text(Inside(d, l), "%.2f");
            if (Holds(b.rows[c][kTablePoint], s, at)) continue;  // one point load a place
            b.rows[c][kTablePoint].push_back({std::to_string(s), value(true), at});
        }
        for (int k = d.between(0, 2); k > 0; --k) {
            const int s = span_of();
            const double l = b.lengths[static_cast<std::size_t>(s - 1)];
            const std::string at = RandomBeam::Text(Inside(d, l), "%.2f");
            if (Holds(b.rows[c][kTableMoment], s, at)) continue;
            b.rows[c][kTableMoment].push_back({std::to_string(s), value(true), at});
        }
    }
    return b;
}

// Enters the beam and its loads as the user does, and recalculates. False when the program
// refuses it (a message tells why).
class RandomBeams : public ReportTest {
protected:
    // The beams whose printouts once read wrong, entered as the user enters them.
    struct NamedBeam {
        const char* name;
        std::function<void()> enter;
    };
    static std::vector<NamedBeam> Examples() {
        return {
            {"zero points of 4/6/4 m fixed, load patterns",
             [] {
                 Choose_span_count(3);
                 Pick_support(true, 2);
                 Pick_support(false, 2);
                 for (int i = 0; i < 3; ++i) Enter_value(C("Txtfelt", i), i == 1 ? "6.000" : "4.000");
                 Clear_loads();
                 for (int s = 0; s < 3; ++s) {
                     Load_row(kCaseG, kTableUniform, s, {std::to_string(s + 1), "2"});
                     Load_row(kCaseQ1, kTableUniform, s, {std::to_string(s + 1), "4"});
                 }
                 Click(C("Opt_loadcomb2"));
                 Run_design_calculation();
             }},
            {"end shear of an unloaded span, 3 x 5 m",
             [] {
                 Choose_span_count(3);
                 for (int i = 0; i < 3; ++i) Enter_value(C("Txtfelt", i), "5.000");
                 Clear_loads();
                 Load_row(kCaseG, kTableUniform, 0, {"1", "2"});
                 Load_row(kCaseQ1, kTableUniform, 0, {"1", "4"});
                 Run_design_calculation();
             }},
            {"large deflection of a cantilever with its ratio",
             [] {
                 Choose_span_count(1);
                 Pick_support(true, 2);
                 Pick_support(false, 0);
                 Enter_value(C("Txtfelt", 0), "6.000");
                 Clear_loads();
                 Load_row(kCaseG, kTableUniform, 0, {"1", "40"});
                 Run_design_calculation();
             }},
            {"moments beside point loads",
             [] { Span_one_example(false); }},
            {"a moment's and a point load's values apart",
             [] {
                 Clear_loads();
                 Load_row(kCaseG, kTablePoint, 0, {"1", "8", "2.00"});
                 Load_row(kCaseG, kTableMoment, 0, {"1", "3", "1.70"});
                 Run_design_calculation();
             }},
        };
    }
    static std::function<void()> Example(const std::string& name) {
        for (const NamedBeam& b : Examples())
            if (name == b.name) return b.enter;
        ADD_FAILURE() << "no example " << name;
        return [] {};
    }

    static bool Enter(const RandomBeam& b) {
        Choose_span_count(static_cast<int>(b.lengths.size()));
        for (std::size_t i = 0; i < b.lengths.size(); ++i)
            Enter_value(C("Txtfelt", static_cast<int>(i)), RandomBeam::Text(b.lengths[i], "%.3f"));
        auto pick = [](char code) { return code == 'F' ? 0 : code == 'R' ? 1 : 2; };
        // The supported end first: a free end never meets a free end on the way.
        if (b.start == 'F') {
            Pick_support(false, pick(b.end));
            Pick_support(true, pick(b.start));
        } else {
            Pick_support(true, pick(b.start));
            Pick_support(false, pick(b.end));
        }
        Clear_g_loads();
        Clear_q1_loads();
        Clear_q2_loads();
        for (int c = 0; c < 3; ++c)
            for (int t = 0; t < 4; ++t)
                for (std::size_t r = 0; r < b.rows[c][t].size(); ++r)
                    for (std::size_t col = 0; col < b.rows[c][t][r].size(); ++col)
                        Load_cell(c, static_cast<LoadTable>(t), static_cast<int>(col), static_cast<int>(r))
                            .set_text(b.rows[c][t][r][col]);
        Click(C(b.patterns ? "Opt_loadcomb2" : "Opt_loadcomb1"));
        Run_design_calculation();
        return Results_are_current();
    }
};

}  // namespace tovran::test
