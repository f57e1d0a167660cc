// Section and material input of the main window, driven as a user does it.
#include "editing_fixture.h"

namespace tovran::testing_editing {
namespace {

using Section = Editing;

// One typed dimension and its expected outcome: the field's text after leaving, the value left in
// the model member that target points to, and the warning.
struct DimensionCase {
    const char* field;
    const char* typed;
    const char* language;
    bool accepted;
    const char* shown;         // the field's text afterwards
    float CoreVars::*target;
    float stored;              // the model keeps a refused value; b and h take effect as shown
    const char* warning;       // "" when accepted
};

// Each case starts afresh, switches to free dimensions, and for Txt_d to the circle, then types
// and leaves. An accepted value gives no message, a white field, one recalculation and the focus
// on Picfelt. A refused one gives one untitled warning, a green field, the focus kept and no
// recalculation. For example, Txt_d "200.6" shows "201" while section_d keeps 200.6, Txt_b1 "90.4"
// stores 90, and Txt_h1 "5" shows "05".
TEST_F(Section, DimensionFieldsStoreCheckAndFormat) {
    const DimensionCase cases[] = {
        {"Txt_b1", "0", "Eng", false, "0", &CoreVars::section_b, 0.0f, " b =< 0 "},
        {"Txt_b1", "0", "Nor", false, "0", &CoreVars::section_b, 0.0f, "b =< 0 "},
        {"Txt_b1", "-12", "Eng", false, "-12", &CoreVars::section_b, -12.0f, " b =< 0 "},
        {"Txt_b1", "90.4", "Eng", true, "90", &CoreVars::section_b, 90.0f, ""},
        {"Txt_h1", "5", "Eng", true, "05", &CoreVars::section_h, 5.0f, ""},
        {"Txt_h1", "0", "Nor", false, "0", &CoreVars::section_h, 0.0f, " h =< 0 "},
        {"Txt_d", "200.6", "Eng", true, "201", &CoreVars::section_d, 200.6f, ""},
        {"Txt_d", "0", "Eng", false, "0", &CoreVars::section_d, 0.0f, " d =< 0 "},
    };
    for (const DimensionCase& k : cases) {
        // The trace names field, text and language, since the same field appears in several cases.
        SCOPED_TRACE(std::string(k.field) + " " + k.typed + " " + k.language);
        Start();
        // The warning text depends on the language: for b the English text has a leading space and
        // the Norwegian one has none.
        M().ui_language = Language_from_text(k.language);
        Click(C("Opt_valg"));
        // Txt_d is enabled only for the circular section, so the circle must be chosen before
        // typing into it.
        if (std::string(k.field) == "Txt_d") Click(C("Opt_circle"));
        const int runs = Recalculation_count();
        const std::size_t shown = Message_count();
        Control& field = C(k.field);
        Enter_value(field, k.typed);
        EXPECT_EQ(field.text(), k.shown);
        EXPECT_FLOAT_EQ(M().*k.target, k.stored);
        const auto messages = Messages_since(shown);
        if (k.accepted) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(field.back_color(), kColorWhite);
            EXPECT_EQ(Recalculation_count(), runs + 1);
            EXPECT_EQ(P().focus(), &C("Picfelt"));
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, k.warning);
            EXPECT_EQ(messages[0].title, "");
            EXPECT_EQ(field.back_color(), kColorGreen);
            EXPECT_EQ(P().focus(), &field);
            EXPECT_EQ(Recalculation_count(), runs);
            EXPECT_FALSE(Results_are_current());
        }
    }
}

// After the recalculation, the typed 90.4 has become 90 in section_b; h keeps the 600 it had at
// start.
TEST_F(Section, TypedWidthIsUsedInWholeMillimetres) {
    Click(C("Opt_valg"));
    Enter_value(C("Txt_b1"), "90.4");
    EXPECT_TRUE(Results_are_current());
    // The recalculation takes b from the field as shown.
    EXPECT_FLOAT_EQ(M().section_b, 90.0f);
    EXPECT_FLOAT_EQ(M().section_h, 600.0f);
}

// One material option and what it must leave behind: beam type, which lists and choices are
// enabled, the expected first list entry (null when not checked), and the model's section index
// for that material.
struct MaterialCase {
    const char* option;
    BeamType beam_type;
    bool free_dimensions_offered;
    bool sawn_grades;
    bool glulam_grades;
    const char* first_section;
    std::int16_t CoreVars::*section_index;
};

