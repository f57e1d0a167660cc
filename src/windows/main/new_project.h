#pragma once
// The new-project defaults and the resets of the per-span buckling input.

namespace tovran {

void Init_new_project();
void Init_new_project_design();
void Place_support_buttons_two_spans(float left, float top);
void Place_support_lists_two_spans(float width);
void Reset_buckling_inputs();
void Reset_span_dependent_inputs();

}  // namespace tovran
