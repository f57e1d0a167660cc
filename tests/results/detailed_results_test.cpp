// The detailed-results window as the engineer uses it (scripts played headless and, in the Qt
// build, through the widgets too), and the span check drawing on its character-cell picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "model/model.h"
#include "runner/scenario.h"
#include "support/started_program.h"
#include "windows/results/span_check_drawing.h"

namespace tovran {
namespace {

using scenario::Run_text;

// Matches any output line that ends with the given text. "Txt_b1.Text = ..." is therefore found in
// a line of the window's own box as well as in the main window's.
bool has(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

// ---- Section dimensions typed in the window --------------------------------------------------

TEST(DetailedResults, AnAcceptedWidthReachesTheMainWindowAndTheResults) {
    // The window's box starts at 90. 120.6 is typed and accepted with Enter, then "keys 500" types
    // into the focused height box, which Enter accepts in turn.
    auto r = Run_text(
        "click Opt_valg\n"
        "click cmd_detres\n"
        "print frm_Tovran_detailedresult.Txt_b1.Text\n"
        "type frm_Tovran_detailedresult.Txt_b1 120.6\n"
        "key frm_Tovran_detailedresult.Txt_b1 Enter\n"
        "print focus\n"
        "print frm_Tovran_detailedresult.Txt_b1.Text\n"
        "print frm_Tovran_detailedresult.Txt_b1.BackColor\n"
        "print Txt_b1.Text\n"
        "print section_b\n"
        "print section_wyy\n"
        "recalculations\n"
        "keys 500\n"
        "key frm_Tovran_detailedresult.Txt_h1 Enter\n"
        "print focus\n"
        "print Txt_h1.Text\n"
        "print section_h\n"
        "recalculations\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string& o = r.output;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Txt_b1.Text = \"90\"")) << o;
    EXPECT_TRUE(has(o, "focus = frm_Tovran_detailedresult.Txt_h1")) << o;
    // The accepted width shows rounded to whole millimetres, 120.6 giving 121, in the window and
    // in the main window alike.
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Txt_b1.Text = \"121\"")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Txt_b1.BackColor = &H00FFFFFF")) << o;
    EXPECT_TRUE(has(o, "Txt_b1.Text = \"121\"")) << o;
    // The recalculation reads b back from the main window's box: 121 mm, not 120.6.
    EXPECT_TRUE(has(o, "section_b = 121")) << o;
    // W = b h^2 / 6 = 121 x 600^2 / 6 mm3.
    const auto wyy = o.find("section_wyy = ");
    ASSERT_NE(wyy, std::string::npos) << o;
    // The number is read straight after "section_wyy = " (14 characters): 121 x 600^2 / 6 =
    // 7,260,000 mm3, within 1.
    EXPECT_NEAR(std::strtod(o.c_str() + wyy + 14, nullptr), 121.0 * 600 * 600 / 6, 1.0) << o;
    EXPECT_TRUE(has(o, "recalculations = 3")) << o;
    EXPECT_TRUE(has(o, "focus = frm_Tovran_detailedresult.Pic_detailed")) << o;
    EXPECT_TRUE(has(o, "Txt_h1.Text = \"500\"")) << o;
    EXPECT_TRUE(has(o, "section_h = 500")) << o;
    EXPECT_TRUE(has(o, "recalculations = 4")) << o;
    EXPECT_EQ(o.find("message ="), std::string::npos) << o;
}

// A refused width leaves focus in the box with a changed BackColor and shows one message. The
// count of recalculations stays at 2, where an accepted width reached 3.
TEST(DetailedResults, AWidthOfNoWholeMillimetreIsRefusedAndChangesNothing) {
    // 0, a negative value and one that rounds to 0 mm alike.
    for (const char* typed : {"0", "-40", "0.3"}) {
        auto r = Run_text(std::string("click Opt_valg\n"
                                      "click cmd_detres\n"
                                      "type frm_Tovran_detailedresult.Txt_b1 ") +
                          typed +
                          "\n"
                          "key frm_Tovran_detailedresult.Txt_b1 Enter\n"
                          "print focus\n"
                          "print frm_Tovran_detailedresult.Txt_b1.BackColor\n"
                          "print Txt_b1.Text\n"
                          "print section_b\n"
                          "recalculations\n"
                          "messages\n");
        ASSERT_EQ(r.status, 0) << r.error;
        const std::string& o = r.output;
        EXPECT_TRUE(has(o, "focus = frm_Tovran_detailedresult.Txt_b1")) << typed << "\n" << o;
        EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Txt_b1.BackColor = &H0000FF00")) << o;
        EXPECT_TRUE(has(o, "Txt_b1.Text = \"90\"")) << o;
        EXPECT_TRUE(has(o, "section_b = 90")) << o;
        EXPECT_TRUE(has(o, "recalculations = 2")) << o;
        EXPECT_TRUE(has(o, "message =  |  b =< 0 ")) << o;
        // Shown once.
        EXPECT_EQ(o.find("message =", o.find("message =") + 1), std::string::npos) << o;
    }
}

// The window shows a circular section's diameter rounded, but the model keeps the typed value.
TEST(DetailedResults, ADiameterKeepsItsTypedValueInTheModel) {
    auto r = Run_text(
        "click Opt_valg\n"
        "click Opt_circle\n"
        "click cmd_detres\n"
        "print frm_Tovran_detailedresult.Txt_d_tube.Visible\n"
        "print frm_Tovran_detailedresult.Pic_tube.Visible\n"
        "print frm_Tovran_detailedresult.Txt_b1.Visible\n"
        "type frm_Tovran_detailedresult.Txt_d_tube 120.6\n"
        "key frm_Tovran_detailedresult.Txt_d_tube Enter\n"
        "print frm_Tovran_detailedresult.Txt_d_tube.Text\n"
        "print Txt_d.Text\n"
        "print section_d\n"
        "drawn frm_Tovran_detailedresult.Pic_detailed\n"
        "type frm_Tovran_detailedresult.Txt_d_tube 0\n"
        "key frm_Tovran_detailedresult.Txt_d_tube Enter\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string& o = r.output;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Txt_d_tube.Visible = -1")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Pic_tube.Visible = -1")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Txt_b1.Visible = 0")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Txt_d_tube.Text = \"121\"")) << o;
    EXPECT_TRUE(has(o, "Txt_d.Text = \"121\"")) << o;
    // 120.6 held as a float prints as 120.599998, while both boxes show 121.
    EXPECT_TRUE(has(o, "section_d = 120.599998")) << o;
    // A circular section has no buckling check.
    EXPECT_NE(o.find("\" No lateral buckling, circular profile or compression side continuously supported: \""),
              std::string::npos)
        << o;
    // A diameter of 0 is refused with its own message, like a width of 0.
    EXPECT_TRUE(has(o, "message =  |  d =< 0 ")) << o;
}

