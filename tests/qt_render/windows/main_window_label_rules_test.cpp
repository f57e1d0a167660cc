// The labels of the main window's result and load diagrams as the real program places them,
// measured with Qt's fonts: on the beams where labels once read wrong, every label lies in its
// home beside its anchor and clear of the others wherever a place was free (the rule of
// tests/results/label_rules.h). With the environment variable TOVRAN_RENDER_OUT set to a folder
// the pictures are also written there as PNG files, to be looked at.
#include <QApplication>
#include <QDir>
#include <QStyle>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../results/five_span_beam.h"
#include "../../results/label_rules.h"
#include "../../results/random_beams.h"
#include "app/recalc.h"
#include "model/model.h"
#include "program_windows.h"
#include "windows/loads/loads.h"

namespace tovran::test {
namespace {

using drawings_test::Check_envelope_labels;
using drawings_test::Check_load_labels;
using drawings_test::RuleReport;

struct Load {
    int load_case;
    LoadTable table;
    std::vector<std::string> cells;
};

struct Beam {
    const char* file;  // of the pictures written
    std::vector<std::string> lengths;
    int end_support;   // list position: 1 simply supported, 2 fixed
    std::vector<Load> loads;
    int combination_type;
    int most_overprints;  // labels that may print over another where nothing is free
    int start_support = 1;
};

// Rows of the tables as the load windows take them.
std::vector<Load> Loads(const std::vector<drawings_test::TableRow>& rows) {
    std::vector<Load> out;
    for (const drawings_test::TableRow& r : rows) out.push_back({r.load_case, static_cast<LoadTable>(r.table), r.cells});
    return out;
}

void Focus_and_type(platform::Control& c, const std::string& text) {
    platform::platform().set_focus(&c);
    c.set_text(text);
}

TEST(MainWindowLabelRules, TheBeamsWhereLabelsReadWrong) {
    const Beam beams[] = {
        {"4_694_4_642_fixed_patterns", {"4", "6.94", "4", "6.42"}, 2, Loads(drawings_test::G_and_q1_on_every_span(4)), 2, 3},
        {"five_spans_patterns", {"4", "5", "3", "6", "4.5"}, 1, Loads(drawings_test::Five_span_rows()), 2, 9},
        {"2_5_6_12_2_patterns", {"2", "5", "6", "12", "2"}, 1, Loads(drawings_test::G_and_q1_on_every_span(5)), 2, 1},
        {"short_trapezoids", {"5", "5"}, 1,
         {{kCaseG, kTableUniform, {"1", "2"}},
          {kCaseQ1, kTableTrapezoid, {"1", "7", "7", "0", "0.5"}},
          {kCaseQ1, kTableTrapezoid, {"1", "7", "7", "0.5", "1.0"}}},
         1, 0},
        {"point_load_clusters", {"3", "1.2", "3", "0.9", "3"}, 2, Loads(drawings_test::Point_load_clusters()), 1, 0, 2},
    };
    for (const Beam& b : beams) {
        SCOPED_TRACE(b.file);
        ProgramWindows p(QApplication::style()->standardPalette());
        platform::Form& main = p.main();
        platform::platform().set_focus(&main.ctl("Optfelt", static_cast<int>(b.lengths.size()) - 1));
        main.ctl("Optfelt", static_cast<int>(b.lengths.size()) - 1).set_value(platform::kOptionTrue);
        for (std::size_t i = 0; i < b.lengths.size(); ++i) Focus_and_type(main.ctl("Txtfelt", static_cast<int>(i)), b.lengths[i]);
        platform::platform().set_focus(&main.ctl("Picfelt"));
        for (const auto& [support, end] : {std::pair{b.start_support, "start"}, std::pair{b.end_support, "end"}}) {
            if (support == 1) continue;
            platform::Control& open = main.ctl(std::string("Cmd_") + end);
            platform::platform().set_focus(&open);
            if (open.on_click) platform::platform().fire(open.on_click);
            main.ctl(std::string("lst_opplegg_") + end).set_list_index(support);
        }
        Clear_g_loads();
        Clear_q1_loads();
        Clear_q2_loads();
        int next[3][kLoadTableCount] = {};
        for (const Load& l : b.loads) {
            const int row = next[l.load_case][l.table]++;
            for (std::size_t c = 0; c < l.cells.size(); ++c)
                Load_cell(l.load_case, l.table, static_cast<int>(c), row).set_text(l.cells[c]);
        }
        Read_all_loads();
        Run_design_calculation();
        platform::Control& type = main.ctl(b.combination_type == 1 ? "Opt_loadcomb1" : "Opt_loadcomb2");
        platform::platform().set_focus(&type);
        type.set_value(platform::kOptionTrue);
        ASSERT_TRUE(Results_are_current());
        p.Settle();
        for (const char* picture : {"Picresult", "Picdisp", "Picegenlast", "Picnyttelast", "Picnyttelast_2"})
            if (const char* out = std::getenv("TOVRAN_RENDER_OUT"))
                p.widget("frm_Tovran_Main", picture)
                    .grab()
                    .toImage()
                    .save(QDir(QString::fromUtf8(out)).filePath(QString::fromStdString(std::string(b.file) + "_" + picture + ".png")));
        std::vector<double> lengths;
        for (const std::string& l : b.lengths) lengths.push_back(std::stod(l));
        RuleReport r;
        r.add(Check_envelope_labels(main.ctl("Picresult"), lengths));
        r.add(Check_envelope_labels(main.ctl("Picdisp"), lengths));
        const Model& m = model();
        r.add(Check_load_labels(main.ctl("Picegenlast"), m.load_case[kCaseG], lengths, 20, 10, true));
        r.add(Check_load_labels(main.ctl("Picnyttelast"), m.load_case[kCaseQ1], lengths, 10, 11, false));
        r.add(Check_load_labels(main.ctl("Picnyttelast_2"), m.load_case[kCaseQ2], lengths, 10, 11, false));
        EXPECT_EQ(r.faults.str(), "");
        EXPECT_GT(r.labels, 5);
        EXPECT_LE(r.overprints, b.most_overprints) << r.overprinted.str();
        std::cout << b.file << ": " << r.labels << " labels, " << r.at_own_place << " at their own place, " << r.beside
                  << " beside it, " << r.fallback << " moved into their home, " << r.overprints << " over another\n"
                  << r.overprinted.str();
    }
}

}  // namespace
}  // namespace tovran::test
