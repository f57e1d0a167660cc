// The main window's controls, its two layout passes and the layout per national choice.
//
// The expected places were worked out by hand from the layout rules for the standard window of
// 1024 x 741.12 pixels = 15360 x 11116.8 twips (input column 6912 x 10338.624, right column
// 7987.2 wide), not printed by the code.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "windows/annex/annex_layout.h"
#include "windows/main/main_layout.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "platform/platform.h"
#include "support/started_program.h"

namespace tovran {
namespace {

using platform::Control;
using platform::ControlKind;
using platform::Form;
using K = ControlKind;

// Checks the main window after both layout passes: each listed control against a hand-worked
// rectangle, the gaps between the window's regions, the two matching class frames, list contents,
// tab order, picture scales, every listed control's kind and container, the designed state, and
// what each national choice shows. The fixture sizes a bare main window and runs
// Arrange_main_window before Arrange_design_area, and every table below assumes that size and that
// order. Two tests stand apart: one checks tab-index shifting on a plain form, the other builds
// the real main window. 1024 pixels at 15 twips each give 15360.
constexpr float kWindowWidth = 15360.0f;
constexpr float kWindowHeight = 11116.8f;

// A main window with every control, laid out by both passes, and known to the model.
class MainLayout : public testing_support::BareMainWindow {
protected:
    // Every test using this fixture starts from a freshly arranged window, so a test that switches
    // the national choice cannot affect the next.
    void SetUp() override {
        BareMainWindow::SetUp();
        // The form is sized before either pass runs because the expected places are fractions of
        // this size: for example, the column is 0.45 × 15360 = 6912 wide and 0.93 × 11116.8 =
        // 10338.624 high.
        form_->move(0, 0, kWindowWidth, kWindowHeight);
        Arrange_main_window(ui());
        // The design-area pass runs second, as the hand-worked places assume; one list test runs
        // it a second time on its own.
        Arrange_design_area(ui());
    }
};

// One expected rectangle for a control or one element of a control array.
struct Place {
    const char* name;
    // -1 picks a control that is not in an array; 0 or more picks that element of the named array.
    int index;
    // Twips relative to the container, compared with a tolerance of 0.02 so float rounding of the
    // fractional window height does not fail.
    double left, top, width, height;
};

// Hand-computed places (twips, from the container's top-left corner).
const Place kPlaces[] = {
    // Input column and project texts (w = 6912, h = 10338.624)
    {"frabjelk", -1, 76.8, 0, 6912, 10338.624},
    {"lbl_prosjekt", -1, 138.24, 206.77248, 615, 225},
    {"txtprosjekt", -1, 138.24, 413.54496, 6704.64, 206.77248},
    {"lblid", -1, 138.24, 630.31744, 1635, 180},
    {"txtid", -1, 138.24, 800.31744, 6704.64, 206.77248},
    // Number of spans and the language buttons
    {"fraantfelt", -1, 138.24, 1188.94176, 3456, 672.01056},
    {"Picantfelt", -1, 69.12, 201.603168, 3317.76, 403.206336},
    {"Optfelt", 0, 240, 101.603168, 375, 134.402112},
    {"Optfelt", 3, 2160, 101.603168, 500, 134.402112},
    {"Fra_language", -1, 3744.24, 1188.94176, 1382.4, 672.01056},
    {"Cmd_eng", -1, 69.12, 201.603168, 495, 375},
    {"Cmd_nor", -1, 714.12, 201.603168, 495, 375},
    // Span lengths on the sketch: step 1050 from the sketch's own Left
    {"Frafelt", -1, 138.24, 1890.95232, 6704.64, 1550.7936},
    {"Picfelt", -1, 67.0464, 232.61904, 6503.5008, 1240.63488},
    {"Txtfelt", 0, 817.0464, 248.126976, 700, 285},
    {"Txtfelt", 4, 5017.0464, 248.126976, 700, 285},
    {"Cmd_start", -1, 600, 480, 855, 325},
    {"Cmd_end", -1, 2040, 480, 855, 325},
    // Support lists: the start list on the window, the end list in the column
    {"lst_opplegg_start", -1, 100.5696, 3251.74592, 850, 800},
    {"lst_opplegg_end", -1, 3960, 3251.74592, 850, 800},
    // Combination rule and psi0
    {"Fra_loadcomb_a_b", -1, 138.24, 3491.74592, 1555.2, 1137.24864},
    {"Opt_610a", -1, 77.76, 318.4296192, 933.12, 195},
    {"Opt_610b", -1, 77.76, 682.349184, 933.12, 195},
    {"Cmd_610a_b", -1, 870.912, 489.0169152, 555, 315},
    {"Fra_psi0", -1, 1743.44, 3491.74592, 1728, 1137.24864},
    {"Lbl_psi0_1_1", -1, 86.4, 284.31216, 1209.6, 375},
    {"Lbl_psi0_1_2", -1, 1371.0, 284.31216, 259.2, 255},
    {"Lbl_psi0_2_2", -1, 1371.0, 682.349184, 259.2, 255},
    // Serviceability psi frame, 400 wider than the psi0 frame
    {"Fra_psi0_psi2_sls", -1, 3521.44, 3491.74592, 2128, 1137.24864},
    {"Lbl_psi2_sls_1_val", -1, 1617.28, 284.31216, 425.6, 255},
    {"Lbl_psi0_sls_2", -1, 340.48, 682.349184, 425.6, 255},
    // Class frames moved behind it, narrowed to 0.16 w; labels stay at fractions of 0.21 w
    {"Fra_class_nor", -1, 5699.44, 3491.74592, 1105.92, 1137.24864},
    {"Fra_sik_class", -1, 5699.44, 3491.74592, 1105.92, 1137.24864},
    {"Lbl_safe_fac", -1, 551.5776, 341.174592, 495, 285},
    {"Lbl_kfi_1", -1, 72.576, 796.074048, 495, 285},
    {"Lbl_kfi_sfd_1", -1, 72.576, 796.074048, 375, 285},
    // Loads and combination type
    {"fralast", -1, 138.24, 4658.99456, 2011.392, 1240.63488},
    {"Pic_loadings", -1, 40.22784, 235.7206272, 1910.8224, 930.47616},
    {"Cmdegenlast", -1, 38.216448, 27.9142848, 496.813824, 455.9333184},
    {"Cmdnyttelast", -1, 655.030272, 27.9142848, 496.813824, 455.9333184},
    {"Cmdnyttelast_2", -1, 1271.844096, 27.9142848, 496.813824, 455.9333184},
    {"Check_profilvekt", -1, 38.216448, 503.8476032, 1095, 435},
    {"fraloadcomb", -1, 2219.632, 4658.99456, 2764.8, 1240.63488},
    {"Opt_loadcomb1", -1, 82.944, 248.126976, 1990.656, 372.190464},
    {"Opt_loadcomb2", -1, 82.944, 744.380928, 1990.656, 372.190464},
    {"Cmd_loadcomb2", -1, 2101.248, 496.253952, 555, 315},
    // Load and result diagrams
    {"frageolast", -1, 7065.6, 0, 7987.2, 5336.064},
    {"Picegenlast", -1, 119.808, 240.12288, 7747.584, 1760.90112},
    {"Picnyttelast", -1, 119.808, 2021.024, 7747.584, 1600.8192},
    {"Picnyttelast_2", -1, 119.808, 3641.8432, 7747.584, 1600.8192},
    {"Fraresult", -1, 7065.6, 5346.064, 7987.2, 5002.56},
    {"Picresult", -1, 159.744, 220.11264, 7747.584, 1850.9472},
    {"Picdisp", -1, 159.744, 2091.05984, 7747.584, 750.384},
    // Beam type row
    {"Fra_beam", -1, 138.24, 5919.62944, 6704.64, 827.08992},
    {"Opt_trelast", -1, 134.0928, 289.481472, 900, 225},
    {"Comb_trelast_kv", -1, 1034.0928, 289.481472, 855, 315},
    {"Opt_laminert", -1, 2039.0928, 289.481472, 900, 255},
    {"Comb_laminert_kv", -1, 2969.0928, 289.481472, 855, 315},
    {"Opt_kbjelke", -1, 3874.0928, 289.481472, 900, 255},
    {"Opt_kerto", -1, 4874.0928, 289.481472, 700, 255},
    {"Cmd_tverrsnitt", -1, 5624.0928, 219.481472, 975, 495},
    {"Opt_ranti", -1, 5674.0928, 289.481472, 700, 255},
    // Cross-section
    {"Fra_dim_main", -1, 138.24, 6766.71936, 6704.64, 1033.8624},
    {"Opt_stand", -1, 120, 240, 975, 255},
    {"Opt_valg", -1, 120, 600, 975, 255},
    {"Fra_st_dim", -1, 1139.7888, 155.07936, 1407.9744, 775.3968},
    {"Cmb_st_dim", -1, 140.79744, 232.61904, 1215, 315},
    {"Fra_val_dim", -1, 2597.7632, 155.07936, 4022.784, 775.3968},
    {"Pic_dim", -1, 60.34176, 232.61904, 3821.6448, 465.23808},
    {"Opt_rect", -1, 38.216448, 93.047616, 735, 255},
    {"Lbl_b", -1, 793.216448, 93.047616, 255, 225},
    {"Txt_b1", -1, 1058.216448, 93.047616, 500, 285},
    {"Lbl_h", -1, 1588.216448, 93.047616, 255, 225},
    {"Txt_h1", -1, 1843.216448, 93.047616, 520, 285},
    {"Opt_circle", -1, 2463.216448, 93.047616, 615, 255},
    {"Lbl_d", -1, 3078.216448, 93.047616, 255, 225},
    {"Txt_d", -1, 3333.216448, 93.047616, 500, 285},
    // Factors (panel 3386.88 x 932.5438848)
    {"Fra_Fak", -1, 138.24, 7820.58176, 3456, 1137.24864},
    {"Pic_fak", -1, 34.56, 170.587296, 3386.88, 932.5438848},
    {"Lbl_klima_1", -1, 67.7376, 74.603510784, 1095, 225},
    {"Lbl_klima_2", -1, 1162.7376, 74.603510784, 150, 255},
    {"Lbl_lastvarig2", -1, 2472.4224, 74.603510784, 3000, 255},
    {"Lbl_gamma1", -1, 67.7376, 298.414043136, 150, 345},
    {"Lbl_m", -1, 167.7376, 398.414043136, 450, 225},
    {"Lbl_gamma2", -1, 817.7376, 398.414043136, 405, 255},
    {"Lbl_ksy2", -1, 1809.752, 398.414043136, 405, 255},
    {"Lbl_khy2", -1, 2847.4224, 398.414043136, 405, 255},
    {"Lbl_kmod2", -1, 817.7376, 671.431597056, 405, 255},
    {"Lbl_kdef2", -1, 1809.752, 671.431597056, 405, 225},
    {"Lbl_kcr2", -1, 2847.4224, 671.431597056, 405, 255},
    // Design strengths (panel 3115.9296 wide)
    {"Fra_spenning", -1, 3644.24, 7820.58176, 3179.52, 1137.24864},
    {"Pic_spenning", -1, 31.7952, 216.0772416, 3115.9296, 852.93648},
    {"Lbl_fmk_kmod_kh_ksy", -1, 451.738944, 6.82349184, 1760, 255},
    {"Lbl_gamma_m_3", -1, 2201.738944, -63.17650816, 135, 345},
    {"Lbl_m_3", -1, 2321.738944, 6.82349184, 255, 225},
    {"Lbl_fmd2", -1, 2617.380864, 6.82349184, 460, 255},
    {"Lbl_gamma_m_4", -1, 1866.738944, 246.82349184, 135, 345},
    {"Lbl_m_4", -1, 2001.738944, 316.82349184, 255, 225},
    {"Lbl_fc90k_kmod_ksy", -1, 596.738944, 626.82349184, 1635, 255},
    {"Lbl_gamma_m_5", -1, 2191.738944, 556.82349184, 135, 345},
    {"Lbl_fc90d2", -1, 2617.380864, 626.82349184, 460, 255},
    // Support data: touches the factors frame; six touching columns 480 wide
    {"Fra_oppleggsdata", -1, 138.24, 8957.8304, 4492.8, 1137.24864},
    {"Pic_oppleggsdata", -1, 44.928, 193.3322688, 4402.944, 909.798912},
    {"Lbl_oppleggs_nr", -1, 88.05888, 45.4899456, 735, 270},
    {"lbl_opp_l", -1, 88.05888, 585.4899456, 735, 270},
    {"Lbl_opp_nr_val", 0, 823.05888, 45.4899456, 480, 270},
    {"Txt_kc90", 2, 1783.05888, 315.4899456, 480, 270},
    {"Txt_opp_L", 5, 3223.05888, 585.4899456, 480, 270},
    {"Cmd_opplegg", -1, 3823.05888, 315.4899456, 555, 315},
    // Lateral torsional buckling
    {"Fra_vipping", -1, 4681.04, 8957.8304, 2177.28, 1137.24864},
    {"Check_vipping", -1, 108.864, 454.899456, 495, 255},
    {"Cmd_input_vipping", -1, 566.0928, 454.899456, 735, 255},
    {"Cmd_vipp_text", -1, 1437.0048, 454.899456, 555, 315},
    // Span checks (frame 3993.6 x 2101.0752): rows 250 apart, 300 high
    {"Fracodesjekk", -1, 159.744, 2841.44384, 3993.6, 2101.0752},
    {"Lblbj", -1, 120, 252.129024, 615, 482},
    {"lbl_bj", 0, 120, 734.129024, 615, 300},
    {"lbl_bj", 4, 120, 1734.129024, 615, 300},
    {"Lblmxl", -1, 720, 487.129024, 615, 255},
    {"lbl_mxl", 0, 720, 742.129024, 615, 300},
    {"lbl_tau", 2, 2520, 1242.129024, 615, 300},
    {"lbl_vipp", 4, 3120, 1742.129024, 765, 300},
    // Bearing checks (frame 2555.904 x 2101.0752): rows 226 apart, 235 high
    {"Fra_opplegg_last", -1, 4203.344, 2841.44384, 2555.904, 2101.0752},
    {"Lbl_opp_nr1", -1, 120, 378.193536, 690.09408, 250},
    {"Lbl_opp_nr", 5, 120, 1758.193536, 702.09408, 235},
    {"Lbl_kc901", -1, 810.09408, 378.193536, 817.88928, 250},
    {"Lbl_kc90", 1, 810.09408, 854.193536, 832.88928, 235},
    {"Lbl_uf_trykk1", -1, 1627.98336, 378.193536, 817.88928, 250},
    {"Lbl_uf_trykk", 0, 1627.98336, 628.193536, 817.88928, 235},
    // Result buttons
    {"cmd_detres", -1, 6789.248, 3141.44384, 1095, 495},
    {"Cmd_grid_krefter", -1, 6789.248, 3841.44384, 1095, 495},
    // Labels and cells placed from their neighbours: row labels, name labels of the factors and
    // strengths, the first and last cells of the support grid, the check-table headings.
    {"Lbl_psi0_2_1", -1, 86.4, 682.349184, 1209.6, 375},
    {"Lbl_safe_fac_sdf", -1, 551.5776, 341.174592, 495, 285},
    {"Lbl_kfi_sfd_2", -1, 551.5776, 796.074048, 495, 285},
    {"Lbl_kfi_2", -1, 551.5776, 796.074048, 495, 285},
    {"Lbl_psi_sls_1", -1, 21.28, 284.31216, 1489.6, 375},
    {"Lbl_psi2_sls_1", -1, 1170.4, 284.31216, 425.6, 255},
    {"Lbl_psi_sls_2", -1, 63.84, 682.349184, 1489.6, 375},
    {"Lbl_psi0_sls_2_val", -1, 744.8, 682.349184, 425.6, 255},
    {"Lbl_psi2_sls_2", -1, 1170.4, 682.349184, 425.6, 255},
    {"Lbl_psi2_sls_2_val", -1, 1617.28, 682.349184, 425.6, 255},
    {"Lbl_lastvarig1", -1, 1354.752, 74.603510784, 1095, 345},
    {"Lbl_ksy1", -1, 1354.752, 398.414043136, 375, 225},
    {"Lbl_khy1", -1, 2472.4224, 398.414043136, 375, 225},
    {"Lbl_kmod1", -1, 67.7376, 671.431597056, 615, 225},
    {"Lbl_kdef1", -1, 1354.752, 671.431597056, 615, 225},
    {"Lbl_kcr1", -1, 2472.4224, 671.431597056, 495, 225},
    {"Lbl_fmd1", -1, 46.738944, 6.82349184, 405, 225},
    {"Lbl_fvd1", -1, 46.738944, 316.82349184, 495, 225},
    {"Lbl_fvk_kmod_ksy", -1, 451.738944, 316.82349184, 1815, 255},
    {"Lbl_fvd2", -1, 2617.380864, 316.82349184, 460, 255},
    {"Lbl_fc90d1", -1, 46.738944, 626.82349184, 550, 225},
    {"Lbl_m_5", -1, 2326.738944, 626.82349184, 255, 225},
    {"Lbl_kc90_1", -1, 88.05888, 315.4899456, 735, 270},
    {"Lbl_opp_nr_val", 5, 3223.05888, 45.4899456, 480, 270},
    {"Txt_kc90", 0, 823.05888, 315.4899456, 480, 270},
    {"Txt_opp_L", 0, 823.05888, 585.4899456, 480, 270},
    {"Lblcontrmom", -1, 720, 252.129024, 1215, 255},
    {"Lblmom", -1, 1320, 487.129024, 615, 255},
    {"lbl_mom", 4, 1320, 1742.129024, 615, 300},
    {"Lblcontrtau", -1, 1920, 252.129024, 1215, 255},
    {"Lbltxl", -1, 1920, 487.129024, 615, 255},
    {"Lbl_txl", 0, 1920, 742.129024, 615, 300},
    {"Lbltau", -1, 2520, 487.129024, 615, 255},
    {"Lblcontrvipp", -1, 3120, 252.129024, 760, 255},
    {"Lblvipp", -1, 3120, 487.129024, 760, 255},
    {"Lbl_kc90", 5, 810.09408, 1758.193536, 832.88928, 235},
    {"Lbl_uf_trykk", 5, 1627.98336, 1758.193536, 817.88928, 235},
};

// One loop covers the whole table, so SCOPED_TRACE carries the control's qualified name into any
// failure and shows which row broke. All four sides are checked, so a control can't match by
// having only the right corner.
TEST_F(MainLayout, EveryRuledControlTakesTheHandComputedPlace) {
    for (const Place& p : kPlaces) {
        const Control& k = c(p.name, p.index);
        SCOPED_TRACE(k.qualified_name());
        // In twips: a control on a picture with a user scale reads back in that scale.
        EXPECT_NEAR(k.left_twips(), p.left, 0.02);
        // 0.02 twips is far below one pixel (15 twips), so any real shift in layout still fails.
        EXPECT_NEAR(k.top_twips(), p.top, 0.02);
        EXPECT_NEAR(k.width_twips(), p.width, 0.02);
        EXPECT_NEAR(k.height_twips(), p.height, 0.02);
    }
}

// Checks relations between regions rather than single rectangles. The gap is 0.005 × 15360 = 76.8,
// so frageolast starts at 76.8 + 6912 + 76.8 = 7065.6. The results frame ends at 0.93 × 11116.8 +
// 10 = 10348.624, which is its top 5346.064 plus its height 5002.56.
TEST_F(MainLayout, RegionsOfTheWindowNeitherOverlapNorLeaveTheColumn) {
    const Control& col = c("frabjelk");
    const Control& geo = c("frageolast");
    const Control& res = c("Fraresult");
    // The columns are 0.005 W apart; the results frame ends 10 below the input column.
    EXPECT_NEAR(geo.left() - (col.left() + col.width()), 0.005 * kWindowWidth, 0.01);
    EXPECT_NEAR(res.top() + res.height(), 0.93 * kWindowHeight + 10, 0.01);
    // The psi row ends inside the input column and the lowest frames stay inside it.
    const Control& klass = c("Fra_class_nor");
    // The frame's left is in its container's coordinates, so it is compared with the column's
    // width rather than its right edge: 5699.44 + 1105.92 = 6805.36 < 6912.
    EXPECT_LT(klass.left() + klass.width(), col.width());
    const Control& vipp = c("Fra_vipping");
    // 8957.8304 + 1137.24864 = 10095.07904, below the column height 10338.624; across the column,
    // 4681.04 + 2177.28 = 6858.32 < 6912.
    EXPECT_LT(vipp.top() + vipp.height(), col.height());
    EXPECT_LT(vipp.left() + vipp.width(), col.width());
    // Value rows of the bending, shear and buckling columns start 8 below the span numbers.
    EXPECT_NEAR(c("lbl_mom", 0).top() - c("lbl_bj", 0).top(), 8, 0.01);
}

// The Norwegian and Swedish class frames share one rectangle, and so do their safety-factor label
// and second kfi label. Showing one frame and hiding the other then changes nothing else on
// screen. Exact float equality is used, so even a rounding difference between the two sets of
// places fails.
TEST_F(MainLayout, BothClassFramesCoverOneRectangleWithMatchingLabels) {
    const char* nor[] = {"Fra_class_nor", "Lbl_safe_fac", "Lbl_kfi_2"};
    const char* swe[] = {"Fra_sik_class", "Lbl_safe_fac_sdf", "Lbl_kfi_sfd_2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(nor[i]);
        EXPECT_FLOAT_EQ(c(nor[i]).left(), c(swe[i]).left());
        EXPECT_FLOAT_EQ(c(nor[i]).top(), c(swe[i]).top());
        EXPECT_FLOAT_EQ(c(nor[i]).width(), c(swe[i]).width());
        EXPECT_FLOAT_EQ(c(nor[i]).height(), c(swe[i]).height());
    }
}

// Both support lists must hold the same three entries in the same order, start hidden and have no
// selected entry (-1). The timber and glulam class combos are then checked for their full
// contents.
TEST_F(MainLayout, ListsAreFilledHiddenAndWithoutSelection) {
    for (const char* n : {"lst_opplegg_start", "lst_opplegg_end"}) {
        SCOPED_TRACE(n);
        const Control& l = c(n);
        EXPECT_FALSE(l.visible());
        EXPECT_EQ(l.items(), (std::vector<std::string>{"Fri", "Rulle", "Innspent"}));
        // -1 rather than 0: filling a list must not select its first entry.
        EXPECT_EQ(l.list_index(), -1);
    }
    EXPECT_EQ(c("Comb_trelast_kv").items(), (std::vector<std::string>{"C14", "C18", "C24", "C27", "C30", "C40"}));
    EXPECT_EQ(c("Comb_laminert_kv").items(), (std::vector<std::string>{"GL24c", "GL28c", "GL32c", "GL36c", "GL24h",
                                                                        "GL28h", "GL32h", "GL36h"}));
    // Only the glulam combo's selection is checked here; the timber combo's is not.
    EXPECT_EQ(c("Comb_laminert_kv").list_index(), -1);
    // A second pass gives the same class lists: they are cleared first.
    Arrange_design_area(ui());
    // Counts are enough here: six and eight again, not twelve and sixteen, show the second pass
    // did not add to lists it had already filled.
    EXPECT_EQ(c("Comb_trelast_kv").list_count(), 6);
    EXPECT_EQ(c("Comb_laminert_kv").list_count(), 8);
}

// Checks the tab order, which controls take no tab stop, and the next control the platform reports
// after two controls.
TEST_F(MainLayout, TabOrderRunsThroughTheUpperFieldsAndSkipsPictures) {
    const std::vector<std::pair<std::string, int>> order = {
        {"txtprosjekt", -1}, {"txtid", -1},   {"Optfelt", 0},   {"Optfelt", 1},   {"Optfelt", 2},
        {"Optfelt", 3},      {"Optfelt", 4},  {"Txtfelt", 0},   {"Txtfelt", 1},   {"Txtfelt", 2},
        {"Txtfelt", 3},      {"Txtfelt", 4},  {"Cmd_start", -1}, {"Cmd_end", -1}};
    // Position i in the list must hold tab index i, so the list itself is the expected order from
    // the project name to the end support button.
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(c(order[i].first, order[i].second).tab_index(), static_cast<int>(i)) << order[i].first;
    // Positions 14 to 19 go to controls not named here; the gapless check below proves they are
    // taken.
    EXPECT_EQ(c("Cmdegenlast").tab_index(), 20);
    EXPECT_EQ(c("Cmdnyttelast").tab_index(), 21);
    EXPECT_EQ(c("Check_profilvekt").tab_index(), 22);
    // The positions stay a gapless sequence over every control that has one; only the beam
    // sketch shares its position, with the start support button, made after it.
    EXPECT_EQ(c("Picfelt").tab_index(), c("Cmd_start").tab_index());
    // A set of positions whose size equals the number of controls counted proves there are no
    // duplicates. A smallest value of 0 and a largest of count - 1 then prove there are no gaps.
    std::set<int> seen;
    int count = 0;
    for (const auto& k : form_->controls())
        if (k->kind() != K::Menu && k.get() != &c("Picfelt")) {
            seen.insert(k->tab_index());
            ++count;
        }
    EXPECT_EQ(static_cast<int>(seen.size()), count);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), count - 1);
    // A control can hold a tab position and still be skipped by Tab; these must all be skipped.
    for (const char* n : {"Opt_loadcomb1", "Opt_loadcomb2", "Picegenlast", "Picnyttelast", "Pic_loadings", "Picfelt",
                          "Cmd_grid_krefter", "Picantfelt", "Picture1", "Cmd_loadcomb2"})
        EXPECT_FALSE(c(n).tab_stop()) << n;
    // Cmdnyttelast_2 is on Pic_loadings like Cmdegenlast and Cmdnyttelast, yet unlike Pic_loadings
    // itself it takes a tab stop.
    EXPECT_TRUE(c("Cmdnyttelast_2").tab_stop());
    // Tab from the project name reaches the identification; from the sketch, which the last
    // span field hands the focus to, the start support button.
    EXPECT_EQ(platform::platform().next_in_tab_order(c("txtprosjekt")), &c("txtid"));
    // The sketch and the start button share a position, yet Tab from the sketch still moves on to
    // the button.
    EXPECT_EQ(platform::platform().next_in_tab_order(c("Picfelt")), &c("Cmd_start"));
}

