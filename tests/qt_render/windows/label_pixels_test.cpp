// The value labels judged by the pixels they come out in: the real program started offscreen, a
// beam typed into it, its five main-window pictures painted as their picture boxes paint them and
// its compressed report printed (its pages placed with the printer's fonts and painted at the
// printer's resolution). Each label is painted alone, as the picture paints it, into a mask of
// its own; the lines, boxes, circles, arcs and polygons together into a mask of lines. A pixel
// is ink where it differs from the background, its antialiasing included. In every picture:
//   - no pixel is ink of two labels;
//   - no pixel of a label's ink has another label's ink next to it up or down: two labels keep a
//     device pixel between them (glyphs in next pixel rows read as one);
//   - no ink of a label, with room or without, is ink of a line or of a filled shape (a line may
//     touch its ink, never cross it);
//   - two labels whose ink shares a pixel row keep at least a blank of their font between their
//     inks across.
// The figures of each set of beams are printed; with TOVRAN_RENDER_OUT naming a folder the
// pictures and an enlarged crop of each fault are written there as PNG files.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/recalc.h"
#include "model/model.h"
#include "program_windows.h"
#include "qt/qt_draw.h"
#include "qt/qt_services.h"
#include "results/five_span_beam.h"
#include "report/label_order_paper.h"
#include "results/label_order_windows.h"
#include "results/random_beams.h"
#include "scenario/typed_beams.h"
#include "windows/loads/loads.h"
#include "windows/report/report.h"

namespace tovran::test {
namespace {

namespace tb = typed_beams;
using platform::DrawOp;

// ---- The beams -----------------------------------------------------------------------------------

struct PixelBeam {
    std::string name;
    tb::Beam beam;
    bool sweden_610b = false;  // the Swedish national choices and equation 6.10b
};

// Five spans of 3, 1.2, 3, 0.9 and 3 m fixed at both ends, the point load tables of each case
// full in one short span, 1 cm apart, a trapezoid and a moment among them; under one
// combination and under the load patterns.
std::vector<PixelBeam> Five_spans_with_full_tables() {
    tb::Beam b{{3, 1.2, 3, 0.9, 3}, 2, 2, {}};
    for (int i = 0; i < 10; ++i) {
        b.loads.push_back({0, tb::kPoint, {"2", std::to_string(5 + i), tb::Fixed(0.50 + 0.01 * i)}});
        b.loads.push_back({1, tb::kPoint, {"2", std::to_string(3 + i), tb::Fixed(0.55 + 0.01 * i)}});
        b.loads.push_back({2, tb::kPoint, {"4", std::to_string(2 + i), tb::Fixed(0.40 + 0.01 * i)}});
    }
    b.loads.push_back({0, tb::kTrapezoid, {"2", "1", "3", "0.1", "1.1"}});
    b.loads.push_back({0, tb::kMoment, {"2", "2.00", "0.30"}});
    b.loads.push_back({0, tb::kMoment, {"4", "-1.5", "0.45"}});
    b.loads.push_back({1, tb::kTrapezoid, {"4", "2", "1", "0.1", "0.8"}});
    b.loads.push_back({1, tb::kMoment, {"2", "-1", "0.62"}});
    b.loads.push_back({2, tb::kTrapezoid, {"2", "1", "2", "0.2", "1.0"}});
    b.loads.push_back({2, tb::kMoment, {"4", "1.2", "0.43"}});
    tb::Beam patterns = b;
    patterns.load_patterns = true;
    return {{"3/1.2/3/0.9/3 m fixed, one combination", b}, {"3/1.2/3/0.9/3 m fixed, load patterns", patterns}};
}

std::vector<tb::Load> Typed(const std::vector<drawings_test::TableRow>& rows) {
    std::vector<tb::Load> out;
    for (const drawings_test::TableRow& r : rows) out.push_back({r.load_case, static_cast<tb::Table>(r.table), r.cells});
    return out;
}

// The examples of the label tests through the widgets, and the beams of the main window's label
// rules (main_window_label_rules_test.cpp).
std::vector<PixelBeam> Example_beams() {
    std::vector<PixelBeam> out;
    for (const tb::Example& e : tb::Examples()) out.push_back({e.name, e.beam});
    using drawings_test::G_and_q1_on_every_span;
    out.push_back({"4/6.94/4/6.42 m, end fixed, load patterns",
                   {{4, 6.94, 4, 6.42}, 1, 2, Typed(G_and_q1_on_every_span(4)), true}});
    out.push_back({"4/5/3/6/4.5 m, every load kind, load patterns",
                   {{4, 5, 3, 6, 4.5}, 1, 1, Typed(drawings_test::Five_span_rows()), true}});
    out.push_back({"2/5/6/12/2 m, load patterns", {{2, 5, 6, 12, 2}, 1, 1, Typed(G_and_q1_on_every_span(5)), true}});
    out.push_back({"5/5 m, short trapezoids",
                   {{5, 5},
                    1,
                    1,
                    {{0, tb::kUniform, {"1", "2"}},
                     {1, tb::kTrapezoid, {"1", "7", "7", "0", "0.5"}},
                     {1, tb::kTrapezoid, {"1", "7", "7", "0.5", "1.0"}}}}});
    return out;
}

// Four spans of 3.6, 4.2, 4.2 and 3.6 m fixed at both ends, as the headless rule of the zero
// points has them: Swedish choices, equation 6.10b, the variable loads in cases of their own.
std::vector<PixelBeam> Four_fixed_spans_swedish() {
    tb::Beam b{{3.6, 4.2, 4.2, 3.6}, 2, 2, {}, true};
    for (int s = 1; s <= 4; ++s) b.loads.push_back({0, tb::kUniform, {std::to_string(s), "1.2"}});
    b.loads.push_back({0, tb::kTrapezoid, {"1", "0", "2", "0", "3.6"}});
    b.loads.push_back({0, tb::kTrapezoid, {"4", "0", "2", "0", "3.6"}});
    for (int s = 1; s <= 4; ++s) b.loads.push_back({1, tb::kPoint, {std::to_string(s), "5", s == 1 || s == 4 ? "1.8" : "2.1"}});
    for (int s : {2, 3}) b.loads.push_back({1, tb::kUniform, {std::to_string(s), "1.0"}});
    return {{"3.6/4.2/4.2/3.6 m fixed, Swedish choices, 6.10b", b, true}};
}

std::vector<PixelBeam> Crowded_beams(int count) {
    tb::CrowdedBeams crowded(tb::CrowdedBeams::kSeed);
    std::vector<PixelBeam> out;
    for (int k = 0; k < count; ++k)
        out.push_back({"seed " + std::to_string(tb::CrowdedBeams::kSeed) + ", beam " + std::to_string(k), crowded.next(k)});
    return out;
}

// Beams whose load tables are full where they crowd most: in each case ten point loads 1 cm
// apart in a span of 0.3 to 1.5 m, moments at points of the cluster and two trapezoids that
// meet within it; G on every span; two to five spans, simply supported or fixed ends, load
// patterns on every other beam.
class FilledTableBeams : tb::RandomPicks {
public:
    explicit FilledTableBeams(unsigned seed) : RandomPicks(seed) {}

