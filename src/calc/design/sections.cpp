// Standard size lists and the section properties of the one cross-section of the beam.
#include "calc/design/design.h"

namespace tovran {

std::span<const SectionSize> Section_sizes(BeamType beam_type) {
    switch (beam_type) {
        case BeamType::Sawn: return Sawn_section_sizes();
        case BeamType::Glulam: return Glulam_section_sizes();
        case BeamType::Kbeam: return Kbeam_section_sizes();
        case BeamType::Lvl: return Kerto_section_sizes();
        case BeamType::IJoist:
        case BeamType::Unknown: break;
    }
    return {};
}

const SectionSize* Standard_section(BeamType beam_type, int index) {
    const auto list = Section_sizes(beam_type);
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;  // nothing chosen
    return &list[static_cast<std::size_t>(index)];
}

std::optional<std::vector<std::string>> Section_list_texts(BeamType beam_type) {
    if (beam_type == BeamType::IJoist) {
        const auto names = Ranti_section_names();
        return std::vector<std::string>(names.begin(), names.end());
    }
    if (beam_type == BeamType::Unknown) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& s : Section_sizes(beam_type)) texts.push_back(s.text);
    return texts;
}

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

std::optional<SectionProperties> Section_properties(SectionShape shape, float b, float h, float d, float kcr) {
    switch (shape) {
        case SectionShape::Rectangle: return Rectangle_properties(b, h, kcr);
        case SectionShape::Circle: return Circle_properties(d);
        case SectionShape::Unknown: break;
    }
    return std::nullopt;
}

float Self_weight_per_metre(float rho_k, float area_mm2) {
    // kg/m3 times m2 gives kg/m; / 100 turns it into kN/m (g taken as 10 m/s2).
    const auto area_m2 = static_cast<float>(area_mm2 / 1.0e6);
    return static_cast<float>(static_cast<double>(rho_k) * area_m2 / 100.0);
}

}  // namespace tovran
