#pragma once
// Variables of the printed report: the layout values the report driver sets at the start of
// every run, the diagram scale, and where the load tables ended. Page units: the page is
// 200 wide and 290 high, y grows upward.
#include "model/arrays.h"

namespace tovran {

struct ReportVars {
    // Used by the driver only.
    float report_page_top = 0;
    std::int16_t first_section_offset = 0;
    std::int16_t section2_offset = 0;
    std::int16_t section3_offset = 0;
    std::int16_t detail_section_offset = 0;
    std::int16_t material_gap = 0;
    std::int16_t section_data_gap = 0;
    std::int16_t load_section_gap = 0;
    std::int16_t detail_table_gap = 0;
    float load_tables_end_y = 0;

    // Used by the load diagrams.
    float plot_point_row_step = 0;
    float plot_trapezoid_row_step = 0;
    float plot_uniform_row_step = 0;
    float plot_load_height = 0;
    float plot_point_arrow_length = 0;
    float plot_moment_radius = 0;
    float plot_load_arrowhead = 0;
    float plot_point_arrowhead = 0;
    float plot_moment_arrowhead = 0;

    // Page units per metre of beam, and the drawn width of each span (spans 1..5 add up to 170).
    float report_plot_scale = 0;
    Arr<float, 5> report_span_width{};
};

}  // namespace tovran
