#pragma once
// A started program whose beam and loads the tests set up as a user does (span count, span
// lengths, end supports, load table rows), recalculated, and the texts and steps of the main
// window's drawings read back from the pictures' display lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/recalc.h"
#include "five_span_beam.h"
#include "model/editing_fixture.h"
#include "platform/format.h"
#include "platform/platform.h"
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"
#include "windows/main/main_window.h"

namespace tovran::drawings_test {

using platform::Control;
using platform::DrawOp;

struct Text {
    double x, y;
    std::string text;
    platform::Color color;
    float size;
};

// The texts drawn on a picture, in drawing order, at their places in the picture's percent scale.
inline std::vector<Text> Texts(Control& picture) {
    std::vector<Text> out;
    for (const DrawOp& op : picture.surface().ops())
        if (op.kind == DrawOp::Kind::Text) {
            EXPECT_DOUBLE_EQ(op.scale_width, 100) << op.text << " is not placed in percent";
            out.push_back({op.x1, op.y1, op.text, op.color, op.state.font.size});
        }
    return out;
}

// The texts that read `text`.
inline std::vector<Text> Find(const std::vector<Text>& texts, const std::string& text) {
    std::vector<Text> out;
    for (const Text& t : texts)
        if (t.text == text) out.push_back(t);
    return out;
}

struct Rect {
    double left, bottom, right, top;
    std::string text;
};

// The box a text covers, in the user units it was drawn in (the top-left corner is its place),
// measured with the platform's text metrics.
inline Rect Box_of(const platform::Surface& s, const DrawOp& op) {
    platform::Surface probe;
    probe.set_metrics(&platform::platform().text_metrics());
    probe.set_size_twips(s.width_twips(), s.height_twips());
    probe.scale(op.scale_left, op.scale_top, op.scale_left + op.scale_width, op.scale_top + op.scale_height);
    probe.state = op.state;
    const double w = probe.text_width(op.text), h = probe.text_height(op.text);
    return {std::min(op.x1, op.x1 + w), std::min(op.y1, op.y1 + h), std::max(op.x1, op.x1 + w),
            std::max(op.y1, op.y1 + h), op.text};
}

// The boxes of the texts drawn on a picture, in drawing order.
inline std::vector<Rect> Text_boxes(Control& picture) {
    std::vector<Rect> out;
    for (const DrawOp& op : picture.surface().ops())
        if (op.kind == DrawOp::Kind::Text) out.push_back(Box_of(picture.surface(), op));
    return out;
}

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

inline std::string Fmt(double v, const char* pattern) { return platform::Format(static_cast<float>(v), pattern); }

class Drawings : public testing_editing::Editing {
protected:
    // A beam of `lengths` (m) with the end supports given as list positions (0 F, 1 R, 2 I) and
    // every load table empty.
    static void Beam(const std::vector<std::string>& lengths, int start_support = 1, int end_support = 1) {
        Clear_g_loads();
        Clear_q1_loads();
        Clear_q2_loads();
        Choose_span_count(static_cast<int>(lengths.size()));
        for (std::size_t i = 0; i < lengths.size(); ++i) Enter_value(C("Txtfelt", static_cast<int>(i)), lengths[i]);
        if (start_support != 1) Pick_support(true, start_support);
        if (end_support != 1) Pick_support(false, end_support);
    }
    static void Row(int load_case, LoadTable table, int row, const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            Load_cell(load_case, table, static_cast<int>(c), row).set_text(cells[c]);
    }
    static void Uniform(int load_case, int row, int span, const std::string& q) {
        Row(load_case, kTableUniform, row, {std::to_string(span), q});
    }
    // As a load window's OK does: the tables read, then the recalculation.
    static void Recalculate() {
        Read_all_loads();
        Run_design_calculation();
    }
    // Spans of 4, 5, 3, 6 and 4.5 m with every load kind in every load case, recalculated.
    static void Load_five_span_beam() {
        Beam({"4", "5", "3", "6", "4.5"});
        int next[3][kLoadTableCount] = {};
        for (const TableRow& r : Five_span_rows())
            Row(r.load_case, static_cast<LoadTable>(r.table), next[r.load_case][r.table]++, r.cells);
        Recalculate();
    }

    static Control& Picture(const char* name) { return C(name); }

    // Factored design load of the default loads under the expression in force.
    static double Uls(double g, double q1, double q2 = 0) {
        const Model& m = M();
        const bool a = m.combination_equation == CombinationEquation::Eq610a;
        return (a ? m.g_factor_610a : m.g_factor_610b) * g + (a ? m.q1_factor_610a : m.q1_factor_610b) * q1 +
               (a ? m.q2_factor_610a : m.q2_factor_610b) * q2;
    }
    static double Sls(double g, double q1, double q2 = 0) {
        const Model& m = M();
        return m.g_factor_sls * g + m.q1_factor_sls * q1 + m.q2_factor_sls * q2;
    }
    // Bending stiffness of the beam, kNm2.
    static double EI() { return static_cast<double>(M().e0_mean) * 1000.0 * static_cast<double>(M().section_iyy) / 1.0e12; }
};

}  // namespace tovran::drawings_test
