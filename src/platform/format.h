#pragma once
// Number formats of the fields and labels: "0.000", "0.00", "0.0", "0", "00", optionally
// with literal text before or after (" 0", "0.00 "); leading "#" digits show only when
// significant ("##0.0" writes 5 as "5.0", "##" writes 0 as nothing). Rounding is half away from zero on the decimal
// value as the number reads (a float 2.675 reads 2.675 and becomes "2.68"); the decimal
// separator is the one of the program's Locale service.
#include <optional>
#include <string>
#include <string_view>

namespace tovran::platform {

// Conversions that never look at the C library's or the toolkit's locale: the text always has
// "." as its decimal point. Every number the program reads or writes goes through these or
// through Format below, so that the desktop's language cannot change what a text means.

// The value as "%.<significant>g" writes it ("4.2", "1e+09", "-0.5").
std::string Plain_general(double value, int significant);
// The value as "%.<decimals>E" writes it ("1.23E+04", "-5.00E-03").
std::string Plain_scientific(double value, int decimals);
// The number a whole text holds: an optional sign, digits with an optional "." and an optional
// exponent ("e" or "E", a sign and digits). Nothing else may stand in the text, no blanks
// either. A value beyond the range of a double is an infinity of its sign; one too small is 0.
std::optional<double> Read_plain(std::string_view text);

std::string Format(float value, const std::string& pattern);
std::string Format(double value, const std::string& pattern);
std::string Format(int value, const std::string& pattern);
// As Plain_general, with the decimal separator of the program's locale.
std::string Format_general(double value, int significant);

}  // namespace tovran::platform
