#include "calc/analysis/solver.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"

namespace tovran {

namespace {

// Position of entry (r, c), r <= c < r + b, of a symmetric band matrix stored by rows.
int band_pos(int r, int c, int b) { return (r - 1) * b + (c - r) + 1; }

// Element stiffness of span s in the order of Element_stiffness.
ElementStiffness span_stiffness(int s) {
    const Model& m = model();
    ElementStiffness k{};
    Element_stiffness(static_cast<std::int16_t>(s), m.span_length[uz(s)], m.span_inertia, m.analysis_e_modulus, k);
    return k;
}

// A pivot below this fraction of its equation's assembled diagonal is rounding noise of a
// singular matrix. Stable beams of spans within the program's range stay many orders above it.
constexpr double kSingularPivot = 1e-9;

enum { K11, K12, K22, K13, K14, K23, K24, K33, K34, K44 };

// End forces f = K u of span s from the node displacements, in freedom directions (up, ccw).
std::array<float, 4> element_end_forces(int s) {
    const Model& m = model();
    const ElementStiffness k = span_stiffness(s);
    const int sn = m.element_start_node[uz(s)], tn = m.element_end_node[uz(s)];
    const double u1 = m.displacement[uz(2 * sn - 1)], u2 = m.displacement[uz(2 * sn)];
    const double u3 = m.displacement[uz(2 * tn - 1)], u4 = m.displacement[uz(2 * tn)];
    return {static_cast<float>(k[K11] * u1 + k[K12] * u2 + k[K13] * u3 + k[K14] * u4),
            static_cast<float>(k[K12] * u1 + k[K22] * u2 + k[K23] * u3 + k[K24] * u4),
            static_cast<float>(k[K13] * u1 + k[K23] * u2 + k[K33] * u3 + k[K34] * u4),
            static_cast<float>(k[K14] * u1 + k[K24] * u2 + k[K34] * u3 + k[K44] * u4)};
}

float add_f(float a, double b) { return static_cast<float>(static_cast<double>(a) + b); }

}  // namespace

void Number_element_nodes() {
    Model& m = model();
    for (int i = 1; i <= std::min<int>(m.span_count, kMaxSpans); ++i) {
        m.element_start_node[uz(i)] = static_cast<std::int16_t>(i);
        m.element_end_node[uz(i)] = static_cast<std::int16_t>(i + 1);
    }
}

void Build_restraint_list() {
    Model& m = model();
    m.support_count = 0;
    m.restraint_total = 0;
    for (auto& row : m.restraint_list) row.fill(0);
    m.support_node.fill(0);
    const int nodes = std::clamp<int>(m.node_count, 0, kMaxNodes);

    auto add_node = [&](int node, int freedoms) {
        if (m.support_count >= kMaxNodes) return;
        m.support_node[uz(++m.support_count)] = static_cast<std::int16_t>(node);
        for (int d = 1; d <= freedoms && m.restraint_total < kMaxRestraints; ++d) {
            ++m.restraint_total;
            m.restraint_list[1][uz(m.restraint_total)] = static_cast<std::int16_t>(node);
            m.restraint_list[2][uz(m.restraint_total)] = static_cast<std::int16_t>(d);
        }
    };
    auto end_freedoms = [](Support code) { return code == Support::Simple ? 1 : code == Support::Fixed ? 2 : 0; };

    if (nodes < 1) return;
    if (const int f = end_freedoms(m.support_code[1]); f > 0) add_node(1, f);
    if (m.span_count >= 2)
        for (int n = 2; n <= nodes - 1; ++n) add_node(n, 1);  // inner supports: always simple
    if (nodes >= 2)
        if (const int f = end_freedoms(m.support_code[uz(nodes)]); f > 0) add_node(nodes, f);
}

void Element_stiffness(std::int16_t span, float length, const Arr<double, kMaxSpans>& inertia, double e,
                       ElementStiffness& k) {
    const double l = length;
    const double ei = e * inertia[uz(span)];
    const double l2 = l * l, l3 = l2 * l;
    k = {12.0 * ei / l3, 6.0 * ei / l2,  4.0 * ei / l,   -12.0 * ei / l3, 6.0 * ei / l2,
         -6.0 * ei / l2, 2.0 * ei / l, 12.0 * ei / l3, -6.0 * ei / l2,  4.0 * ei / l};
}

void Assemble_band_matrix() {
    Model& m = model();
    const int spans = std::min<int>(m.span_count, kMaxSpans);
    const int nodes = std::min<int>(m.node_count, kMaxNodes);
    int widest = 0;
    for (int i = 1; i <= spans; ++i)
        widest = std::max(widest, std::abs(m.element_end_node[uz(i)] - m.element_start_node[uz(i)]));
    const int bw = 2 * widest + 2;
    m.band_width = static_cast<std::int16_t>(bw);
    m.equation_count = static_cast<std::int16_t>(2 * nodes);
    m.band_matrix.fill(0.0);
    if (bw > 8) return;  // elements join neighbouring nodes only

    int pos = 1;
    for (int node = 1; node <= nodes; ++node) {
        // Two rows (equations 2 node - 1 and 2 node); column c is equation 2 node - 2 + c.
        double blk[3][11] = {};
        for (int i = 1; i <= spans; ++i) {
            const ElementStiffness k = span_stiffness(i);
            if (m.element_start_node[uz(i)] == node) {
                const int g = 2 * (m.element_end_node[uz(i)] - node);
                blk[1][1] += k[K11];
                blk[1][2] += k[K12];
                blk[2][2] += k[K22];
                blk[1][g + 1] += k[K13];
                blk[1][g + 2] += k[K14];
                blk[2][g + 1] += k[K23];
                blk[2][g + 2] += k[K24];
            } else if (m.element_end_node[uz(i)] == node) {
                blk[1][1] += k[K33];
                blk[1][2] += k[K34];
                blk[2][2] += k[K44];
            }
        }
        for (int r = 1; r <= m.restraint_total; ++r) {
            const int rn = m.restraint_list[1][uz(r)], d = m.restraint_list[2][uz(r)];
            if (rn == node) {
                for (int c = 1; c <= bw + 2; ++c) blk[d][c] = 0.0;
                for (int row = 1; row <= d; ++row) blk[row][d] = 0.0;
                blk[d][d] = 1.0;
            } else if (rn > node) {
                const int g = d + 2 * (rn - node);
                if (g <= bw) blk[1][g] = blk[2][g] = 0.0;
            }
        }
        for (int c = 1; c <= bw && pos <= kMaxBand; ++c) m.band_matrix[uz(pos++)] = blk[1][c];
        for (int c = 2; c <= bw + 1 && pos <= kMaxBand; ++c) m.band_matrix[uz(pos++)] = blk[2][c];
    }
    // Entries beyond the last equation belong to no equation.
    const int n = m.equation_count;
    for (int r = 1; r <= n; ++r)
        for (int c = n + 1; c <= r + bw - 1; ++c) m.band_matrix[uz(band_pos(r, c, bw))] = 0.0;
}

bool Factorise_band_matrix(std::int16_t n, std::int16_t b) {
    Model& m = model();
    if (n < 1 || b < 1 || n * b > kMaxBand) return false;
    auto a = [&](int r, int c) -> double& { return m.band_matrix[uz(band_pos(r, c, b))]; };
    // A pivot that is not clearly positive means a mechanism (a singular matrix leaves only
    // rounding noise on the diagonal) or a degenerate stiffness: stop rather than divide by it.
    // The test is relative to the assembled diagonal of that equation.
    Arr<double, kMaxBand> diagonal{};
    for (int i = 1; i <= n; ++i) diagonal[uz(i)] = a(i, i);
    auto pivot_ok = [&](int i) {
        const double p = a(i, i);
        return std::isfinite(p) && p > 0.0 && p > kSingularPivot * diagonal[uz(i)];
    };
    for (int i = 1; i <= n - 1; ++i) {
        if (!pivot_ok(i)) return false;
        const int v = std::min<int>(n, i + b - 1);
        for (int j = i + 1; j <= v; ++j) {
            const double c = a(i, j) / a(i, i);
            if (c != 0.0) {
                for (int k = j; k <= v; ++k) a(j, k) -= c * a(i, k);
                a(i, j) = c;
            }
        }
    }
    if (!pivot_ok(n)) return false;
    for (int i = 1; i <= n * b; ++i) m.band_factor[uz(i)] = m.band_matrix[uz(i)];
    return true;
}

bool Assemble_and_factorise() {
    Model& m = model();
    if (m.span_count < 1 || m.span_count > kMaxSpans) return false;
    // Every span needs a length and a bending stiffness E I; the deflections divide by E I.
    for (int i = 1; i <= m.span_count; ++i) {
        const double ei = m.analysis_e_modulus * m.span_inertia[uz(i)];
        if (!(m.span_length[uz(i)] > 0.0f) || !std::isfinite(m.span_length[uz(i)]) || !std::isfinite(ei) || !(ei > 0.0))
            return false;
    }
    Number_element_nodes();
    Build_restraint_list();
    Assemble_band_matrix();
    return Factorise_band_matrix(m.equation_count, m.band_width);
}

void Build_load_vector() {
    Model& m = model();
    for (int e = 1; e <= std::min<int>(m.span_count, kMaxSpans); ++e) {
        const int s = m.element_start_node[uz(e)], t = m.element_end_node[uz(e)];
        const auto& f = m.case_fixed_forces[uz(e)];
        m.load_vector[uz(2 * s - 1)] -= f[1];
        m.load_vector[uz(2 * s)] += f[2];
        m.load_vector[uz(2 * t - 1)] += f[3];
        m.load_vector[uz(2 * t)] -= f[4];
    }
}

void Solve_band_system(std::int16_t n, std::int16_t b, Arr<double, kMaxBand>& y) {
    const Model& m = model();
    auto f = [&](int r, int c) { return m.band_factor[uz(band_pos(r, c, b))]; };
    for (int i = 2; i <= n; ++i) {
        double sum = 0.0;
        for (int j = std::max(1, i - b + 1); j <= i - 1; ++j) sum += y[uz(j)] * f(j, i);
        y[uz(i)] -= sum;
    }
    for (int i = 1; i <= n; ++i) y[uz(i)] /= f(i, i);
    for (int i = n - 1; i >= 1; --i) {
        double sum = 0.0;
        for (int k = i + 1; k <= std::min<int>(n, i + b - 1); ++k) sum += y[uz(k)] * f(i, k);
        y[uz(i)] -= sum;
    }
}

void Solve_load_case() {
    Model& m = model();
    for (int r = 1; r <= m.restraint_total; ++r)
        m.load_vector[uz(2 * m.restraint_list[1][uz(r)] + m.restraint_list[2][uz(r)] - 2)] = 0.0;
    Solve_band_system(m.equation_count, m.band_width, m.load_vector);
    for (int i = 1; i <= m.equation_count; ++i) m.displacement[uz(i)] = m.load_vector[uz(i)];
}

void Add_support_reactions(std::int16_t span) {
    Model& m = model();
    const int s = m.element_start_node[uz(span)], t = m.element_end_node[uz(span)];
    const auto f = element_end_forces(span);
    const auto& fixed = m.case_fixed_forces[uz(span)];
    for (int w = 1; w <= m.support_count; ++w) {
        if (m.support_node[uz(w)] == s) {
            m.case_reaction_force[uz(w)] = add_f(m.case_reaction_force[uz(w)], double(f[0]) + fixed[1]);
            m.case_reaction_moment[uz(w)] = add_f(m.case_reaction_moment[uz(w)], double(f[1]) - fixed[2]);
        }
        if (m.support_node[uz(w)] == t) {
            m.case_reaction_force[uz(w)] = add_f(m.case_reaction_force[uz(w)], double(f[2]) - fixed[3]);
            m.case_reaction_moment[uz(w)] = add_f(m.case_reaction_moment[uz(w)], double(f[3]) + fixed[4]);
        }
    }
}

void Span_forces_at_stations(std::int16_t span) {
    Model& m = model();
    const auto sp = uz(span);
    const auto f = element_end_forces(span);
    // Shear and moment of the end displacements in the station convention (sagging positive).
    const float e1 = f[0], e2 = -f[1], e3 = -f[2], e4 = f[3];
    const double l = m.span_length[sp];
    auto& end = m.case_end_forces[sp];
    auto& total = m.case_forces[sp];
    const auto& fixed = m.case_fixed_forces[sp];
    const float ends[5] = {0.0f, e1, e2, e3, e4};
    for (int slot = 1; slot <= 4; ++slot) {
        end[uz(slot)] = ends[slot];
        total[uz(slot)] = fixed[uz(slot)] + ends[slot];
    }
    // Without span loads the shear is constant and the moment linear between the ends.
    for (int k = 3; k <= m.points_per_span[sp]; ++k) {
        const double x = m.point_x[sp][uz(k)];
        const float vk = e1;
        const float mk = static_cast<float>(e2 + (static_cast<double>(e4) - e2) * x / l);
        end[uz(2 * k - 1)] = vk;
        end[uz(2 * k)] = mk;
        total[uz(2 * k - 1)] = fixed[uz(2 * k - 1)] + vk;
        total[uz(2 * k)] = fixed[uz(2 * k)] + mk;
    }
}

void Span_deflection_at_stations(std::int16_t span) {
    Model& m = model();
    const auto sp = uz(span);
    const int sn = m.element_start_node[sp], tn = m.element_end_node[sp];
    const double d1 = m.displacement[uz(2 * sn - 1)], t1 = m.displacement[uz(2 * sn)];
    const double d2 = m.displacement[uz(2 * tn - 1)], t2 = m.displacement[uz(2 * tn)];
    const double l = m.span_length[sp];
    const double ei = m.analysis_e_modulus * m.span_inertia[sp];
    if (span == 1 && m.support_code[1] == Support::Free) m.case_deflection[1][1] = d1 * 1000.0;
    if (span == m.span_count && m.node_count >= 1 && m.node_count <= kMaxNodes &&
        m.support_code[uz(m.node_count)] == Support::Free)
        m.case_deflection[sp][2] = d2 * 1000.0;
    for (int k = 3; k <= m.points_per_span[sp]; ++k) {
        const double x = m.point_x[sp][uz(k)];
        const double r = x / l;
        // Cubic Hermite interpolation of the end displacements (m, upward).
        const double w = d1 + (d2 - d1) * r * r * (3.0 - 2.0 * r) + (x * x * x / (l * l) - 2.0 * x * x / l + x) * t1 +
                         (x * x * x / (l * l) - x * x / l) * t2;
        m.case_deflection_work[sp][uz(k)] = w;
        m.case_deflection[sp][uz(k)] = (w - m.case_fixed_deflection[sp][uz(k)] / ei) * 1000.0;
    }
}

void Analyse_span_results(std::int16_t span) {
    Add_support_reactions(span);
    Span_forces_at_stations(span);
    Span_deflection_at_stations(span);
}

}  // namespace tovran
