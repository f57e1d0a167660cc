/*
 * Serves the load-pattern tables by span count. Each entry of a table lists, as digits, the spans
 * that carry Q1 in one pattern. An index array maps a span count straight to its table.
 */
#include "calc/analysis/load_patterns.h"

#include <iterator>

namespace tovran {

namespace {

// No span, all spans, each span alone, alternate spans, neighbouring pairs, triples.
constexpr LoadPattern kTwoSpans[] = {"", "12", "1", "2"};
constexpr LoadPattern kThreeSpans[] = {"", "123", "1", "2", "3", "13", "12", "23"};
constexpr LoadPattern kFourSpans[] = {"",   "1234", "1",  "2",  "3",   "4",  "13",
                                      "24", "12",   "23", "34", "124", "341"};
constexpr LoadPattern kFiveSpans[] = {"",   "12345", "1",  "2",  "3",  "4",   "5",   "135", "24",
                                      "12", "23",    "34", "45", "124", "341", "452", "235"};

// By span count.
constexpr std::span<const LoadPattern> kPatterns[] = {{}, {}, kTwoSpans, kThreeSpans, kFourSpans, kFiveSpans};

}  // namespace

std::span<const LoadPattern> Load_patterns(int span_count) {
    // Negative counts and counts above five return an empty span. Counts 0 and 1 map to empty
    // entries, so a single span gets no patterns.
    if (span_count < 0 || span_count >= static_cast<int>(std::size(kPatterns))) return {};
    return kPatterns[span_count];
}

}  // namespace tovran
