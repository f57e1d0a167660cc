// A load diagram whose loads, spans, factors and picture are as when it was last drawn is taken
// back rather than drawn again; whatever the input did, the three pictures hold step for step
// what a drawing afresh makes of it. A reading that fails draws the cases before the fault from
// what it read, as a good reading draws them, and leaves the model's loads alone.
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>

#include "app/recalc.h"
#include "drawings_fixture.h"
#include "model/program.h"

namespace tovran::drawings_test {
namespace {

// Every step of a picture written out, with the state it was drawn in.
std::string Listing(Control& picture) {
    const platform::Surface& s = picture.surface();
    std::string out;
    char buf[256];
    for (const DrawOp& op : s.ops()) {
        std::snprintf(buf, sizeof buf, "%d %.9g %.9g %.9g %.9g %.9g %.9g %08X %08X %d %s %.9g %d [%.9g %.9g %.9g %.9g]",
                      static_cast<int>(op.kind), op.x1, op.y1, op.x2, op.y2, op.start_angle, op.end_angle, op.color,
                      op.state.fill_color, op.state.fill_style, op.state.font.name.c_str(),
                      static_cast<double>(op.state.font.size), op.state.font.bold ? 1 : 0, op.scale_left, op.scale_top,
                      op.scale_width, op.scale_height);
        out += buf;
        for (auto [x, y] : op.points) {
            std::snprintf(buf, sizeof buf, " (%.9g %.9g)", x, y);
            out += buf;
        }
        out += " \"" + std::string(op.text) + "\"\n";
    }
    std::snprintf(buf, sizeof buf, "scale %.9g %.9g %.9g %.9g at %.9g %.9g\n", s.scale_left(), s.scale_top(),
                  s.scale_width(), s.scale_height(), s.current_x, s.current_y);
    return out + buf;
}

class LoadDiagramRedraw : public Drawings {
protected:
    // The three pictures after each input of a session, written out. `keep`: the diagrams are
    // taken back when nothing they are drawn from changed; otherwise nothing is kept from one
    // input to the next, and every input draws them afresh. Drawings start from what the
    // drawing before left on the picture (its drawing state), so both sessions run in full
    // from a fresh program.
    static std::vector<std::string> Session(bool keep) {
        Start();
        Load_five_span_beam();
        const std::vector<std::pair<std::string, std::function<void()>>> inputs = {
            {"nothing changed", [] { Recalculate(); }},
            {"a span length", [] { Enter_value(C("Txtfelt", 2), "3.5"); }},
            {"a Q1 load", [] {
                 Uniform(kCaseQ1, 0, 1, "3.5");
                 Recalculate();
             }},
            {"a G point load", [] {
                 Row(kCaseG, kTablePoint, 0, {"3", "12", "1.5"});
                 Recalculate();
             }},
            {"a Q2 moment removed", [] {
                 Row(kCaseQ2, kTableMoment, 0, {"", "", ""});
                 Recalculate();
             }},
            {"the language", [] {
                 M().ui_language = M().ui_language == Language::English ? Language::Norwegian : Language::English;
                 Recalculate();
             }},
            {"the expression", [] {
                 M().combination_equation = M().combination_equation == CombinationEquation::Eq610a
                                                ? CombinationEquation::Eq610b
                                                : CombinationEquation::Eq610a;
                 Recalculate();
             }},
            {"the span count", [] { Choose_span_count(3); }},
            {"nothing changed again", [] { Recalculate(); }},
        };
        std::vector<std::string> out;
        for (const auto& [what, change] : inputs) {
            if (!keep) program().load_diagrams.reset();
            change();
            std::string pictures = what + "\n";
            for (const char* name : {"Picegenlast", "Picnyttelast", "Picnyttelast_2"})
                pictures += std::string(name) + "\n" + Listing(Picture(name));
            out.push_back(pictures);
        }
        return out;
    }
};

TEST_F(LoadDiagramRedraw, EveryChangeOfInputEndsAsADrawingAfresh) {
    const std::vector<std::string> kept = Session(true), afresh = Session(false);
    ASSERT_EQ(kept.size(), afresh.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], afresh[i]);
}

// The front end tells a changed drawing by a new clearing or a new number of steps: a diagram
// taken back shows neither, so it is not painted again; a changed one shows one.
TEST_F(LoadDiagramRedraw, OnlyTheDiagramWhoseLoadsChangedIsDrawnAgain) {
    Load_five_span_beam();
    Recalculate();
    auto drawn = [](const char* name) {
        const platform::Surface& s = Picture(name).surface();
        return std::make_pair(s.generation(), s.ops().size());
    };
    const auto g = drawn("Picegenlast"), q1 = drawn("Picnyttelast"), q2 = drawn("Picnyttelast_2");
    Uniform(kCaseQ1, 0, 1, "3.5");
    Recalculate();
    EXPECT_EQ(drawn("Picegenlast"), g);
    EXPECT_NE(drawn("Picnyttelast"), q1);
    EXPECT_EQ(drawn("Picnyttelast_2"), q2);
}

// Every field of the load arrays of a case.
auto Fields(const LoadCaseArrays& a) {
    return std::tie(a.uniform_span, a.uniform_q, a.uniform_count, a.trapezoid_span, a.trapezoid_q1, a.trapezoid_q2,
                    a.trapezoid_x1, a.trapezoid_x2, a.trapezoid_count, a.point_span, a.point_p, a.point_x,
                    a.point_count, a.moment_span, a.moment_m, a.moment_x, a.moment_count, a.point_load_pos_count,
                    a.point_load_pos, a.moment_load_pos_count, a.moment_load_pos);
}

// What a reading may write into the model besides the pictures.
struct HeldLoads {
    LoadCaseArrays cases[3];
    Arr<flag, 5> span_has_loads;
    flag no_g, no_q1, no_q2;
    StationCounts analysis_counts, plot_counts;
    StationTable analysis_x, plot_x;

