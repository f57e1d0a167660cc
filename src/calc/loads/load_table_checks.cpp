#include "calc/loads/load_table_checks.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tovran {

namespace {

// Limits of the checks, single precision as the values are stored.
constexpr float kZeroLoad = 0.0001f;    // a load value below this is no load
constexpr float kMinLength = 0.0001f;   // shortest trapezoidal load
constexpr float kSupportZone = 0.001f;  // a point load or moment this close to a support stands on it

using M = MessageNumber;

// Where a rule marks the cell of a fault: green, the focus, or both.
struct Mark {
    TableCell cell;
    bool green;
    bool focus;
};
Mark focus_green(TableCell c) { return {c, true, true}; }
Mark focus_only(TableCell c) { return {c, false, true}; }
Mark green_only(TableCell c) { return {c, true, false}; }

// The position x of a load near the end of span L: L - 0.001 is taken in single precision.
bool near_span_end(float x, float L) { return x >= static_cast<float>(L - kSupportZone); }

// Reads and checks the rows of one table, adding to the outcome of the case.
class TableChecker {
public:
    TableChecker(LoadCase load_case, LoadTable table, const TableReading& rows, const LoadedBeam& beam,
                 LoadCaseCheck& out)
        : case_(load_case), g_(load_case == LoadCase::G), table_(table), rows_(rows), beam_(beam), out_(out),
          loads_(out.loads[table]) {}

    // False when the table ended in a fault.
    bool run() {
        const int rows = std::min<int>(static_cast<int>(rows_.size()), kLoadTableRows[table_]);
        for (int row = 0; row < rows; ++row) {
            if (empty(row)) {
                out_.empty_rows.push_back(cell(0, row));
                // The variable loads' trapezoidal tables also whiten the cells they empty.
                if (table_ == kTableTrapezoid && !g_)
                    for (int c = 1; c < kLoadTableColumns[table_]; ++c) out_.accepted.push_back(cell(c, row));
                continue;
            }
            LoadRow load;
            if (!read(row, load)) return false;
            loads_.push_back(load);
            if (!check(load)) return false;
        }
        return true;
    }

private:
    TableCell cell(int column, int row) const { return {table_, column, row}; }
    bool empty(int row) const { return rows_[static_cast<std::size_t>(row)][0].empty; }
    // The span cell of the k-th load read (from 0): its table row, gaps above it counted.
    TableCell span_of_load(std::size_t k) const { return cell(0, loads_[k].row); }

    // Ends the reading at a fault.
    bool fault(std::optional<MessageNumber> message, int read_error, std::initializer_list<Mark> marks) {
        LoadTableFault f;
        f.load_case = case_;
        f.message = message;
        f.read_error = read_error;
        for (const Mark& m : marks)
            if (m.green) f.green.push_back(m.cell);
        for (const Mark& m : marks)
            if (m.focus) f.focus = m.cell;
        out_.fault = std::move(f);
        return false;
    }

    // One rule: a fault ends the reading with its marks; a pass turns the given cell white.
    bool rule(bool broken, MessageNumber message, std::initializer_list<Mark> marks,
              std::optional<TableCell> white_on_pass) {
        if (broken) return fault(message, 0, marks);
        if (white_on_pass) out_.accepted.push_back(*white_on_pass);
        return true;
    }

    // Reads table row `row`: the span number and the value columns in order. A span cell that
    // names no whole span number from 1 on, or a cell that cannot be read, ends the reading at
    // that cell.
    bool read(int row, LoadRow& load) {
        const RowReading& cells = rows_[static_cast<std::size_t>(row)];
        load.row = row;
        const CellReading& span = cells[0];
        const TableCell span_cell = cell(0, row);
        if (span.blank) return fault(M::SpanNumberNotPositive, 0, {focus_green(span_cell)});
        if (span.error != 0) return fault(std::nullopt, span.error, {focus_green(span_cell)});
        const float v = span.number;
        if (!(v >= 1.0f) || std::floor(v) != v) return fault(M::SpanNumberNotPositive, 0, {focus_green(span_cell)});
        load.span = v > 32767.0f ? std::int16_t{32767} : static_cast<std::int16_t>(v);
        for (int c = 1; c < kLoadTableColumns[table_]; ++c) {
            const CellReading& r = cells[static_cast<std::size_t>(c)];
            if (r.error != 0) return fault(std::nullopt, r.error, {focus_green(cell(c, row))});
            load.values[static_cast<std::size_t>(c - 1)] = r.number;
        }
        return true;
    }