    tb::Beam next(int k) {
        tb::Beam b;
        const int spans = pick(2, 5);
        for (int i = 0; i < spans; ++i) b.lengths.push_back(cm(uniform(0, 1) < 0.5 ? uniform(0.3, 1.5) : uniform(2, 8)));
        b.lengths[static_cast<std::size_t>(pick(0, spans - 1))] = cm(uniform(0.3, 1.5));
        std::vector<int> short_spans;
        for (int i = 0; i < spans; ++i)
            if (b.lengths[static_cast<std::size_t>(i)] <= 1.5) short_spans.push_back(i + 1);
        b.start_support = pick(1, 2);
        b.end_support = pick(1, 2);
        b.load_patterns = k % 2 == 0;
        for (int s = 1; s <= spans; ++s) b.loads.push_back({0, tb::kUniform, {std::to_string(s), tb::Fixed(uniform(0.5, 5))}});
        for (int c = 0; c < 3; ++c) {
            const int s = short_spans[static_cast<std::size_t>(pick(0, static_cast<int>(short_spans.size()) - 1))];
            const std::string span = std::to_string(s);
            const double l = b.lengths[static_cast<std::size_t>(s - 1)];
            // Clear of the supports, where the table takes no point load.
            const double a = cm(uniform(0.01, l - 0.10));
            for (int i = 0; i < 10; ++i)
                b.loads.push_back({c, tb::kPoint, {span, tb::Fixed(uniform(0, 1) < 0.2 ? uniform(-5, -0.5) : uniform(0.5, 30)),
                                                   tb::Fixed(a + 0.01 * i)}});
            // Moments at points of the cluster, no two at one place (the table refuses them).
            std::vector<int> at = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
            std::shuffle(at.begin(), at.end(), rng_);
            for (int i = 0, n = pick(1, 3); i < n; ++i)
                b.loads.push_back({c, tb::kMoment, {span, tb::Fixed((pick(0, 1) ? 1 : -1) * uniform(0.5, 10)),
                                                    tb::Fixed(a + 0.01 * at[static_cast<std::size_t>(i)])}});
            const double meet = a + 0.01 * pick(1, 8);
            b.loads.push_back({c, tb::kTrapezoid, {span, tb::Fixed(uniform(0, 6)), tb::Fixed(uniform(0.5, 6)),
                                                   tb::Fixed(cm(uniform(0, meet - 0.01))), tb::Fixed(meet)}});
            b.loads.push_back({c, tb::kTrapezoid, {span, tb::Fixed(uniform(0.5, 6)), tb::Fixed(uniform(0, 6)), tb::Fixed(meet),
                                                   tb::Fixed(cm(uniform(meet + 0.01, l)))}});
        }
        return b;
    }

};

std::vector<PixelBeam> Filled_table_beams(int count) {
    const unsigned seed = 20260301;
    FilledTableBeams beams(seed);
    std::vector<PixelBeam> out;
    for (int k = 0; k < count; ++k)
        out.push_back({"filled tables, seed " + std::to_string(seed) + ", beam " + std::to_string(k), beams.next(k)});
    return out;
}

std::vector<PixelBeam> Beams_typed_by_a_new_user() {
    std::vector<PixelBeam> out;
    for (const tb::Example& e : tb::Beams_typed_by_a_new_user()) out.push_back({e.name, e.beam});
    return out;
}

std::vector<PixelBeam> Short_span_beams(int count) {
    tb::ShortSpanBeams beams(tb::ShortSpanBeams::kSeed);
    std::vector<PixelBeam> out;
    for (int k = 0; k < count; ++k)
        out.push_back({"short spans, seed " + std::to_string(tb::ShortSpanBeams::kSeed) + ", beam " + std::to_string(k), beams.next(k)});
    return out;
}

std::vector<PixelBeam> Beams_where_values_read_as_another_loads() {
    std::vector<PixelBeam> out;
    for (const tb::Example& e : tb::Beams_where_values_read_as_another_loads()) out.push_back({e.name, e.beam});
    return out;
}

std::vector<PixelBeam> Mixed_load_short_span_beams(int count) {
    tb::MixedLoadShortSpanBeams beams(tb::MixedLoadShortSpanBeams::kSeed);
    std::vector<PixelBeam> out;
    for (int k = 0; k < count; ++k)
        out.push_back({"every kind of load in short spans, seed " + std::to_string(tb::MixedLoadShortSpanBeams::kSeed) + ", beam " +
                           std::to_string(k),
                       beams.next(k)});
    return out;
}

// ---- Typing a beam in ----------------------------------------------------------------------------

void Focus_and_type(platform::Control& c, const std::string& text) {
    platform::platform().set_focus(&c);
    c.set_text(text);
}

void Click_option(platform::Control& c) {
    platform::platform().set_focus(&c);
    c.set_value(platform::kOptionTrue);
}

// The beam typed into the main window and the load tables as a user types it, recalculated;
// false where the load tables refuse a row (the random beams may put a load where no table
// takes one).
bool Type_beam(ProgramWindows& p, const PixelBeam& pb) {
    const tb::Beam& b = pb.beam;
    platform::Form& main = p.main();
    const int spans = static_cast<int>(b.lengths.size());
    Click_option(main.ctl("Optfelt", spans - 1));
    for (int i = 0; i < spans; ++i)
        Focus_and_type(main.ctl("Txtfelt", i), tb::Fixed(b.lengths[static_cast<std::size_t>(i)], "%.3f"));
    platform::platform().set_focus(&main.ctl("Picfelt"));
    // A fixed end first, so that the beam stands while the other end is made free.
    const char* ends[2] = {"start", "end"};
    const int kinds[2] = {b.start_support, b.end_support};
    for (int kind : {2, 0})
        for (int e = 0; e < 2; ++e) {
            if (kinds[e] != kind) continue;
            platform::Control& open = main.ctl(std::string("Cmd_") + ends[e]);
            platform::platform().set_focus(&open);
            if (open.on_click) platform::platform().fire(open.on_click);
            main.ctl(std::string("lst_opplegg_") + ends[e]).set_list_index(kind);
        }
    if (!b.keep_new_project_loads) {
        Clear_g_loads();
        Clear_q1_loads();
        Clear_q2_loads();
    }
    int next[3][kLoadTableCount] = {};
    for (const tb::Load& l : b.loads) {
        const int row = next[l.load_case][l.table]++;
        EXPECT_LT(row, kLoadTableRows[l.table]) << "more rows than the table holds";
        if (row >= kLoadTableRows[l.table]) return false;
        for (std::size_t c = 0; c < l.cells.size(); ++c)
            Load_cell(l.load_case, static_cast<LoadTable>(l.table), static_cast<int>(c), row).set_text(l.cells[c]);
    }
    if (pb.sweden_610b) model().annex_code = Annex::Sweden;
    if (!Read_all_loads()) return false;
    Run_design_calculation();
    Click_option(main.ctl(b.load_patterns ? "Opt_loadcomb2" : "Opt_loadcomb1"));
    if (pb.sweden_610b) Click_option(main.ctl("Opt_610b"));
    EXPECT_TRUE(Results_are_current());
    p.Settle();
    return Results_are_current();
}

// ---- Pictures in pixels --------------------------------------------------------------------------

// A display list as a device paints it.
struct Picture {
    std::string name;
    platform::Surface surface;
    QSize size;                 // device pixels
    double device_per_pixel;    // device pixels per screen pixel of 1/96 inch
    bool antialiased_lines;     // the printer's painter smooths lines; the picture boxes' do not
    QColor background;
    // Device pixels of the screen per pixel of the picture box (1.5 on a screen at 150 %): the
    // picture painted as the picture box paints it there.
    double screen_ratio = 1;
};

// The steps `select` picks painted onto the `area` of the picture's device, filled with its
// background first.
QImage Paint(const Picture& pic, const QRect& area, const qt::StepFilter& select, double enlarge = 1,
             std::vector<QRectF>* texts = nullptr) {
    QImage img(area.size() * enlarge, QImage::Format_RGB32);
    img.fill(pic.background);
    img.setDevicePixelRatio(pic.screen_ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::Antialiasing, pic.antialiased_lines);
    p.scale(enlarge, enlarge);
    p.translate(-QPointF(area.topLeft()) / pic.screen_ratio);
    qt::paint_surface_steps(p, pic.surface, pic.device_per_pixel, select, texts);
    return img;
}

// Where an image differs from the background, by row.
struct Ink {
    QRect area;  // device pixels
    std::vector<std::uint8_t> at;
    explicit Ink(const QRect& a) : area(a), at(static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(std::max(0, a.height())), 0) {}
    Ink(const QImage& img, const QRect& a, QColor background) : Ink(a) {
        const QRgb bg = background.rgb();
        for (int y = 0; y < a.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) at[index(x + a.left(), y + a.top())] = line[x] != bg;
        }
    }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - area.top()) * static_cast<std::size_t>(area.width()) + static_cast<std::size_t>(x - area.left());
    }
    bool operator()(int x, int y) const { return area.contains(x, y) && at[index(x, y)]; }
};