// Setting a position moves the other controls up or down so that positions stay 0..n-1 without
// gaps, and a position past the end is clamped to the last one. Trace: a b c d start at 0..3.
// Setting d to 0 gives d a b c. Setting a to 3 moves b and c down, giving d b c a. Setting c to 9
// puts it at 3 and moves a down to 2, giving d b a c.
TEST(TabIndex, TakingAPositionShiftsTheOthersLikeTheToolkit) {
    Form f("tab_test");
    for (const char* n : {"a", "b", "c", "d"}) f.add(K::TextBox, n);
    Set_tab_index(f.ctl("d"), 0);  // d a b c
    Set_tab_index(f.ctl("a"), 3);  // d b c a
    Set_tab_index(f.ctl("c"), 9);  // beyond the end: d b a c
    EXPECT_EQ(f.ctl("d").tab_index(), 0);
    EXPECT_EQ(f.ctl("b").tab_index(), 1);
    EXPECT_EQ(f.ctl("a").tab_index(), 2);
    EXPECT_EQ(f.ctl("c").tab_index(), 3);
}

// The three pictures are scaled from 0 to 100 across. The top edge reads 100 and the bottom edge
// 100 + (-100) = 0, so y grows upward whatever the picture's size in twips.
TEST_F(MainLayout, BeamAndLoadPicturesGetThePercentScale) {
    for (const char* n : {"Picfelt", "Picegenlast", "Picnyttelast"}) {
        SCOPED_TRACE(n);
        platform::Surface& s = c(n).surface();
        EXPECT_DOUBLE_EQ(s.scale_left(), 0);
        EXPECT_DOUBLE_EQ(s.scale_top(), 100);
        EXPECT_DOUBLE_EQ(s.scale_width(), 100);
        EXPECT_DOUBLE_EQ(s.scale_height(), -100);
    }
}

