/*
 * Runs one recalculation in three steps. Gather_run_input copies the model and the read load
 * tables into a RunInput snapshot. Compute_run turns that snapshot into a RunResults whose RunStop
 * says how far the run got. Show_run then writes into the model and the windows only the stages
 * that stop allows, so every refusal and overflow is found before anything is stored or drawn. The
 * helpers word the stop messages, move design values and check results between the model's 1-based
 * arrays and the calculation's 0-based vectors, and keep one stop message from being shown twice
 * for an unchanged project.
 */
#include "app/recalc_run.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <tuple>

#include "app/analysis_handover.h"
#include "app/recalc.h"
#include "calc/analysis/scratch_files.h"
#include "calc/analysis/combination_rule.h"
#include "windows/loads/case_arrays.h"
#include "calc/records/defaults_record.h"
#include "model/errors.h"
#include "model/program.h"
#include "platform/format.h"
#include "windows/annex/annex_layout.h"
#include "windows/annex/setup_window.h"
#include "windows/design/design_display.h"
#include "windows/main/editing.h"
#include "windows/common/fields.h"
#include "windows/files/project_file.h"
#include "windows/loads/loads.h"
#include "windows/main/main_window.h"
#include "windows/main/new_project.h"
#include "windows/results/results_display.h"
#include "windows/texts/captions.h"
#include "windows/texts/message_boxes.h"

