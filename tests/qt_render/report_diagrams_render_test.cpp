// The report's load, beam and envelope diagrams painted by the front end's own code onto a page
// of 800 x 1160 pixels (4 pixels a page unit): the filled arrowheads are solid, the moment arc
// shows over its load, and the curves stand where their scale puts them. With the environment
// variable TOVRAN_RENDER_OUT set the page is also written there as a PNG, to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "model/editing_fixture.h"
#include "render.h"
#include "windows/loads/loads.h"
#include "windows/report/report_diagrams.h"

namespace tovran::qt_render {
namespace {

class ReportDiagramsRender : public testing_editing::Editing {};

// Page units to pixels of the 800 x 1160 page.
QPoint Px(double x, double y) { return {static_cast<int>(x * 4), static_cast<int>((290 - y) * 4)}; }

TEST_F(ReportDiagramsRender, ArrowheadsArcsAndCurvesShowOnThePage) {
    // Two spans of 5 m with the new project's loads, and a point load and a moment in G.
    Model& m = M();
    Load_cell(kCaseG, kTablePoint, 0, 0).set_text("1");
    Load_cell(kCaseG, kTablePoint, 1, 0).set_text("8.00");
    Load_cell(kCaseG, kTablePoint, 2, 0).set_text("2.50");
    Load_cell(kCaseG, kTableMoment, 0, 0).set_text("2");
    Load_cell(kCaseG, kTableMoment, 1, 0).set_text("4.00");
    Load_cell(kCaseG, kTableMoment, 2, 0).set_text("2.50");
    Run_design_calculation();
    ASSERT_TRUE(Results_are_current());
    m.report_plot_scale = 17;
    m.report_span_width[1] = m.report_span_width[2] = 85;

    platform::Form form("frm_page");
    platform::Control& page = form.add(platform::ControlKind::PictureBox, "Page");
    page.move(0, 0, 12000, 17400);
    page.set_back_color(platform::kColorWhite);
    platform::Surface& s = page.surface();
    s.scale(0, 290, 200, 0);
    float x = 15, y = 280;
    std::int16_t size = 8;
    Print_load_diagrams(s, x, y, size);
    x = 15;
    float top = 150;
    Print_envelope_diagrams(s, x, top, size);
    const QImage img = render(page);
    if (const char* out = std::getenv("TOVRAN_RENDER_OUT")) img.save(QString::fromUtf8(out));

    const QColor white(255, 255, 255);
    // G at 276: moments at 267, point loads at 263; the point load at x = 15 + 17 x 2.5 = 57.5
    // has its head pointing down to 260: solid just above the point.
    EXPECT_GT(ink(img, QRect(Px(57.5, 260.9) - QPoint(1, 1), QSize(3, 3)), white), 6);
    // The moment at 100 + 42.5 = 142.5: the top of its arc 4 above its centre 267 + 1.73.
    EXPECT_GT(ink(img, QRect(Px(142.5, 272.73) - QPoint(2, 2), QSize(5, 5)), white), 2);
    EXPECT_EQ(ink(img, QRect(Px(142.5, 269.5), QSize(3, 3)), white), 0);  // the arc is open
    // The moment axis of the envelopes at 150 - 13, heavy across the beam.
    EXPECT_GT(ink(img, QRect(Px(60, 137) - QPoint(0, 2), QSize(40, 5)), white), 80);
}

}  // namespace
}  // namespace tovran::qt_render
