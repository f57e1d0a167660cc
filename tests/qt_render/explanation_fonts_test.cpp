// The buckling explanation in the font the program paints with: each subscript stands in the
// blank run after its letter, and no line of any explanation runs past its picture.
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qt/qt_draw.h"
#include "support/started_program.h"

namespace tovran::qt_render {
namespace {

using platform::DrawOp;
using testing_support::P;

// The widths of the fonts the front end paints with.
class PaintedMetrics : public platform::TextMetrics {
public:
    float text_width_twips(const std::string& text, const platform::Font& font) const override {
        return static_cast<float>(QFontMetricsF(qt::to_qfont(font)).horizontalAdvance(QString::fromStdString(text)) *
                                  qt::kTwipsPerPixel);
    }
    float text_height_twips(const platform::Font& font) const override {
        return static_cast<float>(QFontMetricsF(qt::to_qfont(font)).height() * qt::kTwipsPerPixel);
    }
};

class ExplanationFonts : public testing_support::StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        P().set_text_metrics(std::make_unique<PaintedMetrics>());
    }
};

TEST_F(ExplanationFonts, SubscriptsStandInTheBlankRunAfterTheirLetter) {
    for (Language language : {Language::English, Language::Norwegian}) {
        SCOPED_TRACE(Language_text(language));
        model().ui_language = language;
        platform::Form& f = P().form("frm_Tovran_vipp");
        f.show(false);
        platform::Control& pic = f.ctl("pic_txt_vipp");
        const auto& ops = pic.surface().ops();
        const auto& m = P().text_metrics();
        const double per_twip = 100.0 / pic.surface().width_twips();
        const DrawOp& formula = ops[1];
        // The subscripts, in the order of their letters in the formula: Sigma, k, f.
        const char* letters[] = {"Sigma", "k", "f"};
        for (int i = 0; i < 3; ++i) {
            const DrawOp& sub = ops[3 + static_cast<std::size_t>(i)];
            const std::size_t end = formula.text.rfind(letters[i]) + std::string(letters[i]).size();
            const std::size_t next = formula.text.find_first_not_of(' ', end);
            const double letter_end = 2 + m.text_width_twips(std::string(formula.text.substr(0, end)), formula.state.font) * per_twip;
            EXPECT_NEAR(sub.x1, letter_end, 1e-6) << sub.text;
            if (next == std::string::npos) continue;
            const double next_start = 2 + m.text_width_twips(std::string(formula.text.substr(0, next)), formula.state.font) * per_twip;
            EXPECT_LE(sub.x1 + m.text_width_twips(sub.text, sub.state.font) * per_twip, next_start) << sub.text;
        }
        for (const DrawOp& op : ops)
            EXPECT_LE(op.x1 + m.text_width_twips(op.text, op.state.font) * per_twip, 100.0) << op.text;
        f.unload();
    }
}

}  // namespace
}  // namespace tovran::qt_render
