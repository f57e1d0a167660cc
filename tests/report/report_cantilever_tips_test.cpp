// The rows of the detailed printout at the free tips of a double cantilever, against the statics
// of the overhangs. Spans 1.5 + 5.0 + 1.5 m, both ends free, G = 2 and Q1 = 4 kN/m on every span,
// Q2 = 5 kN at both tips; recommended Eurocode values, expression 6.10a (G 1.35, Q1 and Q2
// 1.5 x 0.7 = 1.05). The overhangs are determinate: at a distance d from a tip
//   V = 1.05 x 5 + q d,  hogging M = 1.05 x 5 d + q d^2 / 2,  q at most 1.35 x 2 + 1.05 x 4 = 6.9 kN/m
// (Q1 on the overhang). At the right tip, 1 mm inside: V = 5.25 + 0.0069 = 5.257 kN,
// M = 0.00525 kNm; on the tip itself nothing. At the left tip, 0.30 m inside: V = -(5.25 + 2.07)
// = -7.32 kN (shear is dM/dx of the sagging moment, so negative on a left overhang).
#include <cmath>

#include "report/report_fixture.h"

namespace tovran::test {

class ReportCantileverTips : public ReportTest {
protected:
    // The printed rows of section 8.0, span by span: each row's texts left to right, the
    // position first.
    static std::vector<std::vector<std::vector<PrintedText>>> Detail_rows() {
        const auto title = Find("8.0 Max. and min. forces and deformations(m, kN, kNm, mm) ");
        std::vector<std::vector<std::vector<PrintedText>>> spans;
        if (!title) return spans;
        for (const PrintedText& t : Texts()) {
            if (t.page < title->page || t.x < 25 || t.x > 35 || t.text.size() < 2 || t.text[1] != '.') continue;
            if (t.text == "0.00") spans.emplace_back();
            if (spans.empty()) continue;
            std::vector<PrintedText> row;
            for (const PrintedText& cell : Line_at(t.page, t.y))
                if (cell.x >= 25) row.push_back(cell);
            spans.back().push_back(row);
        }
        return spans;
    }
    // The value of a row in the column that ends at `end` (the cell starting between the column
    // before and `end`), or nothing when the cell is blank.
    static std::optional<double> Column(const std::vector<PrintedText>& row, double start, double end) {
        for (const PrintedText& t : row)
            if (t.x >= start && t.x < end) return Number(t.text);
        return std::nullopt;
    }
    static const std::vector<PrintedText>* Row_at(const std::vector<std::vector<PrintedText>>& rows,
                                                  const std::string& place) {
        for (const auto& row : rows)
            if (!row.empty() && row.front().text == place) return &row;
        return nullptr;
    }
};

// A printed number equals the hand value to the last decimal it shows.
void Expect_two_decimals(const std::optional<double>& printed, double hand, const char* what) {
    ASSERT_TRUE(printed.has_value()) << what << ": blank";
    EXPECT_NEAR(*printed, hand, 0.005 + 1e-6) << what;
}

TEST_F(ReportCantileverTips, RowsBesideTheTipLoadsFollowTheStatics) {
    Double_cantilever();
    ASSERT_EQ(model().annex_code, Annex::Recommended);
    ASSERT_EQ(model().combination_equation, CombinationEquation::Eq610a);
    ASSERT_FALSE(model().self_weight_included);
    Print(true);
    SCOPED_TRACE(Dump());
    const auto spans = Detail_rows();
    ASSERT_EQ(spans.size(), 3u);
    const double p = 1.05 * 5.0, q = 1.35 * 2.0 + 1.05 * 4.0;
    // Columns: shear Max. from 36 to 51, Min. to 67, moment Max. (hogging) to 83, Min. to 100.

    // Right tip, 1 mm inside: the tip load and 1 mm of the uniform load.
    const auto* inside = Row_at(spans[2], "1.499");
    ASSERT_NE(inside, nullptr);
    Expect_two_decimals(Column(*inside, 36, 51), p + q * 0.001, "shear 1 mm left of the tip load");
    EXPECT_FALSE(Column(*inside, 52, 67)) << "no negative shear left of a downward tip load";
    Expect_two_decimals(Column(*inside, 68, 83), p * 0.001 + q * 0.001 * 0.001 / 2, "hogging moment 1 mm inside");
    // The tip itself: no shear and no moment.
    const auto* tip = Row_at(spans[2], "1.500");
    ASSERT_NE(tip, nullptr);
    for (double start : {36.0, 52.0, 68.0, 84.0}) Expect_two_decimals(Column(*tip, start, start + 16), 0.0, "right tip");
    // Further in, the shear grows with the uniform load: 0.30 m from the tip.
    const auto* further = Row_at(spans[2], "1.20");
    ASSERT_NE(further, nullptr);
    Expect_two_decimals(Column(*further, 36, 51), p + q * 0.30, "shear 0.30 m from the right tip");

    // Left tip: the free face carries nothing; 0.30 m inside, the mirror image.
    const auto& left_face = spans[0].front();
    for (double start : {36.0, 52.0, 68.0, 84.0}) Expect_two_decimals(Column(left_face, start, start + 16), 0.0, "left tip");
    const auto* left_inside = Row_at(spans[0], "0.30");
    ASSERT_NE(left_inside, nullptr);
    Expect_two_decimals(Column(*left_inside, 52, 67), -(p + q * 0.30), "shear 0.30 m from the left tip");
}

}  // namespace tovran::test