// Each case starts on another material with free dimensions and a typed kc90 of 1.5; the option
// must return to the first standard section and to the default support input.
TEST_F(Section, MaterialOptionsReturnToTheFirstStandardSection) {
    const MaterialCase cases[] = {
        {"Opt_trelast", BeamType::Sawn, true, true, false, nullptr, &CoreVars::sawn_section_index},
        {"Opt_laminert", BeamType::Glulam, true, false, true, "90 x  90", &CoreVars::glulam_section_index},
        {"Opt_kbjelke", BeamType::Kbeam, false, false, false, nullptr, &CoreVars::kbeam_section_index},
        {"Opt_kerto", BeamType::Lvl, false, false, false, nullptr, &CoreVars::kerto_section_index},
    };
    for (const MaterialCase& k : cases) {
        SCOPED_TRACE(k.option);
        Start();
        // From free dimensions with a typed kc90, on another material first.
        Click(C(std::string(k.option) == "Opt_trelast" ? "Opt_laminert" : "Opt_trelast"));
        Click(C("Opt_valg"));
        Enter_value(C("Txt_kc90", 1), "1.5");
        // All four indices are set to 7, so a 0 afterwards shows that the option reset the index
        // of its own material.
        M().glulam_section_index = M().sawn_section_index = M().kbeam_section_index = M().kerto_section_index = 7;
        const int runs = Recalculation_count();
        Click(C(k.option));
        EXPECT_EQ(M().beam_type, k.beam_type);
        EXPECT_EQ(M().standard_section, kTrue);
        EXPECT_EQ(M().section_shape, SectionShape::Rectangle);
        EXPECT_EQ(C("Opt_stand").value(), platform::kOptionTrue);
        EXPECT_EQ(C("Opt_valg").enabled(), k.free_dimensions_offered);
        EXPECT_EQ(C("Comb_trelast_kv").enabled(), k.sawn_grades);
        EXPECT_EQ(C("Comb_laminert_kv").enabled(), k.glulam_grades);
        for (const char* name : {"Fra_val_dim", "Txt_b1", "Txt_h1", "Txt_d", "Opt_circle", "Opt_rect"})
            EXPECT_FALSE(C(name).enabled()) << name;
        EXPECT_TRUE(C("Cmb_st_dim").enabled());
        EXPECT_GT(C("Cmb_st_dim").list_count(), 0);
        EXPECT_EQ(C("Cmb_st_dim").list_index(), 0);
        if (k.first_section) {
            EXPECT_EQ(C("Cmb_st_dim").list(0), k.first_section);
        }
        EXPECT_EQ(M().*k.section_index, 0);
        // Opt_stand's own handler reset the support table; the list pick and the option
        // itself recalculated as well.
        EXPECT_FLOAT_EQ(M().kc90[2], 1.0f);
        // Column 1 of Txt_kc90 shows kc90[2], the value reset to 1.0.
        EXPECT_EQ(C("Txt_kc90", 1).text(), "1.0");
        EXPECT_EQ(Recalculation_count(), runs + 3);
        EXPECT_TRUE(Results_are_current());
    }
}

// Sawn timber starts on C18, at list index 1; a later pick in either grade list goes straight into
// the class index of that material.
TEST_F(Section, SawnTimberTakesTheGradeTheListShows) {
    Click(C("Opt_trelast"));
    EXPECT_EQ(C("Comb_trelast_kv").list(C("Comb_trelast_kv").list_index()), "C18");
    EXPECT_EQ(M().sawn_class_index, 1);
    C("Comb_trelast_kv").set_list_index(3);
    EXPECT_EQ(M().sawn_class_index, 3);
    Click(C("Opt_laminert"));
    C("Comb_laminert_kv").set_list_index(5);
    EXPECT_EQ(M().glulam_class_index, 5);
}

// Choosing LVL lowers service class 3 to 2 and hides the class-3 option. Glulam shows the option
// again but does not restore class 3.
TEST_F(Section, LvlHasNoServiceClassThree) {
    Control& class3 = P().form("Frm_Tovran_fak_klass").ctl("Opt_klimaklasse", 2);
    M().service_class = 3;
    Click(C("Opt_kerto"));
    EXPECT_EQ(M().service_class, 2);
    EXPECT_FALSE(class3.visible());
    // Service class 3 exists again for glulam.
    Click(C("Opt_laminert"));
    EXPECT_TRUE(class3.visible());
    EXPECT_EQ(M().service_class, 2);
}

