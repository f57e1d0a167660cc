#include "model/model.h"
#include "model/var_registry.h"

namespace tovran {

void register_report_vars() {
    auto& m = model();
#define TOVRAN_REG(name) register_ref(#name, m.name)
    TOVRAN_REG(report_page_top);
    TOVRAN_REG(first_section_offset);
    TOVRAN_REG(section2_offset);
    TOVRAN_REG(section3_offset);
    TOVRAN_REG(detail_section_offset);
    TOVRAN_REG(material_gap);
    TOVRAN_REG(section_data_gap);
    TOVRAN_REG(load_section_gap);
    TOVRAN_REG(detail_table_gap);
    TOVRAN_REG(load_tables_end_y);
    TOVRAN_REG(plot_point_row_step);
    TOVRAN_REG(plot_trapezoid_row_step);
    TOVRAN_REG(plot_uniform_row_step);
    TOVRAN_REG(plot_load_height);
    TOVRAN_REG(plot_point_arrow_length);
    TOVRAN_REG(plot_moment_radius);
    TOVRAN_REG(plot_load_arrowhead);
    TOVRAN_REG(plot_point_arrowhead);
    TOVRAN_REG(plot_moment_arrowhead);
    TOVRAN_REG(report_plot_scale);
    TOVRAN_REG(report_span_width);
#undef TOVRAN_REG
}

}  // namespace tovran