struct Label {
    std::uint32_t number = 0;
    bool roomy = false;
    std::string text;  // its texts, in the order printed
    double blank = 0;  // the width of a blank in its font, device pixels
    QRectF glyphs;     // the glyph boxes of its texts together, device pixels
    QRect area;        // the part of the device painted for its mask
    Ink ink{QRect()};
    Ink lines{QRect()};  // the ink of the lines over its area
    QRect box;           // the bounding box of its ink
    std::vector<bool> rows;  // rows of box.top() on with ink
};

// The value labels of a picture, each painted alone into its mask, with the lines over its area.
std::vector<Label> Labels(const Picture& pic) {
    std::vector<Label> labels;
    std::vector<QRectF> glyphs;
    std::vector<std::size_t> of_text;
    // The glyph boxes of the labels' texts, painted where they print (outside the little image).
    Paint(pic, QRect(0, 0, 1, 1),
          [&](const DrawOp& op) {
              if (op.kind != DrawOp::Kind::Text || op.label == 0) return false;
              auto it = std::find_if(labels.begin(), labels.end(), [&](const Label& l) { return l.number == op.label; });
              if (it == labels.end()) {
                  labels.push_back({});
                  it = labels.end() - 1;
                  it->number = op.label;
                  it->roomy = op.roomy;
              }
              EXPECT_EQ(it->roomy, op.roomy) << "the texts of label " << op.text << " differ in their room";
              it->text += (it->text.empty() ? "" : " ") + std::string(op.text);
              const QFontMetricsF& fm = qt::Font_measure(op.state.font, qt::kScreenDpi * pic.device_per_pixel).metrics;
              it->blank = std::max(it->blank, fm.horizontalAdvance(QStringLiteral(" ")) * pic.screen_ratio);
              of_text.push_back(static_cast<std::size_t>(it - labels.begin()));
              return true;
          },
          1, &glyphs);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const QRectF& g = glyphs[i];
        labels[of_text[i]].glyphs |= QRectF(g.topLeft() * pic.screen_ratio, g.size() * pic.screen_ratio);
    }
    const QRect device(QPoint(0, 0), pic.size);
    // Antialiasing and hinting reach a little beyond the glyph boxes.
    const int margin = 4;
    for (Label& l : labels) {
        l.area = l.glyphs.toAlignedRect().adjusted(-margin, -margin, margin, margin) & device;
        if (l.area.isEmpty()) continue;
        const std::uint32_t number = l.number;
        l.ink = Ink(Paint(pic, l.area, [number](const DrawOp& op) { return op.label == number; }), l.area, pic.background);
        l.lines = Ink(Paint(pic, l.area, [](const DrawOp& op) { return op.kind != DrawOp::Kind::Text; }), l.area,
                      pic.background);
        for (int y = l.area.top(); y <= l.area.bottom(); ++y)
            for (int x = l.area.left(); x <= l.area.right(); ++x)
                if (l.ink(x, y)) l.box |= QRect(x, y, 1, 1);
        l.rows.assign(static_cast<std::size_t>(std::max(0, l.box.height())), false);
        for (int y = l.box.top(); y <= l.box.bottom(); ++y)
            for (int x = l.box.left(); x <= l.box.right() && !l.rows[static_cast<std::size_t>(y - l.box.top())]; ++x)
                l.rows[static_cast<std::size_t>(y - l.box.top())] = l.ink(x, y);
    }
    return labels;
}