// With the buckling check on, the circle is disabled. Going back through the standard section to
// free dimensions enables it again. The circle then turns the buckling check off, and it empties
// and disables all six columns of the support table.
TEST_F(Section, CircleTurnsTheBucklingCheckOffAndEmptiesTheSupportTable) {
    Click(C("Opt_valg"));
    Click(C("Check_vipping"));
    ASSERT_EQ(M().ltb_check_off, kFalse);
    EXPECT_TRUE(C("Cmd_input_vipping").visible());
    EXPECT_FALSE(C("Opt_circle").enabled());
    // The free-dimension option offers the circle again.
    Click(C("Opt_stand"));
    Click(C("Opt_valg"));
    ASSERT_TRUE(C("Opt_circle").enabled());
    const int runs = Recalculation_count();
    Click(C("Opt_circle"));
    EXPECT_EQ(M().section_shape, SectionShape::Circle);
    EXPECT_EQ(M().ltb_check_off, kTrue);
    EXPECT_EQ(C("Check_vipping").value(), 0);
    EXPECT_FALSE(C("Check_vipping").enabled());
    EXPECT_FALSE(C("Cmd_input_vipping").visible());
    EXPECT_FALSE(C("Cmd_vipp_text").visible());
    EXPECT_TRUE(C("Txt_d").enabled());
    EXPECT_FALSE(C("Txt_b1").enabled());
    for (int i = 0; i < 6; ++i) {
        for (const char* name : {"Txt_kc90", "Txt_opp_L"}) {
            EXPECT_EQ(C(name, i).text(), "") << name << i;
            EXPECT_FALSE(C(name, i).enabled());
            EXPECT_EQ(C(name, i).back_color(), kColorButtonFace);
        }
        EXPECT_EQ(C("Lbl_opp_nr_val", i).caption(), "");
    }
    // The check box's own handler ran in full (its recalculation), then the circle's.
    EXPECT_EQ(Recalculation_count(), runs + 2);
}

// Clicking the check box twice leaves the buckling check off. The circle is enabled again only in
// the case with free dimensions.
TEST_F(Section, ClearingTheBucklingCheckOffersTheCircleOnlyWithFreeDimensions) {
    const struct {
        bool free_dimensions;
        bool circle_enabled;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& k : cases) {
        Start();
        if (k.free_dimensions) Click(C("Opt_valg"));
        Click(C("Check_vipping"));
        Click(C("Check_vipping"));
        EXPECT_EQ(M().ltb_check_off, kTrue);
        EXPECT_FALSE(C("Cmd_input_vipping").visible());
        EXPECT_EQ(C("Opt_circle").enabled(), k.circle_enabled);
    }
}

// After leaving the circle for the standard section, choosing free dimensions fires Opt_rect's
// handler. That handler resets ltb_lef_factor[1] from 1.4 to 0.9 and resets the support table;
// together with the option's own recalculation this makes two.
TEST_F(Section, FreeDimensionsChooseTheRectangleThroughItsOwnHandler) {
    Click(C("Opt_valg"));
    Click(C("Opt_circle"));
    Click(C("Opt_stand"));
    EXPECT_EQ(M().section_shape, SectionShape::Rectangle);
    M().ltb_lef_factor[1] = 1.4f;
    const int runs = Recalculation_count();
    Click(C("Opt_valg"));
    EXPECT_EQ(C("Opt_rect").value(), platform::kOptionTrue);
    EXPECT_EQ(M().standard_section, kFalse);
    EXPECT_FALSE(C("Cmb_st_dim").enabled());
    EXPECT_TRUE(C("Txt_b1").enabled());
    EXPECT_FALSE(C("Txt_d").enabled());
    EXPECT_FLOAT_EQ(M().ltb_lef_factor[1], 0.9f);  // the rectangle reset the buckling input
    EXPECT_EQ(C("Txt_opp_L", 0).text(), "90.0");   // and the support table
    EXPECT_EQ(Recalculation_count(), runs + 2);
}

TEST_F(Section, SelfWeightCombinationTypeAndLists) {
    const int runs = Recalculation_count();
    Click(C("Check_profilvekt"));
    EXPECT_EQ(M().self_weight_included, kTrue);
    EXPECT_EQ(M().no_g_loads, kFalse);
    Click(C("Check_profilvekt"));
    EXPECT_EQ(M().self_weight_included, kFalse);
    // Each click of the self-weight box recalculates once, so two clicks make two.
    EXPECT_EQ(Recalculation_count(), runs + 2);

    Click(C("Opt_loadcomb2"));
    EXPECT_EQ(M().combination_type, 2);
    EXPECT_TRUE(C("Cmd_loadcomb2").enabled());
    Click(C("Opt_loadcomb1"));
    EXPECT_EQ(M().combination_type, 1);

    // The default material is glulam, so this pick sets glulam_section_index. The count of 5 is
    // two self-weight clicks, one each for the two combination options, and one for the list.
    C("Cmb_st_dim").set_list_index(4);
    EXPECT_EQ(M().glulam_section_index, 4);
    EXPECT_EQ(Recalculation_count(), runs + 5);
}

// While loading_in_progress is set, the option, check box and free-dimension clicks change
// nothing: the beam stays glulam, self-weight stays off, the standard section stays chosen, and
// there is no recalculation.
TEST_F(Section, HandlersDoNothingWhileTheProgramLoads) {
    M().loading_in_progress = kTrue;
    const int runs = Recalculation_count();
    Click(C("Opt_kbjelke"));
    Click(C("Check_profilvekt"));
    Click(C("Opt_valg"));
    EXPECT_EQ(M().beam_type, BeamType::Glulam);
    EXPECT_EQ(M().self_weight_included, kFalse);
    EXPECT_EQ(M().standard_section, kTrue);
    EXPECT_EQ(Recalculation_count(), runs);
}

}  // namespace
}  // namespace tovran::testing_editing
