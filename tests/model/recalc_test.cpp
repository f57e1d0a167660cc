// The recalculation driver: its input check, the window caption, the plausibility gate and
// what a run shows in the main window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "app/recalc.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "app/startup.h"
#include "calc/analysis/scratch_files.h"
#include "platform/headless.h"
#include "support/started_program.h"

namespace {

using namespace tovran;

// Each test starts from the program as start-up leaves it, with the first run's results shown.
// Tests count the recorded messages before a run and compare the count afterwards.
class Recalc : public testing_support::StartedProgram {
protected:
    // These are the dialogs the platform has recorded so far, oldest first; back() is the latest.
    const std::vector<platform::ShownMessage>& messages() { return platform::platform().shown_messages(); }

    // A run that stopped shows no number of an earlier model: the diagrams are empty, every
    // check row is blank on the button-face colour, the result windows cannot be opened and the
    // results frame names no combination.
    static void Expect_no_results_on_show(const std::string& what) {
        // An empty list of recorded drawing operations means nothing is drawn on either diagram.
        EXPECT_TRUE(MW("Picresult").surface().ops().empty()) << what;
        EXPECT_TRUE(MW("Picdisp").surface().ops().empty()) << what;
        // Five rows of each per-span check label must be blank and on the button-face colour, so
        // that neither a stale number nor a colour mark survives.
        for (int row = 0; row < 5; ++row) {
            for (const char* name : {"lbl_bj", "lbl_mxl", "lbl_mom", "Lbl_txl", "lbl_tau", "lbl_vipp"}) {
                EXPECT_EQ(MW(name, row).caption(), "") << what << ": " << name << "(" << row << ")";
                EXPECT_EQ(MW(name, row).back_color(), platform::kColorButtonFace) << what << ": " << name;
            }
        }
        for (int k = 0; k < 6; ++k) EXPECT_EQ(MW("Lbl_uf_trykk", k).caption(), "") << what;
        EXPECT_FALSE(MW("cmd_detres").enabled()) << what;
        EXPECT_FALSE(MW("Cmd_grid_krefter").enabled()) << what;
        const std::string frame = MW("Fraresult").caption();
        // The frame shows the bare title in either language; a completed run appends the
        // combination, as in "Results  (6.10a)" further down.
        EXPECT_TRUE(frame == "Results" || frame == "Resultater") << what << ": " << frame;
        // The stored moment envelope must also be zero, so that the model keeps no earlier
        // numbers, not only the labels.
        EXPECT_EQ(Find_max_abs_value_per_span(model().env_moment_max), 0.0f) << what;
    }
};

TEST_F(Recalc, CaptionFollowsLanguageChoiceAndPath) {
    struct Case {
        const char* language;
        const char* annex;
        const char* title;
    };
    // Under the Norwegian language every national choice names Norway. Under English the title
    // names the choice itself, and the recommended values add nothing to it.
    const Case cases[] = {
        {"Eng", "Euc", "Tovran"},
        {"Eng", "Nor", "Tovran + NA/Norway"},
        {"Eng", "Swe", "Tovran + NA/Sweden"},
        {"Eng", "Use", "Tovran + User defined"},
        {"Nor", "Euc", "Tovran + NA/Norge"},
        {"Nor", "Swe", "Tovran + NA/Norge"},
        {"Nor", "Use", "Tovran + NA/Norge"},
    };
    Model& m = model();
    for (const auto& c : cases) {
        // The language and choice are set from their file texts, and the path is set before each
        // caption is built.
        m.ui_language = Language_from_text(c.language);
        m.annex_code = Annex_from_text(c.annex);
        m.current_file_path = "New File";
        Set_window_caption();
        // The title is padded with spaces to 25 characters before " : " and the path; for example,
        // "Tovran" gets 19 spaces.
        std::string padded = std::string(c.title) + std::string(25 - std::string(c.title).size(), ' ');
        EXPECT_EQ(main_window().caption(), padded + " : New File") << c.language << " " << c.annex;
        EXPECT_EQ(m.program_title, padded);
    }
    // A code outside the four keeps the title it had.
    m.ui_language = Language::English;
    m.annex_code = Annex::Sweden;
    Set_window_caption();
    // The Sweden title set just before survives this call, so only the path changes in the
    // caption.
    m.annex_code = Annex::Denmark;
    m.current_file_path = "/tmp/beam.tvrn";
    Set_window_caption();
    EXPECT_EQ(main_window().caption(), "Tovran + NA/Sweden        : /tmp/beam.tvrn");
}

// Each of the three blocking flags on its own must stop the run before it is counted, show the
// stiffness-analysis message and blank the shown results. Clearing the flag lets the next run
// count and complete.
TEST_F(Recalc, BlockedInputShowsMessage500AndNoEarlierResults) {
    for (auto which : {&Model::beam_unstable, &Model::span_input_invalid, &Model::nothing_to_compute}) {
        Model& m = model();
        // The count is taken inside the loop because each pass ends with one counted run.
        int before = Recalculation_count();
        std::size_t shown = messages().size();
        ASSERT_TRUE(MW("cmd_detres").enabled());
        ASSERT_NE(MW("lbl_mom", 0).caption(), "");
        // The member pointer sets the flag under test. loading_in_progress is raised too, so the
        // check below proves that the blocked run lowers it.
        m.*which = kTrue;
        m.loading_in_progress = kTrue;
        Run_design_calculation();
        EXPECT_EQ(Recalculation_count(), before);
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back().title, "Stiffness analysis");
        EXPECT_EQ(messages().back().text, "Data  missing, no executing of stiffness analysis");
        EXPECT_EQ(m.loading_in_progress, kFalse);
        EXPECT_FALSE(Results_are_current());
        Expect_no_results_on_show("blocked");
        m.*which = kFalse;
        Run_design_calculation();
        EXPECT_EQ(Recalculation_count(), before + 1);
        EXPECT_TRUE(Results_are_current());
        EXPECT_TRUE(MW("cmd_detres").enabled());
        // Two spaces separate the title from the combination in a completed run's frame caption.
        EXPECT_EQ(MW("Fraresult").caption(), "Results  (6.10a)");
    }
}

