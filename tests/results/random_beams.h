#pragma once
// Beams drawn at random from a seed, as a user could enter them: one to five spans of 0.3 to
// 12 m, any end supports that leave the beam standing, loads of every kind in every load case,
// one combination or the load patterns, with or without the self weight.
#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "five_span_beam.h"

namespace tovran::drawings_test {

struct RandomBeam {
    std::vector<std::string> lengths;
    int start_support = 1, end_support = 1;  // list positions: 0 free, 1 simply supported, 2 fixed
    std::vector<TableRow> rows;              // load table rows: case, table, cells
    int combination_type = 1;
    bool self_weight = false;

    std::string name() const {
        std::string n;
        for (const std::string& l : lengths) n += (n.empty() ? "" : "/") + l;
        n += std::string(" m, ends ") + "FRI"[start_support] + "FRI"[end_support];
        n += combination_type == 1 ? ", one combination" : ", load patterns";
        if (self_weight) n += ", self weight";
        return n + ", " + std::to_string(rows.size()) + " loads";
    }
};

// G of 2 and Q1 of 4 kN/m on every span, as the new project loads its two spans.
inline std::vector<TableRow> G_and_q1_on_every_span(int spans) {
    std::vector<TableRow> rows;
    for (int i = 1; i <= spans; ++i) {
        rows.push_back({0, 0, {std::to_string(i), "2"}});
        rows.push_back({1, 0, {std::to_string(i), "4"}});
    }
    return rows;
}

// Five spans of 3 / 1.2 / 3 / 0.9 / 3 m, both ends fixed, whose short spans each take ten point
// loads a centimetre apart with a trapezoid and moments among them, in every load case: their
// values crowd one row and stack, and once printed over each other on the screen.
inline std::vector<TableRow> Point_load_clusters() {
    std::vector<TableRow> rows;
    auto at = [](double x) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", x);
        return std::string(buf);
    };
    for (int k = 0; k < 10; ++k) {
        rows.push_back({0, 2, {"2", std::to_string(5 + k), at(0.50 + 0.01 * k)}});
        rows.push_back({1, 2, {"2", std::to_string(3 + k), at(0.55 + 0.01 * k)}});
        rows.push_back({2, 2, {"4", std::to_string(2 + k), at(0.40 + 0.01 * k)}});
    }
    rows.push_back({0, 1, {"2", "1", "3", "0.1", "1.1"}});
    rows.push_back({0, 3, {"2", "2.00", "0.30"}});
    rows.push_back({0, 3, {"4", "-1.5", "0.45"}});
    rows.push_back({1, 1, {"4", "2", "1", "0.1", "0.8"}});
    rows.push_back({1, 3, {"2", "-1", "0.62"}});
    rows.push_back({2, 1, {"2", "1", "2", "0.2", "1.0"}});
    rows.push_back({2, 3, {"4", "1.2", "0.43"}});
    return rows;
}

class RandomBeams {
public:
    explicit RandomBeams(unsigned seed) : rng_(seed) {}

    RandomBeam next() {
        RandomBeam b;
        const int spans = pick(1, 5);
        std::vector<double> lengths;
        for (int i = 0; i < spans; ++i) {
            // Short spans often, since they crowd the labels.
            const double l = uniform(0, 1) < 0.25 ? uniform(0.3, 1.5) : uniform(0.3, 12);
            lengths.push_back(round_to(l, 0.01));
            b.lengths.push_back(text(lengths.back(), "%.2f"));
        }
        // A free end needs a support behind it: another span, or a fixed other end.
        do {
            b.start_support = pick(0, 2);
            b.end_support = pick(0, 2);
        } while (!stands(spans, b.start_support, b.end_support));
        for (int load_case = 0; load_case < 3; ++load_case) {
            const int loads = load_case == 0 ? pick(1, 4) : pick(0, 4);
            int per_table[4] = {};
            std::vector<int> uniform_spans;                  // one uniform load a span
            std::vector<std::array<int, 3>> trapezoid_parts;  // span, from, to: they may not overlap
            for (int i = 0; i < loads; ++i) {
                const int table = pick(0, 3);
                if (per_table[table] >= (table == 0 ? 2 : 3)) continue;
                ++per_table[table];
                const int span = pick(1, spans);
                // Positions in hundredths of a metre.
                const int l = static_cast<int>(lengths[static_cast<std::size_t>(span - 1)] * 100 + 0.5);
                const std::string s = std::to_string(span);
                switch (table) {
                    case 0:
                        if (std::find(uniform_spans.begin(), uniform_spans.end(), span) != uniform_spans.end()) break;
                        uniform_spans.push_back(span);
                        b.rows.push_back({load_case, 0, {s, load(-4, 12)}});
                        break;
                    case 1: {
                        // Short trapezoids often: their two values crowd each other.
                        const int a = pick(0, l - 1);
                        const int e = uniform(0, 1) < 0.4 ? std::min(l, a + pick(1, 60)) : pick(a + 1, l);
                        bool overlaps = false;
                        for (const auto& t : trapezoid_parts) overlaps |= t[0] == span && a < t[2] && t[1] < e;
                        if (overlaps) break;
                        trapezoid_parts.push_back({span, a, e});
                        // Both values of one sign (or a zero start): a trapezoid of both signs is refused.
                        const std::string q1 = load(-4, 12), q2 = load(0, 12);
                        const bool zero_start = uniform(0, 1) < 0.15;
                        b.rows.push_back({load_case, 1,
                                          {s, zero_start ? "0" : q1, q1[0] == '-' && !zero_start ? "-" + q2 : q2,
                                           metres(a), metres(e)}});
                        break;
                    }
                    case 2: b.rows.push_back({load_case, 2, {s, load(-20, 40), metres(pick(1, l - 1))}}); break;
                    default: b.rows.push_back({load_case, 3, {s, load(-10, 10), metres(pick(1, l - 1))}});
                }
            }
        }
        b.combination_type = pick(1, 2);
        b.self_weight = uniform(0, 1) < 0.2;
        return b;
    }

private:
    static bool stands(int spans, int start, int end) {
        const int free_ends = (start == 0) + (end == 0);
        if (spans == 1) return free_ends == 0 || (free_ends == 1 && start + end == 2);
        if (spans == 2 && free_ends == 2) return false;
        return true;
    }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
    static double round_to(double v, double step) { return static_cast<double>(static_cast<long long>(v / step + 0.5)) * step; }
    static std::string text(double v, const char* format) {
        char buf[32];
        std::snprintf(buf, sizeof buf, format, v);
        return buf;
    }
    static std::string metres(int hundredths) { return text(hundredths / 100.0, "%.2f"); }
    // A load of the range, in hundredths, at least 0.1 away from zero.
    std::string load(int low, int high) {
        int v = 0;
        while (v > -10 && v < 10) v = pick(low * 100, high * 100);
        return text(v / 100.0, "%.2f");
    }

    std::mt19937 rng_;
};

}  // namespace tovran::drawings_test
