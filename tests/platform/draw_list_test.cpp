// Display lists: every step reads back with the drawing state, scale, text and points it was
// drawn with, however the surface changes afterwards, and a page kept by the printer stays as
// it was while the page surface goes on to the next page or document. Below, the lines a surface
// shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/surface.h"

namespace {

using namespace tovran::platform;

// A surface of 100 x 100 pixels drawn in pixels.
Surface Pixel_surface() {
    Surface s;
    s.set_size_twips(1500, 1500);
    s.scale(0, 0, 100, 100);
    return s;
}

TEST(DrawList, EachStepKeepsItsStateTextAndPoints) {
    Surface s = Pixel_surface();
    struct Drawn {
        std::string font;
        float size;
        bool bold;
        Color fore;
        int fill_style;
    };
    // A drawing that switches back and forth between a few states, then through many more
    // than any drawing uses, each state read back with the step drawn in it.
    std::vector<Drawn> want;
    for (int i = 0; i < 200; ++i) {
        const bool few = i < 40;
        s.state.font.name = (few ? i % 3 : i) % 2 ? "Arial" : "Times New Roman";
        s.state.font.size = few ? 7.0f + static_cast<float>(i % 3) : 1.0f + 0.25f * static_cast<float>(i);
        s.state.font.bold = i % 4 == 1;
        s.state.fore_color = few ? Rgb(i % 2 * 255, 0, 0) : Rgb(i, 255 - i, 7);
        s.state.fill_style = i % 5 == 0 ? 0 : 1;
        want.push_back({s.state.font.name, s.state.font.size, s.state.font.bold, s.state.fore_color, s.state.fill_style});
        s.current_x = i;
        s.current_y = 2 * i;
        s.print_inline("text " + std::to_string(i) + " that is longer than a short string buffer");
    }
    ASSERT_EQ(s.ops().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const DrawOp& op = s.ops()[i];
        EXPECT_EQ(op.kind, DrawOp::Kind::Text);
        EXPECT_EQ(op.text, "text " + std::to_string(i) + " that is longer than a short string buffer");
        EXPECT_EQ(op.x1, static_cast<double>(i));
        EXPECT_EQ(op.y1, 2.0 * static_cast<double>(i));
        EXPECT_EQ(op.state.font.name, want[i].font) << i;
        EXPECT_EQ(op.state.font.size, want[i].size) << i;
        EXPECT_EQ(op.state.font.bold, want[i].bold) << i;
        EXPECT_EQ(op.color, want[i].fore) << i;
        EXPECT_EQ(op.state.fill_style, want[i].fill_style) << i;
    }
}

TEST(DrawList, ShapesReadBackAsDrawn) {
    Surface s = Pixel_surface();
    const std::vector<std::pair<double, double>> triangle = {{10, 10}, {20, 10}, {15, 2}};
    s.polygon(triangle);
    s.arc(50, 50, 5, 0.5, 2.5);
    s.polygon_pixels({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    s.print("");
    s.box(1, 2, 3, 4, kColorRed, true);
    s.circle(30, 40, 6, kColorBlue);
    s.line(5, 6, 7, 8);
    const DrawList& l = s.ops();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(std::vector(l[0].points.begin(), l[0].points.end()), triangle);
    EXPECT_EQ(l[1].kind, DrawOp::Kind::Arc);
    EXPECT_EQ(l[1].start_angle, 0.5);
    EXPECT_EQ(l[1].end_angle, 2.5);
    EXPECT_EQ(l[1].x2, 5.0);
    EXPECT_TRUE(l[1].points.empty());
    ASSERT_EQ(l[2].points.size(), 4u);  // the scale is in pixels
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(l[2].points[k].first, 2.0 * static_cast<double>(k) + 1, 1e-9);
        EXPECT_NEAR(l[2].points[k].second, 2.0 * static_cast<double>(k) + 2, 1e-9);
    }
    EXPECT_EQ(l[3].kind, DrawOp::Kind::Text);
    EXPECT_TRUE(l[3].text.empty());
    EXPECT_EQ(l[4].kind, DrawOp::Kind::FilledBox);
    EXPECT_EQ(l[4].color, kColorRed);
    EXPECT_EQ(l[5].kind, DrawOp::Kind::Circle);
    EXPECT_EQ(l[5].color, kColorBlue);
    EXPECT_EQ(l[6].kind, DrawOp::Kind::Line);
    EXPECT_EQ(l[6].y2, 8.0);
    // Read one by one without keeping them, the same steps.
    std::size_t i = 0;
    for (const DrawOp& op : l.steps()) {
        EXPECT_EQ(op.kind, l[i].kind);
        EXPECT_EQ(op.x1, l[i].x1);
        EXPECT_EQ(op.text, l[i].text);
        ++i;
    }
    EXPECT_EQ(i, l.size());
}

// A copy of a page, or a page moved away, keeps what was drawn while the surface it came from is
// cleared and drawn over.
TEST(DrawList, CopiedAndMovedPagesOutliveTheSurface) {
    Surface s = Pixel_surface();
    s.state.font.bold = true;
    s.print("kept on the first page, long enough to live in the heap");
    s.polygon({{1, 1}, {2, 2}, {3, 1}});
    const Surface copy = s;
    Surface moved = s;
    Surface taken = std::move(moved);
    ASSERT_EQ(copy.ops().size(), 2u);  // read once before the original changes
    s.cls();
    s.state.font.bold = false;
    s.print("the second page");
    s.polygon({{9, 9}, {8, 8}, {7, 9}});
    for (const Surface* kept : {&copy, static_cast<const Surface*>(&taken)}) {
        ASSERT_EQ(kept->ops().size(), 2u);
        EXPECT_EQ(kept->ops()[0].text, "kept on the first page, long enough to live in the heap");
        EXPECT_TRUE(kept->ops()[0].state.font.bold);
        EXPECT_EQ(kept->ops()[1].points[2], std::make_pair(3.0, 1.0));
    }
    ASSERT_EQ(s.ops().size(), 2u);
    EXPECT_EQ(s.ops()[0].text, "the second page");
    EXPECT_FALSE(s.ops()[0].state.font.bold);
}

// A drawing taken off again (a report section tried on a page it does not fit) leaves the surface
// as it was: its steps, scale, drawing state and position; and what is drawn next reads as it
// would have without the try, down to the drawing states and the numbers of the value labels.
TEST(DrawList, ADrawingTakenOffLeavesTheSurfaceAsItWas) {
    auto kept = [](Surface& s) {
        s.state.font.bold = true;
        s.print("kept");
        s.begin_label(true, 5);
        s.print("1.00");
        s.end_label();
        s.line(0, 0, 10, 10);
    };
    auto tried = [](Surface& s) {
        s.scale(0, 0, 50, 200);
        s.state.font.size = 31;
        s.state.draw_width = 3;
        s.current_x = 40;
        s.begin_label(false, 9);
        s.print("tried, long enough to live in the heap");
        s.end_label();
        s.polygon({{1, 1}, {2, 2}, {3, 1}});
        s.arc(20, 20, 5, 0, 1);
    };
    auto next = [](Surface& s) {
        s.print("next");
        s.begin_label(true, 7);
        s.print("2.00");
        s.end_label();
        s.polygon({{4, 4}, {5, 5}, {6, 4}});
        s.state.font.size = 31;  // a state the try drew in too
        s.print("large");
    };
    Surface direct = Pixel_surface();
    kept(direct);
    const double x = direct.current_x, y = direct.current_y;
    next(direct);

    Surface s = Pixel_surface();
    kept(s);
    Surface::Before before = s.before_drawing();
    tried(s);
    ASSERT_EQ(s.ops().size(), 6u);
    s.take_off(std::move(before));
    ASSERT_EQ(s.ops().size(), 3u);
    EXPECT_EQ(s.scale_width(), 100);
    EXPECT_EQ(s.scale_height(), 100);
    EXPECT_EQ(s.current_x, x);
    EXPECT_EQ(s.current_y, y);
    EXPECT_TRUE(s.state.font.bold);
    EXPECT_NE(s.state.font.size, 31);
    EXPECT_EQ(s.state.draw_width, 1);
    next(s);

    ASSERT_EQ(s.ops().size(), direct.ops().size());
    for (std::size_t i = 0; i < s.ops().size(); ++i) {
        SCOPED_TRACE(i);
        const DrawOp &a = s.ops()[i], &b = direct.ops()[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(std::string(a.text), std::string(b.text));
        EXPECT_EQ(a.x1, b.x1);
        EXPECT_EQ(a.y1, b.y1);
        EXPECT_TRUE(std::equal(a.points.begin(), a.points.end(), b.points.begin(), b.points.end()));
        EXPECT_TRUE(a.state == b.state);
        EXPECT_EQ(a.scale_width, b.scale_width);
        EXPECT_EQ(a.label, b.label);
        EXPECT_EQ(a.roomy, b.roomy);
        EXPECT_EQ(s.ops().label_anchor(a.label), direct.ops().label_anchor(b.label));
    }
}

// The steps read after more was drawn show the new steps as well as the old.
TEST(DrawList, ReadingAgainAfterMoreWasDrawnSeesEverything) {
    Surface s = Pixel_surface();
    s.print("one");
    ASSERT_EQ(s.ops().size(), 1u);
    EXPECT_EQ(s.ops().front().text, "one");
    s.print("two");
    ASSERT_EQ(s.ops().size(), 2u);
    EXPECT_EQ(s.ops().front().text, "one");
    EXPECT_EQ(s.ops().back().text, "two");
}

// The printer's page surface is used again for the next document: the pages of the last one do
// not change, and the new document starts on a fresh page (no scale, state or steps left over).
TEST(DrawList, PrinterPagesOfTheLastDocumentStayWhileTheNextIsDrawn) {
    HeadlessPrinter printer;
    Surface& page = printer.page();
    page.scale(0, 100, 100, 0);
    page.state.font.size = 14;
    page.print("first document, page one");
    printer.new_page();
    page.print("first document, page two");
    printer.end_doc();
    ASSERT_EQ(printer.document_pages().size(), 2u);
    Surface& next = printer.page();
    EXPECT_TRUE(next.ops().empty());
    EXPECT_EQ(next.scale_height(), next.height_twips());  // back to twips, origin top-left
    EXPECT_EQ(next.state.font.size, Font{}.size);
    next.print("second document");
    const auto pages = printer.document_pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].get()[0].text, "first document, page one");
    EXPECT_EQ(pages[0].get()[0].state.font.size, 14.0f);
    EXPECT_EQ(pages[1].get()[0].text, "first document, page two");
    printer.end_doc();
    ASSERT_EQ(printer.document_pages().size(), 1u);
    EXPECT_EQ(printer.document_pages()[0].get()[0].text, "second document");
    ASSERT_EQ(printer.printed_pages.size(), 3u);
    EXPECT_EQ(printer.printed_pages[1][0].text, "first document, page two");
}

// ---- The lines a surface shows ----------------------------------------------------------------
// As tests and the label checks see what runs through a text: boxes and polygons by their edges,
// circles and arcs as chords of at most 15 degrees that lie on the circle the painter draws, round
// on the screen whatever the aspect of the user scale. Every expected point is worked out by hand
// from the scale.

constexpr double kPi = std::numbers::pi;

struct Want {
    double x1, y1, x2, y2;
};

void Expect_lines(const std::vector<DrawnLine>& got, const std::vector<Want>& want, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_NEAR(got[i].x1, want[i].x1, 1e-8);
        EXPECT_NEAR(got[i].y1, want[i].y1, 1e-8);
        EXPECT_NEAR(got[i].x2, want[i].x2, 1e-8);
        EXPECT_NEAR(got[i].y2, want[i].y2, 1e-8);
    }
}