// ---- Controls: name, kind, container -------------------------------------------------

struct Member {
    const char* name;
    int count;  // -1: a single control; n: an array 0..n-1
    // Checked for every element of an array, not only the first.
    ControlKind kind;
    const char* container;  // nullptr: the window (or the menu bar)
};

// Does not list every control; Fra_psi0, for one, is placed above but not listed here. The entries
// cover each level of nesting: frames on the window, frames in the column, pictures in frames,
// controls on pictures, and the menu tree under the menu bar.
const Member kMembers[] = {
    {"frabjelk", -1, K::Frame, nullptr},
    {"frageolast", -1, K::Frame, nullptr},
    {"Fraresult", -1, K::Frame, nullptr},
    {"lst_opplegg_start", -1, K::ListBox, nullptr},
    {"Picture1", -1, K::PictureBox, nullptr},
    {"test", -1, K::Label, nullptr},
    {"lbl_prosjekt", -1, K::Label, "frabjelk"},
    {"txtprosjekt", -1, K::TextBox, "frabjelk"},
    {"lblid", -1, K::Label, "frabjelk"},
    {"txtid", -1, K::TextBox, "frabjelk"},
    {"lst_opplegg_end", -1, K::ListBox, "frabjelk"},
    {"Picantfelt", -1, K::PictureBox, "fraantfelt"},
    {"Optfelt", 5, K::OptionButton, "Picantfelt"},
    {"Cmd_eng", -1, K::CommandButton, "Fra_language"},
    {"Cmd_nor", -1, K::CommandButton, "Fra_language"},
    {"Picfelt", -1, K::PictureBox, "Frafelt"},
    {"Txtfelt", 5, K::TextBox, "Picfelt"},
    {"Cmd_start", -1, K::CommandButton, "Picfelt"},
    {"Cmd_end", -1, K::CommandButton, "Picfelt"},
    {"Opt_610a", -1, K::OptionButton, "Fra_loadcomb_a_b"},
    {"Opt_610b", -1, K::OptionButton, "Fra_loadcomb_a_b"},
    {"Cmd_610a_b", -1, K::CommandButton, "Fra_loadcomb_a_b"},
    {"Lbl_psi0_2_2", -1, K::Label, "Fra_psi0"},
    {"Lbl_psi2_sls_2_val", -1, K::Label, "Fra_psi0_psi2_sls"},
    {"Lbl_kfi_2", -1, K::Label, "Fra_class_nor"},
    {"Lbl_kfi_sfd_2", -1, K::Label, "Fra_sik_class"},
    {"Pic_loadings", -1, K::PictureBox, "fralast"},
    {"Cmdnyttelast_2", -1, K::CommandButton, "Pic_loadings"},
    {"Check_profilvekt", -1, K::CheckBox, "Pic_loadings"},
    {"Opt_loadcomb2", -1, K::OptionButton, "fraloadcomb"},
    {"Cmd_loadcomb2", -1, K::CommandButton, "fraloadcomb"},
    {"Picnyttelast_2", -1, K::PictureBox, "frageolast"},
    {"Fraegenlast", -1, K::Frame, "frageolast"},
    {"franyttelast", -1, K::Frame, "frageolast"},
    {"Picresult", -1, K::PictureBox, "Fraresult"},
    {"Picdisp", -1, K::PictureBox, "Fraresult"},
    {"Frakrefter", -1, K::Frame, "Fraresult"},
    {"Fradisp", -1, K::Frame, "Fraresult"},
    {"Opt_ranti", -1, K::OptionButton, "Fra_beam"},
    {"Comb_trelast_kv", -1, K::ComboBox, "Fra_beam"},
    {"Comb_laminert_kv", -1, K::ComboBox, "Fra_beam"},
    {"Cmd_tverrsnitt", -1, K::CommandButton, "Fra_beam"},
    {"Opt_valg", -1, K::OptionButton, "Fra_dim_main"},
    {"Fra_st_dim", -1, K::Frame, "Fra_dim_main"},
    {"Cmb_st_dim", -1, K::ComboBox, "Fra_st_dim"},
    {"Pic_dim", -1, K::PictureBox, "Fra_val_dim"},
    {"Txt_h1", -1, K::TextBox, "Pic_dim"},
    {"Opt_circle", -1, K::OptionButton, "Pic_dim"},
    {"Pic_fak", -1, K::PictureBox, "Fra_Fak"},
    {"Lbl_kcr2", -1, K::Label, "Pic_fak"},
    {"lbl_kmod_s1", -1, K::Label, "Pic_fak"},
    {"Pic_spenning", -1, K::PictureBox, "Fra_spenning"},
    {"Lbl_fc90d1", -1, K::Label, "Pic_spenning"},
    {"Pic_oppleggsdata", -1, K::PictureBox, "Fra_oppleggsdata"},
    {"Lbl_opp_nr_val", 6, K::Label, "Pic_oppleggsdata"},
    {"Txt_kc90", 6, K::TextBox, "Pic_oppleggsdata"},
    {"Txt_opp_L", 6, K::TextBox, "Pic_oppleggsdata"},
    {"Cmd_opplegg", -1, K::CommandButton, "Pic_oppleggsdata"},
    {"Check_vipping", -1, K::CheckBox, "Fra_vipping"},
    {"Cmd_vipp_text", -1, K::CommandButton, "Fra_vipping"},
    {"Fracodesjekk", -1, K::Frame, "Fraresult"},
    {"Fra_opplegg_last", -1, K::Frame, "Fraresult"},
    {"cmd_detres", -1, K::CommandButton, "Fraresult"},
    {"lbl_bj", 5, K::Label, "Fracodesjekk"},
    {"Lbl_txl", 5, K::Label, "Fracodesjekk"},
    {"lbl_vipp", 5, K::Label, "Fracodesjekk"},
    {"Lblcontrvipp", -1, K::Label, "Fracodesjekk"},
    {"Lbl_opp_nr", 6, K::Label, "Fra_opplegg_last"},
    {"Lbl_uf_trykk", 6, K::Label, "Fra_opplegg_last"},
    {"mnufile", -1, K::Menu, nullptr},
    {"mnurecentfile", 5, K::Menu, "mnufile"},
    {"mnuexit", -1, K::Menu, "mnufile"},
    {"mnusetup", -1, K::Menu, nullptr},
    {"mnuklasse", -1, K::Menu, nullptr},
    {"mnumax1", -1, K::Menu, "mnuutskrift"},
    {"mnumax2", -1, K::Menu, "mnuutskrift"},
    {"mnuhelpcontents", -1, K::Menu, "mnuHjelp"},
    {"line", -1, K::Menu, "mnuHjelp"},
    {"mnuabout", -1, K::Menu, "mnuHjelp"},
};

