// kmod (EN 1995-1-1 Table 3.1), kh (3.2(3), 3.3(3), 3.4(3)) and kcr (6.1.7(2)).
#include "design_fixture.h"

namespace tovran::test {
namespace {

TEST(Kmod, TableByLoadDurationAndServiceClass) {
    struct Case {
        int ldc, sc;
        float kmod;
    };
    const Case cases[] = {{1, 1, 0.60f}, {2, 1, 0.70f}, {3, 2, 0.80f}, {4, 2, 0.90f}, {5, 1, 1.10f},
                          {1, 3, 0.50f}, {2, 3, 0.55f}, {3, 3, 0.65f}, {4, 3, 0.70f}, {5, 3, 0.90f}};
    for (const Case& c : cases) {
        auto k = Kmod_for(c.ldc, c.sc);
        ASSERT_TRUE(k) << c.ldc << "/" << c.sc;
        EXPECT_FLOAT_EQ(*k, c.kmod) << c.ldc << "/" << c.sc;
    }
    for (int ldc = 1; ldc <= 5; ++ldc) EXPECT_EQ(Kmod_for(ldc, 1), Kmod_for(ldc, 2));
    EXPECT_FALSE(Kmod_for(0, 1));
    EXPECT_FALSE(Kmod_for(6, 1));
}

struct KhCase {
    const char* beam_type;
    const char* shape;
    float h;
    float kh;
};

class SizeFactor : public ::testing::TestWithParam<KhCase> {};

TEST_P(SizeFactor, OverDepths) {
    const KhCase& c = GetParam();
    auto kh = Kh_for(c.beam_type, c.shape, c.h);
    ASSERT_TRUE(kh);
    EXPECT_NEAR(*kh, c.kh, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    EachBeamType, SizeFactor,
    ::testing::Values(
        // Sawn timber: (150/h)^0.2, at most 1.3, 1.0 from 150 mm.
        KhCase{"tre_bjelke", "Firk", 36, 1.3f}, KhCase{"tre_bjelke", "Firk", 48, 1.25594f},
        KhCase{"tre_bjelke", "Firk", 98, 1.08886f}, KhCase{"tre_bjelke", "Firk", 148, 1.00269f},
        KhCase{"tre_bjelke", "Firk", 150, 1.0f}, KhCase{"tre_bjelke", "Firk", 223, 1.0f},
        KhCase{"tre_bjelke", "Tube", 48, 1.0f},
        // Glulam: (600/h)^0.1, at most 1.1, 1.0 from 600 mm.
        KhCase{"lam_bjelke", "Firk", 90, 1.1f}, KhCase{"lam_bjelke", "Firk", 135, 1.1f},
        KhCase{"lam_bjelke", "Firk", 450, 1.02919f}, KhCase{"lam_bjelke", "Firk", 585, 1.00253f},
        KhCase{"lam_bjelke", "Firk", 600, 1.0f}, KhCase{"lam_bjelke", "Firk", 630, 1.0f},
        KhCase{"lam_bjelke", "Tube", 90, 1.0f},
        // LVL: (300/h)^0.12, at most 1.2, at every depth (below 1 above 300 mm).
        KhCase{"kerto     ", "Firk", 50, 1.2f}, KhCase{"kerto     ", "Firk", 100, 1.14092f},
        KhCase{"kerto     ", "Firk", 200, 1.04986f}, KhCase{"kerto     ", "Firk", 300, 1.0f},
        KhCase{"kerto     ", "Firk", 400, 0.96607f}, KhCase{"kerto     ", "Firk", 450, 0.95251f},
        // K-beam: no size effect.
        KhCase{"k_bjelke  ", "Firk", 200, 1.0f}, KhCase{"k_bjelke  ", "Firk", 300, 1.0f}));

TEST_F(DesignTest, SizeFactorOfIJoistOrZeroDepthLeavesKhAsItWas) {
    auto& m = model();
    m.kh = 1.07f;
    m.beam_type = "ranti     ";
    m.section_h = 200;
    Set_kh();
    EXPECT_FLOAT_EQ(m.kh, 1.07f);
    m.beam_type = "tre_bjelke";
    m.section_h = 0;
    Set_kh();
    EXPECT_FLOAT_EQ(m.kh, 1.07f);
}

TEST(CrackFactor, ByNationalChoiceAndBeamType) {
    struct Case {
        const char* annex;
        const char* beam_type;
        std::optional<float> kcr;
    };
    const Case cases[] = {
        {"Nor", "tre_bjelke", 0.67f}, {"Nor", "k_bjelke  ", 0.67f}, {"Swe", "lam_bjelke", 0.67f},
        {"Nor", "kerto     ", 1.0f},  {"Swe", "kerto     ", 1.0f},  {"Euc", "tre_bjelke", 1.0f},
        {"Euc", "lam_bjelke", 1.0f},  {"Den", "lam_bjelke", 0.67f}, {"Uk ", "k_bjelke  ", 1.0f},
        {"Use", "tre_bjelke", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Kcr_for(c.annex, c.beam_type), c.kcr) << c.annex << " " << c.beam_type;
}

}  // namespace
}  // namespace tovran::test
