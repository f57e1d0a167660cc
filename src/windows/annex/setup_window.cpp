// The Setup window: its layout, the national choice, the psi lists, the classes, the user's
// factors, OK and "Save to file".
#include "windows/annex/setup_window.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>

#include "model/errors.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/format.h"
#include "windows/common/fields.h"
#include "windows/design/refused_entry.h"
#include "windows/files/defaults_file.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"
#include "windows/texts/message_boxes.h"

namespace tovran {

using platform::Control;
using platform::ControlKind;
using platform::Format;

namespace {

constexpr const char* kSetupWindow = "frm_Tovran_default";

// The national choices in the order of Comb_country.
constexpr std::array<Annex, 4> kCountryItems{Annex::Recommended, Annex::Norway, Annex::Sweden, Annex::User};
constexpr std::array<const char*, 4> kCountryTexts{"EC", "EC + N/A Norway", "EC + N/A Sweden", "User defined settings"};
// psi0 lists: 0.2 .. 1.0 (9 items); psi2 lists: 0.0 .. 1.0 (11 items).
constexpr int kPsi0Items = 9;
constexpr int kPsi2Items = 11;

// The value of the refusal thresholds: gamma_M and kcr above 0.001, a load factor above 0.01,
// compared as the 32-bit floats the model keeps.
constexpr float kFactorThreshold = 0.001f;
constexpr float kLoadFactorThreshold = 0.01f;

bool english() { return model().ui_language == Language::English; }

// Captions of the window in English and Norwegian, shared with the names of its fields in messages.
struct Caption {
    const char* eng;
    const char* nor;
    std::string in(bool eng_) const { return eng_ ? eng : nor; }
};
constexpr Caption kAnnexSettings{"EN 1990 National Annex Settings", "EN 1990 Nasjonalt tillegg"};
constexpr Caption kUlsPsi0{"ULS- psi0 values", "ULS- psi0 verdier"};
constexpr Caption kSlsPsi{"SLS- psi0 / psi2 values", "SLS- psi0 / psi2 verdier"};
constexpr Caption kReliabilityClass{"Reliability class", "Pålitighets klasse"};
constexpr Caption kSafetyClass{"Safety class", "Sikkerhetsklasse"};
constexpr Caption kLoadFactorsA{"Loadfactors (a)", "Lastfaktorer (a)"};
constexpr Caption kLoadFactorsB{"Loadfactors (b)", "Lastfaktorer (b)"};
constexpr const char* kGammaLabel = "Section Control gm";  // followed by " =" in the window
constexpr const char* kKcrLabel = "Kcr";

// The box of the Setup window whose entry stands refused (it set input_error_pending), with the
// text it was refused as.
struct RefusedBox {
    bool pending = false;
    Control* box = nullptr;
    std::string text;
};

// A box's entry is refused: the flag of a pending input error, the box green with the focus.
// The results leave the screen meanwhile, so they count as out of date: whichever way the
// window goes, they are computed again from the accepted factors.
void refuse_box(RefusedBox& refused, Control& box) {
    model().input_error_pending = kTrue;
    Invalidate_results();
    refused = {true, &box, box.text()};
    box.set_back_color(kFieldFocus);
    if (box.can_focus()) platform::platform().set_focus(&box);
}

// Reads a factor box: the number is written back as "0.00"; a value above `threshold` is the
// new factor (white box, recalculation); anything else is refused with message 102 (or the
// mismatch warning for a text that is no number), the focus goes back to the box, and the
// factor keeps its last accepted value, so that no recalculation, defaults file or project file
// ever sees the refused one. The results on show therefore stay those of the model. A refused
// entry left once more unchanged (OK pressed over it, another box clicked) has been told
// already: it stays refused without a second message.
void Read_factor_box(RefusedBox& refused, float& value, Control& box, float threshold) {
    Model& m = model();
    if (refused.pending && refused.box == &box && box.text() == refused.text) {
        box.set_back_color(kFieldFocus);
        return;
    }
    float v = 0;
    try {
        std::string text = box.text();
        v = Parse_number(text);
    } catch (const RuntimeError& e) {
        refuse_box(refused, box);
        if (e.number() == kErrOverflow)
            Show_number_too_large(box);
        else
            Show_input_mismatch(e.number());
        return;
    }
    box.set_text(Format(v, "0.00"));
    if (v > threshold) {
        value = v;
        box.set_back_color(kFieldAccepted);
        m.input_error_pending = kFalse;
        refused = {};
        Run_design_calculation();
        return;
    }
    refuse_box(refused, box);
    Show_message_current(MessageNumber::SpanNumberNotPositive);  // 102: "Number is  <= 0 "
}

// The boxes of the window by the settings they edit, for their names in messages.
std::string Setup_box_name(const Control& box) {
    static const std::pair<const char*, const char*> kBoxes[] = {
        {"Txt_sect_gamma_user", "gamma_m_user"},     {"Txt_kcr_user", "kcr_user"},
        {"TxtlfE_brudd_a", "user_g_factor_uls_a"},   {"TxtlfE_bruk_a", "user_g_factor_sls_a"},
        {"TxtlfN_brudd_a", "user_q1_factor_uls_a"},  {"TxtlfN_bruk_a", "user_q1_factor_sls_a"},
        {"TxtlfN_2_brudd_a", "user_q2_factor_uls_a"}, {"TxtlfN_2_bruk_a", "user_q2_factor_sls_a"},
        {"TxtlfE_brudd_b", "user_g_factor_uls_b"},   {"TxtlfE_bruk_b", "user_g_factor_sls_b"},
        {"TxtlfN_brudd_b", "user_q1_factor_uls_b"},  {"TxtlfN_bruk_b", "user_q1_factor_sls_b"},
        {"TxtlfN_2_brudd_b", "user_q2_factor_uls_b"}, {"TxtlfN_2_bruk_b", "user_q2_factor_sls_b"},
    };
    for (auto [name, setting] : kBoxes)
        if (box.name() == name) return Setup_field_name(setting, english()).value_or(std::string());
    return {};
}

class FrmTovranDefault : public platform::FormWithUi<SetupWindowUi> {
public:
    FrmTovranDefault() : FormWithUi(kSetupWindow, create_controls) { wire(); }

