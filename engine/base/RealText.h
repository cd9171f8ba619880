#pragma once
#include <string>

namespace ve {

/// The shortest text that reads back as exactly `value`, written the way the standard library's
/// plain floating-point to_chars writes it: fixed or scientific, whichever is shorter (fixed on a
/// tie), so 7 gives "7", 100 gives "100", 0.1 gives "0.1", 1e6 gives "1e+06". Ours, because not
/// every standard library the game is built with has the floating-point to_chars.
std::string shortestRealText(double value);

}  // namespace ve
