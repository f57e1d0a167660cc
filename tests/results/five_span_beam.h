#pragma once
// A five-span beam on simple supports with every load kind in every load case, and an
// independent solution of it: the simply supported moment of each span from statics, the
// support moments from the equation of three moments (one EI throughout), the shears at the
// span ends from the span's equilibrium. Moments sagging positive, shear dM/dx.
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace tovran::drawings_test {

struct SpanLoads {
    std::vector<double> uniform;                       // q
    std::vector<std::array<double, 4>> trapezoid;      // x1, x2, q1, q2
    std::vector<std::array<double, 2>> point;          // P, x
    std::vector<std::array<double, 2>> moment;         // C (clockwise), x
};

// A row of a load table as the window takes it: span first, then the value cells.
struct TableRow {
    int load_case;
    int table;  // LoadTable
    std::vector<std::string> cells;
};

constexpr std::array<double, 5> kFiveSpans = {4, 5, 3, 6, 4.5};

// G, Q1 and Q2 rows: uniform, trapezoidal (span, q1, q2, x1, x2), point (span, P, x) and moment
// (span, M, x) loads in each case; a triangle in Q1 and one rising from zero in Q2.
inline std::vector<TableRow> Five_span_rows() {
    return {
        {0, 0, {"1", "2"}}, {0, 0, {"2", "2"}}, {0, 0, {"3", "2"}}, {0, 0, {"4", "2"}}, {0, 0, {"5", "2"}},
        {0, 1, {"2", "1", "3", "1", "4"}},       {0, 2, {"3", "10", "1.5"}},          {0, 3, {"4", "5", "2"}},
        {1, 0, {"1", "3"}}, {1, 0, {"3", "3"}}, {1, 0, {"5", "3"}},
        {1, 1, {"4", "2", "0", "0.5", "5"}},     {1, 2, {"2", "8", "2.5"}},           {1, 3, {"5", "-4", "1"}},
        {2, 0, {"2", "1"}},
        {2, 1, {"1", "0", "2", "0", "4"}},       {2, 2, {"5", "6", "3"}},             {2, 3, {"1", "3", "2"}},
    };
}

// The loads of every span, each case multiplied by its factor.
inline std::array<SpanLoads, 6> Factored_loads(const std::array<double, 3>& factor) {
    std::array<SpanLoads, 6> spans;
    for (const TableRow& r : Five_span_rows()) {
        std::vector<double> v;
        for (const std::string& c : r.cells) v.push_back(std::stod(c));
        SpanLoads& s = spans[static_cast<std::size_t>(v[0])];
        const double f = factor[static_cast<std::size_t>(r.load_case)];
        switch (r.table) {
            case 0: s.uniform.push_back(f * v[1]); break;
            case 1: s.trapezoid.push_back({v[3], v[4], f * v[1], f * v[2]}); break;
            case 2: s.point.push_back({f * v[1], v[2]}); break;
            default: s.moment.push_back({f * v[1], v[2]}); break;
        }
    }
    return spans;
}

// Distributed load intensity at t.
inline double Intensity(const SpanLoads& s, double t) {
    double q = 0;
    for (double u : s.uniform) q += u;
    for (const auto& tr : s.trapezoid)
        if (t >= tr[0] && t <= tr[1]) q += tr[2] + (tr[3] - tr[2]) * (t - tr[0]) / (tr[1] - tr[0]);
    return q;
}

constexpr int kSteps = 20000;

// Left reaction of the simply supported span and its total vertical load.
inline void Simple_span(const SpanLoads& s, double length, double& left, double& total) {
    const double h = length / kSteps;
    double w = 0, about_right = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double t = (i + 0.5) * h, dq = Intensity(s, t) * h;
        w += dq;
        about_right += dq * (length - t);
    }
    for (const auto& p : s.point) w += p[0], about_right += p[0] * (length - p[1]);
    for (const auto& c : s.moment) about_right -= c[0];
    left = about_right / length;
    total = w;
}

// Simply supported moment at x, the left reaction given.
inline double Simple_moment(const SpanLoads& s, double left, double x) {
    double m = left * x;
    const int n = 500;
    const double h = x / n;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) * h;
        m -= Intensity(s, t) * h * (x - t);
    }
    for (const auto& p : s.point)
        if (x > p[1]) m -= p[0] * (x - p[1]);
    for (const auto& c : s.moment)
        if (x > c[1]) m += c[0];
    return m;
}

struct FiveSpanSolution {
    std::array<double, 6> support{};     // support moments at nodes 1..6 (0 at the ends)
    std::array<double, 6> shear_start{}, shear_end{};  // by span 1..5
};

inline FiveSpanSolution Solve_five_spans(const std::array<SpanLoads, 6>& spans) {
    // Load terms: (1/L) integral of M0 x dx and (1/L) integral of M0 (L - x) dx per span.
    std::array<double, 6> right_term{}, left_term{};
    for (int i = 1; i <= 5; ++i) {
        const double length = kFiveSpans[static_cast<std::size_t>(i - 1)];
        const int n = 400;
        const double h = length / n;
        double left = 0, total = 0;
        Simple_span(spans[static_cast<std::size_t>(i)], length, left, total);
        for (int k = 0; k < n; ++k) {
            const double x = (k + 0.5) * h, m0 = Simple_moment(spans[static_cast<std::size_t>(i)], left, x);
            right_term[static_cast<std::size_t>(i)] += m0 * x * h / length;
            left_term[static_cast<std::size_t>(i)] += m0 * (length - x) * h / length;
        }
    }
    // Tridiagonal system for the moments at nodes 2..5.
    std::array<double, 4> a{}, b{}, c{}, d{};
    for (int j = 0; j < 4; ++j) {
        const double l1 = kFiveSpans[static_cast<std::size_t>(j)], l2 = kFiveSpans[static_cast<std::size_t>(j + 1)];
        a[static_cast<std::size_t>(j)] = l1;
        b[static_cast<std::size_t>(j)] = 2 * (l1 + l2);
        c[static_cast<std::size_t>(j)] = l2;
        d[static_cast<std::size_t>(j)] = -6 * (right_term[static_cast<std::size_t>(j + 1)] + left_term[static_cast<std::size_t>(j + 2)]);
    }
    for (std::size_t j = 1; j < 4; ++j) {
        const double f = a[j] / b[j - 1];
        b[j] -= f * c[j - 1];
        d[j] -= f * d[j - 1];
    }
    FiveSpanSolution out;
    std::array<double, 4> m{};
    for (int j = 3; j >= 0; --j) {
        const auto u = static_cast<std::size_t>(j);
        m[u] = (d[u] - (j < 3 ? c[u] * m[u + 1] : 0)) / b[u];
    }
    for (std::size_t j = 0; j < 4; ++j) out.support[j + 1] = m[j];
    for (int i = 1; i <= 5; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const double length = kFiveSpans[u - 1];
        double left = 0, total = 0;
        Simple_span(spans[u], length, left, total);
        const double end_terms = (out.support[u] - out.support[u - 1]) / length;
        out.shear_start[u] = left + end_terms;
        out.shear_end[u] = left - total + end_terms;
    }
    return out;
}

}  // namespace tovran::drawings_test
