#pragma once
// The load patterns of the variable load Q1 under combination type 2: G and Q2 act on every
// span, Q1 on the spans of one pattern after the other, so that the envelopes hold the most
// unfavourable arrangement. Every span count has a pattern with no Q1, one with Q1 everywhere
// and one per single span; from three spans on follow the alternate spans, every pair of
// neighbouring spans and, for four and five spans, some triples.
#include <span>
#include <string_view>

namespace tovran {

// The spans carrying Q1 in one pattern, as digits in the order their loads are applied
// ("341": spans 3 and 4, then span 1).
using LoadPattern = std::string_view;

// The patterns of a beam of 2 to 5 spans, pattern 1 first (4, 8, 13 or 17 of them); none for
// other span counts.
std::span<const LoadPattern> Load_patterns(int span_count);

}  // namespace tovran
