#include "app/recalc.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>
#include <tuple>

#include "app/analysis_handover.h"
#include "calc/analysis/analysis.h"
#include "calc/design/design.h"
#include "calc/records/defaults_record.h"
#include "calc/analysis/scratch_files.h"
#include "windows/annex/annex_layout.h"
#include "app/design_steps.h"
#include "windows/design/design_display.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "model/errors.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/texts/message_boxes.h"
#include "model/model.h"
#include "model/program.h"
#include "windows/main/new_project.h"
#include "platform/format.h"
#include "windows/results/results_display.h"
#include "windows/texts/captions.h"

namespace tovran {

namespace {

using platform::Format;

// A run that cannot finish: it says why, shows no results and ends the loading state.
void stop_run() {
    Clear_case_results();
    Clear_combination_results();
    Clear_envelopes();
    Clear_result_views();
    Invalidate_results();
    model().loading_in_progress = kFalse;
}

void show_stop_message(const std::string& text) {
    platform::MsgBox(text, platform::kMsgExclamation, In_language("Design calculation", "Beregning"));
}

// The message for a result beyond the numbers the program computes with, naming it.
std::string overflow_text(const std::string& eng, const std::string& nor, bool plural = false) {
    return In_language(eng + (plural ? " are" : " is") +
                           " beyond the range of numbers the program can compute with. Check the loads, "
                           "the span lengths and the section; no results are shown.",
                       nor +
                           " er utenfor tallområdet programmet kan regne med. Kontroller lastene, "
                           "spennviddene og tverrsnittet; ingen resultater vises.");
}

// The node number of a support given by its position among the supported nodes.
int supported_node(int position) { return model().support_code[1] == Support::Free ? position + 1 : position; }

std::string overflow_message(const NonFiniteResult& r) {
    const std::string n = std::to_string(r.index);
    switch (r.quantity) {
        case ResultQuantity::Shear: return overflow_text("The shear force in span " + n, "Skjærkraften i felt " + n);
        case ResultQuantity::Moment:
            return overflow_text("The bending moment in span " + n, "Bøyemomentet i felt " + n);
        case ResultQuantity::Deflection:
            return overflow_text("The deflection in span " + n, "Nedbøyningen i felt " + n);
        case ResultQuantity::ReactionForce: {
            const std::string node = std::to_string(supported_node(r.index));
            return overflow_text("The support reaction at support " + node, "Opplagerkraften ved opplegg " + node);
        }
        case ResultQuantity::ReactionMoment: {
            const std::string node = std::to_string(supported_node(r.index));
            return overflow_text("The fixing moment at support " + node, "Innspenningsmomentet ved opplegg " + node);
        }
    }
    return overflow_text("A result", "Et resultat");
}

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
        case CheckQuantity::BearingUtilisation:
            return overflow_text("The bearing utilisation" + support, "Utnyttelsen i trykk" + opplegg);
    }
    return overflow_text("A result", "Et resultat");
}

// The section properties, the self weight and the design strengths of this run: the message
// naming the first that is not a finite number.
std::optional<std::string> non_finite_design_values() {
    const Model& m = model();
    auto finite = [](std::initializer_list<float> values) {
        return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
    };
    if (auto section = Section_properties_out_of_range()) return section;
    if (!finite({m.self_weight_load[1]})) return overflow_text("The self weight", "Egenvekten");
    if (!finite({m.fm_y_d, m.fv_d, m.fc90_d}))
        return overflow_text("The design strengths", "De dimensjonerende fasthetene", true);
    return std::nullopt;
}

// The user's material factor, crack factor and load factors as the Setup window judges them.
std::optional<std::string> refused_user_factor_message() {
    const auto refused = Refused_user_factor(model());
    if (!refused) return std::nullopt;
    if (*refused == "gamma_m_user")
        return In_language("The material factor must be greater than 0.001.",
                           "Materialfaktoren må være større enn 0,001.");
    if (*refused == "kcr_user") return In_language("kcr must be greater than 0.001.", "kcr må være større enn 0,001.");
    return In_language("The user load factor " + *refused + " must be greater than 0.01.",
                       "Brukerens lastfaktor " + *refused + " må være større enn 0,01.");
}

}  // namespace

