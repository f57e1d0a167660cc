// Tab and Shift+Tab from every control of every window that can take the focus end, in time,
// on a control that can take it; Shift+Tab lands on the tab stop before the control in the
// window's tab order (wrapping from the first stop to the last), also from a control outside
// the order, such as an option button or a picture that is no tab stop. The expected stops are
// read from the window's layout (tab indices and tab stops) after the window has been opened.
// In the tests' Qt mode every script is played through the Qt widgets as well, where the walk
// back once never ended.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/startup.h"
#include "platform/platform.h"
#include "runner/scenario.h"
#include "runner/session.h"
#include "support/deadline.h"

namespace {

using tovran::platform::Control;
using tovran::scenario::control_ref;

// A window and the lines of a script that open it from the start of the program.
struct Window {
    const char* name;
    const char* open;
};
const Window kWindows[] = {
    {"frm_Tovran_Main", ""},
    {"frm_T_egenlast", "click Cmdegenlast\n"},
    {"frm_T_nyttelast", "click Cmdnyttelast\n"},
    {"frm_T_nyttelast_2", "click Cmdnyttelast_2\n"},
    {"Frm_Tovran_fak_klass", "click mnuklasse\n"},
    {"frm_Tovran_klima", "click mnuklasse\nclick Frm_Tovran_fak_klass.Cmd_klima\n"},
    {"frm_Tovran_lastvarighet", "click mnuklasse\nclick Frm_Tovran_fak_klass.Cmd_lastvar\n"},
    {"frm_Tovran_Prop", "click Cmd_tverrsnitt\n"},
    {"frm_Tovran_vipp_input", "click Check_vipping\nclick Cmd_input_vipping\n"},
    {"frm_Tovran_vipp_le", "click Check_vipping\nclick Cmd_input_vipping\nclick frm_Tovran_vipp_input.Cmd_lef\n"},
    {"frm_Tovran_vipp", "click Check_vipping\nclick Cmd_vipp_text\n"},
    {"frm_Tovran_opplegg", "click Cmd_opplegg\n"},
    {"frm_T_comb1", "click Cmd_loadcomb2\n"},
    {"frm_T_comb2", "click Opt_loadcomb2\nclick Cmd_loadcomb2\n"},
    {"frm_T_grid_mom_Shear_disp_comb", "click Cmd_grid_krefter\n"},
    {"frm_Tovran_detailedresult", "click cmd_detres\n"},
    {"frm_Tovran_about", "click mnuabout\n"},
    // The set-up window shows other controls for each national choice.
    {"frm_Tovran_default", "click mnusetup\n"},
    {"frm_Tovran_default", "click mnusetup\nchoose frm_Tovran_default.Comb_country 0\n"},
    {"frm_Tovran_default", "click mnusetup\nchoose frm_Tovran_default.Comb_country 2\n"},
    {"frm_Tovran_default", "click mnusetup\nchoose frm_Tovran_default.Comb_country 3\n"},
    {"Frm_Tovran_loadcomb_ec",
     "click mnusetup\nchoose frm_Tovran_default.Comb_country 0\nclick frm_Tovran_default.Cmd_ok\nclick Cmd_610a_b\n"},
    {"Frm_Tovran_loadcomb_no",
     "click mnusetup\nchoose frm_Tovran_default.Comb_country 1\nclick frm_Tovran_default.Cmd_ok\nclick Cmd_610a_b\n"},
    {"frm_Tovran_loadcomb_sw",
     "click mnusetup\nchoose frm_Tovran_default.Comb_country 2\nclick frm_Tovran_default.Cmd_ok\nclick Cmd_610a_b\n"},
    {"frm_Tovran_cat_ec", "click mnusetup\nchoose frm_Tovran_default.Comb_country 0\nclick frm_Tovran_default.Cmd_psi0\n"},
    {"frm_Tovran_cat_no", "click mnusetup\nchoose frm_Tovran_default.Comb_country 1\nclick frm_Tovran_default.Cmd_psi0\n"},
    {"frm_Tovran_cat_sw", "click mnusetup\nchoose frm_Tovran_default.Comb_country 2\nclick frm_Tovran_default.Cmd_psi0\n"},
};

// A control of an opened window that can take the focus, as its layout places it.
struct Focusable {
    std::string ref;  // as a script names it
    int tab_index;
    std::size_t made;  // its place among the window's controls: equal tab indices go in this order
    bool tab_stop;
    std::string group;  // an option button's container: the options of one form a group
    bool chosen;        // an option button that is chosen
    auto place() const { return std::tie(tab_index, made); }
};

// Whether Tab and Shift+Tab stop at c: a tab stop, and of a group of options only the chosen one
// while that one is a stop.
bool Stops_at(const std::vector<Focusable>& controls, const Focusable& c) {
    if (!c.tab_stop) return false;
    if (c.group.empty() || c.chosen) return true;
    return std::none_of(controls.begin(), controls.end(), [&](const Focusable& o) {
        return o.group == c.group && o.chosen && o.tab_stop;
    });
}

// The controls of the window that can take the focus once `open` has run.
std::vector<Focusable> Focusable_controls(const Window& w) {
    std::istringstream script(w.open);
    const auto r = tovran::scenario::Run_headless(script, ".");
    std::vector<Focusable> out;
    EXPECT_EQ(r.status, 0) << r.error;
    const tovran::platform::Form* f = tovran::platform::platform().loaded_form(w.name);
    EXPECT_TRUE(f && f->visible()) << w.name << " did not open";
    if (r.status == 0 && f && f->visible()) {
        for (std::size_t i = 0; i < f->controls().size(); ++i) {
            const Control& c = *f->controls()[i];
            if (!c.can_focus()) continue;
            const bool option = c.kind() == tovran::platform::ControlKind::OptionButton;
            out.push_back({control_ref(&c), c.tab_index(), i, c.tab_stop(),
                           option ? "in " + control_ref(c.container()) : "", option && c.value() != 0});
        }
    }
    tovran::Reset_program();
    return out;
}

// Where Shift+Tab from `from` goes: the tab stop placed last before it, or, when none is placed
// before it, the last stop of the window; nowhere else when it is the only stop.
std::string Stop_before(const std::vector<Focusable>& controls, const Focusable& from) {
    const Focusable* before = nullptr;
    const Focusable* last = nullptr;
    for (const Focusable& c : controls) {
        if (!Stops_at(controls, c) || &c == &from) continue;
        if (!last || c.place() > last->place()) last = &c;
        if (c.place() < from.place() && (!before || c.place() > before->place())) before = &c;
    }
    return before ? before->ref : last ? last->ref : from.ref;
}

// Children started meanwhile (the Qt run of a script) are stopped by the system once they have
// spun for the budget, so that a walk that never ends does not outlive the test program, which
// the deadline ends; neither leaves a core file.
class ChildCpuBudget {
public:
    explicit ChildCpuBudget(rlim_t seconds) {
        getrlimit(RLIMIT_CPU, &cpu_);
        getrlimit(RLIMIT_CORE, &core_);
        rusage self{};
        getrusage(RUSAGE_SELF, &self);
        rlimit cpu = cpu_;
        cpu.rlim_cur = std::min<rlim_t>(static_cast<rlim_t>(self.ru_utime.tv_sec + self.ru_stime.tv_sec) + seconds,
                                        cpu_.rlim_max);
        setrlimit(RLIMIT_CPU, &cpu);
        rlimit core = core_;
        core.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &core);
    }
    ~ChildCpuBudget() {
        setrlimit(RLIMIT_CPU, &cpu_);
        setrlimit(RLIMIT_CORE, &core_);
    }
    ChildCpuBudget(const ChildCpuBudget&) = delete;
    ChildCpuBudget& operator=(const ChildCpuBudget&) = delete;

private:
    rlimit cpu_{}, core_{};
};

