#pragma once
// A checker of the value labels that a printed report writes into its diagrams (the loads of
// section 3.2, the envelopes of section 5.1), from the printed pages and the beam:
// - every label lies in its home: over its own span, whose page extent follows from the span
//   lengths (the beam 170 units long from x = 15; the labels may reach from 2 before the beam's
//   start to its end; a label
//   wider than its span stands over the span, so over its anchor), and inside its own diagram (a load's value
//   between its case's heading and what follows the case; an envelope label nearer its own axis
//   than another's, never above the section's heading);
// - it stands beside what it labels, in one line with the texts that belong to it, a blank
//   between them;
// - it keeps a blank's width from every other text and no drawn line runs through it, and no value
//   stands under the middle of another moment's arc, where it would read as the moment's; unless
//   no offered place was clear: then it stands at the layout's place moved the least into its home;
// - a label that moved from the layout's place could not stay there.
// Texts are measured with the page's own metrics. The sections are drawn again aside at the
// places of their titles, to learn what each label labels; the texts drawn aside must be those
// of the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "platform/surface.h"
#include "windows/common/picture_labels.h"
#include "report_fixture.h"
#include "windows/common/label_placing.h"
#include "windows/report/diagram_labels.h"
#include "windows/report/report_diagrams.h"

namespace tovran::test {

using diagrams::ReportLabel;

// Texts measured in proportion, as printer fonts measure them: wide digits and capitals, 'm'
// and 'w' wider still, a narrow 'i', narrower blanks, points and signs (the widths of a common
// sans-serif face, in ems).
class ProportionalMetrics : public platform::TextMetrics {
public:
    float text_width_twips(const std::string& text, const platform::Font& font) const override {
        double ems = 0;
        for (unsigned char ch : text)
            if ((ch & 0xC0) != 0x80) ems += Ems(ch);  // the rest of a UTF-8 character adds nothing
        return static_cast<float>(ems * font.size * 20 * (font.bold ? 1.1 : 1.0));
    }
    float text_height_twips(const platform::Font& font) const override { return font.size * 20 * 1.15f; }

private:
    static double Ems(unsigned char ch) {
        const std::string narrow = " ,.iljtf", middle = "r-", wide = "mwMW";
        if (narrow.find(static_cast<char>(ch)) != std::string::npos) return 0.278;
        if (middle.find(static_cast<char>(ch)) != std::string::npos) return 0.333;
        if (wide.find(static_cast<char>(ch)) != std::string::npos) return 0.833;
        return ch >= 'A' && ch <= 'Z' ? 0.667 : 0.556;
    }
};

// The headless printer, its pages measuring their texts with the metrics given (none: the
// approximate metrics of the headless runs).
class MeasuringPrinter : public platform::HeadlessPrinter {
public:
    explicit MeasuringPrinter(const platform::TextMetrics* metrics) : metrics_(metrics) {}

protected:
    void prepare_page(platform::Surface& page) override {
        HeadlessPrinter::prepare_page(page);
        page.set_metrics(metrics_);
    }

private:
    const platform::TextMetrics* metrics_;
};

struct LabelCheckCounts {
    int labels = 0, moved = 0, overprinted = 0, overprinted_with_room = 0, crossed = 0;
    int left_out = 0;  // without room and without a place off the others' ink: not printed
};

class LabelChecker {
public:
    explicit LabelChecker(const std::vector<platform::Surface>& pages) : pages_(pages) {
        const Model& m = model();
        double total = 0;
        for (int i = 1; i <= m.span_count; ++i) total += m.span_length[uz(i)];
        edges_.push_back(15);
        double before = 0;
        for (int i = 1; i <= m.span_count; ++i) {
            before += m.span_length[uz(i)];
            edges_.push_back(15 + 170 * before / total);
        }
    }

