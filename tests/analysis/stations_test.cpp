// Station tables: equal divisions, load positions in pairs, tidying; and the agreement of the
// station tolerance with the side on which the load terms put a station.
#include <algorithm>
#include <cmath>

#include "beam_fixture.h"

namespace tovran::test {
namespace {

class Stations : public BeamTest {
public:
    std::vector<float> interior(int span) const {
        return {p.station_x[span].begin() + 3, p.station_x[span].begin() + count(span) + 1};
    }
};

TEST_F(Stations, EqualDivisionsWithoutLoads) {
    beam({5.0f, 3.0f}, "RRR");
    stations();
    StationCounts plot_count{};
    StationTable plot_x{};
    Build_span_stations(plot_count, 10, plot_x, p.span_count, p.span_length);
    for (int s = 1; s <= 2; ++s) {
        const float l = p.span_length[s];
        ASSERT_EQ(count(s), 51);
        EXPECT_EQ(x_at(s, 1), 0.0f);
        EXPECT_EQ(x_at(s, 2), l);
        for (int k = 3; k <= 51; ++k) EXPECT_NEAR(x_at(s, k), (k - 2) * l / 50, 1e-5);
        ASSERT_EQ(plot_count[s], 11);
        for (int k = 3; k <= 11; ++k) EXPECT_NEAR(plot_x[s][k], (k - 2) * l / 10, 1e-5);
    }
    EXPECT_EQ(count(3), 0);
}

struct LoadCase {
    const char* name;
    const char* supports;
    std::vector<std::pair<int, float>> points;  // (case, x) on span 1 of 5.000 m
    int count;
    std::vector<float> must_have, must_not_have;
};

class StationLoads : public Stations, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(StationLoads, LoadPositionsAreAddedAndTidied) {
    const auto& c = GetParam();
    beam({5.0f}, c.supports);
    for (auto [lc_index, x] : c.points) point(lc_index, 1, 10.0f, x);
    stations();
    EXPECT_EQ(count(1), c.count);
    const auto in = interior(1);
    EXPECT_TRUE(std::is_sorted(in.begin(), in.end()));
    EXPECT_TRUE(std::all_of(in.begin(), in.end(), [](float v) { return v > 0.0f; }));
    for (std::size_t i = 1; i < in.size(); ++i) EXPECT_GE(in[i] - in[i - 1], 1e-4f);
    auto has = [&](float x) { return std::any_of(in.begin(), in.end(), [x](float v) { return std::fabs(v - x) < 1e-6f; }); };
    for (float x : c.must_have) EXPECT_TRUE(has(x)) << x;
    for (float x : c.must_not_have) EXPECT_FALSE(has(x)) << x;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StationLoads,
    ::testing::Values(LoadCase{"OnDivision", "RR", {{kCaseG, 2.5f}}, 52, {2.499f, 2.5f}, {}},
                      LoadCase{"OffDivision", "RR", {{kCaseG, 1.234f}}, 53, {1.233f, 1.234f}, {}},
                      LoadCase{"NearFreeStart", "FR", {{kCaseG, 0.0005f}}, 52, {0.0005f}, {-0.0005f}},
                      LoadCase{"AtFreeEnd", "RF", {{kCaseG, 5.0f}}, 53, {4.999f, 5.0f}, {}},
                      LoadCase{"SamePlaceTwoCases", "RR", {{kCaseG, 1.234f}, {kCaseQ1, 1.234f}}, 53,
                               {1.233f, 1.234f}, {}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Stations, ReportTableTakesLoadPositions) {
    beam({5.0f}, "RR");
    point(kCaseG, 1, 10.0f, 1.234f);
    stations();
    StationCounts print_count{};
    StationTable print_x{};
    Build_span_stations(print_count, 10, print_x, p.span_count, p.span_length);
    Add_load_position_stations(print_count, print_x, p.span_count, tables);
    Tidy_span_stations(print_count, 10, print_x, p.span_count);
    EXPECT_EQ(print_count[1], 13);
}

TEST_F(Stations, FullLoadTablesStayWithinTheTable) {
    beam({7.3f}, "RR");
    for (int c = kCaseG; c <= kCaseQ2; ++c) {
        for (int j = 1; j <= 10; ++j) point(c, 1, 1.0f, 0.0173f * static_cast<float>(j * (c + 3)) + 0.011f * c);
        for (int j = 1; j <= 6; ++j) moment(c, 1, 1.0f, 0.3f + 0.91f * static_cast<float>(j) + 0.0137f * c);
    }
    stations();
    EXPECT_LE(count(1), 147);
    EXPECT_GT(count(1), 51);
}

// A concentrated moment typed at a division point keeps its jump on every span length: the
// station at the load (or the division that stands for it) is on the right side of the jump.
TEST_F(Stations, MomentAtDivisionKeepsItsJumpOnLongSpans) {
    const double couple = 10.0;
    int checked = 0;
    for (double l = 1.0; l <= 30.0; l += 0.25) {
        for (int div : {7, 25, 33, 49}) {
            const float a = static_cast<float>(std::round(l * div / 50 * 1000) / 1000);  // as typed, in mm
            beam({static_cast<float>(l)}, "RR");
            moment(kCaseG, 1, static_cast<float>(couple), a);
            solve_g();
            // Simply supported: M = -C x / L left of the couple, C (1 - x / L) right of it.
            int right = 0;
            for (int k = 1; k <= count(1); ++k) {
                const double x = x_at(1, k);
                const double mk = c().moment[1][k];
                if (std::fabs(x - a) < 1e-4) {
                    ++right;
                    EXPECT_NEAR(mk, couple * (1 - x / l), 2e-3) << "L " << l << " a " << a;
                } else if (std::fabs(x - (a - 0.001)) < 1e-4) {
                    EXPECT_NEAR(mk, -couple * x / l, 2e-3) << "L " << l << " a " << a;
                }
            }
            EXPECT_EQ(right, 1) << "L " << l << " a " << a;
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
}

// The same for a point load: the shear changes sign between x - 0.001 and x.
TEST_F(Stations, PointLoadAtDivisionKeepsItsJumpOnLongSpans) {
    for (double l = 10.0; l <= 30.0; l += 0.25) {
        const float a = static_cast<float>(std::round(l * 33 / 50 * 1000) / 1000);
        beam({static_cast<float>(l)}, "RR");
        point(kCaseG, 1, 10.0f, a);
        solve_g();
        EXPECT_NEAR(V(1, a), -10.0 * a / l, 1e-3) << "L " << l;
        EXPECT_NEAR(V(1, a - 0.001), 10.0 * (l - a) / l, 1e-3) << "L " << l;
    }
}


// A point load a hair right of a division: the division stands for the load and shows the
// values at the load itself (shear right of it, moment and deflection at it), never a moment
// taken at the division's own place with the shear right of the load. Checked at every station
// against the closed forms, with P = 10 kN at a = division + d, b = L - a, EI = 1e4 kNm2:
//   simply supported: V = P b / L left, -P a / L right; M = P b x / L left, P a (L - x) / L
//     right; EI w = P b x (L^2 - b^2 - x^2) / (6 L) downward left of the load, mirrored right;
//   both ends fixed: RA = P b^2 (3a + b) / L^3, MA = P a b^2 / L^2 (hogging);
//     V = RA left, RA - P right; M = -MA + RA x - P <x - a>;
//     EI w = P b^2 x^2 (3aL - (3a + b) x) / (6 L^3) downward left of the load, mirrored right.
TEST_F(Stations, DivisionJustLeftOfAPointLoadShowsTheValuesAtTheLoad) {
    constexpr double P = 10.0;
    struct Beam {
        const char* supports;
        double length;
        int row;  // the division the load is placed beside
    };
    const Beam beams[] = {{"RR", 1.464, 16}, {"II", 1.464, 16}, {"RR", 5.0, 27}, {"II", 3.7, 9}, {"II", 2.0496, 16}};
    for (const Beam& bm : beams) {
        for (double d : {0.00008, 0.0001, 0.000003}) {
            StationCounts counts{};
            StationTable grid{};
            Build_span_stations(counts, 50, grid, 1, {0.0f, static_cast<float>(bm.length)});
            const float a = static_cast<float>(grid[1][uz(bm.row)] + d);
            SCOPED_TRACE(std::string(bm.supports) + " L " + std::to_string(bm.length) + " a " + std::to_string(a));
            beam({static_cast<float>(bm.length)}, bm.supports);
            point(kCaseG, 1, static_cast<float>(P), a);
            solve_g();
            const double l = bm.length, ad = a, b = l - ad;
            const bool fixed = bm.supports[0] == 'I';
            int at_load = 0;
            for (int k = 1; k <= count(1); ++k) {
                const double x = x_at(1, k);
                const bool left = x < ad;
                if (x == ad) ++at_load;
                double v, mom, ei_w_down;
                if (!fixed) {
                    v = left ? P * b / l : -P * ad / l;
                    mom = left ? P * b * x / l : P * ad * (l - x) / l;
                    ei_w_down = left ? P * b * x * (l * l - b * b - x * x) / (6 * l)
                                     : P * ad * (l - x) * (l * l - ad * ad - (l - x) * (l - x)) / (6 * l);
                } else {
                    const double ra = P * b * b * (3 * ad + b) / (l * l * l), ma = P * ad * b * b / (l * l);
                    v = left ? ra : ra - P;
                    mom = -ma + ra * x - (left ? 0.0 : P * (x - ad));
                    const double u = left ? x : l - x, near = left ? b : ad, far = left ? ad : b;
                    ei_w_down = P * near * near * u * u * (3 * far * l - (3 * far + near) * u) / (6 * l * l * l);
                }
                EXPECT_NEAR(c().shear[1][k], v, 1e-4) << "V at " << x;
                EXPECT_NEAR(c().moment[1][k], mom, 2e-5) << "M at " << x;
                EXPECT_NEAR(c().deflection[1][k], -ei_w_down / kEI * 1000.0, 1e-6) << "w at " << x;
            }
            EXPECT_EQ(at_load, 1) << "one station stands at the load";
        }
    }
}

// The example of a fixed beam: span 1.464 m, P at 0.41 m beside the division at 0.40992 m. The
// moment at the load, 2 P a^2 b^2 / L^3, is the largest sagging moment; no station shows more.
TEST_F(Stations, FixedBeamPeakMomentIsTheMomentAtTheLoad) {
    constexpr double P = 16.53, l = 1.464, a = 0.41, b = l - a;
    beam({static_cast<float>(l)}, "II");
    point(kCaseG, 1, static_cast<float>(P), static_cast<float>(a));
    solve_g();
    const double peak = 2 * P * a * a * b * b / (l * l * l);
    double largest = 0;
    for (int k = 1; k <= count(1); ++k) largest = std::max(largest, static_cast<double>(c().moment[1][k]));
    EXPECT_NEAR(largest, peak, 2e-6 * peak);
    EXPECT_NEAR(M(1, a), peak, 2e-6 * peak);
}

}  // namespace
}  // namespace tovran::test

namespace tovran::test {
namespace {

// A point load or a moment placed at a division of the span, or within 0.0001 m of one: the
// station nearest to the load stands for it and shows the values right of the jump, every
// station left of it the values left of the jump. Simply supported span, P = 10 kN or
// C = 10 kNm (clockwise) at a:
//   point load: V = P (L - a) / L, M = P (L - a) x / L left; V = -P a / L, M = P a (L - x) / L right;
//   moment:     V = -C / L;  M = -C x / L left, C (1 - x / L) right.
class StationsBesideLoads : public Stations {
public:
    int failures = 0;

    void check(double l, float a, bool couple) {
        beam({static_cast<float>(l)}, "RR");
        if (couple)
            moment(kCaseG, 1, 10.0f, a);
        else
            point(kCaseG, 1, 10.0f, a);
        solve_g();
        int nearest = 1;
        for (int k = 1; k <= count(1); ++k)
            if (std::fabs(x_at(1, k) - a) < std::fabs(x_at(1, nearest) - a)) nearest = k;
        const double at = x_at(1, nearest);
        for (int k = 1; k <= count(1); ++k) {
            const double x = x_at(1, k);
            const bool left = x < at;
            double v, mom;
            if (couple) {
                v = -10.0 / l;
                mom = left ? -10.0 * x / l : 10.0 * (1 - x / l);
            } else {
                v = left ? 10.0 * (l - a) / l : -10.0 * a / l;
                mom = left ? 10.0 * (l - a) * x / l : 10.0 * a * (l - x) / l;
            }
            if (std::fabs(c().shear[1][k] - v) > 2e-3 || std::fabs(c().moment[1][k] - mom) > 2e-3) {
                if (++failures <= 10)
                    ADD_FAILURE() << (couple ? "moment" : "point load") << " at " << a << " on L = " << l
                                  << ": station " << x << (left ? " (left)" : " (right)") << " shows V "
                                  << c().shear[1][k] << " M " << c().moment[1][k] << ", expected V " << v
                                  << " M " << mom;
            }
        }
    }
};

TEST_F(StationsBesideLoads, EachSideOfTheJump) {
    // Span lengths from 1 to 12 m in steps of 9 mm, a division in turn at a tenth of the span
    // and elsewhere; the load at the division, at its value typed in mm, and 0.00005 m and
    // 0.0001 m to either side.
    constexpr int kRows[] = {5, 7, 23, 38};
    int beams = 0;
    for (int mm = 1000, n = 0; mm <= 12000; mm += 9, ++n) {
        const double l = mm / 1000.0;
        StationCounts counts{};
        StationTable grid{};
        Build_span_stations(counts, 50, grid, 1, {0.0f, static_cast<float>(l)});
        const float x = grid[1][uz(kRows[n % 4])];
        const float typed = static_cast<float>(std::round(x * 1000.0) / 1000.0);
        for (float a : {x, typed, x + 0.00005f, x - 0.00005f, x + 0.0001f, x - 0.0001f}) {
            for (bool couple : {false, true}) check(l, a, couple);
            ++beams;
        }
    }
    EXPECT_GT(beams, 7000);
    EXPECT_EQ(failures, 0);
}

// The two cases that showed it: a moment at 0.24 m on a span of 2.399 m (its division at
// 0.2399 m lies just 0.0001 m left of it), a point load at 0.41 m beside the division at
// 0.40992 m of a span of 2.0496 m.
TEST_F(StationsBesideLoads, KnownCases) {
    check(2.399, 0.24f, true);
    check(2.0496, 0.41f, false);
    check(2.0496, 0.41f, true);
    EXPECT_EQ(failures, 0);
}

// The duplicate rule written out pair by pair, as the tidy step once ran it: every position
// compared with every later one in list order, a dropped one standing as 0 from then on, the kept
// one moving onto the rightmost position it dropped.
std::vector<float> drop_duplicates_pairwise(std::vector<float> a) {
    std::vector<float> stands_for = a;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = i + 1; j < a.size(); ++j) {
            if (!(std::fabs(a[i] - a[j]) < kStationTolerance)) continue;
            if (a[i] > 0.0f && a[j] > stands_for[i]) stands_for[i] = a[j];
            a[j] = 0.0f;
        }
    std::vector<float> kept;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] > 0.0f) kept.push_back(stands_for[i]);
    return kept;
}

TEST(StationTidy, DropsTheSameStationsAsThePairwiseRule) {
    // Lists of the shapes the tables take: divisions, load positions beside them and 1 mm to
    // the left, chains of positions closer than the tolerance, zeros and positions left of the
    // start; the same lists in other orders.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int lists = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<float> a;
        const int n = 3 + static_cast<int>(next() % 150);
        for (int k = 0; k < n; ++k) {
            const float base = 0.06f * static_cast<float>(next() % 60);
            switch (next() % 6) {
                case 0: a.push_back(base); break;
                case 1: a.push_back(base + 0.00004f * static_cast<float>(next() % 5)); break;  // chains
                case 2: a.push_back(base - 0.001f); break;
                case 3: a.push_back(0.0f); break;
                case 4: a.push_back(-0.00005f * static_cast<float>(next() % 3)); break;
                default: a.push_back(static_cast<float>(next() % 100000) / 20000.0f); break;
            }
        }
        StationList work{};
        std::copy(a.begin(), a.end(), work.begin() + 1);
        std::int16_t kept = 0;
        Drop_duplicate_stations(work, static_cast<std::int16_t>(a.size()), kept);
        const std::vector<float> expected = drop_duplicates_pairwise(a);
        ASSERT_EQ(static_cast<std::size_t>(kept), expected.size()) << round;
        for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(work[i + 1], expected[i]) << round << " " << i;
        ++lists;
    }
    EXPECT_EQ(lists, 400);
}

TEST_F(Stations, OneTidyAfterTheThreeCasesWhicheverCaseHoldsTheLoads) {
    // The same point load in G, in Q1 or in Q2 gives the same analysis stations.
    std::vector<std::vector<float>> interiors;
    for (int c = kCaseG; c <= kCaseQ2; ++c) {
        beam({5.0f}, "RR");
        point(c, 1, 10.0f, 1.2345f);
        stations();
        interiors.push_back(interior(1));
    }
    EXPECT_EQ(interiors[0], interiors[1]);
    EXPECT_EQ(interiors[0], interiors[2]);
    EXPECT_EQ(interiors[0].size(), 51u);  // 49 divisions, 1.2335 and 1.2345
}

}  // namespace
}  // namespace tovran::test
