#pragma once
// What a user sees, checked after a script: no text on any shown window spells a NaN or an
// infinity, and no result is on show beside a result of the model that is no finite number
// (the utilisation that reads 0.00 because the running maximum never took the NaN).
#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/program.h"
#include "platform/platform.h"
#include "platform/surface.h"

namespace tovran::screen_checks {

// Whether a text holds a NaN or an infinity as one or another runtime prints them ("nan",
// "-nan", "nan(ind)", "inf", "Infinity", "1.#INF", "1.#QNAN", "-1.#IND"), in any case; words
// that merely contain the letters ("Information", "Span") do not count.
inline bool Shows_nan_or_infinity(const std::string& text) {
    static const std::regex pattern(R"((^|[^a-z])(nan|inf|infinity|qnan|snan)([^a-z]|$)|#ind)", std::regex::icase);
    return std::regex_search(text, pattern);
}

// Every text a user sees on the windows that are shown: window captions, and of each control
// shown its caption, text, list entries, grid cells and the texts drawn on a picture.
inline std::vector<std::string> Visible_texts() {
    std::vector<std::string> texts;
    for (const platform::Form* f : platform::platform().loaded_forms()) {
        if (!f->visible()) continue;
        texts.push_back(f->name() + " caption: " + f->caption());
        for (const auto& c : f->controls()) {
            if (!c->shown()) continue;
            const std::string where = f->name() + "." + c->qualified_name();
            texts.push_back(where + " caption: " + c->caption());
            texts.push_back(where + " text: " + c->text());
            for (const std::string& item : c->items()) texts.push_back(where + " item: " + item);
            for (int r = 0; r < c->rows(); ++r)
                for (int k = 0; k < c->cols(); ++k) texts.push_back(where + " cell: " + c->cell(r, k));
            if (c->has_surface())
                for (const auto& op : c->surface().ops())
                    if (op.kind == platform::DrawOp::Kind::Text) texts.push_back(where + " drawn: " + op.text);
        }
    }
    return texts;
}

// The first result of the model, over the spans and supports in use, that is no finite number;
// empty when there is none.
inline std::string Non_finite_result_in_model() {
    const Model& m = model();
    const auto spans = static_cast<std::size_t>(std::clamp<int>(m.span_count, 0, 5));
    auto bad = [](float v) { return !std::isfinite(v); };
    for (std::size_t s = 1; s <= spans; ++s) {
        const auto count = static_cast<std::size_t>(std::clamp<int>(m.points_per_span[s], 0, 211));
        for (std::size_t k = 1; k <= count; ++k)
            for (const auto* env : {&m.env_shear_max, &m.env_shear_min, &m.env_moment_max, &m.env_moment_min,
                                    &m.env_deflection_max, &m.env_deflection_min})
                if (bad((*env)[s][k])) return "an envelope of span " + std::to_string(s);
        for (float v : {m.uf_bending_pos[s], m.uf_bending_neg[s], m.uf_shear[s], m.sigma_m_pos[s], m.sigma_m_neg[s],
                        m.tau_max[s]})
            if (bad(v)) return "a span check of span " + std::to_string(s);
        if (m.ltb_check_off == kFalse && bad(m.uf_ltb[s])) return "the buckling check of span " + std::to_string(s);
    }
    for (std::size_t n = 1; n <= spans + 1; ++n)
        if (bad(m.uf_bearing[n]) || bad(m.bearing_stress[n]) || bad(m.env_reaction_force_max[n]) ||
            bad(m.env_reaction_force_min[n]))
            return "a support result of node " + std::to_string(n);
    return "";
}

// Whether `shown` is made of texts the user typed, one after another (a click into a field
// that has the focus adds to its text).
inline bool Typed_texts_only(const std::string& shown, const std::vector<std::string>& typed) {
    std::vector<bool> reach(shown.size() + 1, false);
    reach[0] = true;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (!reach[at]) continue;
        for (const std::string& t : typed)
            if (!t.empty() && shown.compare(at, t.size(), t) == 0) reach[at + t.size()] = true;
    }
    return reach[shown.size()];
}

// The faults of the screen as a script left it, one line each. A text box that holds only texts
// the user typed (a refused "inf" stays as typed) shows the user's own text.
inline std::vector<std::string> Screen_faults(const std::vector<std::string>& typed = {}) {
    std::vector<std::string> faults;
    for (const std::string& text : Visible_texts()) {
        const auto box = text.find(" text: ");
        const bool own = box != std::string::npos && Typed_texts_only(text.substr(box + 7), typed);
        if (Shows_nan_or_infinity(text) && !own) faults.push_back("shows " + text);
    }
    const std::string non_finite = Non_finite_result_in_model();
    if (non_finite.empty()) return faults;
    if (Results_are_current()) faults.push_back("results on show with " + non_finite + " not finite");
    // No utilisation may be on show beside it.
    if (platform::Form* main = platform::platform().loaded_form("frm_Tovran_Main"); main && main->visible()) {
        struct Row {
            const char* name;
            int labels;
        };
        for (const Row row : {Row{"lbl_mom", 5}, Row{"lbl_tau", 5}, Row{"lbl_vipp", 5}, Row{"Lbl_uf_trykk", 6}})
            for (int i = 0; i < row.labels; ++i) {
                const platform::Control* c = main->find(row.name, i);
                // A free or fixed end names its kind; every other caption is a number.
                if (c && c->shown() && !c->caption().empty() && c->caption() != "Fri" && c->caption() != "Innspent")
                    faults.push_back(std::string(row.name) + "(" + std::to_string(i) + ") shows \"" + c->caption() +
                                     "\" beside " + non_finite + " that is not finite");
            }
    }
    return faults;
}

}  // namespace tovran::screen_checks
