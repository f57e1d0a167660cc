// Material values, gamma_M and the design strengths, against hand calculations to
// EN 1995-1-1 2.4.1 (X_d = kmod X_k / gamma_M) with ksys and kh.
#include "design_fixture.h"

namespace tovran::test {
namespace {

// Reads the tables by index: kSawnMaterials[2] must be C24, kGlulamMaterials[0] GL24c and [7]
// GL36h. Reordering a table breaks these and the index-based cases further down.
TEST(MaterialTable, RowsMatchTheGradeValues) {
    // A few rows checked value by value against the strength class tables.
    const MaterialRow& c24 = kSawnMaterials[2];
    EXPECT_STREQ(c24.name, "C24");
    EXPECT_FLOAT_EQ(c24.fm_k, 24);
    EXPECT_FLOAT_EQ(c24.fc90_k, 2.5f);
    EXPECT_FLOAT_EQ(c24.fv_k, 4.0f);
    // fv_k_2 is the row's second shear value. The sawn design under recommended values takes it,
    // 2.5 here instead of 4.0, as the strength cases show.
    EXPECT_FLOAT_EQ(c24.fv_k_2, 2.5f);
    EXPECT_FLOAT_EQ(c24.e0_05, 7400);
    EXPECT_FLOAT_EQ(c24.e0_mean, 11000);
    EXPECT_FLOAT_EQ(c24.rho_k, 350);

    const MaterialRow& gl24c = kGlulamMaterials[0];
    // STREQ pins the stored mixed-case spelling, so the name is kept as it stands.
    EXPECT_STREQ(gl24c.name, "Gl24c");  // stored spelling, printed by the report
    EXPECT_FLOAT_EQ(gl24c.ft90_k, 0.35f);
    EXPECT_FLOAT_EQ(kGlulamMaterials[2].g_mean, 785);  // GL32c
    const MaterialRow& gl36h = kGlulamMaterials[7];
    EXPECT_STREQ(gl36h.name, "GL36h");
    EXPECT_FLOAT_EQ(gl36h.fc90_k, 3.6f);
    EXPECT_FLOAT_EQ(gl36h.fv_k, 4.3f);
    EXPECT_FLOAT_EQ(gl36h.rho_k, 450);

    // K-beam and Kerto are single rows, not lists, so these beam types read no grade index.
    EXPECT_FLOAT_EQ(kKbeamMaterial.rho_k, 480);
    EXPECT_FLOAT_EQ(kKertoMaterial.fm_k, 44);
    EXPECT_FLOAT_EQ(kKertoMaterial.fc90_k, 6.0f);
    EXPECT_FLOAT_EQ(kKertoMaterial.e0_05, 11600);
}

// The grade goes to both the sawn and the glulam index, so one field serves either beam type.
struct StrengthCase {
    Annex annex;
    BeamType beam_type;
    int grade;
    int section_index;  // in the list of the beam type
    float gamma_m, kh, fm_y_d, fv_d, fc90_d;
};

void PrintTo(const StrengthCase& c, std::ostream* os) {
    *os << Annex_text(c.annex) << " " << Beam_type_text(c.beam_type) << " grade " << c.grade << " section "
        << c.section_index;
}

class DesignStrengths : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(DesignStrengths, FollowKmodKsysKhAndGammaM) {
    const StrengthCase& c = GetParam();
    DesignInput in = Glulam_beam_input();
    in.annex = c.annex;
    in.beam_type = c.beam_type;
    in.sawn_class_index = in.glulam_class_index = c.grade;
    in.section_index = c.section_index;
    // Called on the input alone, so no values kept from an earlier run can enter the result.
    const DesignValues v = Design_values(in);
    // kmod is 0.8 in every case because the fixture input is medium term in service class 1.
    EXPECT_FLOAT_EQ(v.kmod, 0.8f);
    EXPECT_FLOAT_EQ(v.gamma_m, c.gamma_m);
    EXPECT_NEAR(v.kh, c.kh, 1e-4);
    EXPECT_NEAR(v.strengths.fm_y_d, c.fm_y_d, 1e-3);
    EXPECT_NEAR(v.strengths.fv_d, c.fv_d, 1e-3);
    EXPECT_NEAR(v.strengths.fc90_d, c.fc90_d, 1e-3);
}

constexpr auto kSawn = BeamType::Sawn;
constexpr auto kGlulam = BeamType::Glulam;

// kmod 0.8 (medium term, service class 1), ksys 1.1.
// Sawn C24 48 x 198 (kh 1.0): fm,d = 0.8 24 1.1 / gamma_M; fv,d from 2.5 ("Euc") or 4.0; fc,90,d from 2.5.
// Glulam GL24h 90 x 450: kh = (600/450)^0.1 = 1.02919; fv,k = fc,90,k = 2.7.
INSTANTIATE_TEST_SUITE_P(
    NationalChoices, DesignStrengths,
    ::testing::Values(StrengthCase{Annex::Recommended, kSawn, 2, 9, 1.3f, 1.0f, 16.2462f, 1.6923f, 1.6923f},
                      StrengthCase{Annex::Norway, kSawn, 2, 9, 1.25f, 1.0f, 16.896f, 2.816f, 1.76f},
                      StrengthCase{Annex::Sweden, kSawn, 2, 9, 1.3f, 1.0f, 16.2462f, 2.7077f, 1.6923f},
                      StrengthCase{Annex::Finland, kSawn, 2, 9, 1.3f, 1.0f, 16.2462f, 2.7077f, 1.6923f},
                      StrengthCase{Annex::Recommended, kGlulam, 4, 9, 1.25f, 1.02919f, 17.3891f, 1.9008f, 1.9008f},
                      StrengthCase{Annex::Norway, kGlulam, 4, 9, 1.15f, 1.02919f, 18.9012f, 2.0661f, 2.0661f},
                      StrengthCase{Annex::Sweden, kGlulam, 4, 9, 1.25f, 1.02919f, 17.3891f, 1.9008f, 1.9008f},
                      StrengthCase{Annex::Uk, kGlulam, 4, 9, 1.25f, 1.02919f, 17.3891f, 1.9008f, 1.9008f}));

TEST(DesignStrengthsOf, SawnC40ShearUsesTheSecondColumnUnderRecommendedValuesOnly) {
    DesignInput in = Glulam_beam_input();
    in.beam_type = BeamType::Sawn;
    in.sawn_class_index = 5;
    in.annex = Annex::Recommended;
    EXPECT_NEAR(Design_values(in).strengths.fv_d, 0.8 * 3.8 * 1.1 / 1.3, 1e-4);
    in.annex = Annex::Norway;
    EXPECT_NEAR(Design_values(in).strengths.fv_d, 0.8 * 4.0 * 1.1 / 1.25, 1e-4);
}

// The 99 placed in kept would show through if Design_values carried gamma_M or kcr over from an
// earlier run for these codes. Each must instead get the value set out for it.
TEST(DesignStrengthsOf, KeptNationalCodesGetRecommendedFactorsNotLeftovers) {
    struct Case {
        Annex annex;
        BeamType beam_type;
        float gamma_m, kcr;
    };
    // EN 1995-1-1 Table 2.3 and 6.1.7(2).
    const Case cases[] = {{Annex::Uk, BeamType::Sawn, 1.3f, 0.67f},
                          {Annex::Finland, BeamType::Glulam, 1.25f, 0.67f},
                          {Annex::Denmark, BeamType::Lvl, 1.2f, 1.0f},
                          {Annex::Finland, BeamType::Kbeam, 1.25f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Annex_text(c.annex)) + " " + Beam_type_text(c.beam_type));
        DesignValues kept;  // left by an earlier run
        kept.gamma_m_annex = 99.0f;
        kept.kcr = 99.0f;
        DesignInput in = Glulam_beam_input();
        in.annex = c.annex;
        in.beam_type = c.beam_type;
        // Index 0 is the first entry of whichever section list the beam type uses.
        in.section_index = 0;
        const DesignValues v = Design_values(in, kept);
        EXPECT_FLOAT_EQ(v.gamma_m_annex, c.gamma_m);
        EXPECT_FLOAT_EQ(v.kcr, c.kcr);
    }
}

// Under User, gamma_m comes from gamma_m_user, while gamma_m_annex keeps the national value of the
// previous run (1.15 for Norway glulam). It is only kept because v is passed back in.
TEST(DesignStrengthsOf, UseKeepsTheLastAnnexGammaAndUnknownGradeKeepsTheRecord) {
    DesignInput in = Glulam_beam_input();  // "Nor", glulam
    DesignValues v = Design_values(in);
    EXPECT_FLOAT_EQ(v.gamma_m_annex, 1.15f);
    EXPECT_EQ(v.strength_class_name, "GL24h");
    in.annex = Annex::User;
    in.gamma_m_user = 1.4f;
    v = Design_values(in, v);
    EXPECT_FLOAT_EQ(v.gamma_m_annex, 1.15f);
    EXPECT_FLOAT_EQ(v.gamma_m, 1.4f);

    // An out-of-list grade leaves the material and the name as they were in the values passed in.
    // fm_k is set to 0 beforehand to show that no row was read.
    in.glulam_class_index = 8;  // beyond the list
    v.material.fm_k = 0;
    v = Design_values(in, v);
    EXPECT_FLOAT_EQ(v.material.fm_k, 0);
    EXPECT_EQ(v.strength_class_name, "GL24h");
    // LVL reads the Kerto row, fm_k 44, whatever the grade index, but leaves the previous strength
    // class name in place.
    in.beam_type = BeamType::Lvl;
    in.section_index = 0;
    v = Design_values(in, v);
    EXPECT_FLOAT_EQ(v.material.fm_k, 44);
    EXPECT_EQ(v.strength_class_name, "GL24h");  // LVL has no grade name of its own
}

TEST(DesignStrengthsOf, InputWithoutTableValuesIsRefusedByName) {
    for (BeamType t : {BeamType::Sawn, BeamType::Glulam, BeamType::Kbeam, BeamType::Lvl})
        EXPECT_TRUE(Has_design_values(t)) << Beam_type_text(t);
    EXPECT_FALSE(Has_design_values(Beam_type_from_text("ranti     ")));

    struct Case {
        const char* what;
        void (*change)(DesignInput&);
        const char* eng_title;  // nullptr: designed
        const char* nor_title;
    };
    // Each case gives the English and the Norwegian refusal title, or nullptr when the input must
    // be designed. Where there is a refusal, its text must also differ between the two languages.
    const Case cases[] = {
        {"valid", [](DesignInput&) {}, nullptr, nullptr},
        {"service class 3", [](DesignInput& in) { in.service_class = 3; }, nullptr, nullptr},
        {"I-joist", [](DesignInput& in) { in.beam_type = BeamType::IJoist; }, "Beam type", "Bjelketype"},
        {"unknown type", [](DesignInput& in) { in.beam_type = BeamType::Unknown; }, "Beam type", "Bjelketype"},
        {"glulam grade 8", [](DesignInput& in) { in.glulam_class_index = 8; }, "Strength class", "Fasthetsklasse"},
        {"no sawn grade",
         [](DesignInput& in) {
             in.beam_type = BeamType::Sawn;
             in.sawn_class_index = -1;
         },
         "Strength class", "Fasthetsklasse"},
        {"LVL ignores the grades",
         [](DesignInput& in) {
             in.beam_type = BeamType::Lvl;
             // Both grade indexes are -1 to show that LVL is designed without any grade.
             in.glulam_class_index = in.sawn_class_index = -1;
         },
         nullptr, nullptr},
        {"load duration 0", [](DesignInput& in) { in.load_duration_class = 0; }, "Load-duration class",
         "Lastvarighetsklasse"},
        {"load duration 6", [](DesignInput& in) { in.load_duration_class = 6; }, "Load-duration class",
         "Lastvarighetsklasse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignInput in = Glulam_beam_input();
        c.change(in);
        // The second argument selects the Norwegian message when true.
        const auto eng = Design_refusal(in, false), nor = Design_refusal(in, true);
        if (!c.eng_title) {
            EXPECT_FALSE(eng);
            EXPECT_FALSE(nor);
            continue;
        }
        ASSERT_TRUE(eng && nor);
        EXPECT_EQ(eng->title, c.eng_title);
        EXPECT_EQ(nor->title, c.nor_title);
        EXPECT_NE(eng->text, nor->text);
    }
}

}  // namespace
}  // namespace tovran::test
