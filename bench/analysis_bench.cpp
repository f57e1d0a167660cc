// The analysis of one recalculation on the largest input the model holds: five spans, load
// arrangement 2 (17 patterns of Q1), every load table of G, Q1 and Q2 full.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/analysis_handover.h"
#include "calc/analysis/analysis.h"
#include "calc/analysis/scratch_files.h"
#include "calc/analysis/stations.h"
#include "bench_input.h"
#include "model/model.h"

namespace {

using namespace tovran;

void full_beam() {
    reset_model();
    Model& m = model();
    m.span_count = 5;
    m.node_count = 6;
    const float lengths[6] = {0, 4.2f, 5.6f, 3.8f, 6.1f, 4.7f};
    for (int s = 1; s <= 5; ++s) m.span_length[s] = lengths[s];
    for (int n = 1; n <= 6; ++n) m.support_code[n] = Support::Simple;
    m.support_code[1] = Support::Fixed;
    m.start_support_code = Support::Fixed;
    m.end_support_code = Support::Simple;
    m.analysis_e_modulus = 11.5e6;  // GL24h E0,mean x 1000, kN/m2
    for (int s = 1; s <= 5; ++s) m.span_inertia[s] = 90.0 * 450 * 450 * 450 / 12 / 1e12;
    m.annex_code = Annex::Recommended;
    m.combination_equation = CombinationEquation::Eq610a;
    m.combination_type = 2;
    m.psi0_q1_index = m.psi0_q2_index = 5;
    m.psi2_q1_sls_index = 3;
    m.psi0_q2_sls_index = 5;
    m.psi2_q2_sls_index = 2;
    m.service_class = 1;
    m.self_weight_included = kTrue;
    for (int s = 1; s <= 5; ++s) m.self_weight_load[s] = 0.2f;
    for (int c = kCaseG; c <= kCaseQ2; ++c) {
        LoadCaseArrays& a = m.load_case[c];
        const float shift = 0.037f * static_cast<float>(c);
        for (int s = 1; s <= 5; ++s) {
            a.uniform_span[s] = static_cast<std::int16_t>(s);
            a.uniform_q[s] = 1.0f + 0.5f * static_cast<float>(c);
            for (int t = 0; t < 2; ++t) {
                const int j = 2 * s - 1 + t;
                const float l = lengths[s];
                a.trapezoid_span[j] = a.point_span[j] = static_cast<std::int16_t>(s);
                a.trapezoid_x1[j] = l * (t == 0 ? 0.1f : 0.55f);
                a.trapezoid_x2[j] = l * (t == 0 ? 0.45f : 0.9f);
                a.trapezoid_q1[j] = 1.0f;
                a.trapezoid_q2[j] = 2.5f;
                a.point_p[j] = 3.0f + static_cast<float>(t);
                a.point_x[j] = l * (t == 0 ? 0.27f : 0.71f) + shift;
            }
        }
        for (int j = 1; j <= 6; ++j) {
            const int s = j <= 5 ? j : 3;
            a.moment_span[j] = static_cast<std::int16_t>(s);
            a.moment_m[j] = 1.5f;
            a.moment_x[j] = lengths[s] * (j <= 5 ? 0.43f : 0.62f) + shift;
        }
        a.uniform_count = 5;
        a.trapezoid_count = a.point_count = 10;
        a.moment_count = 6;
        for (std::int16_t j = 1; j <= 10; ++j)
            Add_point_load_stations(a.point_load_pos, a.point_load_pos_count, a.point_span, a.point_x, j);
        for (std::int16_t j = 1; j <= 6; ++j)
            Add_point_load_stations(a.moment_load_pos, a.moment_load_pos_count, a.moment_span, a.moment_x, j);
    }
    Build_span_stations(m.points_per_span, 50, m.point_x, m.span_count, m.span_length);
    Add_load_position_stations(m.points_per_span, m.point_x, m.span_count, m.load_case);
    Tidy_span_stations(m.points_per_span, 50, m.point_x, m.span_count);
    Set_load_factors();
    Set_sls_factors();
}


// The analysis of a recalculation as the driver runs it: the problem gathered from the model, the
// analysis (factorisation, the 17 patterns with combinations and envelopes), the results stored
// into the model and written to the scratch files.
void BM_AnalysisStep(benchmark::State& state) {
    tovran::bench::InTempFolder folder;
    full_beam();
    for (auto _ : state) {
        Model& m = model();
        const BeamProblem problem = Beam_problem_from_model(m);
        const AnalysisResults results = Analyse_beam(problem);
        if (!results.solved) state.SkipWithError("beam not stable");
        Store_analysis_results(results, m);
        Write_scratch_files(problem, results);
        benchmark::DoNotOptimize(m.env_moment_min[1][1]);
    }
    state.counters["stations"] = model().points_per_span[2];
}
BENCHMARK(BM_AnalysisStep)->Unit(benchmark::kMicrosecond);

// The analysis alone, as a value function over a problem gathered once.
void BM_AnalyseBeam(benchmark::State& state) {
    full_beam();
    const BeamProblem problem = Beam_problem_from_model(model());
    for (auto _ : state) {
        const AnalysisResults results = Analyse_beam(problem);
        benchmark::DoNotOptimize(results.envelopes.moment_min[1][1]);
    }
}
BENCHMARK(BM_AnalyseBeam)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "app/recalc.h"
#include "windows/main/editing.h"
#include "windows/main/main_window_ui.h"
#include "windows/results/results_display.h"
#include "windows/main/main_window.h"
#include "app/startup.h"
#include "platform/format.h"
#include "platform/platform.h"

namespace {

// The program started afresh in `folder` with the largest input; false, the benchmark skipped,
// when the input was not taken.
bool Start_with_full_input(benchmark::State& state, const tovran::bench::InTempFolder& folder) {
    tovran::Reset_program();
    tovran::Start_program(folder.dir.string());
    if (tovran::bench::Enter_full_input()) return true;
    state.SkipWithError("the full input was not taken");
    return false;
}

// A whole headless recalculation on the largest input.
void BM_DesignCalculation(benchmark::State& state) {
    tovran::bench::InTempFolder folder;
    if (!Start_with_full_input(state, folder)) return;
    const Model& m = tovran::model();
    for (auto _ : state) {
        tovran::Run_design_calculation();
        benchmark::DoNotOptimize(tovran::model().env_moment_min[1][1]);
    }
    state.counters["patterns"] = m.pattern_count;
    state.counters["stations_span2"] = m.points_per_span[2];
}
BENCHMARK(BM_DesignCalculation)->Unit(benchmark::kMicrosecond);

// Every drawing of the main window made again on the largest input, as one input redraws them:
// the envelope diagrams, the three load diagrams with the schematic and the model sketch (the
// display lists that the front end paints; well under a frame of 16 ms).
void BM_MainWindowDrawings(benchmark::State& state) {
    tovran::bench::InTempFolder folder;
    if (!Start_with_full_input(state, folder)) return;
    tovran::MainWindowUi& ui = tovran::main_ui();
    std::size_t steps = 0;
    for (auto _ : state) {
        tovran::bench::Redraw_result_and_load_pictures();
        tovran::Redraw_beam_sketch();
        steps = ui.Picresult.surface().ops().size() + ui.Picegenlast.surface().ops().size();
        benchmark::DoNotOptimize(steps);
    }
    state.counters["steps_forces_and_g"] = static_cast<double>(steps);
}
BENCHMARK(BM_MainWindowDrawings)->Unit(benchmark::kMicrosecond);

// The two result pictures drawn again on the largest input: the moment, shear and deflection
// envelopes with every value label placed clear of the others (the labels are most of it).
void BM_ResultDiagramLabels(benchmark::State& state) {
    tovran::bench::InTempFolder folder;
    if (!Start_with_full_input(state, folder)) return;
    tovran::MainWindowUi& ui = tovran::main_ui();
    std::size_t texts = 0;
    for (auto _ : state) {
        ui.Picresult.surface().cls();
        ui.Picdisp.surface().cls();
        tovran::Plot_result_envelopes(ui.Picresult, ui.Picdisp);
        texts = ui.Picresult.surface().ops().size() + ui.Picdisp.surface().ops().size();
        benchmark::DoNotOptimize(texts);
    }
    state.counters["steps"] = static_cast<double>(texts);
}
BENCHMARK(BM_ResultDiagramLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
