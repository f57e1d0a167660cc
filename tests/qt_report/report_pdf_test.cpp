// The report printed to PDF through the Qt printer (the pages drawn first, measured with the
// fonts they are painted in, then sent whole), and its pages rendered to PNG with pdftoppm for
// a look, for projects that fill the pages in different ways.
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "model/editing_fixture.h"
#include "pdf_report.h"
#include "qt/qt_services.h"
#include "report/report_fixture.h"
#include "windows/report/report.h"

namespace tovran::test {

namespace {

namespace fs = std::filesystem;

}  // namespace

class ReportPdf : public ReportTest {
protected:
    // Every kind of load in every case of five spans.
    static void Five_full_spans() {
        Choose_span_count(5);
        Clear_loads();
        for (int c : {kCaseG, kCaseQ1, kCaseQ2}) Full_load_tables(c);
        Run_design_calculation();
    }
    // Prints the detailed report of the project in the model to `name`.pdf and its pages to
    // `name`-N.png in the pages folder; returns the number of PNG pages.
    static int Print_to_pdf(const std::string& name) {
        const fs::path folder = TOVRAN_REPORT_PAGES_DIR;
        fs::create_directories(folder);
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(name, 0) == 0) fs::remove(e.path());
        EXPECT_TRUE(Print_report_to_pdf((folder / (name + ".pdf")).string()));
        const std::string cmd = "pdftoppm -r 100 -png '" + (folder / (name + ".pdf")).string() + "' '" +
                                (folder / name).string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        int pngs = 0;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".png" && e.path().filename().string().rfind(name + "-", 0) == 0) {
                ++pngs;
                QImage img(QString::fromStdString(e.path().string()));
                EXPECT_FALSE(img.isNull()) << e.path();
                // The header frame: dark ink along its top line near the left margin.
                int ink = 0;
                for (int y = 0; y < img.height() / 6; ++y)
                    for (int x = img.width() / 8; x < img.width() / 4; ++x) ink += qGray(img.pixel(x, y)) < 100;
                EXPECT_GT(ink, 20) << e.path();
            }
        return pngs;
    }
};

// The projects whose printouts test the layout, each printed to PDF and rendered: with the real
// font metrics no text of a page is printed over another, none is crossed by a drawn line, and
// nothing leaves the page.
TEST_F(ReportPdf, EveryPageIsClear) {
    const struct {
        const char* name;
        std::function<void()> set_up;
        int min_pages;
    } cases[] = {
        {"default", [] {}, 3},
        {"five_spans",
         [] {
             Five_full_spans();
             ASSERT_EQ(model().load_case[kCaseQ1].point_count, 10);
         },
         5},
        {"double_cantilever",
         [] {
             Double_cantilever();
             ASSERT_EQ(model().end_support_code, Support::Free);
         },
         3},
        {"nor_five_spans",
         [] {
             Five_full_spans();
             Click(C("Check_vipping"));
             Click(C("Cmd_nor"));
             model().annex_code = Annex::Norway;  // the Norwegian choice: its header and class line
             Run_design_calculation();
             ASSERT_EQ(model().ui_language, Language::Norwegian);
         },
         5},
        {"huge_loads",
         [] {
             Choose_span_count(2);
             Pick_support(true, 2);  // fixed: the clamp's moment in 7.0 too
             Enter_value(C("Txtfelt", 0), "30.000");
             Enter_value(C("Txtfelt", 1), "30.000");
             Clear_loads();
             for (int s = 0; s < 2; ++s) {
                 Load_row(kCaseG, kTableUniform, s, {std::to_string(s + 1), "1000000"});
                 Load_row(kCaseQ1, kTableUniform, s, {std::to_string(s + 1), "1000000"});
             }
             Load_row(kCaseQ2, kTablePoint, 0, {"1", "1000000", "12.5"});
             Load_row(kCaseQ2, kTableMoment, 0, {"2", "1000000", "7.5"});
             Run_design_calculation();
             ASSERT_EQ(model().load_case[kCaseQ2].moment_count, 1);
         },
         3},
        {"circular_fixed_end",
         [] {
             Click(C("Opt_valg"));
             Click(C("Opt_circle"));
             Pick_support(false, 2);
             ASSERT_EQ(model().section_shape, SectionShape::Circle);
         },
         3},
        {"span_one_example",
         [] {
             Span_one_example(true);
             ASSERT_EQ(model().load_case[kCaseG].moment_count, 2);
             ASSERT_EQ(model().start_support_code, Support::Fixed);
         },
         3},
        {"light_g_full_q",
         [] {
             Light_g_full_q();
             ASSERT_EQ(model().load_case[kCaseQ2].point_count, 10);
         },
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        c.set_up();
        const int pngs = Print_to_pdf(c.name);
        const auto& document = P().printer().last_document();
        EXPECT_EQ(pngs, static_cast<int>(document.size()));
        EXPECT_GE(pngs, c.min_pages);
        Expect_tidy_report(document, true);
        Expect_texts_clear_of_lines(document);
    }
}

}  // namespace tovran::test

namespace tovran::test {

// The longer texts: Norwegian, the self weight included in G, the buckling check on.
TEST_F(ReportPdf, NorwegianWithSelfWeightAndBuckling) {
    Click(C("Check_profilvekt"));
    Click(C("Check_vipping"));
    Click(C("Cmd_nor"));
    ASSERT_EQ(model().self_weight_included, kTrue);
    const int pngs = Print_to_pdf("norwegian");
    EXPECT_EQ(pngs, static_cast<int>(P().printer().last_document().size()));
    Expect_tidy_report(P().printer().last_document(), true);
    Expect_texts_clear_of_lines(P().printer().last_document());
}

}  // namespace tovran::test