// ---- The counts ------------------------------------------------------------------------------------

struct Counts {
    int pictures = 0, labels = 0;
    long shared_pixels = 0;    // ink of two labels
    long touching_pixels = 0;  // ink of a label with another's ink in the pixel row above or below
    long struck_pixels = 0;    // ink of a label under a line, the label with room or without
    long struck_cramped_pixels = 0;  // of those, the ink of labels without room of their own
    int shared_pairs = 0, touching_pairs = 0, struck_labels = 0, rows_run_together = 0;
    int with_point = 0, with_comma = 0;  // labels whose texts hold a decimal point, a comma
    void add(const Counts& o) {
        with_point += o.with_point, with_comma += o.with_comma;
        pictures += o.pictures, labels += o.labels, shared_pixels += o.shared_pixels, struck_pixels += o.struck_pixels;
        touching_pixels += o.touching_pixels, struck_cramped_pixels += o.struck_cramped_pixels;
        shared_pairs += o.shared_pairs, touching_pairs += o.touching_pairs, struck_labels += o.struck_labels;
        rows_run_together += o.rows_run_together;
    }
    bool clean() const { return shared_pixels == 0 && touching_pixels == 0 && struck_pixels == 0 && rows_run_together == 0; }
};

std::string Box(const QRect& r) {
    std::ostringstream s;
    s << "[" << r.left() << ".." << r.right() << " x " << r.top() << ".." << r.bottom() << "]";
    return s.str();
}