TEST_F(Recalc, Message500InNorwegian) {
    model().ui_language = Language::Norwegian;
    model().beam_unstable = kTrue;
    // Only the dialog title is checked; it follows the interface language.
    Run_design_calculation();
    EXPECT_EQ(messages().back().title, "Stivhetsanalyse");
}

// Each case spoils one input on a freshly started program. The run must then be refused before it
// is counted, with a message containing message_part and no earlier results left on show.
TEST_F(Recalc, ImplausibleInputStopsBeforeTheAnalysisAndClearsTheResults) {
    struct Case {
        const char* what;
        std::function<void(Model&)> spoil;
        const char* message_part;
    };
    const Case cases[] = {
        {"typed width 0",
         [](Model& m) {
             m.standard_section = kFalse;
             MW("Txt_b1").set_text("0");
         },
         "width b"},
        {"diameter 0",
         [](Model& m) {
             m.section_shape = SectionShape::Circle;
             m.section_d = 0;
         },
         "diameter d"},
        {"bearing length 0", [](Model& m) { m.bearing_length[2] = 0; }, "bearing length at support 2"},
        {"kc90 0", [](Model& m) { m.kc90[3] = 0; }, "kc90 at support 3"},
        {"ksys 1.3", [](Model& m) { m.ksys = 1.3f; }, "ksys"},
        {"brace spacing 0.2 with the check on",
         [](Model& m) {
             m.ltb_check_off = kFalse;
             m.ltb_brace_spacing[1] = 0.2f;
         },
         "lateral supports in span 1"},
        {"lef/l 2.5 with the check on",
         [](Model& m) {
             m.ltb_check_off = kFalse;
             m.ltb_lef_factor[2] = 2.5f;
         },
         "lef/l in span 2"},
        // Values that their fields show as 0 are judged as 0.
        {"bearing length 1e-40", [](Model& m) { m.bearing_length[2] = 1e-40f; }, "bearing length at support 2"},
        {"bearing length 0.4 (shown as 0)", [](Model& m) { m.bearing_length[1] = 0.4f; },
         "bearing length at support 1"},
        {"kc90 1e-40", [](Model& m) { m.kc90[3] = 1e-40f; }, "kc90 at support 3"},
        {"typed width 1e-40",
         [](Model& m) {
             m.standard_section = kFalse;
             MW("Txt_b1").set_text("1e-40");
         },
         "width b"},
        {"diameter 1e-30",
         [](Model& m) {
             m.section_shape = SectionShape::Circle;
             m.section_d = 1e-30f;
         },
         "diameter d"},
        // A section whose properties overflow the float range.
        {"typed width 3.4e38",
         [](Model& m) {
             m.standard_section = kFalse;
             // 3.4e38 is still a float, but the area and section moduli computed from it exceed
             // the float range.
             MW("Txt_b1").set_text("3.4e38");
         },
         "The section properties (I, W, A) are beyond the range of numbers"},
        // The user's factors as the Setup window judges them, before any label shows them.
        {"user kcr infinite",
         [](Model& m) {
             m.annex_code = Annex::User;
             // An infinite factor must fail with the same lower-bound message as one that is too
             // small.
             m.kcr_user = std::numeric_limits<float>::infinity();
         },
         "Kcr in the Setup window must be greater than 0.001."},
        {"user gamma_M NaN",
         [](Model& m) {
             m.annex_code = Annex::User;
             m.gamma_m_user = std::numeric_limits<float>::quiet_NaN();
         },
         "The material factor Section Control gm in the Setup window must be greater than 0.001."},
        {"user load factor 0",
         [](Model& m) {
             m.annex_code = Annex::User;
             m.user_q1_factor_uls_a = 0;
         },
         "The load factor ULS (Q1) under Loadfactors (a) in the Setup window must be greater than 0.01."},
        {"user load factor -inf",
         [](Model& m) {
             m.annex_code = Annex::User;
             m.user_g_factor_sls_b = -std::numeric_limits<float>::infinity();
         },
         "The load factor SLS (G) under Loadfactors (b) in the Setup window must be greater than 0.01."},
    };
    for (const auto& c : cases) {
        // The program is reset and restarted so that every case begins with start-up results and
        // with no spoiled input left from the case before.
        Reset_program();
        Start_program();
        Model& m = model();
        ASSERT_GT(Find_max_abs_value_per_span(m.env_moment_min), 0.0f);  // the start-up run has results
        ASSERT_FALSE(MW("Picresult").surface().ops().empty());
        int before = Recalculation_count();
        // The spoil runs after the count is taken, so any run it caused would also show up in the
        // comparison.
        c.spoil(m);
        Run_design_calculation();
        EXPECT_EQ(Recalculation_count(), before) << c.what;
        ASSERT_FALSE(messages().empty()) << c.what;
        // Only part of the message is matched, since the full text also quotes the refused value
        // or the field's context.
        EXPECT_NE(messages().back().text.find(c.message_part), std::string::npos)
            << c.what << ": " << messages().back().text;
        Expect_no_results_on_show(c.what);
        EXPECT_EQ(m.loading_in_progress, kFalse);
        EXPECT_FALSE(Results_are_current());
        // No label shows the refused value.
        for (const char* label : {"Lbl_kcr2", "Lbl_gamma2", "Lbl_fmd2", "Lbl_fvd2", "Lbl_fc90d2"})
            EXPECT_EQ(MW(label).caption().find_first_of("Nn"), std::string::npos) << c.what << " " << label;
    }
}

