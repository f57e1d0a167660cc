// Material values of the grade, the partial factor gamma_M and the design strengths.
#include <cmath>

#include "calc/design/design.h"
#include "windows/design/design_display.h"
#include "model/model.h"

namespace tovran {

namespace {

enum class Kind { sawn, glulam, kbeam, kerto, other };

Kind kind_of(const FixedText<10>& beam_type) {
    if (beam_type == "tre_bjelke") return Kind::sawn;
    if (beam_type == "lam_bjelke") return Kind::glulam;
    if (beam_type == "k_bjelke  ") return Kind::kbeam;
    if (beam_type == "kerto     ") return Kind::kerto;
    return Kind::other;
}

// gamma_M per beam type: sawn timber, glulam, K-beam, LVL.
struct GammaRow {
    float sawn, glulam, kbeam, kerto;
};
// EN 1995-1-1 Table 2.3 (recommended): solid timber 1.3, glulam 1.25, LVL 1.2; the K-beam as glulam.
constexpr GammaRow kGammaRecommended{1.3f, 1.25f, 1.25f, 1.2f};
constexpr GammaRow kGammaNorway{1.25f, 1.15f, 1.25f, 1.15f};

}  // namespace

const MaterialRow* Material_row_for(const FixedText<10>& beam_type, int sawn_class_index,
                                    int glulam_class_index) {
    switch (kind_of(beam_type)) {
        case Kind::kbeam: return &kKbeamMaterial;
        case Kind::kerto: return &kKertoMaterial;
        case Kind::sawn:
            if (sawn_class_index < 0 || sawn_class_index >= static_cast<int>(kSawnMaterials.size())) return nullptr;
            return &kSawnMaterials[static_cast<std::size_t>(sawn_class_index)];
        case Kind::glulam:
            if (glulam_class_index < 0 || glulam_class_index >= static_cast<int>(kGlulamMaterials.size()))
                return nullptr;
            return &kGlulamMaterials[static_cast<std::size_t>(glulam_class_index)];
        case Kind::other: break;
    }
    return nullptr;
}

std::optional<float> Gamma_m_for(const FixedText<3>& annex_code, const FixedText<10>& beam_type) {
    const GammaRow* row = nullptr;
    if (annex_code == "Nor")
        row = &kGammaNorway;
    else if (annex_code == "Euc" || annex_code == "Swe" || annex_code == "Uk " || annex_code == "Fin" ||
             annex_code == "Den")
        // Sweden takes the recommended values; the national choices that are only kept in
        // older project files get the recommended values too.
        row = &kGammaRecommended;
    if (!row) return std::nullopt;
    switch (kind_of(beam_type)) {
        case Kind::sawn: return row->sawn;
        case Kind::glulam: return row->glulam;
        case Kind::kbeam: return row->kbeam;
        case Kind::kerto: return row->kerto;
        case Kind::other: break;
    }
    return std::nullopt;
}

DesignStrengths Design_strengths(float kmod, float ksys, float kh, float gamma_m, bool recommended_values,
                                 float fm_k, float fv_k, float fv_k_2, float fc90_k) {
    const double k = static_cast<double>(kmod) * ksys / gamma_m;
    const double fv = recommended_values ? fv_k_2 : fv_k;
    return {static_cast<float>(k * fm_k * kh), static_cast<float>(k * fv), static_cast<float>(k * fc90_k)};
}

bool Beam_type_has_design_values() {
    return kind_of(model().beam_type) != Kind::other;
}

CatalogueMessage No_design_values_message(bool norwegian) {
    if (norwegian)
        return {"Bjelketype",
                "Denne bjelketypen har ingen dimensjoneringsverdier i programmet (ingen tverrsnittsmål og "
                "ingen materialverdier). Beregningen er ikke utført. Velg en annen bjelketype."};
    return {"Beam type",
            "This beam type has no design values in the program (no section dimensions and no material "
            "values). Nothing has been calculated. Choose another beam type."};
}

void Set_material_properties() {
    auto& m = model();
    const MaterialRow* r = Material_row_for(m.beam_type, m.sawn_class_index, m.glulam_class_index);
    if (!r) return;  // the I-joist or an index outside its list: the values stay as they were
    if (r->name[0] != '\0') m.strength_class_name = r->name;
    m.fm_k = r->fm_k;
    m.ft0_k = r->ft0_k;
    m.ft90_k = r->ft90_k;
    m.fc0_k = r->fc0_k;
    m.fc90_k = r->fc90_k;
    m.fv_k = r->fv_k;
    m.fv_k_2 = r->fv_k_2;
    m.e0_05 = r->e0_05;
    m.e0_mean = r->e0_mean;
    m.e90_mean = r->e90_mean;
    m.g_mean = r->g_mean;
    m.rho_k = r->rho_k;
}

void Set_gamma_m() {
    auto& m = model();
    if (auto g = Gamma_m_for(m.annex_code, m.beam_type)) m.gamma_m_annex = *g;
}

void Compute_design_strengths() {
    auto& m = model();
    const DesignStrengths d = Design_strengths(m.kmod, m.ksys, m.kh, m.gamma_m, m.annex_code == "Euc", m.fm_k,
                                               m.fv_k, m.fv_k_2, m.fc90_k);
    m.fm_y_d = d.fm_y_d;
    m.fv_d = d.fv_d;
    m.fc90_d = d.fc90_d;
    Show_design_strengths();
    if (m.section_shape == "Firk")
        Compute_rectangle_properties();
    else if (m.section_shape == "Tube")
        Compute_circle_properties();
}

}  // namespace tovran
