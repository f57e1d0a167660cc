// A project saved under a name of 250 bytes, as a user saves it (Save As with the name typed
// into the dialog), then printed in detail: on every page the header's texts put their ink
// inside the frame, clear of its lines, and the file's cell shows the name's start and ".tvrn".
// Headless, and through the Qt widgets with the printer's fonts, from the runner's `inks
// Printer` and `lines Printer`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runner/scenario.h"

namespace {

namespace fs = std::filesystem;

struct Ink {
    double left, right, low, high;
    std::string text;
};
struct Line {
    double x1, y1, x2, y2;
};
struct Page {
    std::vector<Ink> inks;
    std::vector<Line> lines;
};

// The pages of the answers to `inks Printer` and then `lines Printer`.
std::vector<Page> Pages(const std::string& output) {
    static const std::regex ink_line(R"re(ink = (\S+) (\S+) (\S+) (\S+) "(.*)")re");
    static const std::regex line_line(R"re(line = (\S+) (\S+) (\S+) (\S+))re");
    std::vector<Page> pages;
    std::size_t page = 0;
    std::istringstream in(output);
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("page = ", 0) == 0) {
            page = std::stoul(line.substr(7));
            if (pages.size() < page) pages.resize(page);
        } else if (std::regex_match(line, m, ink_line) && page > 0) {
            pages[page - 1].inks.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        } else if (std::regex_match(line, m, line_line) && page > 0) {
            pages[page - 1].lines.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
        }
    }
    return pages;
}

// The frame, from (15, 285) 170 wide and 19 high; its lines are 6 dots of a 600 dpi printer
// wide (0.254 mm), half of it a little under 0.14 page units of about 0.95 mm.
constexpr double kLeft = 15, kRight = 185, kTop = 285, kBottom = 266, kHalfPen = 0.14;

// A horizontal or vertical line of the frame, as wide as drawn, through the box.
bool Strikes(const Line& l, const Ink& i) {
    const double x_low = std::min(l.x1, l.x2) - kHalfPen, x_high = std::max(l.x1, l.x2) + kHalfPen;
    const double y_low = std::min(l.y1, l.y2) - kHalfPen, y_high = std::max(l.y1, l.y2) + kHalfPen;
    return x_low < i.right && x_high > i.left && y_low < i.high && y_high > i.low;
}

void Expect_headers_inside_their_frames(const std::string& output, const std::string& name) {
    const std::vector<Page> pages = Pages(output);
    ASSERT_GE(pages.size(), 3u) << output.substr(0, 2000);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        std::vector<Line> frame;
        for (const Line& l : pages[p].lines)
            if (std::min({l.x1, l.x2}) > kLeft - 0.01 && std::max({l.x1, l.x2}) < kRight + 0.01 &&
                std::min({l.y1, l.y2}) > kBottom - 0.01 && std::max({l.y1, l.y2}) < kTop + 0.01)
                frame.push_back(l);
        ASSERT_EQ(frame.size(), 11u);
        int file_texts = 0;
        for (const Ink& i : pages[p].inks) {
            if (i.high > kTop + 1 || i.low < kBottom - 1 || i.right <= i.left) continue;  // below the header, or blanks
            EXPECT_GE(i.left, kLeft + kHalfPen) << i.text;
            EXPECT_LE(i.right, kRight - kHalfPen) << i.text;
            EXPECT_LE(i.high, kTop - kHalfPen) << i.text;
            EXPECT_GE(i.low, kBottom + kHalfPen) << i.text;
            for (const Line& l : frame)
                EXPECT_FALSE(Strikes(l, i)) << "\"" << i.text << "\" at " << i.left << ".." << i.right << " x " << i.low
                                            << ".." << i.high << " struck by " << l.x1 << "," << l.y1 << " - " << l.x2
                                            << "," << l.y2;
            if (i.text.find(name.substr(0, 20)) == std::string::npos) continue;
            ++file_texts;
            // "…/" and the start of the name, "…" in its middle, and its end with the extension.
            EXPECT_EQ(i.text.rfind("\xE2\x80\xA6/" + name.substr(0, 20), 0), 0u) << i.text;
            EXPECT_NE(i.text.find("\xE2\x80\xA6", 3), std::string::npos) << i.text;
            EXPECT_EQ(i.text.substr(i.text.size() - 10), name.substr(name.size() - 10)) << i.text;
        }
        EXPECT_EQ(file_texts, 1) << "the file's name is not printed once";
    }
}

class LongFileNameHeader : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tovran-long-name-header-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        name_ = std::string(245, 'b') + ".tvrn";
        script_ = "file " + (dir_ / name_).string() + "\nclick mnufileitem(3)\nprint current_file_path\n" +
                  "click mnumax2\nmessages\ninks Printer\nlines Printer\n";
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The file was saved under its name, and nothing was said.
    void Expect_saved(const std::string& output) {
        EXPECT_TRUE(fs::is_regular_file(dir_ / name_));
        EXPECT_NE(output.find("current_file_path = \"" + (dir_ / name_).string() + "\""), std::string::npos)
            << output.substr(0, 600);
        EXPECT_EQ(output.find("message = "), std::string::npos) << output.substr(0, 600);
    }
    fs::path dir_;
    std::string name_, script_;
};

TEST_F(LongFileNameHeader, HeadlessEveryHeaderKeepsInsideItsFrame) {
    std::istringstream script(script_);
    const auto r = tovran::scenario::Run_headless(script, ".");
    ASSERT_EQ(r.status, 0) << r.error;
    Expect_saved(r.output);
    Expect_headers_inside_their_frames(r.output, name_);
}

TEST_F(LongFileNameHeader, ThroughQtEveryHeaderKeepsInsideItsFrame) {
    const auto r = tovran::scenario::Run_qt_text(script_);
    if (!r) GTEST_SKIP() << "played through the Qt widgets in the Qt build only";
    ASSERT_EQ(r->status, 0) << r->error;
    Expect_saved(r->output);
    Expect_headers_inside_their_frames(r->output, name_);
}

}  // namespace