// The brace spacing must be above 0.3 m and no greater than the span length of 3.456 m: 0.3 and
// 3.46 are refused, while 0.31 and the span length itself pass.
TEST_F(Recalc, BucklingDistanceLimits) {
    Model& m = model();
    m.span_length[1] = 3.456f;
    m.ltb_check_off = kFalse;
    struct Case {
        float distance;
        bool plausible;
    };
    for (const Case& c : {Case{3.456f, true}, Case{0.31f, true}, Case{0.3f, false}, Case{3.46f, false}}) {
        m.ltb_brace_spacing[1] = c.distance;
        // Implausible_input holds a value only when it refuses the input, so an empty result means
        // plausible.
        EXPECT_EQ(!Implausible_input().has_value(), c.plausible) << c.distance;
    }
}

// Under the user choice the run takes kcr and gamma_M from the user's fields and leaves
// g_factor_610a as it was set. Switching back to the recommended values restores the factor
// captured before.
TEST_F(Recalc, UserChoiceUsesTheUsersFactorsAndHidesThePsiFrame) {
    Model& m = model();
    m.annex_code = Annex::User;
    m.kcr_user = 0.8f;
    m.gamma_m_user = 1.4f;
    float g_factor = m.g_factor_610a;
    m.g_factor_610a = 9.0f;  // kept under "Use"
    Run_design_calculation();
    EXPECT_FLOAT_EQ(m.kcr, 0.8f);
    EXPECT_FLOAT_EQ(m.gamma_m, 1.4f);
    EXPECT_FLOAT_EQ(m.g_factor_610a, 9.0f);
    EXPECT_FALSE(MW("Fra_psi0_psi2_sls").visible());
    // The labels show two decimals followed by one space.
    EXPECT_EQ(MW("Lbl_kcr2").caption(), "0.80 ");
    EXPECT_EQ(MW("Lbl_gamma2").caption(), "1.40 ");
    m.annex_code = Annex::Recommended;
    Run_design_calculation();
    EXPECT_FLOAT_EQ(m.g_factor_610a, g_factor);
    EXPECT_TRUE(MW("Fra_psi0_psi2_sls").visible());
}

