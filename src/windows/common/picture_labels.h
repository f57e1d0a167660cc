#pragma once
// How every picture, in the windows and on paper, shows its value labels: the main window's
// load, result and beam pictures and the report's load, beam and envelope diagrams alike.
//
// While the picture is drawn, each label is asked for where the drawing reaches what it labels
// (ask), and nothing is printed. Once everything else is drawn, one call (print) places all the
// labels together by the rule of label_placing.h, clear of every text and line the surface
// shows, and prints them at their places. So the picture is drawn once, a label keeps clear of
// the others' places and not of their layout places, and no printed label has to be told from
// the picture's own texts.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/surface.h"
#include "windows/common/label_placing.h"

namespace tovran {

// The rank of a span's number or length: above every value's, so that a value gives way first.
constexpr double kSpanLabelRank = 1e9;

// How far up and down some label may stand: the lowest of their bands' bottoms and the highest
// of their tops. None (low above high) without labels.
struct LabelBand {
    double low, high;
};
LabelBand Band_of(std::span<const DiagramLabel> labels);

// What a picture is shown on: a screen, whose pixels the labels keep from each other and the
// lines from their digits (Screen_pixel), or paper, which keeps a dot of a printer (600 dpi: six
// and a quarter to a screen's pixel), so that the labels read apart however finely printed or
// however far a page on the screen is enlarged.
enum class Medium { Screen, Paper };
constexpr double kPrinterDotsPerPixel = 600.0 / 96.0;

// The labels of one picture, from the first asked for until they are printed.
class PictureLabels {
public:
    PictureLabels(platform::Surface& s, Medium medium) : s_(s), medium_(medium) {}
    PictureLabels(const PictureLabels&) = delete;
    PictureLabels& operator=(const PictureLabels&) = delete;

    // Keeps a label for print, its layout place and home in the scale the labels are printed in.
    // Returns it as kept, for what the drawing learns of it later (its band, where that ends
    // below the rows drawn after it).
    DiagramLabel& ask(DiagramLabel l);
    // How many labels were asked for, and those from the `first` on.
    std::size_t count() const { return asked_.size(); }
    std::span<DiagramLabel> since(std::size_t first) { return std::span(asked_).subspan(first); }

    // A part of a symbol that no label may stand in, though it is not a text: a value under the
    // middle of a moment's arc reads as the moment's. The labels keep out of it, not a blank from
    // it (parts no wider than two blanks keep none out).
    void keep_out(const LabelBox& part) { keep_out_.push_back(part); }

    // Places the labels asked for, clear of every text and line drawn on the surface within their
    // bands (a unit either way) and out of the parts kept out of, prints them there, each with the
    // circle round it where it has one, and returns them as placed. The surface must be in the
    // scale the labels were asked for in; its drawing state and position are left as they were.
    // Nothing is asked for afterwards.
    std::vector<DiagramLabel> print();

private:
    platform::Surface& s_;
    Medium medium_;
    std::vector<DiagramLabel> asked_;
    std::vector<LabelBox> keep_out_;
};

}  // namespace tovran