flag Check_calculation_blocked(flag& result) {
    const Model& m = model();
    result = (m.beam_unstable == kTrue || m.span_input_invalid == kTrue || m.nothing_to_compute == kTrue) ? kTrue
                                                                                                         : kFalse;
    return result;
}

void Set_window_caption() {
    Model& m = model();
    if (m.ui_language == Language::Norwegian) {
        m.annex_title = "Tovran + NA/Norge";
    } else if (m.annex_code == Annex::Recommended) {
        m.annex_title = "Tovran";
    } else if (m.annex_code == Annex::Norway) {
        m.annex_title = "Tovran + NA/Norway";
    } else if (m.annex_code == Annex::Sweden) {
        m.annex_title = "Tovran + NA/Sweden";
    } else if (m.annex_code == Annex::User) {
        m.annex_title = std::string("Tovran") + " + User defined";
    } else {
        // Another code keeps the title it had.
        if (m.main_form) m.main_form->set_caption(m.program_title + " : " + m.current_file_path);
        return;
    }
    m.program_title = m.annex_title.str();
    if (m.main_form) m.main_form->set_caption(m.program_title + " : " + m.current_file_path);
}

void Clear_result_views() {
    // Before the main window exists there is nothing to clear.
    if (!model().main_form) return;
    program().recalculation.results_on_show = false;
    MainWindowUi& ui = main_ui();
    ui.Picresult.surface().cls();
    ui.Picdisp.surface().cls();
    Blank_design_results();
    // The results frame names the combination of the results it shows; without results it is
    // the plain title.
    ui.Fraresult.set_caption(In_language("Results", "Resultater"));
}

void Withdraw_results_not_current() {
    const RecalculationState& state = program().recalculation;
    // A run in progress shows its own results when it ends.
    if (!state.results_on_show || state.running || Results_belong_to_input()) return;
    Clear_result_views();
    // The sketch's total length is that of the spans as entered; with a span refused there is none.
    if (model().span_input_invalid == kTrue) Redraw_beam_sketch();
}

std::optional<std::string> Implausible_input() {
    const Model& m = model();
    // Each value is judged as its field shows it (a width of 1e-40 shows as "0").
    auto positive = [](float v, const char* format) {
        const float shown = Value_as_shown(v, format);
        return std::isfinite(shown) && shown > 0;
    };
    if (m.section_shape == SectionShape::Circle) {
        if (!positive(m.section_d, "0"))
            return In_language("The diameter d must be greater than 0.", "Diameteren d må være større enn 0.");
    } else {
        if (!positive(m.section_b, "0"))
            return In_language("The width b must be greater than 0.", "Bredden b må være større enn 0.");
        if (!positive(m.section_h, "00"))
            return In_language("The depth h must be greater than 0.", "Høyden h må være større enn 0.");
    }
    for (int node = 1; node <= m.node_count && node <= 6; ++node) {
        const auto code = m.support_code[static_cast<std::size_t>(node)];
        if (code == Support::Free || m.section_shape == SectionShape::Circle) continue;
        std::string n = std::to_string(node);
        if (!positive(m.bearing_length[static_cast<std::size_t>(node)], "0"))
            return In_language("The bearing length at support " + n + " must be greater than 0.",
                               "Oppleggslengden ved opplegg " + n + " må være større enn 0.");
        if (!positive(m.kc90[static_cast<std::size_t>(node)], "0.00"))
            return In_language("kc90 at support " + n + " must be greater than 0.",
                               "kc90 ved opplegg " + n + " må være større enn 0.");
    }
    if (!(m.ksys >= 1.0f && m.ksys <= 1.2f))
        return In_language("ksys must lie between 1.0 and 1.2.", "ksys må ligge mellom 1,0 og 1,2.");
    if (m.ltb_check_off == kFalse) {
        for (int s = 1; s <= m.span_count && s <= 5; ++s) {
            auto i = static_cast<std::size_t>(s);
            std::string n = std::to_string(s);
            float l = m.ltb_brace_spacing[i];
            if (!(l > 0.3f && l <= m.span_length[i]))
                return In_language("The distance between lateral supports in span " + n +
                                       " must be more than 0.3 m and at most the span length.",
                                   "Avstanden mellom sidestøttene i felt " + n +
                                       " må være over 0,3 m og høyst feltlengden.");
            float f = m.ltb_lef_factor[i];
            if (!(f >= 0.2f && f <= 2.0f))
                return In_language("lef/l in span " + n + " must lie between 0.2 and 2.0.",
                                   "lef/l i felt " + n + " må ligge mellom 0,2 og 2,0.");
        }
    }
    return std::nullopt;
}

