#pragma once
// Beams as a user types them into the windows: the spans, the end supports and the rows of the
// load tables, the lines of a scenario script that type them, and crowded beams drawn from a
// seed. Shared by the label tests through the Qt widgets and the benchmark of the label placing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tovran::typed_beams {

enum Table { kUniform, kTrapezoid, kPoint, kMoment };

struct Load {
    int load_case;  // 0 G, 1 Q1, 2 Q2
    Table table;
    std::vector<std::string> cells;  // span first, as the table's columns
};

struct Beam {
    std::vector<double> lengths;
    int start_support = 1, end_support = 1;  // 0 free, 1 simply supported, 2 fixed
    std::vector<Load> loads;
    bool load_patterns = false;
    bool keep_new_project_loads = false;  // else the loads of the new project are cleared first

    std::string describe() const {
        std::ostringstream s;
        for (std::size_t i = 0; i < lengths.size(); ++i) s << (i ? "/" : "") << lengths[i];
        s << " m, ends " << "FSX"[start_support] << "FSX"[end_support] << (load_patterns ? ", load patterns" : "");
        for (const Load& l : loads) {
            static const char* const cases[] = {"G", "Q1", "Q2"};
            static const char* const tables[] = {"uniform", "trapezoid", "point", "moment"};
            s << "; " << cases[l.load_case] << " " << tables[l.table];
            for (const std::string& c : l.cells) s << " " << c;
        }
        return s.str();
    }
};

inline std::string Fixed(double v, const char* format = "%.2f") {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

struct Window {
    const char* open;
    const char* form;
    const char* ok;
    const char* clear;
    const char* columns[4][5];
};

inline const Window kWindows[3] = {
    {"Cmdegenlast", "frm_T_egenlast", "Cmdok_e", "cmd_e_last_clear",
     {{"TxtfeltE_j", "TxtQE_j"},
      {"TxtfeltE_t", "TxtQ1E_t", "TxtQ2E_t", "TxtaE_t", "TxtbE_t"},
      {"TxtfeltE_p", "TxtpE", "TxtcE"},
      {"TxtfeltE_m", "TxtmE", "TxtdE"}}},
    {"Cmdnyttelast", "frm_T_nyttelast", "Cmdok_n", "cmd_n_last_clear",
     {{"TxtfeltN_j", "TxtQN_j"},
      {"TxtfeltN_t", "TxtQ1N_t", "TxtQ2N_t", "TxtaN_t", "TxtbN_t"},
      {"TxtfeltN_p", "TxtpN", "TxtcN"},
      {"TxtfeltN_m", "TxtmN", "TxtdN"}}},
    {"Cmdnyttelast_2", "frm_T_nyttelast_2", "Cmdok_n", "cmd_n_last_clear",
     {{"TxtfeltN_2_j", "TxtQN_2_j"},
      {"TxtfeltN_2_t", "TxtQ1N_2_t", "TxtQ2N_2_t", "TxtaN_2_t", "TxtbN_2_t"},
      {"TxtfeltN_2_p", "TxtpN_2", "TxtcN_2"},
      {"TxtfeltN_2_m", "TxtmN_2", "TxtdN_2"}}},
};

// The lines of a scenario script that type the beam into the windows, as a user types it: the
// spans, the end supports, each load window's tables (the new project's G and Q1 cleared first
// unless the beam keeps them), the load patterns.
inline std::string Typing_script(const Beam& b) {
    std::ostringstream s;
    const std::size_t n = b.lengths.size();
    s << "click Optfelt(" << n - 1 << ")\ntype Txtfelt(0) " << Fixed(b.lengths[0], "%.3f") << "\n";
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) s << "keys " << Fixed(b.lengths[i], "%.3f") << "\n";
        s << "key Txtfelt(" << i << ") Enter\n";
    }
    // A fixed end first, so that the beam stands while the other end is made free.
    const char* supports[2] = {"start", "end"};
    const int kinds[2] = {b.start_support, b.end_support};
    for (int kind : {2, 0})
        for (int e = 0; e < 2; ++e)
            if (kinds[e] == kind)
                s << "click Cmd_" << supports[e] << "\nchoose lst_opplegg_" << supports[e] << " " << kind << "\n";
    for (int c = 0; c < 3; ++c) {
        const Window& w = kWindows[c];
        const bool clear = !b.keep_new_project_loads && c < 2;  // the new project loads G and Q1
        int rows[4] = {};
        std::ostringstream typed;
        for (const Load& l : b.loads) {
            if (l.load_case != c) continue;
            const int row = rows[l.table]++;
            for (std::size_t k = 0; k < l.cells.size(); ++k)
                typed << "type " << w.form << "." << w.columns[l.table][k] << "(" << row << ") " << l.cells[k] << "\n";
        }
        if (!clear && typed.str().empty()) continue;
        s << "click " << w.open << "\n";
        if (clear) s << "click " << w.form << "." << w.clear << "\n";
        s << typed.str() << "click " << w.form << "." << w.ok << "\n";
    }
    // One combination is the new project's; a beam without variable loads has no other.
    if (b.load_patterns) s << "click Opt_loadcomb2\n";
    return s.str();
}

