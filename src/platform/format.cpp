/*
 * Converts between numbers and text without consulting any C or toolkit locale. Pattern formatting
 * runs from format_with through plain_digits, which writes the magnitude's shortest decimal
 * digits, to render, which parses the pattern, rounds those digits as text with round_decimal and
 * adds the sign, prefix and suffix. Read_plain checks the whole syntax itself before handing the
 * text to std::from_chars. The Format overloads and Format_general read the platform's Locale, and
 * only for its decimal separator.
 */
#include "platform/format.h"

#include <charconv>
#include <cmath>

#include "platform/platform.h"

namespace tovran::platform {

namespace {

// Rounds the decimal text "123.4567" (no sign) half away from zero to `decimals` places.
std::string round_decimal(std::string digits, int decimals) {
    // Splits at the point; text without a point, such as "12", has an empty fraction.
    auto dot = digits.find('.');
    std::string ip = dot == std::string::npos ? digits : digits.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    // Already short enough, so only padding is needed: "1.5" to three places gives "1.500", and
    // nothing is rounded.
    if (static_cast<int>(fp.size()) <= decimals) {
        fp.append(static_cast<std::size_t>(decimals) - fp.size(), '0');
        return decimals > 0 ? ip + "." + fp : ip;
    }
    // Only the first dropped digit decides, so "2.675" to two places rounds up on its '5'.
    bool up = fp[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = ip + fp.substr(0, static_cast<std::size_t>(decimals));
    // `kept` holds the integer and kept decimal digits without the point, so a carry runs
    // leftwards through both.
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
                --i;
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        // Every digit was 9: "9.99" to one place gives kept "99", then "00", then "100", which
        // reads "10.0".
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    // The point goes back `decimals` digits from the end, so a digit added by a carry lands in the
    // integer part.
    std::size_t int_len = kept.size() - static_cast<std::size_t>(decimals);
    std::string out = kept.substr(0, int_len);
    if (decimals > 0) {
        out += '.';
        out.append(kept, int_len, std::string::npos);
    }
    return out;
}

std::string render(const std::string& plain, bool negative, const std::string& pattern, char separator) {
    // Pattern: literal text, digit places ('#' shown only when significant, '0' always), an
    // optional '.' with decimal places ('0' always shown, '#' only when not a trailing zero),
    // then literal text.
    std::size_t i = pattern.find_first_of("#0.");
    // A pattern without digit places is returned unchanged, and the value is not shown at all.
    if (i == std::string::npos) return pattern;
    std::string prefix = pattern.substr(0, i);
    int int_zeros = 0, decimals = 0, optional_decimals = 0;
    while (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#')) {
        if (pattern[i] == '0') ++int_zeros;
        ++i;
    }
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        while (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#')) {
            if (pattern[i] == '0')
                ++decimals;
            else
                ++optional_decimals;
            ++i;
        }
    }
    std::string suffix = pattern.substr(i);
    std::string r = round_decimal(plain, decimals + optional_decimals);
    // Optional decimal places drop their trailing zeros.
    for (int k = 0; k < optional_decimals && !r.empty() && r.back() == '0'; ++k) r.pop_back();
    // When every optional place was zero, the point is left at the end and goes too: 1.0 with
    // "0.##" becomes "1.00", then "1.", then "1".
    if (!r.empty() && r.back() == '.') r.pop_back();
    auto dot = r.find('.');
    std::string ip = dot == std::string::npos ? r : r.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : r.substr(dot + 1);
    // Leading zeros are stripped, then the '0' places are restored: 0.25 with "##0.0" rounds to
    // "0.3", its integer "0" becomes empty, and one '0' place brings back "0".
    std::size_t first = ip.find_first_not_of('0');
    ip = first == std::string::npos ? std::string() : ip.substr(first);
    while (static_cast<int>(ip.size()) < int_zeros) ip.insert(ip.begin(), '0');
    // A value that rounds to zero gets no minus sign: -0.001 with "0.00" writes "0.00", not
    // "-0.00".
    bool zero = ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
    std::string out = prefix + ((negative && !zero) ? "-" : "");
    out += ip;
    // The separator is written only when decimal digits remain.
    if (!fp.empty()) out += separator + fp;
    return out + suffix;
}

std::string plain_digits(double v, bool from_float) {
    // The fixed text of any finite double fits in these 512 characters.
    char buf[512];
    // A float is written with its own shortest digits, so 2.675f reads "2.675" rather than the
    // longer digits of the double it was widened to.
    if (from_float) {
        auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(std::fabs(v)), std::chars_format::fixed);
        return std::string(buf, res.ptr);
    }
    // Fifteen significant digits, written out in fixed notation.
    auto sci = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    // Reading the fifteen digits back and writing the shortest fixed form removes binary noise:
    // 0.1 + 0.2 gives "3.00000000000000e-01", which reads 0.3 and writes "0.3".
    double r = 0;
    std::from_chars(buf, sci.ptr, r, std::chars_format::scientific);
    auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string format_with(double value, bool from_float, const std::string& pattern, char separator) {
    // Non-finite values ignore the pattern. The sign is taken here because plain_digits works on
    // the magnitude; -0.0 is not below zero, so it shows no minus.
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
    return render(plain_digits(value, from_float), value < 0, pattern, separator);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string Plain_general(double value, int significant) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    return std::string(buf, res.ptr);
}

std::string Plain_scientific(double value, int decimals) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, decimals);
    std::string s(buf, res.ptr);
    // Only the exponent letter is changed, so "1.23e+04" becomes "1.23E+04".
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::optional<double> Read_plain(std::string_view text) {
    // The syntax is checked here, so that the words "inf" and "nan" are no numbers.
    std::size_t i = 0;
    bool negative = false;
    // The sign is consumed here because std::from_chars accepts a leading '-' but never '+'. It is
    // applied to the result at the end.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    int digits = 0, points = 0;
    // The value is about 0.d x 10^lead, d its first significant digit: enough to tell an
    // overflow from an underflow.
    long lead = 0;
    bool significant = false;
    long int_digits = 0;
    for (; i < text.size() && (is_digit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            if (++points > 1) return std::nullopt;
            continue;
        }
        ++digits;
        if (points == 0) ++int_digits;
        if (!significant && text[i] != '0') {
            significant = true;
            // For "0.005", the first nonzero digit is the fourth, with one integer digit, so lead
            // = -(4 - 1 - 1) = -2, that is 0.5 x 10^-2. Each integer digit from the first
            // significant one onwards raises lead, so "123.4" gives 3.
            lead = points == 0 ? 0 : -(digits - int_digits - 1);
        }
        if (significant && points == 0) ++lead;
    }
    if (digits == 0) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exp_negative = text[i++] == '-';
        if (i >= text.size() || !is_digit(text[i])) return std::nullopt;
        for (; i < text.size() && is_digit(text[i]); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        if (exp_negative) exponent = -exponent;
    }
    // Any trailing text, including blanks, is refused.
    if (i != text.size()) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(text.data() + start, text.data() + text.size(), v, std::chars_format::general);
    // For "1e400", lead is 1 and the exponent is 400, giving an infinity. For "1e-400", 1 - 400 is
    // below zero, giving 0. The sign is applied afterwards in either case.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large for a double gives an infinity, too small gives 0 (as the C library does).
        v = lead + exponent > 0 ? HUGE_VAL : 0.0;
    } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    // "-0" yields a negative zero.
    return negative ? -v : v;
}

std::string Format(float value, const std::string& pattern) {
    // from_float is set so the float's digits come from the float itself.
    return format_with(value, true, pattern, platform().locale().decimal_separator());
}

std::string Format(double value, const std::string& pattern) {
    return format_with(value, false, pattern, platform().locale().decimal_separator());
}

std::string Format(int value, const std::string& pattern) {
    // Every int is exact as a double, so its digits come through unchanged.
    return format_with(static_cast<double>(value), false, pattern, platform().locale().decimal_separator());
}

}  // namespace tovran::platform

namespace tovran::platform {

std::string Format_general(double value, int significant) {
    std::string s = Plain_general(value, significant);
    const char separator = platform().locale().decimal_separator();
    // Only the point is replaced; an exponent such as "e+09" keeps its letters.
    for (char& c : s)
        if (c == '.') c = separator;
    return s;
}

}  // namespace tovran::platform
