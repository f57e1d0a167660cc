// The span and bearing checks of a recalculation, over the envelopes of the analysis.
#include <algorithm>

#include "calc/design/design.h"
#include "windows/design/design_display.h"
#include "model/model.h"

namespace tovran {

namespace {
std::size_t at(int i) { return static_cast<std::size_t>(i); }
}  // namespace

void Check_span_utilisation() {
    auto& m = model();
    const int spans = std::clamp<int>(m.span_count, 0, 5);
    for (int s = 1; s <= spans; ++s) {
        const auto i = at(s);
        const int count = m.points_per_span[i];
        const std::span<const float> x(m.point_x[i]);

        const GoverningStation pos = Governing_bending(m.env_moment_max[i], x, count, m.section_wyy, m.fm_y_d);
        const GoverningStation neg = Governing_bending(m.env_moment_min[i], x, count, m.section_wyy, m.fm_y_d);
        m.uf_bending_pos[i] = pos.uf;
        m.sigma_m_pos[i] = pos.stress;
        m.max_moment_pos[i] = pos.force;
        m.x_uf_bending_pos[i] = pos.x;
        m.uf_bending_neg[i] = neg.uf;
        m.sigma_m_neg[i] = neg.stress;
        m.max_moment_neg[i] = neg.force;
        m.x_uf_bending_neg[i] = neg.x;

        const GoverningStation shear_pos =
            Governing_shear(m.env_shear_max[i], x, count, m.section_shear_area, m.fv_d);
        const GoverningStation shear_neg =
            Governing_shear(m.env_shear_min[i], x, count, m.section_shear_area, m.fv_d);
        const GoverningStation& shear = Governing_side(shear_pos, shear_neg);
        m.uf_shear[i] = shear.uf;
        m.tau_max[i] = shear.stress;
        m.max_shear[i] = shear.force;
        m.x_uf_shear[i] = shear.x;
    }

    if (m.ltb_check_off == 0) {
        for (int s = 1; s <= spans; ++s) {
            const auto i = at(s);
            // A free end makes its span a cantilever: the hogging moment over its support
            // (station 2 of span 1, station 1 of the last span) compresses the bottom edge.
            std::optional<float> cantilever;
            if (s == 1 && m.support_code[1] == "F") cantilever = m.env_moment_max[1][2];
            if (s == spans && m.support_code[at(spans + 1)] == "F") cantilever = m.env_moment_max[i][1];
            const BucklingUtilisation u = Span_buckling_utilisation(m.env_moment_min[i], m.points_per_span[i],
                                                                    cantilever, m.section_wyy, m.fm_y_d,
                                                                    m.ltb_kcrit[i]);
            m.uf_ltb[i] = u.uf;
            m.sigma_m_ltb[i] = u.sigma;
        }
    }
    Show_span_checks();
}

void Check_support_bearing() {
    auto& m = model();
    const int nodes = std::clamp<int>(m.node_count, 0, 6);
    const bool first_free = m.start_support_code == "F";
    for (int n = 1; n <= nodes; ++n) {
        const FixedText<1> code = n == 1 ? m.start_support_code : n == nodes ? m.end_support_code : "R";
        if (code == "F" || code == "I") continue;
        // The reaction envelope counts the supported nodes only: with a free first node, node n
        // is the (n - 1)-th supported node.
        const float r = m.env_reaction_force_max[at(first_free ? n - 1 : n)];
        const BearingResult b = Bearing_check(r, m.bearing_length[at(n)], m.section_b, m.fc90_d, m.kc90[at(n)]);
        m.bearing_stress[at(n)] = b.stress;
        m.uf_bearing[at(n)] = b.uf;
    }
    Show_support_bearing();
}

}  // namespace tovran
