/*
 * Drives the G, Q1 and Q2 load cases through the model's shared arrays. For each case it fills the
 * fixed-end terms, builds the load vector and solves; the span results are then combined and
 * folded into the envelopes, and the case arrays are cleared before the next case.
 * Run_all_loads_once covers one span or fewer with one combination split by sign.
 * Run_load_patterns repeats G and Q2 in every pattern, adds Q1 on spans chosen by the pattern
 * number and writes one result record per pattern. During a pattern run the file-level kept_terms
 * points at cached fixed-end terms, so repeated walks are replayed instead of recomputed.
 */
#include "calc/analysis/load_cases.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "calc/analysis/combinations.h"
#include "calc/analysis/envelopes.h"
#include "calc/analysis/load_terms.h"
#include "calc/analysis/scratch_files.h"
#include "calc/analysis/solver.h"
#include "model/model.h"

namespace tovran {

namespace {

// Capping at kMaxSpans keeps every span loop inside the fixed-size arrays.
std::int16_t spans() { return static_cast<std::int16_t>(std::min<int>(model().span_count, kMaxSpans)); }

template <class A>
void zero(A& a) {
    // Value-initialising the whole array sets every element to zero.
    a = A{};
}

void combine_case_reactions(std::string_view code) {
    if (model().annex_code == Annex::User)
        Combine_reactions_user(code);
    else
        Combine_reactions(code);
}

// The fixed-end terms of one walk over cleared case arrays. The walks of G and Q2 and the walk
// of Q1 on one span give the same terms in every load pattern of a run, so a pattern run
// computes each once and adds the kept terms back: the same numbers for a fraction of the work.
struct WalkTerms {
    // The default span range 0..-1 is empty, and ready stays false until the first walk has been
    // recorded.
    bool ready = false;
    int first_span = 0, last_span = -1;
    Arr2<float, kMaxSpans, kMaxSlots> forces{};
    Arr2<double, kMaxSpans, kMaxSlots> deflection{};
    // Each pair is an equation index and a moment; a replay subtracts the moment from that
    // load-vector entry.
    std::vector<std::pair<int, float>> nodal;  // moments applied at nodes, in order
};

struct PatternRunTerms {
    WalkTerms g, q2;
    // Indexed by span number, so entry 0 is unused.
    std::array<WalkTerms, kMaxSpans + 1> q1;
};

// Set for the duration of Run_load_patterns.
PatternRunTerms* kept_terms = nullptr;

// Runs walk on the case arrays, or adds its kept terms. The rows first..last receive only
// this walk's terms and are 0 before it (the case arrays are cleared before every case).
template <class Walk>
void walk_terms(WalkTerms* kept, int first, int last, Walk walk) {
    Model& m = model();
    // A replay adds instead of assigning, which relies on the rows being zero. It covers twice the
    // station count in slots, at least 4 and at most kMaxSlots: 5 stations give slots 1..10, and 1
    // station gives slots 1..4.
    if (kept != nullptr && kept->ready) {
        for (int s = kept->first_span; s <= kept->last_span; ++s) {
            const auto sp = static_cast<std::size_t>(s);
            const std::size_t slots = 2 * static_cast<std::size_t>(std::max<int>(m.points_per_span[sp], 2));
            for (std::size_t i = 1; i <= slots && i <= kMaxSlots; ++i) {
                m.case_fixed_forces[sp][i] += kept->forces[sp][i];
                m.case_fixed_deflection[sp][i] += kept->deflection[sp][i];
            }
        }
        for (const auto& [equation, c] : kept->nodal) m.load_vector[static_cast<std::size_t>(equation)] -= c;
        return;
    }
    // The nodal-moment log is set only while caching and is reset at once, so later uncached walks
    // are not recorded into it.
    if (kept != nullptr) Set_nodal_moment_log(&kept->nodal);
    walk();
    Set_nodal_moment_log(nullptr);
    if (kept == nullptr) return;
    kept->first_span = first;
    kept->last_span = last;
    for (int s = first; s <= last; ++s) {
        const auto sp = static_cast<std::size_t>(s);
        // Whole rows are copied after the walk, which equals this walk's terms only because the
        // rows were zero beforehand.
        kept->forces[sp] = m.case_fixed_forces[sp];
        kept->deflection[sp] = m.case_fixed_deflection[sp];
    }
    kept->ready = true;
}

void add_q1_span(std::int16_t s) {
    // A span outside 1..spans() adds nothing.
    if (s < 1 || s > spans()) return;
    // Each span keeps its own Q1 terms, so a span loaded in several patterns is walked once per
    // run.
    walk_terms(kept_terms ? &kept_terms->q1[static_cast<std::size_t>(s)] : nullptr, s, s, [s] {
        Q1_span_fixed_forces(s);
        Q1_span_fixed_deflections(s);
    });
}

// Q1 on the spans of pattern p (from 2 on), by the routine the pattern belongs to.
void run_q1_pattern(std::int16_t p) {
    // Pattern 2 loads all spans, and patterns 3..n+2 load each span alone (pattern 3 is span 1).
    // Later numbers depend on the span count; with 4 spans, 7 loads spans 1 and 3, 8 loads 2 and
    // 4, 9..11 load the pairs (1,2), (2,3), (3,4), 12 loads 1, 2 and 4, and 13 loads 3, 4 and 1.
    const int n = spans();
    if (p == 2) return Run_q1_all_spans(p);
    if (p >= 3 && p <= n + 2) return Run_q1_single_span(p);
    switch (n) {
        case 3:
            if (p == 6) return Run_q1_alternate_spans(p, 1, 3);
            if (p == 7) return Run_q1_span_range(p, 1, 2);
            if (p == 8) return Run_q1_span_range(p, 2, 3);
            break;
        case 4:
            if (p == 7) return Run_q1_alternate_spans(p, 1, 3);
            if (p == 8) return Run_q1_alternate_spans(p, 2, 4);
            if (p >= 9 && p <= 11) return Run_q1_span_range(p, p - 8, p - 7);
            if (p == 12) return Run_q1_span_range_plus_one(p, 1, 2, 4);
            if (p == 13) return Run_q1_span_range_plus_one(p, 3, 4, 1);
            break;
        case 5:
            if (p == 8) return Run_q1_alternate_spans(p, 1, 5);
            if (p == 9) return Run_q1_alternate_spans(p, 2, 4);
            if (p >= 10 && p <= 13) return Run_q1_span_range(p, p - 9, p - 8);
            if (p == 14) return Run_q1_span_range_plus_one(p, 1, 2, 4);
            if (p == 15) return Run_q1_span_range_plus_one(p, 3, 4, 1);
            if (p == 16) return Run_q1_span_range_plus_one(p, 4, 5, 2);
            if (p == 17) return Run_q1_span_range_plus_one(p, 2, 3, 5);
            break;
        default:
            break;
    }
}

}  // namespace

// Zeroes everything a single case writes, the load vector and displacements included, so each case
// starts from nothing; walk_terms depends on this.
void Clear_case_results() {
    Model& m = model();
    zero(m.case_fixed_forces);
    zero(m.case_end_forces);
    zero(m.case_forces);
    zero(m.case_fixed_deflection);
    zero(m.case_deflection_work);
    zero(m.case_deflection);
    zero(m.load_vector);
    zero(m.displacement);
    zero(m.case_reaction_force);
    zero(m.case_reaction_moment);
}

void Clear_combination_results() {
    Model& m = model();
    zero(m.comb_shear);
    zero(m.comb_moment);
    zero(m.comb_deflection);
    zero(m.comb_reaction_force);
    zero(m.comb_reaction_moment);
}

void Clear_envelopes() {
    Model& m = model();
    zero(m.env_shear_max);
    zero(m.env_shear_min);
    zero(m.env_moment_max);
    zero(m.env_moment_min);
    zero(m.env_deflection_max);
    zero(m.env_deflection_min);
    zero(m.env_reaction_force_max);
    zero(m.env_reaction_force_min);
    zero(m.env_reaction_moment_max);
    zero(m.env_reaction_moment_min);
}

// Each span is analysed before it is combined, and the reactions are added once after all spans.
void Combine_case_all_spans(std::string_view code) {
    for (std::int16_t s = 1; s <= spans(); ++s) {
        Analyse_span_results(s);
        Combine_span_results(code, s);
    }
    combine_case_reactions(code);
}

void Run_all_loads_once() {
    Model& m = model();
    const ScratchBatch files;
    G_fixed_forces();
    G_fixed_deflections();
    Build_load_vector();
    Solve_load_case();
    Combine_case_all_spans(kCodeG);
    // Only the case arrays are cleared, so the Q1 case adds onto the stored G combination.
    Clear_case_results();

    // kept_terms is null outside a pattern run, so each span's Q1 walk runs directly.
    for (std::int16_t s = 1; s <= spans(); ++s) add_q1_span(s);
    Build_load_vector();
    Solve_load_case();
    Combine_case_all_spans(kCodeQ1);
    Clear_case_results();

    for (std::int16_t s = 1; s <= spans(); ++s) {
        Q2_span_fixed_forces(s);
        Q2_span_fixed_deflections(s);
    }
    Build_load_vector();
    Solve_load_case();
    Combine_case_all_spans(kCodeQ2);

    // With one combination, each value is sorted into max or min by its sign instead of growing
    // the envelopes.
    for (std::int16_t s = 1; s <= spans(); ++s) {
        Split_deflection_by_sign(s);
        Split_forces_by_sign(s);
    }
    Split_reactions_by_sign();

    m.pattern_count = 1;
    Write_geometry_record();
    Write_result_record(1);
}

// Each span is combined and enveloped right after its case is solved. Because this runs per case,
// the envelopes also take the partial sums: G alone, then G+Q2, then G+Q2+Q1.
void Run_pattern_case(std::string_view code, std::int16_t pattern) {
    Build_load_vector();
    Solve_load_case();
    for (std::int16_t s = 1; s <= spans(); ++s) {
        Add_support_reactions(s);
        Span_forces_at_stations(s);
        Span_deflection_at_stations(s);
        Combine_span_results(code, s);
        Envelope_deflection(s);
        Envelope_forces(s);
    }
    combine_case_reactions(code);
    Envelope_reactions();
    // The geometry record is written only alongside pattern 1.
    if (pattern == 1) Write_geometry_record();
    Write_result_record(pattern);
}

void Run_g_and_q2_cases(std::int16_t pattern) {
    walk_terms(kept_terms ? &kept_terms->g : nullptr, 1, spans(), [] {
        G_fixed_forces();
        G_fixed_deflections();
    });
    Run_pattern_case(kCodeG, pattern);
    // The case arrays are zeroed here but the combination arrays are not, so Q2 adds onto G.
    Clear_case_results();
    walk_terms(kept_terms ? &kept_terms->q2 : nullptr, 1, spans(), [] {
        for (std::int16_t s = 1; s <= spans(); ++s) {
            Q2_span_fixed_forces(s);
            Q2_span_fixed_deflections(s);
        }
    });
    Run_pattern_case(kCodeQ2, pattern);
}

void Run_q1_all_spans(std::int16_t pattern) {
    for (std::int16_t s = 1; s <= spans(); ++s) add_q1_span(s);
    Run_pattern_case(kCodeQ1, pattern);
}

void Run_q1_single_span(std::int16_t pattern) {
    add_q1_span(static_cast<std::int16_t>(pattern - 2));
    Run_pattern_case(kCodeQ1, pattern);
}

void Run_q1_alternate_spans(std::int16_t pattern, std::int16_t first, std::int16_t last) {
    for (std::int16_t s = first; s <= last; s = static_cast<std::int16_t>(s + 2)) add_q1_span(s);
    Run_pattern_case(kCodeQ1, pattern);
}

void Run_q1_span_range(std::int16_t pattern, std::int16_t first, std::int16_t last) {
    for (std::int16_t s = first; s <= last; ++s) add_q1_span(s);
    Run_pattern_case(kCodeQ1, pattern);
}

void Run_q1_span_range_plus_one(std::int16_t pattern, std::int16_t first, std::int16_t last, std::int16_t extra) {
    for (std::int16_t s = first; s <= last; ++s) add_q1_span(s);
    add_q1_span(extra);
    Run_pattern_case(kCodeQ1, pattern);
}

void Run_load_patterns() {
    Model& m = model();
    const int n = spans();
    // One span or fewer has nothing to arrange, so it takes the single-combination path.
    if (n <= 1) return Run_all_loads_once();
    // Indexed by span count; for example, 3 spans give 8 patterns: G and Q2 only (1), all spans
    // (2), singles (3..5), alternate spans (6) and pairs (7, 8).
    static constexpr std::int16_t kPatterns[6] = {0, 1, 4, 8, 13, 17};
    m.pattern_count = kPatterns[n];
    const ScratchBatch files;
    // Held across runs only to spare the allocation; every run starts with nothing kept.
    static const auto terms = std::make_unique<PatternRunTerms>();
    // Clearing ready and the nodal logs ensures no terms from an earlier run are replayed into
    // this one.
    terms->g.ready = terms->q2.ready = false;
    for (auto& t : terms->q1) t.ready = false;
    for (WalkTerms* t : {&terms->g, &terms->q2}) t->nodal.clear();
    for (auto& t : terms->q1) t.nodal.clear();
    // The guard points kept_terms at the cache and resets it to null on every exit, exceptions
    // included.
    struct Keep {
        explicit Keep(PatternRunTerms* t) { kept_terms = t; }
        ~Keep() { kept_terms = nullptr; }
    } keep(terms.get());
    for (std::int16_t p = 1; p <= m.pattern_count; ++p) {
        // Each pattern starts from zeroed case and combination arrays; the envelopes are not
        // cleared here, so they accumulate over all patterns.
        Clear_case_results();
        Clear_combination_results();
        Run_g_and_q2_cases(p);
        // Pattern 1 is G and Q2 only; later patterns clear the case arrays again and then add Q1.
        if (p >= 2) {
            Clear_case_results();
            run_q1_pattern(p);
        }
    }
}

}  // namespace tovran