// G and Q1 of these values (kN/m) on every span.
inline std::vector<Load> G_and_q1_on_every_span(int spans, const char* g, const char* q1) {
    std::vector<Load> out;
    for (int i = 1; i <= spans; ++i) {
        out.push_back({0, kUniform, {std::to_string(i), g}});
        out.push_back({1, kUniform, {std::to_string(i), q1}});
    }
    return out;
}

struct Example {
    const char* name;
    Beam beam;
};

// The beams where labels once read wrong, and the new project.
inline std::vector<Example> Examples() {
    Beam new_project{{5, 5}, 1, 1, {}, false, true};
    Beam one_span{{5}, 1, 1, {}, false, true};
    Beam report_points{{6, 0.7, 4}, 1, 1, G_and_q1_on_every_span(3, "1.00", "3.00"), false, false};
    for (const auto& [p, a] : {std::pair{"11.40", "0.53"}, {"39.40", "0.49"}, {"17.30", "0.41"}})
        report_points.loads.push_back({1, kPoint, {"2", p, a}});
    Beam arrow{{5, 5}, 1, 1, {{0, kUniform, {"1", "1.00"}}}, false, false};
    for (int k = 0; k < 4; ++k) arrow.loads.push_back({1, kPoint, {"1", "12.25", Fixed(1.0 + 0.2 * k)}});
    arrow.loads.push_back({2, kPoint, {"1", "3.00", "1.30"}});
    Beam moment_beside_point{{5, 5}, 1, 1, {{0, kPoint, {"1", "8.00", "2.00"}}, {0, kMoment, {"1", "3.00", "1.70"}}}};
    // Two support moments of about 220 kNm.
    Beam support_moments{{8, 8, 8}, 1, 1, G_and_q1_on_every_span(3, "10.00", "18.00"), true, false};
    return {
        {"the new project, two spans of 5 m", new_project},
        {"one span of 5 m", one_span},
        {"4/6.94/4/6.42 m, start fixed, load patterns", {{4, 6.94, 4, 6.42}, 2, 1, G_and_q1_on_every_span(4, "1.00", "3.00"), true}},
        {"2/5/6/12/2 m, load patterns", {{2, 5, 6, 12, 2}, 1, 1, G_and_q1_on_every_span(5, "1.00", "3.00"), true}},
        {"12/0.5/12/3/3 m, load patterns", {{12, 0.5, 12, 3, 3}, 1, 1, G_and_q1_on_every_span(5, "1.00", "3.00"), true}},
        {"8/0.6/8 m, load patterns", {{8, 0.6, 8}, 1, 1, G_and_q1_on_every_span(3, "1.00", "3.00"), true}},
        {"two support moments of about 220 kNm", support_moments},
        {"6/0.7/4 m, Q1 point loads a few centimetres apart in span 2", report_points},
        {"3.00 beside its own arrow", arrow},
        {"a point load and a moment side by side", moment_beside_point},
    };
}

// Crowded beams drawn from a seed: 1 to 5 spans of 0.5 to 15 m, any end supports that hold the
// beam up, uniform, trapezoid, point and moment loads in every case, point loads a few
// centimetres apart, load patterns on every other beam.
class CrowdedBeams {
public:
    // The seed the label tests and the benchmark draw their crowded beams from.
    static constexpr unsigned kSeed = 20261215;

    explicit CrowdedBeams(unsigned seed) : rng_(seed) {}

