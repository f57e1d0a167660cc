// The about box names the program and its version in the current language, centred on the
// main window near its top.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runner/scenario.h"

namespace {

TEST(AboutBox, TextsByLanguage) {
    struct Case {
        const char* setup;
        const char* caption;
        const char* version;
        const char* description;
    };
    const Case cases[] = {
        {"", "About Tovran", "Version:  1.1.0", "Beam program according to EN 1995-1-1 EC5 + NA"},
        {"click Cmd_nor\n", "Om Tovran", "Versjon:  1.1.0", "Bjelkeprogram ifølge EN 1995-1-1 EC5 + NA"},
    };
    for (const auto& c : cases) {
        // Only the Norwegian choice offers the language buttons: start with it for the second case.
        std::string script = std::string(c.setup).empty() ? "" : "defaults nor.dat\n";
        script += c.setup;
        script +=
            "click mnuabout\n"
            "print frm_Tovran_about.Caption\n"
            "print frm_Tovran_about.ab2.Caption\n"
            "print frm_Tovran_about.ab3.Caption\n";
        namespace fs = std::filesystem;
        fs::path dir = fs::temp_directory_path() / "tovran-about";
        fs::create_directories(dir);
        std::string record(80, '\0');
        record.replace(0, 6, "NorNor");
        record[12] = 2;
        std::ofstream(dir / "nor.dat", std::ios::binary).write(record.data(), 80);
        auto r = tovran::scenario::Run_text(script, dir.string());
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output, std::string("frm_Tovran_about.Caption = \"") + c.caption +
                                "\"\nfrm_Tovran_about.ab2.Caption = \"" + c.version +
                                "\"\nfrm_Tovran_about.ab3.Caption = \"" + c.description + "\"\n");
        fs::remove_all(dir);
    }
}

}  // namespace
