#pragma once
// Variables of the printed report: the fixed layout of its pages, the diagram scale, and where
// the load tables ended. Page units: the page is 200 wide and 290 high, y grows upward.
#include <cstdint>

#include "model/arrays.h"

namespace tovran {

// The fixed places and sizes of the report. The first block places the sections of pages 1, 2
// and the detail page (the driver's); the second sizes the rows and symbols of the load diagrams.
struct ReportLayout {
    static constexpr float report_page_top = 290;
    static constexpr std::int16_t first_section_offset = 26;  // page top down to the 1.0 and 4.0 titles
    static constexpr std::int16_t section2_offset = 42;
    static constexpr std::int16_t section3_offset = 76;
    static constexpr std::int16_t detail_section_offset = 28;
    static constexpr std::int16_t material_gap = 3;      // 1.0 title down to the material data
    static constexpr std::int16_t section_data_gap = 3;  // 2.0 title down to the section data
    static constexpr std::int16_t load_section_gap = 3;  // 3.0 title down to 3.1, and the table heading gap
    static constexpr std::int16_t detail_table_gap = 4;  // 8.0 title down to the result tables

    static constexpr float plot_point_row_step = 4;
    static constexpr float plot_trapezoid_row_step = 10;
    static constexpr float plot_uniform_row_step = 7;
    static constexpr float plot_load_height = 3;  // the largest distributed-load ordinate
    static constexpr float plot_point_arrow_length = 4;
    static constexpr float plot_moment_radius = 4;
    static constexpr float plot_load_arrowhead = 1;
    static constexpr float plot_point_arrowhead = 2;
    static constexpr float plot_moment_arrowhead = 2;
};

struct ReportVars {
    float load_tables_end_y = 0;

    // Page units per metre of beam, and the drawn width of each span (spans 1..5 add up to 170).
    float report_plot_scale = 0;
    Arr<float, 5> report_span_width{};
};

}  // namespace tovran