// Runs the script within the deadline; a run that has not ended by then fails the test program.
tovran::scenario::Result Run_in_time(const std::string& script, unsigned seconds) {
    ChildCpuBudget budget(seconds);
    tovran::testing_support::Deadline deadline(seconds, "a script of Tab and Shift+Tab keys to end");
    return tovran::scenario::Run_text(script);
}

// The focus each `print focus` line of the output names.
std::vector<std::string> Focus_lines(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("focus = ", 0) == 0) out.push_back(line.substr(8));
    return out;
}

TEST(TabWalk, TabAndShiftTabFromEveryControlOfEveryWindowEndOnAControlThatTakesTheFocus) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(std::string(w.name) + " opened by: " + w.open);
        const std::vector<Focusable> controls = Focusable_controls(w);
        ASSERT_FALSE(controls.empty());
        std::string script = w.open;
        for (const Focusable& c : controls)
            script += "focus " + c.ref + "\nkey " + c.ref + " Shift+Tab\nprint focus\nfocus " + c.ref + "\nkey " +
                      c.ref + " Tab\nprint focus\n";
        const auto r = Run_in_time(script, 300);
        ASSERT_EQ(r.status, 0) << r.error;
        const std::vector<std::string> landed = Focus_lines(r.output);
        ASSERT_EQ(landed.size(), 2 * controls.size()) << r.output;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE("from " + controls[i].ref);
            EXPECT_EQ(landed[2 * i], Stop_before(controls, controls[i])) << "Shift+Tab";
            // Tab goes where the field's own KeyPress sends it, or on along the tab order.
            EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                                    [&](const Focusable& c) { return c.ref == landed[2 * i + 1]; }))
                << "Tab lands on " << landed[2 * i + 1];
        }
    }
}