    Beam next(int k) {
        Beam b;
        const int spans = pick(1, 5);
        for (int i = 0; i < spans; ++i) b.lengths.push_back(std::round(uniform(0.5, 15) * 100) / 100);
        do {
            b.start_support = pick(0, 2);
            b.end_support = pick(0, 2);
        } while (!stands(spans, b.start_support, b.end_support));
        b.load_patterns = spans > 1 && k % 2 == 0;
        for (int c = 0; c < 3; ++c) {
            std::vector<int> uniform_spans;
            for (int i = 0, n = pick(c == 0 ? 1 : 0, 3); i < n; ++i) {
                const int s = pick(1, spans);
                if (std::find(uniform_spans.begin(), uniform_spans.end(), s) != uniform_spans.end()) continue;
                uniform_spans.push_back(s);
                b.loads.push_back({c, kUniform, {std::to_string(s), Fixed(uniform(0.2, 12))}});
            }
            for (int i = 0, n = pick(0, 2); i < n; ++i) {
                const int s = pick(1, spans);
                const double l = b.lengths[static_cast<std::size_t>(s - 1)];
                // Halves of the span, so that two never overlap.
                const double from = i == 0 ? 0 : l / 2, to = i == 0 ? l / 2 : l;
                const double a = std::round(uniform(from, from + (to - from) / 2) * 100) / 100;
                const double e = std::round(uniform(a + 0.01, to) * 100) / 100;
                if (e <= a) continue;
                b.loads.push_back({c, kTrapezoid, {std::to_string(s), Fixed(uniform(0.5, 8)), Fixed(uniform(0, 8)),
                                                   Fixed(a), Fixed(e)}});
            }
            // Point loads in a cluster a few centimetres apart.
            const int s = pick(1, spans);
            const double l = b.lengths[static_cast<std::size_t>(s - 1)];
            double at = std::round(uniform(0, l) * 100) / 100;
            for (int i = 0, n = pick(0, 4); i < n && at <= l; ++i, at += std::round(uniform(0.01, 0.08) * 100) / 100)
                b.loads.push_back({c, kPoint, {std::to_string(s), Fixed(uniform(-5, 40)), Fixed(at)}});
            for (int i = 0, n = pick(0, 2); i < n; ++i) {
                const int ms = pick(1, spans);
                b.loads.push_back({c, kMoment, {std::to_string(ms), Fixed(uniform(-20, 20)),
                                                Fixed(std::round(uniform(0, b.lengths[static_cast<std::size_t>(ms - 1)]) * 100) / 100)}});
            }
        }
        return b;
    }

private:
    // A free end needs a support behind it: two supports at least, or one and a fixed end.
    static bool stands(int spans, int start, int end) {
        const int supports = spans + 1 - (start == 0) - (end == 0);
        return supports >= 2 || (supports == 1 && (start == 2 || end == 2) && spans == 1);
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    std::mt19937 rng_;
};

// Spans of 0.54, 6.06, 0.89 and 1.45 m, fixed at the start and free at the end, under the load
// patterns, every kind of load in every case: couples of up to 56 kNm and point loads of up to
// 82 kN within centimetres of one another. In the 0.89 m span the moment rises from about 30 kNm
// at its left support to a peak of about 71 kNm that touches the diagram's top: the support's
// value has a clear place beside its ordinate once the peak's is left out.
inline Beam Short_span_with_couples() {
    Beam b{{0.54, 6.06, 0.89, 1.45}, 2, 0, {}, true};
    const struct {
        int load_case;
        Table table;
        std::vector<std::string> cells;
    } rows[] = {
        {0, kUniform, {"1", "8.54"}}, {0, kUniform, {"3", "1.41"}}, {0, kUniform, {"4", "5.3"}},
        {0, kTrapezoid, {"1", "16.3", "3.47", "0.25", "0.48"}}, {0, kTrapezoid, {"3", "0.13", "2.14", "0.53", "0.6"}},
        {0, kTrapezoid, {"3", "0.0", "1.54", "0.18", "0.52"}}, {0, kTrapezoid, {"4", "0.49", "0.79", "0.18", "1.26"}},
        {0, kPoint, {"1", "81.5", "0.11"}}, {0, kPoint, {"1", "1.38", "0.15"}}, {0, kPoint, {"1", "78.8", "0.17"}},
        {0, kPoint, {"1", "-0.15", "0.25"}}, {0, kPoint, {"4", "-1.46", "0.67"}}, {0, kPoint, {"4", "3.14", "0.68"}},
        {0, kPoint, {"4", "1.13", "0.71"}}, {0, kPoint, {"4", "1.7", "0.7"}}, {0, kPoint, {"1", "0.52", "0.47"}},
        {0, kPoint, {"1", "0.33", "0.52"}}, {0, kMoment, {"2", "10.5", "3.17"}},
        {1, kUniform, {"1", "29.5"}}, {1, kUniform, {"2", "0.3"}}, {1, kUniform, {"4", "0.37"}},
        {1, kPoint, {"4", "2.55", "0.78"}}, {1, kPoint, {"1", "-0.11", "0.39"}}, {1, kPoint, {"1", "47.2", "0.44"}},
        {1, kPoint, {"1", "42.2", "0.43"}}, {1, kPoint, {"1", "9.25", "0.45"}}, {1, kPoint, {"2", "0.42", "5.42"}},
        {1, kPoint, {"2", "45.8", "5.43"}}, {1, kPoint, {"4", "-73.9", "1.07"}}, {1, kMoment, {"3", "11.0", "0.47"}},
        {2, kUniform, {"1", "5.91"}}, {2, kUniform, {"2", "1.64"}}, {2, kUniform, {"3", "13.2"}}, {2, kUniform, {"4", "0.11"}},
        {2, kTrapezoid, {"2", "0.11", "0.19", "0.37", "3.81"}}, {2, kTrapezoid, {"1", "22.3", "1.15", "0.05", "0.19"}},
        {2, kPoint, {"3", "7.65", "0.71"}}, {2, kPoint, {"3", "0.17", "0.76"}}, {2, kPoint, {"2", "4.37", "0.12"}},
        {2, kPoint, {"2", "0.33", "2.1"}}, {2, kPoint, {"2", "0.54", "2.12"}}, {2, kPoint, {"1", "0.2", "0.25"}},
        {2, kPoint, {"1", "-1.1", "0.27"}}, {2, kMoment, {"1", "3.97", "0.09"}}, {2, kMoment, {"4", "24.6", "0.17"}},
        {2, kMoment, {"1", "46.5", "0.38"}}, {2, kMoment, {"1", "-47.3", "0.31"}}, {2, kMoment, {"3", "55.9", "0.57"}},
        {2, kMoment, {"3", "12.6", "0.45"}},
    };
    for (const auto& r : rows) b.loads.push_back({r.load_case, r.table, r.cells});
    return b;
}

// The beams a new user typed where labels read wrong: three spans of 4, 0.8 and 4 m with three
// Q1 point loads 5 cm apart at the start of the short span and one upward load in it, under the
// load patterns, the new project's loads kept; and three spans of 0.4, 5 and 2 m, free at the
// start, with point loads and moments close to the supports.
inline std::vector<Example> Beams_typed_by_a_new_user() {
    Beam three_points{{4, 0.8, 4}, 1, 1, {}, true, true};
    for (const auto& [p, a] : {std::pair{"10", "0.10"}, {"12", "0.15"}, {"14", "0.20"}, {"-8", "0.60"}})
        three_points.loads.push_back({1, kPoint, {"2", p, a}});
    Beam near_supports{{0.4, 5, 2}, 0, 1, {}};
    for (int s = 1; s <= 3; ++s) near_supports.loads.push_back({0, kUniform, {std::to_string(s), "1.5"}});
    near_supports.loads.push_back({1, kPoint, {"1", "6", "0.05"}});
    near_supports.loads.push_back({1, kPoint, {"2", "12", "0.10"}});
    near_supports.loads.push_back({1, kPoint, {"2", "9", "4.90"}});
    near_supports.loads.push_back({1, kPoint, {"3", "7", "0.08"}});
    near_supports.loads.push_back({1, kMoment, {"2", "4.00", "0.20"}});
    near_supports.loads.push_back({1, kMoment, {"3", "-3.00", "1.90"}});
    near_supports.loads.push_back({2, kPoint, {"1", "5", "0.30"}});
    near_supports.loads.push_back({2, kPoint, {"2", "4", "4.95"}});
    near_supports.loads.push_back({2, kMoment, {"3", "2.00", "0.05"}});
    Beam near_supports_patterns = near_supports;
    near_supports_patterns.load_patterns = true;
    return {{"4/0.8/4 m, Q1 point loads 10, 12, 14 kN 5 cm apart and -8 kN in span 2, load patterns", three_points},
            {"0.4/5/2 m, free start, loads near the supports", near_supports},
            {"0.4/5/2 m, free start, loads near the supports, load patterns", near_supports_patterns},
            {"0.54/6.06/0.89/1.45 m, fixed start, free end, couples and point loads, load patterns", Short_span_with_couples()}};
}

// Short spans of 0.3 to 0.9 m between long spans of 3 to 8 m, three to five spans, with point
// loads and moments a few centimetres from the supports in every case; the load patterns on
// every other beam, whose short spans then hold zero points close to their supports.
// The draws of a generator of beams: whole numbers, values, and places to the centimetre.
class RandomPicks {
protected:
    explicit RandomPicks(unsigned seed) : rng_(seed) {}
    static double cm(double v) { return std::round(v * 100) / 100; }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    std::mt19937 rng_;
};

class ShortSpanBeams : RandomPicks {
public:
    static constexpr unsigned kSeed = 20261216;
    explicit ShortSpanBeams(unsigned seed) : RandomPicks(seed) {}

