// "Save to file" of the Setup window writes the settings in force: a refused entry never reaches
// the defaults file, and the file read at the next start gives the same settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/started_program.h"

namespace tovran::testing_support {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> defaults_bytes() {
    std::ifstream in("Tovran_Default.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

float f32_at(const std::vector<std::uint8_t>& b, std::size_t offset) {
    float v;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

class SetupSave : public StartedProgram {
protected:
    void SetUp() override {
        fs::remove("Tovran_Default.dat");
        StartedProgram::SetUp();
    }
    void TearDown() override {
        StartedProgram::TearDown();
        fs::remove("Tovran_Default.dat");
    }
    static platform::Form& setup() { return P().form("frm_Tovran_default"); }
    static platform::Control& C(const std::string& name) { return setup().ctl(name); }
    // The user clicks into the box, types and leaves it for `next`.
    static void type_and_leave(const std::string& box, const std::string& text, const std::string& next) {
        P().set_focus(&C(box));
        C(box).set_text(text);
        P().set_focus(&C(next));
    }
};

TEST_F(SetupSave, SaveWritesTheLastAcceptedValuesAndTheNextStartReadsThem) {
    P().fire([] { main_window().ctl("mnusetup").on_click(); });
    ASSERT_TRUE(setup().visible());
    P().fire([] { C("Comb_country").set_list_index(3); });
    type_and_leave("Txt_sect_gamma_user", "1.40", "Txt_kcr_user");
    type_and_leave("Txt_kcr_user", "0.55", "TxtlfE_brudd_a");
    type_and_leave("TxtlfE_brudd_a", "1.20", "TxtlfE_bruk_a");
    // A refused entry takes the focus back and leaves the value in force; the click on the
    // button leaves the refused box once more: told once already, it stays refused without a
    // second message, and the button saves.
    auto refuse_then_save = [](const std::string& box, const std::string& text, const std::string& next) {
        const std::size_t told = P().shown_messages().size();
        type_and_leave(box, text, next);
        EXPECT_EQ(P().focus(), &C(box));
        P().set_focus(&C("Cmd_save"));
        EXPECT_EQ(P().focus(), &C("Cmd_save"));
        EXPECT_EQ(P().shown_messages().size(), told + 1);
        EXPECT_EQ(C(box).back_color(), tovran::platform::kColorGreen);  // still marked refused
        P().fire(C("Cmd_save").on_click);
    };
    refuse_then_save("Txt_sect_gamma_user", "0.001", "Txt_kcr_user");
    EXPECT_EQ(f32_at(defaults_bytes(), 24), 1.40f);
    type_and_leave("Txt_sect_gamma_user", "1.40", "Txt_kcr_user");
    refuse_then_save("Txt_kcr_user", "", "TxtlfE_brudd_a");  // an empty box reads as 0
    EXPECT_EQ(C("Txt_kcr_user").text(), "0.00");
    type_and_leave("Txt_kcr_user", "0.55", "TxtlfE_brudd_a");
    refuse_then_save("TxtlfE_brudd_a", "0.01", "TxtlfE_bruk_a");

    const std::vector<std::uint8_t> b = defaults_bytes();
    ASSERT_EQ(b.size(), 80u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "EngUse");
    EXPECT_EQ(f32_at(b, 24), 1.40f);  // gamma_M
    EXPECT_EQ(f32_at(b, 28), 0.55f);  // kcr
    EXPECT_EQ(f32_at(b, 40), 1.20f);  // G, ULS, set a
    EXPECT_EQ(model().gamma_m_user, 1.40f);
    EXPECT_EQ(model().user_g_factor_uls_a, 1.20f);

    // The next start reads them; the language follows the national choice.
    Start();
    EXPECT_EQ(model().annex_code, Annex::User);
    EXPECT_EQ(model().ui_language, Language::English);
    EXPECT_EQ(model().gamma_m_user, 1.40f);
    EXPECT_EQ(model().kcr_user, 0.55f);
    EXPECT_EQ(model().user_g_factor_uls_a, 1.20f);
    EXPECT_EQ(model().gamma_m, 1.40f);
}

TEST_F(SetupSave, AFailedWriteSaysSo) {
    // A folder in the place of the file cannot be written as a file.
    fs::create_directory("Tovran_Default.dat");
    P().fire([] { main_window().ctl("mnusetup").on_click(); });
    const std::size_t before = Message_count();
    P().fire(C("Cmd_save").on_click);
    const auto shown = Messages_since(before);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Error occurred trying to Use write Tovran_defaultdata  , please retry.");
    fs::remove_all("Tovran_Default.dat");
}

}  // namespace
}  // namespace tovran::testing_support
