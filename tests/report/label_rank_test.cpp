// Every label of the printed diagrams carries its rank, which tells which of two labels gives way
// where both cannot be printed clear of each other: a value ranks by its magnitude, whatever its
// sign, as its printed digits tell it; a zero point's position below every value; a span's number
// and length above every value.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "windows/common/label_placing.h"
#include "windows/common/picture_labels.h"
#include "windows/report/report_diagrams.h"

namespace tovran::report_diagrams_test {
namespace {

class LabelRanks : public DiagramTest {
protected:
    // Two spans, the second a cantilever's overhang: moments and shears of both signs, zero points
    // of the moment, a downward and an upward deflection; loads of every kind, some upward.
    void SetUp() override {
        DiagramTest::SetUp();
        Beam({"5", "2"}, 'R', 'F');
        No_loads();
        Row(kCaseG, kTableUniform, 0, {"1", "3"});
        Row(kCaseG, kTableUniform, 1, {"2", "2.5"});
        Row(kCaseQ1, kTablePoint, 0, {"1", "-4", "2"});
        Row(kCaseQ1, kTableMoment, 0, {"1", "-6", "3.5"});
        Row(kCaseQ1, kTableTrapezoid, 0, {"2", "1", "2.5", "0.5", "1.5"});
        Unit_factors();
        Recalculate();
        Report_layout();
    }
    // The labels of section 5.1 (the envelopes) or 3.2 (the loads), as printed.
    std::vector<DiagramLabel> Printed_labels(bool envelopes) {
        float x = 15, y = 250;
        std::int16_t size = 8;
        std::vector<DiagramLabel> labels;
        (envelopes ? Print_envelope_diagrams : Print_load_diagrams)(page, x, y, size, &labels);
        return labels;
    }
    // The magnitude the label's first text prints, and the last place of its digits.
    static double Printed_magnitude(const DiagramLabel& l, double& last_place) {
        const std::string& t = l.parts.front().text;
        const std::size_t point = t.find('.');
        last_place = point == std::string::npos ? 1 : std::pow(10.0, -static_cast<double>(t.size() - point - 1));
        return std::fabs(std::strtod(t.c_str(), nullptr));
    }
};

TEST_F(LabelRanks, AValueByItsMagnitudeAZeroPointBelowEveryValue) {
    const std::vector<DiagramLabel> labels = Printed_labels(true);
    int zero_points = 0, negative = 0, values = 0;
    for (const DiagramLabel& l : labels) {
        SCOPED_TRACE(l.parts.front().text);
        if (l.parts.front().text == "x =") {
            ++zero_points;
            EXPECT_EQ(l.rank, kZeroPointRank);
            continue;
        }
        ++values;
        negative += l.parts.front().text[0] == '-';
        double last = 0;
        const double printed = Printed_magnitude(l, last);
        EXPECT_NEAR(l.rank, printed, last / 2 + 1e-6);
        EXPECT_GT(l.rank, kZeroPointRank);
    }
    // The beam shows what the ranks are checked on.
    EXPECT_GT(zero_points, 0);
    EXPECT_GT(negative, 0);
    EXPECT_GT(values, negative);
}

TEST_F(LabelRanks, ALoadByItsMagnitudeASpansNumberAndLengthAboveEveryValue) {
    const std::vector<DiagramLabel> labels = Printed_labels(false);
    int spans = 0, loads = 0;
    double largest = 0;
    for (const DiagramLabel& l : labels) {
        SCOPED_TRACE(l.parts.front().text);
        double last = 0;
        const double printed = Printed_magnitude(l, last);
        // A span's number is circled; its length is printed to the millimetre, a load's value to
        // the hundredth or the tenth.
        if (l.ring > 0 || last < 0.005) {
            ++spans;
            EXPECT_EQ(l.rank, kSpanLabelRank);
            continue;
        }
        ++loads;
        EXPECT_NEAR(l.rank, printed, last / 2 + 1e-6);
        largest = std::max(largest, l.rank);
    }
    EXPECT_EQ(spans, 4);
    EXPECT_EQ(loads, 6);
    EXPECT_LT(largest, kSpanLabelRank);
}

}  // namespace
}  // namespace tovran::report_diagrams_test
