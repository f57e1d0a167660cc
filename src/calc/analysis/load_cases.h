#pragma once
// The load cases G, Q1 and Q2 through the analysis. Combination type 1 applies every case on
// every span once; type 2 applies G and Q2 on every span and Q1 in load patterns (no span,
// every span, each span alone, alternate spans, neighbouring pairs and some triples), so that
// the envelopes hold the most unfavourable arrangement.
#include <cstdint>
#include <string_view>

namespace tovran {

void Run_all_loads_once();
void Run_load_patterns();
void Run_pattern_case(std::string_view code, std::int16_t pattern);
void Combine_case_all_spans(std::string_view code);
void Run_g_and_q2_cases(std::int16_t pattern);

void Run_q1_all_spans(std::int16_t pattern);
void Run_q1_single_span(std::int16_t pattern);
void Run_q1_alternate_spans(std::int16_t pattern, std::int16_t first, std::int16_t last);
void Run_q1_span_range(std::int16_t pattern, std::int16_t first, std::int16_t last);
void Run_q1_span_range_plus_one(std::int16_t pattern, std::int16_t first, std::int16_t last, std::int16_t extra);

void Clear_case_results();
void Clear_combination_results();
void Clear_envelopes();

}  // namespace tovran
