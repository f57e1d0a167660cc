// The main window's diagram labels as the user sees them: beams typed through the Qt widgets,
// the labels measured with the window's own fonts (`boxes` through --qt). Each zero point's
// "x = ..." stands over its own span, beside its tick and in the moment diagram, never down in
// the shear diagram; a deflection, its "= L /" and its ratio read as one line, left to right.
// The spans are worked out here from the lengths typed: the beam fills the picture from 2 to 98
// of its width, each span as wide as its share of the beam's length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runner/scenario.h"

namespace {

struct Box {
    double left, right, low, high;
    std::string text;
};

struct Beam {
    std::vector<double> lengths;
    std::vector<double> g, q1;  // uniform loads on each span, kN/m
    bool load_patterns = false;
};

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// The beam as a user types it: each length followed by Enter, which takes the user to the next
// span's field with its text selected; in the load windows each field reached and typed over.
std::string Script(const Beam& b) {
    std::ostringstream s;
    const std::size_t n = b.lengths.size();
    s << "click Optfelt(" << n - 1 << ")\ntype Txtfelt(0) " << Number(b.lengths[0]) << "\n";
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) s << "keys " << Number(b.lengths[i]) << "\n";
        s << "key Txtfelt(" << i << ") Enter\n";
    }
    auto table = [&](const char* open, const char* window, const char* span, const char* value,
                     const std::vector<double>& q, const char* ok) {
        s << "click " << open << "\n";
        for (std::size_t i = 0; i < n; ++i)
            s << "focus " << window << "." << span << "(" << i << ")\nkeys " << i + 1 << "\nfocus " << window << "."
              << value << "(" << i << ")\nkeys " << Number(q[i]) << "\n";
        s << "click " << window << "." << ok << "\n";
    };
    table("Cmdegenlast", "frm_T_egenlast", "TxtfeltE_j", "TxtQE_j", b.g, "Cmdok_e");
    table("Cmdnyttelast", "frm_T_nyttelast", "TxtfeltN_j", "TxtQN_j", b.q1, "Cmdok_n");
    s << "click " << (b.load_patterns ? "Opt_loadcomb2" : "Opt_loadcomb1") << "\n";
    for (std::size_t i = 0; i < n; ++i) s << "print span_length(" << i + 1 << ")\n";
    s << "messages\nboxes Picresult\nprint span_count\nboxes Picdisp\n";
    return s.str();
}

// The boxes of the picture printed before `until` (empty: to the end), y upward as the pictures
// are scaled.
std::vector<Box> Boxes(const std::string& output, const std::string& after, const std::string& until) {
    static const std::regex box_line(R"re(box = (\S+) (\S+) (\S+) (\S+) "(.*)")re");
    std::vector<Box> out;
    std::istringstream in(output);
    bool on = after.empty();
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (!after.empty() && line.rfind(after, 0) == 0) on = true;
        if (!until.empty() && line.rfind(until, 0) == 0) on = false;
        if (!on || !std::regex_match(line, m, box_line)) continue;
        const double x = std::stod(m[1]), y = std::stod(m[2]), w = std::stod(m[3]), h = std::stod(m[4]);
        out.push_back({std::min(x, x + w), std::max(x, x + w), std::min(y, y + h), std::max(y, y + h), m[5]});
    }
    return out;
}

// The picture's x of each support: the beam from 2 to 98, spans in proportion to their lengths.
std::vector<double> Supports(const std::vector<double>& lengths) {
    double total = 0;
    for (double l : lengths) total += l;
    std::vector<double> x{2};
    for (double l : lengths) x.push_back(x.back() + 96 * l / total);
    return x;
}

// Moment diagram: axis at 75 of the height, the largest moment drawn 20 from it; shear diagram:
// axis at 29, the largest shear 15 from it, so the shear curve never rises above 44.
constexpr double kShearTop = 44;
constexpr double kTolerance = 1e-3;  // the model keeps the span widths as floats

void Check_zero_labels(const Beam& beam, const std::vector<Box>& boxes, const std::string& what) {
    const std::vector<double> support = Supports(beam.lengths);
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
        if (boxes[i].text != "x =") continue;
        const Box& head = boxes[i];
        const Box& value = boxes[i + 1];
        const double a = std::stod(value.text);
        const Box label{std::min(head.left, value.left), std::max(head.right, value.right),
                        std::min(head.low, value.low), std::max(head.high, value.high), "x = " + value.text};
        SCOPED_TRACE(what + ": \"" + label.text + "\"");
        // "x =" and its position: one line, the position after "x =".
        EXPECT_NEAR(head.high, value.high, 0.5 * (head.high - head.low));
        EXPECT_GE(value.left, head.right - kTolerance);
        // Its span: the one whose tick at a from its start lies nearest the label.
        int span = -1;
        double tick = 0, best = 1e9;
        for (std::size_t s = 0; s < beam.lengths.size(); ++s) {
            if (a > beam.lengths[s] + 0.001) continue;
            const double x = support[s] + (support[s + 1] - support[s]) * a / beam.lengths[s];
            const double d = std::max({label.left - x, x - label.right, 0.0});
            if (d < best) best = d, span = static_cast<int>(s), tick = x;
        }
        ASSERT_GE(span, 0) << "no span holds the position";
        const double left = support[static_cast<std::size_t>(span)], right = support[static_cast<std::size_t>(span) + 1];
        if (right - left >= label.right - label.left) {
            EXPECT_GE(label.left, left - kTolerance) << "starts left of its span " << span + 1;
            EXPECT_LE(label.right, right + kTolerance) << "ends right of its span " << span + 1;
        } else {
            EXPECT_LE(label.left, tick + kTolerance) << "not over its tick";
            EXPECT_GE(label.right, tick - kTolerance) << "not over its tick";
        }
        // Beside its tick: no further from it than its own width and height (as far as a label
        // moves where a line or another text stands in its place).
        EXPECT_LE(best, label.right - label.left + label.high - label.low) << "far from its tick at " << tick;
        // In the moment diagram, clear above the shear diagram.
        EXPECT_GE(label.low, kShearTop) << "down in the shear diagram";
    }
}

