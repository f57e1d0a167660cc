// The value labels of crowded beams placed, each beam's placing as a multiple of that beam's own
// analysis. The beams: the crowded random beams of the label tests (typed_beams.h, the seed and
// the count those tests draw), numbered 0 to 99, then five spans of 3 m whose point-load tables
// are full, the loads 1 cm apart, once with every other load table full too (kDenseBeams). Each
// is typed into the windows as a user types it (the headless scenario runner), then, on the
// model it leaves:
//   the analysis alone, as BM_AnalyseBeam times it: the problem gathered from the model and
//   analysed;
//   the placing: the two result pictures and the three load pictures drawn again, as
//   BM_MainWindowDrawings draws them, every value label placed on the way.
// Each is the least time of a few runs. The benchmark's time is the placing of all the beams
// together; its counters name the beam whose placing costs the most of its own analyses (worst)
// and the beam whose placing takes longest (slowest), by their numbers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "app/analysis_handover.h"
#include "bench_input.h"
#include "calc/analysis/analysis.h"
#include "model/model.h"
#include "model/program.h"
#include "runner/scenario.h"
#include "scenario/typed_beams.h"

namespace {

using namespace tovran::typed_beams;

struct NamedBeam {
    std::string name;
    Beam beam;
};

// Five spans of 3 m with load patterns, every one of the ten point-load rows of G, Q1 and Q2
// filled, the three cases' loads interleaved, each 1 cm from the next: two loads of each case in
// every span (six in a row) or all thirty in a row in span 3. With every table full, also the six
// moments of each case in a row 1 cm apart in span 3, a uniform load on every span and two
// trapezoids in every span.
struct DenseBeam {
    const char* name;
    bool all_in_span_3, every_table_full;
};

const DenseBeam kDenseBeams[] = {
    {"5 x 3 m, 6 point loads 1 cm apart in every span", false, false},
    {"5 x 3 m, 30 point loads 1 cm apart in span 3", true, false},
    {"5 x 3 m, every load table full, 30 point loads and 18 moments 1 cm apart in span 3", true, true},
};

Beam Dense(const DenseBeam& d) {
    Beam b{{3, 3, 3, 3, 3}, 1, 1, {}, true, false};
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 10; ++i) {
            const int span = d.all_in_span_3 ? 3 : i / 2 + 1;
            const int place = d.all_in_span_3 ? 3 * i + c : 3 * (i % 2) + c;
            b.loads.push_back({c, kPoint, {std::to_string(span), Fixed(4 + 0.75 * i + c), Fixed(1.2 + 0.01 * place)}});
        }
        if (!d.every_table_full) continue;
        for (int j = 0; j < 6; ++j)
            b.loads.push_back({c, kMoment, {"3", Fixed(2.5 + 0.5 * j - c), Fixed(1.6 + 0.01 * (3 * j + c))}});
        for (int s = 1; s <= 5; ++s) {
            b.loads.push_back({c, kUniform, {std::to_string(s), Fixed(1 + 0.25 * s + c)}});
            b.loads.push_back({c, kTrapezoid, {std::to_string(s), Fixed(1 + c), Fixed(2 + c), "0.10", "1.40"}});
            b.loads.push_back({c, kTrapezoid, {std::to_string(s), Fixed(3 - c), Fixed(0.5 * s), "1.60", "2.90"}});
        }
    }
    return b;
}

std::vector<NamedBeam> Crowded_beams() {
    const unsigned seed = CrowdedBeams::kSeed;
    CrowdedBeams crowded(seed);
    std::vector<NamedBeam> beams;
    for (int k = 0; k < 100; ++k)
        beams.push_back({"seed " + std::to_string(seed) + ", beam " + std::to_string(k), crowded.next(k)});
    for (const DenseBeam& d : kDenseBeams) beams.push_back({d.name, Dense(d)});
    return beams;
}

// The least time of `runs` calls of `f` (at least `runs`, more while they add up to less than
// `at_least` seconds), in seconds.
template <class F>
double Least_time(F&& f, int runs, double at_least = 0) {
    using Clock = std::chrono::steady_clock;
    double least = 1e9, total = 0;
    for (int i = 0; i < runs || (total < at_least && i < 1000); ++i) {
        const auto start = Clock::now();
        f();
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        least = std::min(least, t);
        total += t;
    }
    return least;
}

struct Timing {
    double analysis = 0, placing = 0;  // seconds
    double ratio() const { return placing / analysis; }
};

// The program holds every load of the beam as typed: none refused.
bool Holds_every_load(const Beam& beam) {
    int typed[3][4] = {};
    for (const Load& l : beam.loads) ++typed[l.load_case][l.table];
    for (int c = tovran::kCaseG; c <= tovran::kCaseQ2; ++c) {
        const tovran::LoadCaseArrays& a = tovran::model().load_case[c];
        if (a.uniform_count != typed[c][kUniform] || a.trapezoid_count != typed[c][kTrapezoid] ||
            a.point_count != typed[c][kPoint] || a.moment_count != typed[c][kMoment])
            return false;
    }
    return true;
}

// The beam typed in and its two times; false when the program did not take it.
bool Time_beam(const Beam& beam, Timing& t) {
    std::istringstream script(Typing_script(beam));
    if (tovran::scenario::Run_headless(script, ".").status != 0 || !tovran::Results_are_current() ||
        !Holds_every_load(beam))
        return false;
    t.analysis = Least_time(
        [] {
            const tovran::BeamProblem problem = tovran::Beam_problem_from_model(tovran::model());
            const tovran::AnalysisResults results = tovran::Analyse_beam(problem);
            benchmark::DoNotOptimize(results.envelopes.moment_min[1][1]);
        },
        5, 0.002);
    t.placing = Least_time(tovran::bench::Redraw_result_and_load_pictures, 3);
    return true;
}

void BM_CrowdedBeamLabels(benchmark::State& state) {
    const std::vector<NamedBeam> beams = Crowded_beams();
    std::size_t worst = 0, slowest = 0;
    std::vector<Timing> times(beams.size());
    for (auto _ : state) {
        double placing = 0;
        for (std::size_t i = 0; i < beams.size(); ++i) {
            if (!Time_beam(beams[i].beam, times[i])) {
                state.SkipWithError(("the program did not take " + beams[i].name + ": " + beams[i].beam.describe()).c_str());
                return;
            }
            placing += times[i].placing;
            if (times[i].ratio() > times[worst].ratio()) worst = i;
            if (times[i].placing > times[slowest].placing) slowest = i;
        }
        state.SetIterationTime(placing);
    }
    state.counters["beams"] = static_cast<double>(beams.size());
    state.counters["worst_ratio"] = times[worst].ratio();
    state.counters["worst_beam"] = static_cast<double>(worst);
    state.counters["worst_placing_ms"] = times[worst].placing * 1e3;
    state.counters["worst_analysis_ms"] = times[worst].analysis * 1e3;
    state.counters["slowest_beam"] = static_cast<double>(slowest);
    state.counters["slowest_placing_ms"] = times[slowest].placing * 1e3;
    state.counters["slowest_ratio"] = times[slowest].ratio();
    state.SetLabel("worst: " + beams[worst].name + "; slowest: " + beams[slowest].name);
}
// One sweep whatever the command line asks: each beam is already timed over several runs.
BENCHMARK(BM_CrowdedBeamLabels)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace
