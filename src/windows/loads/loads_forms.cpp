// The three load windows: their controls, layout, activation, OK and "Remove all loads".
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/program.h"
#include "windows/loads/load_fields.h"
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"
#include "windows/common/fields.h"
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
     "cmd_e_last_clear"},
    {kFormQ1,
     {{"Fra_jevn", {"TxtfeltN_j", "TxtQN_j"}, 2, 5},
      {"Fra_trap", {"TxtfeltN_t", "TxtQ1N_t", "TxtQ2N_t", "TxtaN_t", "TxtbN_t"}, 5, 10},
      {"Fra_punkt", {"TxtfeltN_p", "TxtpN", "TxtcN"}, 3, 10},
      {"Fra_mom", {"TxtfeltN_m", "TxtmN", "TxtdN"}, 3, 6}},
     "Cmdok_n",
     "cmd_n_last_clear"},
    {kFormQ2,
     {{"Fra_jevn", {"TxtfeltN_2_j", "TxtQN_2_j"}, 2, 5},
      {"Fra_trap", {"TxtfeltN_2_t", "TxtQ1N_2_t", "TxtQ2N_2_t", "TxtaN_2_t", "TxtbN_2_t"}, 5, 10},
      {"Fra_punkt", {"TxtfeltN_2_p", "TxtpN_2", "TxtcN_2"}, 3, 10},
      {"Fra_mom", {"TxtfeltN_2_m", "TxtmN_2", "TxtdN_2"}, 3, 6}},
     "Cmdok_n",
     "cmd_n_last_clear"},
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

// Creates the controls of the window of a load case, with the names of its case.
void create_controls(Form& f, int load_case) {
    const LoadWindowNames& n = kWindows[load_case];
    const char* pictures[4] = {nullptr, "Pictrapes", "Picpunkt", "Picmom"};
    for (int t = 0; t < 4; ++t) {
        const LoadTableNames& tab = n.tables[t];
        Control& frame = f.add(ControlKind::Frame, tab.frame);
        if (pictures[t]) {
            Control& pic = f.add(ControlKind::PictureBox, pictures[t], -1, &frame);
            pic.set_tab_stop(false);
            pic.set_back_color(platform::kColorWindow);
        }
        for (int c = 0; c < tab.column_count; ++c) {
            const Heading& h = kHeadings[t][c];
            Control& label = f.add(ControlKind::Label, h.name, -1, &frame);
            label.set_border(true);
            label.set_back_color(kColorMenu);
            label.set_caption(load_case == kCaseG ? h.g_caption : h.q_caption);
        }
        for (int r = 0; r < tab.rows; ++r)
            for (int c = 0; c < tab.column_count; ++c) {
                Control& cell = f.add(ControlKind::TextBox, tab.columns[c], r, &frame);
                cell.set_back_color(kFieldAccepted);
            }
    }
    f.add(ControlKind::CommandButton, n.ok).set_caption("OK");
    f.add(ControlKind::CommandButton, n.clear).set_caption("Remove all loads");
}

class FrmLoadWindow : public platform::FormWithUi<LoadWindowUi> {
public:
    explicit FrmLoadWindow(int load_case)
        : FormWithUi(kWindows[load_case].form,
                     [load_case](Form& f) {
                         create_controls(f, load_case);
                         return LoadWindowUi(f, kWindows[load_case]);
                     }),
          case_(load_case) {
        set_fixed_dialog(true);  // no close box: OK is the way out
        wire_handlers();
    }

    void Form_Load() override { layout(); }
    void Form_Activate() override;
    // The window has no close box: OK is the only way out. Closing it through the window
    // system must not unload it, for its tables are the only store of the entered loads.
    void Form_QueryClose() override {}

private:
    void wire_handlers();
    void layout();
    void ok_click();

    int case_;
};