// The run shows the psi0 values and, for the choices with a class factor, the class, the symbol
// and the factor (EN 1990 national annexes: Kfi 0.9 / 1.0 / 1.1, Sk 0.83 / 0.91 / 1.0).
TEST_F(Recalc, TheRunShowsTheClassAndPsiLabelsOfTheChoice) {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    struct Case {
        const char* annex;
        std::int16_t cls;
        bool nor_frame;  // Fra_class_nor, else Fra_sik_class
        const char* shown_class;
        const char* symbol;
        const char* factor;
    };
    const Case cases[] = {
        {"Nor", 1, true, "1", "Kfi =", "0.90"},     {"Nor", 2, true, "2 - 4", "Kfi =", "1.00"},
        {"Swe", 1, false, "1", "Sk =", "0.83"},     {"Swe", 2, false, "2", "Sk =", "0.91"},
        {"Fin", 3, false, "3", "Kfi =", "1.10"},    {"Den", 1, false, "1", "Kfi =", "0.90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.annex) + " class " + std::to_string(c.cls));
        m.annex_code = Annex_from_text(c.annex);
        // Every class field is set to the same class, so the case does not depend on which field
        // the choice reads.
        m.reliability_class_nor = m.safety_class_swe = m.reliability_class_fin = m.reliability_class_den = c.cls;
        // The psi0 values are given by list index; the expected captions below show which value
        // each index stands for.
        m.psi0_q1_index = 5;  // 0.7
        m.psi0_q2_index = 0;  // 0.2
        Run_design_calculation();
        // Norway fills its own set of labels; the other choices share the second set.
        platform::Control& shown_class = c.nor_frame ? ui.Lbl_safe_fac : ui.Lbl_safe_fac_sdf;
        platform::Control& symbol = c.nor_frame ? ui.Lbl_kfi_1 : ui.Lbl_kfi_sfd_1;
        platform::Control& factor = c.nor_frame ? ui.Lbl_kfi_2 : ui.Lbl_kfi_sfd_2;
        EXPECT_EQ(shown_class.caption(), c.shown_class);
        EXPECT_EQ(symbol.caption(), c.symbol);
        EXPECT_EQ(factor.caption(), c.factor);
        EXPECT_EQ(ui.Lbl_psi0_1_2.caption(), "0.7");
        EXPECT_EQ(ui.Lbl_psi0_2_2.caption(), "0.2");
    }
}

TEST_F(Recalc, ATypedDimensionThatIsNotANumberStopsTheRunPlainly) {
    Model& m = model();
    m.decimal_comma = kTrue;
    m.standard_section = kFalse;
    // The letters O in "6OO" make the depth unreadable even though it looks like 600.
    MW("Txt_h1").set_text("6OO");
    // The run stops without being counted, with a message that quotes the typed text.
    int before = Recalculation_count();
    Run_design_calculation();
    EXPECT_EQ(Recalculation_count(), before);
    EXPECT_EQ(messages().back().text, "The depth h \"6OO\" is not a number.");
    EXPECT_FALSE(Results_are_current());
    EXPECT_EQ(m.loading_in_progress, kFalse);
}

TEST_F(Recalc, TypedDimensionsAreTakenFromTheFieldsAtRunTime) {
    Model& m = model();
    EXPECT_FLOAT_EQ(m.section_h, 450);  // the standard section 90 x 450 while the fields show 600
    // With the standard section turned off, the next run reads b and h from the text fields, which
    // show 90 and 600 after start-up.
    m.standard_section = kFalse;
    Run_design_calculation();
    EXPECT_FLOAT_EQ(m.section_b, 90);
    EXPECT_FLOAT_EQ(m.section_h, 600);
}

TEST_F(Recalc, ACircularSectionBlanksTheSupportRows) {
    Model& m = model();
    m.section_shape = SectionShape::Circle;
    Run_design_calculation();
    // All six support labels must stay blank and every kc90 label must keep the button-face
    // colour, since a circular section gets no bearing rows.
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(MW("Lbl_uf_trykk", k).caption(), "");
        EXPECT_EQ(MW("Lbl_kc90", k).back_color(), platform::kColorButtonFace);
    }
}

