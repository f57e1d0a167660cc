// The report printed to PDF through the Qt printer (the pages drawn first, measured with the
// fonts they are painted in, then sent whole), and its pages rendered to PNG with pdftoppm for
// a look: the default project and five spans with every kind of load in every case. With the
// real font metrics no text of a page is printed over another and nothing leaves the page.
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/editing_fixture.h"
#include "qt/qt_services.h"
#include "report/report_fixture.h"
#include "windows/report/report.h"

namespace tovran::test {

namespace {

namespace fs = std::filesystem;

}  // namespace

class ReportPdf : public ReportTest {
protected:
    // Prints the detailed report of the project in the model to `name`.pdf and its pages to
    // `name`-N.png in the pages folder; returns the number of PNG pages.
    static int Print_to_pdf(const std::string& name) {
        const fs::path folder = TOVRAN_REPORT_PAGES_DIR;
        fs::create_directories(folder);
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(name, 0) == 0) fs::remove(e.path());
        // The pages are laid out with the metrics of the fonts they are painted in.
        P().set_text_metrics(qt::make_text_metrics());
        auto printer = qt::make_printer(true);
        qt::QtPrinter& qp = *printer;
        qp.set_print_file((folder / (name + ".pdf")).string());
        P().set_printer(std::move(printer));
        model().printout_kind = "max2";
        EXPECT_TRUE(Print_report(qp));
        qp.end_doc();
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

TEST_F(ReportPdf, DefaultProject) {
    const int pngs = Print_to_pdf("default");
    EXPECT_EQ(pngs, static_cast<int>(P().printer().last_document().size()));
    EXPECT_GE(pngs, 3);
    Expect_tidy_report(P().printer().last_document(), true);
}

TEST_F(ReportPdf, FiveSpansWithEveryLoad) {
    Choose_span_count(5);
    Clear_loads();
    for (int c : {kCaseG, kCaseQ1, kCaseQ2}) Full_load_tables(c);
    Run_design_calculation();
    ASSERT_EQ(model().load_case[kCaseQ1].point_count, 10);
    const int pngs = Print_to_pdf("five_spans");
    EXPECT_EQ(pngs, static_cast<int>(P().printer().last_document().size()));
    EXPECT_GE(pngs, 5);
    Expect_tidy_report(P().printer().last_document(), true);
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
}

}  // namespace tovran::test