    void Form_Load() override {
        refused_ = {};
        layout();
        fill_lists();
    }

    // A refused entry goes with the window: the model holds the accepted values, so no input
    // error stays pending.
    void Form_Unload() override {
        if (refused_.pending) model().input_error_pending = kFalse;
        refused_ = {};
    }

    // The close box (or Escape) over a refused entry the user has not changed since: the entry
    // has been refused and reported already and is not read a second time as the window goes.
    // The results taken off the screen by a refusal come back from the accepted factors.
    void Form_QueryClose() override {
        auto& p = platform::platform();
        if (refused_.box && p.focus() == refused_.box && refused_.box->text() == refused_.text) p.drop_focus_in(*this);
        unload();
        Bring_results_up_to_date();
    }

    // Shows the stored settings by selecting them; each selection that changes a list or an
    // option runs its handler, as the user's choice would. Their recalculations are held and run
    // once at the end, so that an input that blocks the recalculation is reported once.
    void Form_Activate() override {
        SetupWindowUi& u = ui();
        holding_recalculations([this, &u] {
            const Model& m = model();
            u.Comb_country.set_list_index(country_position(m.annex_code));
            show_factor_values();
            set_captions(false);
            select_if_in_list(u.Comb_psi0_1, m.psi0_q1_index);
            select_if_in_list(u.Comb_psi0_2, m.psi0_q2_index);
            select_if_in_list(u.Comb_psi2_sls_1, m.psi2_q1_sls_index);
            select_if_in_list(u.Comb_psi0_sls_2, m.psi0_q2_sls_index);
            select_if_in_list(u.Comb_psi2_sls_2, m.psi2_q2_sls_index);
            mark_class_option();
            show_user_frames();
            show_load_factor_boxes();
        });
        // The labels as the recalculation left them.
        show_factor_values();
    }

private:
    RefusedBox refused_;  // the box whose entry stands refused, if any

    bool holding_ = false;
    bool held_ = false;

    // Runs body while the recalculations that handlers ask for are held: the window applies
    // several settings at once, and the outermost holder runs one recalculation afterwards if
    // any was asked for.
    template <class Body>
    void holding_recalculations(Body&& body) {
        const bool outer = !holding_;
        holding_ = true;
        try {
            body();
        } catch (...) {
            if (outer) holding_ = held_ = false;
            throw;
        }
        if (!outer) return;
        holding_ = false;
        if (std::exchange(held_, false)) Run_design_calculation();
    }

    void recalculate() {
        if (holding_) {
            held_ = true;
            return;
        }
        Run_design_calculation();
    }

    static int country_position(Annex a) {
        for (std::size_t i = 0; i < kCountryItems.size(); ++i)
            if (kCountryItems[i] == a) return static_cast<int>(i);
        return 0;  // a choice the list does not offer shows as "EC"
    }

    // A stored position outside its list (a damaged file) is not handed to the list: the list
    // then shows no value and the factor keeps the value it had.
    static void select_if_in_list(Control& list, std::int16_t position) {
        if (position >= 0 && position < list.list_count()) list.set_list_index(position);
    }

