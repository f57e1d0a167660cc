// The three load windows: their controls, layout, activation, OK and "Remove all loads".
#include <memory>

#include "model/program.h"
#include "windows/loads/load_fields.h"
#include "windows/loads/loads.h"
#include "windows/main/fields.h"
#include "windows/main/main_window.h"
#include "model/model.h"

namespace tovran {

using platform::Control;
using platform::ControlKind;
using platform::Form;

namespace {

constexpr platform::Color kColorMenu = 0x80000004;  // system menu colour of the headings

constexpr LoadWindowNames kWindows[3] = {
    {kFormG,
     {{"Fra_jevn", {"TxtfeltE_j", "TxtQE_j"}, 2, 5},
      {"Fra_trap", {"TxtfeltE_t", "TxtQ1E_t", "TxtQ2E_t", "TxtaE_t", "TxtbE_t"}, 5, 10},
      {"Fra_punkt", {"TxtfeltE_p", "TxtpE", "TxtcE"}, 3, 10},
      {"Fra_mom", {"TxtfeltE_m", "TxtmE", "TxtdE"}, 3, 6}},
     "Cmdok_e",
     "cmd_e_last_clear",
     "Picegenlast"},
    {kFormQ1,
     {{"Fra_jevn", {"TxtfeltN_j", "TxtQN_j"}, 2, 5},
      {"Fra_trap", {"TxtfeltN_t", "TxtQ1N_t", "TxtQ2N_t", "TxtaN_t", "TxtbN_t"}, 5, 10},
      {"Fra_punkt", {"TxtfeltN_p", "TxtpN", "TxtcN"}, 3, 10},
      {"Fra_mom", {"TxtfeltN_m", "TxtmN", "TxtdN"}, 3, 6}},
     "Cmdok_n",
     "cmd_n_last_clear",
     "Picnyttelast"},
    {kFormQ2,
     {{"Fra_jevn", {"TxtfeltN_2_j", "TxtQN_2_j"}, 2, 5},
      {"Fra_trap", {"TxtfeltN_2_t", "TxtQ1N_2_t", "TxtQ2N_2_t", "TxtaN_2_t", "TxtbN_2_t"}, 5, 10},
      {"Fra_punkt", {"TxtfeltN_2_p", "TxtpN_2", "TxtcN_2"}, 3, 10},
      {"Fra_mom", {"TxtfeltN_2_m", "TxtmN_2", "TxtdN_2"}, 3, 6}},
     "Cmdok_n",
     "cmd_n_last_clear",
     "Picnyttelast_2"},
};

// The windows' tables have the rows and columns of the load tables the checks read.
constexpr bool tables_match_the_checks() {
    for (const LoadWindowNames& w : kWindows)
        for (int t = 0; t < kLoadTableCount; ++t)
            if (w.tables[t].rows != kLoadTableRows[t] || w.tables[t].column_count != kLoadTableColumns[t]) return false;
    return true;
}
static_assert(tables_match_the_checks());

// Column headings of each table (the span heading first); the G window differs from the
// variable-load windows in its blanks.
struct Heading {
    const char* name;
    const char* g_caption;
    const char* q_caption;
};
const Heading kHeadings[4][5] = {
    {{"Lblf_j", "", ""}, {"Lblq_j", "q ", " q"}},
    {{"Lblf_t", "", ""}, {"Lblq1_t", "q1", "q1"}, {"Lblq2_t", "q2", "q2"}, {"lbla1_t", " x1", " x1"},
     {"lblb1_t", "x2", " x2"}},
    {{"Lblf_p", "", ""}, {"Lblp_p", " P", " P "}, {"lblc_p", " x ", " x"}},
    {{"Lblf_m", "", ""}, {"Lblm_m", " M ", " M"}, {"Lbld_m", " x ", " x"}},
};

// Column lefts and widths inside the frames, twips.
struct ColumnPlace {
    float left, width;
};
const ColumnPlace kUniformColumns[2] = {{120, 855}, {960, 1935}};
const ColumnPlace kTrapezoidColumns[5] = {{120, 735}, {840, 735}, {1560, 735}, {2280, 735}, {3000, 735}};
const ColumnPlace kPointColumns[3] = {{240, 855}, {1080, 855}, {1920, 975}};

constexpr float kCellHeight = 375;
constexpr float kUniformCellHeight = 322;
constexpr float kHeadingHeight = 360;
constexpr float kButtonHeight = 495;
constexpr float kOkWidth = 855;

class FrmLoadWindow : public Form {
public:
    explicit FrmLoadWindow(int load_case) : Form(kWindows[load_case].form), case_(load_case) {
        set_fixed_dialog(true);  // no close box: OK is the way out
        create_controls();
    }

