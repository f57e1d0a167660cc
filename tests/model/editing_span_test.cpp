// Span geometry: the span-length fields with their check and load repairs, and the span count.
#include "editing_fixture.h"

namespace tovran::testing_editing {
namespace {

using Spans = Editing;

struct LengthCheckCase {
    const char* typed;
    const char* language;
    const char* shown;
    const char* title;
    const char* text;
};

TEST_F(Spans, MissingOrNonPositiveLengthIsRefused) {
    // Empty, non-numeric, negative and zero texts all end in the same refusal. The field then
    // shows the value that was read, with three decimals: "" and "abc" read as 0 and show "0.000",
    // while "-2" shows "-2.000".
    const LengthCheckCase cases[] = {
        {"", "Eng", "0.000", "Lenght of span", "Length of span is missing"},
        {"abc", "Eng", "0.000", "Lenght of span", "Length of span is missing"},
        {"-2", "Eng", "-2.000", "Lenght of span", "Length of span is missing"},
        {"0", "Nor", "0.000", "Feltlengde", "Feltlengde mangler"},
    };
    for (const LengthCheckCase& k : cases) {
        SCOPED_TRACE(std::string("'") + k.typed + "' " + k.language);
        // Each row starts a fresh program, because a refusal leaves span_input_invalid set and the
        // focus held in the field.
        Start();
        M().ui_language = Language_from_text(k.language);
        // The counts are taken before typing, so the checks below see only what this one entry
        // caused.
        const int runs = Recalculation_count();
        const std::size_t shown = Message_count();
        // Index 1 is the field of span 2, since index 0 feeds span_length[1].
        Control& field = C("Txtfelt", 1);
        Type(field, k.typed);
        // The length check runs when Tab takes the focus out of the field.
        P().press_key(field, platform::kKeyTab);
        EXPECT_EQ(field.text(), k.shown);
        EXPECT_EQ(M().span_input_invalid, kTrue);
        // A refused field stays green and keeps the focus, so the user has to correct it before
        // moving on.
        EXPECT_EQ(field.back_color(), kColorGreen);
        EXPECT_EQ(P().focus(), &field);
        const auto messages = Messages_since(shown);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, k.title);
        EXPECT_EQ(messages[0].text, k.text);
        EXPECT_EQ(messages[0].style, platform::kMsgExclamation);
        // A refused length stops before the recalculation: the run count is unchanged, and results
        // are reported as not current.
        EXPECT_EQ(Recalculation_count(), runs);
        EXPECT_FALSE(Results_are_current());
    }
}

// Span 1 is emptied and then a good value is entered in span 3. The check covers all spans in use,
// so the focus goes to span 1, the first one failing, and not to the field just edited.
TEST_F(Spans, TheFirstFailingSpanTakesTheFocus) {
    Choose_span_count(3);
    C("Txtfelt", 0).set_text("");
    Enter_value(C("Txtfelt", 2), "4");
    EXPECT_EQ(P().focus(), &C("Txtfelt", 0));
    EXPECT_EQ(M().span_input_invalid, kTrue);
    // While a length is missing the load windows do not open.
    std::vector<std::string> opened;
    // The handler records each window that opens and hides it at once, so the click does not block
    // the test.
    P().set_modal_handler("frm_T_egenlast", [&](platform::Form& f) { opened.push_back(f.name()); f.hide(); });
    Click(C("Cmdegenlast"));
    EXPECT_TRUE(opened.empty());
    // Once span 1 has a length again the flag clears, and the same click opens exactly one window.
    Enter_value(C("Txtfelt", 0), "5");
    EXPECT_EQ(M().span_input_invalid, kFalse);
    Click(C("Cmdegenlast"));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Spans, NotANumberInADecimalCommaLocale) {
    Start(true);
    const int runs = Recalculation_count();
    const std::size_t shown = Message_count();
    // Leave() moves the focus out of the field. The text is a mismatch rather than a missing
    // length, so its message differs from the ones in the first test.
    Type(C("Txtfelt", 0), "abc");
    Leave();
    EXPECT_EQ(M().span_input_invalid, kTrue);
    EXPECT_FLOAT_EQ(M().span_length[1], 5.0f);  // nothing stored
    EXPECT_EQ(P().focus(), &C("Picfelt"));      // and the focus is not returned
    const auto messages = Messages_since(shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Input string mismatch ");
    EXPECT_EQ(Recalculation_count(), runs);
    // Both separators are read.
    Enter_value(C("Txtfelt", 0), "4.5");
    // A period is read in this locale too. A good value clears the flag that the mismatch set.
    EXPECT_FLOAT_EQ(M().span_length[1], 4.5f);
    EXPECT_EQ(M().span_input_invalid, kFalse);
}

// Worked example: "6.25" is shown as "6.250" on a white field. span_length[1] and the station
// arrays at index [1][2] all hold 6.25. Exactly one recalculation follows.
TEST_F(Spans, AcceptedLengthRebuildsStationsAndRecalculates) {
    const int runs = Recalculation_count();
    Enter_value(C("Txtfelt", 0), "6.25");
    EXPECT_EQ(C("Txtfelt", 0).text(), "6.250");
    EXPECT_EQ(C("Txtfelt", 0).back_color(), kColorWhite);
    EXPECT_FLOAT_EQ(M().span_length[1], 6.25f);
    EXPECT_FLOAT_EQ(M().plot_point_x[1][2], 6.25f);
    EXPECT_FLOAT_EQ(M().point_x[1][2], 6.25f);
    EXPECT_EQ(Recalculation_count(), runs + 1);
    EXPECT_TRUE(Results_are_current());
}

// Passing through a span field, or changing its length, keeps the buckling input and the
// support table as typed: none of these values depends on the length of span 1 here.
TEST_F(Spans, UserInputForTheSpansSurvivesALengthEntry) {
    // A null text means tabbing through unchanged. "5" and "5.000" equal span 1's current 5 m, and
    // "4.5" is a real change. Every row has reset false, so each expects the typed values to
    // survive.
    const struct {
        const char* typed;
        bool reset;
    } cases[] = {{nullptr, false}, {"5", false}, {"5.000", false}, {"4.5", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed ? k.typed : "tab through");
        Start();
        // These values differ from the reset defaults the checks name (1.0, 90, 0.9 and 5.0).
        // Column 1 of kc90 is kc90[2], and column 0 of the bearing length is bearing_length[1].
        Enter_value(C("Txt_kc90", 1), "1.2");
        Enter_value(C("Txt_opp_L", 0), "140");
        M().ltb_lef_factor[1] = 1.5f;
        M().ltb_brace_spacing[2] = 2.0f;
        const int runs = Recalculation_count();
        // The focus is set first so that the Tab below fires the field's lost-focus handling.
        P().set_focus(&C("Txtfelt", 0));
        if (k.typed) C("Txtfelt", 0).set_text(k.typed);
        P().press_key(C("Txtfelt", 0), platform::kKeyTab);
        EXPECT_EQ(Recalculation_count(), runs + 1);  // the whole processing runs again
        EXPECT_FLOAT_EQ(M().kc90[2], k.reset ? 1.0f : 1.2f);
        EXPECT_FLOAT_EQ(M().bearing_length[1], k.reset ? 90.0f : 140.0f);
        // A kept kc90 is shown in its two-decimal format, "1.20".
        EXPECT_EQ(C("Txt_kc90", 1).text(), k.reset ? "1.0" : "1.20");
        EXPECT_FLOAT_EQ(M().ltb_lef_factor[1], k.reset ? 0.9f : 1.5f);
        EXPECT_FLOAT_EQ(M().ltb_brace_spacing[2], k.reset ? 5.0f : 2.0f);
        // After the pass the pending flag is clear, whatever the row.
        EXPECT_EQ(M().ltb_reset_pending, kFalse);
    }
}

// Span 1 goes from 7 m to 4 m, then span 2 from 5 m to 4 m; every load case is repaired alike.
TEST_F(Spans, ShorteningASpanDropsOrCutsTheLoadsBeyondIt) {
    // A load row, and whether its span cell must still be filled after the repair.
    struct Expect {
        int row;
        bool kept;
    };
    // All three load cases get the same loads and must come out the same.
    for (int lc = 0; lc < 3; ++lc) {
        SCOPED_TRACE(lc);
        Start();
        // Span 1 is set to 7 m first, so that every position below fits before the span is
        // shortened.
        Enter_value(C("Txtfelt", 0), "7");
        const TableNames t = Names(lc);
        // The last argument is the position judged against the span length, and the third is the
        // span.
        Point_load(lc, 0, 1, "3.00", "4.0");
        Point_load(lc, 1, 1, "3.00", "3.99");
        Point_load(lc, 2, 2, "3.00", "3.5");  // judged against span 2
        Moment_load(lc, 0, 1, "2.00", "4");
        Moment_load(lc, 1, 1, "2.00", "3.99");
        Trapezoid_load(lc, 0, 1, "1.0", "6.0");
        Trapezoid_load(lc, 1, 1, "4.0", "6.0");
        Trapezoid_load(lc, 2, 2, "1.0", "4.0");
        Enter_value(C("Txtfelt", 0), "4");
        Enter_value(C("Txtfelt", 1), "4");  // span 2: a trapezoid ending exactly at its end
        // Worked example at the new length 4: row 0 at 4.0 is dropped while row 1 at 3.99 stays,
        // so a load exactly at the end of a shortened span is removed. Row 2 at 3.5 on span 2, now
        // also 4, stays.
        const Expect points[] = {{0, false}, {1, true}, {2, true}};
        for (const Expect& e : points) EXPECT_EQ(Span_cell(lc, t.point_span, e.row) != "", e.kept) << "point " << e.row;
        const Expect moments[] = {{0, false}, {1, true}};
        for (const Expect& e : moments)
            EXPECT_EQ(Span_cell(lc, t.moment_span, e.row) != "", e.kept) << "moment " << e.row;
        // Trapezoid row 0 ran from 1.0 to 6.0. It is cut to end at 4: the new end is shown with
        // three decimals, "4.000", and the start is untouched.
        EXPECT_EQ(Span_cell(lc, t.trapezoid_span, 0), "1");
        EXPECT_EQ(Cell(lc, t.trapezoid_start, 0).text(), "1.0");
        EXPECT_EQ(Cell(lc, t.trapezoid_end, 0).text(), "4.000");
        // Row 1 starts at 4.0, the new end, so it is dropped instead of being cut.
        EXPECT_EQ(Span_cell(lc, t.trapezoid_span, 1), "");
        // Row 2 ends exactly at span 2's new end, so it is neither cut nor reformatted and keeps
        // "4.0".
        EXPECT_EQ(Cell(lc, t.trapezoid_end, 2).text(), "4.0");
        // One message tells what the shorter span 1 changed; the tables read without a fault
        // and the beam is recalculated with them.
        ASSERT_EQ(P().shown_messages().size(), 1u);
        EXPECT_EQ(P().shown_messages()[0].title, "Length of span");
        EXPECT_EQ(M().input_error_pending, kFalse);
        EXPECT_TRUE(Results_are_current());
    }
}

// Each row is judged by its own span and position, also below a gap in the table.
TEST_F(Spans, RepairReadsSpanAndPositionFromTheSameRow) {
    // Worked example with span 1 cut to 4: row 1 (span 2, at 4.5) stays because span 2 is
    // unchanged, row 2 (span 1, at 4.5) drops, and row 3 (span 1, at 2.0) stays.
    const TableNames t = Names(0);
    Point_load(0, 1, 2, "3.00", "4.5");  // row 0 left empty
    Point_load(0, 2, 1, "3.00", "4.5");
    Point_load(0, 3, 1, "3.00", "2.0");
    Enter_value(C("Txtfelt", 0), "4");
    EXPECT_EQ(Span_cell(0, t.point_span, 1), "2");
    EXPECT_EQ(Span_cell(0, t.point_span, 2), "");
    EXPECT_EQ(Span_cell(0, t.point_span, 3), "1");
}

TEST_F(Spans, FewerSpansDropTheLoadsOfRemovedSpansInEveryCase) {
    // previous_span_count records the count that was chosen.
    Choose_span_count(3);
    ASSERT_EQ(M().previous_span_count, 3);
    for (int lc = 0; lc < 3; ++lc) {
        // In every load case, each table gets a load on span 3, and one point load on span 2 must
        // survive. Uniform row 4 is set straight into its span cell.
        Point_load(lc, 0, 3, "1.00", "1.0");
        Point_load(lc, 1, 2, "1.00", "1.0");
        Moment_load(lc, 0, 3, "1.00", "1.0");
        Trapezoid_load(lc, 0, 3, "0.5", "1.0");
        Cell(lc, Names(lc).uniform_span, 4).set_text("3");
    }
    Pick_support(false, 2);
    Choose_span_count(2);
    for (int lc = 0; lc < 3; ++lc) {
        SCOPED_TRACE(lc);
        const TableNames t = Names(lc);
        // Every span-3 row is cleared in all three kinds of table, while the span-2 point load
        // stays.
        for (const char* col : {t.point_span, t.moment_span, t.trapezoid_span}) EXPECT_EQ(Span_cell(lc, col, 0), "");
        EXPECT_EQ(Span_cell(lc, t.uniform_span, 4), "");
        EXPECT_EQ(Span_cell(lc, t.point_span, 1), "2");
    }
    // Supports 1 to 3 and the end are all simple, and the beam is not unstable. The node count is
    // spans + 1 = 3, and the span-3 field is hidden.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(M().support_code[static_cast<std::size_t>(n)], Support::Simple);
    EXPECT_EQ(M().end_support_code, Support::Simple);
    EXPECT_EQ(M().beam_unstable, kFalse);
    EXPECT_EQ(M().node_count, 3);
    EXPECT_FALSE(C("Txtfelt", 2).visible());
    EXPECT_TRUE(Results_are_current());
}

// A new span gets 3 m, and its field shows "3.000".
TEST_F(Spans, AddedSpansGetThreeMetres) {
    Choose_span_count(3);
    EXPECT_FLOAT_EQ(M().span_length[3], 3.0f);
    EXPECT_EQ(C("Txtfelt", 2).text(), "3.000");
    Enter_value(C("Txtfelt", 2), "6");
    // The 6 m typed for span 3 is not remembered after the span is removed and added again.
    Choose_span_count(2);
    Choose_span_count(3);
    EXPECT_FLOAT_EQ(M().span_length[3], 3.0f);  // added again after a completed recalculation
    // Going from 3 to 5 spans adds spans 4 and 5, each at 3 m, while span 1 keeps its 5 m.
    Choose_span_count(5);
    for (int k = 4; k <= 5; ++k) EXPECT_FLOAT_EQ(M().span_length[static_cast<std::size_t>(k)], 3.0f);
    EXPECT_FLOAT_EQ(M().span_length[1], 5.0f);
}

TEST_F(Spans, ChangingTheSpanCountDetachesTheProjectAndRecalculates) {
    const struct {
        const char* language;
        const char* marker;
    } cases[] = {{"Eng", "New File"}, {"Nor", "New file"}};
    for (const auto& k : cases) {
        Start();
        M().ui_language = Language_from_text(k.language);
        // A real path is set first, so that its replacement by the marker shows.
        M().current_file_path = "/tmp/beam.tvrn";
        const int runs = Recalculation_count();
        Choose_span_count(4);
        EXPECT_EQ(M().current_file_path, k.marker);
        EXPECT_EQ(M().span_count, 4);
        // Worked example: 4 spans give 5 nodes. One recalculation runs, and the window caption
        // carries the marker.
        EXPECT_EQ(M().node_count, 5);
        EXPECT_EQ(Recalculation_count(), runs + 1);
        EXPECT_NE(main_window().caption().find(k.marker), std::string::npos);
    }
}

TEST_F(Spans, OneSpanOffersOnlyTheFirstCombinationType) {
    // Option 2 is chosen first, so going to one span has to leave it: it is disabled and the focus
    // lands on option 1.
    Click(C("Opt_loadcomb2"));
    Choose_span_count(1);
    EXPECT_FALSE(C("Opt_loadcomb2").enabled());
    EXPECT_FALSE(C("Cmd_loadcomb2").enabled());
    EXPECT_TRUE(C("Opt_loadcomb1").enabled());
    EXPECT_EQ(P().focus(), &C("Opt_loadcomb1"));
    Choose_span_count(2);
    EXPECT_TRUE(C("Opt_loadcomb2").enabled());
    EXPECT_TRUE(C("Cmd_loadcomb2").enabled());
}

// The Enter chain of the span fields ends in the beam sketch.
TEST_F(Spans, EnterMovesAlongTheSpansInUse) {
    // With three spans, Enter goes from span 1 to span 2, and from span 3, the last one in use, to
    // the beam sketch.
    Choose_span_count(3);
    P().set_focus(&C("Txtfelt", 0));
    P().press_key(C("Txtfelt", 0), platform::kKeyEnter);
    EXPECT_EQ(P().focus(), &C("Txtfelt", 1));
    P().set_focus(&C("Txtfelt", 2));
    P().press_key(C("Txtfelt", 2), platform::kKeyEnter);
    EXPECT_EQ(P().focus(), &C("Picfelt"));
}

}  // namespace
}  // namespace tovran::testing_editing