    bool check(const LoadRow& load) {
        switch (table_) {
            case kTableUniform: return check_uniform(load);
            case kTableTrapezoid: return check_trapezoid(load);
            case kTablePoint: return check_point(load);
            case kTableMoment: return check_moment(load);
        }
        return true;
    }

    bool beyond_span_count(const LoadRow& load) const { return load.span > beam_.span_count; }

    bool check_uniform(const LoadRow& load) {
        const int row = load.row;
        const float q = load.values[0];
        const TableCell span = cell(0, row), qc = cell(1, row);
        auto duplicate = [&] {
            const bool found = Check_uniform_duplicates(loads_);
            out_.flags.uniform_duplicate_found = found;
            return found;
        };
        // A gap above the row is reported at the empty row; the row itself stays as typed.
        const bool gap = row > 0 && empty(row - 1);
        const TableCell above = cell(0, row > 0 ? row - 1 : 0);
        const bool no_load = std::fabs(q) < kZeroLoad;
        if (g_) {
            return rule(beyond_span_count(load), M::UniformSpanBeyondCount, {focus_green(span)}, std::nullopt) &&
                   rule(duplicate(), M::UniformSpanTwice, {focus_green(span_of_load(loads_.size() - 1))},
                        std::nullopt) &&
                   rule(gap, M::UniformRowGap, {focus_green(above)}, std::nullopt) &&
                   rule(no_load, M::UniformNoLoad, {focus_green(qc)}, std::nullopt);
        }
        return rule(beyond_span_count(load), M::UniformSpanBeyondCount, {focus_green(span)}, span) &&
               rule(no_load, M::UniformNoLoad, {focus_green(qc)}, qc) &&
               rule(duplicate(), M::UniformSpanTwice, {focus_green(span)}, span) &&
               rule(gap, M::UniformRowGap, {focus_green(above)}, std::nullopt);
    }

