// Standard size lists and section properties (rectangle and circle) with the self weight.
#include <cstdio>

#include "design_fixture.h"

namespace tovran::test {
namespace {

TEST(SectionLists, CountsTextsAndSizesAgree) {
    EXPECT_EQ(Sawn_section_sizes().size(), 27u);
    EXPECT_EQ(Glulam_section_sizes().size(), 40u);
    EXPECT_EQ(Kbeam_section_sizes().size(), 6u);
    EXPECT_EQ(Kerto_section_sizes().size(), 60u);
    EXPECT_EQ(Ranti_section_names().size(), 10u);
    // Every text names exactly the b and h of its position.
    for (auto list : {Sawn_section_sizes(), Glulam_section_sizes(), Kbeam_section_sizes(), Kerto_section_sizes()}) {
        for (const SectionSize& s : list) {
            int b = 0, h = 0;
            ASSERT_EQ(std::sscanf(s.text.c_str(), "%d x %d", &b, &h), 2) << s.text;
            EXPECT_EQ(static_cast<float>(b), s.b) << s.text;
            EXPECT_EQ(static_cast<float>(h), s.h) << s.text;
        }
    }
    EXPECT_EQ(Glulam_section_sizes()[0].text, "90 x  90");
    EXPECT_EQ(Glulam_section_sizes()[14].text, "115 x  90");
    EXPECT_EQ(Glulam_section_sizes()[9].text, "90 x 450");
    EXPECT_EQ(Glulam_section_sizes()[28].text, "140 x 135");
    EXPECT_EQ(Glulam_section_sizes()[39].text, "140 x 630");
    EXPECT_EQ(Sawn_section_sizes()[0].text, "36 x 98");
    EXPECT_EQ(Sawn_section_sizes()[26].text, "98 x 223");
    EXPECT_EQ(Kbeam_section_sizes()[5].text, "48 x 300");
    EXPECT_EQ(Kerto_section_sizes()[2].text, "33 x 260");
    EXPECT_EQ(Kerto_section_sizes()[39].text, "57 x 450");
    EXPECT_EQ(Kerto_section_sizes()[59].text, "75 x 450");
    EXPECT_STREQ(Ranti_section_names()[9], "IB 600");
}

TEST(SectionLists, ListPositionSetsBAndHOnlyWhenInside) {
    const SectionSize* size = Standard_section(BeamType::Lvl, 33);
    ASSERT_NE(size, nullptr);
    EXPECT_FLOAT_EQ(size->b, 57);
    EXPECT_FLOAT_EQ(size->h, 200);
    for (int bad : {-1, 60}) EXPECT_EQ(Standard_section(BeamType::Lvl, bad), nullptr) << bad;
    EXPECT_EQ(Standard_section(BeamType::IJoist, 3), nullptr);  // designations without dimensions

    // Outside the list, or for the I-joist, the design keeps the dimensions in force.
    DesignInput in = Glulam_beam_input();
    in.beam_type = BeamType::Lvl;
    in.b = 57;
    in.h = 200;
    for (int index : {-1, 60}) {
        in.section_index = index;
        const DesignValues v = Design_values(in);
        EXPECT_FLOAT_EQ(v.b, 57);
        EXPECT_FLOAT_EQ(v.h, 200);
    }
    in.beam_type = BeamType::IJoist;
    in.section_index = 3;
    EXPECT_FLOAT_EQ(Design_values(in).h, 200);
    EXPECT_EQ(Section_list_texts(BeamType::IJoist)->at(9), "IB 600");
    EXPECT_FALSE(Section_list_texts(BeamType::Unknown));
}

TEST(SectionProperties, RectangleAndCircleByHand) {
    // Rectangle 90 x 450: I = b h^3 / 12, W = b h^2 / 6, A = b h, shear area kcr b h.
    const SectionProperties r = Rectangle_properties(90, 450, 0.67f);
    EXPECT_FLOAT_EQ(r.iyy, 683437500.0f);
    EXPECT_FLOAT_EQ(r.wyy, 3037500.0f);
    EXPECT_FLOAT_EQ(r.area, 40500.0f);
    EXPECT_FLOAT_EQ(r.shear_area, 27135.0f);
    // Circle d = 200 with pi = 3.14: I = pi r^4 / 4, W = I / r, A = pi r^2, shear area A / 2.
    const SectionProperties c = Circle_properties(200);
    EXPECT_FLOAT_EQ(c.iyy, 78500000.0f);
    EXPECT_FLOAT_EQ(c.wyy, 785000.0f);
    EXPECT_FLOAT_EQ(c.area, 31400.0f);
    EXPECT_FLOAT_EQ(c.shear_area, 15700.0f);
    // A refused zero depth or diameter gives no modulus rather than 0/0.
    EXPECT_EQ(Rectangle_properties(90, 0, 1).wyy, 0.0f);
    EXPECT_EQ(Circle_properties(0).wyy, 0.0f);
    // The shape chooses; an unknown shape has none.
    EXPECT_FLOAT_EQ(Section_properties(SectionShape::Circle, 90, 450, 200, 0.67f)->area, 31400.0f);
    EXPECT_FLOAT_EQ(Section_properties(SectionShape::Rectangle, 90, 450, 200, 0.67f)->area, 40500.0f);
    EXPECT_FALSE(Section_properties(SectionShape::Unknown, 90, 450, 200, 0.67f));
}

TEST_F(DesignTest, SelfWeightOnSpansInUseOnly) {
    auto& m = model();
    m.span_count = 3;
    m.self_weight_load[4] = 7.0f;
    run_design_steps();  // GL24h (380 kg/m3), 90 x 450, kcr 0.67
    // 380 kg/m3 x 0.0405 m2 / 100 = 0.1539 kN/m
    for (int s = 1; s <= 3; ++s) EXPECT_NEAR(m.self_weight_load[static_cast<std::size_t>(s)], 0.1539f, 1e-6);
    EXPECT_FLOAT_EQ(m.self_weight_load[4], 7.0f);
    EXPECT_FLOAT_EQ(m.section_shear_area, 27135.0f);

    m.section_shape = SectionShape::Circle;
    m.section_d = 200;
    m.glulam_class_index = 0;  // GL24c, 350 kg/m3
    run_design_steps();
    EXPECT_NEAR(m.self_weight_load[1], 0.1099f, 1e-6);  // 350 x 0.0314 / 100
    EXPECT_FLOAT_EQ(m.section_shear_area, 15700.0f);
    EXPECT_FLOAT_EQ(m.kh, 1.0f);
}

}  // namespace
}  // namespace tovran::test
