// A result beyond the float range at a support is named by the support's own number, the node
// number the support table shows, also when a free first node leaves the reactions counted from
// the second node.
//
// Two spans of 1 m, free at the left (a 1 m cantilever, then a simple span from node 2 to node 3),
// uniform G = g on both, 1.35 g at the ultimate limit state. Node 2 takes the cantilever's
// shear g a and the span's g L / 2 + (g a^2 / 2) / L, together R2 = 2 g (1.35 g combined); no
// station shear exceeds g and no moment g / 2, and the 90 x 450 section keeps the deflections
// far inside the range.
//   g = 1.5e38: R2 = 3e38 per case, 1.35 x 3e38 = 4.05e38 combined, beyond the float maximum
//     3.40e38 while the shears (2.0e38) and moments (1.0e38) stay inside it.
//   g = 1e38: R2 = 2.7e38 kN; on a bearing length of 1 mm the stress 2.7e41 / 90 N/mm2 is beyond
//     the range while bending (6.75e37 kNm / 3.0375e6 mm3) and shear stay inside it.
// And a kc,90 so large that the resistance kc,90 fc,90,d is beyond the range under g = 2 kN/m.
#include "model/editing_fixture.h"

namespace tovran::test {
namespace {

class OverflowAtSupport : public testing_editing::Editing {};

TEST_F(OverflowAtSupport, MessageNamesTheSupportByItsNodeNumber) {
    const struct {
        const char* load;
        float bearing_length_node2, kc90_node2;
        const char* message;
    } cases[] = {
        {"1.5e38", 90.0f, 1.0f,
         "The support reaction at support 2 is beyond the range of numbers the program can compute with."},
        {"1e38", 1.0f, 1.0f,
         "The bearing stress at support 2 is beyond the range of numbers the program can compute with."},
        // kc,90 fc,90,d = 3e38 x 1.69 N/mm2 under an ordinary load.
        {"2", 90.0f, 3e38f,
         "kc90 at support 2 is too large: kc90 x fc,90,d is beyond the range of numbers the program can compute "
         "with. Enter a smaller kc90 at support 2; no results are shown."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Start();
        Choose_span_count(2);
        Pick_support(true, 0);  // free first node
        Enter_value(C("Txtfelt", 0), "1.000");
        Enter_value(C("Txtfelt", 1), "1.000");
        Clear_g_loads();
        Clear_q1_loads();
        Clear_q2_loads();
        for (int s = 0; s < 2; ++s) {
            Load_cell(kCaseG, kTableUniform, 0, s).set_text(std::to_string(s + 1));
            Load_cell(kCaseG, kTableUniform, 1, s).set_text(c.load);
        }
        // The loads alone may stop the run already; either way the stop is told once.
        const std::size_t before = Message_count();
        Run_design_calculation();
        M().bearing_length[2] = c.bearing_length_node2;
        M().kc90[2] = c.kc90_node2;
        Run_design_calculation();
        EXPECT_FALSE(Results_are_current());
        const auto shown = Messages_since(before);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text.rfind(c.message, 0), 0u) << shown[0].text;
    }
}

}  // namespace
}  // namespace tovran::test
