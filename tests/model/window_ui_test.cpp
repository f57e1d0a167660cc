// The windows' structs of controls: every window of the program resolves its controls when it
// is built, a window that lacks one fails there with the control's name, and the control
// arrays index as the windows index them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/platform.h"
#include "platform/window_ui.h"
#include "support/started_program.h"
#include "windows/annex/setup_window.h"
#include "windows/design/design_forms.h"
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"
#include "windows/results/combination_pictures.h"
#include "windows/results/detailed_results.h"
#include "windows/results/result_grid.h"

namespace tovran {
namespace {

using platform::Control;
using platform::Form;

// A window with a struct of controls: resolving the struct afresh on a window, and whether a
// window holds one of its own.
struct UiWindow {
    // The window's form name, the key that ui_window_named searches by.
    const char* window;
    // Builds a fresh struct on the given form and throws it away at once; only whether its
    // constructor throws, and with what message, matters here.
    std::function<void(Form&)> resolve;
    // Asks the platform, through ui_of, whether a struct of this type is already attached to the
    // form.
    std::function<bool(Form&)> holds;
};

// The struct type is fixed at compile time, so neither lambda needs to capture anything.
template <class Ui>
UiWindow ui_window(const char* window) {
    return {window, [](Form& f) { Ui ui(f); }, [](Form& f) { return platform::ui_of<Ui>(&f) != nullptr; }};
}

// A load window resolves its struct with the names of its own load case.
UiWindow load_window(int load_case) {
    // The window name comes from the case's own names, and resolve captures load_case so that it
    // builds with that case's names; holds checks only for a LoadWindowUi, whatever its case.
    return {Load_window_names(load_case).form, [load_case](Form& f) { LoadWindowUi ui(f, Load_window_names(load_case)); },
            [](Form& f) { return platform::ui_of<LoadWindowUi>(&f) != nullptr; }};
}

// Built once on the first call and shared by every test. The three load windows are listed here
// too, so cases that name frm_T_egenlast or the two frm_T_nyttelast windows can find them.
const std::vector<UiWindow>& ui_windows() {
    static const std::vector<UiWindow> windows = {
        ui_window<MainWindowUi>("frm_Tovran_Main"),
        ui_window<ClassesWindowUi>("Frm_Tovran_fak_klass"),
        ui_window<SectionPropertiesUi>("frm_Tovran_Prop"),
        ui_window<BucklingInputUi>("frm_Tovran_vipp_input"),
        ui_window<BucklingDefinitionUi>("frm_Tovran_vipp_le"),
        ui_window<SingleCombinationUi>("frm_T_comb1"),
        ui_window<PatternCombinationUi>("frm_T_comb2"),
        ui_window<ResultGridUi>("frm_T_grid_mom_Shear_disp_comb"),
        ui_window<DetailedResultsUi>("frm_Tovran_detailedresult"),
        ui_window<SetupWindowUi>("frm_Tovran_default"),
        load_window(kCaseG),
        load_window(kCaseQ1),
        load_window(kCaseQ2),
    };
    return windows;
}

// A linear search by name; a window missing from the list throws logic_error, so a case for an
// unlisted window fails loudly instead of being skipped.
const UiWindow& ui_window_named(const std::string& name) {
    for (const UiWindow& w : ui_windows())
        if (name == w.window) return w;
    throw std::logic_error("no struct of controls listed for " + name);
}

// Set to -2 so it cannot clash with -1, which the cases below pass for controls that are not array
// elements.
constexpr int kEveryElement = -2;

// A copy of a window's controls (names, kinds, indices, containers) without the control `name`
// (with index, or every element when index is kEveryElement).
std::unique_ptr<Form> copy_without(const Form& from, const std::string& name, int index) {
    // The copy takes the original form's name, so the messages name the real window.
    auto to = std::make_unique<Form>(from.name());
    // Maps each original control to its copy, so that a copied child can be put into the copy of
    // its container.
    std::map<const Control*, Control*> copies;
    // A control whose container was skipped, or has not been copied yet, is added with no
    // container at all.
    for (const auto& c : from.controls()) {
        // With the name "", as in the full copy below, this rule skips only a control whose name
        // is empty.
        if (c->name() == name && (index == kEveryElement || c->index() == index)) continue;
        auto container = copies.find(c->container());
        copies[c.get()] = &to->add(c->kind(), c->name(), c->index(),
                                   container == copies.end() ? nullptr : container->second);
    }
    return to;
}

using WindowUi = testing_support::StartedProgram;

// Every registered window must build without throwing; then each listed window must already hold
// its own struct, and a second struct must still resolve on the same form.
TEST_F(WindowUi, EveryWindowOfTheProgramBuildsItsControls) {
    auto& p = platform::platform();
    for (const std::string& name : p.registered_forms()) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(p.form(name));
    }
    for (const UiWindow& w : ui_windows()) {
        SCOPED_TRACE(w.window);
        Form& f = p.form(w.window);
        EXPECT_TRUE(w.holds(f));
        EXPECT_NO_THROW(w.resolve(f));
    }
    // The members are the controls the platform finds by the same names.
    MainWindowUi& ui = main_ui();
    // Equal addresses show that the members refer to the platform's own controls. The subscripts
    // use the window's indices: mnufileitem[1] is the element with index 1.
    EXPECT_EQ(&ui.Txt_b1, main_window().find("Txt_b1"));
    EXPECT_EQ(&ui.Txtfelt[4], main_window().find("Txtfelt", 4));
    EXPECT_EQ(&ui.mnufileitem[1], main_window().find("mnufileitem", 1));
    EXPECT_EQ(&classes_window_ui().Opt_klimaklasse[2], p.form("Frm_Tovran_fak_klass").find("Opt_klimaklasse", 2));
}

// Each case takes a copy of a real window that lacks one control and checks that building the
// struct fails with out_of_range, whose message names the window and the control.
TEST_F(WindowUi, AMissingControlFailsTheStructWithItsName) {
    struct Case {
        const char* window;
        const char* control;
        int index;
        const char* message;
    };
    // An index of -1 removes a plain control, and the message then carries no index. kEveryElement
    // removes a whole array, and the message names element 0. Any other index removes only that
    // element, so Lbl_opp_nr_val(5) is named.
    const Case cases[] = {
        {"frm_Tovran_Main", "Txt_b1", -1, "no control Txt_b1 on frm_Tovran_Main"},
        {"frm_Tovran_Main", "test", -1, "no control test on frm_Tovran_Main"},
        {"frm_Tovran_Main", "Txtfelt", kEveryElement, "no control Txtfelt(0) on frm_Tovran_Main"},
        {"frm_Tovran_Main", "Lbl_opp_nr_val", 5, "no control Lbl_opp_nr_val(5) on frm_Tovran_Main"},
        {"frm_Tovran_Main", "mnufileitem", 1, "no control mnufileitem(1) on frm_Tovran_Main"},
        {"Frm_Tovran_fak_klass", "Txt_ksy", -1, "no control Txt_ksy on Frm_Tovran_fak_klass"},
        {"frm_Tovran_Prop", "Lbl_azz_val", 4, "no control Lbl_azz_val(4) on frm_Tovran_Prop"},
        {"frm_Tovran_vipp_input", "Opt_angrepspunkt", 1, "no control Opt_angrepspunkt(1) on frm_Tovran_vipp_input"},
        {"frm_Tovran_vipp_le", "Pic_le_nor", -1, "no control Pic_le_nor on frm_Tovran_vipp_le"},
        {"frm_Tovran_default", "Txt_kcr_user", -1, "no control Txt_kcr_user on frm_Tovran_default"},
        {"frm_T_comb1", "Cmdok", -1, "no control Cmdok on frm_T_comb1"},
        {"frm_T_egenlast", "Lblq2_t", -1, "no control Lblq2_t on frm_T_egenlast"},
        {"frm_T_egenlast", "TxtQE_j", 4, "no control TxtQE_j(4) on frm_T_egenlast"},
        {"frm_T_egenlast", "cmd_e_last_clear", -1, "no control cmd_e_last_clear on frm_T_egenlast"},
        {"frm_T_nyttelast", "Cmdok_n", -1, "no control Cmdok_n on frm_T_nyttelast"},
        {"frm_T_nyttelast", "TxtbN_t", 9, "no control TxtbN_t(9) on frm_T_nyttelast"},
        {"frm_T_nyttelast_2", "TxtdN_2", kEveryElement, "no control TxtdN_2(0) on frm_T_nyttelast_2"},
        {"frm_T_nyttelast_2", "Picpunkt", -1, "no control Picpunkt on frm_T_nyttelast_2"},
    };
    auto& p = platform::platform();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " without " + k.control);
        const UiWindow& w = ui_window_named(k.window);
        const Form& original = p.form(k.window);
        // The full copy resolves: only the missing control fails.
        EXPECT_NO_THROW(w.resolve(*copy_without(original, "", -1)));
        auto lacking = copy_without(original, k.control, k.index);
        // Any exception other than out_of_range escapes this catch and fails the test; no
        // exception at all reaches ADD_FAILURE.
        try {
            w.resolve(*lacking);
            ADD_FAILURE() << "the struct was built without " << k.control;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
    }
}