TEST(TabWalk, FromAClickedControlOutsideTheTabOrderTabAndShiftTabGoToTheStopsAroundIt) {
    // The combination option of the main window and the pictograms of the load tables are no tab
    // stops; a click gives them the focus all the same. The stops around them as read by hand
    // from the layouts (tab index, then the order the controls are made in for equal indices):
    // the option has tab index 57, the last stop before it is the button of Q2 at 55. Each
    // pictogram stands with the first cell of its own table (trapezoids from 20, moments from 70,
    // point loads from 90), so that Tab goes into that table and Shift+Tab to the field before
    // it: the last uniform q (19), the last trapezoidal x2 (69), the last moment x (87).
    const struct {
        const char* window;
        const char* open;
        const char* clicked;
        const char* before;
        const char* after;
    } cases[] = {
        {"frm_Tovran_Main", "", "Opt_loadcomb1", "Cmdnyttelast_2", nullptr},
        {"frm_T_egenlast", "click Cmdegenlast\n", "frm_T_egenlast.Pictrapes", "frm_T_egenlast.TxtQE_j(4)",
         "frm_T_egenlast.TxtfeltE_t(0)"},
        {"frm_T_nyttelast", "click Cmdnyttelast\n", "frm_T_nyttelast.Picpunkt", "frm_T_nyttelast.TxtdN(5)",
         "frm_T_nyttelast.TxtfeltN_p(0)"},
        {"frm_T_nyttelast_2", "click Cmdnyttelast_2\n", "frm_T_nyttelast_2.Picmom", "frm_T_nyttelast_2.TxtbN_2_t(9)",
         "frm_T_nyttelast_2.TxtfeltN_2_m(0)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.clicked);
        const std::vector<Focusable> controls = Focusable_controls({k.window, k.open});
        const auto from = std::find_if(controls.begin(), controls.end(),
                                       [&](const Focusable& c) { return c.ref == k.clicked; });
        ASSERT_NE(from, controls.end());
        ASSERT_FALSE(from->tab_stop);
        ASSERT_EQ(Stop_before(controls, *from), k.before);
        std::string script = std::string(k.open) + "click " + k.clicked + "\nprint focus\nkey " + k.clicked +
                             " Shift+Tab\nprint focus\n";
        std::string expected = "focus = " + std::string(k.clicked) + "\nfocus = " + k.before + "\n";
        if (k.after) {
            script += "click " + std::string(k.clicked) + "\nkey " + k.clicked + " Tab\nprint focus\n";
            expected += "focus = " + std::string(k.after) + "\n";
        }
        const auto r = Run_in_time(script, 120);
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output, expected);
    }
}

// The keyboard walks on through a window in the order its layout gives, to the stops it once
// never reached, and back the same way: from the last span field through the beam sketch to the
// support buttons, the load buttons and the self weight; into a pair of options at the chosen
// one, from both sides, so that Space there changes nothing.
TEST(TabWalk, TabAndShiftTabWalkTheseSequences) {
    const struct {
        const char* what;
        const char* open;  // leaves the focus on the first control of the walk
        const char* key;
        std::vector<const char*> walk;
    } cases[] = {
        {"main window, on from the span fields", "type Txtfelt(1) 5\n", "Tab",
         {"Txtfelt(1)", "Picfelt", "Cmd_start", "Cmd_end", "Cmdegenlast", "Cmdnyttelast", "Check_profilvekt",
          "Opt_610a", "Cmd_610a_b"}},
        {"main window, back to the span fields", "click Cmd_610a_b\nclick Frm_Tovran_loadcomb_ec.Cmd_ok\n",
         "Shift+Tab",
         {"Cmd_610a_b", "Opt_610a", "Check_profilvekt", "Cmdnyttelast", "Cmdegenlast", "Cmd_end", "Cmd_start",
          "Txtfelt(1)", "Txtfelt(0)", "Optfelt(1)", "txtid"}},
        {"main window, 6.10b chosen", "click Opt_610b\nclick Cmd_610a_b\nclick Frm_Tovran_loadcomb_ec.Cmd_ok\n",
         "Shift+Tab", {"Cmd_610a_b", "Opt_610b", "Check_profilvekt"}},
        {"main window, 6.10b chosen, forwards", "click Opt_610b\nfocus Check_profilvekt\n",
         "Tab", {"Check_profilvekt", "Opt_610b", "Cmd_610a_b"}},
        {"main window, three spans", "click Optfelt(2)\ntype Txtfelt(2) 4\n", "Tab",
         {"Txtfelt(2)", "Picfelt", "Cmd_start"}},
        {"main window, into the span count", "click txtid\n", "Tab", {"txtid", "Optfelt(1)", "Txtfelt(0)"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::string script = k.open;
        std::string expected = "focus = " + std::string(k.walk.front()) + "\n";
        script += "print focus\n";
        for (std::size_t i = 0; i + 1 < k.walk.size(); ++i) {
            script += "key " + std::string(k.walk[i]) + " " + k.key + "\nprint focus\n";
            expected += "focus = " + std::string(k.walk[i + 1]) + "\n";
        }
        const auto r = Run_in_time(script, 120);
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output, expected);
    }
}

}  // namespace
