#pragma once
// Fixed data of the timber design: characteristic material values of the grades
// (EN 338 sawn timber, EN 1194 glulam, the K-beam and LVL), the partial factors gamma_M
// of the national choices, and the standard size lists of each beam type.
#include <array>
#include <span>
#include <string>

namespace tovran {

// Characteristic values of one grade. Strengths and moduli N/mm2, density kg/m3.
struct MaterialRow {
    float fm_k, ft0_k, ft90_k, fc0_k, fc90_k;
    float fv_k;    // shear strength, first column
    float fv_k_2;  // shear strength used under the recommended values ("Euc")
    float e0_05, e0_mean, e90_mean, g_mean;
    float rho_k;
    const char* name;  // grade name as stored; empty for the K-beam and LVL
};

// Sawn timber C14, C18, C24, C27, C30, C40 (grade list positions 0..5).
extern const std::array<MaterialRow, 6> kSawnMaterials;
// Glulam GL24c, GL28c, GL32c, GL36c, GL24h, GL28h, GL32h, GL36h (positions 0..7).
extern const std::array<MaterialRow, 8> kGlulamMaterials;
extern const MaterialRow kKbeamMaterial;
extern const MaterialRow kKertoMaterial;

// One entry of a standard size list: the text shown in the list and b x h in mm.
struct SectionSize {
    std::string text;
    float b, h;
};

std::span<const SectionSize> Sawn_section_sizes();    // 27 sizes
std::span<const SectionSize> Glulam_section_sizes();  // 40 sizes
std::span<const SectionSize> Kbeam_section_sizes();   // 6 sizes
std::span<const SectionSize> Kerto_section_sizes();   // 60 sizes
// The I-joist designations; the system holds no dimensions for them.
std::span<const char* const> Ranti_section_names();  // 10 names

}  // namespace tovran
