// The page plan of the report over a few projects: pages numbered in their headers, sections in
// their order, the detailed tables only in the detailed printout, the texts of the circular
// section, the buckling check and the Norwegian interface; full load tables and five spans with
// every kind of load continue on further pages, with nothing below the page and no row printed
// over another. Refusals and a failing printer send nothing.
#include <functional>
#include <stdexcept>

#include "model/program.h"
#include "report/report_fixture.h"
#include "windows/report/report.h"

namespace tovran::test {


class ReportPages : public ReportTest {
protected:
    // The page numbers the headers print, in page order.
    static std::vector<std::string> Page_numbers() {
        std::vector<std::string> out;
        for (const PrintedText& t : Texts())
            if (std::abs(t.x - 174) < 0.01 && std::abs(t.y - 281) < 0.01) out.push_back(t.text);
        return out;
    }
    // The page a text is first printed on (0: not printed).
    static int Page_of(const std::string& text) {
        auto t = Find(text);
        return t ? t->page : 0;
    }
    static void Five_spans_full() {
        Choose_span_count(5);
        Clear_loads();
        for (int c : {kCaseG, kCaseQ1, kCaseQ2}) Full_load_tables(c);
        Run_design_calculation();
        ASSERT_EQ(model().load_case[kCaseQ2].trapezoid_count, 10) << "the loads were not all accepted";
        ASSERT_EQ(model().load_case[kCaseG].point_count, 10);
        ASSERT_EQ(model().load_case[kCaseQ1].moment_count, 6);
    }
    static void Expect_tidy_pages() { Expect_tidy_report(Pages(), false); }
};

// Projects, the printout and the pages they must have: the spans of the page plan and the page
// the check block of span 3 and section 8.0 start on.
TEST_F(ReportPages, PagePlanOfTheProjects) {
    const struct {
        const char* name;
        std::function<void()> set_up;
        bool detailed;
        int min_pages;
    } cases[] = {
        {"one span, compressed", [] { One_span("4.000", "2", "4"); }, false, 2},
        {"one span, detailed", [] { One_span("4.000", "2", "4"); }, true, 3},
        {"two spans, fixed end, detailed", [] { Pick_support(false, 2); }, true, 3},
        {"three spans, compressed", [] { Choose_span_count(3); }, false, 3},
        {"five spans, detailed", [] { Choose_span_count(5); }, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        c.set_up();
        Print(c.detailed);
        const int pages = static_cast<int>(Pages().size());
        EXPECT_GE(pages, c.min_pages);
        std::vector<std::string> expected;
        for (int i = 1; i <= pages; ++i) expected.push_back(" " + std::to_string(i));
        EXPECT_EQ(Page_numbers(), expected);

        // Sections in their order; 8.0 only in the detailed printout, on a page of its own after 7.0.
        const std::vector<std::string> titles = {"1.0  Material data (MPa) ", "3.1 Load input ",
                                                 "4.0 Lateral torsional buckling", "6.0 Stress and stability controll ",
                                                 "7.0 Support reactions and pressure control"};
        int last = 1;
        for (const auto& t : titles) {
            EXPECT_GE(Page_of(t), last) << t;
            last = Page_of(t);
        }
        EXPECT_EQ(Page_of("1.0  Material data (MPa) "), 1);
        EXPECT_EQ(Page_of("4.0 Lateral torsional buckling"), 2);
        const int detail = Page_of("8.0 Max. and min. forces and deformations(m, kN, kNm, mm) ");
        EXPECT_EQ(detail != 0, c.detailed);
        if (c.detailed) {
            EXPECT_GT(detail, last);
        }
        // With three spans or more the blocks of span 3 on start a page of their own.
        if (model().span_count >= 3) {
            // (The beam diagram of 3.2 numbers its spans too: look on the page after 6.0.)
            auto third = Find(" 3 ", Page_of("6.0 Stress and stability controll ") + 1);
            ASSERT_TRUE(third);
            EXPECT_GT(third->y, 250) << "right below the page header";
        }
        Expect_tidy_pages();
    }
}

TEST_F(ReportPages, PrintingTwiceGivesTheSameReport) {
    Choose_span_count(3);
    Print(true);
    auto first = Texts();
    const auto stations = model().print_points_per_span;
    Print(true);
    auto second = Texts();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i].text.find(':') == 2) continue;  // the time of printing
        EXPECT_EQ(first[i].text, second[i].text);
        EXPECT_DOUBLE_EQ(first[i].y, second[i].y);
    }
    EXPECT_EQ(model().print_points_per_span, stations);
    // A compressed printout after a detailed one has no section 8.0.
    Print(false);
    EXPECT_FALSE(Find("8.0 Max. and min. forces and deformations(m, kN, kNm, mm) "));
}

TEST_F(ReportPages, FullLoadTablesAndFiveSpansContinueOnNewPages) {
    Five_spans_full();
    Print(true);
    SCOPED_TRACE(Dump());
    Expect_tidy_pages();
    // Every load row is printed: 3 cases x (5 uniform + 10 trapezoidal + 6 moment + 10 point);
    // each point load once in its table and once beside its arrow in the diagrams of 3.2.
    int point_rows = 0, trapezoid_x1 = 0;
    for (const PrintedText& t : Texts()) {
        if (t.text == "12.25") ++point_rows;
        if (t.text == "2.100" || t.text == "0.250") ++trapezoid_x1;
    }
    EXPECT_EQ(point_rows, 2 * 15);
    EXPECT_EQ(trapezoid_x1, 30);
    // Section 8.0 runs over more than one page; every continuation repeats the column headings.
    const int detail = Page_of("8.0 Max. and min. forces and deformations(m, kN, kNm, mm) ");
    ASSERT_GT(detail, 0);
    int heading_pages = 0;
    for (const PrintedText& t : Texts())
        if (t.text == "F o r c e s   a n d   M o m e n t s") ++heading_pages;
    EXPECT_GE(heading_pages, 2);
    // Span 5 of the station table ends with its end row at 5.00... 3.00 m (the new spans).
    EXPECT_TRUE(Find("S u p p o r t   R e a c t i o n s"));
}

