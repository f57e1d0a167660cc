#pragma once
// Text widths close to those of a proportional sans-serif face (in ems): narrow blanks, commas
// and i, wide m and capitals, so that measuring and counting characters give different places.
#include <string>

#include "platform/surface.h"

namespace tovran::testing_support {

class ProportionalMetrics : public platform::TextMetrics {
public:
    float text_width_twips(const std::string& text, const platform::Font& font) const override {
        double ems = 0;
        for (unsigned char ch : text) {
            if ((ch & 0xC0) == 0x80) continue;  // the rest of a UTF-8 character
            if (ch == ' ' || ch == ',' || ch == '.' || ch == 'i' || ch == 'l' || ch == 'j' || ch == 't' || ch == 'f')
                ems += 0.278;
            else if (ch == 'r')
                ems += 0.333;
            else if (ch == 'm' || ch == 'w' || ch == 'M' || ch == 'W')
                ems += 0.833;
            else if (ch >= 'A' && ch <= 'Z')
                ems += 0.667;
            else
                ems += 0.556;
        }
        return static_cast<float>(ems * font.size * 20 * (font.bold ? 1.1 : 1.0));
    }
    float text_height_twips(const platform::Font& font) const override { return font.size * 20 * 1.15f; }
};

}  // namespace tovran::testing_support
