// The diagrams' value labels as the user sees them: the examples that once read wrong and some
// random beams printed to PDF through the Qt printer, their pages measured with the printer's
// fonts, each label checked by the rule of every diagram (report/label_checker.h); the pages of
// the examples rendered to PNG with pdftoppm for a look.
#include <gtest/gtest.h>

#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "pdf_report.h"
#include "qt/qt_services.h"
#include "report/label_checker.h"
#include "report/random_beams.h"
#include "windows/report/report.h"

namespace tovran::test {
namespace {

namespace fs = std::filesystem;

class LabelPdf : public RandomBeams {
protected:
    // Prints the compressed report to `name`.pdf in the pages folder, measured with Qt's fonts;
    // with `pictures`, its pages also to `name`-N.png. The pages as drawn.
    static const std::vector<platform::Surface>& Print_to_pdf(const std::string& name, bool pictures) {
        const fs::path folder = TOVRAN_REPORT_PAGES_DIR;
        fs::create_directories(folder);
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(name + "-", 0) == 0) fs::remove(e.path());
        EXPECT_TRUE(Print_report_to_pdf((folder / (name + ".pdf")).string(), "max1"));
        if (pictures) {
            const std::string cmd = "pdftoppm -r 100 -png '" + (folder / (name + ".pdf")).string() + "' '" +
                                    (folder / name).string() + "'";
            EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
        return P().printer().last_document();
    }
};

TEST_F(LabelPdf, ExamplesAndRandomBeamsWithThePrintersFonts) {
    int example = 0;
    for (const NamedBeam& b : Examples()) {
        SCOPED_TRACE(b.name);
        Start();
        b.enter();
        ASSERT_TRUE(Results_are_current());
        LabelChecker(Print_to_pdf("labels_example_" + std::to_string(++example), true)).check();
    }
    LabelCheckCounts total;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const RandomBeam beam = Make_random_beam(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + beam.describe());
        Start();
        ASSERT_TRUE(Enter(beam));
        const LabelCheckCounts c = LabelChecker(Print_to_pdf("labels_random", false)).check();
        total.labels += c.labels, total.overprinted += c.overprinted;
        total.overprinted_with_room += c.overprinted_with_room, total.crossed += c.crossed;
        if (HasFailure()) return;
    }
    std::printf("%d labels, %d with no clear place (%d in a span of room), %d struck through in a span of room\n",
                total.labels, total.overprinted, total.overprinted_with_room, total.crossed);
    // As in the headless check (label_rule_test.cpp): few without a clear place, fewer where
    // the span has room.
    EXPECT_LT(total.overprinted, total.labels / 25);
    EXPECT_LT(total.overprinted_with_room, total.labels / 100);
    EXPECT_LT(total.crossed, total.labels / 100);
}

}  // namespace
}  // namespace tovran::test
