// The result grid: rows at the span ends and tenth points of every span, whatever the span
// length and the load positions; values that match hand calculations of a simply supported
// span and of two equal spans under uniform load, reactions included; the support rows, the
// grey beam ends, the smaller font for large values, and the span numbers kept in view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "calc/analysis/stations.h"
#include "model/model.h"
#include "platform/format.h"
#include "runner/scenario.h"
#include "support/started_program.h"
#include "windows/main/main_window_ui.h"
#include "windows/results/result_grid.h"

namespace tovran {
namespace {

using testing_support::P;
using testing_support::StartedProgram;

constexpr const char* kGridWindow = "frm_T_grid_mom_Shear_disp_comb";

// ---- Tenth points to analysis stations ------------------------------------------------------

struct StationCase {
    float length;
    float offset;  // of the point loads from the tenth points, m
};

// A beam of one span with the analysis stations the load readers build: 50 equal parts, and
// point loads at every tenth point moved by `offset`, each with its station 0.001 m to the left.
void one_span_with_point_loads(Model& m, const StationCase& c) {
    m.span_count = 1;
    m.span_length[1] = c.length;
    Build_span_stations(m.points_per_span, 50, m.point_x, 1, m.span_length);
    Build_span_stations(m.plot_points_per_span, 10, m.plot_point_x, 1, m.span_length);
    LoadCaseArrays cases[3];
    for (int k = 1; k <= 9; ++k) {
        LoadCaseArrays& lc = cases[k <= 5 ? 0 : 1];
        const int j = ++lc.point_count;
        lc.point_span[uz(j)] = 1;
        lc.point_x[uz(j)] = static_cast<float>(k * c.length / 10.0 + c.offset);
        Add_point_load_stations(lc.point_load_pos, lc.point_load_pos_count, lc.point_span, lc.point_x,
                                static_cast<std::int16_t>(j));
    }
    Add_load_position_stations(m.points_per_span, m.point_x, 1, cases);
    Tidy_span_stations(m.points_per_span, 50, m.point_x, 1);
}

TEST(GridStations, EverySpanLengthGivesOneRowPerTenthPoint) {
    std::vector<StationCase> cases;
    for (float length : {1.0f, 1.3f, 2.5f, 3.333f, 5.0f, 7.77f, 9.99f, 12.345f, 15.0f, 19.9f, 23.456f, 29.99f, 30.0f})
        for (float offset : {0.0f, 0.00005f, -0.00005f, 0.0001f, -0.0001f, 0.0009f, 0.001f, 0.0011f, -0.0011f, 0.01f})
            cases.push_back({length, offset});
    for (const StationCase& c : cases) {
        reset_model();
        Model& m = model();
        one_span_with_point_loads(m, c);
        const std::vector<int> rows = Grid_stations_of_span(m, 1);
        SCOPED_TRACE("L = " + std::to_string(c.length) + " m, loads " + std::to_string(c.offset) + " m off the tenths");
        ASSERT_EQ(rows.size(), 11u);
        EXPECT_EQ(rows.front(), 1);
        EXPECT_EQ(rows.back(), 2);
        std::set<int> distinct(rows.begin(), rows.end());
        EXPECT_EQ(distinct.size(), 11u) << "a station shows in two rows";
        // A tenth point shows its division, or the load position the division stands for: one
        // at most the station tolerance right of it (in single precision, a hair more).
        for (int k = 1; k <= 9; ++k) {
            const double tenth = k * c.length / 10.0;
            EXPECT_NEAR(m.point_x[1][uz(rows[uz(k)])], tenth, 0.00011) << "tenth point " << k;
        }
    }
    reset_model();
}

// ---- The grid of a computed beam, against hand calculations ---------------------------------

class ResultGrid : public StartedProgram {
protected:
    platform::Control& open_grid() {
        platform::Form& f = P().form(kGridWindow);
        f.show(true);  // headless: the window stays open and filled
        return f.ctl("Grid");
    }
    static double number(const platform::Control& g, int r, int c) {
        const std::string t = g.cell(r, c);
        EXPECT_FALSE(t.empty()) << "cell (" << r << "," << c << ") is empty";
        return std::strtod(t.c_str(), nullptr);
    }
    // E I of the section in kN m2, from the material's E0,mean (N/mm2) and Iy-y (mm4).
    static double bending_stiffness() {
        const Model& m = model();
        return m.e0_mean * 1000.0 * (m.section_iyy / 1e12);
    }
};

// The new project: G 2 kN/m and Q1 4 kN/m on every span, recommended values, expression 6.10a:
// w = 1.35 x 2 + 1.5 x 0.7 x 4 = 6.9 kN/m for forces; glulam in service class 1 (kdef 0.6, psi2
// of Q1 0.3): w = 1.6 x 2 + (1 + 0.3 x 0.6) x 4 = 7.92 kN/m for the final deflection.
constexpr double kUltimateLoad = 6.9;
constexpr double kServiceLoad = 7.92;
constexpr double kLength = 5.0;
// The grid shows one decimal; the hand values are exact.
constexpr double kShown = 0.051;

TEST_F(ResultGrid, TwoEqualSpansUnderUniformLoadMatchTheHandCalculation) {
    platform::Control& g = open_grid();
    const double w = kUltimateLoad, L = kLength, ei = bending_stiffness();
    EXPECT_EQ(g.rows(), 27);
    EXPECT_EQ(g.cols(), 13);
    // Each span is a propped cantilever: end reaction 3/8 w L, shear R - w x, sagging moment
    // R x - w x^2 / 2 (shown negative: the grid shows hogging positive), deflection
    // w x (L^3 - 3 L x^2 + 2 x^3) / (48 EI) downward (shown negative); symmetric about the middle.
    const double r_end = 3.0 / 8.0 * w * L;
    for (int k = 0; k <= 10; ++k) {
        const int row = 4 + k;
        const double x = k * L / 10.0;
        SCOPED_TRACE("span 1, x = " + std::to_string(x));
        EXPECT_EQ(g.cell(row, 1), platform::Format(x, "0.000"));
        const double shear = r_end - w * x;
        const double sagging = r_end * x - w * x * x / 2;
        const double sls = kServiceLoad;
        const double deflection_mm = sls * x * (L * L * L - 3 * L * x * x + 2 * x * x * x) / (48 * ei) * 1000.0;
        const bool end = k == 0 || k == 10;
        if (shear > 0.05 || (end && shear > 0)) { EXPECT_NEAR(number(g, row, 2), shear, kShown); }
        if (shear < -0.05) { EXPECT_NEAR(number(g, row, 3), shear, kShown); }
        if (sagging > 0.05) { EXPECT_NEAR(number(g, row, 5), -sagging, kShown); }
        if (sagging < -0.05) { EXPECT_NEAR(number(g, row, 4), -sagging, kShown); }
        if (deflection_mm > 0.05) { EXPECT_NEAR(number(g, row, 11), -deflection_mm, kShown); }
        // The mirror station of span 2.
        const int mirror = 16 + (10 - k);
        EXPECT_EQ(g.cell(mirror, 1), platform::Format(L - x, "0.000"));
        if (sagging > 0.05) { EXPECT_NEAR(number(g, mirror, 5), -sagging, kShown); }
    }
    // The hogging moment over the middle support, w L^2 / 8, in the end row of span 1.
    EXPECT_NEAR(number(g, 14, 4), w * L * L / 8, kShown);
    // Reactions: 3/8 w L at the ends, 10/8 w L in the middle; no support moments.
    EXPECT_NEAR(number(g, 4, 6), r_end, kShown);
    EXPECT_NEAR(number(g, 15, 6), 10.0 / 8.0 * w * L, kShown);
    EXPECT_NEAR(number(g, 26, 6), r_end, kShown);
    for (int row : {4, 15, 26}) {
        EXPECT_EQ(g.cell(row, 7), "0.0");
        EXPECT_EQ(g.cell(row, 8), "0.0");
        EXPECT_EQ(g.cell(row, 9), "0.0");
        for (int c = 6; c <= 9; ++c) EXPECT_EQ(g.cell_back_color(row, c), kGridEndColour);
    }
    // The support row between the spans holds only the reactions.
    for (int c : {0, 1, 2, 3, 4, 5, 10, 11}) EXPECT_EQ(g.cell(15, c), "") << "column " << c;
    // Span numbers in the first rows; the beam's ends grey, inner rows not.
    EXPECT_EQ(g.cell(4, 0), "1");
    EXPECT_EQ(g.cell(16, 0), "2");
    EXPECT_EQ(g.cell(4, 1), "0.000");
    EXPECT_EQ(g.cell_back_color(4, 1), kGridEndColour);
    EXPECT_EQ(g.cell_back_color(26, 1), kGridEndColour);
    EXPECT_NE(g.cell_back_color(14, 1), kGridEndColour);
    EXPECT_NE(g.cell_back_color(16, 1), kGridEndColour);
    EXPECT_EQ(model().grid_span_first_row[2], 16);
    EXPECT_EQ(model().grid_span_last_row[2], 26);
}

TEST_F(ResultGrid, SimplySupportedSpanMatchesTheHandCalculation) {
    main_ui().Optfelt[0].set_value(platform::kOptionTrue);  // one span, its loads kept
    platform::Control& g = open_grid();
    const double w = kUltimateLoad, L = kLength, ei = bending_stiffness();
    EXPECT_EQ(g.rows(), 4 + 11);
    const double r = w * L / 2;
    for (int k = 0; k <= 10; ++k) {
        const int row = 4 + k;
        const double x = k * L / 10.0;
        SCOPED_TRACE("x = " + std::to_string(x));
        const double shear = r - w * x;
        if (shear > 0.05) { EXPECT_NEAR(number(g, row, 2), shear, kShown); }
        if (shear < -0.05) { EXPECT_NEAR(number(g, row, 3), shear, kShown); }
        const double sagging = r * x - w * x * x / 2;
        if (k != 0 && k != 10) {
            EXPECT_NEAR(number(g, row, 5), -sagging, kShown);
            EXPECT_EQ(g.cell(row, 4), "");
        }
        const double deflection_mm =
            kServiceLoad * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * ei) * 1000.0;
        if (k != 0 && k != 10) { EXPECT_NEAR(number(g, row, 11), -deflection_mm, kShown); }
    }
    // Midspan: w L^2 / 8 and 5 w L^4 / (384 EI).
    EXPECT_NEAR(number(g, 9, 5), -w * L * L / 8, kShown);
    EXPECT_NEAR(number(g, 9, 11), -5 * kServiceLoad * std::pow(L, 4) / (384 * ei) * 1000.0, kShown);
    // The ends show every value, zeros included, in grey.
    EXPECT_EQ(g.cell(4, 4), "0.0");
    EXPECT_EQ(g.cell(14, 2), "0.0");
    EXPECT_NEAR(number(g, 14, 3), -r, kShown);
    EXPECT_NEAR(number(g, 4, 6), r, kShown);
    EXPECT_NEAR(number(g, 14, 6), r, kShown);
    EXPECT_EQ(g.cell_back_color(14, 11), kGridEndColour);
}

TEST_F(ResultGrid, NoSpanLengthLosesOrDuplicatesARow) {
    // Several lengths through the span field, as the user types them.
    for (const char* length : {"1", "2.7", "6.35", "12", "17.777", "24.5", "30"}) {
        SCOPED_TRACE(std::string("L = ") + length);
        main_ui().Txtfelt[0].set_text(length);
        P().set_focus(&main_ui().Txtfelt[0]);
        P().set_focus(&main_ui().Txtfelt[1]);
        platform::Control& g = open_grid();
        const double L = std::strtod(length, nullptr);
        ASSERT_EQ(g.rows(), 27);
        for (int k = 0; k <= 10; ++k)
            EXPECT_NEAR(std::strtod(g.cell(4 + k, 1).c_str(), nullptr), k * L / 10, 0.0006) << k;
        for (int k = 0; k <= 10; ++k) EXPECT_EQ(g.cell(16 + k, 1), platform::Format(k * 5.0 / 10, "0.000")) << k;
        P().form(kGridWindow).unload();
    }
}

TEST_F(ResultGrid, ScrollingKeepsTheSpanNumbersInView) {
    main_ui().Optfelt[4].set_value(platform::kOptionTrue);
    platform::Control& g = open_grid();
    ASSERT_EQ(g.rows(), 63);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(model().grid_span_first_row[uz(i)], 4 + 12 * (i - 1));
        EXPECT_EQ(model().grid_span_last_row[uz(i)], 14 + 12 * (i - 1));
    }
    for (int row : {15, 27, 39, 51}) EXPECT_EQ(g.cell(row, 1), "") << row;
    auto numbers = [&g] {
        std::string out;
        for (int r = 4; r < g.rows(); ++r)
            if (!g.cell(r, 0).empty()) out += std::to_string(r) + ":" + g.cell(r, 0) + " ";
        return out;
    };
    g.set_top_row(58);  // inside span 5
    EXPECT_EQ(numbers(), "4:1 16:2 28:3 40:4 52:5 58:5 ");
    g.set_top_row(33);  // inside span 3: the number stands at the top of the view
    EXPECT_EQ(numbers(), "4:1 16:2 28:3 33:3 40:4 52:5 58:5 ");
    g.set_top_row(30);  // further up span 3: the rows of span 3 below the top lose the number
    EXPECT_EQ(numbers(), "4:1 16:2 28:3 30:3 40:4 52:5 58:5 ");
    g.set_top_row(27);  // a support row: it belongs to no span and gets nothing
    EXPECT_EQ(numbers(), "4:1 16:2 28:3 30:3 40:4 52:5 58:5 ");
}

