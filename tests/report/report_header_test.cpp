// The project file in the page header: a path too long for its cell gives way in its middle,
// folders first, then the middle of the name itself, which keeps its start and its extension;
// the header's texts stay inside its frame and the page with names of up to 255 bytes and
// folders 22 deep.
#include <string>

#include "platform/utf8.h"
#include "report/header_check.h"
#include "report/report_fixture.h"
#include "windows/report/report.h"

namespace tovran::test {

namespace {

// "…"
const std::string E = "\xE2\x80\xA6";

// Room counted in characters (the ellipsis one of them) or in bytes.
std::size_t Characters(const std::string& s) { return utf8_length(s); }
std::size_t Bytes(const std::string& s) { return s.size(); }

}  // namespace

class ReportHeader : public ReportTest {};

TEST_F(ReportHeader, ShortenedNames) {
    const struct {
        const char* what;
        std::string path;
        std::size_t room;
        std::size_t (*count)(const std::string&);
        std::string shown;
    } cases[] = {
        {"a bare name that fits", "floor-beam.tvrn", 15, Characters, "floor-beam.tvrn"},
        {"folders dropped, the name whole", "/home/engineer/projects/floor-beam.tvrn", 17, Characters,
         E + "/floor-beam.tvrn"},
        // 20 characters: 10 of the start, the mark, 9 of the end.
        {"the middle of a bare name", "floor-beam-over-three-spans.tvrn", 20, Characters, "floor-beam" + E + "pans.tvrn"},
        {"the middle of the name after the folders", "/home/engineer/projects/floor-beam-over-three-spans.tvrn", 22,
         Characters, E + "/floor-beam" + E + "pans.tvrn"},
        {"the middle of a name after the drive", "C:\\Users\\eng\\floor-beam-over-three-spans.tvrn", 22,
         Characters, E + "\\floor-beam" + E + "pans.tvrn"},
        // The extension is more than half of what is kept: it stays whole all the same.
        {"the extension whole", "a-very-long-name-of-the-beam.tvrn", 9, Characters, "a-v" + E + ".tvrn"},
        {"letters of two and three bytes", "Ærfugl-øst-å€-ÆØÅ.tvrn", 16, Characters, "Ærfugl-ø" + E + "ØÅ.tvrn"},
        // Counted in bytes: 4 x 3 + 3 + 5 = 20, and 4 + 5 x 2 + 3 + 5 = 22: a character is never cut.
        {"cut between characters, never inside one", "€€€€€€€€€€.tvrn", 20, Bytes, "€€€€" + E + ".tvrn"},
        {"cut between characters of two bytes", "/home/øøøøøøøøøøøøøøøøøøøø.tvrn", 22, Bytes, E + "/øøøøø" + E + ".tvrn"},
        {"a name without extension", "Prosjekt-uten-filtype-og-langt-navn", 15, Characters, "Prosjek" + E + "gt-navn"},
        {"a point that starts the name begins no extension", ".hidden-project-file", 10, Characters,
         ".hidd" + E + "file"},
        {"a point in a folder begins no extension", "/home/eng.old/floor-beam-over-three-spans", 17, Characters,
         E + "/floor-b" + E + "e-spans"},
        {"less room than the extension", "floor-beam.tvrn", 5, Characters, "fl" + E + "rn"},
        {"the mark of the folders given up last", "/a/floor.tvrn", 2, Characters, "f" + E},
        {"no room at all: the shortest form", "floor.tvrn", 0, Characters, "f" + E},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.path + " in " + std::to_string(c.room));
        const std::string shown = Shortened_path(c.path, [&](const std::string& t) { return c.count(t) <= c.room; });
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(utf8_valid(shown));
    }
}

// Headless, the widths are the approximate metrics' guess; the same check runs with the
// printer's fonts in the Qt report tests (header_pdf_test.cpp).
TEST_F(ReportHeader, LongFileNamesStayInsideTheFrame) {
    for (const HeaderFileCase& c : Header_file_cases()) {
        SCOPED_TRACE(c.what + " (" + std::to_string(c.name.size()) + " bytes)");
        Start();
        c.apply();
        Print(true);
        ASSERT_GE(Pages().size(), 3u);
        for (std::size_t i = 0; i < Pages().size(); ++i)
            Expect_header_inside_its_frame(Pages()[i], static_cast<int>(i) + 1, c);
        if (HasFailure()) return;
    }
}

}  // namespace tovran::test
