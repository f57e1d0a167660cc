// Section and material input of the main window: the kind of timber and its grade, a standard
// section or free dimensions (rectangle b x h or circle d), the self weight, the lateral
// buckling check and the combination type. Every handler stores its choice, adjusts the
// controls that depend on it and recalculates. A handler that sets another option, list or
// check box lets that control's own Click handler run in full first (the toolkit fires it).
#include <string>
#include <vector>

#include "model/program.h"
#include "calc/design/design.h"
#include "windows/design/design_display.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/main/fields.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "windows/main/new_project.h"

namespace tovran {

using platform::Control;
using platform::kOptionTrue;

namespace {

void enable(std::initializer_list<const char*> names, bool on) {
    for (const char* n : names) MW(n).set_enabled(on);
}

// The free-dimension controls that only a typed section uses.
void disable_free_dimensions() {
    enable({"Fra_val_dim", "Opt_rect", "Lbl_b", "Txt_b1", "Lbl_h", "Txt_h1", "Lbl_d", "Txt_d", "Opt_circle"}, false);
}

// The service-class-3 option of the classes window; LVL and the I-joist have no service class 3.
void Show_service_class_3(bool shown) {
    if (platform::Form* f = platform::platform().form_if_registered("Frm_Tovran_fak_klass"))
        if (Control* c = f->find("Opt_klimaklasse", 2)) c->set_visible(shown);
}

void Lower_service_class_3() {
    Model& m = model();
    if (m.service_class == 3) m.service_class = 2;
    Show_service_class_3(false);
}

// Chooses position 0 of the freshly filled standard list; its Click stores the index.
void Choose_first_section() {
    Control& list = MW("Cmb_st_dim");
    if (list.list_count() > 0) list.set_list_index(0);
}

struct MaterialOption {
    const char* control;
    const char* code;
    bool free_dimensions;
    bool sawn_list;
    bool glulam_list;
    bool lvl;
};

constexpr MaterialOption kMaterials[] = {
    {"Opt_trelast", "tre_bjelke", true, true, false, false},
    {"Opt_laminert", "lam_bjelke", true, false, true, false},
    {"Opt_kbjelke", "k_bjelke  ", false, false, false, false},
    {"Opt_kerto", "kerto     ", false, false, false, true},
};

void Choose_material(const MaterialOption& o) {
    if (Loading()) return;
    Model& m = model();
    m.beam_type = o.code;
    // Service class 3 exists for every material but LVL; the option returns when another
    // material is chosen after LVL.
    if (o.lvl)
        Lower_service_class_3();
    else
        Show_service_class_3(true);
    m.section_shape = "Firk";
    if (o.sawn_list || o.glulam_list) MW("Fra_spenning").set_caption("Materialfastheter / kapasiteter");
    auto buckling_controls = [] { enable({"Check_vipping", "Cmd_input_vipping"}, true); };
    auto standard_option = [&] {
        MW("Opt_stand").set_value(kOptionTrue);  // runs Opt_stand's own handler when it changes
        MW("Opt_valg").set_enabled(o.free_dimensions);
        MW("Opt_stand").set_enabled(true);
        m.standard_section = kTrue;
    };
    if (o.sawn_list) {
        buckling_controls();
        standard_option();
    } else {
        standard_option();
        buckling_controls();
    }
    Reset_buckling_inputs();
    if (o.sawn_list) {
        Control& grades = MW("Comb_trelast_kv");
        if (grades.list_index() >= 0) m.sawn_class_index = static_cast<std::int16_t>(grades.list_index());
        grades.set_enabled(true);
    }
    Fill_section_list();
    Choose_first_section();
    if (o.lvl) disable_free_dimensions();
    MW("Comb_trelast_kv").set_enabled(o.sawn_list);
    MW("Comb_laminert_kv").set_enabled(o.glulam_list);
    Run_design_calculation();
}

// The I-joist: only a project file can choose it (its option is never shown); the program
// holds no section or material values for it, and the recalculation says so.
void Choose_ijoist() {
    if (Loading()) return;
    Model& m = model();
    m.beam_type = "ranti     ";
    MW("Fra_spenning").set_caption("Kapasiteter / Bøyestivhet");
    Lower_service_class_3();
    m.ltb_check_off = kTrue;
    MW("Opt_stand").set_value(kOptionTrue);
    MW("Opt_valg").set_enabled(false);
    m.standard_section = kTrue;
    MW("Check_vipping").set_value(0);
    MW("Check_vipping").set_enabled(false);
    MW("Cmd_input_vipping").set_visible(false);
    MW("Cmd_vipp_text").set_visible(false);
    Control& list = MW("Cmb_st_dim");
    list.clear();
    for (const char* s : {"IB 200", "IB 220", "IB 250", "IB 300", "IB 350", "IB 400", "IB 450", "IB 500", "IB 550",
                          "IB 600"})
        list.add_item(s);
    list.set_list_index(0);
    MW("Comb_trelast_kv").set_enabled(false);
    enable({"Fra_st_dim", "Cmb_st_dim"}, true);
    disable_free_dimensions();
    Run_design_calculation();
}

void Self_weight_click() {
    if (Loading()) return;
    Model& m = model();
    if (MW("Check_profilvekt").value() == 1) {
        m.self_weight_included = kTrue;
        m.no_g_loads = kFalse;
    } else {
        m.self_weight_included = kFalse;
        m.no_g_loads = kTrue;
    }
    Read_all_loads();
    Run_design_calculation();
}

void Buckling_check_click() {
    if (Loading()) return;
    Model& m = model();
    bool on = MW("Check_vipping").value() == 1;
    m.ltb_check_off = on ? kFalse : kTrue;
    MW("Cmd_input_vipping").set_visible(on);
    MW("Cmd_vipp_text").set_visible(on);
    // A circular section has no lateral buckling check; it exists only with free dimensions.
    MW("Opt_circle").set_enabled(!on && m.standard_section == kFalse);
    Run_design_calculation();
}

void Section_list_click() {
    if (Loading()) return;
    Model& m = model();
    auto index = static_cast<std::int16_t>(MW("Cmb_st_dim").list_index());
    if (m.beam_type == "tre_bjelke")
        m.sawn_section_index = index;
    else if (m.beam_type == "lam_bjelke")
        m.glulam_section_index = index;
    else if (m.beam_type == "k_bjelke  ")
        m.kbeam_section_index = index;
    else if (m.beam_type == "kerto     ")
        m.kerto_section_index = index;
    else if (m.beam_type == "ranti     ")
        m.ranti_section_index = index;
    Run_design_calculation();
}

void Grade_click(bool sawn) {
    if (Loading()) return;
    Model& m = model();
    auto index = static_cast<std::int16_t>(MW(sawn ? "Comb_trelast_kv" : "Comb_laminert_kv").list_index());
    (sawn ? m.sawn_class_index : m.glulam_class_index) = index;
    Run_design_calculation();
}

void Combination_type_click(std::int16_t type) {
    if (Loading()) return;
    model().combination_type = type;
    if (type == 2) MW("Cmd_loadcomb2").set_enabled(true);
    Run_design_calculation();
}

void Standard_section_click() {
    if (Loading()) return;
    Model& m = model();
    m.standard_section = kTrue;
    m.section_shape = "Firk";
    enable({"Fra_st_dim", "Cmb_st_dim"}, true);
    disable_free_dimensions();
    MW("Check_vipping").set_enabled(true);
    Reset_support_table();
    Run_design_calculation();
}

void Free_dimensions_click() {
    if (Loading()) return;
    Model& m = model();
    m.standard_section = kFalse;
    enable({"Fra_st_dim", "Cmb_st_dim"}, false);
    enable({"Fra_val_dim", "Opt_circle", "Opt_rect"}, true);
    MW("Opt_rect").set_value(kOptionTrue);  // runs Opt_rect's own handler when it changes
    enable({"Lbl_b", "Txt_b1", "Lbl_h", "Txt_h1"}, true);
    enable({"Lbl_d", "Txt_d"}, false);
    Reset_support_table();
    Run_design_calculation();
}

void Rectangle_click() {
    if (Loading()) return;
    model().section_shape = "Firk";
    enable({"Txt_b1", "Txt_h1", "Lbl_b", "Lbl_h"}, true);
    MW("Lbl_d").set_enabled(false);
    Reset_support_table();
    enable({"Check_vipping", "Cmd_input_vipping"}, true);
    Reset_buckling_inputs();
    MW("Txt_d").set_enabled(false);
    Run_design_calculation();
}

void Circle_click() {
    if (Loading()) return;
    Model& m = model();
    m.ltb_check_off = kTrue;
    enable({"Txt_b1", "Txt_h1", "Lbl_b", "Lbl_h", "Check_vipping"}, false);
    MW("Cmd_input_vipping").set_visible(false);
    MW("Cmd_vipp_text").set_visible(false);
    MW("Check_vipping").set_value(0);  // runs the check box's own handler when it changes
    enable({"Txt_d", "Lbl_d"}, true);
    m.section_shape = "Tube";
    // A round section has no bearing check: no support column takes input.
    for (int i = 0; i < 6; ++i) {
        Set_support_column_no_input(i);
        MW("Lbl_opp_nr_val", i).set_caption("");
    }
    Reset_buckling_inputs();
    Run_design_calculation();
}

// The three dimension fields: value > 0, shown in whole millimetres.
struct DimensionField {
    const char* control;
    float CoreVars::*target;
    const char* warning_eng;
    const char* warning_nor;
    const char* format;
};

constexpr DimensionField kDimensions[] = {
    {"Txt_b1", &CoreVars::section_b, " b =< 0 ", "b =< 0 ", "0"},
    {"Txt_h1", &CoreVars::section_h, " h =< 0 ", " h =< 0 ", "00"},
    {"Txt_d", &CoreVars::section_d, " d =< 0 ", " d =< 0 ", "0"},
};

}  // namespace

FieldRule Positive_field_rule(float& target, const std::string& warning_eng, const std::string& warning_nor,
                              const std::string& format, bool zero_allowed) {
    FieldRule rule;
    rule.store = [&target](float v) { target = v; };
    rule.accept = [zero_allowed](float v) { return zero_allowed ? v >= 0 : v > 0; };
    rule.warn = [warning_eng, warning_nor] { Show_field_warning(warning_eng, warning_nor); };
    rule.format = format;
    return rule;
}

void Wire_section_handlers(platform::Form& f) {
    for (const MaterialOption& o : kMaterials)
        if (Control* c = f.find(o.control)) c->on_click = [&o] { Choose_material(o); };
    if (Control* c = f.find("Opt_ranti")) c->on_click = Choose_ijoist;
    if (Control* c = f.find("Check_profilvekt")) c->on_click = Self_weight_click;
    if (Control* c = f.find("Check_vipping")) c->on_click = Buckling_check_click;
    if (Control* c = f.find("Cmb_st_dim")) c->on_click = Section_list_click;
    if (Control* c = f.find("Comb_trelast_kv")) c->on_click = [] { Grade_click(true); };
    if (Control* c = f.find("Comb_laminert_kv")) c->on_click = [] { Grade_click(false); };
    if (Control* c = f.find("Opt_loadcomb1")) c->on_click = [] { Combination_type_click(1); };
    if (Control* c = f.find("Opt_loadcomb2")) c->on_click = [] { Combination_type_click(2); };
    if (Control* c = f.find("Opt_stand")) c->on_click = Standard_section_click;
    if (Control* c = f.find("Opt_valg")) c->on_click = Free_dimensions_click;
    if (Control* c = f.find("Opt_rect")) c->on_click = Rectangle_click;
    if (Control* c = f.find("Opt_circle")) c->on_click = Circle_click;
    // The dimension fields store and check also while the program loads; their Enter keys
    // are wired with the other fields of the window.
    for (const DimensionField& d : kDimensions) {
        Control* c = f.find(d.control);
        if (!c) continue;
        c->on_got_focus = [c] { Field_got_focus(*c); };
        c->on_lost_focus = [c, &d] {
            Field_lost_focus(*c,
                             Positive_field_rule(model().*d.target, d.warning_eng, d.warning_nor, d.format, false));
        };
    }
}

}  // namespace tovran