    // Checks every label of both sections; counts what it saw.
    LabelCheckCounts check() {
        int sections = 0;
        for (const platform::Surface& page : pages_)
            for (const platform::DrawOp& op : page.ops()) {
                if (op.kind != platform::DrawOp::Kind::Text) continue;
                const std::string t(op.text);
                if (t == "Moment and Shear" || t == "Moment og Skjær") {
                    check_section(page, op.y1, true);
                    ++sections;
                } else if (t.rfind("3.2  ", 0) == 0) {
                    check_section(page, op.y1, false);
                    ++sections;
                }
            }
        EXPECT_EQ(sections, 2) << "both diagram sections printed";
        return counts_;
    }

private:
    struct Load {
        int kind;  // the load table
        int load_case;
        std::string text;
        double anchor;
        int span;
    };

    // A text's room as labels keep apart: its glyphs' ink, as the metrics' font draws them.
    static LabelBox Room(platform::Surface& meter, const platform::DrawOp& op) {
        meter.state = op.state;
        const platform::Surface::Ink ink = meter.text_ink(std::string(op.text));
        return {op.x1 + std::min(ink.left, ink.right), op.x1 + std::max(ink.left, ink.right),
                op.y1 + std::min(ink.top, ink.bottom), op.y1 + std::max(ink.top, ink.bottom)};
    }
    static bool Has_ink(const std::string& t) { return t.find_first_not_of(' ') != std::string::npos; }
    static std::string Where(const ReportLabel& l) {
        std::string parts;
        for (const auto& p : l.parts) parts += p.text + "|";
        char buf[160];
        std::snprintf(buf, sizeof buf, "\"%s\" asked at %.3f,%.3f, printed at %.3f,%.3f (offer %d), anchor %.3f",
                      parts.c_str(), l.x, l.top, l.placed_x, l.placed_top, l.candidate, l.anchor_x);
        return buf;
    }

    // Whether a label of the load diagrams is a span's length or its number in the beam diagram:
    // anchored at the span's middle, or at its circle's centre a unit left of it.
    bool Beam_sketch_label(const ReportLabel& l) const {
        const Model& m = model();
        const std::string& text = l.parts.front().text;
        for (int s = 1; s <= m.span_count && static_cast<std::size_t>(s) < edges_.size(); ++s) {
            const double mid = (edges_[uz(s - 1)] + edges_[uz(s)]) / 2;
            if (std::fabs(l.anchor_x - mid) < 1e-3 && text == platform::Format(m.span_length[uz(s)], "0.000")) return true;
            if (std::fabs(l.anchor_x - (mid - 1)) < 1e-3 && text == platform::Format(s, " 0 ")) return true;
        }
        return false;
    }

    // The labels a case's loads get, with their anchors, from the load tables as the model holds them.
    std::vector<Load> Loads() const {
        const Model& m = model();
        std::vector<Load> out;
        auto page_x = [&](int span, double a) { return 15 + m.report_plot_scale * a + (edges_[uz(span - 1)] - 15); };
        for (int c = 0; c < 3; ++c) {
            const LoadCaseArrays& a = m.load_case[c];
            for (int k = 1; k <= a.moment_count; ++k)
                out.push_back({kTableMoment, c, platform::Format(std::fabs(a.moment_m[uz(k)]), "0.00"),
                               page_x(a.moment_span[uz(k)], a.moment_x[uz(k)]), a.moment_span[uz(k)]});
            for (int k = 1; k <= a.point_count; ++k)
                out.push_back({kTablePoint, c, platform::Format(std::fabs(a.point_p[uz(k)]), "0.00"),
                               page_x(a.point_span[uz(k)], a.point_x[uz(k)]), a.point_span[uz(k)]});
            for (int k = 1; k <= a.trapezoid_count; ++k) {
                const int s = a.trapezoid_span[uz(k)];
                out.push_back({kTableTrapezoid, c, platform::Format(a.trapezoid_q1[uz(k)], "0.00"), page_x(s, a.trapezoid_x1[uz(k)]), s});
                out.push_back({kTableTrapezoid, c, platform::Format(a.trapezoid_q2[uz(k)], "0.0"), page_x(s, a.trapezoid_x2[uz(k)]), s});
            }
            for (int k = 1; k <= a.uniform_count; ++k) {
                const int s = a.uniform_span[uz(k)];
                out.push_back({kTableUniform, c, platform::Format(std::fabs(a.uniform_q[uz(k)]), "0.00"),
                               (edges_[uz(s - 1)] + edges_[uz(s)]) / 2, s});
            }
        }
        return out;
    }