    void wire() {
        SetupWindowUi& u = ui();
        u.Comb_country.on_click = [this] { Comb_country_Click(); };
        struct PsiList {
            Control* list;
            std::int16_t Model::*position;
        };
        for (PsiList p :
             {PsiList{&u.Comb_psi0_1, &Model::psi0_q1_index}, PsiList{&u.Comb_psi0_2, &Model::psi0_q2_index},
              PsiList{&u.Comb_psi0_sls_2, &Model::psi0_q2_sls_index},
              PsiList{&u.Comb_psi2_sls_1, &Model::psi2_q1_sls_index},
              PsiList{&u.Comb_psi2_sls_2, &Model::psi2_q2_sls_index}}) {
            Control* list = p.list;
            auto position = p.position;
            list->on_click = [this, list, position] {
                if (list->list_index() < 0) return;
                model().*position = static_cast<std::int16_t>(list->list_index());
                recalculate();
            };
        }
        // Norwegian reliability class: 1, or 2 for classes 2 - 4.
        for (auto [option, cls, kfi] :
             {std::tuple{&u.Opt_class_nor_1, 1, 0.9f}, std::tuple{&u.Opt_class_nor_2_4, 2, 1.0f}}) {
            option->on_click = [this, cls = cls, kfi = kfi] {
                Model& m = model();
                m.reliability_class_nor = static_cast<std::int16_t>(cls);
                m.kfi_nor = kfi;
                ui().Lbl_kfi_2.set_caption(Format(m.kfi_nor, "0.00"));
                recalculate();
            };
        }
        // Swedish safety class 1, 2, 3; stored only under the Swedish choice.
        for (auto [option, cls, sk] : {std::tuple{&u.Opt_class1, 1, 0.83f}, std::tuple{&u.Opt_class2, 2, 0.91f},
                                       std::tuple{&u.Opt_class3, 3, 1.0f}}) {
            option->on_click = [this, cls = cls, sk = sk] {
                Model& m = model();
                if (m.annex_code == Annex::Sweden) {
                    m.safety_class_swe = static_cast<std::int16_t>(cls);
                    m.sk_swe = sk;
                    ui().Lbl_kfi_sfd_1.set_caption("Sk =");
                    ui().Lbl_kfi_sfd_2.set_caption(Format(m.sk_swe, "0.00"));
                }
                recalculate();
            };
        }
        // gamma_M, kcr and the twelve load factors: Enter and Tab go on to the next box, whose
        // focus takes the value of the one left; a refused value brings the focus back.
        auto go_on = [](Control* b) {
            return [b](int& key) {
                if (key != platform::kKeyEnter && key != platform::kKeyTab) return;
                if (Control* next = platform::platform().next_in_tab_order(*b)) Focus_next_on_enter(*next, key);
            };
        };
        for (auto [box, value] :
             {std::pair{&u.Txt_sect_gamma_user, &Model::gamma_m_user}, std::pair{&u.Txt_kcr_user, &Model::kcr_user}}) {
            Control* b = box;
            auto v = value;
            b->on_got_focus = [b] { Field_got_focus(*b); };
            b->on_lost_focus = [this, b, v] { Read_factor_box(refused_, model().*v, *b, kFactorThreshold); };
            b->on_key_press = go_on(b);
        }
        for (auto [box, value] : load_factor_boxes()) {
            Control* b = box;
            auto v = value;
            b->on_got_focus = [b] { Field_got_focus(*b); };
            b->on_lost_focus = [this, b, v] { Read_factor_box(refused_, model().*v, *b, kLoadFactorThreshold); };
            b->on_key_press = go_on(b);
        }
        u.Cmd_ok.on_click = [this] { cmd_OK_Click(); };
        u.Cmd_psi0.on_click = [] { Cmd_psi0_Click(); };
        u.Cmd_save.on_click = [] { Save_defaults_file(); };
    }

    // The boxes of the user's load factors with the model value each edits.
    std::array<std::pair<Control*, float Model::*>, 12> load_factor_boxes() {
        SetupWindowUi& u = ui();
        return {{{&u.TxtlfE_brudd_a, &Model::user_g_factor_uls_a},
                 {&u.TxtlfE_bruk_a, &Model::user_g_factor_sls_a},
                 {&u.TxtlfN_brudd_a, &Model::user_q1_factor_uls_a},
                 {&u.TxtlfN_bruk_a, &Model::user_q1_factor_sls_a},
                 {&u.TxtlfN_2_brudd_a, &Model::user_q2_factor_uls_a},
                 {&u.TxtlfN_2_bruk_a, &Model::user_q2_factor_sls_a},
                 {&u.TxtlfE_brudd_b, &Model::user_g_factor_uls_b},
                 {&u.TxtlfE_bruk_b, &Model::user_g_factor_sls_b},
                 {&u.TxtlfN_brudd_b, &Model::user_q1_factor_uls_b},
                 {&u.TxtlfN_bruk_b, &Model::user_q1_factor_sls_b},
                 {&u.TxtlfN_2_brudd_b, &Model::user_q2_factor_uls_b},
                 {&u.TxtlfN_2_bruk_b, &Model::user_q2_factor_sls_b}}};
    }