// Optfelt(4) selects five spans, so all five span options of the window are visible. Choosing
// Optspandet(3) makes the detailed span 4.
TEST(DetailedResults, SpansOptionsAndTheSectionShown) {
    auto r = Run_text(
        "click Optfelt(4)\n"
        "click cmd_detres\n"
        "print frm_Tovran_detailedresult.Optspandet(4).Visible\n"
        "print frm_Tovran_detailedresult.Txt_stand_dim.Visible\n"
        "print frm_Tovran_detailedresult.Txt_stand_dim.Text\n"
        "print frm_Tovran_detailedresult.Pic_firk.Visible\n"
        "print frm_Tovran_detailedresult.Txt_b1.Visible\n"
        "click frm_Tovran_detailedresult.Optspandet(3)\n"
        "print detail_span\n"
        "close frm_Tovran_detailedresult\n"
        "click Optfelt(0)\n"
        "click cmd_detres\n"
        "print detail_span\n"
        "print frm_Tovran_detailedresult.Optspandet(0).Value\n"
        "print frm_Tovran_detailedresult.Optspandet(1).Visible\n"
        "print frm_Tovran_detailedresult.Caption\n"
        "print frm_Tovran_detailedresult.fraspanbuck.Caption\n"
        "print frm_Tovran_detailedresult.Fra_profil.Caption\n"
        "click frm_Tovran_detailedresult.cmd_ok\n"
        "print frm_Tovran_detailedresult.Visible\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string& o = r.output;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Optspandet(4).Visible = -1")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Txt_stand_dim.Visible = -1")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Txt_stand_dim.Text = \"90 x 450\"")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Pic_firk.Visible = -1")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Txt_b1.Visible = 0")) << o;
    EXPECT_TRUE(has(o, "detail_span = 4")) << o;
    // Every opening starts again at span 1.
    EXPECT_TRUE(has(o, "detail_span = 1")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Optspandet(0).Value = -1")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Optspandet(1).Visible = 0")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Caption = \"Detailed results\"")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.fraspanbuck.Caption = \"Span no.\"")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Fra_profil.Caption = \"Profile\"")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_detailedresult.Visible = 0")) << o;
}

