// Material values, gamma_M and the design strengths, against hand calculations to
// EN 1995-1-1 2.4.1 (X_d = kmod X_k / gamma_M) with ksys and kh.
#include "design_fixture.h"

namespace tovran::test {
namespace {

TEST(MaterialTable, RowsMatchTheGradeValues) {
    // A few rows checked value by value against the strength class tables.
    const MaterialRow& c24 = kSawnMaterials[2];
    EXPECT_STREQ(c24.name, "C24");
    EXPECT_FLOAT_EQ(c24.fm_k, 24);
    EXPECT_FLOAT_EQ(c24.fc90_k, 2.5f);
    EXPECT_FLOAT_EQ(c24.fv_k, 4.0f);
    EXPECT_FLOAT_EQ(c24.fv_k_2, 2.5f);
    EXPECT_FLOAT_EQ(c24.e0_05, 7400);
    EXPECT_FLOAT_EQ(c24.e0_mean, 11000);
    EXPECT_FLOAT_EQ(c24.rho_k, 350);

    const MaterialRow& gl24c = kGlulamMaterials[0];
    EXPECT_STREQ(gl24c.name, "Gl24c");  // stored spelling, printed by the report
    EXPECT_FLOAT_EQ(gl24c.ft90_k, 0.35f);
    EXPECT_FLOAT_EQ(kGlulamMaterials[2].g_mean, 785);  // GL32c
    const MaterialRow& gl36h = kGlulamMaterials[7];
    EXPECT_STREQ(gl36h.name, "GL36h");
    EXPECT_FLOAT_EQ(gl36h.fc90_k, 3.6f);
    EXPECT_FLOAT_EQ(gl36h.fv_k, 4.3f);
    EXPECT_FLOAT_EQ(gl36h.rho_k, 450);

    EXPECT_FLOAT_EQ(kKbeamMaterial.rho_k, 480);
    EXPECT_FLOAT_EQ(kKertoMaterial.fm_k, 44);
    EXPECT_FLOAT_EQ(kKertoMaterial.fc90_k, 6.0f);
    EXPECT_FLOAT_EQ(kKertoMaterial.e0_05, 11600);
}

struct StrengthCase {
    const char* annex;
    const char* beam_type;
    int grade;
    int section_index;  // in the list of the beam type
    float gamma_m, kh, fm_y_d, fv_d, fc90_d;
};

class DesignStrengths : public DesignTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(DesignStrengths, FollowKmodKsysKhAndGammaM) {
    const StrengthCase& c = GetParam();
    auto& m = model();
    m.annex_code = c.annex;
    m.beam_type = c.beam_type;
    m.sawn_class_index = static_cast<std::int16_t>(c.grade);
    m.glulam_class_index = static_cast<std::int16_t>(c.grade);
    m.sawn_section_index = m.glulam_section_index = static_cast<std::int16_t>(c.section_index);
    run_design_steps();
    EXPECT_FLOAT_EQ(m.kmod, 0.8f);
    EXPECT_FLOAT_EQ(m.gamma_m, c.gamma_m);
    EXPECT_NEAR(m.kh, c.kh, 1e-4);
    EXPECT_NEAR(m.fm_y_d, c.fm_y_d, 1e-3);
    EXPECT_NEAR(m.fv_d, c.fv_d, 1e-3);
    EXPECT_NEAR(m.fc90_d, c.fc90_d, 1e-3);
}

// kmod 0.8 (medium term, service class 1), ksys 1.1.
// Sawn C24 48 x 198 (kh 1.0): fm,d = 0.8 24 1.1 / gamma_M; fv,d from 2.5 ("Euc") or 4.0; fc,90,d from 2.5.
// Glulam GL24h 90 x 450: kh = (600/450)^0.1 = 1.02919; fv,k = fc,90,k = 2.7.
INSTANTIATE_TEST_SUITE_P(
    NationalChoices, DesignStrengths,
    ::testing::Values(StrengthCase{"Euc", "tre_bjelke", 2, 9, 1.3f, 1.0f, 16.2462f, 1.6923f, 1.6923f},
                      StrengthCase{"Nor", "tre_bjelke", 2, 9, 1.25f, 1.0f, 16.896f, 2.816f, 1.76f},
                      StrengthCase{"Swe", "tre_bjelke", 2, 9, 1.3f, 1.0f, 16.2462f, 2.7077f, 1.6923f},
                      StrengthCase{"Fin", "tre_bjelke", 2, 9, 1.3f, 1.0f, 16.2462f, 2.7077f, 1.6923f},
                      StrengthCase{"Euc", "lam_bjelke", 4, 9, 1.25f, 1.02919f, 17.3891f, 1.9008f, 1.9008f},
                      StrengthCase{"Nor", "lam_bjelke", 4, 9, 1.15f, 1.02919f, 18.9012f, 2.0661f, 2.0661f},
                      StrengthCase{"Swe", "lam_bjelke", 4, 9, 1.25f, 1.02919f, 17.3891f, 1.9008f, 1.9008f},
                      StrengthCase{"Uk ", "lam_bjelke", 4, 9, 1.25f, 1.02919f, 17.3891f, 1.9008f, 1.9008f}));

TEST_F(DesignTest, SawnC40ShearUsesTheSecondColumnUnderRecommendedValuesOnly) {
    auto& m = model();
    m.beam_type = "tre_bjelke";
    m.sawn_class_index = 5;
    m.annex_code = "Euc";
    run_design_steps();
    EXPECT_NEAR(m.fv_d, 0.8 * 3.8 * 1.1 / 1.3, 1e-4);
    m.annex_code = "Nor";
    run_design_steps();
    EXPECT_NEAR(m.fv_d, 0.8 * 4.0 * 1.1 / 1.25, 1e-4);
}

TEST_F(DesignTest, KeptNationalCodesGetRecommendedFactorsNotLeftovers) {
    auto& m = model();
    struct Case {
        const char* annex;
        const char* beam_type;
        float gamma_m, kcr;
    };
    // EN 1995-1-1 Table 2.3 and 6.1.7(2).
    const Case cases[] = {{"Uk ", "tre_bjelke", 1.3f, 0.67f},  {"Fin", "lam_bjelke", 1.25f, 0.67f},
                          {"Den", "kerto     ", 1.2f, 1.0f},   {"Fin", "k_bjelke  ", 1.25f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.annex) + " " + c.beam_type);
        m.gamma_m_annex = 99.0f;  // left by an earlier run
        m.kcr = 99.0f;
        m.annex_code = c.annex;
        m.beam_type = c.beam_type;
        m.kerto_section_index = 0;
        m.kbeam_section_index = 0;
        run_design_steps();
        EXPECT_FLOAT_EQ(m.gamma_m_annex, c.gamma_m);
        EXPECT_FLOAT_EQ(m.kcr, c.kcr);
    }
}

TEST_F(DesignTest, UseKeepsTheLastAnnexGammaAndUnknownGradeKeepsTheRecord) {
    auto& m = model();
    run_design_steps();  // "Nor", glulam
    EXPECT_FLOAT_EQ(m.gamma_m_annex, 1.15f);
    m.annex_code = "Use";
    Set_gamma_m();
    EXPECT_FLOAT_EQ(m.gamma_m_annex, 1.15f);

    m.glulam_class_index = 8;  // beyond the list
    m.fm_k = 0;
    Set_material_properties();
    EXPECT_FLOAT_EQ(m.fm_k, 0);
    EXPECT_EQ(m.strength_class_name, "GL24h");
    m.beam_type = "kerto     ";
    Set_material_properties();
    EXPECT_FLOAT_EQ(m.fm_k, 44);
    EXPECT_EQ(m.strength_class_name, "GL24h");  // LVL has no grade name of its own
}

TEST_F(DesignTest, IJoistHasNoDesignValues) {
    auto& m = model();
    for (const char* t : {"tre_bjelke", "lam_bjelke", "k_bjelke  ", "kerto     "}) {
        m.beam_type = t;
        EXPECT_TRUE(Beam_type_has_design_values()) << t;
    }
    m.beam_type = "ranti     ";
    EXPECT_FALSE(Beam_type_has_design_values());
    const CatalogueMessage eng = No_design_values_message(false), nor = No_design_values_message(true);
    EXPECT_FALSE(eng.text.empty());
    EXPECT_FALSE(nor.text.empty());
    EXPECT_NE(eng.text, nor.text);
}

}  // namespace
}  // namespace tovran::test