    void Form_Load() override { layout(); }
    void Form_Activate() override;
    // The window has no close box: OK is the only way out. Closing it through the window
    // system must not unload it, for its tables are the only store of the entered loads.
    void Form_QueryClose() override {}

private:
    const LoadWindowNames& names() const { return kWindows[case_]; }
    void create_controls();
    void layout();
    void ok_click();

    int case_;
};

void FrmLoadWindow::create_controls() {
    const LoadWindowNames& n = names();
    const char* pictures[4] = {nullptr, "Pictrapes", "Picpunkt", "Picmom"};
    for (int t = 0; t < 4; ++t) {
        const LoadTableNames& tab = n.tables[t];
        Control& frame = add(ControlKind::Frame, tab.frame);
        if (pictures[t]) {
            Control& pic = add(ControlKind::PictureBox, pictures[t], -1, &frame);
            pic.set_tab_stop(false);
            pic.set_back_color(platform::kColorWindow);
        }
        for (int c = 0; c < tab.column_count; ++c) {
            const Heading& h = kHeadings[t][c];
            Control& label = add(ControlKind::Label, h.name, -1, &frame);
            label.set_border(true);
            label.set_back_color(kColorMenu);
            label.set_caption(case_ == kCaseG ? h.g_caption : h.q_caption);
        }
        for (int r = 0; r < tab.rows; ++r)
            for (int c = 0; c < tab.column_count; ++c) {
                Control& cell = add(ControlKind::TextBox, tab.columns[c], r, &frame);
                cell.set_back_color(kFieldAccepted);
            }
    }
    add(ControlKind::CommandButton, n.ok).set_caption("OK");
    add(ControlKind::CommandButton, n.clear).set_caption("Remove all loads");

    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < n.tables[t].column_count; ++c)
            for (int r = 0; r < n.tables[t].rows; ++r) Wire_load_cell(*this, case_, static_cast<LoadTable>(t), c, r);

