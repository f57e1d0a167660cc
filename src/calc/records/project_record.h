#pragma once
// The record of a project file: 2676 bytes with everything a project holds: its texts and
// language, spans and supports, the national choice with its combination settings and the
// factors in force, the G, Q1 and Q2 loads, and the timber input. Little-endian numbers packed
// without alignment, texts in Windows-1252; no magic number and no version field.
//
// Offsets 0..168 are fixed. Four variable-length texts follow (the two end-support codes at 169
// and 172, two reserved texts at 2292 and 2294, each a 16-bit length and its characters), so
// every later field moves with their lengths; a record written here always has codes of one
// character and empty reserved texts, and its fields end at 2670. Bytes 2670..2675 are filler
// (written as zero, never read). Together the four texts may hold at most 8 characters; more
// would run past the record.
//
// Reading checks the whole record before anyone applies it: a record is either a complete,
// valid project or refused with the reason.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/codes.h"
#include "model/model.h"

namespace tovran {

constexpr std::size_t kProjectRecordLength = 2676;

// The tables of one load case as the record holds them, rows from 1 (element 0 unused). Span
// numbers are kept as the floats G and Q1 store them (Q2 stores 16-bit integers; they convert
// exactly).
struct RecordLoadCase {
    std::int16_t uniform_count = 0;
    std::array<float, 6> uniform_span{}, uniform_q{};
    std::int16_t trapezoid_count = 0;
    std::array<float, 11> trapezoid_span{}, trapezoid_q1{}, trapezoid_q2{}, trapezoid_x1{}, trapezoid_x2{};
    std::int16_t point_count = 0;
    std::array<float, 11> point_span{}, point_p{}, point_x{};
    std::int16_t moment_count = 0;
    std::array<float, 7> moment_span{}, moment_m{}, moment_x{};
};

struct ProjectRecord {
    // Analysis part.
    std::string project_name;  // 60 characters, UTF-8 in memory
    std::string beam_id;       // 60 characters
    Language ui_language = Language::English;
    std::int16_t span_count = 1;
    std::array<float, 6> span_length{};  // spans 1..span_count, m
    Support start_support_code = Support::Simple, end_support_code = Support::Simple;
    Annex annex_code = Annex::Recommended;
    std::int16_t combination_type = 1;
    CombinationEquation combination_equation = CombinationEquation::Eq610a;
    std::int16_t psi0_q1_index = 0, psi0_q2_index = 0;
    std::int16_t psi2_q1_sls_index = 0, psi0_q2_sls_index = 0, psi2_q2_sls_index = 0;
    std::int16_t reliability_class_nor = 2, safety_class_swe = 3, reliability_class_fin = 2, reliability_class_den = 2;
    std::int16_t self_weight_included = 0;
    // The design factors in force and the user's twelve load factors, in record order.
    LoadFactors factors;  // the nine design factors only
    float user_g_factor_sls_a = 0, user_g_factor_sls_b = 0, user_g_factor_uls_a = 0, user_g_factor_uls_b = 0;
    float user_q1_factor_sls_a = 0, user_q1_factor_sls_b = 0, user_q1_factor_uls_a = 0, user_q1_factor_uls_b = 0;
    float user_q2_factor_sls_a = 0, user_q2_factor_sls_b = 0, user_q2_factor_uls_a = 0, user_q2_factor_uls_b = 0;
    std::array<RecordLoadCase, 3> loads;  // by LoadCaseIndex