void FrmLoadWindow::wire_handlers() {
    LoadWindowUi& u = ui();
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < u.cells(static_cast<LoadTable>(t)).column_count(); ++c)
            for (int r = 0; r < u.cells(static_cast<LoadTable>(t)).rows(); ++r)
                Wire_load_cell(u, case_, static_cast<LoadTable>(t), c, r);

    u.ok.on_click = [this] { ok_click(); };
    const int lc = case_;
    u.clear.on_click = [lc] {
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
void place_columns(const LoadWindowUi& u, LoadTable table, const ColumnPlace* places, float heading_top, float pitch,
                   float cell_height, float first_gap) {
    const LoadTableCells& cells = u.cells(table);
    const std::vector<Control*> headings = u.headings(table);
    for (int c = 0; c < cells.column_count(); ++c) {
        headings[static_cast<std::size_t>(c)]->move(places[c].left, heading_top, places[c].width, kHeadingHeight);
        for (int r = 0; r < cells.rows(); ++r)
            cells.cell(c, r).move(places[c].left,
                                  heading_top + kHeadingHeight + first_gap + pitch * static_cast<float>(r),
                                  places[c].width, cell_height);
    }
}

void FrmLoadWindow::layout() {
    LoadWindowUi& u = ui();
    const Form& main = main_window();
    const float W = 0.51f * main.width();
    const float H = 0.9f * main.height();
    move(main.left() + main.width() / 2 - W / 2, 0.08f * main.height(), W, H);

    // Uniform loads.
    Control& jevn = u.Fra_jevn;
    jevn.move(0.02f * W, 0.17f * H, 0.4f * W, 0.22f * H);
    place_columns(u, kTableUniform, kUniformColumns, 0.1f * jevn.height(), 300, kUniformCellHeight, 4);

    // Moments.
    Control& mom = u.Fra_mom;
    mom.move(0.55f * W, 0.022f * H, 0.4f * W, 0.37f * H);
    u.Picmom.move(0.06f * mom.width(), 0.06f * mom.height(), 0.85f * mom.width(), 0.2f * mom.height());
    place_columns(u, kTableMoment, kPointColumns, 0.28f * mom.height(), 355, kCellHeight, 0);

    // Trapezoidal loads.
    Control& trap = u.Fra_trap;
    trap.move(0.02f * W, 0.4f * H, 0.5f * W, 0.55f * H);
    u.Pictrapes.move(0.03f * trap.width(), 0.05f * trap.height(), 0.92f * trap.width(), 0.2f * trap.height());
    place_columns(u, kTableTrapezoid, kTrapezoidColumns, 0.27f * trap.height(), 355, kCellHeight, 0);
    if (case_ == kCaseG) u.Lblq2_t.set_width(855);

    // Point loads.
    Control& punkt = u.Fra_punkt;
    punkt.move(0.55f * W, 0.4f * H, 0.4f * W, 0.55f * H);
    u.Picpunkt.move(0.06f * punkt.width(), 0.05f * punkt.height(), 0.85f * punkt.width(), 0.2f * punkt.height());
    place_columns(u, kTablePoint, kPointColumns, 0.27f * punkt.height(), 355, kCellHeight, 0);

    // Buttons: "Remove all loads" beside OK.
    Control& ok = u.ok;
    ok.move(0.1f * W, 0.05f * H, kOkWidth, kButtonHeight);
    const float gap = case_ == kCaseQ1 ? 100.0f : 200.0f;
    u.clear.move(ok.left() + ok.width() + gap, ok.top(), ok.width(), kButtonHeight);

    for (Control* pic : {&u.Pictrapes, &u.Picpunkt, &u.Picmom}) Set_picture_scale(*pic, 0, 100, 100, 0);

    // Tab order: row by row through the uniform, trapezoidal, moment and point tables.
    const int first_index[4] = {10, 20, 90, 70};
    for (int t = 0; t < 4; ++t) {
        const LoadTableCells& cells = u.cells(static_cast<LoadTable>(t));
        for (int r = 0; r < cells.rows(); ++r)
            for (int c = 0; c < cells.column_count(); ++c)
                cells.cell(c, r).set_tab_index(first_index[t] + cells.column_count() * r + c);
    }
    u.clear.set_tab_index(120);
    ok.set_tab_index(121);
    // A pictogram, no stop itself but focused by a click, stands in the order just before the
    // first cell of its own table (made before the cells, it goes first at the same index): Tab
    // goes on into its table, Shift+Tab back to the field before the table.
    u.Pictrapes.set_tab_index(first_index[kTableTrapezoid]);
    u.Picpunkt.set_tab_index(first_index[kTablePoint]);
    u.Picmom.set_tab_index(first_index[kTableMoment]);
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
    LoadWindowUi& u = ui();
    for (Control* pic : {&u.Picmom, &u.Pictrapes, &u.Picpunkt}) pic->surface().cls();
    Draw_moment_load_icon(u.Picmom);
    Set_picture_scale(u.Picmom, 0, 100, 100, 0);
    Draw_trapezoid_load_icon(u.Pictrapes);
    Set_picture_scale(u.Pictrapes, 0, 100, 100, 0);
    Draw_point_load_icon(u.Picpunkt);
    Set_picture_scale(u.Picpunkt, 0, 100, 100, 0);
    // Opened by the user, the window has the keyboard in the span cell of the first uniform
    // load, the first field of its tab order, so that typing starts there.
    if (modal()) {
        Control& first = u.cell(kTableUniform, 0, 0);
        if (first.can_focus()) platform::platform().set_focus(&first);
    }
}

void FrmLoadWindow::ok_click() {
    Model& m = model();
    // A value typed without its span number would be lost by the compaction below.
    if (!Refuse_values_without_span(case_)) return;
    switch (case_) {
        case kCaseG: Compact_g_load_tables(); break;
        case kCaseQ1: Compact_q1_load_tables(); break;
        default: Compact_q2_load_tables(); break;
    }
    MainWindowUi& main = main_ui();
    // The G window clears the force diagram as well.
    if (case_ == kCaseG) main.Picresult.surface().cls();
    main.Picegenlast.surface().cls();
    main.Picnyttelast.surface().cls();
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

LoadWindowUi& Load_window_ui(int load_case) { return platform::ui_of<LoadWindowUi>(Load_window(load_case)); }

LoadWindowUi* Load_window_ui_if_registered(int load_case) {
    return platform::ui_of<LoadWindowUi>(platform::platform().form_if_registered(kWindows[load_case].form));
}

Control& Load_cell(int load_case, LoadTable table, int column, int row) {
    return Load_window_ui(load_case).cell(table, column, row);
}

Control& Load_diagram(int load_case) {
    MainWindowUi& main = main_ui();
    switch (load_case) {
        case kCaseG: return main.Picegenlast;
        case kCaseQ1: return main.Picnyttelast;
        case kCaseQ2: return main.Picnyttelast_2;
        default: throw std::out_of_range("no load case " + std::to_string(load_case));
    }
}

LoadTableCells::LoadTableCells(const Form& f, const LoadTableNames& names) : rows_(names.rows) {
    for (int c = 0; c < names.column_count; ++c) columns_.emplace_back(f, names.columns[c], 0, names.rows - 1);
}

const platform::ControlArray& LoadTableCells::column(int c) const {
    if (c < 0 || c >= column_count())
        throw std::out_of_range("no column " + std::to_string(c) + " in the table of " + columns_.front().name());
    return columns_[static_cast<std::size_t>(c)];
}

LoadWindowUi::LoadWindowUi(Form& f, const LoadWindowNames& names)
    : form(f),
      ok(f.ctl(names.ok)),
      clear(f.ctl(names.clear)),
      uniform(f, names.tables[kTableUniform]),
      trapezoid(f, names.tables[kTableTrapezoid]),
      point(f, names.tables[kTablePoint]),
      moment(f, names.tables[kTableMoment]) {}

const LoadTableCells& LoadWindowUi::cells(LoadTable t) const {
    switch (t) {
        case kTableUniform: return uniform;
        case kTableTrapezoid: return trapezoid;
        case kTablePoint: return point;
        case kTableMoment: return moment;
    }
    throw std::out_of_range("no load table " + std::to_string(static_cast<int>(t)));
}

Control& LoadWindowUi::frame(LoadTable t) const {
    switch (t) {
        case kTableUniform: return Fra_jevn;
        case kTableTrapezoid: return Fra_trap;
        case kTablePoint: return Fra_punkt;
        case kTableMoment: return Fra_mom;
    }
    throw std::out_of_range("no load table " + std::to_string(static_cast<int>(t)));
}

std::vector<Control*> LoadWindowUi::headings(LoadTable t) const {
    switch (t) {
        case kTableUniform: return {&Lblf_j, &Lblq_j};
        case kTableTrapezoid: return {&Lblf_t, &Lblq1_t, &Lblq2_t, &lbla1_t, &lblb1_t};
        case kTablePoint: return {&Lblf_p, &Lblp_p, &lblc_p};
        case kTableMoment: return {&Lblf_m, &Lblm_m, &Lbld_m};
    }
    throw std::out_of_range("no load table " + std::to_string(static_cast<int>(t)));
}

namespace {

// A cell of the load tables by what the user sees round it: the table's title, the row and the
// column's heading ("Point loads (kN, m), row 3, P").
std::string Load_cell_name(const Control& c) {
    const LoadWindowUi& w = platform::ui_of<LoadWindowUi>(*c.form());
    for (LoadTable t : {kTableUniform, kTableTrapezoid, kTablePoint, kTableMoment}) {
        const LoadTableCells& cells = w.cells(t);
        for (int column = 0; column < cells.column_count(); ++column)
            for (int row = 0; row < cells.rows(); ++row)
                if (&cells.cell(column, row) == &c)
                    return Caption_as_name(w.frame(t).caption()) + (Ui_norwegian() ? ", linje " : ", row ") +
                           std::to_string(row + 1) + ", " + Caption_as_name(w.headings(t)[column]->caption());
    }
    return {};
}

}  // namespace

void Register_load_forms() {
    auto& p = platform::platform();
    for (int lc = kCaseG; lc <= kCaseQ2; ++lc) Register_field_namer(kWindows[lc].form, Load_cell_name);
    for (int lc = kCaseG; lc <= kCaseQ2; ++lc)
        p.register_form(kWindows[lc].form, [lc] { return std::make_unique<FrmLoadWindow>(lc); });
}

}  // namespace tovran