std::string Describe(const Label& l) { return "\"" + l.text + "\" " + (l.roomy ? "(room) " : "(cramped) ") + Box(l.box); }

// Writes an enlarged crop of the picture round a fault, its pixels marked, where asked to.
class FaultPictures {
public:
    FaultPictures(const Picture& pic, std::string prefix) : pic_(pic), prefix_(std::move(prefix)) {}
    void write(const std::string& what, QRect around, const std::vector<QPoint>& marked) {
        const char* out = std::getenv("TOVRAN_RENDER_OUT");
        if (!out) return;
        // Screen pixels enlarged 8 times; the printer's fine ones shown as they are.
        const int enlarge = pic_.device_per_pixel > 2 ? 1 : 8;
        const int m = static_cast<int>(8 * pic_.device_per_pixel);
        around = around.adjusted(-m, -m, m, m) & QRect(QPoint(0, 0), pic_.size);
        QImage img = Paint(pic_, around, {}, enlarge);
        for (const QPoint& p : marked)
            for (int dy = 0; dy < enlarge; ++dy)
                for (int dx = 0; dx < enlarge; ++dx)
                    img.setPixel((p.x() - around.left()) * enlarge + dx, (p.y() - around.top()) * enlarge + dy, qRgb(255, 0, 255));
        img.save(QDir(QString::fromUtf8(out)).filePath(QString::fromStdString(prefix_ + "_" + std::to_string(++written_) + "_" + what + ".png")));
    }

private:
    const Picture& pic_;
    std::string prefix_;
    int written_ = 0;
};

Counts Check_picture(const Picture& pic, const std::string& file, std::ostream& faults) {
    Counts c;
    c.pictures = 1;
    const std::vector<Label> labels = Labels(pic);
    c.labels = static_cast<int>(labels.size());
    for (const Label& l : labels) {
        c.with_point += l.text.find('.') != std::string::npos;
        c.with_comma += l.text.find(',') != std::string::npos;
    }
    FaultPictures crops(pic, file);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& a = labels[i];
        // Every label, with room of its own or without: a line through a cramped label reads as
        // wrongly as one through a label with room.
        std::vector<QPoint> struck;
        for (int y = a.box.top(); y <= a.box.bottom(); ++y)
            for (int x = a.box.left(); x <= a.box.right(); ++x)
                if (a.ink(x, y) && a.lines(x, y)) struck.push_back({x, y});
        if (!struck.empty()) {
            c.struck_pixels += static_cast<long>(struck.size());
            if (!a.roomy) c.struck_cramped_pixels += static_cast<long>(struck.size());
            ++c.struck_labels;
            faults << pic.name << ": " << struck.size() << " pixels of " << Describe(a) << " under a line\n";
            crops.write("struck", a.box, struck);
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const Label& b = labels[j];
            const QRect both = a.box & b.box;
            std::vector<QPoint> shared;
            for (int y = both.top(); y <= both.bottom(); ++y)
                for (int x = both.left(); x <= both.right(); ++x)
                    if (a.ink(x, y) && b.ink(x, y)) shared.push_back({x, y});
            if (!shared.empty()) {
                c.shared_pixels += static_cast<long>(shared.size());
                ++c.shared_pairs;
                faults << pic.name << ": " << shared.size() << " pixels of both " << Describe(a) << " and " << Describe(b) << "\n";
                crops.write("shared", a.box | b.box, shared);
            }
            // The other's mask grown by a device pixel up and down: ink of one right above or
            // below ink of the other leaves no pixel between them.
            std::vector<QPoint> touching;
            const QRect near = a.box & b.box.adjusted(0, -1, 0, 1);
            for (int y = near.top(); y <= near.bottom(); ++y)
                for (int x = near.left(); x <= near.right(); ++x)
                    if (a.ink(x, y) && !b.ink(x, y) && (b.ink(x, y - 1) || b.ink(x, y + 1))) touching.push_back({x, y});
            if (!touching.empty()) {
                c.touching_pixels += static_cast<long>(touching.size());
                ++c.touching_pairs;
                faults << pic.name << ": " << touching.size() << " pixels of " << Describe(a) << " right above or below ink of "
                       << Describe(b) << "\n";
                crops.write("touching", a.box | b.box, touching);
            }
            // On one row: a pixel row where both have ink.
            bool one_row = false;
            for (int y = std::max(a.box.top(), b.box.top()); y <= std::min(a.box.bottom(), b.box.bottom()) && !one_row; ++y)
                one_row = a.rows[static_cast<std::size_t>(y - a.box.top())] && b.rows[static_cast<std::size_t>(y - b.box.top())];
            if (!one_row) continue;
            // The blank pixels between their inks across (none where they overlap across).
            const int between = std::max(b.box.left() - a.box.right(), a.box.left() - b.box.right()) - 1;
            const double blank = std::max(a.blank, b.blank);
            if (between < blank) {
                ++c.rows_run_together;
                faults << pic.name << ": " << Describe(a) << " and " << Describe(b) << " on one row, " << std::max(0, between)
                       << " pixels apart (a blank is " << blank << ")\n";
                crops.write("run_together", a.box | b.box, {});
            }
        }
    }
    return c;
}