// ---- The span check drawing ----------------------------------------------------------------------

class SpanCheckDrawing : public testing_support::StartedProgram {
protected:
    // The picture box is 8847 x 4516 twips, 73.725 x 18.82 character cells. The model holds span
    // 2's results at index 2, which draw(2) reads. The negative bending UF of 1.004 prints as 1.00
    // like the positive 1.0, so only its colour can tell the two apart.
    void SetUp() override {
        StartedProgram::SetUp();
        form_ = std::make_unique<platform::Form>("drawing_test");
        pic_ = &form_->add(platform::ControlKind::PictureBox, "Pic_detailed");
        // These sizes set the picture's scale tested at the end of the first drawing test.
        pic_->move(0, 0, 8847, 4516);
        Model& m = model();
        m.section_shape = SectionShape::Rectangle;
        m.ltb_check_off = kFalse;
        m.ltb_load_at_tension_edge = 0;
        m.fm_y_d = 19.2f;
        m.fv_d = 1.6f;
        m.max_moment_pos[2] = 21.5625f;
        m.sigma_m_pos[2] = 6.75f;
        m.uf_bending_pos[2] = 1.0f;
        m.x_uf_bending_pos[2] = 5.0f;
        m.max_moment_neg[2] = 12.13f;
        m.sigma_m_neg[2] = 3.8f;
        m.uf_bending_neg[2] = 1.004f;
        m.x_uf_bending_neg[2] = 1.9f;
        m.max_shear[2] = -21.5625f;
        m.tau_max[2] = -0.8f;
        m.uf_shear[2] = 0.5f;
        m.x_uf_shear[2] = 0.0f;
        m.ltb_lef[2] = 4.75f;
        m.ltb_lambda_rel[2] = 0.876f;
        m.ltb_kcrit[2] = 0.9f;
        m.sigma_m_ltb[2] = 6.75f;
        m.uf_ltb[2] = 0.39f;
    }
    void TearDown() override {
        // The test form is destroyed before the started program is torn down.
        form_.reset();
        StartedProgram::TearDown();
    }
    struct Text {
        double x, y;
        std::string text;
        platform::Color colour;
        bool bold;
    };
    // cls clears the earlier operations, so each call returns only the texts of this drawing, in
    // drawing order with their colour and boldness.
    std::vector<Text> draw(std::int16_t span) {
        pic_->surface().cls();
        Draw_span_checks(*pic_, span);
        std::vector<Text> out;
        for (const auto& op : pic_->surface().ops())
            if (op.kind == platform::DrawOp::Kind::Text) out.push_back({op.x1, op.y1, op.text, op.color, op.state.font.bold});
        return out;
    }
    // Returns the first text that matches exactly, or nullptr.
    static const Text* find(const std::vector<Text>& texts, const std::string& t) {
        for (const auto& x : texts)
            if (x.text == t) return &x;
        return nullptr;
    }
    std::unique_ptr<platform::Form> form_;
    platform::Control* pic_ = nullptr;
};

