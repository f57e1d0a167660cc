#pragma once
// Texts of one unit of width a character and one height a line, whatever the font: where a
// picture's scale is 15 twips a pixel and 10 pixels a unit, a character is 1 unit wide and a line
// 5 units high, so that every box of a text can be worked out by hand.
#include <string>

#include "platform/surface.h"

namespace tovran::testing_support {

class UnitMetrics : public platform::TextMetrics {
public:
    float text_width_twips(const std::string& text, const platform::Font&) const override {
        return static_cast<float>(text.size() * 150);
    }
    float text_height_twips(const platform::Font&) const override { return 750; }
};

// A picture 100 units square, y upward, of 1000 x 1000 pixels, whose texts measure by UnitMetrics.
struct UnitPicture {
    UnitPicture() {
        s.set_metrics(&metrics);
        s.set_size_twips(15000, 15000);
        s.scale(0, 100, 100, 0);
    }
    UnitPicture(const UnitPicture&) = delete;
    UnitPicture& operator=(const UnitPicture&) = delete;
    UnitMetrics metrics;
    platform::Surface s;
};

}  // namespace tovran::testing_support
