// The main window as the real program paints it. The five-span beam of 5, 5, 3, 3 and 3 m whose
// zero-point labels once stood in the next span: G of 3.5 kN/m on span 1 (2.0 on span 2) and a
// point load of 10 kN at 3 m in span 1, under one combination and under the load patterns of
// Q1; the zero-point labels are red, and no red mark stands over the spans without zero points.
// And a short trapezoidal load, whose two values once printed over each other. With the
// environment variable TOVRAN_RENDER_OUT set to a folder the pictures are also written there as
// PNG files, to be looked at.
#include <QApplication>
#include <QDir>
#include <QStyle>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/recalc.h"
#include "model/model.h"
#include "program_windows.h"
#include "qt/qt_widgets.h"
#include "windows/loads/loads.h"

namespace tovran::test {
namespace {

void Click_option(platform::Control& c) {
    platform::platform().set_focus(&c);
    c.set_value(platform::kOptionTrue);
}

// A row of a load table typed in, from its first cell.
void Row(int load_case, LoadTable table, int row, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) Load_cell(load_case, table, static_cast<int>(c), row).set_text(cells[c]);
}

// As a load window's OK does: the tables read, then the recalculation.
void Recalculate() {
    Read_all_loads();
    Run_design_calculation();
    ASSERT_TRUE(Results_are_current());
}

// The image written to the folder TOVRAN_RENDER_OUT names, if it names one.
void Save_if_asked(const QImage& img, const QString& name) {
    if (const char* out = std::getenv("TOVRAN_RENDER_OUT")) img.save(QDir(QString::fromUtf8(out)).filePath(name));
}

// Where each span of the moment diagram ends, in pixels of the picture: the spans fill 2..98
// percent of its width in proportion to their lengths.
std::vector<double> Span_ends_px(int width, const std::vector<double>& lengths) {
    double total = 0;
    for (double l : lengths) total += l;
    std::vector<double> ends{0.02 * width};
    for (double l : lengths) ends.push_back(ends.back() + 0.96 * width * l / total);
    return ends;
}

// The columns of the picture's moment half (above the shear axis) that hold red ink, by span:
// a column belongs to the span whose drawn stretch holds it.
std::vector<int> Red_columns_by_span(const QImage& img, const std::vector<double>& ends) {
    std::vector<int> by_span(ends.size() - 1, 0);
    for (int x = 0; x < img.width(); ++x) {
        bool red = false;
        for (int y = 0; y < img.height() * 45 / 100 && !red; ++y) {
            const QColor c = img.pixelColor(x, y);
            red = c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
        if (!red) continue;
        for (std::size_t s = 0; s + 1 < ends.size(); ++s)
            if (x >= ends[s] && x < ends[s + 1]) ++by_span[s];
    }
    return by_span;
}

TEST(MainWindowLabels, ZeroPointLabelsStayOverTheirSpans) {
    ProgramWindows p(QApplication::style()->standardPalette());
    Click_option(p.main().ctl("Optfelt", 4));  // five spans: the added ones 3 m long
    Row(kCaseG, kTableUniform, 0, {"1", "3.50"});
    Row(kCaseG, kTablePoint, 0, {"1", "10.00", "3.00"});
    Recalculate();
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        if (type == 2) Click_option(p.main().ctl("Opt_loadcomb2"));
        ASSERT_EQ(model().combination_type, type);
        p.Settle();
        Save_if_asked(p.grab("frm_Tovran_Main"), QStringLiteral("main_window_5_5_3_3_3_type%1.png").arg(type));
        const QImage img = p.widget("frm_Tovran_Main", "Picresult").grab().toImage();
        Save_if_asked(img, QStringLiteral("moment_shear_type%1.png").arg(type));
        // Spans 1 and 2 carry the loads and have zero points (4.650 m in span 2 under one
        // combination); spans 3 to 5 carry none and have no zero points: no red text stands
        // over them.
        const std::vector<int> red = Red_columns_by_span(img, Span_ends_px(img.width(), {5, 5, 3, 3, 3}));
        EXPECT_GT(red[1], 0);
        for (int span = 3; span <= 5; ++span)
            EXPECT_EQ(red[static_cast<std::size_t>(span - 1)], 0) << "a zero-point label stands over span " << span;
    }
}

// A trapezoidal load of 2 -> 7 kN/m over half a metre of a 6 m span (spans of 6 and 5 m): its
// two values, in blue on the line under the load, stand apart with blank columns between them.
TEST(MainWindowLabels, AShortTrapezoidsValuesStandApart) {
    ProgramWindows p(QApplication::style()->standardPalette());
    platform::Control& length = p.main().ctl("Txtfelt", 0);
    platform::platform().set_focus(&length);
    length.set_text("6");
    platform::platform().set_focus(&p.main().ctl("Picfelt"));
    Row(kCaseG, kTableTrapezoid, 0, {"1", "2.00", "7.00", "2.00", "2.50"});
    Recalculate();
    p.Settle();
    const QImage img = p.widget("frm_Tovran_Main", "Picegenlast").grab().toImage();
    Save_if_asked(img, QStringLiteral("g_loads_short_trapezoid.png"));
    // The columns with blue ink across the picture's middle band, where the trapezoid's values
    // stand (the uniform loads' values stand lower, at the base of their band).
    std::vector<bool> blue(static_cast<std::size_t>(img.width()), false);
    for (int x = 0; x < img.width(); ++x)
        for (int y = img.height() * 50 / 100; y < img.height() * 68 / 100; ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.blue() > 160 && c.red() < 110 && c.green() < 110) blue[static_cast<std::size_t>(x)] = true;
        }
    // Two runs of inked columns (the characters of one value lie no more than a few columns
    // apart), with a gap between them wider than that.
    std::vector<std::pair<int, int>> runs;  // first and last column
    for (int x = 0; x < img.width(); ++x) {
        if (!blue[static_cast<std::size_t>(x)]) continue;
        if (!runs.empty() && x - runs.back().second <= 6)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    ASSERT_EQ(runs.size(), 2u) << "the two values run together";
    EXPECT_GT(runs[1].first - runs[0].second, 6);
}

}  // namespace
}  // namespace tovran::test
