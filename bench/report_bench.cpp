// The detailed report of a five-span beam with every load table of G, Q1 and Q2 full, laid out
// in memory: every page drawn as display lists, then dropped instead of sent to a printer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/platform.h"
#include "windows/loads/loads.h"
#include "windows/report/report.h"

namespace {

using namespace tovran;

void Cells(int load_case, LoadTable table, int row, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) Load_cell(load_case, table, static_cast<int>(c), row).set_text(cells[c]);
}

// The program started headless in a folder of its own, with five spans and full load tables.
void Five_spans_full() {
    const auto folder = std::filesystem::temp_directory_path() / "tovran_report_bench";
    std::filesystem::create_directories(folder);
    Reset_program();
    Start_program(folder.string());
    platform::Form& main = *model().main_form;
    platform::platform().set_focus(&main.ctl("Optfelt", 4));
    main.ctl("Optfelt", 4).set_value(platform::kOptionTrue);
    Clear_g_loads();
    Clear_q1_loads();
    Clear_q2_loads();
    for (int c = kCaseG; c <= kCaseQ2; ++c) {
        for (int j = 0; j < 5; ++j) Cells(c, kTableUniform, j, {std::to_string(j + 1), "1.5"});
        for (int j = 0; j < 10; ++j) {
            const std::string span = std::to_string(j % 5 + 1);
            const bool second = j >= 5;
            Cells(c, kTableTrapezoid, j,
                  {span, second ? "-1.00" : "1.00", second ? "-0.50" : "2.50", second ? "2.100" : "0.250",
                   second ? "3.00" : "1.25"});
            Cells(c, kTablePoint, j, {span, second ? "-3.5" : "12.25", second ? "2.6" : "1.1"});
        }
        for (int j = 0; j < 6; ++j) Cells(c, kTableMoment, j, {std::to_string(j % 5 + 1), "-0.5", j >= 5 ? "3.3" : "0.7"});
    }
    Run_design_calculation();
    model().printout_kind = "max2";
}

void BM_DetailedReportFiveSpans(benchmark::State& state) {
    Five_spans_full();
    platform::Printer& printer = platform::platform().printer();
    std::size_t pages = 0;
    for (auto _ : state) {
        if (!Print_report(printer)) state.SkipWithError("the report refused to print");
        pages = printer.pages_drawn().size();
        printer.abort_doc();
    }
    state.counters["pages"] = static_cast<double>(pages);
    Reset_program();
}
BENCHMARK(BM_DetailedReportFiveSpans)->Unit(benchmark::kMillisecond);

}  // namespace