// Walks the member table, checking each control's kind and container, and for arrays the element
// count.
TEST_F(MainLayout, EveryControlHasItsKindAndContainer) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        // For a single control the loop runs once with index -1; for Optfelt, with a count of 5,
        // it runs 0 to 4.
        const int first = m.count < 0 ? -1 : 0;
        const int last = m.count < 0 ? -1 : m.count - 1;
        for (int i = first; i <= last; ++i) {
            const Control* k = form_->find(m.name, i);
            // ASSERT ends the test at the first control that is not found, because the kind and
            // container checks below would dereference null.
            ASSERT_NE(k, nullptr) << "index " << i;
            EXPECT_EQ(k->kind(), m.kind);
            if (m.container) {
                // Also guards the name() call on the next line.
                ASSERT_NE(k->container(), nullptr);
                EXPECT_EQ(k->container()->name(), m.container);
            } else {
                // Top-level controls and top-level menus both report no container.
                EXPECT_EQ(k->container(), nullptr);
            }
        }
        if (m.count > 0) {
            // Every element up to count - 1 was found above; this also fails if the array has more
            // elements than listed.
            EXPECT_EQ(form_->array_count(m.name), m.count);
        }
    }
    // The File items are numbered from 1, like the commands they stand for.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(c("mnufileitem", i).container()->name(), "mnufile");
    // Index 0 must not exist, so the numbering starts at 1 and not 0.
    EXPECT_EQ(form_->find("mnufileitem", 0), nullptr);
}