    void Comb_country_Click() {
        Model& m = model();
        if (m.loading_in_progress == kTrue) return;
        SetupWindowUi& u = ui();
        // The class option marked here and the choice itself recalculate once.
        holding_recalculations([this, &m, &u] {
            const int position = u.Comb_country.list_index();
            if (position >= 0 && position < static_cast<int>(kCountryItems.size())) {
                const Annex choice = kCountryItems[static_cast<std::size_t>(position)];
                m.annex_code = choice;
                if (choice != Annex::Norway) m.ui_language = Language::English;
                if (choice == Annex::Recommended || choice == Annex::Norway || choice == Annex::Sweden) {
                    u.Fra_class_nor.set_visible(choice == Annex::Norway);
                    u.Fra_sik_class.set_visible(choice == Annex::Sweden);
                }
                if (choice == Annex::Norway || choice == Annex::Sweden) mark_class_option();
            }
            show_user_frames();
            show_factor_values();
            set_captions(true);
            recalculate();
        });
        show_factor_values();
    }

    // Under the Swedish choice the option of the safety class, under the Norwegian one that of
    // the reliability class; another class value marks none.
    void mark_class_option() {
        SetupWindowUi& u = ui();
        const Model& m = model();
        if (m.annex_code == Annex::Sweden) {
            Control* options[] = {&u.Opt_class1, &u.Opt_class2, &u.Opt_class3};
            if (m.safety_class_swe >= 1 && m.safety_class_swe <= 3)
                options[m.safety_class_swe - 1]->set_value(platform::kOptionTrue);
        } else if (m.annex_code == Annex::Norway) {
            if (m.reliability_class_nor == 1) u.Opt_class_nor_1.set_value(platform::kOptionTrue);
            if (m.reliability_class_nor == 2) u.Opt_class_nor_2_4.set_value(platform::kOptionTrue);
        }
    }

    void show_user_frames() {
        SetupWindowUi& u = ui();
        const bool user = model().annex_code == Annex::User;
        u.Fra_user_load.set_visible(user);
        u.Fra_faktorer.set_visible(!user);
    }

    // gamma_M and kcr: the values of the national choice in labels, or the user's in boxes.
    void show_factor_values() {
        SetupWindowUi& u = ui();
        const Model& m = model();
        const bool user = m.annex_code == Annex::User;
        u.Lbl_sect_gamma_1.set_visible(true);
        u.Lbl_sect_gamma_2.set_visible(!user);
        u.Txt_sect_gamma_user.set_visible(user);
        u.Lbl_kcr2.set_visible(!user);
        u.Txt_kcr_user.set_visible(user);
        if (user) {
            u.Txt_sect_gamma_user.set_text(Format(m.gamma_m_user, "0.00"));
            u.Txt_kcr_user.set_text(Format(m.kcr_user, "0.00"));
        } else {
            u.Lbl_sect_gamma_2.set_caption(Format(m.gamma_m_annex, "0.00"));
            u.Lbl_kcr2.set_caption(Format(m.kcr, "0.00"));
        }
    }

    void show_load_factor_boxes() {
        const Model& m = model();
        for (auto [box, value] : load_factor_boxes()) box->set_text(Format(m.*value, "0.00"));
    }

    // Captions of the current language; the title of Fra_loadcomb names the load factors after
    // a national choice and reads "Factors for Load combinations" when the window opens.
    void set_captions(bool after_choice) {
        SetupWindowUi& u = ui();
        const bool eng = english();
        auto pick = [eng](const char* e, const char* n) { return std::string(eng ? e : n); };
        set_caption("Setup");
        u.Fra_set_annex.set_caption(kAnnexSettings.in(eng));
        u.Fra_loadcomb.set_caption(after_choice
                                       ? pick("EN 1990-1-1 + NA  (Loadfactors)", "EN 1990-1-1 + NA  (Lastfaktorer)")
                                       : pick("Factors for Load combinations", "Faktorer for Lastkombinasjoner"));
        u.Cmd_save.set_caption(pick("Save to file", "Lagre på fil"));
        u.Fra_psi0.set_caption(kUlsPsi0.in(eng));
        u.Fra_psi_sls.set_caption(kSlsPsi.in(eng));
        u.Lbl_psi0_1.set_caption("Q1:");
        u.Lbl_psi0_2.set_caption(pick("Q2:", "Q2"));
        u.Fra_user_load.set_caption(pick("User defined loadfactors", "Bruker definerte lastfaktorer"));
        u.Fra_uls_a.set_caption(kLoadFactorsA.in(eng));
        u.Fra_uls_b.set_caption(kLoadFactorsB.in(eng));
        u.Fra_sik_class.set_caption(kSafetyClass.in(eng));
        u.Fra_class_nor.set_caption(kReliabilityClass.in(eng));
        u.Lbl1_kcr_tekst.set_caption(
            pick("Kcr = factor for reducing shear area", "Kcr = faktor som reduserer skjær areal"));
        u.Lbl2_kcr_tekst.set_caption(pick("due to influence of cracks", "pga av sprekker i tverrsnittet"));
    }

