#include "windows/common/label_placing.h"

#include <algorithm>
#include <cmath>

namespace tovran {

LabelBox Text_room(const platform::Surface& s, double x, double y, const std::string& text) {
    // The measures carry the direction of the user scale: the text runs right of x and below y
    // on the screen, whichever way the user axes point.
    const double right = x + s.text_width(text);
    const double below = y + s.text_height(text);
    return {std::min(x, right), std::max(x, right), std::min(y, below), std::max(y, below)};
}

double Blank_width(const platform::Surface& s) { return std::fabs(s.text_width(" ")); }

InkSpan Ink_span(const platform::Surface& s, double x, const std::string& text) {
    const std::size_t lead = text.find_first_not_of(' ');
    const std::string ink = text.substr(0, text.find_last_not_of(' ') + 1);
    return {x + (lead == std::string::npos ? 0 : s.text_width(text.substr(0, lead))), x + s.text_width(ink)};
}

bool Has_ink(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }

LabelBox Label_home(double span_left, double span_right, double anchor_x, double width, double low, double high,
                    double outer_left, double outer_right) {
    if (span_right - span_left >= width) return {span_left, span_right, low, high};
    double left = anchor_x - width / 2;
    left = std::min(left, outer_right - width);
    left = std::max(left, outer_left);
    return {left, left + width, low, high};
}

LabelBox Kept_inside(const LabelBox& b, const LabelBox& home) {
    double dx = 0, dy = 0;
    if (b.width() > home.width())
        dx = home.left - b.left;
    else if (b.left < home.left)
        dx = home.left - b.left;
    else if (b.right > home.right)
        dx = home.right - b.right;
    if (b.height() > home.height())
        dy = home.high - b.high;  // the top edge on the home's
    else if (b.low < home.low)
        dy = home.low - b.low;
    else if (b.high > home.high)
        dy = home.high - b.high;
    return b.moved(dx, dy);
}

bool LabelPlacer::clear(const LabelBox& b, const LabelBox& home, double gap) const {
    if (!b.inside(home)) return false;
    return std::none_of(taken_.begin(), taken_.end(), [&](const LabelBox& t) { return b.near(t, gap); });
}

LabelPlacer::Placed LabelPlacer::choose(std::span<const LabelBox> candidates, const LabelBox& home,
                                        double gap) const {
    Placed p{{}, -1};
    for (std::size_t i = 0; i < candidates.size() && p.candidate < 0; ++i)
        if (clear(candidates[i], home, gap)) p = {candidates[i], static_cast<int>(i)};
    if (p.candidate < 0 && !candidates.empty()) p.box = Kept_inside(candidates.front(), home);
    return p;
}

LabelPlacer::Placed LabelPlacer::place(std::span<const LabelBox> candidates, const LabelBox& home, double gap) {
    const Placed p = choose(candidates, home, gap);
    taken_.push_back(p.box);
    return p;
}

LabelPlacer::Beside LabelPlacer::beside(const LabelBox& own, double anchor_x, double line, const LabelBox& home,
                                        double gap) const {
    const std::array<LabelBox, 12> places = Places_beside(own, anchor_x, line, home);
    const LabelBox at = choose(places, With_rounding(home), gap).box;
    // Up and down from the first place offered, which lies a rounding inside `own`.
    return {at, {at.left - own.left, at.high - places[0].high}};
}

LabelPlacer::Offset LabelPlacer::place_beside(const LabelBox& own, double anchor_x, double line, const LabelBox& home,
                                              double gap) {
    const Beside b = beside(own, anchor_x, line, home, gap);
    taken_.push_back(b.box);
    return b.offset;
}

LabelPlacer::Offset LabelPlacer::choose_beside(const LabelBox& own, double anchor_x, double line,
                                               const LabelBox& home, double gap) const {
    return beside(own, anchor_x, line, home, gap).offset;
}

std::array<LabelBox, 12> Places_beside(const LabelBox& own, double anchor_x, double line, const LabelBox& home) {
    // Across: the place given, mirrored about the anchor, wholly right of it, wholly left of it.
    const double across[] = {0, 2 * anchor_x - own.left - own.right, anchor_x - own.left, anchor_x - own.right};
    // A rounding's height short at the top and the bottom: labels a line apart, worked out by
    // different sums, do not meet by a last digit.
    const LabelBox kept{own.left, own.right, own.low + kRounding, own.high - kRounding};
    std::array<LabelBox, 12> places;
    for (std::size_t k = 0; k < places.size(); ++k) places[k] = kept.moved(across[k % 4], static_cast<double>(k / 4) * line);
    if (home.width() < own.width() + kRounding)  // a home no wider than the label, to the rounding
        for (LabelBox& b : places) b = b.moved(home.left - b.left, 0);
    return places;
}

}  // namespace tovran
