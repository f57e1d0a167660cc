// End supports: the stability of every combination over one to three spans, the load repairs
// at the end that changed, the bearing input of the changed support, and the placing of the
// support buttons and lists.
#include "editing_fixture.h"

namespace tovran::testing_editing {
namespace {

using EndSupports = Editing;

const char* kCodes[] = {"F", "R", "I"};

// Restrained freedoms of a beam: 0 for a free end, 1 for a simple end, 2 for a fixed end, 1 for
// every inner support. A plane beam needs two to carry any load (a cantilever, a simple beam).
int Restraints(int spans, int start, int end) { return start + end + (spans - 1); }

TEST_F(EndSupports, StabilityMatrixOverOneToThreeSpans) {
    for (int spans = 1; spans <= 3; ++spans)
        for (int start = 0; start < 3; ++start)
            for (int end = 0; end < 3; ++end) {
                SCOPED_TRACE(std::to_string(spans) + " spans " + kCodes[start] + kCodes[end]);
                Start();
                if (spans != 2) Choose_span_count(spans);
                Pick_support(true, start);
                const int runs = Recalculation_count();
                const std::size_t shown = Message_count();
                Pick_support(false, end);
                const bool unstable = Restraints(spans, start, end) < 2;
                EXPECT_EQ(M().beam_unstable, unstable ? kTrue : kFalse);
                EXPECT_EQ(M().start_support_code, Support_from_text(kCodes[start]));
                EXPECT_EQ(M().end_support_code, Support_from_text(kCodes[end]));
                EXPECT_EQ(M().support_code[static_cast<std::size_t>(spans + 1)], Support_from_text(kCodes[end]));
                const auto messages = Messages_since(shown);
                if (unstable) {
                    ASSERT_EQ(messages.size(), 1u);
                    EXPECT_EQ(messages[0].title, "Support conditions");
                    EXPECT_EQ(messages[0].text, "Number of restraints are insufficient,the beam is unstable");
                    EXPECT_EQ(Recalculation_count(), runs);  // no recalculation and no message 500
                    EXPECT_FALSE(Results_are_current());
                } else {
                    EXPECT_TRUE(messages.empty());
                    EXPECT_EQ(Recalculation_count(), runs + 1);
                    EXPECT_TRUE(Results_are_current());
                }
                EXPECT_FALSE(C("lst_opplegg_end").visible());
            }
}

TEST_F(EndSupports, UnstableWarningInNorwegianAndRecovery) {
    Choose_span_count(1);
    M().ui_language = Language::Norwegian;
    const std::size_t shown = Message_count();
    Pick_support(false, 0);
    const auto messages = Messages_since(shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Oppleggsbetingelser");
    EXPECT_EQ(messages[0].text, "Det er beskrevet for lite nullforskyvninger, bjelken er ustabil");
    EXPECT_TRUE(C("Picresult").surface().ops().empty());
    const int runs = Recalculation_count();
    Pick_support(false, 1);
    EXPECT_EQ(M().beam_unstable, kFalse);
    EXPECT_EQ(Recalculation_count(), runs + 1);
}

struct EndLoadCase {
    const char* name;
    int spans;
    bool start_end;        // the end that changes
    int before, after;     // its code before and after (list index)
    int load_case;         // 0 G, 1 Q1, 2 Q2
    bool point;            // point load, else moment
    int span;
    const char* x;
    bool dropped;
};

TEST_F(EndSupports, LoadsOnTheChangedEndAreDropped) {
    const EndLoadCase cases[] = {
        {"G point 0.005 at a new simple start", 2, true, 0, 1, 0, true, 1, "0.005", true},
        {"G point 0.01 at a new simple start", 2, true, 0, 1, 0, true, 1, "0.01", false},
        {"Q2 point 0.005 at a new fixed start", 2, true, 0, 2, 2, true, 1, "0.005", true},
        {"Q1 moment L-0.005 at a fixed end", 3, false, 1, 2, 1, false, 3, "4.995", true},
        {"Q1 moment L-0.01 at a fixed end", 3, false, 1, 2, 1, false, 3, "4.99", false},
        {"Q1 moment L-0.005 at a simple end", 3, false, 0, 1, 1, false, 3, "4.995", false},
        {"Q2 moment L-0.005 at a fixed end", 3, false, 1, 2, 2, false, 3, "4.995", true},
        {"G point L-0.005 at a new simple end", 3, false, 0, 1, 0, true, 3, "4.995", true},
        {"G point on the middle span stays", 3, false, 0, 1, 0, true, 2, "4.995", false},
    };
    for (const EndLoadCase& k : cases) {
        SCOPED_TRACE(k.name);
        Start();
        if (k.spans != 2) Choose_span_count(k.spans);
        if (k.spans == 3) Enter_value(C("Txtfelt", 2), "5");
        Pick_support(k.start_end, k.before);
        if (k.point)
            Point_load(k.load_case, 0, k.span, "5.00", k.x);
        else
            Moment_load(k.load_case, 0, k.span, "5.00", k.x);
        Pick_support(k.start_end, k.after);
        const TableNames t = Names(k.load_case);
        const std::string span_cell = Span_cell(k.load_case, k.point ? t.point_span : t.moment_span, 0);
        EXPECT_EQ(span_cell.empty(), k.dropped);
        if (span_cell.empty() != k.dropped)
            for (const auto& msg : P().shown_messages()) ADD_FAILURE() << msg.title << " | " << msg.text;
        if (k.dropped) {  // compacted away, and the arrays no longer hold it
            const LoadCaseArrays& a = M().load_case[k.load_case];
            EXPECT_EQ(k.point ? a.point_count : a.moment_count, 0);
            EXPECT_EQ(Cell(k.load_case, k.point ? t.point_x : t.moment_x, 0).text(), "");
        }
    }
}

// A change at one end leaves the loads at the other end alone.
TEST_F(EndSupports, TheOtherEndIsNotTouched) {
    Point_load(0, 0, 1, "5.00", "0.005");  // accepted beside the simple start
    Moment_load(1, 0, 2, "5.00", "4.995");
    Pick_support(false, 1);   // the end is set again
    EXPECT_EQ(Span_cell(0, Names(0).point_span, 0), "1");
    Pick_support(true, 2);  // the start becomes fixed: the point load at the start goes
    EXPECT_EQ(Span_cell(0, Names(0).point_span, 0), "");
    EXPECT_EQ(Span_cell(1, Names(1).moment_span, 0), "2");
}

// One span fixed at the start and free at the end, with a point load at the tip: when the end
// becomes simply supported the load is not dropped (a row of span 1 is tested against the start
// only); reading the G table then refuses it (message 170) and no result is shown meanwhile.
TEST_F(EndSupports, SingleSpanTipLoadStaysAndItsTableReportsIt) {
    Choose_span_count(1);
    Pick_support(true, 2);
    Pick_support(false, 0);
    ASSERT_EQ(M().beam_unstable, kFalse);
    Point_load(0, 0, 1, "10.00", "5.0");
    ASSERT_TRUE(Results_are_current());
    const std::size_t shown = Message_count();
    Pick_support(false, 1);
    EXPECT_EQ(Span_cell(0, Names(0).point_span, 0), "1");
    const auto messages = Messages_since(shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Point loads ");
    EXPECT_EQ(messages[0].text, "c = 0 or c = lenght of span, load on support");
    EXPECT_EQ(M().input_error_pending, kTrue);
    EXPECT_TRUE(P().form("frm_T_egenlast").visible());
    EXPECT_FALSE(Results_are_current());
    EXPECT_EQ(C("lbl_mom", 0).caption(), "");
    EXPECT_TRUE(C("Picresult").surface().ops().empty());
}

// A load the repair takes away is named: load case, kind, row, span and position.
TEST_F(EndSupports, ADroppedLoadIsNamedInOneMessage) {
    Choose_span_count(3);
    Enter_value(C("Txtfelt", 2), "5");
    Pick_support(false, 0);
    Point_load(0, 0, 3, "5.00", "4.995");
    Moment_load(1, 1, 3, "2.00", "4.995");
    const std::size_t shown = Message_count();
    Pick_support(false, 2);
    const auto messages = Messages_since(shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Support conditions");
    EXPECT_EQ(messages[0].text,
              "These loads now stand on a support and were removed from the load tables: "
              "Q1 moment load in row 2 (span 3, x = 4.995 m); G point load in row 1 (span 3, x = 4.995 m).");
    EXPECT_TRUE(Results_are_current());
}

TEST_F(EndSupports, TheChangedSupportGetsTheDefaultBearingInput) {
    Enter_value(C("Txt_opp_L", 2), "150");
    Enter_value(C("Txt_kc90", 2), "1.5");
    Pick_support(false, 2);
    EXPECT_FLOAT_EQ(M().bearing_length[3], 90.0f);
    EXPECT_FLOAT_EQ(M().kc90[3], 1.0f);
    // A fixed end has no bearing check: its column takes no input.
    EXPECT_FALSE(C("Txt_opp_L", 2).enabled());
    EXPECT_EQ(C("Txt_opp_L", 2).back_color(), kColorButtonFace);
    Pick_support(false, 1);
    EXPECT_FLOAT_EQ(M().bearing_length[3], 90.0f);
    EXPECT_FLOAT_EQ(M().kc90[3], 1.0f);
    EXPECT_EQ(C("Txt_opp_L", 2).text(), "90.0");
    EXPECT_EQ(C("Txt_kc90", 2).text(), "1.00");
    EXPECT_TRUE(C("Txt_opp_L", 2).enabled());
    EXPECT_EQ(C("Txt_opp_L", 2).back_color(), kColorWhite);
}

TEST_F(EndSupports, ButtonsOpenOneListAtATime) {
    Click(C("Cmd_start"));
    EXPECT_TRUE(C("lst_opplegg_start").visible());
    EXPECT_FALSE(C("lst_opplegg_end").visible());
    Click(C("Cmd_end"));
    EXPECT_FALSE(C("lst_opplegg_start").visible());
    EXPECT_TRUE(C("lst_opplegg_end").visible());
}

TEST_F(EndSupports, ButtonsAndListsArePlacedUnderTheEnds) {
    for (int spans = 1; spans <= 5; ++spans) {
        SCOPED_TRACE(spans);
        Start();
        if (spans == 2) Choose_span_count(3);
        Choose_span_count(spans);
        // Every span is drawn (100 - 2 x 3) / 5 = 18.8 wide; the end button stands 2.5 short of
        // each span end.
        const float w = C("Frafelt").width();
        const float end_list[] = {0, 0.215f * w, 2 * w / 6.2f + 0.055f * w, 3 * w / 6.3f + 0.055f * w,
                                  4 * w / 6.3f + 0.055f * w, 5 * w / 6.3f + 0.055f * w};
        EXPECT_FLOAT_EQ(C("Cmd_start").left(), 3.0f);
        EXPECT_FLOAT_EQ(C("Cmd_start").top(), 25.0f);
        EXPECT_NEAR(C("Cmd_end").left(), 3.0f + spans * 16.3f, 1e-4);
        EXPECT_FLOAT_EQ(C("Cmd_end").top(), 25.0f);
        EXPECT_TRUE(C("Cmd_start").visible());
        EXPECT_TRUE(C("Cmd_end").visible());
        EXPECT_FLOAT_EQ(C("lst_opplegg_start").left(), 0.07f * w);
        EXPECT_FLOAT_EQ(C("lst_opplegg_end").left(), end_list[spans]);
        EXPECT_FALSE(C("lst_opplegg_start").visible());
        EXPECT_FALSE(C("lst_opplegg_end").visible());
    }
}

}  // namespace
}  // namespace tovran::testing_editing
