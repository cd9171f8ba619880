// The command line of the executable.
#include "engine/LaunchOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <vector>

namespace ve {
namespace {

constexpr int MAX_SIDE = 16384;

/// A whole decimal number in [low, high], the entire text and nothing else.
bool parseNumber(const std::string& text, long long low, long long high, long long& out) {
    // strtoll would skip leading spaces and accept a plus sign, so " 5" and "+5" are rejected
    // first. A lone "-" passes this test but fails below, where the end pointer still stands on
    // it.
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// "1280x720" splits at the first x into 1280 and 720, while "1280x720x2" fails because "720x2" is
// not a number. Both sides are parsed before either is stored, so a bad size leaves the old one in
// place.
bool parseSize(const std::string& text, LaunchOptions& out) {
    auto x = text.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !parseNumber(text.substr(0, x), 1, MAX_SIDE, w) ||
        !parseNumber(text.substr(x + 1), 1, MAX_SIDE, h)) {
        return false;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
}

using Setter = std::function<bool(const std::string&, LaunchOptions&)>;

// Ties a flag that takes a value to the function that checks and stores it; the setter returns
// false to reject the text. A new flag needs an entry in the table below and a mention in
// launchUsage.
struct ValueFlag {
    const char* name;
    Setter set;
};

const std::vector<ValueFlag>& valueFlags() {
    static const std::vector<ValueFlag> flags{
        {"--size", parseSize},
        {"--frames", [](const std::string& v, LaunchOptions& o) {
             long long n = 0;
             // The upper limit is the target type's own maximum, so the cast below cannot change
             // the number. The seed and level flags do the same.
             if (!parseNumber(v, 1, LONG_MAX, n)) return false;
             o.frames = static_cast<long>(n);
             return true;
         }},
        {"--screenshot", [](const std::string& v, LaunchOptions& o) { o.screenshotPath = v; return !v.empty(); }},
        {"--data-dir", [](const std::string& v, LaunchOptions& o) { o.dataDir = v; return !v.empty(); }},
        {"--assets", [](const std::string& v, LaunchOptions& o) { o.assetsDir = v; return !v.empty(); }},
        {"--seed", [](const std::string& v, LaunchOptions& o) {
             long long n = 0;
             if (!parseNumber(v, 0, UINT_MAX, n)) return false;
             o.seed = static_cast<unsigned>(n);
             return true;
         }},
        {"--renderer", [](const std::string& v, LaunchOptions& o) {
             // Stored before it is checked, as with the path flags, so a rejected value can remain
             // in the options.
             o.renderer = v;
             return v == "auto" || v == "software" || v == "opengl";
         }},
        {"--level", [](const std::string& v, LaunchOptions& o) {
             long long n = 0;
             if (!parseNumber(v, 1, INT_MAX, n)) return false;
             o.level = static_cast<int>(n);
             return true;
         }},
    };
    return flags;
}

}  // namespace

// Reads the arguments from left to right, so a repeated flag overrides the earlier one. It stops
// at the first bad argument with error set, and out then keeps what was read so far, so use it
// only after true.
bool parseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        if (arg == "--headless") { out.headless = true; continue; }
        if (arg == "--verbose") { out.verbose = true; continue; }
        if (arg == "--autoplay") { out.autoplay = true; continue; }
        // "--flag value" and "--flag=value" both work.
        std::string name = arg, value;
        bool inlineValue = false;
        // Splits at the first equals sign, so "--data-dir=a=b" gives the value "a=b". The plain
        // switches were matched whole above, so "--headless=1" ends as an unknown argument.
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const ValueFlag* flag = nullptr;
        for (const auto& candidate : valueFlags()) {
            if (name == candidate.name) flag = &candidate;
        }
        if (!flag) {
            error = "unknown argument '" + arg + "'";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = name + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like and steps past it: "--seed --verbose"
            // fails with "--verbose" as a bad seed.
            value = argv[++i];
        }
        if (!flag->set(value, out)) {
            error = "bad value '" + value + "' for " + name;
            return false;
        }
    }
    return true;
}

std::string launchUsage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--size WxH] [--frames N] [--screenshot FILE] [--data-dir DIR] [--assets DIR]"
           " [--seed N] [--verbose] [--renderer software|opengl|auto] [--level N] [--autoplay]";
}

}  // namespace ve