void Recalculate_everything() {
    Model& m = model();
    MainWindowUi& ui = main_ui();

    // Input check: nothing is computed for an unstable beam, a missing span length or no loads.
    if (Check_calculation_blocked(m.calculation_blocked) == kTrue) {
        Show_message_current(MessageNumber::CalculationBlocked);
        stop_run();
        return;
    }

    // Captions, window caption and the layout of the national choice.
    if (m.ui_language == Language::English) {
        Set_main_captions_eng();
        Set_design_captions_eng();
    } else {
        Set_main_captions_nor();
        Set_design_captions_nor();
    }
    Set_window_caption();
    if (m.annex_code == Annex::Norway)
        Show_annex_controls_norway();
    else if (m.annex_code == Annex::Sweden)
        Show_annex_controls_sweden();
    else if (m.annex_code == Annex::Recommended)
        Show_annex_controls_eurocode();
    else if (m.annex_code == Annex::User)
        Show_annex_controls_user();

    // Load factors of the national choice.
    if (m.annex_code != Annex::User) {
        Set_load_factors();
        Set_sls_factors();
        Show_load_factors();
        // A national choice or class the program does not know has no factors: nothing may be
        // designed for zero actions.
        if (!Load_factors_usable()) {
            show_stop_message(In_language(
                "The load factors of the national choice \"" + Annex_code_stored(m) +
                    "\" and its classes are not known. Choose a national choice in Setup.",
                "Lastfaktorene for det nasjonale valget \"" + Annex_code_stored(m) +
                    "\" og klassene er ukjente. Velg et nasjonalt valg i Oppsett."));
            stop_run();
            return;
        }
    }
    ui.Fra_psi0_psi2_sls.set_visible(m.annex_code != Annex::User);

    // The user's own factors as the Setup window judges them; a refused one stays in the model
    // until corrected, and no run and no label may use it meanwhile.
    if (m.annex_code == Annex::User) {
        if (auto refused = refused_user_factor_message()) {
            show_stop_message(*refused);
            stop_run();
            return;
        }
    }

    // An input the design tables hold no values for (the I-joist, an unknown grade or
    // load-duration class) cannot be checked.
    if (auto msg = Design_input_refusal()) {
        platform::MsgBox(msg->text, platform::kMsgExclamation, msg->title);
        stop_run();
        return;
    }

    // Crack factor.
    const bool user_factors = m.annex_code == Annex::User;
    if (user_factors)
        m.kcr = m.kcr_user;
    else
        Set_kcr();
    ui.Lbl_kcr2.set_caption(Format(m.kcr, "0.00 "));

    // Loads. A table that fails its check has been reported and shown; no result may stand
    // beside loads that no table holds.
    if (!Read_all_loads()) {
        stop_run();
        return;
    }

    // kmod and the factor labels.
    Set_kmod();
    ui.Lbl_kmod2.set_caption(Format(m.kmod, "0.00 "));
    ui.Lbl_kdef2.set_caption(Format(m.kdef, "0.00 "));
    ui.Lbl_psi2_sls_1_val.set_caption(Format(m.psi2_q1_sls, "0.00 "));
    ui.Lbl_psi0_sls_2_val.set_caption(Format(m.psi0_q2_sls, "0.00 "));
    ui.Lbl_psi2_sls_2_val.set_caption(Format(m.psi2_q2_sls, "0.00 "));
    ui.Lbl_ksy2.set_caption(Format(m.ksys, "0.00"));
    ui.Lbl_klima_2.set_caption(std::to_string(m.service_class));

    // Material factor.
    if (user_factors) {
        m.gamma_m = m.gamma_m_user;
    } else {
        Set_gamma_m();
        m.gamma_m = m.gamma_m_annex;
    }
    ui.Lbl_gamma2.set_caption(Format(m.gamma_m, "0.00 "));

    // Section dimensions.
    if (m.standard_section == kTrue) {
        Set_section_from_list();
    } else {
        // A typed dimension that is not a number stops the run with a plain message.
        for (auto [field, target, eng, nor] :
             {std::tuple{&ui.Txt_b1, &m.section_b, "The width b", "Bredden b"},
              std::tuple{&ui.Txt_h1, &m.section_h, "The depth h", "Høyden h"}}) {
            const std::string& text = field->text();
            try {
                *target = Parse_number_copy(text);
            } catch (const RuntimeError&) {
                show_stop_message(In_language(std::string(eng) + " \"" + text + "\" is not a number.",
                                              std::string(nor) + " \"" + text + "\" er ikke et tall."));
                stop_run();
                return;
            }
        }
    }

    // A span-length entry resets the buckling input and the support table
    // before the plausibility test judges them.
    if (m.ltb_reset_pending == kTrue) Reset_span_dependent_inputs();
    m.ltb_reset_pending = kFalse;

    // Plausibility: nothing is computed from a refused or impossible input.
    if (auto problem = Implausible_input()) {
        show_stop_message(*problem);
        stop_run();
        return;
    }

    // Material values, kh, design strengths, section properties and self weight.
    Set_material_properties();
    Set_kh();
    ui.Lbl_khy2.set_caption(Format(m.kh, "0.00"));
    Compute_design_strengths();
    if (auto overflow = non_finite_design_values()) {
        show_stop_message(*overflow);
        stop_run();
        return;
    }

    // Lateral torsional buckling.
    if (m.ltb_check_off == kFalse) {
        RecalculationOwnWrite own;  // the box shows the check this run makes
        ui.Check_vipping.set_value(1);
        Compute_effective_lengths();
    }

    // Hand-over to the analysis: one section and one material for every span.
    m.analysis_e_modulus = static_cast<double>(m.e0_mean) * 1000.0;
    for (int i = 1; i <= m.span_count && i <= 5; ++i)
        m.span_inertia[static_cast<std::size_t>(i)] = static_cast<double>(m.section_iyy) / 1.0e12;

    // Analysis: a value function over the model's inputs; its results go into the model and,
    // once per recalculation, into the scratch files.
    const BeamProblem problem = Beam_problem_from_model(m);
    const AnalysisResults results = Analyse_beam(problem);
    Store_analysis_results(results, m);
    if (!results.solved) {
        Show_message_current(MessageNumber::CalculationBlocked);
        stop_run();
        return;
    }
    // No result that is not a finite number goes further: not into a file, a diagram or a label.
    if (auto overflow = First_non_finite_result(problem, results)) {
        show_stop_message(overflow_message(*overflow));
        stop_run();
        return;
    }
    Write_scratch_files(problem, results);

    // The checks of the spans and the supports, computed before anything is shown, so that a
    // stress or utilisation that is no finite number stops the run with nothing drawn.
    const bool bearing = m.section_shape == SectionShape::Rectangle;
    const std::vector<SpanCheck> span_checks = Span_checks_from_model();
    const std::vector<SupportCheck> support_checks =
        bearing ? Support_checks_from_model() : std::vector<SupportCheck>{};
    if (auto overflow = First_non_finite_check(span_checks, support_checks)) {
        show_stop_message(overflow_message(*overflow));
        stop_run();
        return;
    }

    // Result diagrams.
    platform::Control& forces = ui.Picresult;
    platform::Control& disp = ui.Picdisp;
    forces.surface().cls();
    disp.surface().cls();
    Plot_result_envelopes(forces, disp);

    // Checks of the spans and the supports.
    Store_span_checks(span_checks);
    if (bearing)
        Store_support_checks(support_checks);
    else
        Blank_support_bearing_rows();

    // The run is complete: loading ends and its results are the ones on show.
    m.loading_in_progress = kFalse;
    m.previous_span_count = m.span_count;
    program().recalculation.results_current = true;
    program().recalculation.results_on_show = true;
    ++program().recalculation.completed;
}

}  // namespace tovran
