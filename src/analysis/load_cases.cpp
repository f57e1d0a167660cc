/*
 * Runs the load cases G, Q1 and Q2 through the solver and gathers their results into combinations,
 * envelopes and result records, all held in the shared model. For each case the spans' fixed-end
 * forces and deflections are set, the load vector is built and solved, and the span results are
 * combined under the case's code. The case arrays are zeroed before the next case starts. A beam
 * of more than one span runs load patterns, with G and Q2 on every span and Q1 on the spans each
 * pattern picks; a single span runs each case once.
 */
#include "analysis/load_cases.h"

#include "analysis/combinations.h"
#include "analysis/envelopes.h"
#include "analysis/load_terms.h"
#include "analysis/scratch_files.h"
#include "analysis/solver.h"
#include "model/model.h"

namespace tovran {

namespace {

// Returns the model's span count, capped at kMaxSpans.
std::int16_t spans() { return static_cast<std::int16_t>(std::min<int>(model().span_count, kMaxSpans)); }

template <class A>
void zero(A& a) {
    // Value-initialises the whole array, so every number in it becomes zero.
    a = A{};
}

void combine_case_reactions(std::string_view code) {
    // An annex_code of "Use" sends the reactions to the user routine; any other value sends them
    // to the standard one.
    if (model().annex_code == "Use")
        Combine_reactions_user(code);
    else
        Combine_reactions(code);
}

// Sets Q1's fixed-end terms for span s. It is called once for each loaded span before a single
// solve covers them all.
void add_q1_span(std::int16_t s) {
    Q1_span_fixed_forces(s);
    Q1_span_fixed_deflections(s);
}

// Q1 on the spans of pattern p (from 2 on), by the routine the pattern belongs to.
void run_q1_pattern(std::int16_t p) {
    // With n spans, pattern 2 puts Q1 on every span, and patterns 3 to n+2 put it on span p-2
    // alone (n = 5, p = 7 gives span 5). A number with no routine for n leaves Q1 off. Pattern 1
    // never reaches this function, so it carries G and Q2 only.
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
            // These are adjacent pairs: p = 10 loads spans 1 and 2, and p = 13 loads spans 4 and
            // 5.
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

void Combine_case_all_spans(std::string_view code) {
    for (std::int16_t s = 1; s <= spans(); ++s) {
        Analyse_span_results(s);
        Combine_span_results(code, s);
    }
    combine_case_reactions(code);
}

// The one-span path solves each case once, combines it from whole-span results without envelopes,
// splits the results by sign and writes a single geometry record and result record as pattern 1.
void Run_all_loads_once() {
    Model& m = model();
    G_fixed_forces();
    G_fixed_deflections();
    Build_load_vector();
    Solve_load_case();
    Combine_case_all_spans(kCodeG);
    // Cleared after G and after Q1 only; the Q2 case arrays stay in place through the sign split.
    Clear_case_results();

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

    for (std::int16_t s = 1; s <= spans(); ++s) {
        Split_deflection_by_sign(s);
        Split_forces_by_sign(s);
    }
    Split_reactions_by_sign();

    m.pattern_count = 1;
    Write_geometry_record();
    Write_result_record(1);
}

// Called for every case of a pattern. The geometry record is written only with pattern 1, while
// the pattern's result record is written after each case; from pattern 2 on, the last write comes
// after Q1.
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
    if (pattern == 1) Write_geometry_record();
    Write_result_record(pattern);
}

void Run_g_and_q2_cases(std::int16_t pattern) {
    G_fixed_forces();
    G_fixed_deflections();
    Run_pattern_case(kCodeG, pattern);
    // Only G's case arrays are cleared before Q2's fixed terms; the combination results stay as G
    // left them.
    Clear_case_results();
    for (std::int16_t s = 1; s <= spans(); ++s) {
        Q2_span_fixed_forces(s);
        Q2_span_fixed_deflections(s);
    }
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
    // The extra span is loaded after the range: pattern 14 of five spans loads spans 1, 2 and 4.
    add_q1_span(extra);
    Run_pattern_case(kCodeQ1, pattern);
}

void Run_load_patterns() {
    Model& m = model();
    const int n = spans();
    if (n <= 1) return Run_all_loads_once();
    // Indexed by span count, giving 4, 8, 13 and 17 patterns for 2 to 5 spans. Indexes 0 and 1 are
    // never read, because n <= 1 has already returned.
    static constexpr std::int16_t kPatterns[6] = {0, 1, 4, 8, 13, 17};
    m.pattern_count = kPatterns[n];
    for (std::int16_t p = 1; p <= m.pattern_count; ++p) {
        // Case and combination results restart for each pattern. The envelopes are not cleared in
        // this loop, so they gather the extremes over all patterns.
        Clear_case_results();
        Clear_combination_results();
        Run_g_and_q2_cases(p);
        if (p >= 2) {
            Clear_case_results();
            // Only the case arrays are cleared before Q1, so the combination results that G and Q2
            // left for this pattern are kept.
            run_q1_pattern(p);
        }
    }
}

}  // namespace tovran
