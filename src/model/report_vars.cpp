/*
 * Registers the report's variables for the scenario runner. Model fields are registered by their
 * offset through register_ref, and the fixed ReportLayout constants through readers that format
 * the constant.
 */
#include "model/model.h"
#include "model/var_registry.h"

namespace tovran {

void register_report_vars() {
    auto& m = model();
#define TOVRAN_REG(name) register_ref(#name, m.name)
    // Each variable is registered under the field's own name and is read from whatever model is
    // current when it is printed.
    TOVRAN_REG(load_tables_end_y);
    TOVRAN_REG(report_plot_scale);
    TOVRAN_REG(report_span_width);
#undef TOVRAN_REG
    // The fixed layout answers by the same names.
#define TOVRAN_REG_CONSTANT(name) \
    register_var(#name, [](const std::vector<int>& idx) { return var_format::element(ReportLayout::name, idx); })
    // The constants are scalars, so only an empty index reads them. For example, material_gap with
    // no index prints "3", and with index {0} it yields nothing.
    TOVRAN_REG_CONSTANT(report_page_top);
    TOVRAN_REG_CONSTANT(first_section_offset);
    TOVRAN_REG_CONSTANT(section2_offset);
    TOVRAN_REG_CONSTANT(section3_offset);
    TOVRAN_REG_CONSTANT(detail_section_offset);
    TOVRAN_REG_CONSTANT(material_gap);
    TOVRAN_REG_CONSTANT(section_data_gap);
    TOVRAN_REG_CONSTANT(load_section_gap);
    TOVRAN_REG_CONSTANT(detail_table_gap);
    TOVRAN_REG_CONSTANT(plot_point_row_step);
    TOVRAN_REG_CONSTANT(plot_trapezoid_row_step);
    TOVRAN_REG_CONSTANT(plot_uniform_row_step);
    TOVRAN_REG_CONSTANT(plot_load_height);
    TOVRAN_REG_CONSTANT(plot_point_arrow_length);
    TOVRAN_REG_CONSTANT(plot_moment_radius);
    TOVRAN_REG_CONSTANT(plot_load_arrowhead);
    TOVRAN_REG_CONSTANT(plot_point_arrowhead);
    TOVRAN_REG_CONSTANT(plot_moment_arrowhead);
#undef TOVRAN_REG_CONSTANT
}

}  // namespace tovran
