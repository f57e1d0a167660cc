// Reading the load tables of the three load windows into the load arrays of the model, with
// the checks of every row as it is read.
#include <cmath>
#include <functional>
#include <initializer_list>

#include "calc/analysis/stations.h"
#include "windows/loads/load_fields.h"
#include "windows/loads/loads.h"
#include "model/errors.h"
#include "windows/main/fields.h"
#include "windows/main/main_window.h"
#include "model/messages.h"

namespace tovran {

using platform::Control;
using platform::Form;

namespace {

// Limits of the checks, single precision as the values are stored.
constexpr float kZeroLoad = 0.0001f;     // a load value below this is no load
constexpr float kMinLength = 0.0001f;    // shortest trapezoidal load
constexpr float kSupportZone = 0.001f;   // a point load this close to a support stands on it

Control* main_control(const char* name) { return main_window().find(name); }

void show_rule_message(int number) {
    const Model& m = model();
    if (m.ui_language == "Eng")
        Show_message_eng(static_cast<std::int16_t>(number));
    else if (m.ui_language == "Nor")
        Show_message_nor(static_cast<std::int16_t>(number));
}

// How a fault marks a cell: green back colour, the focus, or both.
struct Mark {
    Control* cell;
    bool green;
    bool focus;
};

// Reports the fault that ends a reading: the pending error, the window of the load case made
// visible (not modal), the marks and the message.
void report_fault(int load_case, std::initializer_list<Mark> marks, const std::function<void()>& message) {
    Model& m = model();
    m.input_error_pending = kTrue;
    m.failed_load_case = static_cast<std::int16_t>(load_case);
    Form& w = Load_window(load_case);
    if (!w.visible()) w.show(false);
    for (const Mark& mk : marks)
        if (mk.green) mk.cell->set_back_color(kFieldFocus);
    for (const Mark& mk : marks)
        if (mk.focus && mk.cell->can_focus()) platform::platform().set_focus(mk.cell);
    message();
}

bool free_end(int node) {
    const Model& m = model();
    return node >= 1 && node <= 6 && m.support_code[static_cast<std::size_t>(node)] == "F";
}
bool fixed_end(int node) {
    const Model& m = model();
    return node >= 1 && node <= 6 && m.support_code[static_cast<std::size_t>(node)] == "I";
}

// One table of one load case being read.
class TableReader {
public:
    TableReader(int load_case, LoadTable table)
        : load_case_(load_case),
          window_(Load_window(load_case)),
          names_(Load_window_names(load_case).tables[table]) {}

    int rows() const { return names_.rows; }
    Control& cell(int column, int row) { return window_.ctl(names_.columns[column], row); }
    bool empty(int row) { return cell(0, row).text().empty(); }
    // The span cell of load k (its table row, gaps above it included).
    Control& span_of_load(int k) { return cell(0, row_of_[static_cast<std::size_t>(k)]); }

    // An empty row is no load; its other cells are emptied.
    void blank_row(int row, bool whiten) {
        for (int c = 1; c < names_.column_count; ++c) {
            cell(c, row).set_text("");
            if (whiten) cell(c, row).set_back_color(kFieldAccepted);
        }
    }

    // Reads table row `row` as load k: the span number and the value columns in order.
    // A span cell that names no whole span number from 1 on, or a cell that is no number,
    // ends the reading at that cell.
    bool read(int row, int k, std::int16_t& span, float* values) {
        row_of_[static_cast<std::size_t>(k)] = row;
        Control& sc = cell(0, row);
        float v = 0;
        if (sc.text().find_first_not_of(' ') == std::string::npos) return refuse_span(sc);
        if (!parse(sc, v)) return false;
        if (!(v >= 1.0f) || std::floor(v) != v) return refuse_span(sc);
        span = v > 32767.0f ? std::int16_t{32767} : static_cast<std::int16_t>(v);
        for (int c = 1; c < names_.column_count; ++c)
            if (!parse(cell(c, row), values[c - 1])) return false;
        return true;
    }