    void cmd_OK_Click() {
        if (model().annex_code == Annex::Norway) {
            MainWindowUi& mw = main_ui();
            for (Control* c : {&mw.Fra_language, &mw.Cmd_nor, &mw.Cmd_eng}) c->set_visible(true);
        }
        Run_design_calculation();
        unload();
    }

    static void Cmd_psi0_Click() {
        const char* window = nullptr;
        switch (model().annex_code) {
            case Annex::Recommended: window = "frm_Tovran_cat_ec"; break;
            case Annex::Norway: window = "frm_Tovran_cat_no"; break;
            case Annex::Sweden: window = "frm_Tovran_cat_sw"; break;
            default: return;  // no table for the user's own factors
        }
        if (platform::Form* f = platform::platform().form_if_registered(window)) f->show(true);
    }

    void fill_lists() {
        SetupWindowUi& u = ui();
        u.Comb_country.clear();
        for (const char* t : kCountryTexts) u.Comb_country.add_item(t);
        for (Control* list :
             {&u.Comb_psi0_1, &u.Comb_psi0_2, &u.Comb_psi2_sls_1, &u.Comb_psi0_sls_2, &u.Comb_psi2_sls_2}) {
            list->clear();
            const bool psi0 = list != &u.Comb_psi2_sls_1 && list != &u.Comb_psi2_sls_2;
            const int items = psi0 ? kPsi0Items : kPsi2Items;
            for (int p = 0; p < items; ++p)
                list->add_item(Format(static_cast<float>(psi0 ? 0.2 + 0.1 * p : 0.1 * p), "0.0"));
        }
    }