TEST_F(ResultGrid, CaptionsAndHeadingsFollowTheLanguage) {
    platform::Control& g = open_grid();
    platform::Form& f = P().form(kGridWindow);
    EXPECT_EQ(f.caption(), "Results along the beam");
    EXPECT_EQ(f.ctl("FraMaxMin").caption(), "Max. and Min. forces and deformations");
    EXPECT_EQ(g.cell(0, 5), "               Forces and Moments");
    EXPECT_EQ(g.cell(1, 3), "Shear (kN)");
    EXPECT_EQ(g.cell(2, 10), "  max.");
    f.unload();
    main_ui().Cmd_nor.on_click();
    platform::Control& n = open_grid();
    platform::Form& fn = P().form(kGridWindow);
    EXPECT_EQ(fn.caption(), "Resultater langs bjelken");
    EXPECT_EQ(fn.ctl("FraMaxMin").caption(), "Maks. og Min. krefter og deformasjoner");
    const char* expected[3][12] = {
        {"               Krefter og  Momenter", "               Krefter og  Momenter", "               Krefter og  Momenter",
         "               Krefter og  Momenter", "               Krefter og  Momenter", "               Krefter og  Momenter",
         "      Oppleggskrefter", "      Oppleggskrefter", "      Oppleggskrefter", "      Oppleggskrefter", "Nedbøyning",
         "Nedbøyning"},
        {"Felt", "   xl", "Skjærkraft (kN)", "Skjærkraft (kN)", "Moment (kNm)", "Moment (kNm)", "  Kraft (kN)",
         "  Kraft (kN)", "Moment (kNm)", "Moment (kNm)", "        (mm)  ", "        (mm)  "},
        {" nr.", "  m", "  maks.", "  min.", "  maks.", "  min.", "  maks.", "  min.", "  maks.", "  min.", "  maks.",
         "  min."},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 12; ++c) EXPECT_EQ(n.cell(r, c), expected[r][c]) << r << "," << c;
    EXPECT_TRUE(n.merge_row(0));
    EXPECT_TRUE(n.merge_row(1));
    EXPECT_FALSE(n.merge_row(2));
}

