#pragma once
// The report printed to a PDF file through the Qt printer, as a user prints it to a file: its
// pages laid out with the metrics of the fonts they are painted in, then sent whole.
#include <string>
#include <utility>

#include "model/model.h"
#include "platform/platform.h"
#include "qt/qt_services.h"
#include "windows/report/report.h"

namespace tovran::test {

// Prints the report of the open project to `pdf`, the detailed printout ("max2") or the
// compressed one ("max1"); true when the report printed.
inline bool Print_report_to_pdf(const std::string& pdf, const std::string& printout = "max2") {
    platform::platform().set_text_metrics(qt::make_text_metrics());
    auto made = qt::make_printer(true);
    qt::QtPrinter& printer = *made;
    printer.set_print_file(pdf);
    platform::platform().set_printer(std::move(made));
    model().printout_kind = printout;
    const bool printed = Print_report(printer);
    printer.end_doc();
    return printed;
}

}  // namespace tovran::test
