#include "calc/analysis/solver.h"

#include <algorithm>
#include <cmath>

namespace tovran {

namespace {

// Position of entry (r, c), r <= c < r + b, of a symmetric band matrix stored by rows.
int band_pos(int r, int c, int b) { return (r - 1) * b + (c - r) + 1; }

// A pivot below this fraction of its equation's assembled diagonal is rounding noise of a
// singular matrix. Stable beams of spans within the program's range stay many orders above it.
constexpr double kSingularPivot = 1e-9;

// Factorises band_matrix in place (no pivoting) and copies it to band_factor. False at the first
// pivot that is not clearly positive: a mechanism (a singular matrix leaves only rounding noise
// on the diagonal) or a degenerate stiffness. The test is relative to the assembled diagonal.
bool Factorise_band_matrix(BeamStiffness& k) {
    const int n = k.equation_count, b = k.band_width;
    if (n < 1 || b < 1 || n * b > kMaxBand) return false;
    auto a = [&](int r, int c) -> double& { return k.band_matrix[uz(band_pos(r, c, b))]; };
    Arr<double, kMaxBand> diagonal{};
    for (int i = 1; i <= n; ++i) diagonal[uz(i)] = a(i, i);
    auto pivot_ok = [&](int i) {
        const double p = a(i, i);
        return std::isfinite(p) && p > 0.0 && p > kSingularPivot * diagonal[uz(i)];
    };
    for (int i = 1; i <= n - 1; ++i) {
        if (!pivot_ok(i)) return false;
        const int v = std::min(n, i + b - 1);
        for (int j = i + 1; j <= v; ++j) {
            const double c = a(i, j) / a(i, i);
            if (c != 0.0) {
                for (int col = j; col <= v; ++col) a(j, col) -= c * a(i, col);
                a(i, j) = c;
            }
        }
    }
    if (!pivot_ok(n)) return false;
    for (int i = 1; i <= n * b; ++i) k.band_factor[uz(i)] = k.band_matrix[uz(i)];
    return true;
}

// The global matrix with every restrained freedom replaced by a unit row and column, in band
// storage, assembled node by node: two rows (equations 2m - 1 and 2m), column c standing for
// equation 2m - 2 + c.
void Assemble_band_matrix(BeamStiffness& k, int spans, int nodes) {
    int widest = 0;
    for (int i = 1; i <= spans; ++i)
        widest = std::max(widest, std::abs(k.element_end_node[uz(i)] - k.element_start_node[uz(i)]));
    const int bw = 2 * widest + 2;
    k.band_width = static_cast<std::int16_t>(bw);
    k.equation_count = static_cast<std::int16_t>(2 * nodes);
    if (bw > 8) return;  // elements join neighbouring nodes only
    const Restraints& r = k.restraints;
    int pos = 1;
    for (int node = 1; node <= nodes; ++node) {
        double blk[3][11] = {};
        for (int i = 1; i <= spans; ++i) {
            const ElementStiffness& e = k.element[uz(i)];
            if (k.element_start_node[uz(i)] == node) {
                const int g = 2 * (k.element_end_node[uz(i)] - node);
                blk[1][1] += e[K11];
                blk[1][2] += e[K12];
                blk[2][2] += e[K22];
                blk[1][g + 1] += e[K13];
                blk[1][g + 2] += e[K14];
                blk[2][g + 1] += e[K23];
                blk[2][g + 2] += e[K24];
            } else if (k.element_end_node[uz(i)] == node) {
                blk[1][1] += e[K33];
                blk[1][2] += e[K34];
                blk[2][2] += e[K44];
            }
        }
        for (int j = 1; j <= r.restraint_total; ++j) {
            const int rn = r.restraint_list[1][uz(j)], d = r.restraint_list[2][uz(j)];
            if (rn == node) {
                for (int c = 1; c <= bw + 2; ++c) blk[d][c] = 0.0;
                for (int row = 1; row <= d; ++row) blk[row][d] = 0.0;
                blk[d][d] = 1.0;
            } else if (rn > node) {
                const int g = d + 2 * (rn - node);
                if (g <= bw) blk[1][g] = blk[2][g] = 0.0;
            }
        }
        for (int c = 1; c <= bw && pos <= kMaxBand; ++c) k.band_matrix[uz(pos++)] = blk[1][c];
        for (int c = 2; c <= bw + 1 && pos <= kMaxBand; ++c) k.band_matrix[uz(pos++)] = blk[2][c];
    }
    // Entries beyond the last equation belong to no equation.
    const int n = k.equation_count;
    for (int row = 1; row <= n; ++row)
        for (int c = n + 1; c <= row + bw - 1; ++c) k.band_matrix[uz(band_pos(row, c, bw))] = 0.0;
}

}  // namespace

ElementStiffness Element_stiffness(float length, double e, double inertia) {
    const double l = length;
    const double ei = e * inertia;
    const double l2 = l * l, l3 = l2 * l;
    return {12.0 * ei / l3, 6.0 * ei / l2,  4.0 * ei / l,   -12.0 * ei / l3, 6.0 * ei / l2,
            -6.0 * ei / l2, 2.0 * ei / l, 12.0 * ei / l3, -6.0 * ei / l2,  4.0 * ei / l};
}

Restraints Build_restraint_list(std::int16_t span_count, const NodeSupports& supports) {
    Restraints r;
    const int nodes = std::clamp<int>(span_count + 1, 0, kMaxNodes);
    auto add_node = [&](int node, int freedoms) {
        if (r.support_count >= kMaxNodes) return;
        r.support_node[uz(++r.support_count)] = static_cast<std::int16_t>(node);
        for (int d = 1; d <= freedoms && r.restraint_total < kMaxRestraints; ++d) {
            ++r.restraint_total;
            r.restraint_list[1][uz(r.restraint_total)] = static_cast<std::int16_t>(node);
            r.restraint_list[2][uz(r.restraint_total)] = static_cast<std::int16_t>(d);
        }
    };
    auto end_freedoms = [](Support s) { return s == Support::Simple ? 1 : s == Support::Fixed ? 2 : 0; };
    if (span_count < 1) return r;
    if (const int f = end_freedoms(supports[1]); f > 0) add_node(1, f);
    for (int n = 2; n <= nodes - 1; ++n) add_node(n, 1);  // inner supports: always simple
    if (const int f = end_freedoms(supports[uz(nodes)]); f > 0) add_node(nodes, f);
    return r;
}

BeamStiffness Assemble_and_factorise(std::int16_t span_count, const SpanLengths& span_length, double e_modulus,
                                     const Arr<double, kMaxSpans>& inertia, const NodeSupports& supports) {
    BeamStiffness k;
    if (span_count < 1 || span_count > kMaxSpans) return k;
    // Every span needs a length and a bending stiffness E I; the deflections divide by E I.
    for (int i = 1; i <= span_count; ++i) {
        const double ei = e_modulus * inertia[uz(i)];
        const float l = span_length[uz(i)];
        if (!(l > 0.0f) || !std::isfinite(l) || !std::isfinite(ei) || !(ei > 0.0)) return k;
    }
    for (int i = 1; i <= span_count; ++i) {
        k.element_start_node[uz(i)] = static_cast<std::int16_t>(i);
        k.element_end_node[uz(i)] = static_cast<std::int16_t>(i + 1);
        k.element[uz(i)] = Element_stiffness(span_length[uz(i)], e_modulus, inertia[uz(i)]);
    }
    k.restraints = Build_restraint_list(span_count, supports);
    Assemble_band_matrix(k, span_count, span_count + 1);
    k.assembled = true;
    k.factorised = Factorise_band_matrix(k);
    return k;
}

void Solve_band_system(std::int16_t n, std::int16_t b, const Arr<double, kMaxBand>& factor, Arr<double, kMaxBand>& y) {
    auto f = [&](int r, int c) { return factor[uz(band_pos(r, c, b))]; };
    for (int i = 2; i <= n; ++i) {
        double sum = 0.0;
        for (int j = std::max(1, i - b + 1); j <= i - 1; ++j) sum += y[uz(j)] * f(j, i);
        y[uz(i)] -= sum;
    }
    for (int i = 1; i <= n; ++i) y[uz(i)] /= f(i, i);
    for (int i = n - 1; i >= 1; --i) {
        double sum = 0.0;
        for (int c = i + 1; c <= std::min<int>(n, i + b - 1); ++c) sum += y[uz(c)] * f(i, c);
        y[uz(i)] -= sum;
    }
}

std::array<float, 4> Element_end_forces(const BeamStiffness& k, int span, const Arr<double, kMaxBand>& displacement) {
    const ElementStiffness& e = k.element[uz(span)];
    const int sn = k.element_start_node[uz(span)], tn = k.element_end_node[uz(span)];
    const double u1 = displacement[uz(2 * sn - 1)], u2 = displacement[uz(2 * sn)];
    const double u3 = displacement[uz(2 * tn - 1)], u4 = displacement[uz(2 * tn)];
    return {static_cast<float>(e[K11] * u1 + e[K12] * u2 + e[K13] * u3 + e[K14] * u4),
            static_cast<float>(e[K12] * u1 + e[K22] * u2 + e[K23] * u3 + e[K24] * u4),
            static_cast<float>(e[K13] * u1 + e[K23] * u2 + e[K33] * u3 + e[K34] * u4),
            static_cast<float>(e[K14] * u1 + e[K24] * u2 + e[K34] * u3 + e[K44] * u4)};
}

}  // namespace tovran
