// Standard size lists and the section properties of the one cross-section of the beam.
#include "calc/design/design.h"
#include "model/model.h"

namespace tovran {

SectionProperties Rectangle_properties(float b, float h, float kcr) {
    SectionProperties p{};
    p.iyy = static_cast<float>(static_cast<double>(b) / 12.0 * h * h * h);
    // A depth of 0 or less (refused by its field) gives no section modulus rather than 0/0.
    p.wyy = h > 0 ? static_cast<float>(static_cast<double>(p.iyy) / (h / 2.0)) : 0.0f;
    p.shear_area = static_cast<float>(static_cast<double>(kcr) * b * h);
    p.area = static_cast<float>(static_cast<double>(b) * h);
    return p;
}

SectionProperties Circle_properties(float d) {
    // pi is taken as 3.14 throughout.
    const double r = d / 2.0;
    const double r4 = r * r * r * r;
    SectionProperties p{};
    p.iyy = static_cast<float>(r4 * 3.14 / 4.0);
    p.wyy = d > 0 ? static_cast<float>(r4 * 3.14 / (2.0 * d)) : 0.0f;
    p.shear_area = static_cast<float>(0.5 * 3.14 * r * r);
    p.area = static_cast<float>(3.14 * r * r);
    return p;
}

float Self_weight_per_metre(float rho_k, float area_mm2) {
    // kg/m3 times m2 gives kg/m; / 100 turns it into kN/m (g taken as 10 m/s2).
    const auto area_m2 = static_cast<float>(area_mm2 / 1.0e6);
    return static_cast<float>(static_cast<double>(rho_k) * area_m2 / 100.0);
}

namespace {

void set_from_list(std::span<const SectionSize> list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;  // nothing chosen: b and h stay
    auto& m = model();
    m.section_b = list[static_cast<std::size_t>(index)].b;
    m.section_h = list[static_cast<std::size_t>(index)].h;
}

void store_properties(const SectionProperties& p) {
    auto& m = model();
    m.section_iyy = p.iyy;
    m.section_wyy = p.wyy;
    m.section_area = p.area;
    m.section_shear_area = p.shear_area;
    const float w = Self_weight_per_metre(m.rho_k, p.area);
    for (int s = 1; s <= m.span_count && s <= 5; ++s) m.self_weight_load[static_cast<std::size_t>(s)] = w;
}

}  // namespace

void Set_sawn_section_size() { set_from_list(Sawn_section_sizes(), model().sawn_section_index); }
void Set_glulam_section_size() { set_from_list(Glulam_section_sizes(), model().glulam_section_index); }
void Set_kbeam_section_size() { set_from_list(Kbeam_section_sizes(), model().kbeam_section_index); }
void Set_kerto_section_size() { set_from_list(Kerto_section_sizes(), model().kerto_section_index); }

void Set_section_from_list() {
    const auto& t = model().beam_type;
    if (t == "tre_bjelke")
        Set_sawn_section_size();
    else if (t == "lam_bjelke")
        Set_glulam_section_size();
    else if (t == "k_bjelke  ")
        Set_kbeam_section_size();
    else if (t == "kerto     ")
        Set_kerto_section_size();
}

void Compute_rectangle_properties() {
    const auto& m = model();
    store_properties(Rectangle_properties(m.section_b, m.section_h, m.kcr));
}

void Compute_circle_properties() { store_properties(Circle_properties(model().section_d)); }

std::optional<std::vector<std::string>> Section_list_texts(const FixedText<10>& beam_type) {
    auto texts = [](std::span<const SectionSize> list) {
        std::vector<std::string> v;
        for (const auto& s : list) v.push_back(s.text);
        return v;
    };
    if (beam_type == "tre_bjelke") return texts(Sawn_section_sizes());
    if (beam_type == "lam_bjelke") return texts(Glulam_section_sizes());
    if (beam_type == "k_bjelke  ") return texts(Kbeam_section_sizes());
    if (beam_type == "kerto     ") return texts(Kerto_section_sizes());
    if (beam_type == "ranti     ") {
        const auto names = Ranti_section_names();
        return std::vector<std::string>(names.begin(), names.end());
    }
    return std::nullopt;
}

}  // namespace tovran