    Beam next(int k) {
        Beam b;
        const int spans = pick(3, 5);
        for (int i = 0; i < spans; ++i) b.lengths.push_back(cm(i % 2 == 1 ? uniform(0.3, 0.9) : uniform(3, 8)));
        b.start_support = pick(0, 2);
        b.end_support = b.start_support == 0 ? pick(1, 2) : pick(0, 2);
        b.load_patterns = k % 2 == 1;
        for (int s = 1; s <= spans; ++s) b.loads.push_back({0, kUniform, {std::to_string(s), Fixed(uniform(0.5, 5))}});
        for (int c = 0; c < 3; ++c) {
            // A point load and a moment near a support of each of a few spans, short ones first.
            for (int n = 0, count = pick(2, 4); n < count; ++n) {
                const int s = 2 * n + 2 <= spans ? 2 * n + 2 : pick(1, spans);
                const double l = b.lengths[static_cast<std::size_t>(s - 1)];
                const double near = cm(uniform(0.01, std::min(0.15, l / 4)));
                const double a = pick(0, 1) ? near : cm(l - near);
                const std::string span = std::to_string(s);
                b.loads.push_back({c, kPoint, {span, Fixed((pick(0, 4) ? 1 : -1) * uniform(0.5, 40), "%.1f"), Fixed(a)}});
                const double m = cm(std::clamp(pick(0, 1) ? a + 0.01 : a - 0.01, 0.01, l - 0.01));
                if (pick(0, 1)) b.loads.push_back({c, kMoment, {span, Fixed((pick(0, 1) ? 1 : -1) * uniform(0.5, 20)), Fixed(m)}});
            }
        }
        return b;
    }

};

// The beams a new user typed where a load's value read as another load's: a trapezoid whose two
// values read reversed beside point loads and a moment; every kind of load in a short span; nine
// point loads and a moment in a span of 0.55 m; short spans with couples. The new project's loads
// that the user kept are typed here as its rows.
inline std::vector<Example> Beams_where_values_read_as_another_loads() {
    auto rows = [](int c, Table t, std::vector<std::vector<std::string>> r) {
        std::vector<Load> out;
        for (auto& cells : r) out.push_back({c, t, std::move(cells)});
        return out;
    };
    auto add = [](Beam& b, std::vector<Load> l) { b.loads.insert(b.loads.end(), l.begin(), l.end()); };

    // Spans 0.4 / 5 / 2 m; in span 2 of G a trapezoid from 1 to 3 kN/m over 0-0.3 m, point loads
    // of 6 and 4 kN at 0.05 and 0.10 m and a moment of 5 kNm at 0.02 m.
    Beam trapezoid{{0.4, 5, 2}, 1, 1, {}, true};
    add(trapezoid, rows(0, kUniform, {{"1", "2"}, {"2", "2"}, {"3", "2"}}));
    add(trapezoid, rows(0, kTrapezoid, {{"2", "1", "3", "0", "0.3"}, {"3", "2", "0.5", "1.8", "2"}}));
    add(trapezoid, rows(0, kPoint, {{"1", "5", "0.05"}, {"2", "6", "0.05"}, {"2", "7", "4.95"}, {"3", "3", "0.03"}, {"2", "4", "0.10"}}));
    add(trapezoid, rows(0, kMoment, {{"2", "5", "0.02"}, {"3", "-3", "1.98"}}));
    add(trapezoid, rows(1, kUniform, {{"1", "4"}, {"2", "4"}}));

    // Spans 3 / 0.9 m; in Q1 a uniform load on span 1 and in span 2 ten point loads 7 cm apart,
    // two moments and two trapezoids.
    Beam every_kind{{3, 0.9}, 1, 1, {}};
    add(every_kind, rows(0, kUniform, {{"1", "2"}, {"2", "2"}}));
    add(every_kind, rows(1, kUniform, {{"1", "4"}}));
    const char* const points[] = {"3", "12", "5", "9", "7", "15", "4", "11", "6", "8"};
    for (int i = 0; i < 10; ++i) every_kind.loads.push_back({1, kPoint, {"2", points[i], Fixed(0.05 + 0.07 * i)}});
    add(every_kind, rows(1, kMoment, {{"2", "2.5", "0.30"}, {"2", "-1.5", "0.75"}}));
    add(every_kind, rows(1, kTrapezoid, {{"2", "2", "5", "0.1", "0.4"}, {"2", "6", "1", "0.5", "0.85"}}));

    // Spans 0.67 / 0.55 / 3.84 / 3.65 m, the start fixed; nine G point loads and a moment of
    // -12.9 kNm in the 0.55 m span.
    Beam nine_points{{0.67, 0.55, 3.84, 3.65}, 2, 1, {}, true};
    add(nine_points, rows(0, kUniform, {{"3", "10.93"}, {"4", "7.68"}}));
    add(nine_points, rows(0, kPoint, {{"2", "0.94", "0.03"}, {"2", "1.17", "0.06"}, {"2", "1.35", "0.05"}, {"2", "3.9", "0.1"},
                                      {"2", "0.08", "0.19"}, {"2", "21.86", "0.22"}, {"2", "0.17", "0.25"}, {"2", "0.1", "0.26"},
                                      {"2", "0.06", "0.09"}}));
    add(nine_points, rows(0, kMoment, {{"3", "20.65", "1.83"}, {"2", "-12.9", "0.03"}}));
    add(nine_points, rows(0, kTrapezoid, {{"4", "-0.12", "-2.75", "0.31", "1.34"}}));
    add(nine_points, rows(1, kUniform, {{"2", "7.39"}, {"3", "11.8"}}));
    add(nine_points, rows(1, kMoment, {{"3", "-40.58", "0.49"}}));
    add(nine_points, rows(1, kTrapezoid, {{"3", "0.22", "36.48", "0.4", "1.36"}}));

    // Spans 0.54 / 6.06 / 0.89 / 1.45 m, the start fixed and the end free, with couples and point
    // loads in every case.
    Beam couples{{0.54, 6.06, 0.89, 1.45}, 2, 0, {}, true};
    add(couples, rows(0, kUniform, {{"1", "8.54"}, {"3", "1.41"}, {"4", "5.3"}}));
    add(couples, rows(0, kTrapezoid, {{"1", "16.3", "3.47", "0.25", "0.48"}, {"3", "0.13", "2.14", "0.53", "0.6"},
                                      {"3", "0.0", "1.54", "0.18", "0.52"}, {"4", "0.49", "0.79", "0.18", "1.26"}}));
    add(couples, rows(0, kPoint, {{"1", "81.5", "0.11"}, {"1", "1.38", "0.15"}, {"1", "78.8", "0.17"}, {"1", "-0.15", "0.25"},
                                  {"4", "-1.46", "0.67"}, {"4", "3.14", "0.68"}, {"4", "1.13", "0.71"}, {"4", "1.7", "0.7"},
                                  {"1", "0.52", "0.47"}, {"1", "0.33", "0.52"}}));
    add(couples, rows(0, kMoment, {{"2", "10.5", "3.17"}}));
    add(couples, rows(1, kUniform, {{"1", "29.5"}, {"2", "0.3"}, {"4", "0.37"}}));
    add(couples, rows(1, kPoint, {{"4", "2.55", "0.78"}, {"1", "-0.11", "0.39"}, {"1", "47.2", "0.44"}, {"1", "42.2", "0.43"},
                                  {"1", "9.25", "0.45"}, {"2", "0.42", "5.42"}, {"2", "45.8", "5.43"}, {"4", "-73.9", "1.07"}}));
    add(couples, rows(1, kMoment, {{"3", "11.0", "0.47"}}));
    add(couples, rows(2, kUniform, {{"1", "5.91"}, {"2", "1.64"}, {"3", "13.2"}, {"4", "0.11"}}));
    add(couples, rows(2, kTrapezoid, {{"2", "0.11", "0.19", "0.37", "3.81"}, {"1", "22.3", "1.15", "0.05", "0.19"}}));
    add(couples, rows(2, kPoint, {{"3", "7.65", "0.71"}, {"3", "0.17", "0.76"}, {"2", "4.37", "0.12"}, {"2", "0.33", "2.1"},
                                  {"2", "0.54", "2.12"}, {"1", "0.2", "0.25"}, {"1", "-1.1", "0.27"}}));
    add(couples, rows(2, kMoment, {{"1", "3.97", "0.09"}, {"4", "24.6", "0.17"}, {"1", "46.5", "0.38"}, {"1", "-47.3", "0.31"},
                                   {"3", "55.9", "0.57"}, {"3", "12.6", "0.45"}}));
    return {{"0.4/5/2 m, a trapezoid beside point loads and a moment, load patterns", trapezoid},
            {"3/0.9 m, every kind of load in the short span", every_kind},
            {"0.67/0.55/3.84/3.65 m, nine point loads and a moment, load patterns", nine_points},
            {"0.54/6.06/0.89/1.45 m, short spans with couples, load patterns", couples}};
}

// Short spans of 0.3 to 1 m beside long spans of 3 to 8 m, two to five spans, with every kind of
// load in the short spans of every case: a uniform load, trapezoids, point loads a few
// centimetres apart and moments among them; the load patterns on every other beam.
class MixedLoadShortSpanBeams : RandomPicks {
public:
    static constexpr unsigned kSeed = 20261217;
    explicit MixedLoadShortSpanBeams(unsigned seed) : RandomPicks(seed) {}