    // Sizes from the main window; everything else from the size of its container.
    void layout() {
        SetupWindowUi& u = ui();
        platform::Form& main = main_window();
        const float w = 0.30f * main.width(), h = 0.68f * main.height();
        move(main.left() + (main.width() - w) / 2, main.top() + (main.height() - h) / 2, w, h);
        const float W = width(), H = height();

        Control& annex = u.Fra_set_annex;
        annex.move(0.02f * W, 0.01f * H, 0.95f * W, 0.26f * H);
        Control& loadcomb = u.Fra_loadcomb;
        loadcomb.move(annex.left(), annex.top() + annex.height() + 60, annex.width(), 0.55f * H);

        {
            const float aw = annex.width(), ah = annex.height();
            u.Comb_country.move(0.02f * aw, 0.12f * ah);
            Control& part = u.Fra_part_fac;
            part.move(0.02f * aw, 0.30f * ah, 0.60f * aw, 0.30f * ah);
            Control& kcr = u.Fra_kcr;
            kcr.move(part.left(), part.top() + part.height() + 25, 0.30f * aw, 0.35f * ah);
            Control& text = u.Fra_kcr_tekst;
            text.move(kcr.left() + kcr.width() + 50, kcr.top(), 0.65f * aw, kcr.height());

            Control& pic = u.Pic_part_fac;
            pic.move(0.02f * part.width(), 0.35f * part.height(), 0.95f * part.width(), 0.5f * part.height());
            const float pw = pic.width(), ph = pic.height();
            u.Lbl_sect_gamma_1.move(0.05f * pw, 0.08f * ph);
            // The value and the box sit beside the label, raised as far as needed to keep their
            // lower edge inside the picture.
            const float lowest = ph - u.Txt_sect_gamma_user.height() - 15;  // a pixel above the edge
            const float value_top = std::max(0.0f, std::min(u.Lbl_sect_gamma_1.top(), lowest));
            u.Lbl_sect_gamma_2.move(0.75f * pw, value_top);
            u.Txt_sect_gamma_user.move(0.75f * pw, value_top);
            const float kw = kcr.width(), kh = kcr.height();
            u.Lbl_kcr1.move(0.05f * kw, 0.4f * kh);
            u.Lbl_kcr2.move(0.5f * kw, u.Lbl_kcr1.top());
            u.Txt_kcr_user.move(u.Lbl_kcr2.left(), u.Lbl_kcr2.top());
            const float th = text.height();
            u.Lbl1_kcr_tekst.set_top(0.2f * th);
            u.Lbl2_kcr_tekst.set_top(0.5f * th);
        }

        const float LW = loadcomb.width(), LH = loadcomb.height();
        Control& factors = u.Fra_faktorer;
        factors.move(0.02f * LW, 0.05f * LH, 0.96f * LW, 0.90f * LH);
        Control& user = u.Fra_user_load;
        user.move(0.02f * LW, 0.07f * LH, 0.96f * LW, 0.87f * LH);

        {
            const float fw = factors.width(), fh = factors.height();
            Control& psi0 = u.Fra_psi0;
            psi0.move(0.02f * fw, 0.05f * fh, 0.59f * fw, 0.38f * fh);
            for (Control* cls : {&u.Fra_sik_class, &u.Fra_class_nor})
                cls->move(psi0.left() + psi0.width() + 50, psi0.top(), 0.36f * fw, psi0.height());
            u.Fra_psi_sls.move(u.Fra_psi_sls.left(), psi0.top() + psi0.height(), 0.95f * fw, psi0.height() + 120);
            u.Cmd_psi0.move(0.45f * fw, 0.88f * fh);

            const float w0 = psi0.width(), h0 = psi0.height();
            Control& q1 = u.Lbl_psi0_1;
            q1.move(0.01f * w0, 0.19f * h0, 0.5f * w0, q1.height());
            u.Comb_psi0_1.move(q1.left() + q1.width() + 200, q1.top(), 0.38f * w0, u.Comb_psi0_1.height());
            Control& q2 = u.Lbl_psi0_2;
            q2.move(q1.left(), 0.55f * h0);
            u.Comb_psi0_2.move(u.Comb_psi0_1.left(), q2.top(), u.Comb_psi0_1.width(), u.Comb_psi0_2.height());

            const float cw = u.Fra_sik_class.width(), ch = u.Fra_sik_class.height();
            u.Opt_class1.move(0.08f * cw, 0.3f * ch);
            u.Opt_class2.move(0.4f * cw, 0.3f * ch);
            u.Opt_class3.move(0.7f * cw, 0.3f * ch);
            u.Lbl_kfi_sfd_1.move(0.1f * cw, 0.65f * ch);
            u.Lbl_kfi_sfd_2.move(0.45f * cw, u.Lbl_kfi_sfd_1.top());
            u.Opt_class_nor_1.set_left(0.3f * cw);
            u.Opt_class_nor_2_4.move(u.Opt_class_nor_1.left(), 0.45f * ch);
            u.Lbl_kfi_1.move(0.1f * cw, 0.75f * ch);
            u.Lbl_kfi_2.move(0.45f * cw, u.Lbl_kfi_1.top());
        }

        {
            const float uw = user.width(), uh = user.height();
            Control& a = u.Fra_uls_a;
            a.move(0.02f * uw, 0.1f * uh, 0.47f * uw, 0.7f * uh);
            u.Fra_uls_b.move(a.left() + a.width() + 100, a.top(), a.width(), a.height());
            struct Set {
                Control *uls, *sls, *g, *q1, *q2;
                std::array<Control*, 3> uls_boxes, sls_boxes;
            };
            const Set sets[] = {{&u.Lbl_uls_a, &u.lbl_sls_a, &u.Lbl_g_a, &u.lbl_Q1_a, &u.lbl_Q2_a,
                                 {&u.TxtlfE_brudd_a, &u.TxtlfN_brudd_a, &u.TxtlfN_2_brudd_a},
                                 {&u.TxtlfE_bruk_a, &u.TxtlfN_bruk_a, &u.TxtlfN_2_bruk_a}},
                                {&u.lbl_uls_b, &u.lbl_sls_b, &u.Lbl_g_b, &u.lbl_Q1_b, &u.lbl_Q2_b,
                                 {&u.TxtlfE_brudd_b, &u.TxtlfN_brudd_b, &u.TxtlfN_2_brudd_b},
                                 {&u.TxtlfE_bruk_b, &u.TxtlfN_bruk_b, &u.TxtlfN_2_bruk_b}}};
            for (const Set& s : sets) {
                const float sw = s.uls->container()->width(), sh = s.uls->container()->height();
                s.uls->move(0.35f * sw, 0.15f * sh);
                s.sls->move(0.66f * sw, s.uls->top());
                s.g->move(0.02f * sw, 0.3f * sh);
                s.q1->move(s.g->left(), 0.52f * sh);
                s.q2->move(s.g->left(), 0.735f * sh);
                const Control* rows[] = {s.g, s.q1, s.q2};
                for (std::size_t r = 0; r < 3; ++r) {
                    s.uls_boxes[r]->move(0.3f * sw, rows[r]->top());
                    s.sls_boxes[r]->move(s.sls->left() - 35, rows[r]->top());
                }
            }
        }
    }

