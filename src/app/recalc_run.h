#pragma once
// The three steps of a recalculation. Gather takes one value snapshot of the project: the inputs
// of the model, the typed section fields and the load tables as read and checked. Compute turns
// that snapshot into every result of the run, or into the stop that ends it. Show stores the
// results in the model's named variables and paints them, stage by stage as far as the run got,
// and gives the message of a stop.
#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/stations.h"
#include "calc/design/design.h"
#include "model/model.h"
#include "windows/loads/loads.h"

namespace tovran {

// The b and h fields of a typed section as numbers; the text of the first that is none.
struct TypedSection {
    std::optional<float> b, h;  // in field order; h is not read once b failed
    std::string refused_text;
};

struct RunInput {
    CoreVars project;       // the inputs as the model holds them
    bool blocked = false;   // unstable beam, a span length refused, or nothing to compute
    LoadFactors factors;    // as the model holds them (kept where a choice has none of its own)
    DesignInput design;     // b and h typed, or as held under the standard list
    DesignValues kept;      // the design values of the model, for what the input leaves open
    TypedSection typed;     // read only when the section is typed
    LoadReading loads;      // the three load tables as read and checked
    LoadCaseArrays held_cases[3];  // the loads the model holds
    StationTables held_stations;   // the analysis stations the model holds
    Arr<float, kMaxSpans> held_self_weight{};
    Arr<double, kMaxSpans> held_inertia{};
    Arr<float, kMaxSpans> kept_kcrit{};  // k_crit of each span as held
};

// Where a run ends, in the order it meets them; Completed when it ran to the end.
enum class RunStop {
    Blocked,             // nothing may be computed (see Check_calculation_blocked)
    LoadFactorsUnknown,  // the national choice has no load factors
    UserFactorRefused,   // a user factor Setup refuses
    DesignInputRefused,  // no design values for the beam type, grade or load-duration class
    LoadsRefused,        // a load table failed its check
    SectionNotANumber,   // a typed b or h that is no number
    Implausible,         // an input no beam can have
    DesignOverflow,      // a section property, the self weight or a strength beyond the numbers
    Unsolved,            // the beam is a mechanism or its stiffness degenerate
    ResultOverflow,      // an analysis result beyond the numbers
    CheckOverflow,       // a stress or utilisation beyond the numbers
    Completed,
};

struct RunResults {
    RunStop stop = RunStop::Completed;
    std::string message;  // the text of a stop that has one of its own
    std::optional<CatalogueMessage> design_refusal;
    LoadFactors factors;
    DesignValues design;
    ReadLoads loads;  // the loads of the tables and the stations they make
    BeamProblem problem;
    AnalysisResults analysis;  // kept from run to run, its storage reused
    std::vector<SpanCheck> span_checks;
    std::vector<SupportCheck> support_checks;
};

RunInput Gather_run_input();
// Every result of the run from the snapshot, into `out` (whose storage a previous run may have left).
void Compute_run(const RunInput& in, RunResults& out);
void Show_run(const RunInput& in, const RunResults& out);

// The plausibility test of the design inputs of a project whose section is b x h: the message
// (current language) naming the first implausible input, or nothing.
std::optional<std::string> Implausible_input(const CoreVars& project, float b, float h);

// The design input and the design values a model holds.
DesignInput Design_input_of(const Model& m);
DesignValues Design_values_of(const Model& m);
// The design values into the model's variables (as a completed run leaves them).
void Keep_design_values(const DesignValues& v, Model& m);

// The span and support checks of the envelopes a model holds.
std::vector<SpanCheck> Span_checks_of(const Model& m);
std::vector<SupportCheck> Support_checks_of(const Model& m);
// Into the model, and shown.
void Store_span_checks(const std::vector<SpanCheck>& results);
void Store_support_checks(const std::vector<SupportCheck>& results);

}  // namespace tovran
