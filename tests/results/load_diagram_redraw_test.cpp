// A load diagram whose loads, spans, factors and picture are as when it was last drawn is taken
// back rather than drawn again; whatever the input did, the three pictures hold step for step
// what a drawing afresh makes of it.
#include <cstdio>
#include <functional>
#include <string>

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

}  // namespace
}  // namespace tovran::drawings_test
