// The result grid: for every span a row at each end and tenth point, holding the envelope values
// of the analysis station found there; between two spans a row for their common support; the
// reactions in the rows of the supports. The window only shows what the last recalculation put
// in the model.
#include "windows/results/result_grid.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/format.h"
#include "windows/main/main_window.h"

namespace tovran {

using platform::Control;
using platform::ControlKind;
using platform::Format;

namespace {

constexpr const char* kValueFormat = "##0.0";
constexpr const char* kPositionFormat = "##0.000";
constexpr const char* kSpanFormat = "##";
constexpr const char* kDataFont = "Times_new roman";

// Columns of the data rows.
enum Column : int {
    kColSpan = 0,
    kColX = 1,
    kColShearMax = 2,
    kColShearMin = 3,
    kColMomentMax = 4,
    kColMomentMin = 5,
    kColForceMax = 6,
    kColForceMin = 7,
    kColSupportMomentMax = 8,
    kColSupportMomentMin = 9,
    kColDeflectionMax = 10,
    kColDeflectionMin = 11,
};

// The station table of a span limited to what the table can hold.
int station_count(const StationCounts& counts, int span) {
    return std::clamp<int>(counts[uz(span)], 0, kMaxStations);
}

// A heading: the same text in every cell of its group, so that merging shows it once.
struct Heading {
    int row;
    int first_col;
    int last_col;
    const char* eng;
    const char* nor;  // null: the same in both languages
};

constexpr Heading kHeadings[] = {
    {0, 0, 5, "               Forces and Moments", "               Krefter og  Momenter"},
    {0, 6, 9, "      Support Reactions", "      Oppleggskrefter"},
    {0, 10, 11, "Deformation", "Nedbøyning"},
    {1, 0, 0, "Span", "Felt"},
    {1, 1, 1, "   xl", nullptr},
    {1, 2, 3, "Shear (kN)", "Skjærkraft (kN)"},
    {1, 4, 5, "Moment (kNm)", nullptr},
    {1, 6, 7, "  Force (kN)", "  Kraft (kN)"},
    {1, 8, 9, "Moment (kNm)", nullptr},
    {1, 10, 11, "        (mm)  ", nullptr},
    {2, 0, 0, " no.", " nr."},
    {2, 1, 1, "  m", nullptr},
    {2, 2, 2, "  max.", "  maks."},
    {2, 3, 3, "  min.", nullptr},
    {2, 4, 4, "  max.", "  maks."},
    {2, 5, 5, "  min.", nullptr},
    {2, 6, 6, "  max.", "  maks."},
    {2, 7, 7, "  min.", nullptr},
    {2, 8, 8, "  max.", "  maks."},
    {2, 9, 9, "  min.", nullptr},
    {2, 10, 10, "  max.", "  maks."},
    {2, 11, 11, "  min.", nullptr},
};

void write_headings(Control& grid) {
    const Language language = model().ui_language;
    const bool known = language == Language::English || language == Language::Norwegian;
    for (const Heading& h : kHeadings) {
        // A heading that differs by language is written only for a language the grid knows.
        if (h.nor && !known) continue;
        const char* text = h.nor && language == Language::Norwegian ? h.nor : h.eng;
        for (int c = h.first_col; c <= h.last_col; ++c) grid.set_cell(h.row, c, text);
    }
    platform::Font small = grid.font();
    small.name = "Ms Sans serif";
    small.size = 6;
    grid.set_cell_font(0, 0, small);
    grid.set_cell_font(1, 2, small);
}

// Round to the nearest integer, halves to the even one.
int round_half_even(double v) { return static_cast<int>(std::nearbyint(v)); }

void set_column_widths(Control& grid) {
    const int b = round_half_even(grid.width_twips() / 13.0 + 40.0) - 10;
    const float widths[kGridColumns] = {
        static_cast<float>(b - 140), static_cast<float>(b - 35), static_cast<float>(b),
        static_cast<float>(b + 110), static_cast<float>(b),      static_cast<float>(b + 110),
        static_cast<float>(b),       static_cast<float>(b + 50), static_cast<float>(b),
        static_cast<float>(b + 50),  static_cast<float>(b - 90), static_cast<float>(b - 110),
        100.0f};
    for (int c = 0; c < kGridColumns; ++c) grid.set_col_width(c, widths[c]);
}

}  // namespace

std::vector<int> Grid_stations_of_span(const Model& m, int span) {
    std::vector<int> rows{1};
    const int analysis = station_count(m.points_per_span, span);
    const int display = station_count(m.plot_points_per_span, span);
    const auto& x = m.point_x[uz(span)];
    const auto& tenth = m.plot_point_x[uz(span)];
    for (int d = 3; d <= display; ++d) {
        int best = 0;
        float distance = 0;
        for (int k = 3; k <= analysis; ++k) {
            float here = std::fabs(x[uz(k)] - tenth[uz(d)]);
            if (best == 0 || here < distance) {
                best = k;
                distance = here;
            }
        }
        if (best != 0) rows.push_back(best);
    }
    // The span end closes the span's rows (a span without display stations has only its ends).
    if (display >= 2 || rows.size() > 1) rows.push_back(2);
    return rows;
}

Envelopes Envelopes_on_show(const Model& m) {
    return {.shear_max = m.env_shear_max, .shear_min = m.env_shear_min, .moment_max = m.env_moment_max,
            .moment_min = m.env_moment_min, .deflection_max = m.env_deflection_max,
            .deflection_min = m.env_deflection_min, .reaction_force_max = m.env_reaction_force_max,
            .reaction_force_min = m.env_reaction_force_min, .reaction_moment_max = m.env_reaction_moment_max,
            .reaction_moment_min = m.env_reaction_moment_min};
}

void Fill_result_grid(Control& grid, const Envelopes& e) {
    Model& m = model();
    const int spans = std::clamp<int>(m.span_count, 0, kMaxSpans);

    // The rows of each span: one per display station, one support row between two spans.
    std::vector<std::vector<int>> stations(static_cast<std::size_t>(spans) + 1);
    int display_rows = 0;
    for (int i = 1; i <= spans; ++i) {
        stations[uz(i)] = Grid_stations_of_span(m, i);
        display_rows += station_count(m.plot_points_per_span, i);
    }
    for (int i = 1; i <= spans; ++i) {
        const int first = i == 1 ? kGridFixedRows : m.grid_span_last_row[uz(i - 1)] + 2;
        m.grid_span_first_row[uz(i)] = static_cast<std::int16_t>(first);
        // A span keeps the rows of its display stations, and more only if it shows more.
        const int rows = std::max<int>(station_count(m.plot_points_per_span, i),
                                       static_cast<int>(stations[uz(i)].size()));
        m.grid_span_last_row[uz(i)] = static_cast<std::int16_t>(first + std::max(rows, 1) - 1);
    }
    for (int i = spans + 1; i <= kMaxSpans; ++i) m.grid_span_first_row[uz(i)] = m.grid_span_last_row[uz(i)] = 0;

    // A smaller font when any shear or moment shown has four digits before the point.
    bool large = false;
    for (int i = 1; i <= spans; ++i)
        for (int k : stations[uz(i)])
            for (const auto* values : {&e.shear_max, &e.shear_min, &e.moment_max, &e.moment_min})
                if (std::fabs((*values)[uz(i)][uz(k)]) >= 1000.0f) large = true;
    const float data_size = large ? 7.0f : 8.0f;

    // Size, empty data cells, fixed rows and columns, widths and heights.
    const int last_row = spans > 0 ? m.grid_span_last_row[uz(spans)] : kGridFixedRows - 1;
    grid.set_rows(std::max(display_rows + 3 + spans, last_row + 1));
    grid.set_cols(kGridColumns);
    platform::Font data_font = grid.font();
    data_font.name = kDataFont;
    data_font.size = data_size;
    for (int r = kGridFixedRows; r < grid.rows(); ++r)
        for (int c = 0; c <= kColDeflectionMin; ++c) {
            grid.set_cell(r, c, "");
            grid.set_cell_font(r, c, data_font);
        }
    grid.fixed_cols = 0;
    grid.fixed_rows = kGridFixedRows;
    grid.word_wrap = true;
    grid.scroll_bars = 2;
    grid.grid_lines = 2;
    set_column_widths(grid);
    for (int r = 0; r <= 2; ++r) grid.set_row_height(r, 300);
    grid.set_row_height(3, 30.5f);

    // The headings, merged along rows 0 and 1.
    grid.merge_cells = 2;
    grid.set_merge_row(0, true);
    grid.set_merge_row(1, true);
    write_headings(grid);

    // The span rows.
    auto value = [](float v) { return Format(v, kValueFormat); };
    for (int i = 1; i <= spans; ++i) {
        const auto& rows = stations[uz(i)];
        const auto& x = m.point_x[uz(i)];
        const int first = m.grid_span_first_row[uz(i)];
        const bool beam_start = i == 1, beam_end = i == spans;
        for (std::size_t n = 0; n < rows.size(); ++n) {
            const int k = rows[n];
            const int r = first + static_cast<int>(n);
            const bool end_row = n + 1 == rows.size() && n > 0;
            const bool always = n == 0 || end_row;
            auto put = [&](int col, const std::string& text) {
                grid.set_cell(r, col, text);
                if ((n == 0 && beam_start) || (end_row && beam_end)) grid.set_cell_back_color(r, col, kGridEndColour);
            };
            if (n == 0) put(kColSpan, Format(i, kSpanFormat));
            put(kColX, Format(x[uz(k)], kPositionFormat));
            // The span's ends show every value; the tenth points only the values of their sign.
            auto signed_value = [&](int col, float v, int sign) {
                if (always || (sign > 0 ? v > 0 : v < 0)) put(col, value(v));
            };
            signed_value(kColShearMax, e.shear_max[uz(i)][uz(k)], 1);
            signed_value(kColShearMin, e.shear_min[uz(i)][uz(k)], -1);
            signed_value(kColMomentMax, e.moment_max[uz(i)][uz(k)], 1);
            signed_value(kColMomentMin, e.moment_min[uz(i)][uz(k)], -1);
            signed_value(kColDeflectionMax, e.deflection_max[uz(i)][uz(k)], 1);
            signed_value(kColDeflectionMin, e.deflection_min[uz(i)][uz(k)], -1);
        }
    }

    // The reactions in the rows of the supported nodes, counted in node order.
    const int nodes = std::clamp<int>(m.node_count, 0, kMaxNodes);
    int s = 0;
    for (int node = 1; node <= nodes; ++node) {
        const Support code = m.support_code[uz(node)];
        if (code != Support::Simple && code != Support::Fixed) continue;
        ++s;
        int r = 0;
        if (node == 1)
            r = kGridFixedRows;
        else if (node == nodes)
            r = spans > 0 ? m.grid_span_last_row[uz(spans)] : 0;
        else
            r = m.grid_span_last_row[uz(node - 1)] + 1;
        if (r < kGridFixedRows || r >= grid.rows()) continue;
        const std::pair<int, float> cells[] = {{kColForceMax, e.reaction_force_max[uz(s)]},
                                               {kColForceMin, e.reaction_force_min[uz(s)]},
                                               {kColSupportMomentMax, e.reaction_moment_max[uz(s)]},
                                               {kColSupportMomentMin, e.reaction_moment_min[uz(s)]}};
        for (auto [col, v] : cells) {
            grid.set_cell(r, col, value(v));
            grid.set_cell_back_color(r, col, kGridEndColour);
        }
    }
}

void Grid_Scroll(Control& grid) {
    const Model& m = model();
    const int spans = std::clamp<int>(m.span_count, 0, kMaxSpans);
    const int top = grid.top_row();
    auto number = [&grid](int row, int span) {
        if (row >= 0 && row < grid.rows()) grid.set_cell(row, kColSpan, Format(span, kSpanFormat));
    };
    for (int k = 1; k <= spans; ++k) {
        const int first = m.grid_span_first_row[uz(k)], last = m.grid_span_last_row[uz(k)];
        if (top < first || top > last) continue;
        for (int r = top + 1; r <= last && r < grid.rows(); ++r) grid.set_cell(r, kColSpan, "");
        number(top, k);
    }
    for (int k = 1; k <= spans; ++k) number(m.grid_span_first_row[uz(k)], k);
}

// ---- The window --------------------------------------------------------------------------------

FrmTGridMomShearDispComb::FrmTGridMomShearDispComb()
    : FormWithUi("frm_T_grid_mom_Shear_disp_comb", create_controls) {
    Control& grid = ui().Grid;
    grid.on_scroll = [&grid] { Grid_Scroll(grid); };
}

ResultGridUi FrmTGridMomShearDispComb::create_controls(platform::Form& f) {
    Control& frame = f.add(ControlKind::Frame, "FraMaxMin");
    frame.set_fore_color(platform::kColorBlue);
    // The grid lies on the window over the frame, not inside it.
    Control& grid = f.add(ControlKind::Grid, "Grid");
    grid.set_rows(kGridFixedRows + 1);
    grid.set_cols(kGridColumns);
    grid.fixed_rows = kGridFixedRows;
    grid.fixed_cols = 0;
    return ResultGridUi(f);
}

void FrmTGridMomShearDispComb::Form_Load() {
    // Sizes in twips from the main window: centred across it, near the top of the screen.
    const platform::Form& main = main_window();
    const float w = 0.56f * main.width();
    const float h = main.height() / 2.2f;
    move(main.left() + main.width() / 2 - w / 2, 0.07f * main.height(), w, h);
    Control& frame = ui().FraMaxMin;
    frame.move(0.01f * w, 0.02f * h, 0.97f * w, 0.85f * h);
    const float fw = frame.width(), fh = frame.height();
    ui().Grid.move(0.01f * fw, 0.07f * fh, 0.98f * fw, 0.901f * fh);
}

void FrmTGridMomShearDispComb::Form_Activate() {
    const Language language = model().ui_language;
    if (language == Language::English) {
        set_caption("Results along the beam");
        ui().FraMaxMin.set_caption("Max. and Min. forces and deformations");
    } else if (language == Language::Norwegian) {
        set_caption("Resultater langs bjelken");
        ui().FraMaxMin.set_caption("Maks. og Min. krefter og deformasjoner");
    }
    Fill_result_grid(ui().Grid, Envelopes_on_show(model()));
}

}  // namespace tovran
