#pragma once
// Number formats of the fields and labels: "0.000", "0.00", "0.0", "0", "00", optionally
// with literal text before or after (" 0", "0.00 "); leading "#" digits show only when
// significant ("##0.0" writes 5 as "5.0", "##" writes 0 as nothing). Rounding is half away from zero on the decimal
// value as the number reads (a float 2.675 reads 2.675 and becomes "2.68"); the decimal
// separator is the locale's.
#include <string>

namespace tovran::platform {

std::string Format(float value, const std::string& pattern);
std::string Format(double value, const std::string& pattern);
std::string Format(int value, const std::string& pattern);

}  // namespace tovran::platform