TEST(ResultGridScript, TheRunnerReadsWhatTheGridShows) {
    // Played headless and, in the Qt build, through the grid widget as well.
    auto r = scenario::Run_text(
        "click Optfelt(2)\n"
        "click Cmd_grid_krefter\n"
        "print frm_T_grid_mom_Shear_disp_comb.Grid.Rows\n"
        "print frm_T_grid_mom_Shear_disp_comb.Grid.Cols\n"
        "print frm_T_grid_mom_Shear_disp_comb.Grid.TextMatrix(1,2)\n"
        "print frm_T_grid_mom_Shear_disp_comb.Grid.TextMatrix(28,0)\n"
        "print frm_T_grid_mom_Shear_disp_comb.Grid.TextMatrix(33,1)\n"
        "print frm_T_grid_mom_Shear_disp_comb.Grid.CellBackColor(38,1)\n"
        "print frm_T_grid_mom_Shear_disp_comb.Grid.CellBackColor(27,6)\n"
        "print frm_T_grid_mom_Shear_disp_comb.Grid.CellBackColor(30,6)\n"
        "close frm_T_grid_mom_Shear_disp_comb\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output,
              "frm_T_grid_mom_Shear_disp_comb.Grid.Rows = 39\n"
              "frm_T_grid_mom_Shear_disp_comb.Grid.Cols = 13\n"
              "frm_T_grid_mom_Shear_disp_comb.Grid.TextMatrix(1,2) = \"Shear (kN)\"\n"
              "frm_T_grid_mom_Shear_disp_comb.Grid.TextMatrix(28,0) = \"3\"\n"
              "frm_T_grid_mom_Shear_disp_comb.Grid.TextMatrix(33,1) = \"1.500\"\n"
              "frm_T_grid_mom_Shear_disp_comb.Grid.CellBackColor(38,1) = &H00C0C0C0\n"
              "frm_T_grid_mom_Shear_disp_comb.Grid.CellBackColor(27,6) = &H00C0C0C0\n"
              "frm_T_grid_mom_Shear_disp_comb.Grid.CellBackColor(30,6) = &H80000005\n");
}

