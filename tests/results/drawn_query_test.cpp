// The drawings as the scenario runner lists them (`drawn PICTURE`), after a user's entries, in
// both the headless and the Qt mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "runner/scenario.h"

namespace {

struct Listed {
    double x, y;
    std::string text;
};

// The `text = X Y "TEXT"` lines of a picture's listing, and its step count.
std::vector<Listed> Listed_texts(const std::string& output, const std::string& after, int& steps) {
    std::vector<Listed> out;
    std::istringstream in(output.substr(output.find(after)));
    std::string line;
    steps = -1;
    while (std::getline(in, line)) {
        if (line.rfind("steps = ", 0) == 0) {
            steps = std::atoi(line.c_str() + 8);
            break;
        }
        if (line.rfind("text = ", 0) != 0) continue;
        std::istringstream l(line.substr(7));
        Listed t;
        l >> t.x >> t.y;
        const auto q = line.find('"');
        t.text = line.substr(q + 1, line.rfind('"') - q - 1);
        out.push_back(t);
    }
    return out;
}

bool Has(const std::vector<Listed>& texts, const std::string& text, double x, double y, double near = 1e-4) {
    for (const Listed& t : texts)
        if (t.text == text && std::abs(t.x - x) < near && std::abs(t.y - y) < near) return true;
    return false;
}

// The new project (two spans of 5 m, G 2 and Q1 4 kN/m, expression 6.10a with the recommended
// factors 1.35 and 1.5 x 0.7): the support moment 6.9 x 5^2 / 8 = 21.56 at the start of span 2,
// the zero point at 3.75 m; a first span of 6 m typed in makes the total 11.000.
TEST(DrawnQuery, SketchAndEnvelopesAfterASpanLengthEntry) {
    auto r = tovran::scenario::Run_text(
        "drawn Picresult\n"
        "type Txtfelt(0) 6\n"
        "key Txtfelt(0) Enter\n"
        "drawn Picfelt\n");
    ASSERT_EQ(r.status, 0) << r.error;
    int steps = 0;
    const auto result = Listed_texts(r.output, "text", steps);
    // The result labels stand near their points, moved off any line they would meet.
    EXPECT_TRUE(Has(result, "21.6", 50, 100, 6)) << r.output;
    EXPECT_TRUE(Has(result, "3.750", 37, 83, 6)) << r.output;
    EXPECT_GT(steps, 200);  // two envelopes of 2 x 51 stations, the axes, the labels
    const auto sketch_only = Listed_texts(r.output.substr(r.output.find("steps") + 5), "text", steps);
    EXPECT_TRUE(Has(sketch_only, " 1 ", 18, 103)) << r.output;
    EXPECT_TRUE(Has(sketch_only, " 2 ", 34, 103)) << r.output;
    EXPECT_TRUE(Has(sketch_only, " 11.000 ", 22, 56)) << r.output;
}

}  // namespace
