// The support table: its reset for the supports in use and its kc90 and bearing-length fields.
#include "editing_fixture.h"

namespace tovran::testing_editing {
namespace {

using SupportTable = Editing;

// Expected state of one column: "" label means an unused column.
struct Column {
    // The caption expected on the column's support-number label.
    const char* label;
    bool input;  // enabled, white, kc90 "1.0" and bearing "90.0"
};

// The span count, the start and end support codes, the section shape text, and what each of the
// six columns must show.
struct ResetCase {
    int spans;
    const char* start;
    const char* end;
    const char* shape;
    Column columns[6];
};

TEST_F(SupportTable, ResetNumbersTheSupportsAndFillsTheSimpleOnes) {
    // Worked example: 3 spans with "R" and "I" label four supports 1 to 4, but column 3, the end,
    // takes no input because the end is not "R". In the "Tube" row every label is present and no
    // column takes input.
    const ResetCase cases[] = {
        {2, "R", "R", "Firk", {{"1", true}, {"2", true}, {"3", true}, {"", false}, {"", false}, {"", false}}},
        {2, "F", "R", "Firk", {{"1", false}, {"2", true}, {"3", true}, {"", false}, {"", false}, {"", false}}},
        {3, "R", "I", "Firk", {{"1", true}, {"2", true}, {"3", true}, {"4", false}, {"", false}, {"", false}}},
        {5, "I", "F", "Firk", {{"1", false}, {"2", true}, {"3", true}, {"4", true}, {"5", true}, {"6", false}}},
        {2, "R", "R", "Tube", {{"1", false}, {"2", false}, {"3", false}, {"", false}, {"", false}, {"", false}}},
    };
    for (const ResetCase& k : cases) {
        SCOPED_TRACE(std::to_string(k.spans) + k.start + k.end + k.shape);
        Start();
        Model& m = M();
        // The model is set directly, not through the window, and node_count is kept at spans + 1.
        m.span_count = static_cast<std::int16_t>(k.spans);
        m.node_count = static_cast<std::int16_t>(k.spans + 1);
        m.start_support_code = Support_from_text(k.start);
        m.end_support_code = Support_from_text(k.end);
        m.section_shape = Section_shape_from_text(k.shape);
        // Every support starts at 0.5 and 150, values that differ from the defaults, so the checks
        // can tell which entries the reset wrote.
        for (int n = 1; n <= 6; ++n) {
            m.kc90[static_cast<std::size_t>(n)] = 0.5f;
            m.bearing_length[static_cast<std::size_t>(n)] = 150;
        }
        Reset_support_table();
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const auto n = static_cast<std::size_t>(i + 1);
            const Column& col = k.columns[i];
            EXPECT_EQ(C("Lbl_opp_nr_val", i).caption(), col.label);
            for (const char* name : {"Txt_kc90", "Txt_opp_L"}) {
                EXPECT_EQ(C(name, i).enabled(), col.input) << name;
                EXPECT_EQ(C(name, i).back_color(), col.input ? kColorWhite : kColorButtonFace) << name;
            }
            // Input columns show the defaults "1.0" and "90.0", and all other columns are blank.
            EXPECT_EQ(C("Txt_kc90", i).text(), col.input ? "1.0" : "");
            EXPECT_EQ(C("Txt_opp_L", i).text(), col.input ? "90.0" : "");
            // A column counts when it is labelled, column 0 only when the start is "R", and column
            // k.spans only when the end is "R". Worked example: 5 spans with "I" and "F" give
            // columns 1 to 4.
            const bool simple_support_in_use = std::string(col.label) != "" &&
                                               !(i == 0 && std::string(k.start) != "R") &&
                                               !(i == k.spans && std::string(k.end) != "R");
            // Defaults at every simple support in use (also for a round section); the values of
            // free and fixed ends and of unused supports stay.
            EXPECT_FLOAT_EQ(m.kc90[n], simple_support_in_use ? 1.0f : 0.5f);
            EXPECT_FLOAT_EQ(m.bearing_length[n], simple_support_in_use ? 90.0f : 150.0f);
        }
    }
}

struct BearingFieldCase {
    const char* field;
    int column;
    const char* typed;
    bool accepted;
    const char* shown;
    float stored;
    const char* warning_eng;
    const char* warning_nor;
};

TEST_F(SupportTable, FieldsStoreCheckAndFormat) {
    // Worked examples: kc90 "1.257" is stored whole but shown as "1.26". A zero kc90 is accepted,
    // and only negatives are refused. A bearing length of 0 or less is refused, and "120.4" is
    // stored whole but shown as "120". Refused texts stay as typed, and messages are compared
    // exactly, spaces included.
    const BearingFieldCase cases[] = {
        {"Txt_kc90", 1, "-0.5", false, "-0.5", -0.5f, " kc90 < 0 ", "kc90 < 0 "},
        {"Txt_kc90", 1, "1.257", true, "1.26", 1.257f, "", ""},
        {"Txt_kc90", 0, "0", true, "0.00", 0.0f, "", ""},
        {"Txt_opp_L", 2, "0", false, "0", 0.0f, "Support length =< 0 ", "Oppleggslengde =< 0 "},
        {"Txt_opp_L", 2, "-1", false, "-1", -1.0f, "Support length =< 0 ", "Oppleggslengde =< 0 "},
        {"Txt_opp_L", 2, "120.4", true, "120", 120.4f, "", ""},
    };
    // Each case runs in both languages, from a fresh program each time.
    for (const BearingFieldCase& k : cases)
        for (const char* language : {"Eng", "Nor"}) {
            SCOPED_TRACE(std::string(k.field) + " " + k.typed + " " + language);
            Start();
            M().ui_language = Language_from_text(language);
            const int runs = Recalculation_count();
            const std::size_t shown = Message_count();
            Control& field = C(k.field, k.column);
            Enter_value(field, k.typed);
            const auto n = static_cast<std::size_t>(k.column + 1);
            // Column k is stored at model index k + 1.
            const float stored = std::string(k.field) == "Txt_kc90" ? M().kc90[n] : M().bearing_length[n];
            EXPECT_FLOAT_EQ(stored, k.stored);
            EXPECT_EQ(field.text(), k.shown);
            const auto messages = Messages_since(shown);
            // An accepted value turns the field white and moves the focus on to the beam sketch.
            if (k.accepted) {
                EXPECT_EQ(field.back_color(), kColorWhite);
                EXPECT_EQ(P().focus(), &C("Picfelt"));
                EXPECT_GE(Recalculation_count(), runs);  // a zero kc90 stops at the plausibility gate
            } else {
                // A refused value shows one message, stays green, keeps the focus and runs no
                // recalculation.
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].text, std::string(language) == "Eng" ? k.warning_eng : k.warning_nor);
                EXPECT_EQ(field.back_color(), kColorGreen);
                EXPECT_EQ(P().focus(), &field);
                EXPECT_EQ(Recalculation_count(), runs);
                EXPECT_FALSE(Results_are_current());
            }
        }
}