// ---- The pictures of a beam --------------------------------------------------------------------------

// The file name of a beam's pictures: its set and number, the picture's name.
std::string File_name(const std::string& set, int beam, const std::string& picture) {
    std::string name = set + "_" + std::to_string(beam) + "_" + picture;
    std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)) && ch != '_'; }, '_');
    return name;
}

std::vector<Picture> Window_pictures(ProgramWindows& p) {
    std::vector<Picture> out;
    for (const char* name : {"Picegenlast", "Picnyttelast", "Picnyttelast_2", "Picresult", "Picdisp"}) {
        const QWidget& w = p.widget("frm_Tovran_Main", name);
        const double ratio = w.devicePixelRatioF();
        const QSize size(static_cast<int>(std::ceil(w.width() * ratio)), static_cast<int>(std::ceil(w.height() * ratio)));
        out.push_back({name, p.main().ctl(name).surface(), size, 1.0, false, w.palette().color(w.backgroundRole()), ratio});
    }
    return out;
}

// The pages of the compressed report that show value labels, as the printer places and paints
// them (its page set-up that of a print to PDF; nothing reaches the device).
std::vector<Picture> Report_pages() {
    auto* printer = dynamic_cast<qt::QtPrinter*>(&platform::platform().printer());
    if (!printer) {
        ADD_FAILURE() << "the program prints through no Qt printer";
        return {};
    }
    printer->set_print_file((QDir::current().filePath(QStringLiteral("labels.pdf"))).toStdString());
    model().printout_kind = "max1";
    EXPECT_TRUE(Print_report(*printer));
    std::vector<Picture> out;
    const double dpp = printer->resolution() / qt::kScreenDpi;
    const std::vector<const platform::Surface*> pages = printer->pages_drawn();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const platform::Surface& s = *pages[i];
        bool labelled = false;
        for (const DrawOp& op : s.ops().steps()) labelled = labelled || op.label != 0;
        if (!labelled) continue;
        const QSize size(static_cast<int>(std::ceil(s.width_twips() / platform::Surface::kTwipsPerPixel * dpp)),
                         static_cast<int>(std::ceil(s.height_twips() / platform::Surface::kTwipsPerPixel * dpp)));
        out.push_back({"report page " + std::to_string(i + 1), s, size, dpp, true, Qt::white});
    }
    printer->abort_doc();
    return out;
}

// A whole picture written where asked to; a page at 150 dots per inch.
void Write_picture(const Picture& pic, const std::string& file) {
    const char* out = std::getenv("TOVRAN_RENDER_OUT");
    if (!out) return;
    const double enlarge = std::min(1.0, 150.0 / (qt::kScreenDpi * pic.device_per_pixel));
    Paint(pic, QRect(QPoint(0, 0), pic.size), {}, enlarge).save(QDir(QString::fromUtf8(out)).filePath(QString::fromStdString(file + ".png")));
}

struct SetCounts {
    Counts window, paper;
};

void Print_counts(const std::string& what, const Counts& c) {
    std::cout << "  " << what << ": " << c.pictures << " pictures, " << c.labels << " labels, " << c.shared_pixels
              << " pixels of two labels (" << c.shared_pairs << " pairs), " << c.touching_pixels
              << " pixels right above or below another label's (" << c.touching_pairs << " pairs), " << c.struck_pixels
              << " pixels of labels under lines (" << c.struck_labels << " labels; " << c.struck_cramped_pixels
              << " pixels of labels without room), " << c.rows_run_together << " pairs on one row closer than a blank\n";
}

// Every beam of a set typed into a fresh program, its pictures and report pages checked; the
// figures of the set printed. A fault names the beam, the picture and the two labels. A set of
// random beams may hold beams the load tables refuse: they are counted and passed over.
void Check_set(const std::string& set, const std::vector<PixelBeam>& beams, bool may_refuse = false) {
    int refused = 0;
    SetCounts all;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t k = 0; k < beams.size(); ++k) {
        const PixelBeam& pb = beams[k];
        SCOPED_TRACE(pb.name + ": " + pb.beam.describe());
        ProgramWindows p(QApplication::style()->standardPalette());
        if (!Type_beam(p, pb)) {
            EXPECT_TRUE(may_refuse) << "the load tables refuse the beam";
            ++refused;
            continue;
        }
        SetCounts beam;
        std::ostringstream faults;
        std::vector<Picture> window = Window_pictures(p), paper = Report_pages();
        EXPECT_EQ(paper.size(), 2u) << "the load diagrams and the envelope diagrams, each on a page of its own";
        for (auto [pictures, counts] : {std::pair{&window, &beam.window}, std::pair{&paper, &beam.paper}})
            for (const Picture& pic : *pictures) {
                const std::string file = File_name(set, static_cast<int>(k), pic.name);
                Write_picture(pic, file);
                counts->add(Check_picture(pic, file, faults));
            }
        EXPECT_GT(beam.window.labels, 0);
        EXPECT_GT(beam.paper.labels, 0);
        EXPECT_TRUE(beam.window.clean() && beam.paper.clean()) << faults.str();
        all.window.add(beam.window);
        all.paper.add(beam.paper);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << set << ", " << beams.size() - static_cast<std::size_t>(refused) << " beams (" << refused
              << " refused by the load tables, " << seconds << " s):\n";
    Print_counts("main window", all.window);
    Print_counts("report", all.paper);
    // On a desktop of decimal commas (LANG=nb_NO.UTF-8) the labels show the commas.
    if (QLocale::system().decimalPoint() == QStringLiteral(",")) {
        EXPECT_GT(all.window.with_comma, 0);
        EXPECT_EQ(all.window.with_point, 0);
    }
}