// ---- The filling alone, on a grid of its own ------------------------------------------------

class GridFilling : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        form_ = std::make_unique<platform::Form>("grid_test");
        grid_ = &form_->add(platform::ControlKind::Grid, "Grid");
        grid_->move(0, 0, 8000, 4000);
        Model& m = model();
        m.span_count = 2;
        m.node_count = 3;
        m.span_length[1] = m.span_length[2] = 4;
        Build_span_stations(m.points_per_span, 50, m.point_x, 2, m.span_length);
        Build_span_stations(m.plot_points_per_span, 10, m.plot_point_x, 2, m.span_length);
        m.ui_language = Language::English;
    }
    void TearDown() override {
        form_.reset();
        reset_model();
    }
    void fill() { Fill_result_grid(*grid_, Envelopes_on_show(model())); }
    std::unique_ptr<platform::Form> form_;
    platform::Control* grid_ = nullptr;
};

TEST_F(GridFilling, AFreeStartGivesTheReactionsFromTheFirstSupportedNode) {
    Model& m = model();
    m.support_code[1] = Support::Free;
    m.support_code[2] = Support::Simple;
    m.support_code[3] = Support::Fixed;
    m.env_reaction_force_max[1] = 11;
    m.env_reaction_force_max[2] = 22;
    m.env_reaction_moment_min[2] = -3.25f;
    fill();
    for (int c = 6; c <= 9; ++c) EXPECT_EQ(grid_->cell(4, c), "") << c;
    EXPECT_EQ(grid_->cell(15, 6), "11.0");
    EXPECT_EQ(grid_->cell(26, 6), "22.0");
    EXPECT_EQ(grid_->cell(26, 9), "-3.3");
}

