#include "windows/common/label_placing.h"

#include <algorithm>
#include <cmath>

namespace tovran {

namespace {
// How much wider than the approximation a label is kept.
constexpr double kLabelWidthAllowance = 1.2;
}  // namespace

double Label_placing_width(const platform::Surface& s, const std::string& text) {
    static const platform::ApproxTextMetrics approx;
    const double tw = approx.text_width_twips(text, s.state.font) * kLabelWidthAllowance;
    return s.width_twips() > 0 ? tw * std::fabs(s.scale_width()) / s.width_twips() : tw;
}

double Label_placing_height(const platform::Surface& s) {
    static const platform::ApproxTextMetrics approx;
    const double th = approx.text_height_twips(s.state.font);
    return s.height_twips() > 0 ? th * std::fabs(s.scale_height()) / s.height_twips() : th;
}

LabelPair Place_label_pair(double first_x, double first_width, double second_x, double second_width, double gap,
                           double left_edge, double right_edge) {
    LabelPair at{first_x, std::max(second_x, first_x + first_width + gap)};
    const double overrun = at.second + second_width - right_edge;
    if (at.second > second_x && overrun > 0) {
        const double shift = std::min(overrun, std::max(0.0, at.first - left_edge));
        at.first -= shift;
        at.second -= shift;
    }
    return at;
}

}  // namespace tovran
