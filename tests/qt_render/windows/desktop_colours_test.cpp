// The windows look as designed whatever colours the desktop uses: painted under a dark colour
// scheme, the main window, a load window, the Setup window and the result grid are the same, pixel for pixel, as
// under the default light scheme; and a scheme changed while the program runs does not reach
// into them either. An empty check box or option reads as empty (light inside) in each.
#include <QDir>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <map>

#include "program_windows.h"

namespace tovran::test {

namespace {

const char* const kWindows[] = {"frm_Tovran_Main", "frm_T_egenlast", "frm_Tovran_default",
                                "frm_T_grid_mom_Shear_disp_comb"};

// The pictures of the three windows, each opened as the user opens it.
std::map<std::string, QImage> Paint_windows(ProgramWindows& p) {
    std::map<std::string, QImage> out;
    out["frm_Tovran_Main"] = p.grab("frm_Tovran_Main");
    p.open("frm_T_egenlast");
    out["frm_T_egenlast"] = p.grab("frm_T_egenlast");
    p.form("frm_T_egenlast").hide();
    p.open("frm_Tovran_default");
    out["frm_Tovran_default"] = p.grab("frm_Tovran_default");
    p.form("frm_Tovran_default").unload();
    // The result grid paints its cells itself.
    p.open("frm_T_grid_mom_Shear_disp_comb");
    out["frm_T_grid_mom_Shear_disp_comb"] = p.grab("frm_T_grid_mom_Shear_disp_comb");
    p.form("frm_T_grid_mom_Shear_disp_comb").unload();
    p.Settle();
    return out;
}

// How many pixels differ; the pictures are written for a look, with the differences in red.
int Differing_pixels(const QImage& a, const QImage& b, const std::string& name) {
    if (a.size() != b.size()) return a.width() * a.height();
    QImage diff = a.copy();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++n;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
    const QDir dir(QStringLiteral(TOVRAN_WINDOW_SHOTS_DIR));
    dir.mkpath(QStringLiteral("."));
    const QString base = QString::fromStdString(name);
    a.save(dir.filePath(base + QStringLiteral("_light.png")));
    b.save(dir.filePath(base + QStringLiteral("_dark.png")));
    diff.save(dir.filePath(base + QStringLiteral("_diff.png")));
    return n;
}

// The share of dark pixels (grey below 100) in the square at the left of a check box or an
// option button, where its indicator is drawn: a ring or a frame round a light inside when it
// is not chosen, never a dark filled square or disc.
double Dark_share_of_indicator(QWidget& w) {
    const QImage img = w.grab().toImage();
    const int side = std::min({img.height(), img.width(), 16});
    const int top = (img.height() - side) / 2;
    int dark = 0;
    for (int y = top; y < top + side; ++y)
        for (int x = 0; x < side; ++x) dark += qGray(img.pixel(x, y)) < 100;
    return static_cast<double>(dark) / (side * side);
}

QPalette Default_desktop_palette() {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion ? fusion->standardPalette() : QPalette();
}

}  // namespace

TEST(DesktopColours, DarkSchemeLeavesTheWindowsAsDesigned) {
    std::map<std::string, QImage> light, dark, switched;
    {
        ProgramWindows p(Default_desktop_palette());
        light = Paint_windows(p);
        // Unchosen boxes and options read as empty.
        EXPECT_LT(Dark_share_of_indicator(p.widget("frm_Tovran_Main", "Check_profilvekt")), 0.25);
        EXPECT_LT(Dark_share_of_indicator(p.widget("frm_Tovran_Main", "Optfelt", 0)), 0.25);
        EXPECT_LT(Dark_share_of_indicator(p.widget("frm_Tovran_Main", "Opt_loadcomb2")), 0.25);
        // The desktop turns dark while the program runs.
        Give_desktop_palette(Dark_desktop_palette());
        switched = Paint_windows(p);
    }
    {
        ProgramWindows p(Dark_desktop_palette());
        dark = Paint_windows(p);
        EXPECT_LT(Dark_share_of_indicator(p.widget("frm_Tovran_Main", "Check_profilvekt")), 0.25);
        EXPECT_LT(Dark_share_of_indicator(p.widget("frm_Tovran_Main", "Optfelt", 0)), 0.25);
        EXPECT_LT(Dark_share_of_indicator(p.widget("frm_Tovran_Main", "Opt_loadcomb2")), 0.25);
    }
    for (const char* name : kWindows) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(light[name].isNull());
        // A painted window, not a blank one.
        EXPECT_GT(light[name].width() * light[name].height(), 100000);
        EXPECT_EQ(Differing_pixels(light[name], dark[name], name), 0);
        EXPECT_EQ(Differing_pixels(light[name], switched[name], std::string(name) + "_switched"), 0);
    }
    Give_desktop_palette(Default_desktop_palette());
}

}  // namespace tovran::test
