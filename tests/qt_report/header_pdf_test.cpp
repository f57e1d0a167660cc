// The page header with long project file names, printed to PDF through the Qt printer as a
// user's print to PDF is set up, its texts measured with the fonts they are painted in: every
// text inside the frame and the page, none struck by the frame's lines, the name's start and
// its extension shown (report/header_check.h). The first page of each is rendered to PNG for a
// look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "pdf_report.h"
#include "qt/qt_services.h"
#include "report/header_check.h"
#include "report/report_fixture.h"
#include "windows/report/report.h"

namespace tovran::test {

namespace {

namespace fs = std::filesystem;

class HeaderPdf : public ReportTest {};

TEST_F(HeaderPdf, LongFileNamesStayInsideTheFrameWithThePrintersFonts) {
    const fs::path folder = TOVRAN_REPORT_PAGES_DIR;
    fs::create_directories(folder);
    int n = 0;
    for (const HeaderFileCase& c : Header_file_cases()) {
        SCOPED_TRACE(c.what + " (" + std::to_string(c.name.size()) + " bytes)");
        Start();
        c.apply();
        const std::string name = "header_" + std::to_string(++n);
        const fs::path pdf = folder / (name + ".pdf");
        fs::remove(pdf);
        ASSERT_TRUE(Print_report_to_pdf(pdf.string()));
        const auto& pages = P().printer().last_document();
        ASSERT_GE(pages.size(), 3u);
        for (std::size_t i = 0; i < pages.size(); ++i)
            Expect_header_inside_its_frame(pages[i], static_cast<int>(i) + 1, c);
        const std::string cmd = "pdftoppm -r 100 -png -f 1 -l 1 '" + pdf.string() + "' '" + (folder / name).string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace tovran::test