// 100 x 100 pixels (1500 twips), 10 units across and 10 up: 10 pixels a unit, y upward.
Surface Square_surface() {
    Surface s = Pixel_surface();
    s.scale(0, 10, 10, 0);
    return s;
}

TEST(DrawnLines, LinesBoxesAndPolygonsByTheirEdgesTextsNone) {
    Surface s = Square_surface();
    s.line(1, 1, 9, 2);
    s.current_x = 2, s.current_y = 8;
    s.print("no line");
    s.box(1, 2, 3, 4, kColorBlack, false);
    s.box(5, 6, 7, 9, kColorRed, true);
    s.polygon({{0, 0}, {4, 0}, {0, 3}});
    s.polygon({{1, 1}, {2, 2}});
    Expect_lines(Drawn_lines(s),
                 {{1, 1, 9, 2},
                  // the open box, round from its first corner
                  {1, 2, 3, 2}, {3, 2, 3, 4}, {3, 4, 1, 4}, {1, 4, 1, 2},
                  // the filled one
                  {5, 6, 7, 6}, {7, 6, 7, 9}, {7, 9, 5, 9}, {5, 9, 5, 6},
                  // a triangle closed back to its first point; two points are one edge
                  {0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0},
                  {1, 1, 2, 2}},
                 "edges");
}