// Every beam of a set typed into a fresh program, the labels of its five main-window pictures
// and of its printed diagrams judged by what they draw (label_order.h): each reads as its own, none left out while a
// lower one takes its place, none left out where a clear place is left. The figures printed.
void Check_order_set(const std::string& set, const std::vector<PixelBeam>& beams, bool may_refuse = false) {
    label_order::Report all;
    int typed = 0;
    for (std::size_t k = 0; k < beams.size(); ++k) {
        const PixelBeam& pb = beams[k];
        SCOPED_TRACE(pb.name + ": " + pb.beam.describe());
        ProgramWindows p(QApplication::style()->standardPalette());
        if (!Type_beam(p, pb)) {
            EXPECT_TRUE(may_refuse) << "the load tables refuse the beam";
            continue;
        }
        ++typed;
        label_order::Report r = label_order::Judge_main_window(p.main(), pb.beam.lengths);
        // And on the printed pages, placed with the printer's fonts.
        const std::vector<Picture> paper = Report_pages();
        std::vector<const platform::Surface*> pages;
        for (const Picture& page : paper) pages.push_back(&page.surface);
        r.add(label_order::Judge_report_pages(pages));
        label_order::Expect_no_faults(r);
        // With TOVRAN_LABELS_LEFT_OUT set, which labels each beam leaves out.
        if (std::getenv("TOVRAN_LABELS_LEFT_OUT")) std::cout << pb.name << ", left out:\n" << r.left_out_labels.str();
        all.add(r);
    }
    std::cout << set << ", " << typed << " beams: " << all.labels << " labels, " << all.left_out << " left out; " << all.own
              << " not read as their own, " << all.rank << " left out for a lower one, " << all.clear_place
              << " left out with a clear place\n";
}

