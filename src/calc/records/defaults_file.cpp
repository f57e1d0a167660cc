/*
 * Keeps the model's standing settings in a record file of kDefaultsRecordLength bytes in the
 * program folder. Encode_defaults_record and Decode_defaults_record walk the same fields in the
 * same order. Load_defaults_file falls back on Set_missing_defaults when the file is absent or
 * cannot be read, and Save_defaults_file writes the current model. Both build their path from the
 * folder that Set_program_folder stores. Two helpers of the main window sit alongside: the span
 * drawing widths and the recent-file menu items.
 */
#include "calc/records/defaults_file.h"

#include <filesystem>

#include "windows/main/main_window.h"
#include "model/model.h"
#include "platform/record_file.h"

namespace tovran {

namespace {
// Empty until Set_program_folder is called. While it is empty, defaults_path gives the bare file
// name, which the file system resolves against the current folder.
std::string g_program_folder;

std::string defaults_path() {
    if (g_program_folder.empty()) return kDefaultsFileName;
    return (std::filesystem::path(g_program_folder) / kDefaultsFileName).string();
}
}  // namespace

void Set_program_folder(const std::string& folder) { g_program_folder = folder; }
const std::string& Program_folder() { return g_program_folder; }

// The widths add up to the record length: 3 + 3 + 9 × 2 + 14 × 4 = 80 bytes.
std::vector<std::uint8_t> Encode_defaults_record() {
    const Model& m = model();
    platform::RecordWriter w(kDefaultsRecordLength);
    w.text(m.ui_language.str(), 3);
    w.text(m.annex_code.str(), 3);
    for (std::int16_t v : {m.psi0_q1_index, m.psi0_q2_index, m.safety_class_swe, m.reliability_class_nor,
                           m.reliability_class_fin, m.reliability_class_den, m.psi2_q1_sls_index,
                           m.psi0_q2_sls_index, m.psi2_q2_sls_index})
        w.i16(v);
    for (float v : {m.gamma_m_user, m.kcr_user, m.user_g_factor_sls_a, m.user_g_factor_sls_b, m.user_g_factor_uls_a,
                    m.user_g_factor_uls_b, m.user_q1_factor_sls_a, m.user_q1_factor_sls_b, m.user_q1_factor_uls_a,
                    m.user_q1_factor_uls_b, m.user_q2_factor_sls_a, m.user_q2_factor_sls_b, m.user_q2_factor_uls_a,
                    m.user_q2_factor_uls_b})
        w.f32(v);
    return w.bytes();
}

// Reads the fields back in exactly the order Encode_defaults_record writes them; any change to one
// order must be made in the other.
void Decode_defaults_record(const std::vector<std::uint8_t>& record) {
    Model& m = model();
    platform::RecordReader r(record);
    m.ui_language = r.text(3);
    m.annex_code = r.text(3);
    for (std::int16_t* v : {&m.psi0_q1_index, &m.psi0_q2_index, &m.safety_class_swe, &m.reliability_class_nor,
                            &m.reliability_class_fin, &m.reliability_class_den, &m.psi2_q1_sls_index,
                            &m.psi0_q2_sls_index, &m.psi2_q2_sls_index})
        *v = r.i16();
    for (float* v : {&m.gamma_m_user, &m.kcr_user, &m.user_g_factor_sls_a, &m.user_g_factor_sls_b,
                     &m.user_g_factor_uls_a, &m.user_g_factor_uls_b, &m.user_q1_factor_sls_a,
                     &m.user_q1_factor_sls_b, &m.user_q1_factor_uls_a, &m.user_q1_factor_uls_b,
                     &m.user_q2_factor_sls_a, &m.user_q2_factor_sls_b, &m.user_q2_factor_uls_a,
                     &m.user_q2_factor_uls_b})
        *v = r.f32();
}

void Set_missing_defaults() {
    Model& m = model();
    m.ui_language = "Eng";
    m.annex_code = "Euc";
    // Imposed loads of category A: psi0 = 0.7 (item 5 of "0.2".."1.0"), psi2 = 0.3 (item 3 of "0.0".."1.0").
    m.psi0_q1_index = 5;
    m.psi0_q2_index = 5;
    m.psi0_q2_sls_index = 5;
    m.psi2_q1_sls_index = 3;
    m.psi2_q2_sls_index = 3;
    // The classes whose factors are 1.0.
    m.reliability_class_nor = 2;
    m.safety_class_swe = 3;
    m.reliability_class_fin = 2;
    m.reliability_class_den = 2;
    m.gamma_m_user = 1.25f;
    m.kcr_user = 0.67f;
    // EN 1990 recommended values: 6.10a 1.35 G + 1.5 psi0 Q; 6.10b 0.85 x 1.35 G + 1.5 Q1 + 1.5 psi0 Q2.
    m.user_g_factor_uls_a = 1.35f;
    // 0.85 × 1.35 = 1.1475.
    m.user_g_factor_uls_b = 1.1475f;
    // 1.5 × psi0 0.7 = 1.05 for Q1 in 6.10a; Q2 takes 1.05 in both expressions.
    m.user_q1_factor_uls_a = 1.05f;
    m.user_q1_factor_uls_b = 1.5f;
    m.user_q2_factor_uls_a = 1.05f;
    m.user_q2_factor_uls_b = 1.05f;
    for (float* v : {&m.user_g_factor_sls_a, &m.user_g_factor_sls_b, &m.user_q1_factor_sls_a,
                     &m.user_q1_factor_sls_b, &m.user_q2_factor_sls_a, &m.user_q2_factor_sls_b})
        *v = 1.0f;
}

void Load_defaults_file() {
    std::string path = defaults_path();
    std::error_code ec;
    // Because exists is given an error code, a failing query does not throw; it returns false, and
    // the file counts as missing.
    if (!std::filesystem::exists(path, ec)) {
        Set_missing_defaults();
        return;
    }
    // An empty result is reported and replaced by the missing-file settings, so
    // Decode_defaults_record only runs on a record that was read.
    auto record = platform::read_record(path, kDefaultsRecordLength, 1);
    if (!record) {
        platform::MsgBox("Error occurred trying to Use open Tovran_defaultdata  , please retry.",
                         platform::kMsgExclamation, "Tovran");
        Set_missing_defaults();
        return;
    }
    Decode_defaults_record(*record);
}

void Save_defaults_file() {
    // A failed write only shows the message; the model's settings stay as they are.
    if (!platform::write_record(defaults_path(), Encode_defaults_record(), 1))
        platform::MsgBox("Error occurred trying to Use write Tovran_defaultdata  , please retry.",
                         platform::kMsgExclamation, "Tovran");
}

void Set_span_draw_widths(float& margin) {
    Model& m = model();
    // Every span gets the same fifth of the width left after two margins, whatever the span count.
    // A margin of 5 gives (100 − 10) / 5 = 18 for each of spans 1..span_count, never past span 5.
    for (int i = 1; i <= m.span_count && i <= 5; ++i)
        m.span_draw_width[static_cast<std::size_t>(i)] = (100.0f - 2.0f * margin) / 5.0f;
}

void Refresh_recent_file_menu() {
    auto& services = platform::platform().services();
    platform::Form& f = main_window();
    for (int i = 1; i <= 4; ++i) {
        // Items 1..4 take the settings RecentFile1..RecentFile4; a missing setting reads as the
        // empty text.
        std::string path = services.get_setting("Solmark", "Recent Files", "RecentFile" + std::to_string(i), "");
        platform::Control* item = f.find("mnurecentfile", i);
        if (!item) continue;
        // An empty first entry hides every item, whatever the later entries hold. Otherwise only
        // the items whose own entry is empty are hidden.
        if (path.empty() || services.get_setting("Solmark", "Recent Files", "RecentFile1", "").empty()) {
            item->set_visible(false);
            continue;
        }
        // The caption numbers the item, with "2. " before the second path.
        item->set_caption(std::to_string(i) + ". " + path);
        item->set_visible(true);
    }
}

}  // namespace tovran