TEST(DrawnLines, AQuarterArcIsSixChordsOfFifteenDegrees) {
    Surface s = Square_surface();
    // Radius 2 round (5, 5), from the right counter-clockwise to the top.
    s.arc(5, 5, 2, 0, kPi / 2);
    // 2 cos 15 = 1.93185165, 2 sin 15 = 0.51763809; 2 cos 30 = 1.73205081; 2 cos 45 = 1.41421356.
    Expect_lines(Drawn_lines(s),
                 {{7, 5, 6.93185165, 5.51763809},
                  {6.93185165, 5.51763809, 6.73205081, 6},
                  {6.73205081, 6, 6.41421356, 6.41421356},
                  {6.41421356, 6.41421356, 6, 6.73205081},
                  {6, 6.73205081, 5.51763809, 6.93185165},
                  {5.51763809, 6.93185165, 5, 7}},
                 "quarter");
    // A little more than a quarter takes a seventh chord; all seven are equal.
    s.cls();
    s.arc(5, 5, 2, 0, kPi / 2 + 0.01);
    const auto lines = Drawn_lines(s);
    ASSERT_EQ(lines.size(), 7u);
    const double chord = 2 * 2 * std::sin((kPi / 2 + 0.01) / 7 / 2);
    for (const DrawnLine& l : lines) EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), chord, 1e-9);
    EXPECT_NEAR(lines.back().x2, 5 + 2 * std::cos(kPi / 2 + 0.01), 1e-9);
}

