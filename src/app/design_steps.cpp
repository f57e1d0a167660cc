/*
 * Implements the design steps of the recalculation against the single project model. Most steps
 * take a DesignInput snapshot of the model, call a design computation, and write the result back
 * into the model's fields. Where a computation returns no value, the model's current value is
 * kept. The span and support checks are split into a gather step and a store step, so results can
 * be computed without writing them. Model arrays are indexed by span or node from 1, while result
 * vectors are indexed from 0.
 */
#include "app/design_steps.h"

#include <algorithm>

#include "model/model.h"
#include "windows/design/design_display.h"

namespace tovran {

namespace {

// Every caller passes a nonnegative index.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Loops over spans stay inside the arrays: a negative count gives no spans, and a larger count
// gives kMaxSpans.
int spans_in_use(const Model& m) { return std::clamp<int>(m.span_count, 0, kMaxSpans); }

// The position in the standard list that the model keeps for the beam type.
int section_index_of(BeamType t, const Model& m) {
    switch (t) {
        case BeamType::Sawn: return m.sawn_section_index;
        case BeamType::Glulam: return m.glulam_section_index;
        case BeamType::Kbeam: return m.kbeam_section_index;
        case BeamType::Lvl: return m.kerto_section_index;
        case BeamType::IJoist: return m.ranti_section_index;
        case BeamType::Unknown: break;
    }
    return -1;
}

// The material record the model holds (of this recalculation, or kept from an earlier one).
MaterialRow material_in_model(const Model& m) {
    return {m.fm_k,  m.ft0_k,   m.ft90_k,   m.fc0_k,  m.fc90_k, m.fv_k, m.fv_k_2,
            m.e0_05, m.e0_mean, m.e90_mean, m.g_mean, m.rho_k,  ""};
}

}  // namespace

DesignInput Design_input_from_model() {
    const Model& m = model();
    DesignInput in;
    in.beam_type = m.beam_type;
    in.sawn_class_index = m.sawn_class_index;
    in.glulam_class_index = m.glulam_class_index;
    in.section_shape = m.section_shape;
    in.standard_section = m.standard_section == kTrue;
    in.section_index = section_index_of(in.beam_type, m);
    in.b = m.section_b;
    in.h = m.section_h;
    in.d = m.section_d;
    in.load_duration_class = m.load_duration_class;
    in.service_class = m.service_class;
    in.ksys = m.ksys;
    in.annex = m.annex_code;
    in.gamma_m_user = m.gamma_m_user;
    in.kcr_user = m.kcr_user;
    in.span_count = spans_in_use(m);
    // Only kFalse means the check is on; any other value turns it off.
    in.ltb_check = m.ltb_check_off == kFalse;
    in.load_at_tension_edge = m.ltb_load_at_tension_edge != 0;
    // buckling[0] holds span 1, one entry for each span in use.
    for (int s = 1; s <= in.span_count; ++s) in.buckling.push_back({m.ltb_brace_spacing[at(s)], m.ltb_lef_factor[at(s)]});
    return in;
}

DesignValues Design_values_in_model() {
    const Model& m = model();
    DesignValues v;
    v.kcr = m.kcr;
    v.kmod = m.kmod;
    v.kh = m.kh;
    v.gamma_m_annex = m.gamma_m_annex;
    v.gamma_m = m.gamma_m;
    v.b = m.section_b;
    v.h = m.section_h;
    v.material = material_in_model(m);
    v.strength_class_name = m.strength_class_name.str();
    // Trailing blanks are trimmed, so "C24   " becomes "C24". A name made only of blanks becomes
    // empty, because npos + 1 wraps to 0.
    v.strength_class_name.erase(v.strength_class_name.find_last_not_of(' ') + 1);
    v.strengths = {m.fm_y_d, m.fv_d, m.fc90_d};
    v.section = {m.section_iyy, m.section_wyy, m.section_area, m.section_shear_area};
    // Span 1's self weight stands for all spans, since Compute_design_strengths gives every span
    // in use the same value.
    v.self_weight = m.self_weight_load[1];
    // While the check is off, the buckling list stays empty.
    if (m.ltb_check_off == kFalse)
        for (int s = 1; s <= spans_in_use(m); ++s)
            v.buckling.push_back({m.ltb_lef[at(s)], {m.ltb_sigma_crit[at(s)], m.ltb_lambda_rel[at(s)], m.ltb_kcrit[at(s)]}});
    return v;
}

std::optional<CatalogueMessage> Design_input_refusal() {
    return Design_refusal(Design_input_from_model(), Ui_norwegian());
}

void Set_kcr() {
    Model& m = model();
    const DesignInput in = Design_input_from_model();
    // If no kcr is found for the choice and beam type, the model's current kcr stays.
    m.kcr = Kcr_for(in.annex, in.beam_type).value_or(m.kcr);
}

void Set_kmod() {
    Model& m = model();
    m.kmod = Kmod_for(m.load_duration_class, m.service_class).value_or(m.kmod);
}

void Set_gamma_m() {
    Model& m = model();
    const DesignInput in = Design_input_from_model();
    m.gamma_m_annex = Gamma_m_for(in.annex, in.beam_type).value_or(m.gamma_m_annex);
}

void Set_section_from_list() {
    Model& m = model();
    const DesignInput in = Design_input_from_model();
    // A null section (outside the list or an unknown type) leaves section_b and section_h as they
    // were.
    if (const SectionSize* size = Standard_section(in.beam_type, in.section_index)) {
        m.section_b = size->b;
        m.section_h = size->h;
    }
}

void Set_material_properties() {
    Model& m = model();
    const DesignInput in = Design_input_from_model();
    const MaterialRow* r = Material_row_for(in.beam_type, in.sawn_class_index, in.glulam_class_index);
    if (!r) return;  // the I-joist or a grade outside its list: the record stays as it was
    // A record whose name starts with '\0' keeps the previous strength class name; the strength
    // values are still copied.
    if (r->name[0] != '\0') m.strength_class_name = r->name;
    m.fm_k = r->fm_k;
    m.ft0_k = r->ft0_k;
    m.ft90_k = r->ft90_k;
    m.fc0_k = r->fc0_k;
    m.fc90_k = r->fc90_k;
    m.fv_k = r->fv_k;
    m.fv_k_2 = r->fv_k_2;
    m.e0_05 = r->e0_05;
    m.e0_mean = r->e0_mean;
    m.e90_mean = r->e90_mean;
    m.g_mean = r->g_mean;
    m.rho_k = r->rho_k;
}

void Set_kh() {
    Model& m = model();
    const DesignInput in = Design_input_from_model();
    m.kh = Kh_for(in.beam_type, in.section_shape, m.section_h).value_or(m.kh);
}

void Compute_design_strengths() {
    Model& m = model();
    const DesignInput in = Design_input_from_model();
    // The strengths use the material record now in the model, so Set_material_properties must run
    // first.
    const DesignStrengths d = Design_strengths(material_in_model(m), in.annex, m.kmod, m.ksys, m.kh, m.gamma_m);
    m.fm_y_d = d.fm_y_d;
    m.fv_d = d.fv_d;
    m.fc90_d = d.fc90_d;
    // The strengths are shown before the section step, so they are displayed even when the shape
    // is unknown.
    Show_design_strengths();
    // An unknown shape leaves the section values of the previous recalculation.
    const auto p = Section_properties(in.section_shape, m.section_b, m.section_h, m.section_d, m.kcr);
    if (!p) return;
    m.section_iyy = p->iyy;
    m.section_wyy = p->wyy;
    m.section_area = p->area;
    m.section_shear_area = p->shear_area;
    const float w = Self_weight_per_metre(m.rho_k, p->area);
    // Every span in use gets the same weight per metre; slots past span_count keep their old
    // values.
    for (int s = 1; s <= in.span_count; ++s) m.self_weight_load[at(s)] = w;
}

void Compute_effective_lengths() {
    Model& m = model();
    const DesignInput in = Design_input_from_model();
    const auto spans = Lateral_buckling(in.buckling, in.load_at_tension_edge, m.section_b, m.section_h, m.e0_05, m.fm_k);
    // Result s - 1 goes to model slot s. For example, spans[0] fills the arrays at index 1.
    for (int s = 1; s <= static_cast<int>(spans.size()); ++s) {
        const SpanBuckling& r = spans[at(s - 1)];
        m.ltb_lef[at(s)] = r.lef;
        m.ltb_sigma_crit[at(s)] = r.factors.sigma_crit;
        m.ltb_lambda_rel[at(s)] = r.factors.lambda_rel;
        m.ltb_kcrit[at(s)] = r.factors.kcrit;
    }
    Show_effective_lengths();
    Show_buckling_factors();
}

std::vector<SpanCheck> Span_checks_from_model() {
    const Model& m = model();
    const int spans = spans_in_use(m);
    SpanCheckInput in;
    for (int s = 1; s <= spans; ++s) {
        const auto i = at(s);
        in.spans.push_back({m.points_per_span[i], m.point_x[i], m.env_moment_max[i], m.env_moment_min[i],
                            m.env_shear_max[i], m.env_shear_min[i]});
        // kcrit is gathered even when the check is off; the check input decides whether it is
        // used.
        in.kcrit.push_back(m.ltb_kcrit[i]);
    }
    in.wyy = m.section_wyy;
    in.shear_area = m.section_shear_area;
    in.fm_y_d = m.fm_y_d;
    in.fv_d = m.fv_d;
    in.ltb_check = m.ltb_check_off == kFalse;
    // The first node is support 1 and the last is spans + 1. For example, three spans end at node
    // 4, and zero spans read node 1 for both ends.
    in.first_node_free = m.support_code[1] == Support::Free;
    in.last_node_free = m.support_code[at(spans + 1)] == Support::Free;
    return Check_spans(in);
}

void Store_span_checks(const std::vector<SpanCheck>& results) {
    Model& m = model();
    for (int s = 1; s <= static_cast<int>(results.size()); ++s) {
        const auto i = at(s);
        const SpanCheck& r = results[at(s - 1)];
        // Result s - 1 fills span s's bending, shear and position fields, with positive and
        // negative bending stored separately.
        m.uf_bending_pos[i] = r.bending_pos.uf;
        m.sigma_m_pos[i] = r.bending_pos.stress;
        m.max_moment_pos[i] = r.bending_pos.force;
        m.x_uf_bending_pos[i] = r.bending_pos.x;
        m.uf_bending_neg[i] = r.bending_neg.uf;
        m.sigma_m_neg[i] = r.bending_neg.stress;
        m.max_moment_neg[i] = r.bending_neg.force;
        m.x_uf_bending_neg[i] = r.bending_neg.x;
        m.uf_shear[i] = r.shear.uf;
        m.tau_max[i] = r.shear.stress;
        m.max_shear[i] = r.shear.force;
        m.x_uf_shear[i] = r.shear.x;
        // While the buckling check is off its results keep their values.
        if (r.ltb) {
            m.uf_ltb[i] = r.ltb->uf;
            m.sigma_m_ltb[i] = r.ltb->sigma;
        }
    }
    Show_span_checks();
}

void Check_span_utilisation() { Store_span_checks(Span_checks_from_model()); }

std::vector<SupportCheck> Support_checks_from_model() {
    const Model& m = model();
    SupportBearingInput in;
    in.start = m.start_support_code;
    in.end = m.end_support_code;
    // The node count is clamped like the span count, so nodes[0] is node 1.
    for (int n = 1; n <= std::clamp<int>(m.node_count, 0, kMaxNodes); ++n)
        in.nodes.push_back({m.bearing_length[at(n)], m.kc90[at(n)]});
    // Element 0 is dropped so that reaction_max[0] lines up with node 1, as in the node list.
    in.reaction_max.assign(m.env_reaction_force_max.begin() + 1, m.env_reaction_force_max.end());
    in.b = m.section_b;
    in.fc90_d = m.fc90_d;
    return Check_supports(in);
}

void Store_support_checks(const std::vector<SupportCheck>& results) {
    Model& m = model();
    for (int n = 1; n <= static_cast<int>(results.size()); ++n) {
        // Free and fixed ends have no bearing check; their results keep their values.
        if (const auto& b = results[at(n - 1)].bearing) {
            // Result n - 1 goes to node n.
            m.bearing_stress[at(n)] = b->stress;
            m.uf_bearing[at(n)] = b->uf;
        }
    }
    Show_support_bearing();
}

void Check_support_bearing() { Store_support_checks(Support_checks_from_model()); }

}  // namespace tovran
