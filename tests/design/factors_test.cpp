// kmod (EN 1995-1-1 Table 3.1), kh (3.2(3), 3.3(3), 3.4(3)) and kcr (6.1.7(2)).
#include "design_fixture.h"

namespace tovran::test {
namespace {

// Kmod_for returns an optional: a kmod for load-duration classes 1 to 5 in the service classes
// used here, and no value outside that range, as the cases at 0 and 6 check.
TEST(Kmod, TableByLoadDurationAndServiceClass) {
    struct Case {
        int ldc, sc;
        float kmod;
    };
    // Service classes 1 and 2 share one row, so the cases mix them freely. Service class 3 gives
    // the lower row, e.g. 0.65 against 0.80 for load-duration class 3.
    const Case cases[] = {{1, 1, 0.60f}, {2, 1, 0.70f}, {3, 2, 0.80f}, {4, 2, 0.90f}, {5, 1, 1.10f},
                          {1, 3, 0.50f}, {2, 3, 0.55f}, {3, 3, 0.65f}, {4, 3, 0.70f}, {5, 3, 0.90f}};
    for (const Case& c : cases) {
        auto k = Kmod_for(c.ldc, c.sc);
        ASSERT_TRUE(k) << c.ldc << "/" << c.sc;
        EXPECT_FLOAT_EQ(*k, c.kmod) << c.ldc << "/" << c.sc;
    }
    // Compares the optionals whole, so classes 1 and 2 must agree both on having a value and on
    // the value itself.
    for (int ldc = 1; ldc <= 5; ++ldc) EXPECT_EQ(Kmod_for(ldc, 1), Kmod_for(ldc, 2));
    EXPECT_FALSE(Kmod_for(0, 1));
    EXPECT_FALSE(Kmod_for(6, 1));
}

struct KhCase {
    BeamType beam_type;
    SectionShape shape;
    float h;
    float kh;
};

// Lets gtest name a failing parameter by its beam type, shape and depth instead of printing raw
// bytes.
void PrintTo(const KhCase& c, std::ostream* os) {
    *os << Beam_type_text(c.beam_type) << " " << Section_shape_text(c.shape) << " h=" << c.h;
}

class SizeFactor : public ::testing::TestWithParam<KhCase> {};

TEST_P(SizeFactor, OverDepths) {
    const KhCase& c = GetParam();
    // Every case expects a value within 1e-4; the types and depths without a size factor are
    // tested separately below.
    auto kh = Kh_for(c.beam_type, c.shape, c.h);
    ASSERT_TRUE(kh);
    EXPECT_NEAR(*kh, c.kh, 1e-4);
}

constexpr auto kSawn = BeamType::Sawn;
constexpr auto kGlulam = BeamType::Glulam;
constexpr auto kLvl = BeamType::Lvl;
constexpr auto kRect = SectionShape::Rectangle;
constexpr auto kCircle = SectionShape::Circle;

// Worked numbers: sawn h 98 gives (150/98)^0.2 = 1.08886, while h 36 gives (150/36)^0.2 = 1.330,
// capped at 1.3. Glulam h 135 gives 1.161, capped at 1.1. LVL h 400 gives 0.75^0.12 = 0.96607,
// which is not raised to 1. A circle gets 1.0 whatever its depth.
INSTANTIATE_TEST_SUITE_P(
    EachBeamType, SizeFactor,
    ::testing::Values(
        // Sawn timber: (150/h)^0.2, at most 1.3, 1.0 from 150 mm.
        KhCase{kSawn, kRect, 36, 1.3f}, KhCase{kSawn, kRect, 48, 1.25594f}, KhCase{kSawn, kRect, 98, 1.08886f},
        KhCase{kSawn, kRect, 148, 1.00269f}, KhCase{kSawn, kRect, 150, 1.0f}, KhCase{kSawn, kRect, 223, 1.0f},
        KhCase{kSawn, kCircle, 48, 1.0f},
        // Glulam: (600/h)^0.1, at most 1.1, 1.0 from 600 mm.
        KhCase{kGlulam, kRect, 90, 1.1f}, KhCase{kGlulam, kRect, 135, 1.1f}, KhCase{kGlulam, kRect, 450, 1.02919f},
        KhCase{kGlulam, kRect, 585, 1.00253f}, KhCase{kGlulam, kRect, 600, 1.0f}, KhCase{kGlulam, kRect, 630, 1.0f},
        KhCase{kGlulam, kCircle, 90, 1.0f},
        // LVL: (300/h)^0.12, at most 1.2, at every depth (below 1 above 300 mm).
        KhCase{kLvl, kRect, 50, 1.2f}, KhCase{kLvl, kRect, 100, 1.14092f}, KhCase{kLvl, kRect, 200, 1.04986f},
        KhCase{kLvl, kRect, 300, 1.0f}, KhCase{kLvl, kRect, 400, 0.96607f}, KhCase{kLvl, kRect, 450, 0.95251f},
        // K-beam: no size effect.
        KhCase{BeamType::Kbeam, kRect, 200, 1.0f}, KhCase{BeamType::Kbeam, kRect, 300, 1.0f}));

// Kh_for gives no value for an I-joist or for a depth of 0. Design_values then carries over the kh
// of the values passed in, here 1.07, instead of setting one.
TEST(SizeFactor, IJoistOrZeroDepthHasNoneAndTheDesignKeepsKhAsItWas) {
    EXPECT_FALSE(Kh_for(BeamType::IJoist, kRect, 200));
    EXPECT_FALSE(Kh_for(kSawn, kRect, 0));
    DesignValues kept;
    kept.kh = 1.07f;
    DesignInput in = Glulam_beam_input();
    in.beam_type = BeamType::Sawn;
    in.standard_section = false;
    in.b = 48;
    in.h = 0;
    EXPECT_FLOAT_EQ(Design_values(in, kept).kh, 1.07f);
    in.beam_type = BeamType::IJoist;
    in.h = 200;
    EXPECT_FLOAT_EQ(Design_values(in, kept).kh, 1.07f);
}

// Kcr_for maps national choice and beam type to 0.67 or 1.0. It gives no value under "Use" or for
// an unreadable code.
TEST(CrackFactor, ByNationalChoiceAndBeamType) {
    // The codes as the project files store them, converted as the program reads them.
    struct Case {
        const char* annex;
        const char* beam_type;
        std::optional<float> kcr;
    };
    // The beam-type codes are padded with spaces to ten characters, and "Uk " keeps its trailing
    // space, because the text converters must read them in that form.
    const Case cases[] = {
        {"Nor", "tre_bjelke", 0.67f}, {"Nor", "k_bjelke  ", 0.67f}, {"Swe", "lam_bjelke", 0.67f},
        {"Nor", "kerto     ", 1.0f},  {"Swe", "kerto     ", 1.0f},  {"Euc", "tre_bjelke", 1.0f},
        {"Euc", "lam_bjelke", 1.0f},  {"Den", "lam_bjelke", 0.67f}, {"Uk ", "k_bjelke  ", 1.0f},
        {"Use", "tre_bjelke", std::nullopt}, {"Xyz", "tre_bjelke", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kcr_for(Annex_from_text(c.annex), Beam_type_from_text(c.beam_type)), c.kcr)
            << c.annex << " " << c.beam_type;
    // In force: the user's value under "Use" whatever the beam type, the kept one for an unknown code.
    EXPECT_FLOAT_EQ(Kcr_in_force(Annex::User, BeamType::Lvl, 0.8f, 0.5f), 0.8f);
    EXPECT_FLOAT_EQ(Kcr_in_force(Annex::Unknown, BeamType::Sawn, 0.8f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Kcr_in_force(Annex::Norway, BeamType::Sawn, 0.8f, 0.5f), 0.67f);
}

}  // namespace
}  // namespace tovran::test
