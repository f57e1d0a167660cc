#include "platform/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/platform.h"

namespace tovran::platform {

namespace {

// Rounds the decimal text "123.4567" (no sign) half away from zero to `decimals` places.
std::string round_decimal(std::string digits, int decimals) {
    auto dot = digits.find('.');
    std::string ip = dot == std::string::npos ? digits : digits.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    if (static_cast<int>(fp.size()) <= decimals) {
        fp.append(static_cast<std::size_t>(decimals) - fp.size(), '0');
        return decimals > 0 ? ip + "." + fp : ip;
    }
    bool up = fp[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = ip + fp.substr(0, static_cast<std::size_t>(decimals));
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
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    std::size_t int_len = kept.size() - static_cast<std::size_t>(decimals);
    std::string out = kept.substr(0, int_len);
    if (decimals > 0) {
        out += '.';
        out.append(kept, int_len, std::string::npos);
    }
    return out;
}

std::string render(const std::string& plain, bool negative, const std::string& pattern, char separator) {
    // Pattern: literal text, optional '#' digits (shown only when significant), zeros,
    // optional '.' and zeros, then literal text.
    std::size_t i = pattern.find_first_of("#0.");
    if (i == std::string::npos) return pattern;
    std::string prefix = pattern.substr(0, i);
    int int_zeros = 0, decimals = 0;
    while (i < pattern.size() && pattern[i] == '#') ++i;
    while (i < pattern.size() && pattern[i] == '0') ++int_zeros, ++i;
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        while (i < pattern.size() && pattern[i] == '0') ++decimals, ++i;
    }
    std::string suffix = pattern.substr(i);
    std::string r = round_decimal(plain, decimals);
    auto dot = r.find('.');
    std::string ip = dot == std::string::npos ? r : r.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : r.substr(dot + 1);
    std::size_t first = ip.find_first_not_of('0');
    ip = first == std::string::npos ? std::string() : ip.substr(first);
    while (static_cast<int>(ip.size()) < int_zeros) ip.insert(ip.begin(), '0');
    bool zero = ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
    std::string out = prefix + ((negative && !zero) ? "-" : "");
    out += ip;
    if (decimals > 0) out += separator + fp;
    return out + suffix;
}

std::string plain_digits(double v, bool from_float) {
    char buf[512];
    if (from_float) {
        auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(std::fabs(v)), std::chars_format::fixed);
        return std::string(buf, res.ptr);
    }
    // Fifteen significant digits, written out in fixed notation.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    double r = std::strtod(buf, nullptr);
    auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string format_with(double value, bool from_float, const std::string& pattern, char separator) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
    return render(plain_digits(value, from_float), value < 0, pattern, separator);
}

}  // namespace

std::string Format(float value, const std::string& pattern) {
    return format_with(value, true, pattern, platform().locale().decimal_separator());
}

std::string Format(double value, const std::string& pattern) {
    return format_with(value, false, pattern, platform().locale().decimal_separator());
}

std::string Format(int value, const std::string& pattern) {
    return format_with(static_cast<double>(value), false, pattern, platform().locale().decimal_separator());
}

}  // namespace tovran::platform
