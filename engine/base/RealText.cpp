// Shortest round-trip text of a double, from printf's correctly rounded digits.
#include "engine/base/RealText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace ve {
namespace {

/// The significant digits of a value and the power of ten of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

/// `value` rounded to `precision` significant digits (value positive and finite).
Decimal roundedDigits(double value, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    Decimal out;
    const char* c = text;
    for (; *c && *c != 'e'; ++c) {
        if (*c != '.') out.digits += *c;
    }
    if (*c == 'e') out.exponent = std::atoi(c + 1);
    return out;
}

double readBack(const Decimal& d) {
    std::string text = d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    return std::strtod(text.c_str(), nullptr);
}

/// The decimal one unit in the last digit away (step +1 or -1), or none when that changes the
/// number of digits.
std::optional<Decimal> neighbour(const Decimal& d, int step) {
    long long units = std::stoll(d.digits) + step;
    std::string digits = std::to_string(units);
    if (units <= 0 || digits.size() != d.digits.size()) return std::nullopt;
    return Decimal{digits, d.exponent};
}

/// The fewest digits that read back as `value`: the correctly rounded ones where they do, else a
/// neighbour of them (near a power of two the interval that reads back is lopsided).
Decimal shortestDigits(double value) {
    for (int precision = 1; precision < 17; ++precision) {
        Decimal rounded = roundedDigits(value, precision);
        if (readBack(rounded) == value) return rounded;
        for (int step : {1, -1}) {
            std::optional<Decimal> near = neighbour(rounded, step);
            if (near && readBack(*near) == value) return *near;
        }
    }
    return roundedDigits(value, 17);
}

/// Removes the zeros a neighbour one up can end with.
void trimZeros(Decimal& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

std::string fixedText(const Decimal& d, double value) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (count <= d.exponent + 1) {
        // A whole number: of the texts this long that read back, the exact one is the closest.
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

std::string scientificText(const Decimal& d) {
    std::string out = d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out + exponent;
}

}  // namespace

std::string shortestRealText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    Decimal d = shortestDigits(std::fabs(value));
    trimZeros(d);
    std::string fixed = fixedText(d, std::fabs(value));
    std::string scientific = scientificText(d);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace ve
