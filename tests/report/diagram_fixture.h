#pragma once
// A started program whose beam and loads are entered as the user enters them (span count, span
// lengths, end supports, the cells of the load tables), recalculated, and then drawn by the
// report's diagram routines onto a printer page of its own: 200 x 290 page units, y upward,
// about one millimetre a unit. The page's display list is what the tests read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/editing_fixture.h"
#include "platform/format.h"
#include "platform/surface.h"
#include "windows/common/label_placing.h"
#include "windows/loads/loads.h"
#include "windows/report/report.h"

namespace tovran::report_diagrams_test {

using platform::DrawOp;

constexpr double kTol = 1e-3;  // page units

class DiagramTest : public testing_editing::Editing {
protected:
    void SetUp() override {
        Editing::SetUp();
        // An A4 sheet's printable area in twips (200 x 290 mm), the page scale of the report.
        page.set_size_twips(200 / 25.4f * 1440, 290 / 25.4f * 1440);
        page.scale(0, 290, 200, 0);
    }

    // The beam: span lengths in m and the two end supports ('F', 'R' or 'I').
    void Beam(const std::vector<std::string>& lengths, char start, char end) {
        Choose_span_count(static_cast<int>(lengths.size()));
        for (std::size_t i = 0; i < lengths.size(); ++i) Enter_value(C("Txtfelt", static_cast<int>(i)), lengths[i]);
        auto pick = [](char code) { return code == 'F' ? 0 : code == 'R' ? 1 : 2; };
        Pick_support(true, pick(start));
        Pick_support(false, pick(end));
    }

    // Empties the three load cases' tables.
    static void No_loads() {
        Clear_g_loads();
        Clear_q1_loads();
        Clear_q2_loads();
    }
    static void Row(int load_case, LoadTable table, int row, const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            Load_cell(load_case, table, static_cast<int>(c), row).set_text(cells[c]);
    }

    // The user's own load factors, all 1: the envelopes are those of the characteristic loads.
    static void Unit_factors() {
        Model& m = M();
        m.annex_code = Annex::User;
        for (float* f : {&m.user_g_factor_sls_a, &m.user_g_factor_sls_b, &m.user_g_factor_uls_a,
                         &m.user_g_factor_uls_b, &m.user_q1_factor_sls_a, &m.user_q1_factor_sls_b,
                         &m.user_q1_factor_uls_a, &m.user_q1_factor_uls_b, &m.user_q2_factor_sls_a,
                         &m.user_q2_factor_sls_b, &m.user_q2_factor_uls_a, &m.user_q2_factor_uls_b})
            *f = 1.0f;
    }

    static void Recalculate() {
        const std::size_t shown = Message_count();
        Run_design_calculation();
        for (const auto& msg : Messages_since(shown)) ADD_FAILURE() << msg.title << " | " << msg.text;
        ASSERT_TRUE(Results_are_current());
    }

    // The diagram scale as the report driver sets it before it prints.
    static void Report_layout() { Set_report_plot_scale(); }

    // ---- reading the page -------------------------------------------------------------------

    std::vector<const DrawOp*> Texts(const std::string& text) const {
        std::vector<const DrawOp*> out;
        for (const DrawOp& op : page.ops())
            if (op.kind == DrawOp::Kind::Text && op.text == text) out.push_back(&op);
        return out;
    }
    std::vector<const DrawOp*> All_texts() const {
        std::vector<const DrawOp*> out;
        for (const DrawOp& op : page.ops())
            if (op.kind == DrawOp::Kind::Text) out.push_back(&op);
        return out;
    }
    // The text printed with its top-left corner at (x, y), or null.
    const DrawOp* Text_at(double x, double y) const {
        for (const DrawOp& op : page.ops())
            if (op.kind == DrawOp::Kind::Text && std::fabs(op.x1 - x) < kTol && std::fabs(op.y1 - y) < kTol) return &op;
        return nullptr;
    }
    std::string Text_at_or_none(double x, double y) const {
        const DrawOp* op = Text_at(x, y);
        return op ? op->text : std::string("(nothing at ") + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    // Lines from (x1, y1) to (x2, y2) in either direction.
    int Lines(double x1, double y1, double x2, double y2) const {
        int n = 0;
        auto near = [](double a, double b) { return std::fabs(a - b) < kTol; };
        for (const DrawOp& op : page.ops()) {
            if (op.kind != DrawOp::Kind::Line) continue;
            if ((near(op.x1, x1) && near(op.y1, y1) && near(op.x2, x2) && near(op.y2, y2)) ||
                (near(op.x1, x2) && near(op.y1, y2) && near(op.x2, x1) && near(op.y2, y1)))
                ++n;
        }
        return n;
    }
    const DrawOp* Line_op(double x1, double y1, double x2, double y2) const {
        auto near = [](double a, double b) { return std::fabs(a - b) < kTol; };
        for (const DrawOp& op : page.ops())
            if (op.kind == DrawOp::Kind::Line && near(op.x1, x1) && near(op.y1, y1) && near(op.x2, x2) &&
                near(op.y2, y2))
                return &op;
        return nullptr;
    }
    int Count(DrawOp::Kind kind) const {
        int n = 0;
        for (const DrawOp& op : page.ops()) n += op.kind == kind;
        return n;
    }

    static std::string F(double v, const char* pattern) { return platform::Format(v, pattern); }

    // ---- where texts print ------------------------------------------------------------------

    // The box of a printed text: as wide as measured (without leading and trailing blanks) and
    // one line high less `leading` of the line at its top and at its bottom. With a fifth (the
    // labels' own measure, kLeading) the box holds the digits and capitals: two texts whose boxes
    // meet print over each other, and a line through the box strikes the text.
    struct Box {
        double left, right, bottom, top;
    };
    Box Box_of(const DrawOp& op, double leading) const {
        platform::Surface s = page;
        s.state = op.state;
        const std::string text = op.text;
        const std::string ink = text.substr(0, text.find_last_not_of(' ') + 1);
        const std::size_t lead = ink.find_first_not_of(' ');
        const double h = std::fabs(s.text_height());
        return {op.x1 + s.text_width(ink.substr(0, lead)), op.x1 + s.text_width(ink), op.y1 - (1 - leading) * h,
                op.y1 - leading * h};
    }
    static bool Meet(const Box& a, const Box& b) {
        return std::min(a.right, b.right) > std::max(a.left, b.left) && std::min(a.top, b.top) > std::max(a.bottom, b.bottom);
    }
    // Whether a drawn line or arc runs through the glyphs of a text.
    bool Crossed_by_a_line(const DrawOp& text) const {
        Box g = Box_of(text, kLeading);
        g.left += 0.15;
        g.right -= 0.15;
        auto inside = [&](double x, double y) { return x > g.left && x < g.right && y > g.bottom && y < g.top; };
        for (const DrawOp& op : page.ops()) {
            for (int k = 0; k <= 100; ++k) {
                if (op.kind == DrawOp::Kind::Line &&
                    inside(op.x1 + (op.x2 - op.x1) * k / 100, op.y1 + (op.y2 - op.y1) * k / 100))
                    return true;
                const double a = op.start_angle + (op.end_angle - op.start_angle) * k / 100;
                if (op.kind == DrawOp::Kind::Arc && inside(op.x1 + op.x2 * std::cos(a), op.y1 + op.x2 * std::sin(a)))
                    return true;
            }
        }
        return false;
    }
    static std::string Where(const DrawOp& op) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "\"%s\"@%.3f,%.3f", std::string(op.text).c_str(), op.x1, op.y1);
        return buf;
    }

    platform::Surface page;
};

}  // namespace tovran::report_diagrams_test