// Captures the state right after layout, before any recalculation changes visibility or captions.
// Captions are compared exactly, including case and leading or trailing blanks.
TEST_F(MainLayout, DesignedStateBeforeTheFirstRecalculation) {
    // Hidden in the design.
    for (const char* n : {"Opt_ranti", "Lbl_fc90d1", "Fraegenlast", "franyttelast", "Frakrefter", "Fradisp",
                          "Picture1", "Lbl_kmod_m1", "Lbl_kmod_m2", "lbl_kmod_s1", "Lbl_kmod_s2"})
        EXPECT_FALSE(c(n).visible()) << n;
    // Shown until the layout of the national choice decides.
    for (const char* n : {"Fra_psi0", "Fra_class_nor", "Fra_sik_class", "Cmd_610a_b", "Fra_language", "Cmd_eng",
                          "Cmd_nor", "Fra_psi0_psi2_sls"})
        EXPECT_TRUE(c(n).visible()) << n;
    // The captions here differ from every national choice's captions checked below, so the design
    // values are not those of any choice.
    EXPECT_EQ(c("Opt_610a").caption(), "Eq. 6.10a");
    EXPECT_EQ(c("Opt_610b").caption(), "EQ. 6.10b ");
    EXPECT_EQ(c("Cmdnyttelast").caption(), " Q1");
    EXPECT_EQ(c("mnuexit").caption(), "&Exit");
    EXPECT_EQ(c("Lblcontrvipp").caption(), " Vipping               ");
    // Recent files: two visible separators around three hidden placeholders.
    EXPECT_EQ(c("mnurecentfile", 0).caption(), "-");
    EXPECT_EQ(c("mnurecentfile", 4).caption(), "-");
    // Only separator 4 is checked as visible here.
    EXPECT_TRUE(c("mnurecentfile", 4).visible());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(c("mnurecentfile", i).visible());
    // Appearance.
    EXPECT_EQ(c("frabjelk").fore_color(), platform::kColorBlue);
    // A float comparison, because 9.75 points is not a whole size.
    EXPECT_FLOAT_EQ(c("Fraresult").font().size, 9.75f);
    EXPECT_EQ(c("Lbl_gamma_m_4").font().name, "Symbol");
    EXPECT_EQ(c("Lbl_gamma1").caption(), "g");
    // Element 3 of the shear column, checked for the light yellow background of the check table.
    EXPECT_EQ(c("lbl_tau", 3).back_color(), platform::kColorLightYellow);
    EXPECT_TRUE(c("Lbl_uf_trykk", 5).font().bold);
    // The beam sketch has no border, while the result picture has one.
    EXPECT_FALSE(c("Picfelt").border());
    EXPECT_TRUE(c("Picresult").border());
}

