#pragma once
// The two windows that show how the load cases are arranged on the spans: frm_T_comb1 for the
// single combination (G, Q1 and Q2 each on every span) and frm_T_comb2 for the load patterns of
// Q1 with G and Q2 on every span. The pictures depend only on the number of spans and the
// language; they show no load values.
#include <vector>

#include "platform/platform.h"
#include "platform/window_ui.h"

namespace tovran {

struct SingleCombinationUi {
    explicit SingleCombinationUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(Fra_loadcomb1);
    TOVRAN_UI_CONTROL(Pic_loadcomb1);
    TOVRAN_UI_CONTROL(Cmdok);
};

struct PatternCombinationUi {
    explicit PatternCombinationUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(Fra_loadcomb2);
    TOVRAN_UI_CONTROL(Pic_loadcomb2);
    TOVRAN_UI_CONTROL(Cmdok);
};

constexpr platform::Color kGBoxColour = platform::kColorBlue;
constexpr platform::Color kQ1BoxColour = platform::kColorGreen;
constexpr platform::Color kQ2BoxColour = platform::kColorGrey;

// The single-combination picture for the current number of spans.
void Draw_single_combination(platform::Control& picture);
// The pattern picture for the current number of spans (2 to 5); lays out frm_T_comb2 first.
void Draw_pattern_combinations(platform::Control& picture);
// `count` boxes side by side from (x, y), each `width` wide and `height` high, outlined black
// and filled with the picture's fill colour.
void Draw_span_boxes(platform::Control& picture, float x, float y, int count, float width, float height);

// The spans, ascending, that the Q1 row `row` of the pattern picture (1 = every span) loads on a
// beam of `spans` spans: the load patterns the analysis runs, but for the one without Q1.
// Empty for a row the beam does not have.
std::vector<int> Q1_pattern_spans(int spans, int row);
// Registers frm_T_comb1 and frm_T_comb2.
void Register_combination_forms();

// The number of Q1 pattern rows of a beam of 2 to 5 spans (3, 7, 12, 16); 0 otherwise.
int Q1_pattern_count(int spans);

}  // namespace tovran
