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
#include "windows/design/design_forms.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"
#include "model/model.h"
#include "windows/main/new_project.h"

namespace tovran {

using platform::Control;
using platform::kOptionTrue;

namespace {

void enable(std::initializer_list<Control*> controls, bool on) {
    for (Control* c : controls) c->set_enabled(on);
}

// The free-dimension controls that only a typed section uses.
void disable_free_dimensions(MainWindowUi& ui) {
    enable({&ui.Fra_val_dim, &ui.Opt_rect, &ui.Lbl_b, &ui.Txt_b1, &ui.Lbl_h, &ui.Txt_h1, &ui.Lbl_d, &ui.Txt_d,
            &ui.Opt_circle},
           false);
}

// The service-class-3 option of the classes window; LVL and the I-joist have no service class 3.
void Show_service_class_3(bool shown) {
    if (ClassesWindowUi* classes = classes_window_ui_if_registered()) classes->Opt_klimaklasse[2].set_visible(shown);
}

void Lower_service_class_3() {
    Model& m = model();
    if (m.service_class == 3) m.service_class = 2;
    Show_service_class_3(false);
}

// Chooses position 0 of the freshly filled standard list; its Click stores the index.
void Choose_first_section(MainWindowUi& ui) {
    Control& list = ui.Cmb_st_dim;
    if (list.list_count() > 0) list.set_list_index(0);
}

struct MaterialOption {
    BeamType beam_type;
    bool free_dimensions;
    bool sawn_list;
    bool glulam_list;
    bool lvl;
};

constexpr MaterialOption kSawnTimber{BeamType::Sawn, true, true, false, false};
constexpr MaterialOption kGlulam{BeamType::Glulam, true, false, true, false};
constexpr MaterialOption kKBeam{BeamType::Kbeam, false, false, false, false};
constexpr MaterialOption kLvl{BeamType::Lvl, false, false, false, true};

void Choose_material(MainWindowUi& ui, const MaterialOption& o) {
    if (Loading()) return;
    Model& m = model();
    m.beam_type = o.beam_type;
    // Service class 3 exists for every material but LVL; the option returns when another
    // material is chosen after LVL.
    if (o.lvl)
        Lower_service_class_3();
    else
        Show_service_class_3(true);
    m.section_shape = SectionShape::Rectangle;
    if (o.sawn_list || o.glulam_list) ui.Fra_spenning.set_caption("Materialfastheter / kapasiteter");
    auto buckling_controls = [&ui] { enable({&ui.Check_vipping, &ui.Cmd_input_vipping}, true); };
    auto standard_option = [&] {
        ui.Opt_stand.set_value(kOptionTrue);  // runs Opt_stand's own handler when it changes
        ui.Opt_valg.set_enabled(o.free_dimensions);
        ui.Opt_stand.set_enabled(true);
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
        Control& grades = ui.Comb_trelast_kv;
        if (grades.list_index() >= 0) m.sawn_class_index = static_cast<std::int16_t>(grades.list_index());
        grades.set_enabled(true);
    }
    Fill_section_list();
    Choose_first_section(ui);
    if (o.lvl) disable_free_dimensions(ui);
    ui.Comb_trelast_kv.set_enabled(o.sawn_list);
    ui.Comb_laminert_kv.set_enabled(o.glulam_list);
    Run_design_calculation();
}

// The I-joist: only a project file can choose it (its option is never shown); the program
// holds no section or material values for it, and the recalculation says so.
void Choose_ijoist(MainWindowUi& ui) {
    if (Loading()) return;
    Model& m = model();
    m.beam_type = BeamType::IJoist;
    ui.Fra_spenning.set_caption("Kapasiteter / Bøyestivhet");
    Lower_service_class_3();
    m.ltb_check_off = kTrue;
    ui.Opt_stand.set_value(kOptionTrue);
    ui.Opt_valg.set_enabled(false);
    m.standard_section = kTrue;
    ui.Check_vipping.set_value(0);
    ui.Check_vipping.set_enabled(false);
    ui.Cmd_input_vipping.set_visible(false);
    ui.Cmd_vipp_text.set_visible(false);
    Control& list = ui.Cmb_st_dim;
    list.clear();
    for (const char* s : {"IB 200", "IB 220", "IB 250", "IB 300", "IB 350", "IB 400", "IB 450", "IB 500", "IB 550",
                          "IB 600"})
        list.add_item(s);
    list.set_list_index(0);
    ui.Comb_trelast_kv.set_enabled(false);
    enable({&ui.Fra_st_dim, &ui.Cmb_st_dim}, true);
    disable_free_dimensions(ui);
    Run_design_calculation();
}

void Self_weight_click(MainWindowUi& ui) {
    if (Loading()) return;
    Model& m = model();
    if (ui.Check_profilvekt.value() == 1) {
        m.self_weight_included = kTrue;
        m.no_g_loads = kFalse;
    } else {
        m.self_weight_included = kFalse;
        m.no_g_loads = kTrue;
    }
    Read_all_loads_if_sound();
    Recalculate_telling_load_fault_once();
}

void Buckling_check_click(MainWindowUi& ui) {
    if (Loading()) return;
    Model& m = model();
    bool on = ui.Check_vipping.value() == 1;
    m.ltb_check_off = on ? kFalse : kTrue;
    ui.Cmd_input_vipping.set_visible(on);
    ui.Cmd_vipp_text.set_visible(on);
    // A circular section has no lateral buckling check; it exists only with free dimensions.
    ui.Opt_circle.set_enabled(!on && m.standard_section == kFalse);
    Run_design_calculation();
}

void Section_list_click(MainWindowUi& ui) {
    if (Loading()) return;
    Model& m = model();
    auto index = static_cast<std::int16_t>(ui.Cmb_st_dim.list_index());
    switch (m.beam_type) {
        case BeamType::Sawn: m.sawn_section_index = index; break;
        case BeamType::Glulam: m.glulam_section_index = index; break;
        case BeamType::Kbeam: m.kbeam_section_index = index; break;
        case BeamType::Lvl: m.kerto_section_index = index; break;
        case BeamType::IJoist: m.ranti_section_index = index; break;
        case BeamType::Unknown: break;
    }
    Run_design_calculation();
}

void Grade_click(MainWindowUi& ui, bool sawn) {
    if (Loading()) return;
    Model& m = model();
    auto index = static_cast<std::int16_t>((sawn ? ui.Comb_trelast_kv : ui.Comb_laminert_kv).list_index());
    (sawn ? m.sawn_class_index : m.glulam_class_index) = index;
    Run_design_calculation();
}

void Combination_type_click(MainWindowUi& ui, std::int16_t type) {
    if (Loading()) return;
    model().combination_type = type;
    if (type == 2) ui.Cmd_loadcomb2.set_enabled(true);
    Run_design_calculation();
}

void Standard_section_click(MainWindowUi& ui) {
    if (Loading()) return;
    Model& m = model();
    m.standard_section = kTrue;
    m.section_shape = SectionShape::Rectangle;
    enable({&ui.Fra_st_dim, &ui.Cmb_st_dim}, true);
    disable_free_dimensions(ui);
    ui.Check_vipping.set_enabled(true);
    Reset_support_table();
    Run_design_calculation();
}

void Free_dimensions_click(MainWindowUi& ui) {
    if (Loading()) return;
    Model& m = model();
    m.standard_section = kFalse;
    enable({&ui.Fra_st_dim, &ui.Cmb_st_dim}, false);
    enable({&ui.Fra_val_dim, &ui.Opt_circle, &ui.Opt_rect}, true);
    ui.Opt_rect.set_value(kOptionTrue);  // runs Opt_rect's own handler when it changes
    enable({&ui.Lbl_b, &ui.Txt_b1, &ui.Lbl_h, &ui.Txt_h1}, true);
    enable({&ui.Lbl_d, &ui.Txt_d}, false);
    Reset_support_table();
    Run_design_calculation();
}

void Rectangle_click(MainWindowUi& ui) {
    if (Loading()) return;
    model().section_shape = SectionShape::Rectangle;
    enable({&ui.Txt_b1, &ui.Txt_h1, &ui.Lbl_b, &ui.Lbl_h}, true);
    ui.Lbl_d.set_enabled(false);
    Reset_support_table();
    enable({&ui.Check_vipping, &ui.Cmd_input_vipping}, true);
    Reset_buckling_inputs();
    ui.Txt_d.set_enabled(false);
    Run_design_calculation();
}

void Circle_click(MainWindowUi& ui) {
    if (Loading()) return;
    Model& m = model();
    m.ltb_check_off = kTrue;
    enable({&ui.Txt_b1, &ui.Txt_h1, &ui.Lbl_b, &ui.Lbl_h, &ui.Check_vipping}, false);
    ui.Cmd_input_vipping.set_visible(false);
    ui.Cmd_vipp_text.set_visible(false);
    ui.Check_vipping.set_value(0);  // runs the check box's own handler when it changes
    enable({&ui.Txt_d, &ui.Lbl_d}, true);
    m.section_shape = SectionShape::Circle;
    // A round section has no bearing check: no support column takes input.
    for (int i = 0; i < 6; ++i) {
        Set_support_column_no_input(i);
        ui.Lbl_opp_nr_val[i].set_caption("");
    }
    Reset_buckling_inputs();
    Run_design_calculation();
}

// The three dimension fields: value > 0, shown in whole millimetres.
struct DimensionField {
    float CoreVars::*target;
    const char* warning_eng;
    const char* warning_nor;
    const char* format;
};

constexpr DimensionField kWidth{&CoreVars::section_b, " b =< 0 ", "b =< 0 ", "0"};
constexpr DimensionField kHeight{&CoreVars::section_h, " h =< 0 ", " h =< 0 ", "00"};
constexpr DimensionField kDiameter{&CoreVars::section_d, " d =< 0 ", " d =< 0 ", "0"};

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

void Wire_section_handlers(MainWindowUi& ui) {
    ui.Opt_trelast.on_click = [&ui] { Choose_material(ui, kSawnTimber); };
    ui.Opt_laminert.on_click = [&ui] { Choose_material(ui, kGlulam); };
    ui.Opt_kbjelke.on_click = [&ui] { Choose_material(ui, kKBeam); };
    ui.Opt_kerto.on_click = [&ui] { Choose_material(ui, kLvl); };
    ui.Opt_ranti.on_click = [&ui] { Choose_ijoist(ui); };
    ui.Check_profilvekt.on_click = [&ui] { Self_weight_click(ui); };
    ui.Check_vipping.on_click = [&ui] { Buckling_check_click(ui); };
    ui.Cmb_st_dim.on_click = [&ui] { Section_list_click(ui); };
    ui.Comb_trelast_kv.on_click = [&ui] { Grade_click(ui, true); };
    ui.Comb_laminert_kv.on_click = [&ui] { Grade_click(ui, false); };
    ui.Opt_loadcomb1.on_click = [&ui] { Combination_type_click(ui, 1); };
    ui.Opt_loadcomb2.on_click = [&ui] { Combination_type_click(ui, 2); };
    ui.Opt_stand.on_click = [&ui] { Standard_section_click(ui); };
    ui.Opt_valg.on_click = [&ui] { Free_dimensions_click(ui); };
    ui.Opt_rect.on_click = [&ui] { Rectangle_click(ui); };
    ui.Opt_circle.on_click = [&ui] { Circle_click(ui); };
    // The dimension fields store and check also while the program loads; their Enter keys
    // are wired with the other fields of the window.
    for (auto [c, d] :
         {std::pair{&ui.Txt_b1, &kWidth}, std::pair{&ui.Txt_h1, &kHeight}, std::pair{&ui.Txt_d, &kDiameter}}) {
        c->on_got_focus = [c] { Field_got_focus(*c); };
        c->on_lost_focus = [c, d] {
            Field_lost_focus(*c,
                             Positive_field_rule(model().*d->target, d->warning_eng, d->warning_nor, d->format, false));
        };
    }
}

}  // namespace tovran
