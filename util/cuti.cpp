/*
 * Converts between numbers and text, and supplies small float helpers that keep no state beyond
 * rand()'s own.
 */
#include "util/cuti.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace cuti {

std::string doubleToString(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

float myAbs(float value) { return value < 0 ? -value : value; }

bool isFloatFloatEqual(float a, float b, float tolerance) { return myAbs(a - b) <= tolerance; }

// Trailing text is ignored, so "12abc" gives 12. The explicit 0 also covers overflow, where the
// stream would leave a huge value.
double stringToDouble(const std::string& text) {
    std::istringstream in(text);
    double value = 0;
    if (!(in >> value)) return 0;
    return value;
}

float getDistance(float x1, float y1, float x2, float y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

float randomUnit() { return static_cast<float>(std::rand()) * (1.0f / 2147483648.0f); }

}  // namespace cuti