    // Runs one rule of the table: a fault is reported with its marks and message; a pass
    // turns the given cell white.
    bool rule(bool fault, int message, std::initializer_list<Mark> marks, Control* white_on_pass) {
        if (fault) {
            report_fault(load_case_, marks, [message] { show_rule_message(message); });
            return false;
        }
        if (white_on_pass) white_on_pass->set_back_color(kFieldAccepted);
        return true;
    }

private:
    bool parse(Control& c, float& v) {
        try {
            v = Parse_number_copy(c.text());
            return true;
        } catch (const RuntimeError& e) {
            const int number = e.number();
            report_fault(load_case_, {{&c, true, true}}, [number] { Show_load_cell_error(number); });
        }
        return false;
    }
    bool refuse_span(Control& sc) {
        report_fault(load_case_, {{&sc, true, true}}, [] { show_rule_message(102); });
        return false;
    }

    int load_case_;
    Form& window_;
    const LoadTableNames& names_;
    Arr<int, 10> row_of_{};
};

Mark focus_green(Control& c) { return {&c, true, true}; }
Mark focus_only(Control& c) { return {&c, false, true}; }
Mark green_only(Control& c) { return {&c, true, false}; }

float span_length_of(int s) { return model().span_length[static_cast<std::size_t>(s)]; }

void note_span_loaded(int s) { model().span_has_loads[static_cast<std::size_t>(s)] = kTrue; }

void clear_position_list(Arr<std::int16_t, 5>& counts, auto& positions) {
    for (int s = 1; s <= 5; ++s) {
        counts[static_cast<std::size_t>(s)] = 0;
        for (auto& p : positions[static_cast<std::size_t>(s)]) p = 0;
    }
}

// An accepted point load or moment: the station tables start afresh and get the load
// positions of every list as they stand now.
template <class PositionList, class SpanColumn, class XColumn>
void rebuild_stations(PositionList& positions, Arr<std::int16_t, 5>& counts, const SpanColumn& span,
                      const XColumn& x, std::int16_t k) {
    Model& m = model();
    Build_span_stations(m.points_per_span, 50, m.point_x, m.span_count, m.span_length);
    Build_span_stations(m.plot_points_per_span, 10, m.plot_point_x, m.span_count, m.span_length);
    Add_point_load_stations(positions, counts, span, x, k);
    Add_load_position_stations(m.points_per_span, m.point_x, m.span_count, m.load_case);
}

void read_uniform_table(int lc) {
    Model& m = model();
    LoadCaseArrays& a = m.load_case[lc];
    const bool g = lc == kCaseG;
    TableReader rd(lc, kTableUniform);
    a.uniform_count = 0;
    for (int s = 1; s <= m.span_count && s <= 5; ++s) {
        a.uniform_span[static_cast<std::size_t>(s)] = 0;
        a.uniform_q[static_cast<std::size_t>(s)] = 0;
    }
    for (int row = 0; row < rd.rows(); ++row) {
        if (rd.empty(row)) {
            rd.blank_row(row, false);
            continue;
        }
        const std::int16_t k = ++a.uniform_count;
        const auto i = static_cast<std::size_t>(k);
        float v[4] = {};
        if (!rd.read(row, k, a.uniform_span[i], v)) return;
        a.uniform_q[i] = v[0];
        const int s = a.uniform_span[i];
        const float q = a.uniform_q[i];
        Control& span = rd.cell(0, row);
        Control& qc = rd.cell(1, row);
        // A gap above the row is reported at the empty row; the row itself stays as typed.
        const bool gap = row > 0 && rd.empty(row - 1);
        auto duplicate = [&] {
            Check_uniform_duplicates(k, a.uniform_span);
            return m.uniform_duplicate_found == kTrue;
        };
        if (g) {
            if (!rd.rule(s > m.span_count, 116, {focus_green(span)}, nullptr)) return;
            note_span_loaded(s);
            if (!rd.rule(duplicate(), 114, {focus_green(rd.span_of_load(k))}, nullptr)) return;
            if (!rd.rule(gap, 112, {focus_green(rd.cell(0, row > 0 ? row - 1 : 0))}, nullptr)) return;
            if (!rd.rule(std::fabs(q) < kZeroLoad, 120, {focus_green(qc)}, nullptr)) return;
        } else {
            if (!rd.rule(s > m.span_count, 116, {focus_green(span)}, &span)) return;
            note_span_loaded(s);
            if (!rd.rule(std::fabs(q) < kZeroLoad, 120, {focus_green(qc)}, &qc)) return;
            if (!rd.rule(duplicate(), 114, {focus_green(span)}, &span)) return;
            if (!rd.rule(gap, 112, {focus_green(rd.cell(0, row > 0 ? row - 1 : 0))}, nullptr)) return;
        }
    }
}

void read_trapezoid_table(int lc) {
    Model& m = model();
    LoadCaseArrays& a = m.load_case[lc];
    const bool g = lc == kCaseG;
    TableReader rd(lc, kTableTrapezoid);
    a.trapezoid_count = 0;
    for (int row = 0; row < rd.rows(); ++row) {
        if (rd.empty(row)) {
            rd.blank_row(row, !g);
            continue;
        }
        const std::int16_t k = ++a.trapezoid_count;
        const auto i = static_cast<std::size_t>(k);
        float v[4] = {};
        if (!rd.read(row, k, a.trapezoid_span[i], v)) return;
        a.trapezoid_q1[i] = v[0];
        a.trapezoid_q2[i] = v[1];
        a.trapezoid_x1[i] = v[2];
        a.trapezoid_x2[i] = v[3];
        const int s = a.trapezoid_span[i];
        const float q1 = v[0], q2 = v[1], x1 = v[2], x2 = v[3];
        Control& span = rd.cell(0, row);
        Control& q1c = rd.cell(1, row);
        Control& x1c = rd.cell(3, row);
        Control& x2c = rd.cell(4, row);
        const bool no_load = std::fabs(q1) < kZeroLoad && std::fabs(q2) < kZeroLoad;
        const bool mixed_signs = (q1 > 0 && q2 < 0) || (q1 < 0 && q2 > 0);
        std::int16_t later = 0;
        auto overlap = [&] {
            if (k < 2) return false;
            Check_trapezoid_overlap(k, a.trapezoid_span, a.trapezoid_x1, a.trapezoid_x2, later);
            return m.partial_overlap_found == kTrue;
        };
        if (g) {
            if (!rd.rule(s > m.span_count, 137, {focus_only(span)}, nullptr)) return;
            note_span_loaded(s);
            const float L = span_length_of(s);
            if (!rd.rule(x2 < kMinLength, 144, {focus_green(x2c)}, &x2c)) return;
            if (!rd.rule(x2 > L, 146, {focus_green(x2c)}, &x2c)) return;
            if (!rd.rule(x1 > L || x1 < 0, 138, {focus_green(x1c)}, &x1c)) return;
            if (!rd.rule(x2 < x1, 140, {focus_green(x1c)}, &x1c)) return;
            if (!rd.rule(x2 == x1, 142, {focus_green(x1c)}, &x1c)) return;
            if (overlap()) {
                rd.rule(true, 148, {focus_green(rd.span_of_load(later))}, nullptr);
                return;
            }
            if (!rd.rule(no_load, 150, {focus_green(q1c)}, &q1c)) return;
            if (!rd.rule(mixed_signs, 152, {focus_green(q1c)}, &q1c)) return;
        } else {
            if (!rd.rule(s > m.span_count, 137, {focus_green(span)}, &span)) return;
            note_span_loaded(s);
            const float L = span_length_of(s);
            if (!rd.rule(no_load && s >= 1, 150, {focus_green(span)}, &span)) return;
            if (!rd.rule(mixed_signs, 152, {focus_green(span)}, &span)) return;
            if (!rd.rule(x2 < kMinLength, 144, {focus_green(x2c)}, &x2c)) return;
            if (!rd.rule(x1 > L || x1 < 0, 138, {focus_green(x1c)}, &x1c)) return;
            if (!rd.rule(x2 < x1, 140, {focus_green(x2c)}, &x2c)) return;
            if (!rd.rule(x2 > L, 146, {focus_green(x2c)}, &x2c)) return;
            if (!rd.rule(x2 - x1 < kMinLength, 142, {focus_green(x2c)}, &x1c)) return;
            if (overlap()) {
                rd.rule(true, 148, {focus_green(rd.span_of_load(later))}, nullptr);
                return;
            }
        }
    }
}

void read_point_table(int lc) {
    Model& m = model();
    LoadCaseArrays& a = m.load_case[lc];
    const bool g = lc == kCaseG;
    TableReader rd(lc, kTablePoint);
    a.point_count = 0;
    for (std::size_t i = 1; i <= 10; ++i) a.point_span[i] = 0, a.point_p[i] = 0, a.point_x[i] = 0;
    clear_position_list(a.point_load_pos_count, a.point_load_pos);
    for (int row = 0; row < rd.rows(); ++row) {
        if (rd.empty(row)) {
            rd.blank_row(row, false);
            continue;
        }
        const std::int16_t k = ++a.point_count;
        const auto i = static_cast<std::size_t>(k);
        float v[4] = {};
        if (!rd.read(row, k, a.point_span[i], v)) return;
        a.point_p[i] = v[0];
        a.point_x[i] = v[1];
        const int s = a.point_span[i];
        const float x = v[1];
        Control& span = rd.cell(0, row);
        Control& xc = rd.cell(2, row);
        if (!rd.rule(s > m.span_count, 163, {focus_green(span)}, &span)) return;
        note_span_loaded(s);
        if (!rd.rule(rd.cell(1, row).text().empty(), 172, {focus_green(span)}, &span)) return;
        const float L = span_length_of(s);
        if (!rd.rule(x > L || x < 0, 168, {focus_green(xc)}, &xc)) return;
        // A load on a support is refused, except at a free end itself (the tip of a cantilever).
        const bool at_start = x <= kSupportZone && !(s == 1 && free_end(1));
        const bool at_end = x >= static_cast<float>(L - kSupportZone) && !(s == m.span_count && free_end(m.node_count));
        if (!rd.rule(at_start || at_end, 170, {green_only(xc), focus_only(g ? xc : span)}, &xc)) return;
        std::int16_t first = 0, second = 0;
        Check_same_position(k, a.point_span, a.point_x, first, second);
        if (m.same_position_found == kTrue) {
            rd.rule(true, 174, {green_only(rd.span_of_load(first)), green_only(rd.span_of_load(second))}, nullptr);
            return;
        }
        m.same_position_found = kFalse;
        span.set_back_color(kFieldAccepted);
        rebuild_stations(a.point_load_pos, a.point_load_pos_count, a.point_span, a.point_x, k);
    }
}

void read_moment_table(int lc) {
    Model& m = model();
    LoadCaseArrays& a = m.load_case[lc];
    const bool g = lc == kCaseG;
    TableReader rd(lc, kTableMoment);
    a.moment_count = 0;
    for (std::size_t i = 1; i <= 6; ++i) a.moment_span[i] = 0, a.moment_m[i] = 0, a.moment_x[i] = 0;
    clear_position_list(a.moment_load_pos_count, a.moment_load_pos);
    for (int row = 0; row < rd.rows(); ++row) {
        if (rd.empty(row)) {
            rd.blank_row(row, false);
            continue;
        }
        const std::int16_t k = ++a.moment_count;
        const auto i = static_cast<std::size_t>(k);
        float v[4] = {};
        if (!rd.read(row, k, a.moment_span[i], v)) return;
        a.moment_m[i] = v[0];
        a.moment_x[i] = v[1];
        const int s = a.moment_span[i];
        const float mv = v[0], x = v[1];
        Control& span = rd.cell(0, row);
        Control& xc = rd.cell(2, row);
        if (!rd.rule(s > m.span_count, 184, {focus_green(span)}, &span)) return;
        note_span_loaded(s);
        const bool no_moment = g ? mv == 0 : std::fabs(mv) < kZeroLoad;
        if (!rd.rule(no_moment, 190, {focus_green(span)}, &span)) return;
        const float L = span_length_of(s);
        if (!rd.rule(x > L || x < 0, 188, {focus_green(xc)}, &xc)) return;
        const bool on_fixed_end = (s == 1 && fixed_end(1) && x <= kSupportZone) ||
                                  (s == m.span_count && fixed_end(m.node_count) &&
                                   x >= static_cast<float>(L - kSupportZone));
        auto fixed_rule = [&] { return rd.rule(on_fixed_end, 196, {focus_green(span)}, &span); };
        auto pair_rules = [&] {
            std::int16_t first = 0, second = 0;
            Check_same_position(k, a.moment_span, a.moment_x, first, second);
            if (m.same_position_found == kTrue)
                return rd.rule(true, 192,
                               {green_only(rd.span_of_load(first)), green_only(rd.span_of_load(second))}, nullptr);
            m.same_position_found = kFalse;
            span.set_back_color(kFieldAccepted);
            Check_moments_across_support(k, a.moment_span, a.moment_x, first, second);
            if (m.moments_across_support_found == kTrue)
                return rd.rule(true, 194,
                               {green_only(rd.span_of_load(first)), green_only(rd.span_of_load(second))}, nullptr);
            m.moments_across_support_found = kFalse;
            span.set_back_color(kFieldAccepted);
            return true;
        };
        if (g) {
            if (!fixed_rule() || !pair_rules()) return;
        } else {
            if (!pair_rules() || !fixed_rule()) return;
        }
        rebuild_stations(a.moment_load_pos, a.moment_load_pos_count, a.moment_span, a.moment_x, k);
    }
}

// Reads the four tables of a case in order; false when one failed.
bool read_tables(int lc) {
    const Model& m = model();
    for (auto read : {read_uniform_table, read_trapezoid_table, read_point_table, read_moment_table}) {
        read(lc);
        if (m.input_error_pending == kTrue) return false;
    }
    Tidy_span_stations(model().points_per_span, 50, model().point_x, model().span_count);
    return true;
}

bool case_is_empty(const LoadCaseArrays& a) {
    return a.uniform_count == 0 && a.trapezoid_count == 0 && a.point_count == 0 && a.moment_count == 0;
}

bool diagrams_blocked() { return model().span_input_invalid == kTrue || model().span_count_error == kTrue; }

void read_variable_case(int lc) {
    Model& m = model();
    if (!read_tables(lc)) return;
    Load_window(lc).hide();
    const LoadCaseArrays& a = m.load_case[lc];
    if (!case_is_empty(a)) {
        const bool several_spans = m.span_count > 1;
        if (Control* c = main_control("Opt_loadcomb1")) c->set_enabled(true);
        if (Control* c = main_control("Opt_loadcomb2")) c->set_enabled(several_spans);
        if (Control* c = main_control("Cmd_loadcomb2")) c->set_enabled(several_spans);
    }
    flag& no_loads = lc == kCaseQ1 ? m.no_q1_loads : m.no_q2_loads;
    if (case_is_empty(a)) {
        no_loads = kTrue;
        return;
    }
    no_loads = kFalse;
    if (diagrams_blocked()) return;
    Control* pic = main_control(Load_window_names(lc).main_diagram);
    if (!pic) return;
    pic->surface().cls();
    m.plot_origin_x = 2;
    m.plot_q_load_y = 10;
    const auto& plot = lc == kCaseQ1 ? load_diagram_painters().plot_q1_loads : load_diagram_painters().plot_q2_loads;
    if (plot) plot(*pic, m.plot_origin_x, m.plot_q_load_y);
    Set_picture_scale(*pic, 0, 100, 100, 0);
}

// What a failed reading puts back: everything the reading rebuilds in the model.
struct LoadReadingState {
    LoadCaseArrays cases[3];
    Arr<flag, 5> span_has_loads;
    flag no_g_loads, no_q1_loads, no_q2_loads;
    StationCounts points_per_span, plot_points_per_span;
    StationTable point_x, plot_point_x;