TEST_F(SpanCheckDrawing, LinesStandOnTheirCellsWithTheirTextsAndColours) {
    const auto texts = draw(2);
    struct Expected {
        double x, y;
        const char* text;
    };
    // x and y are in character cells. Each UF line is split into a plain prefix, "=" at column 42,
    // the bold value at 46 and the rest from 48.
    const Expected expected[] = {
        {2, 1.0, "Span no.   "},
        {10, 1.0, " 2 "},
        {2, 2.3, "Section Control: "},
        {2, 3.5, "Max. posetive moment:  "},
        {22, 3.5, "21.56 kNm"},
        {2, 4.6, "UF  =  sigma_pos / fm,y,d               =     6.75 / 19.20"},
        {42, 4.6, "="},
        {46, 4.6, "1.00"},
        {48, 4.6, "        <  1.0        at   xl   =   5.00"},
        {2, 6.0, "Max. negative moment:  "},
        {22, 6.0, "12.13 kNm"},
        {2, 7.1, "UF  =  sigma_neg / fm,y,d               =     3.80 / 19.20"},
        {42, 7.1, "="},
        {46, 7.1, "1.00"},
        {48, 7.1, "        <  1.0        at   xl   =   1.90"},
        {2, 8.5, "Max. Shear:  "},
        {22, 8.5, "-21.56 kN"},
        {2, 9.6, "UF  =  Tau / fv,d                              =     0.80 / 1.60"},
        {42, 9.6, "="},
        {46, 9.6, "0.50"},
        {48, 9.6, "        <  1.0       at   xl   =   0.00"},
        {2, 11.0, "Lateral buckling: "},
        {2, 12.2, "leff  = 0.90 x span length (distance between braces) + 2 x h = 4.8  m"},
        {2, 13.2, "lamda   =  0.88"},
        {2, 14.2, "k_crit   =  0.90"},
        {2, 15.7, "UF  = Sigma / fm,y,d x k_crit  =      6.75 / 19.20 x 0.90"},
        {42, 15.7, "= "},
        {46, 15.7, "0.39"},
    };
    // The count is checked first, so each text's index in the expected table holds for the checks
    // that follow.
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].text) << i;
        EXPECT_NEAR(texts[i].x, expected[i].x, 1e-5) << expected[i].text;
        EXPECT_NEAR(texts[i].y, expected[i].y, 1e-5) << expected[i].text;
    }
    // A UF of exactly 1.0 is green, 1.004 (also printed 1.00) red; the UF values bold, the rest
    // of their lines plain black.
    EXPECT_EQ(texts[7].colour, 0x00008000u);
    // Index 7 is the positive UF of 1.0, drawn green (0x00008000). Index 13 is the negative UF of
    // 1.004, drawn red (0x000000C0) although it prints 1.00 as well.
    EXPECT_EQ(texts[13].colour, 0x000000C0u);
    EXPECT_TRUE(texts[7].bold);
    EXPECT_FALSE(texts[8].bold);
    EXPECT_EQ(texts[8].colour, platform::kColorBlack);
    EXPECT_TRUE(texts[0].bold);
    EXPECT_TRUE(texts[3].bold);
    EXPECT_FALSE(texts[4].bold);
    // One character cell is 120 twips across and 240 down.
    EXPECT_NEAR(pic_->surface().scale_width(), 8847.0 / 120, 1e-3);
    // Each cell is 120 twips across and 240 down: 8847 / 120 = 73.725 and 4516 / 240 = 18.82.
    EXPECT_NEAR(pic_->surface().scale_height(), 4516.0 / 240, 1e-3);
}

TEST_F(SpanCheckDrawing, TheBucklingBlockFollowsShapeCheckAndLoadLevel) {
    Model& m = model();
    // With the load at the tension edge the leff line ends in "- 0.5 x h" instead of "+ 2 x h".
    // The factor comes from ltb_lef_factor, and the length 4.8 is ltb_lef = 4.75 printed to one
    // decimal.
    m.ltb_load_at_tension_edge = 1;
    // The line names the factor lef/l of the span that its length uses.
    m.ltb_lef_factor[2] = 0.8f;
    EXPECT_NE(find(draw(2), "leff  = 0.80 x span length (distance between braces) - 0.5 x h = 4.8  m"), nullptr);
    m.ui_language = Language::Norwegian;
    EXPECT_NE(find(draw(2), "leff  = 0.80 x Feltlengde (avstand mellom stag) - 0.5 x h = 4.8  m"), nullptr);
    m.ui_language = Language::English;
    const char* none = " No lateral buckling, circular profile or compression side continuously supported: ";
    // With the check off, the "no lateral buckling" line takes the leff line's place at y = 12.2,
    // and the lamda and k_crit lines are not drawn.
    m.ltb_check_off = kTrue;
    auto off = draw(2);
    ASSERT_NE(find(off, none), nullptr);
    EXPECT_NEAR(find(off, none)->y, 12.2, 1e-5);
    EXPECT_EQ(find(off, "lamda   =  0.88"), nullptr);
    m.ltb_check_off = kFalse;
    // A circular section prints the same line even with the check on.
    m.section_shape = SectionShape::Circle;
    EXPECT_NE(find(draw(2), none), nullptr);
    m.ui_language = Language::Norwegian;
    auto nor = draw(2);
    EXPECT_NE(find(nor, "Felt nr.   "), nullptr);
    EXPECT_NE(find(nor, "Tverrsnitts kontroll :  "), nullptr);
    EXPECT_NE(find(nor, "Maks. skjærkraft:  "), nullptr);
    EXPECT_NE(find(nor, "Ingen vipping, sirkulært profil eller trykkside kontinuerlig avstivet:: "), nullptr);
}

}  // namespace
}  // namespace tovran
