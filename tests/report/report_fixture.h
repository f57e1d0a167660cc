#pragma once
// Shared set-up of the report tests: the program started headless as the real one starts, the
// printouts made through the Print menu, and the recorded pages searched by their texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/started_program.h"
#include "windows/main/main_window_ui.h"

namespace tovran::test {

// A text as printed: its place on the page (top-left, page units) and its font.
struct PrintedText {
    int page = 0;  // from 1
    double x = 0, y = 0;
    std::string text;
    platform::Font font;
    platform::Color color = 0;
};

class ReportTest : public testing_support::StartedProgram {
protected:
    static platform::HeadlessPrinter& Printer() { return *platform::headless_printer(); }

    // Clicks the compressed or the detailed printout of the Print menu.
    static void Print(bool detailed) {
        platform::Form& main = *model().main_form;
        platform::platform().fire(main.ctl(detailed ? "mnumax2" : "mnumax1").on_click);
    }

    static const std::vector<platform::Surface>& Pages() { return Printer().last_document(); }

    static std::vector<PrintedText> Texts() {
        std::vector<PrintedText> out;
        int n = 0;
        for (const platform::Surface& s : Pages()) {
            ++n;
            for (const platform::DrawOp& op : s.ops())
                if (op.kind == platform::DrawOp::Kind::Text)
                    out.push_back({n, op.x1, op.y1, op.text, op.state.font, op.color});
        }
        return out;
    }

    // The first text that equals `text` (after the given one, when set).
    static std::optional<PrintedText> Find(const std::string& text, int page = 0) {
        for (const PrintedText& t : Texts())
            if (t.text == text && (page == 0 || t.page == page)) return t;
        return std::nullopt;
    }

    // Every text printed on the line of y (within 0.01) on a page, left to right.
    static std::vector<PrintedText> Line_at(int page, double y) {
        std::vector<PrintedText> out;
        for (const PrintedText& t : Texts())
            if (t.page == page && std::abs(t.y - y) < 0.01) out.push_back(t);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        return out;
    }

    // Texts of a page as "text@x,y" lines, for failure messages.
    static std::string Dump(int page = 0) {
        std::string s;
        char buf[64];
        for (const PrintedText& t : Texts()) {
            if (page != 0 && t.page != page) continue;
            std::snprintf(buf, sizeof buf, "%d: %.2f %.2f ", t.page, t.x, t.y);
            s += buf + ("\"" + t.text + "\"\n");
        }
        return s;
    }
};

}  // namespace tovran::test