    static HeldLoads Of(const Model& m) {
        return {{m.load_case[0], m.load_case[1], m.load_case[2]},
                m.span_has_loads,
                m.no_g_loads,
                m.no_q1_loads,
                m.no_q2_loads,
                m.points_per_span,
                m.plot_points_per_span,
                m.point_x,
                m.plot_point_x};
    }
    void Expect_same(const HeldLoads& o) const {
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(Fields(cases[c]) == Fields(o.cases[c])) << "load case " << c;
        EXPECT_EQ(span_has_loads, o.span_has_loads);
        EXPECT_EQ(std::tie(no_g, no_q1, no_q2), std::tie(o.no_g, o.no_q1, o.no_q2));
        EXPECT_EQ(analysis_counts, o.analysis_counts);
        EXPECT_EQ(plot_counts, o.plot_counts);
        EXPECT_EQ(analysis_x, o.analysis_x);
        EXPECT_EQ(plot_x, o.plot_x);
    }
};

// G gains a point load of 7.5 kN at 2.5 m (a new station) and Q1 a row on span 3 of a two-span
// beam: G passes and is drawn from the table, Q1 fails, Q2 is not reached. Whether a load
// window's OK reads the tables or a recalculation does, the model keeps every load, flag and
// station of the last good reading, and G's diagram is step for step the one a good reading
// of the same G table draws afresh.
TEST_F(LoadDiagramRedraw, AFailedReadingDrawsTheCasesBeforeTheFaultAndKeepsTheModelsLoads) {
    const std::pair<const char*, std::function<bool()>> readers[] = {
        {"load window OK", [] { return Read_all_loads(); }},
        {"recalculation", [] {
             Recalculate_everything();
             return M().input_error_pending != kTrue;
         }},
    };
    for (const auto& [reader, read] : readers) {
        SCOPED_TRACE(reader);
        Start();
        Beam({"5", "5"});
        Uniform(kCaseG, 0, 1, "2");
        Uniform(kCaseQ1, 0, 2, "4");
        Row(kCaseQ2, kTableMoment, 0, {"1", "3", "1.5"});
        Recalculate();
        const HeldLoads before = HeldLoads::Of(M());
        const std::string q2_before = Listing(Picture("Picnyttelast_2"));

        Row(kCaseG, kTablePoint, 0, {"1", "7.5", "2.5"});
        Uniform(kCaseQ1, 1, 3, "1");
        program().load_diagrams.reset();
        EXPECT_FALSE(read());

        HeldLoads::Of(M()).Expect_same(before);
        EXPECT_EQ(M().failed_load_case, kCaseQ1);
        // The point load's label by its load at margin 2 + 96 % / 10 m * 2.5 m = 26: 2 left of it,
        // or right of its arrow where the arrow reaches into the headless picture's large text.
        const auto label = Find(Texts(Picture("Picegenlast")), " 7.5");
        ASSERT_EQ(label.size(), 1u);
        EXPECT_NEAR(label[0].x, 25, 1.1);
        EXPECT_TRUE(Picture("Picnyttelast").surface().ops().empty());
        EXPECT_EQ(Listing(Picture("Picnyttelast_2")), q2_before);
        const std::string g_failed = Listing(Picture("Picegenlast"));

        Uniform(kCaseQ1, 1, 1, "1");
        program().load_diagrams.reset();
        EXPECT_TRUE(read());
        EXPECT_EQ(Listing(Picture("Picegenlast")), g_failed);
        EXPECT_EQ(M().load_case[kCaseG].point_count, 1);
        EXPECT_GT(M().points_per_span[1], before.analysis_counts[1]);
    }
}

}  // namespace
}  // namespace tovran::drawings_test