    static SetupWindowUi create_controls(platform::Form& f) {
        f.move(0, 0, 4608, 7560);
        f.set_caption("Setup");
        auto add = [&f](ControlKind kind, const char* name, Control* in, float l, float t, float w, float h,
                        const char* caption = "") -> Control& {
            Control& c = f.add(kind, name, -1, in);
            c.move(l, t, w, h);
            if (*caption) c.set_caption(caption);
            return c;
        };
        using K = ControlKind;
        // Upper part.
        Control& annex =
            add(K::Frame, "Fra_set_annex", nullptr, 0, 0, 4000, 1900, "EN 1990 National Annex Settings");
        annex.set_fore_color(platform::kColorBlue);
        add(K::ComboBox, "Comb_country", &annex, 0, 0, 3135, 315);
        Control& part = add(K::Frame, "Fra_part_fac", &annex, 0, 0, 2400, 600, "gm");
        Control& pic = add(K::PictureBox, "Pic_part_fac", &part, 0, 0, 2300, 300);
        add(K::Label, "Lbl_sect_gamma_1", &pic, 0, 0, 1635, 210, (std::string(kGammaLabel) + " =").c_str());
        add(K::Label, "Lbl_sect_gamma_2", &pic, 0, 0, 435, 285);
        add(K::TextBox, "Txt_sect_gamma_user", &pic, 0, 0, 525, 285);
        Control& kcr = add(K::Frame, "Fra_kcr", &annex, 0, 0, 1200, 700, "Kcr");
        add(K::Label, "Lbl_kcr1", &kcr, 0, 0, 435, 210, (std::string(kKcrLabel) + " =").c_str());
        add(K::Label, "Lbl_kcr2", &kcr, 0, 0, 435, 285);
        add(K::TextBox, "Txt_kcr_user", &kcr, 0, 0, 525, 285);
        Control& kcr_text = add(K::Frame, "Fra_kcr_tekst", &annex, 0, 0, 2800, 700);
        add(K::Label, "Lbl1_kcr_tekst", &kcr_text, 120, 0, 2715, 285);
        add(K::Label, "Lbl2_kcr_tekst", &kcr_text, 120, 0, 2715, 285);

        // Lower part.
        Control& loadcomb = add(K::Frame, "Fra_loadcomb", nullptr, 0, 0, 4000, 4000);
        loadcomb.set_fore_color(platform::kColorBlue);
        Control& factors = add(K::Frame, "Fra_faktorer", &loadcomb, 0, 0, 3800, 3600);
        Control& psi0 = add(K::Frame, "Fra_psi0", &factors, 0, 0, 2400, 1400, "ULS -psi0 verdier");
        add(K::Label, "Lbl_psi0_1", &psi0, 0, 0, 1335, 375, "Q1 :");
        add(K::ComboBox, "Comb_psi0_1", &psi0, 0, 0, 855, 315);
        add(K::Label, "Lbl_psi0_2", &psi0, 0, 0, 1335, 375, "Q2 :");
        add(K::ComboBox, "Comb_psi0_2", &psi0, 0, 0, 855, 315);
        Control& sls = add(K::Frame, "Fra_psi_sls", &factors, 120, 0, 3800, 1500, "SLS- psi0 / psi2 verdier");
        add(K::Label, "Lbl_psi0_sls", &sls, 1680, 240, 375, 195, "psi0");
        add(K::Label, "Lbl_psi2_sls", &sls, 2760, 240, 375, 195, "psi2");
        // The two rules of the small grid, drawn as one-pixel dark labels.
        add(K::Label, "Line1", &sls, 1200, 480, 2400, 15).set_back_color(platform::kColorBlack);
        add(K::Label, "Line2", &sls, 2400, 240, 15, 1200).set_back_color(platform::kColorBlack);
        add(K::Label, "Lbl_psi_sls_1", &sls, 120, 600, 1215, 375, "Q1 :");
        add(K::Label, "Lbl_psi_sls_2", &sls, 120, 1080, 1215, 375, "Q2 :");
        add(K::ComboBox, "Comb_psi2_sls_1", &sls, 2520, 600, 975, 315);
        add(K::ComboBox, "Comb_psi0_sls_2", &sls, 1470, 1080, 855, 315);
        add(K::ComboBox, "Comb_psi2_sls_2", &sls, 2520, 1080, 975, 315);
        Control& nor = add(K::Frame, "Fra_class_nor", &factors, 0, 0, 1400, 1400, kSafetyClass.eng);
        add(K::OptionButton, "Opt_class_nor_1", &nor, 0, 240, 375, 255, "1");
        add(K::OptionButton, "Opt_class_nor_2_4", &nor, 0, 0, 615, 255, "2 - 4");
        add(K::Label, "Lbl_kfi_1", &nor, 0, 0, 495, 255, "Kfi=");
        add(K::Label, "Lbl_kfi_2", &nor, 0, 0, 495, 255);
        Control& swe = add(K::Frame, "Fra_sik_class", &factors, 0, 0, 1400, 1400, kSafetyClass.eng);
        add(K::OptionButton, "Opt_class1", &swe, 0, 0, 375, 255, "1");
        add(K::OptionButton, "Opt_class2", &swe, 0, 0, 375, 255, "2");
        add(K::OptionButton, "Opt_class3", &swe, 0, 0, 375, 255, "3");
        add(K::Label, "Lbl_kfi_sfd_1", &swe, 0, 0, 495, 255, "Sk=");
        add(K::Label, "Lbl_kfi_sfd_2", &swe, 0, 0, 495, 255);
        Control& psi_button = add(K::CommandButton, "Cmd_psi0", &factors, 0, 0, 555, 315);
        psi_button.set_picture("info");

        Control& user = add(K::Frame, "Fra_user_load", &loadcomb, 0, 0, 3800, 3600, "User defined loadfactors");
        user.set_fore_color(platform::kColorBlue);
        for (auto [frame_name, title, uls, sls_name, g, q1, q2, suffix] :
             {std::tuple{"Fra_uls_a", "Lastfaktorer (a)", "Lbl_uls_a", "lbl_sls_a", "Lbl_g_a", "lbl_Q1_a", "lbl_Q2_a",
                         "a"},
              std::tuple{"Fra_uls_b", "Lastfaktorer (b)", "lbl_uls_b", "lbl_sls_b", "Lbl_g_b", "lbl_Q1_b", "lbl_Q2_b",
                         "b"}}) {
            Control& set = add(K::Frame, frame_name, &user, 0, 0, 1900, 2500, title);
            set.set_fore_color(platform::Rgb(0x40, 0x40, 0x40));
            add(K::Label, uls, &set, 0, 0, 375, 255, "ULS");
            add(K::Label, sls_name, &set, 0, 0, 495, 255, "  SLS");
            add(K::Label, g, &set, 0, 0, 555, 255, "(G) =");
            add(K::Label, q1, &set, 0, 0, 555, 255, "(Q1) =");
            add(K::Label, q2, &set, 0, 0, 555, 255, "(Q2) =");
            for (const char* load : {"E", "N", "N_2"})
                for (const char* column : {"brudd", "bruk"}) {
                    const std::string name = std::string("Txtlf") + load + "_" + column + "_" + suffix;
                    Control& box = f.add(K::TextBox, name, -1, &set);
                    box.move(0, 0, 525, 285);
                }
        }
        add(K::CommandButton, "Cmd_ok", nullptr, 480, 6600, 945, 375, "OK");
        add(K::CommandButton, "Cmd_save", nullptr, 3120, 6600, 1215, 375, "Save to file");
        return SetupWindowUi(f);
    }
};

}  // namespace

std::optional<std::string> Setup_field_name(const std::string& field, bool eng) {
    // The load factors: "user_<load>_factor_<column>_<set>", under the set's frame, in the column
    // ULS or SLS and the row (G), (Q1) or (Q2).
    const std::string head = "user_", middle = "_factor_";
    const std::size_t factor = field.find(middle);
    if (field.rfind(head, 0) == 0 && factor != std::string::npos && field.size() == factor + middle.size() + 5) {
        std::string load = field.substr(head.size(), factor - head.size());
        for (char& c : load) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string column = field.substr(factor + middle.size(), 3) == "uls" ? "ULS" : "SLS";
        const Caption& set = field.back() == 'a' ? kLoadFactorsA : kLoadFactorsB;
        return column + " (" + load + ") under " + set.in(eng);
    }
    struct Named {
        const char* field;
        const char* label;      // before " under " and the frame, or alone
        const Caption* frame;   // none: the label alone, or the frame's caption alone
    };
    static const Named kNamed[] = {
        {"gamma_m_user", kGammaLabel, nullptr},
        {"kcr_user", kKcrLabel, nullptr},
        {"annex_code", nullptr, &kAnnexSettings},
        {"psi0_q1_index", "Q1", &kUlsPsi0},
        {"psi0_q2_index", "Q2", &kUlsPsi0},
        {"psi2_q1_sls_index", "Q1 psi2", &kSlsPsi},
        {"psi0_q2_sls_index", "Q2 psi0", &kSlsPsi},
        {"psi2_q2_sls_index", "Q2 psi2", &kSlsPsi},
        {"safety_class_swe", nullptr, &kSafetyClass},
        {"reliability_class_nor", nullptr, &kReliabilityClass},
    };
    for (const Named& n : kNamed) {
        if (field != n.field) continue;
        if (!n.frame) return std::string(n.label);
        if (!n.label) return n.frame->in(eng);
        return std::string(n.label) + " under " + n.frame->in(eng);
    }
    // The language (which start-up takes from the national choice) and the Finnish and Danish
    // reliability classes have no control in the window.
    return std::nullopt;
}

void Register_setup_form() {
    platform::platform().register_form(kSetupWindow, [] { return std::make_unique<FrmTovranDefault>(); });
    Register_field_namer(kSetupWindow, Setup_box_name);
}

}  // namespace tovran