    void check_section(const platform::Surface& page, double y, bool envelopes) {
        // The section drawn again aside, with its labels as placed.
        platform::Surface aside = page.blank_copy();
        float x = 15, y_aside = static_cast<float>(y);
        std::int16_t size = 8;
        std::vector<ReportLabel> labels;
        if (envelopes)
            Print_envelope_diagrams(aside, x, y_aside, size, &labels);
        else
            Print_load_diagrams(aside, x, y_aside, size, &labels);
        std::vector<const platform::DrawOp*> page_texts;
        for (const platform::DrawOp& op : page.ops())
            if (op.kind == platform::DrawOp::Kind::Text) page_texts.push_back(&op);
        auto printed_at = [&](double px, double py, const std::string& text) {
            return std::any_of(page_texts.begin(), page_texts.end(), [&](const platform::DrawOp* op) {
                return op->text == text && std::fabs(op->x1 - px) < 1e-6 && std::fabs(op->y1 - py) < 1e-6;
            });
        };
        for (const platform::DrawOp& op : aside.ops()) {
            if (op.kind != platform::DrawOp::Kind::Text) continue;
            EXPECT_TRUE(printed_at(op.x1, op.y1, std::string(op.text)))
                << "drawn aside but not on the page: \"" << op.text << "\" at " << op.x1 << "," << op.y1;
        }

        platform::Surface meter = page.blank_copy();
        // The lines of the page, and the room of every text.
        // Each line as wide as its pen, a unit of its width a dot of the printer.
        const std::vector<Segment> lines =
            Drawn_segments(page, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                           0.5 * Screen_pixel(page) * page.line_width_pixels);
        std::vector<std::pair<const platform::DrawOp*, LabelBox>> rooms;
        for (const platform::DrawOp* op : page_texts)
            if (Has_ink(std::string(op->text))) rooms.push_back({op, Room(meter, *op)});

        const std::vector<Load> loads = envelopes ? std::vector<Load>{} : Loads();
        std::vector<bool> load_used(loads.size(), false);
        // The headings of the load cases on the page, top down, and the level of the beam axis.
        std::vector<std::pair<int, double>> headings;
        if (!envelopes) {
            const char* names[3][2] = {{"Permanent load  :", "Permanent last  :"},
                                       {"Variable load Q1:", "Variabel last Q1:"},
                                       {"Variable load (Q2)  :", "Variabel last (Q2)  :"}};
            for (int c = 0; c < 3; ++c)
                for (const platform::DrawOp* op : page_texts)
                    if ((op->text == names[c][0] || op->text == names[c][1]) && op->y1 <= y && op->y1 > y_aside)
                        headings.push_back({c, op->y1});
        }

        // Under the middle half of a moment's arc (4 in radius, over its arrowheads at the row,
        // the first of its case, 9 below the heading), down to 2 below the row, a value reads as
        // the moment's: (anchor, zone).
        std::vector<std::pair<double, LabelBox>> moment_zones;
        for (const Load& load : loads) {
            if (load.kind != kTableMoment) continue;
            const auto h = std::find_if(headings.begin(), headings.end(),
                                        [&](const auto& e) { return e.first == load.load_case; });
            if (h == headings.end()) continue;
            const double row = h->second - 9;
            moment_zones.push_back({load.anchor, {load.anchor - 2, load.anchor + 2, row - 2, row + 2 * 0.8660254 + 4}});
        }
        // Whether a box stands under another moment's arc than the label's own (`own`: the
        // anchor of the moment it labels, or nothing).
        auto in_a_moment_zone = [&](double own, const LabelBox& b) {
            for (const auto& [anchor, zone] : moment_zones)
                if (!(std::fabs(anchor - own) <= 1e-3) && b.near(zone, 0)) return true;
            return false;
        };
        double own_moment = std::numeric_limits<double>::quiet_NaN();

        // The layout's boxes of all labels, for telling why a label moved.
        std::vector<LabelBox> asked;
        for (const ReportLabel& l : labels) {
            meter.state.font = l.font;
            asked.push_back(Label_box(meter, l, l.x, l.top));
        }

        // The texts of the labels that found no clear place.
        std::vector<const platform::DrawOp*> overprinting;
        for (const ReportLabel& l : labels) {
            if (l.clear) continue;
            for (const platform::DrawOp* t : page_texts)
                if (std::fabs(t->y1 - l.placed_top) < 1e-6 && t->x1 >= l.placed_x - 1e-6 &&
                    std::any_of(l.parts.begin(), l.parts.end(), [&](const auto& p) { return p.text == t->text; }) &&
                    t->x1 <= l.placed_x + 60)
                    overprinting.push_back(t);
        }

        for (std::size_t li = 0; li < labels.size(); ++li) {
            const ReportLabel& l = labels[li];
            SCOPED_TRACE(Where(l));
            ++counts_.labels;
            // Left out where it had no place off the others' ink: only a label without room.
            if (l.left_out) {
                ++counts_.left_out;
                continue;
            }
            meter.state.font = l.font;
            const double blank = Blank_width(meter), line = std::fabs(meter.text_height());
            // Texts keep a blank and a dot of a printer apart across, and a dot up and down;
            // lines a blank across and a dot up and down, from the edge of the widest pen.
            const double dot_up = Screen_pixel(page) / kPrinterDotsPerPixel;
            const double apart = blank + std::fabs(page.pixel_to_user_x(1) - page.pixel_to_user_x(0)) / kPrinterDotsPerPixel;

            // Its parts printed in one line, each a blank or more after the ink of the one before.
            LabelBox box{};
            bool first = true;
            double ink_end = 0, at_x = l.placed_x;
            std::vector<const platform::DrawOp*> own;
            for (const ReportLabel::Part& part : l.parts) {
                const platform::DrawOp* op = nullptr;
                for (const platform::DrawOp* t : page_texts)
                    if (t->text == part.text && std::fabs(t->y1 - l.placed_top) < 1e-6 && t->x1 >= at_x - 1e-6 &&
                        (!op || t->x1 < op->x1))
                        op = t;
                ASSERT_NE(op, nullptr) << "part \"" << part.text << "\" not printed in the label's line";
                own.push_back(op);
                if (!Has_ink(part.text)) continue;
                const LabelBox b = Room(meter, *op);
                if (!first) {
                    EXPECT_GE(b.left, ink_end + blank - 1e-6) << "no blank before \"" << part.text << "\"";
                }
                box = first ? b
                            : LabelBox{std::min(box.left, b.left), std::max(box.right, b.right), std::min(box.low, b.low),
                                       std::max(box.high, b.high)};
                first = false;
                ink_end = b.right;
                at_x = op->x1;
            }
            const double w = box.width();
            // The beam diagram's span lengths and circled span numbers are placed with the load
            // values; the rule checker through --qt (label_rules_qt_test) reads them as printed.
            if (!envelopes && Beam_sketch_label(l)) continue;

            // Its home.
            LabelBox home{};
            if (envelopes) {
                // Its span: the one whose extent holds the anchor and whose start (or the beam's
                // start less 2) the label was asked to keep to.
                int span = 0;
                for (std::size_t i = 1; i < edges_.size(); ++i)
                    if (l.anchor_x >= edges_[i - 1] - 1e-3 && l.anchor_x <= edges_[i] + 1e-3 &&
                        std::fabs(l.span_left - (i == 1 ? 13.0 : edges_[i - 1])) < 1e-3)
                        span = static_cast<int>(i);
                ASSERT_GT(span, 0) << "no span holds the anchor";
                const double left = span == 1 ? 13.0 : edges_[uz(span - 1)];
                const double right = span + 1 == static_cast<int>(edges_.size()) ? 185.0 : edges_[uz(span)];
                EXPECT_NEAR(l.span_right, right, 1e-3);
                home.left = left, home.right = right;
                if (right - left < w) {
                    home.left = std::max(13.0, std::min((left + right - w) / 2, 185.0 - w));
                    home.right = home.left + w;
                }
                // Its diagram: its axis is one of the three, and its anchor is drawn on it (an
                // ordinate or a zero point's tick).
                const double axes[3] = {y - 13, y - 31, y - 53};
                const auto it = std::find_if(std::begin(axes), std::end(axes),
                                             [&](double a) { return std::fabs(a - l.axis) < 1e-3; });
                ASSERT_NE(it, std::end(axes)) << "not the label of a diagram's axis";
                bool drawn = false;
                for (const Segment& s : lines)
                    if (std::fabs(s.x1 - l.anchor_x) < 1e-3 && std::fabs(s.x2 - l.anchor_x) < 1e-3 &&
                        std::min(s.y1, s.y2) <= l.axis + 1 + 1e-3 && std::max(s.y1, s.y2) >= l.axis - 1 - 1e-3)
                        drawn = true;
                EXPECT_TRUE(drawn) << "no ordinate or tick at the anchor";
                // Inside its diagram: the moments below the section's heading and above the
                // reach of the shear curves (7.5 from their axis), the shears below the reach of
                // the moment curves and above the heading of the deflections (10 above their
                // axis), the deflections down to where the next section starts (15 below their
                // axis); a unit either way for the layout's own places.
                const std::size_t d = static_cast<std::size_t>(it - std::begin(axes));
                const double lows[3] = {axes[1] + 7.5 - 1, axes[2] + 10 - 1, axes[2] - 15};
                const double highs[3] = {y, axes[0] - 7.5 + 1, axes[2] + 10 + 1};
                home.low = lows[d], home.high = highs[d];
            } else {
                // Its load, its case and its span.
                std::size_t found = loads.size();
                for (std::size_t k = 0; k < loads.size() && found == loads.size(); ++k)
                    if (!load_used[k] && loads[k].text == l.parts.front().text && std::fabs(loads[k].anchor - l.anchor_x) < 1e-3)
                        found = k;
                ASSERT_LT(found, loads.size()) << "labels no load of the tables";
                load_used[found] = true;
                const Load& load = loads[found];
                own_moment = load.kind == kTableMoment ? load.anchor : std::numeric_limits<double>::quiet_NaN();
                // A load's value keeps over the beam: span 1 from the beam's start, not the
                // margin before it.
                const double left = edges_[uz(load.span - 1)];
                const double right = edges_[uz(load.span)];
                home.left = left, home.right = right;
                if (right - left < w) {
                    home.left = std::max(13.0, std::min((left + right - w) / 2, 185.0 - w));
                    home.right = home.left + w;
                }
                // Its case's rows: below the line of the case's heading, above the next heading
                // or the beam diagram (a unit above its axis).
                const auto h = std::find_if(headings.begin(), headings.end(),
                                            [&](const auto& e) { return e.first == load.load_case; });
                ASSERT_NE(h, headings.end()) << "the case's heading is not printed";
                platform::Surface heading_meter = meter;
                heading_meter.state.font.size = 8;
                home.high = h->second - (1 - kLeading) * std::fabs(heading_meter.text_height());
                home.low = h + 1 == headings.end() ? y_aside + 1 : (h + 1)->second;
            }
            // The layout's own place is in the home: the diagram reaches as far as its labels.
            if (asked[li].left >= home.left - 1e-4 && asked[li].right <= home.right + 1e-4)
                home.low = std::min(home.low, asked[li].low), home.high = std::max(home.high, asked[li].high);
            // The spans' ends on the page are worked out in single precision.
            const LabelBox slack{home.left - 1e-4, home.right + 1e-4, home.low - 1e-4, home.high + 1e-4};
            EXPECT_TRUE(box.inside(slack)) << "outside its home (span and diagram) " << home.left << ".." << home.right << " x "
                                           << home.low << ".." << home.high << ": " << box.left << ".." << box.right
                                           << " x " << box.low << ".." << box.high;

            // Beside its mark: no further from it (the curve's height there, or the layout's
            // edge toward it) than its width and its height (five quarters of its glyphs), or than the
            // layout's place.
            // Where its mark is drawn up and down (an arrow from tail to head, an arc, a tick),
            // from the mark as drawn: a value beside its arrow's shaft, along it, reads as its own.
            const double ay = std::isfinite(l.anchor_y) ? l.anchor_y : (l.away > 0 ? asked[li].low : asked[li].high);
            const MarkSpan mark = Mark_of(l);
            const double lo = std::isfinite(l.mark_low) ? std::min(l.mark_low, l.mark_high) : ay;
            const double hi = std::isfinite(l.mark_low) ? std::max(l.mark_low, l.mark_high) : ay;
            const double dx = Across(box, mark);
            const double dy = std::max({0.0, box.low - hi, lo - box.high});
            const double asked_dx = Across(asked[li], mark);
            const double asked_dy = std::max({0.0, asked[li].low - hi, lo - asked[li].high});
            // Over a span narrower than the label, labels stack up to three lines from their place;
            // on the layout's line, packed side by side with others, twice as far.
            const double reach = home.width() <= w + 1e-9              ? std::hypot(w, 3 * line)
                                 : std::fabs(l.placed_top - l.top) < 1e-9 ? 2 * (w + 1.25 * box.height())
                                                                           : w + 1.25 * box.height();
            // Straight out from its place, up to three lines, labels of crowded loads stack.
            const double out = (l.placed_top - l.top) * l.away;
            const bool straight_out = std::fabs(l.placed_x - l.x) < 1e-9 && out > 0 && out <= 3 * line + 1e-6;
            if (!straight_out) {
                EXPECT_LE(std::hypot(dx, dy), std::max(reach, std::hypot(asked_dx, asked_dy)) + 1e-6)
                    << "far from its anchor";
            }

            // Clear of the other texts and of the lines, or at the layout's place in its home. A
            // label that found no clear place may stand over a clear one.
            std::string met;
            auto near_other = [&](const LabelBox& b) {
                for (const auto& [op, room] : rooms)
                    if (std::find(own.begin(), own.end(), op) == own.end() &&
                        std::find(overprinting.begin(), overprinting.end(), op) == overprinting.end() &&
                        b.near(room, apart, dot_up)) {
                        met = std::string(op->text);
                        return true;
                    }
                return false;
            };
            // Whether a line runs through the glyphs: their box less `inset` at each end.
            auto crossed = [&](double left_shift, double top_shift, double inset = 0.2) {
                for (const platform::DrawOp* op : own) {
                    if (!Has_ink(std::string(op->text))) continue;
                    const LabelBox r = Room(meter, *op);
                    const double left = r.left + left_shift + inset, right = r.right + left_shift - inset;
                    const double top = r.high + top_shift, bottom = r.low + top_shift;
                    for (const Segment& s : lines)
                        if (Segment_crosses_box(s.x1, s.y1, s.x2, s.y2, left, right, bottom, top)) return true;
                }
                return false;
            };
            // A label that found a clear place has one; those that found none, and those struck
            // through by a line where their span is at least 2.5 times as wide as the label, are
            // counted.
            const double span_width = home.right - home.left;
            if (l.clear) {
                EXPECT_FALSE(near_other(box)) << "within a blank of another text: \"" << met << "\"";
                EXPECT_FALSE(in_a_moment_zone(own_moment, box)) << "under another moment's arc";
            } else {
                ++counts_.overprinted;
                if (span_width >= 2.5 * w) ++counts_.overprinted_with_room;
            }
            if (span_width >= 2.5 * w && crossed(0, 0)) ++counts_.crossed;
            // A label that left the layout's place could not stay there: out of its home, crossed
            // by a line, or within a blank of another text or of another label's layout place.
            const bool moved = std::fabs(l.placed_x - l.x) > 1e-9 || std::fabs(l.placed_top - l.top) > 1e-9;
            if (moved) {
                ++counts_.moved;
                // Lines as labels keep clear of them: a blank across the label's glyphs.
                auto line_near = [&](const LabelBox& b) {
                    for (const Segment& s : lines)
                        if (Segment_crosses_box(s.x1, s.y1, s.x2, s.y2, b.left - blank - s.pen, b.right + blank + s.pen,
                                               b.low - dot_up - s.pen, b.high + dot_up + s.pen))
                            return true;
                    return false;
                };
                bool blocked = !asked[li].inside(slack) || line_near(asked[li]) ||
                               near_other(asked[li]) || in_a_moment_zone(own_moment, asked[li]);
                for (std::size_t j = 0; j < labels.size() && !blocked; ++j)
                    if (j != li && asked[li].near(asked[j], apart, dot_up)) blocked = true;
                // Or a printed label stands nearer than the wider of their blanks (and a dot), or
                // two labels on one row there would stand out of the order of what they label:
                // the one rule of two labels' places, Apart.
                for (std::size_t j = 0; j < labels.size() && !blocked; ++j) {
                    if (j == li || labels[j].left_out) continue;
                    meter.state.font = labels[j].font;
                    const LabelBox other = Label_box(meter, labels[j], labels[j].placed_x, labels[j].placed_top);
                    // Each keeps the blank of its own font: the wider holds.
                    const double other_apart = apart - blank + Blank_width(meter);
                    if (!Apart({asked[li], apart, l.anchor_x}, {other, other_apart, labels[j].anchor_x}, dot_up)) blocked = true;
                }
                meter.state.font = l.font;
                // Or it would read there as the value of another mark of its kind, in any span
                // (beside a support, the next span's load is as near).
                // Every label, with a mark of its kind or without, stands within its width of
                // what it labels (a trapezoid's value: of its own end).
                // In a load picture, every other load's mark: a trapezoid's other end, another
                // kind's mark all told (a uniform block's ends), unless drawn where its own is.
                std::vector<MarkSpan> others;
                const MarkSpan own_mark = Mark_of(l);
                for (const ReportLabel& o : labels) {
                    if (l.mark == Mark::None || &o == &l || o.band_low != l.band_low) continue;
                    const MarkSpan m = Mark_of(o);
                    if (o.mark == l.mark && l.mark != Mark::Block) {
                        if (o.anchor_x != l.anchor_x && (m.left != own_mark.left || m.right != own_mark.right)) others.push_back(m);
                    } else if (Is_load_mark(l.mark) && Is_load_mark(o.mark)) {
                        for (MarkSpan e : o.mark == Mark::Block ? std::vector<MarkSpan>{{m.left, m.left, m.low, m.high}, {m.right, m.right, m.low, m.high}}
                                                                : std::vector<MarkSpan>{m}) {
                            e.all_told = true;
                            if (e.left < own_mark.left - 1e-4 || e.right > own_mark.right + 1e-4 || e.low < own_mark.low - 1e-4 ||
                                e.high > own_mark.high + 1e-4)
                                others.push_back(e);
                        }
                    }
                }
                if (!Reads_as_its_own(asked[li], own_mark, others)) blocked = true;
                EXPECT_TRUE(blocked) << "moved from a clear place";
            }
        }
    }

    const std::vector<platform::Surface>& pages_;
    std::vector<double> edges_;  // page x of the supports
    LabelCheckCounts counts_;
};

}  // namespace tovran::test