    bool check_trapezoid(const LoadRow& load) {
        const int row = load.row;
        const float q1 = load.values[0], q2 = load.values[1], x1 = load.values[2], x2 = load.values[3];
        const TableCell span = cell(0, row), q1c = cell(1, row), x1c = cell(3, row), x2c = cell(4, row);
        const bool no_load = std::fabs(q1) < kZeroLoad && std::fabs(q2) < kZeroLoad;
        const bool mixed_signs = (q1 > 0 && q2 < 0) || (q1 < 0 && q2 > 0);
        // From the second load on: the later load of an overlapping pair is marked.
        auto overlap = [&] {
            if (loads_.size() < 2) return true;
            const auto later = Check_trapezoid_overlap(loads_);
            out_.flags.partial_overlap_found = later.has_value();
            return rule(later.has_value(), M::TrapezoidOverlap, {focus_green(span_of_load(later.value_or(0)))},
                        std::nullopt);
        };
        if (g_) {
            if (!rule(beyond_span_count(load), M::TrapezoidSpanBeyondCount, {focus_only(span)}, std::nullopt))
                return false;
            const float L = beam_.length(load.span);
            return rule(x2 < kMinLength, M::TrapezoidEndAtZero, {focus_green(x2c)}, x2c) &&
                   rule(x2 > L, M::TrapezoidEndBeyondSpan, {focus_green(x2c)}, x2c) &&
                   rule(x1 > L || x1 < 0, M::TrapezoidStartOutsideSpan, {focus_green(x1c)}, x1c) &&
                   rule(x2 < x1, M::TrapezoidEndBeforeStart, {focus_green(x1c)}, x1c) &&
                   rule(x2 == x1, M::TrapezoidNoLength, {focus_green(x1c)}, x1c) && overlap() &&
                   rule(no_load, M::TrapezoidNoLoad, {focus_green(q1c)}, q1c) &&
                   rule(mixed_signs, M::TrapezoidMixedSigns, {focus_green(q1c)}, q1c);
        }
        if (!rule(beyond_span_count(load), M::TrapezoidSpanBeyondCount, {focus_green(span)}, span)) return false;
        const float L = beam_.length(load.span);
        return rule(no_load && load.span >= 1, M::TrapezoidNoLoad, {focus_green(span)}, span) &&
               rule(mixed_signs, M::TrapezoidMixedSigns, {focus_green(span)}, span) &&
               rule(x2 < kMinLength, M::TrapezoidEndAtZero, {focus_green(x2c)}, x2c) &&
               rule(x1 > L || x1 < 0, M::TrapezoidStartOutsideSpan, {focus_green(x1c)}, x1c) &&
               rule(x2 < x1, M::TrapezoidEndBeforeStart, {focus_green(x2c)}, x2c) &&
               rule(x2 > L, M::TrapezoidEndBeyondSpan, {focus_green(x2c)}, x2c) &&
               rule(x2 - x1 < kMinLength, M::TrapezoidNoLength, {focus_green(x2c)}, x1c) && overlap();
    }

    // Two loads of the table at the same point: both span cells green, no focus; a pass turns
    // the row's span cell white.
    bool same_position_rule(MessageNumber message, std::optional<LoadPair> pair, const TableCell& span) {
        if (pair)
            return rule(true, message, {green_only(span_of_load(pair->first)), green_only(span_of_load(pair->second))},
                        std::nullopt);
        return rule(false, message, {}, span);
    }

    bool check_point(const LoadRow& load) {
        const int row = load.row;
        const int s = load.span;
        const float x = load.values[1];
        const TableCell span = cell(0, row), xc = cell(2, row);
        if (!rule(beyond_span_count(load), M::PointSpanBeyondCount, {focus_green(span)}, span)) return false;
        const bool no_p = rows_[static_cast<std::size_t>(row)][1].empty;
        if (!rule(no_p, M::PointNoLoad, {focus_green(span)}, span)) return false;
        const float L = beam_.length(s);
        if (!rule(x > L || x < 0, M::PointOutsideSpan, {focus_green(xc)}, xc)) return false;
        // A load on a support is refused, except at a free end itself (the tip of a cantilever).
        const bool at_start = x <= kSupportZone && !(s == 1 && beam_.first_support == Support::Free);
        const bool at_end = near_span_end(x, L) && !(s == beam_.span_count && beam_.last_support == Support::Free);
        if (!rule(at_start || at_end, M::PointOnSupport, {green_only(xc), focus_only(g_ ? xc : span)}, xc))
            return false;
        const auto pair = Check_same_position(loads_);
        out_.flags.same_position_found = pair.has_value();
        return same_position_rule(M::PointSamePosition, pair, span);
    }