// The counts on pictures made up here, drawn with the screen's fonts: they find what they are
// to find, and nothing else.
TEST(LabelPixels, TheCountsFindWhatTheyLookFor) {
    const qt::QtTextMetrics metrics;
    // Texts of 20 points (a blank about 7 pixels wide), on a picture of 300 x 100 pixels measured
    // in pixels.
    auto blank = [&](platform::Surface& s) { return s.text_width(" "); };
    auto label = [](platform::Surface& s, double x, double y, const std::string& text, bool roomy) {
        s.begin_label(roomy);
        s.current_x = x, s.current_y = y;
        s.print(text);
        s.end_label();
    };
    const struct {
        const char* what;
        std::function<void(platform::Surface&)> draw;
        bool shared, struck;
        int run_together;
        int touching = 0;  // 1: ink right above or below another's
    } cases[] = {
        {"two apart by two blanks",
         [&](platform::Surface& s) {
             label(s, 20, 20, "12.5", true);
             label(s, 20 + s.text_width("12.5") + 2 * blank(s), 20, "13.5", true);
         },
         false, false, 0},
        {"two half a blank apart",
         [&](platform::Surface& s) {
             label(s, 20, 20, "12.5", true);
             label(s, 20 + s.text_width("12.5") + 0.5 * blank(s) - 2, 20, "13.5", false);
         },
         false, false, 1},
        // Their inks cross: besides the pixels they share, strokes of "12.5" (the top of its 2's
        // arc, its 2's foot) lie right above the tops of the 1 and the 3 of "13.5".
        {"one over the other, shifted", [&](platform::Surface& s) { label(s, 20, 20, "12.5", false), label(s, 30, 25, "13.5", false); },
         true, false, 1, 1},
        {"one above the other, a line apart",
         [&](platform::Surface& s) { label(s, 20, 20, "12.5", true), label(s, 20, 20 + s.text_height(), "13.5", true); },
         false, false, 0},
        {"one right under the other, no pixel row between their inks",
         [&](platform::Surface& s) {
             const platform::Surface::Ink ink = s.text_ink("12.5");
             label(s, 20, 20, "12.5", true), label(s, 20, 20 + std::round(ink.bottom - ink.top), "13.5", true);
         },
         false, false, 0, 1},
        {"one under the other, three pixel rows between their inks",
         [&](platform::Surface& s) {
             const platform::Surface::Ink ink = s.text_ink("12.5");
             label(s, 20, 20, "12.5", true), label(s, 20, 20 + std::round(ink.bottom - ink.top) + 4, "13.5", true);
         },
         false, false, 0, 0},
        {"x = and its position, one label",
         [&](platform::Surface& s) {
             s.begin_label(true);
             s.current_x = 20, s.current_y = 20;
             s.print_inline("x =");
             s.print("3.750");
             s.end_label();
         },
         false, false, 0},
        {"a text that is no label over a label",
         [&](platform::Surface& s) {
             label(s, 20, 20, "12.5", true);
             s.current_x = 22, s.current_y = 22;
             s.print("SLS");
         },
         false, false, 0},
        {"a line through a label with room",
         [&](platform::Surface& s) { label(s, 20, 20, "12.5", true), s.line(0, 30, 300, 30); }, false, true, 0},
        {"a line through a cramped label", [&](platform::Surface& s) { label(s, 20, 20, "12.5", false), s.line(0, 30, 300, 30); },
         false, true, 0},
        {"an arrowhead's corner in a cramped label",
         [&](platform::Surface& s) {
             label(s, 20, 20, "12.5", false);
             s.polygon({{24, 40}, {28, 28}, {32, 40}});
         },
         false, true, 0},
        {"a polygon's corner in a label with room",
         [&](platform::Surface& s) {
             label(s, 20, 20, "12.5", true);
             s.polygon({{10, 10}, {32, 34}, {10, 34}});
         },
         false, true, 0},
        {"a line under a label with room, a pixel clear of its ink",
         [&](platform::Surface& s) {
             label(s, 20, 20, "12.5", true);
             const platform::Surface::Ink ink = s.text_ink("12.5");
             s.line(0, 20 + ink.bottom + 2, 300, 20 + ink.bottom + 2);
         },
         false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Picture pic{"made up", {}, QSize(300, 100), 1.0, false, Qt::white};
        pic.surface.set_metrics(&metrics);
        pic.surface.set_size_twips(300 * platform::Surface::kTwipsPerPixel, 100 * platform::Surface::kTwipsPerPixel);
        pic.surface.scale(0, 0, 300, 100);
        pic.surface.state.font.name = "Arial";
        pic.surface.state.font.size = 20;
        c.draw(pic.surface);
        std::ostringstream faults;
        const Counts n = Check_picture(pic, "made_up_" + std::to_string(&c - cases), faults);
        EXPECT_EQ(n.shared_pixels > 0, c.shared) << faults.str();
        EXPECT_EQ(n.struck_pixels > 0, c.struck) << faults.str();
        EXPECT_EQ(n.rows_run_together, c.run_together) << faults.str();
        EXPECT_EQ(n.touching_pixels > 0, c.touching == 1) << faults.str();
    }
}

TEST(LabelPixels, FiveSpansWithFullLoadTables) { Check_set("five_spans", Five_spans_with_full_tables()); }

TEST(LabelPixels, ExampleBeams) { Check_set("examples", Example_beams()); }

TEST(LabelPixels, FourFixedSpansSwedish610b) { Check_set("four_fixed_spans", Four_fixed_spans_swedish()); }

TEST(LabelPixels, BeamsTypedByANewUser) { Check_set("new_user", Beams_typed_by_a_new_user()); }

TEST(LabelPixels, ShortSpansBetweenLongOnes) { Check_set("short_spans", Short_span_beams(40), true); }

TEST(LabelPixels, CrowdedRandomBeams) { Check_set("crowded", Crowded_beams(800), true); }

TEST(LabelPixels, FilledLoadTables) { Check_set("filled_tables", Filled_table_beams(20)); }

TEST(LabelPixels, ValuesBesideOtherKindsOfLoad) { Check_set("other_kinds", Beams_where_values_read_as_another_loads()); }

TEST(LabelPixels, EveryKindOfLoadInShortSpans) { Check_set("mixed_short_spans", Mixed_load_short_span_beams(30), true); }

TEST(LabelOrder, FiveSpansWithFullLoadTables) { Check_order_set("five_spans", Five_spans_with_full_tables()); }

TEST(LabelOrder, ExampleBeams) { Check_order_set("examples", Example_beams()); }

TEST(LabelOrder, FourFixedSpansSwedish610b) { Check_order_set("four_fixed_spans", Four_fixed_spans_swedish()); }

TEST(LabelOrder, BeamsTypedByANewUser) { Check_order_set("new_user", Beams_typed_by_a_new_user()); }

TEST(LabelOrder, ShortSpansBetweenLongOnes) { Check_order_set("short_spans", Short_span_beams(40), true); }

TEST(LabelOrder, CrowdedRandomBeams) { Check_order_set("crowded", Crowded_beams(320), true); }

TEST(LabelOrder, FilledLoadTables) { Check_order_set("filled_tables", Filled_table_beams(20)); }

TEST(LabelOrder, ValuesBesideOtherKindsOfLoad) { Check_order_set("other_kinds", Beams_where_values_read_as_another_loads()); }

TEST(LabelOrder, EveryKindOfLoadInShortSpans) { Check_order_set("mixed_short_spans", Mixed_load_short_span_beams(30), true); }

}  // namespace
}  // namespace tovran::test
