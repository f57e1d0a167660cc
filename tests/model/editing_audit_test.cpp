// Paths of the design fields and of the hidden I-joist option that the other editing tests do
// not drive: a text that is not a number left in a design field, and the I-joist chosen from
// free dimensions with the buckling check on.
#include "editing_fixture.h"

#include "model/messages.h"

namespace tovran::testing_editing {
namespace {

using DesignFields = Editing;

struct MismatchCase {
    const char* field;
    int index;
    bool circle;  // the field belongs to the circular section
    float CoreVars::*scalar;
    std::size_t node;  // kc90 / bearing length at this node when scalar is null
    bool kc90;
    float kept;
    const char* corrected;
};

// In a decimal-comma locale a text that is not a number takes the mismatch path: the model
// keeps its last accepted value, the field keeps the text. The results on show then no longer
// belong to what the window shows, so a printout refuses with message 500 until the field is
// corrected.
TEST_F(DesignFields, TextThatIsNoNumberStopsThePrintoutUntilCorrected) {
    const MismatchCase cases[] = {
        {"Txt_b1", -1, false, &CoreVars::section_b, 0, false, 90.0f, "100"},
        {"Txt_h1", -1, false, &CoreVars::section_h, 0, false, 600.0f, "500"},
        {"Txt_d", -1, true, &CoreVars::section_d, 0, false, 400.0f, "300"},
        {"Txt_kc90", 1, false, nullptr, 2, true, 1.0f, "1,2"},
        {"Txt_opp_L", 2, false, nullptr, 3, false, 90.0f, "120"},
    };
    for (const MismatchCase& k : cases) {
        SCOPED_TRACE(k.field);
        Start(true);
        auto* h = platform::headless_printer();
        Click(C("Opt_valg"));
        if (k.circle) Click(C("Opt_circle"));
        ASSERT_TRUE(Results_are_current());
        auto value = [&] {
            if (k.scalar) return M().*k.scalar;
            return k.kc90 ? M().kc90[k.node] : M().bearing_length[k.node];
        };
        Control& field = C(k.field, k.index);
        const int runs = Recalculation_count();
        std::size_t shown = Message_count();
        Enter_value(field, "abc");
        auto messages = Messages_since(shown);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, M().ui_language == Language::English ? "Input string mismatch " : "Ikke akseptabel karakter ");
        EXPECT_FLOAT_EQ(value(), k.kept);
        EXPECT_EQ(field.text(), "abc");
        EXPECT_EQ(P().focus(), &field);
        EXPECT_EQ(Recalculation_count(), runs);
        EXPECT_FALSE(Results_are_current());

        // A printout now shows message 500 and asks for no printer.
        const int documents = h->documents_ended;
        h->dialog_answers.clear();
        h->dialog_answers.push_back(true);
        shown = Message_count();
        P().fire(C("mnumax1").on_click);
        messages = Messages_since(shown);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, Catalogue_message(500, M().ui_language == Language::Norwegian).text);
        EXPECT_EQ(h->documents_ended, documents);
        EXPECT_EQ(h->dialog_answers.size(), 1u);

        // Corrected, the field recalculates and the printout prints.
        Type(field, k.corrected);
        Leave();
        EXPECT_EQ(Recalculation_count(), runs + 1);
        EXPECT_TRUE(Results_are_current());
        P().fire(C("mnumax1").on_click);
        EXPECT_EQ(h->documents_ended, documents + 1);
    }
}


using IJoist = Editing;

// The hidden I-joist option, chosen from a standard section and from free dimensions with the
// buckling check on and service class 3: it returns to the standard list with the ten IB sizes,
// switches the buckling check off through the check box's own handler, keeps the buckling
// input and the section shape, and offers no free dimensions. The program holds no values for
// it, so no recalculation comes to its end.
TEST_F(IJoist, OptionFillsTheListAndLocksTheSection) {
    const struct {
        const char* name;
        bool free_dimensions_with_buckling;
    } cases[] = {{"from a standard section", false}, {"from free dimensions, buckling on", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Start();
        Control& class3 = P().form("Frm_Tovran_fak_klass").ctl("Opt_klimaklasse", 2);
        M().service_class = 3;
        if (k.free_dimensions_with_buckling) {
            Click(C("Opt_valg"));
            Click(C("Check_vipping"));
            ASSERT_EQ(M().ltb_check_off, kFalse);
        }
        M().ltb_lef_factor[1] = 1.4f;
        const int runs = Recalculation_count();
        Click(C("Opt_ranti"));
        EXPECT_EQ(M().beam_type, BeamType::IJoist);
        EXPECT_EQ(M().service_class, 2);
        EXPECT_FALSE(class3.visible());
        EXPECT_EQ(M().ltb_check_off, kTrue);
        EXPECT_EQ(C("Check_vipping").value(), 0);
        EXPECT_FALSE(C("Check_vipping").enabled());
        EXPECT_FALSE(C("Cmd_input_vipping").visible());
        EXPECT_FALSE(C("Cmd_vipp_text").visible());
        EXPECT_EQ(C("Opt_stand").value(), platform::kOptionTrue);
        EXPECT_EQ(M().standard_section, kTrue);
        EXPECT_FALSE(C("Opt_valg").enabled());
        Control& list = C("Cmb_st_dim");
        ASSERT_EQ(list.list_count(), 10);
        EXPECT_EQ(list.list(0), "IB 200");
        EXPECT_EQ(list.list(9), "IB 600");
        EXPECT_EQ(list.list_index(), 0);
        EXPECT_EQ(M().ranti_section_index, 0);
        EXPECT_TRUE(list.enabled());
        EXPECT_TRUE(C("Fra_st_dim").enabled());
        EXPECT_FALSE(C("Comb_trelast_kv").enabled());
        for (const char* name : {"Fra_val_dim", "Opt_rect", "Txt_b1", "Txt_h1", "Txt_d", "Opt_circle"})
            EXPECT_FALSE(C(name).enabled()) << name;
        EXPECT_EQ(M().section_shape, SectionShape::Rectangle);
        EXPECT_FLOAT_EQ(M().ltb_lef_factor[1], 1.4f);  // no buckling reset
        EXPECT_EQ(Recalculation_count(), runs);
        EXPECT_FALSE(Results_are_current());
        // Glulam brings back a beam that can be computed, with service class 3 on offer.
        Click(C("Opt_laminert"));
        EXPECT_TRUE(Results_are_current());
        EXPECT_TRUE(class3.visible());
        EXPECT_TRUE(C("Check_vipping").enabled());
    }
}

}  // namespace
}  // namespace tovran::testing_editing
