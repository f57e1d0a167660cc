// Span checks (bending, shear, lateral torsional buckling) and the bearing check at the
// supports, EN 1995-1-1 6.1.5, 6.1.6, 6.1.7 and 6.3.3, over the envelopes of the analysis.
#include <algorithm>
#include <cmath>

#include "calc/design/design.h"

namespace tovran {

namespace {
constexpr float kMomentFloor = 0.0001f;  // kNm: below this a station has no bending stress
constexpr float kShearFloor = 0.00001f;  // kN
constexpr float kReactionFloor = 0.001f;  // kN
constexpr float kBearingStressFloor = 0.001f;  // N/mm2

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// Stations 1..count that exist in both arrays.
int usable_count(int count, std::size_t a, std::size_t b) {
    const auto n = static_cast<int>(std::min(a, b)) - 1;
    return std::max(0, std::min(count, n));
}
}  // namespace

GoverningStation Governing_bending(std::span<const float> moment, std::span<const float> x, int count,
                                   float wyy, float fm_y_d) {
    GoverningStation g;
    // Without a section modulus or a strength there is no stress to compare (a refused input).
    if (!(wyy > 0) || !(fm_y_d > 0)) return g;
    const int n = usable_count(count, moment.size(), x.size());
    for (int k = 1; k <= n; ++k) {
        const float m_abs = std::fabs(moment[at(k)]);
        if (m_abs < kMomentFloor) continue;  // stress and utilisation 0: never replaces
        const auto sigma = static_cast<float>(m_abs * 1.0e6 / wyy);
        const float uf = sigma / fm_y_d;
        if (uf > g.uf) g = {uf, sigma, m_abs, x[at(k)]};
    }
    return g;
}

GoverningStation Governing_shear(std::span<const float> shear, std::span<const float> x, int count,
                                 float shear_area, float fv_d) {
    GoverningStation g;
    if (!(shear_area > 0) || !(fv_d > 0)) return g;
    const int n = usable_count(count, shear.size(), x.size());
    for (int k = 1; k <= n; ++k) {
        const float v = shear[at(k)];
        if (std::fabs(v) < kShearFloor) continue;
        // Rectangular shear stress distribution: tau_max = 1.5 V / A.
        const auto tau = static_cast<float>(std::fabs(1.5 * v) * 1000.0 / shear_area);
        const float uf = tau / fv_d;
        if (uf > g.uf) g = {uf, tau, v, x[at(k)]};
    }
    return g;
}

const GoverningStation& Governing_side(const GoverningStation& pos, const GoverningStation& neg) {
    return neg.uf > pos.uf ? neg : pos;
}

BucklingUtilisation Span_buckling_utilisation(std::span<const float> moment_min, std::span<const float> x,
                                              int count, std::optional<CantileverSupportMoment> cantilever,
                                              float wyy, float fm_y_d, float kcrit) {
    BucklingUtilisation u;
    const double capacity = static_cast<double>(fm_y_d) * kcrit;
    if (!(wyy > 0) || !(capacity > 0)) return u;
    if (cantilever) {
        // The hogging moment over the support of a cantilever puts its bottom edge in compression.
        const auto sigma = static_cast<float>(std::fabs(cantilever->moment) * 1.0e6 / wyy);
        u = {static_cast<float>(sigma / capacity), sigma, cantilever->x};
    }
    const int n = usable_count(count, moment_min.size(), x.size());
    for (int k = 3; k <= n; ++k) {
        const float m_abs = std::fabs(moment_min[at(k)]);
        float sigma = 0, uf = 0;
        if (m_abs >= kMomentFloor) {
            sigma = static_cast<float>(m_abs * 1.0e6 / wyy);
            uf = static_cast<float>(sigma / capacity);
        }
        if (!(uf < u.uf)) u = {uf, sigma, x[at(k)]};
    }
    return u;
}

std::vector<SpanCheck> Check_spans(const SpanCheckInput& in) {
    std::vector<SpanCheck> out;
    const auto spans = static_cast<int>(in.spans.size());
    for (int s = 1; s <= spans; ++s) {
        const SpanEnvelope& e = in.spans[at(s - 1)];
        SpanCheck c;
        c.bending_pos = Governing_bending(e.moment_max, e.x, e.count, in.wyy, in.fm_y_d);
        c.bending_neg = Governing_bending(e.moment_min, e.x, e.count, in.wyy, in.fm_y_d);
        c.shear = Governing_side(Governing_shear(e.shear_max, e.x, e.count, in.shear_area, in.fv_d),
                                 Governing_shear(e.shear_min, e.x, e.count, in.shear_area, in.fv_d));
        if (in.ltb_check && at(s - 1) < in.kcrit.size()) {
            // A free end makes its span a cantilever: the hogging moment over its support
            // (station 2 of the first span, station 1 of the last span) compresses the bottom edge.
            std::optional<CantileverSupportMoment> cantilever;
            auto station = [&](std::size_t k) -> std::optional<CantileverSupportMoment> {
                if (k < e.moment_max.size() && k < e.x.size()) return CantileverSupportMoment{e.moment_max[k], e.x[k]};
                return std::nullopt;
            };
            if (s == 1 && in.first_node_free) cantilever = station(2);
            if (s == spans && in.last_node_free) cantilever = station(1);
            c.ltb = Span_buckling_utilisation(e.moment_min, e.x, e.count, cantilever, in.wyy, in.fm_y_d,
                                              in.kcrit[at(s - 1)]);
        }
        out.push_back(c);
    }
    return out;
}

BearingResult Bearing_check(float reaction, float bearing_length, float b, float fc90_d, float kc90) {
    BearingResult r;
    const double capacity = static_cast<double>(fc90_d) * kc90;
    r.resistance = static_cast<float>(capacity);
    if (reaction <= kReactionFloor) {
        r.stress = kBearingStressFloor;  // no pressure on the support (no load, or uplift only)
    } else {
        if (!(bearing_length > 0) || !(b > 0)) return r;  // no bearing area: nothing to compute
        r.stress = static_cast<float>(static_cast<double>(reaction) * 1000.0 / (static_cast<double>(bearing_length) * b));
    }
    if (!(capacity > 0)) return r;  // kc,90 or fc,90,d not positive: no utilisation
    r.uf = static_cast<float>(r.stress / capacity);
    r.computed = true;
    return r;
}

Support Node_support(int n, int node_count, Support start, Support end) {
    if (n == 1) return start;
    if (n == node_count) return end;
    return Support::Simple;
}

bool Bearing_checked(Support kind) { return kind != Support::Free && kind != Support::Fixed; }

std::vector<SupportCheck> Check_supports(const SupportBearingInput& in) {
    std::vector<SupportCheck> out;
    const auto nodes = static_cast<int>(in.nodes.size());
    for (int n = 1; n <= nodes; ++n) {
        SupportCheck c;
        c.kind = Node_support(n, nodes, in.start, in.end);
        if (Bearing_checked(c.kind)) {
            // The reaction envelope counts the supported nodes only: with a free first node, node n
            // is the (n - 1)-th supported node.
            const int supported = in.start == Support::Free ? n - 1 : n;
            const float r = supported >= 1 && at(supported) <= in.reaction_max.size()
                                ? in.reaction_max[at(supported - 1)]
                                : 0.0f;
            const NodeBearing& node = in.nodes[at(n - 1)];
            c.bearing = Bearing_check(r, node.bearing_length, in.b, in.fc90_d, node.kc90);
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace tovran

namespace tovran {

std::optional<NonFiniteCheck> First_non_finite_check(const std::vector<SpanCheck>& spans,
                                                     const std::vector<SupportCheck>& supports) {
    using Q = CheckQuantity;
    auto bad = [](float v) { return !std::isfinite(v); };
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const SpanCheck& c = spans[i];
        const int s = static_cast<int>(i) + 1;
        for (const GoverningStation* g : {&c.bending_pos, &c.bending_neg}) {
            if (bad(g->stress) || bad(g->force)) return NonFiniteCheck{Q::BendingStress, s};
            if (bad(g->uf)) return NonFiniteCheck{Q::BendingUtilisation, s};
        }
        if (bad(c.shear.stress) || bad(c.shear.force)) return NonFiniteCheck{Q::ShearStress, s};
        if (bad(c.shear.uf)) return NonFiniteCheck{Q::ShearUtilisation, s};
        if (c.ltb && bad(c.ltb->sigma)) return NonFiniteCheck{Q::BucklingStress, s};
        if (c.ltb && bad(c.ltb->uf)) return NonFiniteCheck{Q::BucklingUtilisation, s};
    }
    for (std::size_t i = 0; i < supports.size(); ++i) {
        const auto& b = supports[i].bearing;
        const int n = static_cast<int>(i) + 1;
        if (b && bad(b->stress)) return NonFiniteCheck{Q::BearingStress, n};
        if (b && bad(b->resistance)) return NonFiniteCheck{Q::BearingResistance, n};
        if (b && b->computed && bad(b->uf)) return NonFiniteCheck{Q::BearingUtilisation, n};
    }
    return std::nullopt;
}

}  // namespace tovran