    Beam next(int k) {
        Beam b;
        const int spans = pick(2, 5);
        const int first_short = pick(0, 1);
        for (int i = 0; i < spans; ++i) b.lengths.push_back(cm(i % 2 == first_short ? uniform(0.3, 1) : uniform(3, 8)));
        b.start_support = pick(1, 2);
        b.end_support = pick(0, 2);
        b.load_patterns = k % 2 == 1;
        for (int s = 1; s <= spans; ++s) b.loads.push_back({0, kUniform, {std::to_string(s), Fixed(uniform(0.5, 5))}});
        for (int c = 0; c < 3; ++c) {
            int trapezoids = 0, points = 0, moments = 0;
            for (int s = 1 + first_short; s <= spans; s += 2) {
                const double l = b.lengths[static_cast<std::size_t>(s - 1)];
                const std::string span = std::to_string(s);
                if (c > 0 && pick(0, 1)) b.loads.push_back({c, kUniform, {span, Fixed(uniform(0.5, 8))}});
                // One or two trapezoids, in halves of the span so that they never overlap.
                for (int i = 0, n = pick(1, 2); i < n && trapezoids < 10; ++i, ++trapezoids) {
                    const double from = n == 1 ? 0 : i * l / 2, to = n == 1 ? l : (i + 1) * l / 2;
                    const double a = cm(uniform(from, from + (to - from) / 3));
                    const double e = cm(uniform(a + (to - a) / 2, to));
                    if (e <= a) continue;
                    b.loads.push_back({c, kTrapezoid, {span, Fixed(uniform(0, 8)), Fixed(uniform(0, 8)), Fixed(a), Fixed(e)}});
                }
                // Point loads a few centimetres apart, clear of the supports.
                double at = cm(uniform(0.01, l / 2));
                for (int i = 0, n = pick(1, 4); i < n && at < l - 0.01 && points < 10; ++i, ++points, at = cm(at + uniform(0.02, 0.1)))
                    b.loads.push_back({c, kPoint, {span, Fixed((pick(0, 4) ? 1 : -1) * uniform(0.5, 30), "%.1f"), Fixed(at)}});
                // A moment or two, among them.
                for (int i = 0, n = pick(0, 2); i < n && moments < 6; ++i, ++moments)
                    b.loads.push_back({c, kMoment, {span, Fixed((pick(0, 1) ? 1 : -1) * uniform(0.5, 20)), Fixed(cm(uniform(0.01, l - 0.01)))}});
            }
        }
        return b;
    }
};

}  // namespace tovran::typed_beams