namespace tovran {

namespace {

using platform::Format;

// Indexes the model's 1-based arrays with an int loop counter; a negative i would wrap to a huge
// index, so callers only pass counters starting at 1.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The span count clamped into 0..kMaxSpans, so a stored count out of range can neither index past
// the span arrays nor run a loop backwards.
int spans_in_use(const CoreVars& m) { return std::clamp<int>(m.span_count, 0, kMaxSpans); }

// The position in the standard list that the project keeps for the beam type.
int section_index_of(BeamType t, const CoreVars& m) {
    // Each known beam type reads its own stored index, so switching type keeps each list's last
    // choice; Unknown falls through to -1.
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

// ---- Messages of the stops ----------------------------------------------------------------

// The message for a result beyond the numbers the program computes with, naming it.
std::string overflow_text(const std::string& eng, const std::string& nor, bool plural = false) {
    // Both language texts share one tail; plural only changes the English verb, e.g. "The design
    // strengths are beyond ...".
    return In_language(eng + (plural ? " are" : " is") +
                           " beyond the range of numbers the program can compute with. Check the loads, "
                           "the span lengths and the section; no results are shown.",
                       nor +
                           " er utenfor tallområdet programmet kan regne med. Kontroller lastene, "
                           "spennviddene og tverrsnittet; ingen resultater vises.");
}

std::string overflow_message(const NonFiniteResult& r, const CoreVars& project) {
    // Span-based quantities use the result's index as it stands; only the two reaction quantities
    // use the shifted node number below.
    const std::string n = std::to_string(r.index);
    // A support is given by its position among the supported nodes.
    const int node_number = project.support_code[1] == Support::Free ? r.index + 1 : r.index;
    const std::string node = std::to_string(node_number);
    switch (r.quantity) {
        case ResultQuantity::Shear: return overflow_text("The shear force in span " + n, "Skjærkraften i felt " + n);
        case ResultQuantity::Moment:
            return overflow_text("The bending moment in span " + n, "Bøyemomentet i felt " + n);
        case ResultQuantity::Deflection:
            return overflow_text("The deflection in span " + n, "Nedbøyningen i felt " + n);
        case ResultQuantity::ReactionForce:
            return overflow_text("The support reaction at support " + node, "Opplagerkraften ved opplegg " + node);
        case ResultQuantity::ReactionMoment:
            return overflow_text("The fixing moment at support " + node, "Innspenningsmomentet ved opplegg " + node);
    }
    return overflow_text("A result", "Et resultat");
}

// The check's index names a span for the span quantities and a support for the bearing ones; both
// strings are built once and the switch picks the pair.
std::string overflow_message(const NonFiniteCheck& c) {
    const std::string n = std::to_string(c.index);
    const std::string span = " in span " + n, felt = " i felt " + n;
    const std::string support = " at support " + n, opplegg = " ved opplegg " + n;
    switch (c.quantity) {
        case CheckQuantity::BendingStress: return overflow_text("The bending stress" + span, "Bøyespenningen" + felt);
        case CheckQuantity::BendingUtilisation:
            return overflow_text("The bending utilisation" + span, "Utnyttelsen i bøyning" + felt);
        case CheckQuantity::ShearStress: return overflow_text("The shear stress" + span, "Skjærspenningen" + felt);
        case CheckQuantity::ShearUtilisation:
            return overflow_text("The shear utilisation" + span, "Utnyttelsen i skjær" + felt);
        case CheckQuantity::BucklingStress:
            return overflow_text("The bending stress for lateral buckling" + span, "Bøyespenningen for vipping" + felt);
        case CheckQuantity::BucklingUtilisation:
            return overflow_text("The lateral buckling utilisation" + span, "Utnyttelsen for vipping" + felt);
        case CheckQuantity::BearingStress:
            return overflow_text("The bearing stress" + support, "Trykkspenningen" + opplegg);
        case CheckQuantity::BearingResistance:
            // Only kc90 can take it there: fc,90,d has been found finite before the checks.
            return In_language("kc90" + support + " is too large: kc90 x fc,90,d is beyond the range of numbers the "
                                   "program can compute with. Enter a smaller kc90" + support +
                                   "; no results are shown.",
                               "kc90" + opplegg + " er for stor: kc90 x fc,90,d er utenfor tallområdet programmet "
                                   "kan regne med. Skriv inn en mindre kc90" + opplegg + "; ingen resultater vises.");
        case CheckQuantity::BearingUtilisation:
            return overflow_text("The bearing utilisation" + support, "Utnyttelsen i trykk" + opplegg);
    }
    return overflow_text("A result", "Et resultat");
}

// True for an empty list; any NaN or infinity makes it false.
bool all_finite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// The section properties, the self weight and the design strengths: whether one is no finite
// number, with the message for the last two (an empty one for the section, whose message the
// design window words).
std::optional<std::string> design_overflow(const DesignValues& v) {
    const SectionProperties& s = v.section;
    // An empty string, not nullopt, marks the section case; Show_run replaces it with the design
    // window's own wording, and the checks stop at the first group that fails, in this order.
    if (!all_finite({s.iyy, s.wyy, s.area, s.shear_area})) return std::string();
    if (!all_finite({v.self_weight})) return overflow_text("The self weight", "Egenvekten");
    if (!all_finite({v.strengths.fm_y_d, v.strengths.fv_d, v.strengths.fc90_d}))
        return overflow_text("The design strengths", "De dimensjonerende fasthetene", true);
    return std::nullopt;
}

// The user's material factor, crack factor and load factors as the Setup window judges them.
std::optional<std::string> refused_user_factor_message(const CoreVars& project) {
    // Refused_user_factor gives the refused field's key; the field names fall back to that key
    // when Setup has no caption for it.
    const auto refused = Refused_user_factor(project);
    if (!refused) return std::nullopt;
    const std::string eng = Setup_field_name(*refused, true).value_or(*refused);
    const std::string nor = Setup_field_name(*refused, false).value_or(*refused);
    // The material factor and the crack factor share the 0.001 limit and differ only in the
    // English lead-in; every other refused key is taken as a load factor with the 0.01 limit.
    if (*refused == "gamma_m_user")
        return In_language("The material factor " + eng + " in the Setup window must be greater than 0.001.",
                           "Materialfaktoren " + nor + " i Setup-vinduet må være større enn 0,001.");
    if (*refused == "kcr_user")
        return In_language(eng + " in the Setup window must be greater than 0.001.",
                           nor + " i Setup-vinduet må være større enn 0,001.");
    return In_language("The load factor " + eng + " in the Setup window must be greater than 0.01.",
                       "Lastfaktoren " + nor + " i Setup-vinduet må være større enn 0,01.");
}

// ---- Gather ---------------------------------------------------------------------------------

// The typed b and h fields as numbers, in order, up to the first that is none.
TypedSection read_typed_section() {
    // The two fields are read in order through one tuple list, each writing its own optional in t.
    MainWindowUi& ui = main_ui();
    TypedSection t;
    for (auto [field, target, eng, nor] :
         {std::tuple{&ui.Txt_b1, &t.b, "The width b", "Bredden b"},
          std::tuple{&ui.Txt_h1, &t.h, "The depth h", "Høyden h"}}) {
        const std::string& text = field->text();
        // Parse_number_copy throws RuntimeError on text that is no number; the throw leaves that
        // field's optional empty.
        try {
            *target = Parse_number_copy(text);
        } catch (const RuntimeError&) {
            // The message quotes the text exactly as typed, e.g. a b field holding "12x" gives
            // "The width b \"12x\" is not a number."
            t.refused_text = In_language(std::string(eng) + " \"" + text + "\" is not a number.",
                                         std::string(nor) + " \"" + text + "\" er ikke et tall.");
            // A failed b ends the loop, so h stays empty and only the first bad field is reported.
            break;
        }
    }
    return t;
}

// ---- Show -----------------------------------------------------------------------------------

// A run that cannot finish shows no results and ends the loading state.
void stop_run() {
    // Case results, combinations, envelopes and views are all cleared, and results are marked
    // invalid, so no half-formed result stays on show after a stop.
    Clear_case_results();
    Clear_combination_results();
    Clear_envelopes();
    Clear_result_views();
    Invalidate_results();
    model().loading_in_progress = kFalse;
}

// Clearing both the text and the project bytes makes the next stop message show even when it
// matches the last one.
void Forget_stop_told() {
    RecalculationState& state = program().recalculation;
    state.stop_told.clear();
    state.stop_told_for.clear();
}

// A stop is told once: the same message for the same project is not told again when the run
// repeats (the user leaves another field without changing it).
void show_stop_message(const std::string& text) {
    RecalculationState& state = program().recalculation;
    // The project record stands for "the same project": any change in it makes the same message
    // news again.
    std::vector<std::uint8_t> project = Project_record_on_show();
    // Repeat only when both the text and the project record match the last stop told; otherwise
    // remember this pair and show the box.
    if (text == state.stop_told && project == state.stop_told_for) return;
    state.stop_told = text;
    state.stop_told_for = std::move(project);
    platform::MsgBox(text, platform::kMsgExclamation, In_language("Design calculation", "Beregning"));
}

void show_captions(const Model& m) {
    // Any language other than English gets the Norwegian captions.
    if (m.ui_language == Language::English) {
        Set_main_captions_eng();
        Set_design_captions_eng();
    } else {
        Set_main_captions_nor();
        Set_design_captions_nor();
    }
    Set_window_caption();
    // An annex code matching none of the four shows no annex controls and leaves those already on
    // show as they are.
    if (m.annex_code == Annex::Norway)
        Show_annex_controls_norway();
    else if (m.annex_code == Annex::Sweden)
        Show_annex_controls_sweden();
    else if (m.annex_code == Annex::Recommended)
        Show_annex_controls_eurocode();
    else if (m.annex_code == Annex::User)
        Show_annex_controls_user();
}

void show_factor_labels(const Model& m) {
    MainWindowUi& ui = main_ui();
    // The "0.00 " formats carry a trailing space inside the format string, while ksys and kh use
    // "0.00" without one.
    ui.Lbl_kmod2.set_caption(Format(m.kmod, "0.00 "));
    ui.Lbl_kdef2.set_caption(Format(m.kdef, "0.00 "));
    ui.Lbl_psi2_sls_1_val.set_caption(Format(m.psi2_q1_sls, "0.00 "));
    ui.Lbl_psi0_sls_2_val.set_caption(Format(m.psi0_q2_sls, "0.00 "));
    ui.Lbl_psi2_sls_2_val.set_caption(Format(m.psi2_q2_sls, "0.00 "));
    ui.Lbl_ksy2.set_caption(Format(m.ksys, "0.00"));
    ui.Lbl_klima_2.set_caption(std::to_string(m.service_class));
    ui.Lbl_gamma2.set_caption(Format(m.gamma_m, "0.00 "));
}

void keep_material(const DesignValues& v, Model& m) {
    // A grade without a name of its own leaves the name of the last one.
    std::string held = m.strength_class_name.str();
    held.erase(held.find_last_not_of(' ') + 1);
    // The model's name is only written when the trimmed texts differ.
    if (v.strength_class_name != held) m.strength_class_name = v.strength_class_name;
    const MaterialRow& r = v.material;
    // The characteristic strengths, stiffnesses and density are always copied, whatever the name
    // did.
    m.fm_k = r.fm_k;
    m.ft0_k = r.ft0_k;
    m.ft90_k = r.ft90_k;
    m.fc0_k = r.fc0_k;
    m.fc90_k = r.fc90_k;
    m.fv_k = r.fv_k;
    m.fv_k_2 = r.fv_k_2;
    m.e0_05 = r.e0_05;
    m.e0_mean = r.e0_mean;
    m.e90_mean = r.e90_mean;
    m.g_mean = r.g_mean;
    m.rho_k = r.rho_k;
}

// The material, kh, the strengths, the section properties and the self weight; the section
// values of an unknown shape stay as they were.
void keep_strengths_and_section(const DesignValues& v, Model& m) {
    // Material, kh and design strengths are kept even when the section was not formed; only the
    // section values and self weight depend on section_formed.
    keep_material(v, m);
    m.kh = v.kh;
    m.fm_y_d = v.strengths.fm_y_d;
    m.fv_d = v.strengths.fv_d;
    m.fc90_d = v.strengths.fc90_d;
    if (!v.section_formed) return;
    m.section_iyy = v.section.iyy;
    m.section_wyy = v.section.wyy;
    m.section_area = v.section.area;
    m.section_shear_area = v.section.shear_area;
    // One self weight for every span in use, the same value that Design_values_of reads back from
    // span 1.
    for (int s = 1; s <= spans_in_use(m); ++s) m.self_weight_load[at(s)] = v.self_weight;
}

void keep_buckling(const DesignValues& v, Model& m) {
    // The buckling vector is 0-based and the model's arrays 1-based: entry s - 1 goes to span s.
    for (int s = 1; s <= static_cast<int>(v.buckling.size()); ++s) {
        const SpanBuckling& r = v.buckling[at(s - 1)];
        m.ltb_lef[at(s)] = r.lef;
        m.ltb_sigma_crit[at(s)] = r.factors.sigma_crit;
        m.ltb_lambda_rel[at(s)] = r.factors.lambda_rel;
        m.ltb_kcrit[at(s)] = r.factors.kcrit;
    }
}

SpanCheckInput span_check_input(const CoreVars& p, const StationTables& stations, const Envelopes& e,
                                 const DesignValues& v, const Arr<float, kMaxSpans>& kcrit) {
    SpanCheckInput in;
    const int spans = spans_in_use(p);
    // One entry per span in use, taking its station count and positions together with its four
    // envelopes.
    for (int s = 1; s <= spans; ++s) {
        const auto i = at(s);
        in.spans.push_back(
            {stations.counts[i], stations.x[i], e.moment_max[i], e.moment_min[i], e.shear_max[i], e.shear_min[i]});
        in.kcrit.push_back(kcrit[i]);
    }
    in.wyy = v.section.wyy;
    in.shear_area = v.section.shear_area;
    in.fm_y_d = v.strengths.fm_y_d;
    in.fv_d = v.strengths.fv_d;
    // The model stores "check off", so the buckling check runs when that flag is kFalse.
    in.ltb_check = p.ltb_check_off == kFalse;
    in.first_node_free = p.support_code[1] == Support::Free;
    // The last node is spans + 1, the support at the far end of the last span.
    in.last_node_free = p.support_code[at(spans + 1)] == Support::Free;
    return in;
}

template <class Reactions>
SupportBearingInput support_check_input(const CoreVars& p, const Reactions& reaction_max, float b, float fc90_d) {
    SupportBearingInput in;
    in.start = p.start_support_code;
    in.end = p.end_support_code;
    // One entry per node, clamped to kMaxNodes, pairing the bearing length with kc90.
    for (int n = 1; n <= std::clamp<int>(p.node_count, 0, kMaxNodes); ++n)
        in.nodes.push_back({p.bearing_length[at(n)], p.kc90[at(n)]});
    // Skips element 0 so the reactions line up with the 1-based nodes: vector entry 0 is node 1.
    in.reaction_max.assign(reaction_max.begin() + 1, reaction_max.end());
    in.b = b;
    in.fc90_d = fc90_d;
    return in;
}

}  // namespace

// ---- Design values and checks in and out of the model ----------------------------------------

DesignInput Design_input_of(const Model& m) {
    // Copies only the inputs the design step reads; the section index follows the current beam
    // type through section_index_of.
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
    // As in span_check_input, the check runs when the stored "off" flag is kFalse.
    in.ltb_check = m.ltb_check_off == kFalse;
    in.load_at_tension_edge = m.ltb_load_at_tension_edge != 0;
    // One brace spacing and lef factor pair per span in use, 0-based in the vector.
    for (int s = 1; s <= in.span_count; ++s)
        in.buckling.push_back({m.ltb_brace_spacing[at(s)], m.ltb_lef_factor[at(s)]});
    return in;
}

DesignValues Design_values_of(const Model& m) {
    DesignValues v;
    v.kcr = m.kcr;
    v.kmod = m.kmod;
    v.kh = m.kh;
    v.gamma_m_annex = m.gamma_m_annex;
    v.gamma_m = m.gamma_m;
    v.b = m.section_b;
    v.h = m.section_h;
    // The material row's trailing name field is left empty; the grade name is carried separately
    // in strength_class_name.
    v.material = {m.fm_k,  m.ft0_k,   m.ft90_k,   m.fc0_k,  m.fc90_k, m.fv_k, m.fv_k_2,
                  m.e0_05, m.e0_mean, m.e90_mean, m.g_mean, m.rho_k,  ""};
    v.strength_class_name = m.strength_class_name.str();
    // Trimmed of trailing blanks exactly as keep_material trims the held name, so the two compare
    // alike.
    v.strength_class_name.erase(v.strength_class_name.find_last_not_of(' ') + 1);
    v.strengths = {m.fm_y_d, m.fv_d, m.fc90_d};
    v.section = {m.section_iyy, m.section_wyy, m.section_area, m.section_shear_area};
    // All spans share one self weight, so span 1 stands for all.
    v.self_weight = m.self_weight_load[1];
    return v;
}

void Keep_design_values(const DesignValues& v, Model& m) {
    // The factors and section size are written here; everything else goes through the same helpers
    // Show_run uses, so both leave the model alike.
    m.kcr = v.kcr;
    m.kmod = v.kmod;
    m.gamma_m_annex = v.gamma_m_annex;
    m.gamma_m = v.gamma_m;
    m.section_b = v.b;
    m.section_h = v.h;
    keep_strengths_and_section(v, m);
    keep_buckling(v, m);
}

std::vector<SpanCheck> Span_checks_of(const Model& m) {
    // The model's stored envelopes are rebuilt into an Envelopes value so the same
    // span_check_input serves both a run and a reload.
    Envelopes e;
    e.shear_max = m.env_shear_max;
    e.shear_min = m.env_shear_min;
    e.moment_max = m.env_moment_max;
    e.moment_min = m.env_moment_min;
    // k_crit comes from the model as held, not from a fresh buckling calculation.
    return Check_spans(span_check_input(m, {m.points_per_span, m.point_x}, e, Design_values_of(m), m.ltb_kcrit));
}

std::vector<SupportCheck> Support_checks_of(const Model& m) {
    // Uses the model's section width and fc90_d, as Compute_run passes the run's b and strength.
    return Check_supports(support_check_input(m, m.env_reaction_force_max, m.section_b, m.fc90_d));
}

void Store_span_checks(const std::vector<SpanCheck>& results) {
    Model& m = model();
    // results[s - 1] belongs to span s, in the order span_check_input built them.
    for (int s = 1; s <= static_cast<int>(results.size()); ++s) {
        const auto i = at(s);
        const SpanCheck& r = results[at(s - 1)];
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
            m.x_uf_ltb[i] = r.ltb->x;
        }
    }
    // Shown only after every span is stored.
    Show_span_checks();
}

void Store_support_checks(const std::vector<SupportCheck>& results) {
    Model& m = model();
    for (int n = 1; n <= static_cast<int>(results.size()); ++n) {
        // Free and fixed ends have no bearing check; their results keep their values.
        if (const auto& b = results[at(n - 1)].bearing) {
            m.bearing_stress[at(n)] = b->stress;
            m.bearing_resistance[at(n)] = b->resistance;
            m.uf_bearing[at(n)] = b->uf;
        }
    }
    // Shown only after every node is stored.
    Show_support_bearing();
}

std::optional<std::string> Implausible_input(const CoreVars& m, float b, float h) {
    // Each value is judged as its field shows it (a width of 1e-40 shows as "0").
    auto positive = [](float v, const char* format) {
        // A value must still be positive after rounding to its field's format: a kc90 of 0.004
        // shown with "0.00" reads as 0 and is refused.
        const float shown = Value_as_shown(v, format);
        return std::isfinite(shown) && shown > 0;
    };
    // A circle needs only d; b and h are judged only for other shapes, h with the two-digit "00"
    // format.
    if (m.section_shape == SectionShape::Circle) {
        if (!positive(m.section_d, "0"))
            return In_language("The diameter d must be greater than 0.", "Diameteren d må være større enn 0.");
    } else {
        if (!positive(b, "0"))
            return In_language("The width b must be greater than 0.", "Bredden b må være større enn 0.");
        if (!positive(h, "00"))
            return In_language("The depth h must be greater than 0.", "Høyden h må være større enn 0.");
    }
    // At most six nodes are judged, whatever node_count says.
    for (int node = 1; node <= m.node_count && node <= 6; ++node) {
        const auto code = m.support_code[static_cast<std::size_t>(node)];
        // Free nodes carry no bearing, and a circular section has no bearing check, so both skip
        // the length and kc90 tests.
        if (code == Support::Free || m.section_shape == SectionShape::Circle) continue;
        std::string n = std::to_string(node);
        if (!positive(m.bearing_length[static_cast<std::size_t>(node)], "0"))
            return In_language("The bearing length at support " + n + " must be greater than 0.",
                               "Oppleggslengden ved opplegg " + n + " må være større enn 0.");
        if (!positive(m.kc90[static_cast<std::size_t>(node)], "0.00"))
            return In_language("kc90 at support " + n + " must be greater than 0.",
                               "kc90 ved opplegg " + n + " må være større enn 0.");
    }
    // Written as a negated range so a NaN ksys is refused too; 1.0 and 1.2 themselves pass.
    if (!(m.ksys >= 1.0f && m.ksys <= 1.2f))
        return In_language("ksys must lie between 1.0 and 1.2.", "ksys må ligge mellom 1,0 og 1,2.");
    // The buckling inputs are only judged while the check is on; at most five spans are looked at.
    if (m.ltb_check_off == kFalse) {
        for (int s = 1; s <= m.span_count && s <= 5; ++s) {
            auto i = static_cast<std::size_t>(s);
            std::string n = std::to_string(s);
            float l = m.ltb_brace_spacing[i];
            // More than 0.3 and at most this span's length; a NaN spacing fails the negated test.
            if (!(l > 0.3f && l <= m.span_length[i]))
                return In_language("The distance between lateral supports in span " + n +
                                       " must be more than 0.3 m and at most the span length.",
                                   "Avstanden mellom sidestøttene i felt " + n +
                                       " må være over 0,3 m og høyst feltlengden.");
            float f = m.ltb_lef_factor[i];
            // 0.2 and 2.0 themselves pass; a NaN factor is refused.
            if (!(f >= 0.2f && f <= 2.0f))
                return In_language("lef/l in span " + n + " must lie between 0.2 and 2.0.",
                                   "lef/l i felt " + n + " må ligge mellom 0,2 og 2,0.");
        }
    }
    return std::nullopt;
}

// ---- The three steps ---------------------------------------------------------------------------

RunInput Gather_run_input() {
    // Gather is the only step that writes to the model: it resets pending span inputs before
    // taking the snapshot.
    Model& m = model();
    // A span-length entry leaves the buckling input and the support table to be reset before a
    // run judges them.
    if (m.ltb_reset_pending == kTrue) Reset_span_dependent_inputs();
    m.ltb_reset_pending = kFalse;

    RunInput in;
    // Copies the CoreVars part of the model by value, so later edits to the model do not reach
    // this run.
    in.project = m;
    flag blocked = kFalse;
    // The local flag is the out-argument Check_calculation_blocked fills; only its kTrue return
    // counts as blocked.
    in.blocked = Check_calculation_blocked(blocked) == kTrue;
    // Copies the model's LoadFactors part, which Compute_run keeps for the user annex.
    in.factors = m;
    in.design = Design_input_of(m);
    in.kept = Design_values_of(m);
    // Under the standard list b and h stay as Design_input_of set them; typed fields override only
    // the values that parsed, so a good b survives a bad h.
    if (m.standard_section != kTrue) {
        in.typed = read_typed_section();
        if (in.typed.b) in.design.b = *in.typed.b;
        if (in.typed.h) in.design.h = *in.typed.h;
    }
    in.loads = Read_load_tables();
    // The model's load cases are copied in full so cases that fail to read can fall back to what
    // was held.
    std::copy(std::begin(m.load_case), std::end(m.load_case), std::begin(in.held_cases));
    in.held_stations = {m.points_per_span, m.point_x};
    in.held_self_weight = m.self_weight_load;
    in.held_inertia = m.span_inertia;
    in.kept_kcrit = m.ltb_kcrit;
    return in;
}

void Compute_run(const RunInput& in, RunResults& out) {
    const CoreVars& p = in.project;
    // Sets both the stop and its message; returning its void result lets each check end the run in
    // one line.
    auto stop = [&](RunStop s, std::string message = {}) {
        out.stop = s;
        out.message = std::move(message);
    };
    // out may hold a previous run's refusal and checks, so they are cleared before any stop can
    // return.
    out.design_refusal.reset();
    out.span_checks.clear();
    out.support_checks.clear();
    // A blocked run computes nothing, not even the factors.
    if (in.blocked) return stop(RunStop::Blocked);

    const bool user = p.annex_code == Annex::User;
    // The user annex keeps the model's own factors; every other annex derives them from the
    // project, falling back to in.factors.
    out.factors = user ? in.factors : Load_factors_of(p, in.factors);
    if (!user && !Load_factors_usable(out.factors))
        return stop(RunStop::LoadFactorsUnknown,
                    In_language("The load factors of the national choice \"" + Annex_code_stored(p) +
                                    "\" and its classes are not known. Choose a national choice in Setup.",
                                "Lastfaktorene for det nasjonale valget \"" + Annex_code_stored(p) +
                                    "\" og klassene er ukjente. Velg et nasjonalt valg i Oppsett."));
    // User factors are judged only for the user annex; derived factors were judged by
    // Load_factors_usable above.
    if (user)
        if (auto refused = refused_user_factor_message(p)) return stop(RunStop::UserFactorRefused, *refused);
    // The optional is stored in out so Show_run can show its own text and title; any value stops
    // the run.
    if ((out.design_refusal = Design_refusal(in.design, Ui_norwegian()))) return stop(RunStop::DesignInputRefused);
    // The design values are formed only after the design input passed; in.kept fills what the
    // input leaves open.
    out.design = Design_values(in.design, in.kept);
    // The loads of the tables, with the stations their point loads and moments add; the cases
    // that passed are drawn from them even when another case failed.
    Loads_of_reading(in.loads, in.held_cases, p.span_count, p.span_length, out.loads);
    if (!in.loads.passed()) return stop(RunStop::LoadsRefused);
    // A typed b or h that is no number is only reported once the loads have passed.
    if (!in.typed.refused_text.empty()) return stop(RunStop::SectionNotANumber, in.typed.refused_text);
    // Judged against the run's b and h, which may be the typed ones.
    if (auto implausible = Implausible_input(p, out.design.b, out.design.h))
        return stop(RunStop::Implausible, *implausible);
    if (auto overflow = design_overflow(out.design)) return stop(RunStop::DesignOverflow, *overflow);

    const LoadCaseArrays (&cases)[3] = out.loads.cases;
    // Stations from the fresh reading when it formed them, else the stations held from before.
    const StationTables& stations = out.loads.stations ? out.loads.stations->analysis : in.held_stations;
    // There is no permanent load when case G is empty and the self weight is not included.
    const bool no_g = Case_is_empty(cases[kCaseG]) && p.self_weight_included != kTrue;
    const bool single = Loads_force_single_combination(no_g, Case_is_empty(cases[kCaseQ1]));

    // One section and one material for every span.
    Arr<double, kMaxSpans> inertia = in.held_inertia;
    Arr<float, kMaxSpans> self_weight = in.held_self_weight;
    // At most five spans get the section's Iyy scaled by 1e-12: an Iyy of 1.0e8 becomes 1.0e-4.
    for (int s = 1; s <= p.span_count && s <= 5; ++s) inertia[at(s)] = static_cast<double>(out.design.section.iyy) / 1.0e12;
    // Self weight is replaced only when the section formed, as keep_strengths_and_section also
    // does.
    if (out.design.section_formed)
        for (int s = 1; s <= spans_in_use(p); ++s) self_weight[at(s)] = out.design.self_weight;
    out.problem = Beam_problem({p, out.factors, cases, stations,
                                static_cast<double>(out.design.material.e0_mean) * 1000.0, inertia, self_weight,
                                single ? std::int16_t{1} : p.combination_type});
    // out.analysis keeps its storage from run to run; solved says whether this run's results are
    // usable.
    Analyse_beam(out.problem, out.analysis);
    if (!out.analysis.solved) return stop(RunStop::Unsolved);
    // No result that is not a finite number goes further: not into a file, a diagram or a label.
    if (auto overflow = First_non_finite_result(out.problem, out.analysis))
        return stop(RunStop::ResultOverflow, overflow_message(*overflow, p));

    // The checks, before anything is shown, so that a stress or utilisation that is no finite
    // number stops the run with nothing drawn.
    Arr<float, kMaxSpans> kcrit = in.kept_kcrit;
    // Fresh k_crit for each span the design step computed; the rest keep the held values.
    for (std::size_t s = 1; s <= out.design.buckling.size(); ++s) kcrit[s] = out.design.buckling[s - 1].factors.kcrit;
    const Envelopes& e = out.analysis.envelopes;
    out.span_checks = Check_spans(span_check_input(p, stations, e, out.design, kcrit));
    // Only a rectangle gets support checks; any other shape leaves them empty.
    if (p.section_shape == SectionShape::Rectangle)
        out.support_checks = Check_supports(
            support_check_input(p, e.reaction_force_max, out.design.b, out.design.strengths.fc90_d));
    if (auto overflow = First_non_finite_check(out.span_checks, out.support_checks))
        return stop(RunStop::CheckOverflow, overflow_message(*overflow));
    // Reached only when no earlier check stopped the run, so Completed always means every result
    // is finite.
    stop(RunStop::Completed);
}

void Show_run(const RunInput& in, const RunResults& out) {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    // Each stage shows what the run formed up to it; a stop gives its message and blanks the results.
    auto stops_at = [&](RunStop s) { return out.stop == s; };
    auto end_with = [&](const std::string& message) {
        show_stop_message(message);
        stop_run();
    };
    // A run that ends without a stop message of its own (complete, or stopped by a check that
    // tells its own) ends the stop told last: the same stop later is news again.
    switch (out.stop) {
        case RunStop::Blocked:
        case RunStop::DesignInputRefused:
        case RunStop::LoadsRefused:
        case RunStop::Unsolved:
        // These stops show no text through show_stop_message, so the remembered message is
        // forgotten and the next stop of that kind is shown again.
        case RunStop::Completed: Forget_stop_told(); break;
        default: break;
    }
    // Recorded for every run, blocked or not, before any stage returns.
    m.calculation_blocked = in.blocked ? kTrue : kFalse;
    // A blocked run returns here, before captions, factors or anything else are shown.
    if (stops_at(RunStop::Blocked)) {
        // A faulty load table is told by its own message, with its window shown at the cell, as
        // the reading of the loads tells it: "data missing" would not say where. An unstable beam
        // is then told by the supports' own warning first.
        if (in.loads.passed()) {
            Show_message_current(MessageNumber::CalculationBlocked);
        } else {
            // No result of the input before stands beside the message.
            Clear_result_views();
            if (m.beam_unstable == kTrue) Warn_beam_unstable();
            // Reading the loads again lets the faulty table show its own message and cell.
            Read_all_loads();
        }
        return stop_run();
    }

    // From here on the run is not blocked, so captions and annex controls follow the current
    // language and annex.
    show_captions(m);
    if (m.annex_code != Annex::User) {
        // Assigns only the LoadFactors part of the model; the user annex keeps the factors it has.
        static_cast<LoadFactors&>(m) = out.factors;
        Show_load_factors();
        // The derived factors are shown before this stop so the user sees what was not known.
        if (stops_at(RunStop::LoadFactorsUnknown)) return end_with(out.message);
    }
    // The psi0 and psi2 frame is hidden for the user annex, whether or not the run stops.
    ui.Fra_psi0_psi2_sls.set_visible(m.annex_code != Annex::User);
    if (stops_at(RunStop::UserFactorRefused)) return end_with(out.message);
    if (stops_at(RunStop::DesignInputRefused)) {
        // The catalogue message brings its own text and title, and it does not go through
        // show_stop_message, so it is shown on every run.
        platform::MsgBox(out.design_refusal->text, platform::kMsgExclamation, out.design_refusal->title);
        return stop_run();
    }

    const DesignValues& v = out.design;
    // kcr is kept and shown before the loads stage, so it stands even when the loads stop the run.
    m.kcr = v.kcr;
    ui.Lbl_kcr2.set_caption(Format(m.kcr, "0.00 "));
    // A table that fails its check has been reported and shown; no result may stand beside loads
    // that no table holds.
    if (!in.loads.passed()) Clear_result_views();
    // Show_load_reading reports false when the run must end at the loads; stop_run then blanks the
    // results.
    if (!Show_load_reading(in.loads, out.loads)) return stop_run();

    m.kmod = v.kmod;
    m.gamma_m_annex = v.gamma_m_annex;
    m.gamma_m = v.gamma_m;
    // kmod, gamma_m and the other factors are written to the model first, so the labels show this
    // run's values.
    show_factor_labels(m);
    if (stops_at(RunStop::SectionNotANumber)) {
        if (in.typed.b) m.section_b = *in.typed.b;  // the width was read before the depth failed
        return end_with(out.message);
    }
    // From here the model holds the run's b and h, typed or from the list.
    m.section_b = v.b;
    m.section_h = v.h;
    // The implausible input is reported with the new b and h already kept.
    if (stops_at(RunStop::Implausible)) return end_with(out.message);

    // Strengths and section are kept and shown before the overflow stop, so the user sees the
    // value that is out of range.
    keep_strengths_and_section(v, m);
    ui.Lbl_khy2.set_caption(Format(m.kh, "0.00"));
    Show_design_strengths();
    if (stops_at(RunStop::DesignOverflow))
        return end_with(out.message.empty() ? Section_properties_out_of_range().value_or("") : out.message);

    if (m.ltb_check_off == kFalse) {
        RecalculationOwnWrite own;  // the box shows the check this run makes
        ui.Check_vipping.set_value(1);
        keep_buckling(v, m);
        // Lengths and factors are shown only while the check is on; with it off the held buckling
        // values stay.
        Show_effective_lengths();
        Show_buckling_factors();
    }
    // The stiffness the analysis used is kept, so the model matches the stored results.
    m.analysis_e_modulus = out.problem.e_modulus;
    m.span_inertia = out.problem.inertia;
    // Results are stored before the Unsolved and overflow stops; stop_run then clears what was
    // stored.
    Store_analysis_results(out.analysis, m);
    if (stops_at(RunStop::Unsolved)) {
        Show_message_current(MessageNumber::CalculationBlocked);
        return stop_run();
    }
    if (stops_at(RunStop::ResultOverflow)) return end_with(out.message);
    // Scratch files are written only once all results are finite, and before the check stop, whose
    // values they do not hold.
    Write_scratch_files(out.problem, out.analysis);
    if (stops_at(RunStop::CheckOverflow)) return end_with(out.message);

    // Both pictures are cleared so the envelopes are redrawn on empty surfaces.
    ui.Picresult.surface().cls();
    ui.Picdisp.surface().cls();
    Plot_result_envelopes(ui.Picresult, ui.Picdisp);
    Store_span_checks(out.span_checks);
    // Only a rectangle has support checks; other shapes blank the bearing rows.
    if (m.section_shape == SectionShape::Rectangle)
        Store_support_checks(out.support_checks);
    else
        Blank_support_bearing_rows();

    // The run is complete: loading ends and its results are the ones on show.
    m.loading_in_progress = kFalse;
    // The span count of this completed run is kept for the next one to compare against.
    m.previous_span_count = m.span_count;
    RecalculationState& state = program().recalculation;
    state.results_current = true;
    state.results_on_show = true;
    // Counts completed runs only; every stop returned before this line.
    ++state.completed;
}

}  // namespace tovran