TEST_F(Recalc, ABeamTypeWithoutDesignValuesStopsTheRun) {
    Model& m = model();
    int before = Recalculation_count();
    // IJoist has no design values, so the run stops without being counted and draws nothing.
    m.beam_type = BeamType::IJoist;
    Run_design_calculation();
    EXPECT_EQ(Recalculation_count(), before);
    EXPECT_FALSE(Results_are_current());
    EXPECT_TRUE(MW("Picresult").surface().ops().empty());
}

TEST_F(Recalc, ASpanLengthEntryResetsBucklingInputAndSupportTableAtTheNextRun) {
    Model& m = model();
    m.ltb_lef_factor[1] = 1.5f;
    m.ltb_brace_spacing[2] = 2.0f;
    m.kc90[2] = 1.5f;
    // With ltb_reset_pending set, the run first restores lef/l to 0.9, the brace spacing to 5.0
    // and kc90 to 1.0, and then clears the flag.
    m.ltb_reset_pending = kTrue;
    Run_design_calculation();
    EXPECT_FLOAT_EQ(m.ltb_lef_factor[1], 0.9f);
    EXPECT_FLOAT_EQ(m.ltb_brace_spacing[2], 5.0f);
    EXPECT_FLOAT_EQ(m.kc90[2], 1.0f);
    EXPECT_EQ(m.ltb_reset_pending, kFalse);
}

}  // namespace