void Check_deflection_lines(const std::vector<Box>& boxes, const std::string& what) {
    for (std::size_t i = 1; i + 1 < boxes.size(); ++i) {
        if (boxes[i].text.find("= L /") == std::string::npos) continue;
        const Box& value = boxes[i - 1];
        const Box& ratio = boxes[i + 1];
        SCOPED_TRACE(what + ": \"" + value.text + boxes[i].text + ratio.text + "\"");
        for (const Box* b : {&value, &ratio}) EXPECT_NEAR(b->high, boxes[i].high, 0.5 * (b->high - b->low));
        // Left to right, apart, and close enough to read as one.
        EXPECT_GT(boxes[i].left, value.right);
        EXPECT_GE(ratio.left, boxes[i].right - kTolerance);
        EXPECT_LT(boxes[i].left - value.right, boxes[i].right - boxes[i].left);
    }
}

void Check(const Beam& beam, const std::string& what) {
    const auto r = tovran::scenario::Run_qt_text(Script(beam));
    if (!r) GTEST_SKIP() << "no Qt runner: the labels are checked through the Qt widgets";
    ASSERT_EQ(r->status, 0) << r->error;
    EXPECT_EQ(r->output.find("message = "), std::string::npos) << what << r->output;
    // The lengths are those typed.
    for (std::size_t i = 0; i < beam.lengths.size(); ++i) {
        const std::string key = "span_length(" + std::to_string(i + 1) + ") = ";
        const auto at = r->output.find(key);
        ASSERT_NE(at, std::string::npos) << what;
        EXPECT_NEAR(std::stod(r->output.substr(at + key.size())), beam.lengths[i], 1e-4) << what;
    }
    const auto forces = Boxes(r->output, "", "span_count = ");
    const auto deflections = Boxes(r->output, "span_count = ", "");
    ASSERT_FALSE(forces.empty()) << what;
    Check_zero_labels(beam, forces, what);
    Check_deflection_lines(deflections, what);
}

TEST(LabelsThroughQt, TheBeamsOnceMisreadKeepTheirLabelsHome) {
    const std::vector<std::pair<std::string, Beam>> beams = {
        {"4/6.94/4/6.42 m under load patterns", {{4, 6.94, 4, 6.42}, {2, 2, 2, 2}, {5, 5, 5, 5}, true}},
        {"5/5/3/3/3 m under load patterns", {{5, 5, 3, 3, 3}, {1.5, 1.5, 1.5, 1.5, 1.5}, {4, 4, 4, 4, 4}, true}},
        {"5/5/3/3/3 m, one combination", {{5, 5, 3, 3, 3}, {1.5, 1.5, 1.5, 1.5, 1.5}, {4, 4, 4, 4, 4}, false}},
        {"2/5/6/12/2 m", {{2, 5, 6, 12, 2}, {2, 2, 2, 2, 2}, {4, 4, 4, 4, 4}, true}},
        {"4/6/4 m", {{4, 6, 4}, {3, 3, 3}, {6, 6, 6}, true}},
        {"a short span between long ones", {{8, 0.6, 8}, {2, 2, 2}, {3, 3, 3}, true}},
    };
    for (const auto& [what, beam] : beams) Check(beam, what);
}

TEST(LabelsThroughQt, RandomBeamsKeepTheirLabelsHome) {
    std::mt19937 random(3401);
    auto pick = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int k = 0; k < 24; ++k) {
        Beam b;
        const int n = std::uniform_int_distribution<int>(1, 5)(random);
        for (int i = 0; i < n; ++i) {
            b.lengths.push_back(std::round(pick(0.5, 12) * 100) / 100);
            b.g.push_back(std::round(pick(0.2, 6) * 100) / 100);
            b.q1.push_back(std::round(pick(0, 10) * 100) / 100);
        }
        b.load_patterns = n > 1 && k % 2 == 0;
        Check(b, "random beam " + std::to_string(k));
        if (HasFatalFailure() || IsSkipped()) return;
    }
}

}  // namespace