    static LoadReadingState take(const Model& m) {
        return {{m.load_case[0], m.load_case[1], m.load_case[2]},
                m.span_has_loads,
                m.no_g_loads,
                m.no_q1_loads,
                m.no_q2_loads,
                m.points_per_span,
                m.plot_points_per_span,
                m.point_x,
                m.plot_point_x};
    }
    void restore(Model& m) const {
        for (int c = 0; c < 3; ++c) m.load_case[c] = cases[c];
        m.span_has_loads = span_has_loads;
        m.no_g_loads = no_g_loads;
        m.no_q1_loads = no_q1_loads;
        m.no_q2_loads = no_q2_loads;
        m.points_per_span = points_per_span;
        m.plot_points_per_span = plot_points_per_span;
        m.point_x = point_x;
        m.plot_point_x = plot_point_x;
    }
};

}  // namespace

LoadDiagramPainters& load_diagram_painters() {
    static LoadDiagramPainters painters;
    return painters;
}

void Check_uniform_duplicates(std::int16_t count, const Arr<std::int16_t, 5>& span) {
    flag& found = model().uniform_duplicate_found;
    found = kFalse;
    for (int i = 1; i < count; ++i)
        for (int j = i + 1; j <= count; ++j)
            if (span[static_cast<std::size_t>(i)] == span[static_cast<std::size_t>(j)]) {
                found = kTrue;
                return;
            }
}

void Check_trapezoid_overlap(std::int16_t count, const Arr<std::int16_t, 10>& span, const Arr<float, 10>& x1,
                             const Arr<float, 10>& x2, std::int16_t& row) {
    flag& found = model().partial_overlap_found;
    found = kFalse;
    for (int i = 1; i < count; ++i)
        for (int j = i + 1; j <= count; ++j) {
            const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
            if (span[a] != span[b]) continue;
            // Loads that only touch (one ends where the other starts) do not overlap.
            const bool overlaps = x1[b] == x1[a] || (x1[a] < x1[b] && x1[b] < x2[a]) ||
                                  (x1[a] < x2[b] && x2[b] < x2[a]) || (x1[b] < x1[a] && x1[a] < x2[b]);
            if (overlaps) {
                found = kTrue;
                row = static_cast<std::int16_t>(j);
                return;
            }
        }
}

void Check_moments_across_support(std::int16_t count, const Arr<std::int16_t, 6>& span, const Arr<float, 6>& x,
                                  std::int16_t& first, std::int16_t& second) {
    Model& m = model();
    if (count < 2) {
        m.moments_across_support_found = kFalse;
        return;
    }
    for (int i = 1; i < count; ++i)
        for (int j = i + 1; j <= count; ++j) {
            const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
            const int s = span[a];
            if (s < 1 || s > 5 || span[b] != s + 1) continue;
            const float end_zone = m.span_length[static_cast<std::size_t>(s)] - kSupportZone;
            if (x[a] > end_zone && x[b] < kSupportZone) {
                m.moments_across_support_found = kTrue;
                first = static_cast<std::int16_t>(i);
                second = static_cast<std::int16_t>(j);
                return;
            }
        }
}

void Read_and_plot_g_loads() {
    Model& m = model();
    m.input_error_pending = kFalse;
    if (!read_tables(kCaseG)) return;
    if (case_is_empty(m.load_case[kCaseG]) && m.self_weight_included != kTrue) {
        m.no_g_loads = kTrue;
        return;
    }
    m.no_g_loads = kFalse;
    if (diagrams_blocked()) return;
    Control* pic = main_control("Picegenlast");
    if (!pic) return;
    pic->surface().cls();
    m.plot_origin_x = 2;
    m.plot_origin_y = 10;
    LoadDiagramPainters& p = load_diagram_painters();
    if (p.draw_beam_schematic) p.draw_beam_schematic(*pic, m.plot_origin_x, m.plot_origin_y);
    Set_picture_scale(*pic, 0, 100, 100, 0);
    m.plot_origin_x = 2;
    m.plot_g_load_y = 20;
    if (p.plot_g_loads) p.plot_g_loads(*pic, m.plot_origin_x, m.plot_g_load_y);
}

void Read_and_plot_q1_loads() { read_variable_case(kCaseQ1); }
void Read_and_plot_q2_loads() { read_variable_case(kCaseQ2); }

bool Read_all_loads() {
    Model& m = model();
    const LoadReadingState before = LoadReadingState::take(m);
    // No station of a load read earlier may outlive this reading.
    for (LoadCaseArrays& a : m.load_case) {
        clear_position_list(a.point_load_pos_count, a.point_load_pos);
        clear_position_list(a.moment_load_pos_count, a.moment_load_pos);
    }
    for (auto& f : m.span_has_loads) f = kFalse;
    m.failed_load_case = -1;

    using Reader = void (*)();
    const Reader readers[3] = {Read_and_plot_g_loads, Read_and_plot_q1_loads, Read_and_plot_q2_loads};
    for (int lc = kCaseG; lc <= kCaseQ2; ++lc) {
        if (Control* pic = main_control(Load_window_names(lc).main_diagram)) pic->surface().cls();
        readers[lc]();
        if (m.input_error_pending == kTrue) {
            // The loads take effect only when every table passed.
            before.restore(m);
            m.failed_load_case = static_cast<std::int16_t>(lc);
            Form& w = Load_window(lc);
            if (!w.visible()) w.show(false);
            return false;
        }
    }

    if (m.no_g_loads == kTrue || m.no_q1_loads == kTrue) {
        m.combination_type = 1;
        Control* one = main_control("Opt_loadcomb1");
        if (one) one->set_value(platform::kOptionTrue);  // may recalculate through its handler
        if (one) one->set_enabled(false);
        if (Control* two = main_control("Opt_loadcomb2")) two->set_enabled(false);
    }
    if (m.no_g_loads == kTrue && m.no_q1_loads == kTrue && m.no_q2_loads == kTrue) {
        for (const char* name : {"Picresult", "Picdisp"})
            if (Control* pic = main_control(name)) pic->surface().cls();
        m.nothing_to_compute = kTrue;
    } else {
        m.nothing_to_compute = kFalse;
    }
    return true;
}

}  // namespace tovran