    ctl(n.ok).on_click = [this] { ok_click(); };
    const int lc = case_;
    ctl(n.clear).on_click = [lc] {
        if (lc == kCaseG)
            Clear_g_loads();
        else if (lc == kCaseQ1)
            Clear_q1_loads();
        else
            Clear_q2_loads();
    };
}

// Places the columns of one table under their headings; cell row i stands `pitch` x i below
// the heading.
void place_columns(Form& f, const LoadTableNames& tab, int table, const ColumnPlace* places, float heading_top,
                   float pitch, float cell_height, float first_gap) {
    for (int c = 0; c < tab.column_count; ++c) {
        Control& h = f.ctl(kHeadings[table][c].name);
        h.move(places[c].left, heading_top, places[c].width, kHeadingHeight);
        for (int r = 0; r < tab.rows; ++r)
            f.ctl(tab.columns[c], r)
                .move(places[c].left, heading_top + kHeadingHeight + first_gap + pitch * static_cast<float>(r),
                      places[c].width, cell_height);
    }
}

void FrmLoadWindow::layout() {
    const LoadWindowNames& n = names();
    const Form& main = main_window();
    const float W = 0.51f * main.width();
    const float H = 0.9f * main.height();
    move(main.left() + main.width() / 2 - W / 2, 0.08f * main.height(), W, H);

    // Uniform loads.
    Control& jevn = ctl("Fra_jevn");
    jevn.move(0.02f * W, 0.17f * H, 0.4f * W, 0.22f * H);
    place_columns(*this, n.tables[kTableUniform], kTableUniform, kUniformColumns, 0.1f * jevn.height(), 300,
                  kUniformCellHeight, 4);

    // Moments.
    Control& mom = ctl("Fra_mom");
    mom.move(0.55f * W, 0.022f * H, 0.4f * W, 0.37f * H);
    ctl("Picmom").move(0.06f * mom.width(), 0.06f * mom.height(), 0.85f * mom.width(), 0.2f * mom.height());
    place_columns(*this, n.tables[kTableMoment], kTableMoment, kPointColumns, 0.28f * mom.height(), 355, kCellHeight,
                  0);

    // Trapezoidal loads.
    Control& trap = ctl("Fra_trap");
    trap.move(0.02f * W, 0.4f * H, 0.5f * W, 0.55f * H);
    ctl("Pictrapes").move(0.03f * trap.width(), 0.05f * trap.height(), 0.92f * trap.width(), 0.2f * trap.height());
    place_columns(*this, n.tables[kTableTrapezoid], kTableTrapezoid, kTrapezoidColumns, 0.27f * trap.height(), 355,
                  kCellHeight, 0);
    if (case_ == kCaseG) ctl("Lblq2_t").set_width(855);

    // Point loads.
    Control& punkt = ctl("Fra_punkt");
    punkt.move(0.55f * W, 0.4f * H, 0.4f * W, 0.55f * H);
    ctl("Picpunkt").move(0.06f * punkt.width(), 0.05f * punkt.height(), 0.85f * punkt.width(),
                         0.2f * punkt.height());
    place_columns(*this, n.tables[kTablePoint], kTablePoint, kPointColumns, 0.27f * punkt.height(), 355, kCellHeight,
                  0);

    // Buttons: "Remove all loads" beside OK.
    Control& ok = ctl(n.ok);
    ok.move(0.1f * W, 0.05f * H, kOkWidth, kButtonHeight);
    const float gap = case_ == kCaseQ1 ? 100.0f : 200.0f;
    ctl(n.clear).move(ok.left() + ok.width() + gap, ok.top(), ok.width(), kButtonHeight);

    for (const char* pic : {"Pictrapes", "Picpunkt", "Picmom"}) Set_picture_scale(ctl(pic), 0, 100, 100, 0);

    // Tab order: row by row through the uniform, trapezoidal, moment and point tables.
    const int first_index[4] = {10, 20, 90, 70};
    for (int t = 0; t < 4; ++t) {
        const LoadTableNames& tab = n.tables[t];
        for (int r = 0; r < tab.rows; ++r)
            for (int c = 0; c < tab.column_count; ++c)
                ctl(tab.columns[c], r).set_tab_index(first_index[t] + tab.column_count * r + c);
    }
    ctl(n.clear).set_tab_index(120);
    ok.set_tab_index(121);
}

void FrmLoadWindow::Form_Activate() {
    const bool english = model().ui_language == Language::English;
    switch (case_) {
        case kCaseG: english ? Set_g_load_captions_eng() : Set_g_load_captions_nor(); break;
        case kCaseQ1: english ? Set_q1_load_captions_eng() : Set_q1_load_captions_nor(); break;
        default: english ? Set_q2_load_captions_eng() : Set_q2_load_captions_nor(); break;
    }
    // Each activation draws the pictograms afresh: the old drawing goes first, or the labels
    // would be painted over themselves and grow bolder with every opening.
    for (const char* pic : {"Picmom", "Pictrapes", "Picpunkt"}) ctl(pic).surface().cls();
    Draw_moment_load_icon(ctl("Picmom"));
    Set_picture_scale(ctl("Picmom"), 0, 100, 100, 0);
    Draw_trapezoid_load_icon(ctl("Pictrapes"));
    Set_picture_scale(ctl("Pictrapes"), 0, 100, 100, 0);
    Draw_point_load_icon(ctl("Picpunkt"));
    Set_picture_scale(ctl("Picpunkt"), 0, 100, 100, 0);
}

void FrmLoadWindow::ok_click() {
    Model& m = model();
    switch (case_) {
        case kCaseG: Compact_g_load_tables(); break;
        case kCaseQ1: Compact_q1_load_tables(); break;
        default: Compact_q2_load_tables(); break;
    }
    Form& main = main_window();
    // The G window clears the force diagram as well.
    for (const char* pic : {"Picresult", "Picegenlast", "Picnyttelast"}) {
        if (case_ != kCaseG && std::string(pic) == "Picresult") continue;
        if (Control* c = main.find(pic)) c->surface().cls();
    }
    m.partial_overlap_found = kFalse;
    m.uniform_duplicate_found = kFalse;

    const bool passed = Read_all_loads();
    // The window stays open only for a fault in its own tables. A fault in another load case
    // closes it without recalculating; the reading has brought up the failing window with its
    // cell marked, so the user edits there instead of being held here.
    if (!passed && m.failed_load_case == case_) {
        if (!visible()) show(false);
        return;
    }
    hide();
    if (!passed) {
        Form& failing = Load_window(m.failed_load_case);
        if (!failing.visible()) failing.show(false);
        return;
    }
    if (m.loading_in_progress == kFalse && m.input_error_pending == kFalse) Run_design_calculation();
}

}  // namespace

const LoadWindowNames& Load_window_names(int load_case) { return kWindows[load_case]; }

Form& Load_window(int load_case) { return platform::platform().form(kWindows[load_case].form); }

Control& Load_cell(int load_case, LoadTable table, int column, int row) {
    return Load_window(load_case).ctl(kWindows[load_case].tables[table].columns[column], row);
}

void Register_load_forms() {
    auto& p = platform::platform();
    for (int lc = kCaseG; lc <= kCaseQ2; ++lc)
        p.register_form(kWindows[lc].form, [lc] { return std::make_unique<FrmLoadWindow>(lc); });
}

}  // namespace tovran
