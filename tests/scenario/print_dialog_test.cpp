// The print dialog answered from a script, headless and through the Qt widgets alike: `answer
// Cancel` cancels the next print dialog, and a cancelled print prints nothing and leaves the
// kind of the last printout as it was; the answer is used up by that dialog, so the next print
// goes ahead.
#include <gtest/gtest.h>

#include <string>

#include "runner/scenario.h"

namespace {

using tovran::scenario::Run_text;

// The number of pages of the last printed document, from the closing count of `drawn Printer`.
std::string Pages_line(const std::string& output, std::size_t& from) {
    const std::size_t at = output.find("pages = ", from);
    if (at == std::string::npos) return "(no count)";
    from = output.find('\n', at);
    return output.substr(at, from - at);
}

TEST(PrintDialog, CancelPrintsNothingAndKeepsThePrintoutKind) {
    const auto r = Run_text(
        "answer Cancel\n"
        "click mnumax2\n"
        "print printout_kind\n"
        "drawn Printer\n"
        // A detailed printout, then a cancelled compressed one.
        "click mnumax2\n"
        "print printout_kind\n"
        "drawn Printer\n"
        "answer Cancel\n"
        "click mnumax1\n"
        "print printout_kind\n"
        "drawn Printer\n"
        // Without an answer the dialog is accepted: the compressed printout goes ahead.
        "click mnumax1\n"
        "print printout_kind\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    std::size_t at = 0;
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')), "printout_kind = \"\"");
    EXPECT_EQ(Pages_line(r.output, at), "pages = 0") << "the cancelled print printed";
    const std::size_t detailed = r.output.find("printout_kind = \"max2\"", at);
    ASSERT_NE(detailed, std::string::npos) << r.output;
    const std::string printed = Pages_line(r.output, at);
    EXPECT_NE(printed, "pages = 0");
    // The cancel: the kind and the document stay those of the detailed printout.
    const std::size_t after_cancel = r.output.find("printout_kind = ", at);
    EXPECT_EQ(r.output.substr(after_cancel, r.output.find('\n', after_cancel) - after_cancel),
              "printout_kind = \"max2\"");
    const std::size_t document_before = r.output.find("page = 1", detailed);
    const std::size_t document_after = r.output.find("page = 1", after_cancel);
    ASSERT_NE(document_after, std::string::npos);
    EXPECT_EQ(r.output.substr(document_before, r.output.find("pages = ", document_before) - document_before),
              r.output.substr(document_after, r.output.find("pages = ", document_after) - document_after))
        << "the cancelled print changed the document";
    EXPECT_EQ(Pages_line(r.output, at), printed);
    // The next print, unanswered, is printed; no message was shown on the way.
    EXPECT_NE(r.output.find("printout_kind = \"\"\n", at), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("message = "), std::string::npos) << r.output;
}

}  // namespace