TEST_F(GridFilling, FourDigitsAnywhereMakeEveryDataCellSmaller) {
    Model& m = model();
    fill();
    EXPECT_EQ(grid_->cell_font(10, 3).size, 8.0f);
    EXPECT_EQ(grid_->cell_font(10, 3).name, "Times_new roman");
    // At a tenth point of span 2 (row 16 + 3), the moment of the analysis station 17 (x = 1.2).
    m.env_moment_min[2][17] = -1000.0f;
    fill();
    EXPECT_EQ(grid_->cell(19, 5), "-1000.0");
    for (int r = 4; r < grid_->rows(); ++r) EXPECT_EQ(grid_->cell_font(r, 0).size, 7.0f) << r;
    // A deflection of four digits does not count.
    m.env_moment_min[2][17] = 0;
    m.env_deflection_min[2][17] = -5000.0f;
    fill();
    EXPECT_EQ(grid_->cell_font(19, 11).size, 8.0f);
}

TEST_F(GridFilling, ColumnWidthsFollowTheGridWidth) {
    fill();
    // b = round(8000 / 13 + 40) - 10 = 645.
    const float expected[13] = {505, 610, 645, 755, 645, 755, 645, 695, 645, 695, 555, 535, 100};
    for (int c = 0; c < 13; ++c) EXPECT_EQ(grid_->col_width(c), expected[c]) << c;
    EXPECT_EQ(grid_->row_height(0), 300.0f);
    EXPECT_EQ(grid_->row_height(3), 30.5f);
    EXPECT_EQ(grid_->fixed_rows, 4);
    EXPECT_EQ(grid_->fixed_cols, 0);
}

// After an entry the program refused, the results on show are not those of the input: the
// buttons of the result windows are disabled, as when a run stops, and the printout says so
// instead of printing.
TEST(ResultWindowsScript, StaleResultsAreNotShown) {
    auto r = scenario::Run_text(
        "type Txtfelt(0) 0\n"
        "key Txtfelt(0) Enter\n"
        "print Cmd_grid_krefter.Enabled\n"
        "print cmd_detres.Enabled\n"
        "click mnumax1\n"
        "print frm_T_grid_mom_Shear_disp_comb.Visible\n"
        "print frm_Tovran_detailedresult.Visible\n"
        "drawn Printer\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_NE(r.output.find("Cmd_grid_krefter.Enabled = 0\n"
                            "cmd_detres.Enabled = 0\n"
                            "frm_T_grid_mom_Shear_disp_comb.Visible = 0\n"
                            "frm_Tovran_detailedresult.Visible = 0\n"
                            "pages = 0\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Data  missing, no executing of stiffness analysis"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tovran
