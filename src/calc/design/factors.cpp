// Modification factors of EN 1995-1-1: kmod (3.1.3, Table 3.1), the size factor kh
// (3.2, 3.3, 3.4) and the crack factor kcr for shear (6.1.7).
#include <cmath>

#include "calc/design/design.h"

namespace tovran {

std::optional<float> Kmod_for(int load_duration_class, int service_class) {
    // Rows: permanent, long-term, medium-term, short-term, instantaneous.
    static constexpr float kServiceClass12[5] = {0.60f, 0.70f, 0.80f, 0.90f, 1.10f};
    static constexpr float kServiceClass3[5] = {0.50f, 0.55f, 0.65f, 0.70f, 0.90f};
    if (load_duration_class < 1 || load_duration_class > 5) return std::nullopt;
    const auto row = static_cast<std::size_t>(load_duration_class - 1);
    return (service_class == 1 || service_class == 2) ? kServiceClass12[row] : kServiceClass3[row];
}

namespace {
// (reference / h)^exponent, not above the cap.
float capped_size_factor(float reference, float h, double exponent, float cap) {
    const auto k = static_cast<float>(std::pow(static_cast<double>(reference) / h, exponent));
    return cap > k ? k : cap;
}
}  // namespace

std::optional<float> Kh_for(BeamType beam_type, SectionShape section_shape, float h) {
    const bool rectangle = section_shape == SectionShape::Rectangle;
    // The formulas divide by h; a depth of 0 or less (refused by its field) leaves kh as it was.
    const bool depth_ok = h > 0;
    switch (beam_type) {
        case BeamType::Kbeam: return 1.0f;
        case BeamType::Glulam:
            // Glulam: (600/h)^0.1 up to 1.1 for depths below 600 mm.
            if (!rectangle) return 1.0f;
            if (!depth_ok) return std::nullopt;
            return h > 600.0f ? 1.0f : capped_size_factor(600.0f, h, 0.1, 1.1f);
        case BeamType::Lvl:
            // LVL: (300/h)^s with s = 0.12, at most 1.2, for every depth and shape; above 300 mm it
            // reduces the bending strength (EN 1995-1-1 3.4(3)).
            if (!depth_ok) return std::nullopt;
            return capped_size_factor(300.0f, h, 0.12, 1.2f);
        case BeamType::Sawn:
            // Sawn timber: (150/h)^0.2 up to 1.3 for depths below 150 mm.
            if (!rectangle) return 1.0f;
            if (!depth_ok) return std::nullopt;
            return h > 150.0f ? 1.0f : capped_size_factor(150.0f, h, 0.2, 1.3f);
        case BeamType::IJoist:
        case BeamType::Unknown: break;
    }
    return std::nullopt;
}

std::optional<float> Kcr_for(Annex annex, BeamType beam_type) {
    switch (annex) {
        case Annex::Recommended: return 1.0f;
        case Annex::Norway:
        case Annex::Sweden: return beam_type == BeamType::Lvl ? 1.0f : 0.67f;
        case Annex::Uk:
        case Annex::Finland:
        case Annex::Denmark:
            // National choices kept only in older project files: the value of EN 1995-1-1 6.1.7(2),
            // 0.67 for solid timber and glulam, 1.0 for the other wood-based products.
            return (beam_type == BeamType::Sawn || beam_type == BeamType::Glulam) ? 0.67f : 1.0f;
        case Annex::User:
        case Annex::Unknown: break;
    }
    return std::nullopt;
}

float Kcr_in_force(Annex annex, BeamType beam_type, float kcr_user, float kept) {
    if (annex == Annex::User) return kcr_user;
    return Kcr_for(annex, beam_type).value_or(kept);
}

}  // namespace tovran
