// Material values of the grade, the partial factor gamma_M and the design strengths.
#include "calc/design/design.h"

namespace tovran {

namespace {

// gamma_M per beam type: sawn timber, glulam, K-beam, LVL.
struct GammaRow {
    // Gamma_m_for picks one field by beam type; kerto serves BeamType::Lvl.
    float sawn, glulam, kbeam, kerto;
};
// EN 1995-1-1 Table 2.3 (recommended): solid timber 1.3, glulam 1.25, LVL 1.2; the K-beam as glulam.
constexpr GammaRow kGammaRecommended{1.3f, 1.25f, 1.25f, 1.2f};
// Used only for Annex::Norway; every other named annex takes kGammaRecommended.
constexpr GammaRow kGammaNorway{1.25f, 1.15f, 1.25f, 1.15f};

template <std::size_t N>
const MaterialRow* row_at(const std::array<MaterialRow, N>& rows, int index) {
    // Bounds check for a list position: for example, index 6 on the six sawn rows, or −1, gives
    // nullptr.
    if (index < 0 || index >= static_cast<int>(N)) return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

}  // namespace

bool Has_design_values(BeamType beam_type) {
    return beam_type == BeamType::Sawn || beam_type == BeamType::Glulam || beam_type == BeamType::Kbeam ||
           beam_type == BeamType::Lvl;
}

// The checks run in a fixed order: beam type, then strength class, then load-duration class. The
// first failure returns its heading and text, in Norwegian when norwegian is set. nullopt means
// the design values can be formed.
std::optional<CatalogueMessage> Design_refusal(const DesignInput& in, bool norwegian) {
    auto message = [&](CatalogueMessage eng, CatalogueMessage nor) { return norwegian ? nor : eng; };
    if (!Has_design_values(in.beam_type))
        return message({"Beam type",
                        "This beam type has no design values in the program (no section dimensions and no "
                        "material values). Nothing has been calculated. Choose another beam type."},
                       {"Bjelketype",
                        "Denne bjelketypen har ingen dimensjoneringsverdier i programmet (ingen tverrsnittsmål "
                        "og ingen materialverdier). Beregningen er ikke utført. Velg en annen bjelketype."});
    // Only Sawn and Glulam can fail here, because the K-beam and LVL rows are fixed.
    if (!Material_row_for(in.beam_type, in.sawn_class_index, in.glulam_class_index)) {
        // The 1-based list number of the index for the beam type: sawn index 6 reports "7", and
        // index −1 reports "0".
        const std::string n = std::to_string(
            (in.beam_type == BeamType::Sawn ? in.sawn_class_index : in.glulam_class_index) + 1);
        return message({"Strength class", "The strength class number " + n +
                                              " of the list is not known. Nothing has been calculated. "
                                              "Choose a strength class."},
                       {"Fasthetsklasse", "Fasthetsklasse nummer " + n +
                                              " i listen er ukjent. Beregningen er ikke utført. "
                                              "Velg en fasthetsklasse."});
    }
    // Fails only for load-duration classes outside 1 to 5; any service class other than 1 or 2
    // takes the class 3 row.
    if (!Kmod_for(in.load_duration_class, in.service_class)) {
        const std::string n = std::to_string(in.load_duration_class);
        return message({"Load-duration class", "The load-duration class " + n +
                                                   " is not known (1 to 5). Nothing has been calculated. "
                                                   "Choose a load-duration class under Classes/factors."},
                       {"Lastvarighetsklasse", "Lastvarighetsklasse " + n +
                                                   " er ukjent (1 til 5). Beregningen er ikke utført. "
                                                   "Velg en lastvarighetsklasse under Klasse/faktorer."});
    }
    return std::nullopt;
}

// The K-beam and LVL ignore both indexes; Sawn and Glulam are bounds-checked by row_at.
const MaterialRow* Material_row_for(BeamType beam_type, int sawn_class_index, int glulam_class_index) {
    switch (beam_type) {
        case BeamType::Kbeam: return &kKbeamMaterial;
        case BeamType::Lvl: return &kKertoMaterial;
        case BeamType::Sawn: return row_at(kSawnMaterials, sawn_class_index);
        case BeamType::Glulam: return row_at(kGlulamMaterials, glulam_class_index);
        case BeamType::IJoist:
        case BeamType::Unknown: break;
    }
    return nullptr;
}

std::optional<float> Gamma_m_for(Annex annex, BeamType beam_type) {
    const GammaRow* row = nullptr;
    switch (annex) {
        case Annex::Norway: row = &kGammaNorway; break;
        case Annex::Recommended:
        case Annex::Sweden:
        case Annex::Uk:
        case Annex::Finland:
        case Annex::Denmark:
            // Sweden takes the recommended values; the national choices that are only kept in
            // older project files get the recommended values too.
            row = &kGammaRecommended;
            break;
        // User and Unknown return before the beam type switch, so row is set whenever it is read
        // below.
        case Annex::User:
        case Annex::Unknown: return std::nullopt;
    }
    switch (beam_type) {
        case BeamType::Sawn: return row->sawn;
        case BeamType::Glulam: return row->glulam;
        case BeamType::Kbeam: return row->kbeam;
        case BeamType::Lvl: return row->kerto;
        case BeamType::IJoist:
        case BeamType::Unknown: break;
    }
    return std::nullopt;
}

// With Annex::User the user's value is in force, while the kept annex value stays on record for
// display. Otherwise both values are the table value. For example, Norway with glulam gives {1.15,
// 1.15}, and kept_annex is used when the beam type has no table value.
MaterialFactor Gamma_m_in_force(Annex annex, BeamType beam_type, float gamma_m_user, float kept_annex) {
    if (annex == Annex::User) return {kept_annex, gamma_m_user};
    const float national = Gamma_m_for(annex, beam_type).value_or(kept_annex);
    return {national, national};
}

DesignStrengths Design_strengths(const MaterialRow& material, Annex annex, float kmod, float ksys, float kh,
                                 float gamma_m) {
    // Common factor kmod · ksys / gamma_M, worked in double. For example, kmod 0.8, ksys 1.0 and
    // gamma_M 1.25 give 0.64; C24 with kh 1 then gives 0.64 · 24 = 15.36 N/mm2 in bending.
    const double k = static_cast<double>(kmod) * ksys / gamma_m;
    // The recommended annex takes the second shear column: C24 uses 2.5 there and 4.0 under the
    // national choices.
    const double fv = annex == Annex::Recommended ? material.fv_k_2 : material.fv_k;
    // Bending, shear and compression perpendicular to the grain, in that order; kh scales only the
    // bending strength.
    return {static_cast<float>(k * material.fm_k * kh), static_cast<float>(k * fv),
            static_cast<float>(k * material.fc90_k)};
}

}  // namespace tovran