TEST(DrawnLines, CirclesAndArcsStayRoundOnAStretchedScale) {
    // 100 x 100 pixels, 20 units across (5 pixels a unit) and 10 down (10 pixels a unit), y
    // downward: a radius of 2 across is 10 pixels, 1 unit up or down.
    Surface s = Pixel_surface();
    s.scale(0, 0, 20, 10);
    s.circle(10, 5, 2);
    const auto circle = Drawn_lines(s);
    ASSERT_EQ(circle.size(), 24u);
    // Right, top (up on the screen: a smaller y), left and bottom.
    const Want quarters[] = {{12, 5, 0, 0}, {10, 4, 0, 0}, {8, 5, 0, 0}, {10, 6, 0, 0}};
    for (int q = 0; q < 4; ++q) {
        EXPECT_NEAR(circle[6 * q].x1, quarters[q].x1, 1e-9) << q;
        EXPECT_NEAR(circle[6 * q].y1, quarters[q].y1, 1e-9) << q;
    }
    EXPECT_NEAR(circle.back().x2, 12, 1e-9);
    EXPECT_NEAR(circle.back().y2, 5, 1e-9);
    // An arc from the bottom counter-clockwise past the right to the top: half a circle.
    s.cls();
    s.arc(10, 5, 2, 3 * kPi / 2, kPi / 2);
    const auto half = Drawn_lines(s);
    ASSERT_EQ(half.size(), 12u);
    EXPECT_NEAR(half.front().x1, 10, 1e-9);
    EXPECT_NEAR(half.front().y1, 6, 1e-9);
    EXPECT_NEAR(half[6].x1, 12, 1e-9);
    EXPECT_NEAR(half[6].y1, 5, 1e-9);
    EXPECT_NEAR(half.back().x2, 10, 1e-9);
    EXPECT_NEAR(half.back().y2, 4, 1e-9);
}

// A drawing that steps into pixels for a moment lists its lines in its own scale, that of its
// texts, as they stand on the surface.
TEST(DrawnLines, EveryLineInTheScaleOfTheTexts) {
    Surface s = Square_surface();
    s.line(0, 0, 10, 10);
    s.scale(0, 0, 100, 100);  // pixels, y downward
    s.circle(50, 50, 10);
    s.line(0, 0, 20, 40);
    s.scale(0, 10, 10, 0);
    s.current_x = 1, s.current_y = 1;
    s.print("text");
    const auto lines = Drawn_lines(s);
    ASSERT_EQ(lines.size(), 26u);
    Expect_lines({lines.front(), lines.back()}, {{0, 0, 10, 10}, {0, 10, 2, 6}}, "lines");
    // The circle round the middle, 1 unit across and up.
    EXPECT_NEAR(lines[1].x1, 6, 1e-9);
    EXPECT_NEAR(lines[1].y1, 5, 1e-9);
    EXPECT_NEAR(lines[7].x1, 5, 1e-9);
    EXPECT_NEAR(lines[7].y1, 6, 1e-9);
    // Without texts, the scale of the first step.
    s.cls();
    s.scale(0, 0, 100, 100);
    s.line(0, 0, 20, 40);
    s.scale(0, 10, 10, 0);
    s.line(0, 10, 2, 6);
    Expect_lines(Drawn_lines(s), {{0, 0, 20, 40}, {0, 0, 20, 40}}, "no texts");
}

}  // namespace