namespace {

TEST_F(Recalc, AnUnknownNationalChoiceWithoutEarlierFactorsNeverDesignsForZeroActions) {
    // A defaults file holding no valid choice, and no run before that could leave factors.
    Reset_program();
    platform::platform().use_headless_services();
    namespace fs = std::filesystem;
    // A folder of its own in the temporary directory keeps this defaults file away from every
    // other test.
    fs::path dir = fs::temp_directory_path() / "tovran-recalc-unknown-choice";
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "Tovran_Default.dat", std::ios::binary);
        // The defaults file is one 80-byte record that starts with "EngXyz" and is otherwise
        // zero-filled.
        std::string record(80, '\0');
        record.replace(0, 6, "EngXyz");
        out.write(record.data(), 80);
    }
    // The working directory is restored from previous before the folder is deleted, so later tests
    // do not run in a removed directory.
    const fs::path previous = fs::current_path();
    Start_program(dir.string());
    Flush_scratch_files();  // the start-up results are in the folder before it goes
    fs::current_path(previous);
    fs::remove_all(dir);
    // The file's choice is refused where it is read: the recommended values, with one message.
    ASSERT_EQ(messages().size(), 1u);
    // The start-up refusal names the settings window, and the choice falls back to the recommended
    // values while start-up still completes exactly one run.
    EXPECT_NE(messages()[0].text.find("EN 1990 National Annex Settings"), std::string::npos) << messages()[0].text;
    EXPECT_EQ(model().annex_code, Annex::Recommended);
    EXPECT_EQ(Recalculation_count(), 1);
    // A choice the program does not know that reaches the recalculation otherwise, with no
    // factors of an earlier run: nothing is designed.
    Model& m = model();
    // annex_code_as_read supplies the text that the refusal message quotes.
    m.annex_code = Annex::Unknown;
    m.annex_code_as_read = "Xyz";
    // Resetting the model's LoadFactors base clears every factor an earlier run could have left,
    // so the unknown choice has nothing to fall back on.
    static_cast<LoadFactors&>(m) = LoadFactors{};
    Run_design_calculation();
    EXPECT_EQ(Recalculation_count(), 1);
    EXPECT_FALSE(Results_are_current());
    EXPECT_NE(messages().back().text.find("\"Xyz\""), std::string::npos) << messages().back().text;
    // A zero envelope entry shows that no design was carried out with zero load factors.
    EXPECT_EQ(m.env_moment_min[1][3], 0.0f);
    EXPECT_EQ(m.loading_in_progress, kFalse);
}

}  // namespace

namespace {

TEST_F(Recalc, TheBucklingBoxTheRunTicksAsksForNoSecondRun) {
    Model& m = model();
    // The box is unticked while the model says the check is on, so the run has to tick the box to
    // match.
    MW("Check_vipping").set_value(0);
    m.loading_in_progress = kFalse;
    m.ltb_check_off = kFalse;  // the model says on, the box says off
    int before = Recalculation_count();
    Run_design_calculation();
    // The run ticks the box to match the model, and that tick must not add a second counted run.
    EXPECT_EQ(MW("Check_vipping").value(), 1);
    EXPECT_EQ(Recalculation_count(), before + 1);
    EXPECT_EQ(m.ltb_check_off, kFalse);
    EXPECT_TRUE(Results_are_current());
}

TEST_F(Recalc, AFailedLoadReadingStopsTheRunAndShowsTheFaultyWindow) {
    platform::Form& q1 = platform::platform().form("frm_T_nyttelast");
    // Span 7 typed in the Q1 load window exceeds the two spans of the started beam.
    q1.ctl("TxtfeltN_j", 0).set_text("7");  // span 7 of a two-span beam
    int before = Recalculation_count();
    Run_design_calculation();
    EXPECT_EQ(Recalculation_count(), before);
    // The refused load window is shown so that the user can correct the row.
    EXPECT_TRUE(q1.visible());
    EXPECT_FALSE(Results_are_current());
    EXPECT_TRUE(MW("Picresult").surface().ops().empty());
    EXPECT_EQ(model().loading_in_progress, kFalse);
}

}  // namespace

namespace {

TEST_F(Recalc, ARefusedLoadCellLeavesTheResultsOutOfDate) {
    // Results_are_current turns false while input_error_pending is set and true again once the
    // flag is cleared, with no new run in between.
    ASSERT_TRUE(Results_are_current());
    model().input_error_pending = kTrue;  // as a refused cell of a load table leaves it
    EXPECT_FALSE(Results_are_current());
    model().input_error_pending = kFalse;
    EXPECT_TRUE(Results_are_current());
}

}  // namespace