    bool check_moment(const LoadRow& load) {
        const int row = load.row;
        const int s = load.span;
        const float mv = load.values[0], x = load.values[1];
        const TableCell span = cell(0, row), xc = cell(2, row);
        if (!rule(beyond_span_count(load), M::MomentSpanBeyondCount, {focus_green(span)}, span)) return false;
        const bool no_moment = g_ ? mv == 0 : std::fabs(mv) < kZeroLoad;
        if (!rule(no_moment, M::MomentNoLoad, {focus_green(span)}, span)) return false;
        const float L = beam_.length(s);
        if (!rule(x > L || x < 0, M::MomentOutsideSpan, {focus_green(xc)}, xc)) return false;
        const bool on_fixed_end = (s == 1 && beam_.first_support == Support::Fixed && x <= kSupportZone) ||
                                  (s == beam_.span_count && beam_.last_support == Support::Fixed &&
                                   near_span_end(x, L));
        auto fixed_rule = [&] { return rule(on_fixed_end, M::MomentOnFixedSupport, {focus_green(span)}, span); };
        auto pair_rules = [&] {
            const auto same = Check_same_position(loads_);
            out_.flags.same_position_found = same.has_value();
            if (!same_position_rule(M::MomentSamePosition, same, span)) return false;
            const auto across = Check_moments_across_support(loads_, beam_);
            out_.flags.moments_across_support_found = across.has_value();
            return same_position_rule(M::MomentsAcrossSupport, across, span);
        };
        if (g_) return fixed_rule() && pair_rules();
        return pair_rules() && fixed_rule();
    }

    LoadCase case_;
    bool g_;
    LoadTable table_;
    const TableReading& rows_;
    const LoadedBeam& beam_;
    LoadCaseCheck& out_;
    std::vector<LoadRow>& loads_;
};

}  // namespace

LoadCaseCheck Check_load_case(LoadCase load_case, const CaseReading& tables, const LoadedBeam& beam) {
    LoadCaseCheck out;
    for (LoadTable t : {kTableUniform, kTableTrapezoid, kTablePoint, kTableMoment})
        if (!TableChecker(load_case, t, tables[t], beam, out).run()) break;
    return out;
}

bool Check_uniform_duplicates(std::span<const LoadRow> loads) {
    for (std::size_t i = 0; i < loads.size(); ++i)
        for (std::size_t j = i + 1; j < loads.size(); ++j)
            if (loads[i].span == loads[j].span) return true;
    return false;
}

std::optional<std::size_t> Check_trapezoid_overlap(std::span<const LoadRow> loads) {
    for (std::size_t i = 0; i < loads.size(); ++i)
        for (std::size_t j = i + 1; j < loads.size(); ++j) {
            const LoadRow &a = loads[i], &b = loads[j];
            if (a.span != b.span) continue;
            const float a1 = a.values[2], a2 = a.values[3], b1 = b.values[2], b2 = b.values[3];
            // Two rows that merely meet end to start share no stretch of the span: allowed.
            if (b1 == a1 || (a1 < b1 && b1 < a2) || (a1 < b2 && b2 < a2) || (b1 < a1 && a1 < b2)) return j;
        }
    return std::nullopt;
}

std::optional<LoadPair> Check_same_position(std::span<const LoadRow> loads) {
    for (std::size_t i = 0; i < loads.size(); ++i)
        for (std::size_t j = i + 1; j < loads.size(); ++j)
            if (loads[i].span == loads[j].span && loads[i].values[1] == loads[j].values[1]) return LoadPair{i, j};
    return std::nullopt;
}

std::optional<LoadPair> Check_moments_across_support(std::span<const LoadRow> loads, const LoadedBeam& beam) {
    for (std::size_t i = 0; i < loads.size(); ++i)
        for (std::size_t j = i + 1; j < loads.size(); ++j) {
            const int s = loads[i].span;
            if (s < 1 || s > 5 || loads[j].span != s + 1) continue;
            const float end_zone = beam.length(s) - kSupportZone;
            if (loads[i].values[1] > end_zone && loads[j].values[1] < kSupportZone) return LoadPair{i, j};
        }
    return std::nullopt;
}

std::optional<TableCell> Find_value_without_span(const CaseFilling& tables) {
    for (int t = 0; t < kLoadTableCount; ++t) {
        const auto& rows = tables[static_cast<std::size_t>(t)];
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r].span_empty && rows[r].value_entered)
                return TableCell{static_cast<LoadTable>(t), 0, static_cast<int>(r)};
    }
    return std::nullopt;
}

}  // namespace tovran