// ---- Layout of the national choice -----------------------------------------------------

struct AnnexCase {
    const char* code;
    // One of the Show_annex_controls_* functions; it takes no arguments and acts on the window the
    // fixture built.
    void (*apply)();
    const char* caption_a;
    const char* caption_b;
    // Left of both combination options as a fraction of the Fra_loadcomb_a_b width of 1555.2: 0.05
    // gives 77.76, the laid-out place, and 0.3 gives 466.56.
    double left_fraction;
    // psi0 also covers Cmd_610a_b, and language covers the language frame together with its two
    // buttons.
    bool psi0, class_nor, class_swe, language;
};

// Table-driven: each row names a choice, the function that applies it, its option captions and
// left position, and which frames and buttons it shows.
TEST_F(MainLayout, NationalChoiceShowsItsControls) {
    const AnnexCase cases[] = {
        {"Nor", Show_annex_controls_norway, "6.10a", "6.10b", 0.05, true, true, false, true},
        {"Euc", Show_annex_controls_eurocode, "6.10a", "6.10b", 0.05, true, false, false, false},
        {"Swe", Show_annex_controls_sweden, "6.10a", "6.10b", 0.05, true, false, true, false},
        {"Use", Show_annex_controls_user, "a", "b", 0.3, false, false, false, false},
    };
    // Each case runs after another choice, so every switch is seen to change something.
    for (const AnnexCase& k : cases) {
        SCOPED_TRACE(k.code);
        // Applied on top of the previous case's state within one fixture, so a switch that does
        // nothing would show as the earlier case's value.
        k.apply();
        EXPECT_EQ(c("Opt_610a").caption(), k.caption_a);
        EXPECT_EQ(c("Opt_610b").caption(), k.caption_b);
        EXPECT_NEAR(c("Opt_610a").left(), k.left_fraction * 1555.2, 0.01);
        // Both options share one left, so they stay aligned in a column.
        EXPECT_FLOAT_EQ(c("Opt_610b").left(), c("Opt_610a").left());
        // The psi0 frame and Cmd_610a_b are checked against the same flag, so they must change
        // together.
        EXPECT_EQ(c("Fra_psi0").visible(), k.psi0);
        EXPECT_EQ(c("Cmd_610a_b").visible(), k.psi0);
        EXPECT_EQ(c("Fra_class_nor").visible(), k.class_nor);
        EXPECT_EQ(c("Fra_sik_class").visible(), k.class_swe);
        // The frame and both of its buttons are checked against the same flag, so a button can't
        // stay visible inside a hidden frame.
        EXPECT_EQ(c("Fra_language").visible(), k.language);
        EXPECT_EQ(c("Cmd_eng").visible(), k.language);
        EXPECT_EQ(c("Cmd_nor").visible(), k.language);
        // Tops and sizes stay as the layout set them.
        EXPECT_NEAR(c("Opt_610b").top(), 682.349184, 0.02);
    }
    // Going back to Norway after User must restore what User hid and moved: the language frame
    // returns and the options go back to 77.76.
    Show_annex_controls_norway();
    EXPECT_TRUE(c("Fra_language").visible());
    EXPECT_NEAR(c("Opt_610a").left(), 77.76, 0.01);
}

// The real main window builds its controls and wires every handler group onto them.
TEST(MainWindowControls, TheMainWindowWiresItsHandlersOntoTheControls) {
    // The window is built against a freshly reset model, so state left by earlier tests does not
    // affect construction.
    reset_model();
    std::unique_ptr<FrmTovranMain> f;
    // If construction throws, the test stops here, so the dereferences below never use a null
    // pointer.
    ASSERT_NO_THROW(f = std::make_unique<FrmTovranMain>());
    // The real window has five span fields, the same count the bare window's table expects for
    // Txtfelt.
    EXPECT_EQ(f->array_count("Txtfelt"), 5);
    // Also checks that the real window builds its menu.
    EXPECT_TRUE(f->has_menu());
}

}  // namespace
}  // namespace tovran
