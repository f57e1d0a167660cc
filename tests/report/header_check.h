#pragma once
// The page header as the reader sees it: every text inside the frame and the page, clear of the
// frame's lines, and the project file's name readable by its start and its end. Shared by the
// headless report tests and the ones that print through Qt with the printer's fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/utf8.h"
#include "report/report_fixture.h"

namespace tovran::test {

// The top-left corner of the header's frame on every page, and its size.
constexpr double kHeaderX = 15, kHeaderY = 285, kHeaderWidth = 170, kHeaderHeight = 19;
// Where the file's path starts: its cell's top, past the label.
constexpr double kFileX = kHeaderX + 8, kFileY = kHeaderY - 15.7;

// A file name of exactly `bytes` bytes: `pattern` over and over, whole characters only, filled
// up with "b" and ending in `extension`.
inline std::string Name_of_bytes(std::size_t bytes, const std::string& pattern, const std::string& extension = ".tvrn") {
    std::string name;
    for (std::size_t i = 0;; i = (i + 1) % pattern.size()) {
        // The pattern's character at i, whole (i moves over its continuation bytes below).
        std::size_t n = 1;
        while (i + n < pattern.size() && (static_cast<unsigned char>(pattern[i + n]) & 0xC0) == 0x80) ++n;
        if (name.size() + n > bytes - extension.size()) break;
        name += pattern.substr(i, n);
        i += n - 1;
    }
    name.append(bytes - extension.size() - name.size(), 'b');
    return name + extension;
}

struct HeaderFileCase {
    std::string what;
    std::string folder;  // with its last separator; empty for a bare name
    std::string name;
    std::string path() const { return folder + name; }
    // The project's and the beam's texts, as long as they can be, when not empty.
    std::string project = {}, beam = {};
    // The open project takes the case's file and texts.
    void apply() const {
        model().current_file_path = path();
        if (!project.empty()) model().project_name = project;
        if (!beam.empty()) model().beam_id = beam;
    }
};

// Long names (100, 200, 250 and 255 bytes; wide and narrow letters, letters of two and three
// bytes, descenders that reach down to the frame's bottom line, a name without extension) in an
// ordinary folder, and a deep folder path.
inline std::vector<HeaderFileCase> Header_file_cases() {
    std::string deep = "/home/engineer";
    for (int level = 1; level <= 22; ++level) {
        std::string pattern = "folder-";
        pattern += std::to_string(level);
        pattern += '-';
        deep += '/';
        deep += Name_of_bytes(200, pattern, "");
    }
    deep += "/";
    const std::string home = "/home/engineer/projects/";
    return {
        {"a name of 100 bytes with descenders", home, Name_of_bytes(100, "Bjelkelag gjpqy (akse 3) ")},
        {"a name of 200 bytes in letters of two and three bytes", home,
         Name_of_bytes(200, "Ærfugl-øst å€ ÆØÅ ")},
        {"a name of 250 bytes as typed", home, Name_of_bytes(250, "b")},
        {"a name of 255 bytes of the widest letter", home, Name_of_bytes(255, "W")},
        {"a name of 255 bytes of a narrow letter", home, Name_of_bytes(255, "il")},
        {"a name of 255 bytes without extension", home, Name_of_bytes(255, "Prosjekt uten filtype ", "")},
        {"a bare name of 255 bytes", "", Name_of_bytes(255, "Gulvbjelke ")},
        {"a short name deep in folders", deep, "floor-beam.tvrn"},
        {"a name of 255 bytes deep in folders", deep, Name_of_bytes(255, "Takbjelke gjpqy ")},
        // The other texts of the header as wide as they can be: 60 of the widest letter.
        {"the project and the beam in the widest letter", home, Name_of_bytes(255, "M"), std::string(60, 'W'),
         std::string(60, 'W')},
        {"the project and the beam in capitals and blanks", home, Name_of_bytes(255, "Ø"),
         "KONTORBYGG STORGATA 12 - HOVEDBJELKE AKSE B MELLOM 3 OG 4 ØST", "HOVEDBJELKE MED UTKRAGING OVER AKSE C, SØRFASADE ETASJE 2"},
    };
}

// The first `n` characters of a text, and its last.
inline std::string First_characters(const std::string& s, std::size_t n) { return utf8_left(s, n); }
inline std::string Last_characters(const std::string& s, std::size_t n) {
    const std::size_t all = utf8_length(s);
    return all <= n ? s : s.substr(utf8_left(s, all - n).size());
}

// Checks the header of a printed page against its frame, for the project file `c`:
// - every text's ink lies inside the frame's outer lines and inside the page;
// - no line of the frame (as wide as it is drawn) runs through a text's ink;
// - the file's text is whole UTF-8, the path itself when it fits, else shortened with "…", and
//   shows the start of the name and its end (its extension).
inline void Expect_header_inside_its_frame(const platform::Surface& page, int page_number, const HeaderFileCase& c) {
    SCOPED_TRACE("page " + std::to_string(page_number));
    platform::Surface s = page;
    struct Segment {
        double x1, y1, x2, y2, half_width;
    };
    // The frame: the page's wide lines within the header's rectangle.
    std::vector<Segment> frame;
    auto in_header = [](double x, double y) {
        return x > kHeaderX - 0.01 && x < kHeaderX + kHeaderWidth + 0.01 && y > kHeaderY - kHeaderHeight - 0.01 &&
               y < kHeaderY + 0.01;
    };
    for (const platform::DrawOp& op : page.ops()) {
        if (op.kind != platform::DrawOp::Kind::Line || !in_header(op.x1, op.y1) || !in_header(op.x2, op.y2)) continue;
        // Half the pen, in page units (the page's units are near enough square to take the
        // larger of the two).
        const double pixel_x = std::abs(s.pixel_to_user_x(1) - s.pixel_to_user_x(0));
        const double pixel_y = std::abs(s.pixel_to_user_y(1) - s.pixel_to_user_y(0));
        const double half = 0.5 * op.state.draw_width * s.line_width_pixels * std::max(pixel_x, pixel_y);
        frame.push_back({op.x1, op.y1, op.x2, op.y2, half});
    }
    ASSERT_EQ(frame.size(), 11u) << "the header's frame is not found";
    const double outer_half = frame.front().half_width;

    int file_texts = 0;
    for (const platform::DrawOp& op : page.ops()) {
        if (op.kind != platform::DrawOp::Kind::Text || op.y1 > kHeaderY + 0.01 || op.y1 < kHeaderY - kHeaderHeight) continue;
        if (op.text.find_first_not_of(' ') == std::string::npos) continue;
        s.state = op.state;
        s.scale(op.scale_left, op.scale_top, op.scale_left + op.scale_width, op.scale_top + op.scale_height);
        const platform::Surface::Ink ink = s.text_ink(op.text);
        const double left = op.x1 + std::min(ink.left, ink.right), right = op.x1 + std::max(ink.left, ink.right);
        const double bottom = op.y1 + std::min(ink.top, ink.bottom), top = op.y1 + std::max(ink.top, ink.bottom);
        const std::string where = "\"" + op.text + "\" at " + std::to_string(op.x1) + "," + std::to_string(op.y1) +
                                  ", ink " + std::to_string(left) + ".." + std::to_string(right) + " x " +
                                  std::to_string(bottom) + ".." + std::to_string(top);
        // Inside the frame's outer lines, and so inside the page too; the page itself checked
        // as well, in case the frame ever reaches past it.
        EXPECT_GE(left, kHeaderX + outer_half) << where;
        EXPECT_LE(right, kHeaderX + kHeaderWidth - outer_half) << where;
        EXPECT_LE(top, kHeaderY - outer_half) << where;
        EXPECT_GE(bottom, kHeaderY - kHeaderHeight + outer_half) << where;
        EXPECT_GE(left, std::min(s.scale_left(), s.scale_left() + s.scale_width())) << where;
        EXPECT_LE(right, std::max(s.scale_left(), s.scale_left() + s.scale_width())) << where;
        EXPECT_GE(bottom, std::min(s.scale_top(), s.scale_top() + s.scale_height())) << where;
        EXPECT_LE(top, std::max(s.scale_top(), s.scale_top() + s.scale_height())) << where;
        for (const Segment& l : frame)
            EXPECT_FALSE(Segment_crosses_box(l.x1, l.y1, l.x2, l.y2, left - l.half_width, right + l.half_width,
                                             bottom - l.half_width, top + l.half_width))
                << where << " struck by the frame's line " << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;

        if (std::abs(op.x1 - kFileX) > 0.01 || std::abs(op.y1 - kFileY) > 0.01) continue;
        ++file_texts;
        const std::string shown = op.text;
        EXPECT_TRUE(utf8_valid(shown)) << where;
        const std::string path = c.path();
        if (shown != path) {
            EXPECT_NE(shown.find("\xE2\x80\xA6"), std::string::npos) << "shortened without a mark: " << where;
            // The name's start and its end: the extension, or its last characters without one.
            const std::string start = First_characters(c.name, 8);
            const std::size_t at = shown.find(start);
            EXPECT_NE(at, std::string::npos) << "the start \"" << start << "\" of the name is not shown: " << where;
            EXPECT_TRUE(at == 0 || shown[at - 1] == '/' || shown[at - 1] == '\\') << where;
            EXPECT_EQ(Last_characters(shown, 5), Last_characters(c.name, 5)) << where;
            // Nothing but the mark in place of what is left out: what stands before and after
            // each "…" is the path's.
            std::size_t from = 0;
            std::string rest = shown;
            for (std::size_t gap; (gap = rest.find("\xE2\x80\xA6")) != std::string::npos;) {
                const std::string before = rest.substr(0, gap);
                EXPECT_NE(path.find(before, from), std::string::npos) << "\"" << before << "\" is not of the path: " << where;
                from = path.find(before, from) + before.size();
                rest = rest.substr(gap + 3);
            }
            EXPECT_EQ(path.substr(path.size() - rest.size()), rest) << where;
        }
    }
    EXPECT_EQ(file_texts, 1) << "the file's path is not printed in its cell";
}

}  // namespace tovran::test