    // Design part.
    BeamType beam_type = BeamType::Glulam;
    std::int16_t sawn_class_index = 0, glulam_class_index = 0;
    std::int16_t standard_section = -1;
    float section_b = 0, section_h = 0, section_d = 0;  // mm
    std::int16_t sawn_section_index = 0, glulam_section_index = 0, kerto_section_index = 0,
                 kbeam_section_index = 0, ranti_section_index = 0;
    std::int16_t load_duration_class = 3, service_class = 1;
    float ksys = 1.1f, gamma_m_user = 0, kcr_user = 0;
    SectionShape section_shape = SectionShape::Rectangle;
    std::array<float, 7> bearing_length{}, kc90{};  // supports 1..6
    // Spans 1..span_count while the buckling check is on; zero while it is off.
    std::array<float, 6> ltb_brace_spacing{}, ltb_lef_factor{};
    float ltb_load_at_tension_edge = 0;  // the model's integer as a float
    std::int16_t ltb_check_off = -1;
};

// The values the record and the model hold alike, by their member pointers: f(model member,
// record member) for each, the analysis part's and the design part's apart.
template <class F>
void Analysis_part_fields(F&& f) {
    f(&Model::psi0_q1_index, &ProjectRecord::psi0_q1_index);
    f(&Model::psi0_q2_index, &ProjectRecord::psi0_q2_index);
    f(&Model::reliability_class_nor, &ProjectRecord::reliability_class_nor);
    f(&Model::safety_class_swe, &ProjectRecord::safety_class_swe);
    f(&Model::reliability_class_fin, &ProjectRecord::reliability_class_fin);
    f(&Model::reliability_class_den, &ProjectRecord::reliability_class_den);
    f(&Model::user_g_factor_sls_a, &ProjectRecord::user_g_factor_sls_a);
    f(&Model::user_g_factor_sls_b, &ProjectRecord::user_g_factor_sls_b);
    f(&Model::user_g_factor_uls_a, &ProjectRecord::user_g_factor_uls_a);
    f(&Model::user_g_factor_uls_b, &ProjectRecord::user_g_factor_uls_b);
    f(&Model::user_q1_factor_sls_a, &ProjectRecord::user_q1_factor_sls_a);
    f(&Model::user_q1_factor_sls_b, &ProjectRecord::user_q1_factor_sls_b);
    f(&Model::user_q1_factor_uls_a, &ProjectRecord::user_q1_factor_uls_a);
    f(&Model::user_q1_factor_uls_b, &ProjectRecord::user_q1_factor_uls_b);
    f(&Model::user_q2_factor_sls_a, &ProjectRecord::user_q2_factor_sls_a);
    f(&Model::user_q2_factor_sls_b, &ProjectRecord::user_q2_factor_sls_b);
    f(&Model::user_q2_factor_uls_a, &ProjectRecord::user_q2_factor_uls_a);
    f(&Model::user_q2_factor_uls_b, &ProjectRecord::user_q2_factor_uls_b);
}

template <class F>
void Design_part_fields(F&& f) {
    f(&Model::psi2_q1_sls_index, &ProjectRecord::psi2_q1_sls_index);
    f(&Model::psi0_q2_sls_index, &ProjectRecord::psi0_q2_sls_index);
    f(&Model::psi2_q2_sls_index, &ProjectRecord::psi2_q2_sls_index);
    f(&Model::gamma_m_user, &ProjectRecord::gamma_m_user);
    f(&Model::kcr_user, &ProjectRecord::kcr_user);
    f(&Model::ksys, &ProjectRecord::ksys);
    f(&Model::sawn_class_index, &ProjectRecord::sawn_class_index);
    f(&Model::glulam_class_index, &ProjectRecord::glulam_class_index);
    f(&Model::sawn_section_index, &ProjectRecord::sawn_section_index);
    f(&Model::glulam_section_index, &ProjectRecord::glulam_section_index);
    f(&Model::kerto_section_index, &ProjectRecord::kerto_section_index);
    f(&Model::kbeam_section_index, &ProjectRecord::kbeam_section_index);
    f(&Model::ranti_section_index, &ProjectRecord::ranti_section_index);
    f(&Model::section_b, &ProjectRecord::section_b);
    f(&Model::section_h, &ProjectRecord::section_h);
    f(&Model::section_d, &ProjectRecord::section_d);
}

// The nine design factors, members of LoadFactors in the model and in the record.
template <class F>
void Design_factor_fields(F&& f) {
    for (float LoadFactors::*p :
         {&LoadFactors::g_factor_sls, &LoadFactors::g_factor_610a, &LoadFactors::g_factor_610b,
          &LoadFactors::q1_factor_sls, &LoadFactors::q1_factor_610a, &LoadFactors::q1_factor_610b,
          &LoadFactors::q2_factor_sls, &LoadFactors::q2_factor_610a, &LoadFactors::q2_factor_610b})
        f(p);
}

// The 2676 bytes of a record.
std::vector<std::uint8_t> Encode_project_record(const ProjectRecord& r);

// A record read: the project, or why it was refused.
struct ProjectReading {
    std::optional<ProjectRecord> record;
    std::string refusal;  // one plain sentence, empty when the record was read
};

// Reads record 1 from the bytes of a file and checks every value the program takes from it:
// the file holds a whole record; the variable texts fit into it; every code, flag, class and
// list position lies within its set; span count 1..5 with span lengths greater than 0; load
// counts within their tables and span numbers whole numbers within the range of the program's
// span numbers; every number finite. The list positions are checked against the list sizes given
// (the lists belong to the design tables); the rules of the load tables (a span the beam lacks,
// span 0, a load beyond its span) are checked by the caller.
struct RecordListSizes {
    int sawn_classes = 0, glulam_classes = 0;
    int sawn_sections = 0, glulam_sections = 0, kerto_sections = 0, kbeam_sections = 0, ranti_sections = 0;
};
ProjectReading Read_project_record(std::span<const std::uint8_t> file_bytes, const RecordListSizes& lists);

// The record of the project the model holds. The project and beam texts are the model's; the
// caller stores the window's fields there first. The buckling fields stay zero while the check
// is off.
ProjectRecord Project_record_from_model(const Model& m);

}  // namespace tovran
