// The report of a beam typed on a Norwegian desktop: the process runs under nb_NO.UTF-8 (the C
// library and Qt's system locale), the numbers are typed with a point and with a comma, and
// the PDF the Qt printer writes shows the typed values with decimal commas.
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pdf_report.h"
#include "qt/qt_services.h"
#include "report/report_fixture.h"
#include "windows/report/report.h"

namespace tovran::test {

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Set in the process this test starts under the Norwegian locale.
constexpr const char* kChildMark = "TOVRAN_COMMA_REPORT_CHILD";

}  // namespace

class CommaLocaleReport : public ReportTest {};

TEST_F(CommaLocaleReport, TypedValuesPrintWithDecimalCommas) {
    const fs::path folder = TOVRAN_REPORT_PAGES_DIR;
    fs::create_directories(folder);
    if (QLocale::system().decimalPoint() != QStringLiteral(",")) {
        // The locale comes from the environment when the application starts: the test runs
        // again in a process of its own, started under the Norwegian locale.
        ASSERT_EQ(std::getenv(kChildMark), nullptr) << "the process did not take the locale nb_NO.UTF-8";
        const fs::path log = folder / "comma_locale.log";
        const std::string cmd = std::string(kChildMark) + "=1 LC_ALL=nb_NO.UTF-8 '" +
                                fs::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=CommaLocaleReport.TypedValuesPrintWithDecimalCommas >'" +
                                log.string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        const std::string out = read_file(log);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find("[  PASSED  ] 1 test."), std::string::npos) << out;
        return;
    }
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',') << "the C library does not run under nb_NO.UTF-8";

    // The program as the Qt front end starts it: the separator from the desktop's locale.
    Reset_program();
    P().set_locale(qt::make_locale());
    Start_program();
    ASSERT_NE(model().decimal_comma, 0);

    Choose_span_count(1);
    Enter_value(C("Txtfelt", 0), "4.2");
    Clear_loads();
    Load_row(kCaseG, kTableUniform, 0, {"1", "1,5"});
    Point_load(kCaseQ1, 0, 1, "2.75", "1,05");
    Run_design_calculation();
    ASSERT_FLOAT_EQ(model().span_length[1], 4.2f);

    const fs::path pdf = folder / "comma_locale.pdf";
    fs::remove(pdf);
    ASSERT_TRUE(Print_report_to_pdf(pdf.string()));

    const fs::path text = folder / "comma_locale.txt";
    const std::string cmd = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string printed = read_file(text);
    // The span length (0.000), the uniform and the point load and its place (0.00), as typed.
    for (const char* value : {"4,200", "1,50", "2,75", "1,05"}) {
        EXPECT_NE(printed.find(value), std::string::npos) << value << " not printed\n" << printed;
    }
    for (const char* value : {"4.200", "1.50", "2.75", "1.05"}) {
        EXPECT_EQ(printed.find(value), std::string::npos) << value << " printed with a point\n" << printed;
    }
}

}  // namespace tovran::test