// Every cell of every table, and both buttons, of each load window are the controls of its own
// case's names; the names of another case do not build on it.
TEST_F(WindowUi, EachLoadWindowResolvesTheNamesOfItsOwnCase) {
    // One pass for each of the three load cases, each with its own window, names and struct.
    for (int lc : {kCaseG, kCaseQ1, kCaseQ2}) {
        const LoadWindowNames& names = Load_window_names(lc);
        SCOPED_TRACE(names.form);
        const Form& f = Load_window(lc);
        const LoadWindowUi& ui = Load_window_ui(lc);
        EXPECT_EQ(&ui.form, &f);
        EXPECT_EQ(&ui.ok, f.find(names.ok));
        EXPECT_EQ(&ui.clear, f.find(names.clear));
        for (int t = 0; t < kLoadTableCount; ++t) {
            const LoadTableNames& table = names.tables[t];
            const LoadTableCells& cells = ui.cells(static_cast<LoadTable>(t));
            // These are ASSERTs so that a table of the wrong shape stops before the cell loop
            // indexes past it.
            ASSERT_EQ(cells.column_count(), kLoadTableColumns[t]);
            ASSERT_EQ(cells.rows(), kLoadTableRows[t]);
            EXPECT_EQ(&ui.frame(static_cast<LoadTable>(t)), f.find(table.frame));
            EXPECT_EQ(ui.headings(static_cast<LoadTable>(t)).size(), static_cast<std::size_t>(kLoadTableColumns[t]));
            for (int c = 0; c < table.column_count; ++c)
                for (int r = 0; r < table.rows; ++r) {
                    // The loop runs over the counts held in the names. ASSERT_NE stops at a
                    // control the window lacks, so nothing is compared with a null pointer.
                    const Control* cell = f.find(table.columns[c], r);
                    ASSERT_NE(cell, nullptr) << table.columns[c] << "(" << r << ")";
                    EXPECT_EQ(&cells.cell(c, r), cell) << table.columns[c] << "(" << r << ")";
                }
            // One column or one row past the last must throw rather than return a neighbouring
            // cell.
            EXPECT_THROW(cells.cell(kLoadTableColumns[t], 0), std::out_of_range);
            EXPECT_THROW(cells.cell(0, kLoadTableRows[t]), std::out_of_range);
        }
    }
    // Each case's diagram is a picture on the main window, not on the load window itself.
    EXPECT_EQ(&Load_diagram(kCaseG), &main_ui().Picegenlast);
    EXPECT_EQ(&Load_diagram(kCaseQ1), &main_ui().Picnyttelast);
    EXPECT_EQ(&Load_diagram(kCaseQ2), &main_ui().Picnyttelast_2);

    struct Crossed {
        int window, names;
        const char* message;
    };
    // Building with another case's names must fail. The message names a control from the foreign
    // names that is missing on this window: a button in the first two cases, a table cell in the
    // third.
    for (const Crossed& k : {Crossed{kCaseQ1, kCaseG, "no control Cmdok_e on frm_T_nyttelast"},
                             Crossed{kCaseG, kCaseQ2, "no control Cmdok_n on frm_T_egenlast"},
                             Crossed{kCaseQ2, kCaseQ1, "no control TxtfeltN_j(0) on frm_T_nyttelast_2"}}) {
        try {
            LoadWindowUi ui(Load_window(k.window), Load_window_names(k.names));
            ADD_FAILURE() << "the names of case " << k.names << " built on the window of case " << k.window;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
    }
}

// mnufileitem runs from 1 to 3, so its size is 3 and it iterates in index order. Indices 0 and 4,
// just outside the range, throw with the same message as a missing control. Txt_kc90 starts at 0,
// so its sixth element is [5].
TEST_F(WindowUi, ControlArraysIndexAsTheWindowDoes) {
    const platform::ControlArray& items = main_ui().mnufileitem;
    EXPECT_EQ(items.lower(), 1);
    EXPECT_EQ(items.upper(), 3);
    EXPECT_EQ(items.size(), 3);
    std::vector<int> indices;
    for (const Control& c : items) indices.push_back(c.index());
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 3}));
    for (int outside : {0, 4}) {
        try {
            items[outside];
            ADD_FAILURE() << "element " << outside << " was found";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()),
                      "no control mnufileitem(" + std::to_string(outside) + ") on frm_Tovran_Main");
        }
    }
    const platform::ControlArray& supports = main_ui().Txt_kc90;
    EXPECT_EQ(supports.lower(), 0);
    EXPECT_EQ(supports.size(), 6);
    EXPECT_EQ(&supports[5], main_window().find("Txt_kc90", 5));
}

// Swaps the model's main form for an empty form that has the same name, so main_ui cannot resolve
// any control and must throw a logic_error that names the window.
TEST_F(WindowUi, AMainWindowBuiltWithoutItsControlsIsReportedByName) {
    Form plain("frm_Tovran_Main");
    Form* real = model().main_form;
    model().main_form = &plain;
    try {
        main_ui();
        ADD_FAILURE() << "a plain window gave the main window's controls";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("frm_Tovran_Main"), std::string::npos) << e.what();
    }
    // Puts the real form back, so later code using the model sees the real main window again.
    model().main_form = real;
}

}  // namespace
}  // namespace tovran