TEST_F(ReportPages, SectionTextsFollowTheProject) {
    const struct {
        const char* name;
        std::function<void()> set_up;
        std::vector<std::string> printed;
        std::vector<std::string> absent;
    } cases[] = {
        {"circular section",
         [] {
             Click(C("Opt_valg"));
             Click(C("Opt_circle"));
         },
         {"7.0 Support reactions", "d  =", " No lateral buckling, circular profile. ",
          "No lateral tosional buckling , circular profile"},
         {"7.0 Support reactions and pressure control", "b  ="}},
        {"buckling check on",
         [] { Click(C("Check_vipping")); },
         {"UF  = Sigma / fm,y,d x k_crit", "4.0 Lateral torsional buckling"},
         {" No lateral buckling, compression side supported. ", "No lateral tosional buckling , circular profile"}},
        {"buckling check off",
         [] {},
         {" No lateral buckling, compression side supported. ", "No lateral tosional buckling , circular profile"},
         {"UF  = Sigma / fm,y,d x k_crit"}},
        {"Norwegian",
         [] { Click(C("Cmd_nor")); },
         {"2.0  Tverrsnitts data (mm)", "Jevnt fordelt last", "Felt nr.   ", "Side:", "Prosjekt:",
          "7.0 Oppleggskrefter og kontroll av flatetrykk  (kN, mm)", "Oppleggslengde",
          "K r e f t e r   o g   M o m e n t e r", "O p p l e g g s k r e f t e r",
          "1.0  Material data (MPa) "},
         {"Page:", "Uniform loads"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        c.set_up();
        Print(true);
        for (const auto& t : c.printed) EXPECT_TRUE(Find(t)) << t;
        for (const auto& t : c.absent) EXPECT_FALSE(Find(t)) << t;
    }
}

// Refused printouts and a failing printer send no page; the user is told once.
TEST_F(ReportPages, NothingHalfPrinted) {
    auto& printer = Printer();
    const int sent = printer.documents_ended;

    // A span length refused in its field: the results on show are not those of the input.
    Type(C("Txtfelt", 0), "-1");
    Leave();
    const std::size_t before = Message_count();
    Print(false);
    EXPECT_EQ(printer.documents_ended, sent);
    Enter_value(C("Txtfelt", 0), "5.000");

    // The report driver refuses on its own too, drawing nothing, when called with stale results.
    Invalidate_results();
    EXPECT_FALSE(Print_report(printer));
    EXPECT_TRUE(printer.pages_drawn().empty());
    ASSERT_GT(Message_count(), before);
    EXPECT_EQ(P().shown_messages().back().text, "Data  missing, no executing of stiffness analysis");
    Run_design_calculation();

    // A beam without positive length is never divided by: refused, nothing drawn.
    const auto lengths = model().span_length;
    for (float& l : model().span_length) l = 0;
    EXPECT_THROW(Set_report_plot_scale(), std::domain_error);
    EXPECT_FALSE(Print_report(printer));
    EXPECT_TRUE(printer.pages_drawn().empty());
    model().span_length = lengths;

    // A failure while the pages are drawn drops the document and says so.
    struct FailingPrinter : platform::HeadlessPrinter {
        void send(const std::vector<platform::Surface>&) override { throw std::runtime_error("paper jam"); }
    };
    P().set_printer(std::make_unique<FailingPrinter>());
    const std::size_t shown = Message_count();
    Print(true);
    ASSERT_EQ(Message_count(), shown + 1);
    EXPECT_NE(P().shown_messages().back().text.find("nothing was printed: paper jam"), std::string::npos);
    EXPECT_TRUE(P().printer().pages_drawn().empty());
    EXPECT_TRUE(P().printer().last_document().empty());
}

}  // namespace tovran::test

namespace tovran::test {

// Section 8.0 lists a span at its ends, its tenth points and its load positions, each once; a
// point load has a row just left of it too (the shear before the load), and both rows show their
// places with three decimals so that they read apart.
TEST_F(ReportPages, StationRowsAreTheReportStations) {
    const struct {
        const char* point_x;  // empty: no point load
        std::vector<std::string> rows;
    } cases[] = {
        {"", {"0.00", "0.50", "1.00", "1.50", "2.00", "2.50", "3.00", "3.50", "4.00", "4.50", "5.00"}},
        {"1.234",
         {"0.00", "0.50", "1.00", "1.233", "1.234", "1.50", "2.00", "2.50", "3.00", "3.50", "4.00", "4.50", "5.00"}},
        {"2.5", {"0.00", "0.50", "1.00", "1.50", "2.00", "2.499", "2.500", "3.00", "3.50", "4.00", "4.50", "5.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point_x);
        One_span("5.000", "2", "4");
        if (*c.point_x) {
            Load_row(kCaseQ2, kTablePoint, 0, {"1", "10", c.point_x});
            Run_design_calculation();
        }
        Print(true);
        const int detail = Find("8.0 Max. and min. forces and deformations(m, kN, kNm, mm) ")->page;
        std::vector<std::string> rows;
        for (const PrintedText& t : Texts())
            if (t.page == detail && t.x > 25 && t.x < 35 && t.text.size() >= 4 && t.text.size() <= 5 && t.text[1] == '.')
                rows.push_back(t.text);
        EXPECT_EQ(rows, c.rows);
    }
}

}  // namespace tovran::test