// Each accepted entry runs one recalculation: two entries give two runs.
TEST_F(SupportTable, AcceptedValuesRecalculate) {
    const int runs = Recalculation_count();
    Enter_value(C("Txt_kc90", 1), "1.5");
    Enter_value(C("Txt_opp_L", 1), "150");
    EXPECT_EQ(Recalculation_count(), runs + 2);
    EXPECT_TRUE(Results_are_current());
}

// A kc90 typed at column 1 is lost when the span count changes. With 3 spans, column 3 is labelled
// "4" and takes input.
TEST_F(SupportTable, ChangingTheSpanCountRestoresTheDefaults) {
    Enter_value(C("Txt_kc90", 1), "1.2");
    ASSERT_FLOAT_EQ(M().kc90[2], 1.2f);
    Choose_span_count(3);
    EXPECT_FLOAT_EQ(M().kc90[2], 1.0f);
    EXPECT_EQ(C("Txt_kc90", 1).text(), "1.0");
    EXPECT_EQ(C("Lbl_opp_nr_val", 3).caption(), "4");
    EXPECT_TRUE(C("Txt_opp_L", 3).enabled());
}

// Enter goes on to the next field that can take the focus.
TEST_F(SupportTable, EnterSkipsColumnsThatTakeNoInput) {
    Pick_support(true, 0);  // free start: column 0 takes no input
    ASSERT_FALSE(C("Txt_kc90", 0).enabled());
    Click(C("Opt_valg"));
    P().set_focus(&C("Txt_h1"));
    // Enter from Txt_h1 lands on kc90 column 1, passing disabled column 0.
    P().press_key(C("Txt_h1"), platform::kKeyEnter);
    EXPECT_EQ(P().focus(), &C("Txt_kc90", 1));
    P().set_focus(&C("Txt_kc90", 2));
    // Worked example: the kc90 row ends at column 2 here, so Enter wraps to the bearing-length row
    // and again passes column 0, landing on column 1.
    P().press_key(C("Txt_kc90", 2), platform::kKeyEnter);
    EXPECT_EQ(P().focus(), &C("Txt_opp_L", 1));
}

}  // namespace
}  // namespace tovran::testing_editing
