// The command line of the executable.
#include "engine/base/LaunchOptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace ve {
namespace {

// Keeps each side of --size well inside int, so the casts in parseSize cannot truncate.
constexpr int MAX_SIDE = 16384;

// Splits at the first 'x' and writes out only once both halves pass: "800x600" gives 800 and 600,
// while "800x", "0x600" and "800x600x2" are refused and leave the size as it was.
bool parseSize(const std::string& text, LaunchOptions& out) {
    auto x = text.find('x');
    long long w = 0, h = 0;
    // The npos test has to come first: without an 'x', x + 1 wraps to 0 and both substrings are
    // the whole text, so "800" would pass as 800 by 800.
    if (x == std::string::npos || !parseWholeNumber(text.substr(0, x), 1, MAX_SIDE, w) ||
        !parseWholeNumber(text.substr(x + 1), 1, MAX_SIDE, h)) {
        return false;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.sizeGiven = true;
    return true;
}

/// The engine's own flags, in usage order, writing into out.
std::vector<LaunchFlag> engineFlags(LaunchOptions& out) {
    // The setters hold references into out, so the table must not outlive it.
    return {
        withHelp(switchFlag("--headless", out.headless),
                 "no window: frames are stepped at a fixed 1/60 s and drawn only when asked for"),
        {"--size", "WxH", [&out](const std::string& v) { return parseSize(v, out); }, "",
         "window or offscreen size in points (default 1280x720)"},
        withHelp(numberFlag("--frames", 1, LONG_MAX, out.frames), "quit after N frames"),
        withHelp(textFlag("--screenshot", "FILE", out.screenshotPath),
                 "write the last frame as PNG (after --frames N frames, or when the run ends by itself)"),
        withHelp(textFlag("--data-dir", "DIR", out.dataDir),
                 "keep the player's data in DIR instead of the data folder"),
        withHelp(textFlag("--assets", "DIR", out.assetsDir), "look for assets in DIR before the built-in places"),
        withHelp(numberFlag("--seed", 0, UINT_MAX, out.seed),
                 "seed the random generator (unseeded otherwise, so every run differs)"),
        withHelp(switchFlag("--verbose", out.verbose), "print the developer logs"),
        {"--renderer", "software|opengl|auto",
         [&out](const std::string& v) {
             out.renderer = v;
             return v == "auto" || v == "software" || v == "opengl";
         },
         "", "how the window draws; auto picks the faster one the machine offers"},
        withHelp(switchFlag("--show-fps", out.showFps),
                 "show the frame rate and the work per frame in a corner (F3 switches it in a window)"),
    };
}

// The engine's table is searched first, so an application flag with the same name as an engine
// flag is never reached. The result points into one of the two vectors and lasts only as long as
// that vector is left alone.
const LaunchFlag* findFlag(const std::string& name, const std::vector<LaunchFlag>& own,
                           const std::vector<LaunchFlag>& appFlags) {
    for (const auto* table : {&own, &appFlags}) {
        for (const LaunchFlag& flag : *table) {
            if (flag.name == name) return &flag;
        }
    }
    return nullptr;
}

// Each entry brings its own leading space, so it can follow the program name or another entry
// directly: " [--headless]" for a switch, " [--size WxH]" for a flag with a value.
void appendUsage(std::string& usage, const std::vector<LaunchFlag>& flags) {
    for (const LaunchFlag& flag : flags) {
        usage += " [" + flag.name + (flag.valueName.empty() ? "" : " " + flag.valueName) + "]";
    }
}

}  // namespace

bool parseWholeNumber(const std::string& text, long long low, long long high, long long& out) {
    // strtoll would skip leading blanks and take a '+', so the first character is checked here.
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
    // look like a failure.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // errno catches overflow and *end catches trailing text such as "12a", as well as a lone "-",
    // where nothing is consumed. out is untouched on every failure.
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

LaunchFlag withHelp(LaunchFlag flag, std::string help) {
    flag.help = std::move(help);
    return flag;
}

// field is captured by reference and must outlive the flag. The setter ignores its argument,
// because parseLaunchOptions turns down "--name=value" for a switch before calling it.
LaunchFlag switchFlag(const std::string& name, bool& field) {
    return {name, "", [&field](const std::string&) {
                field = true;
                return true;
            }};
}

LaunchFlag textFlag(const std::string& name, const std::string& valueName, std::string& field) {
    return {name, valueName, [&field](const std::string& value) {
                field = value;
                return !value.empty();
            }};
}

// Setters run as the arguments are read, so a repeated flag keeps its last value, and after a
// false return out may already hold values from earlier arguments.
bool parseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out, std::string& error,
                        const std::vector<LaunchFlag>& appFlags) {
    const std::vector<LaunchFlag> own = engineFlags(out);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        // "--flag value" and "--flag=value" both work for flags that take a value.
        std::string name = arg, value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b".
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const LaunchFlag* flag = findFlag(name, own, appFlags);
        // inlineValue tells "--verbose=" from "--verbose": the first is refused even though its
        // value is empty.
        if (!flag || (flag->valueName.empty() && inlineValue)) {
            error = "unknown argument '" + arg + "'";
            return false;
        }
        if (!flag->valueName.empty() && !inlineValue) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, so "--screenshot --verbose" names
            // a file "--verbose". Advancing i keeps it from being read again as a flag.
            value = argv[++i];
        }
        if (!flag->set(value)) {
            error = "bad value '" + value + "' for " + name + (flag->valueHint.empty() ? "" : " " + flag->valueHint);
            return false;
        }
    }
    return true;
}

std::string launchUsage(const std::string& program, const std::vector<LaunchFlag>& appFlags) {
    // The setters need something to refer to, but none is called here; just the names and
    // placeholders are read.
    LaunchOptions unused;
    std::string usage = "usage: " + program;
    appendUsage(usage, engineFlags(unused));
    appendUsage(usage, appFlags);
    return usage;
}

std::vector<LaunchFlagText> launchFlagTexts(const std::vector<LaunchFlag>& appFlags) {
    LaunchOptions unused;
    std::vector<LaunchFlagText> texts;
    for (const auto& table : {engineFlags(unused), appFlags}) {
        for (const LaunchFlag& flag : table) texts.push_back({flag.name, flag.valueName, flag.help});
    }
    return texts;
}

std::string launchHelp(const std::string& program, const std::vector<LaunchFlag>& appFlags) {
    const std::vector<LaunchFlagText> texts = launchFlagTexts(appFlags);
    // The left column is as wide as the longest flag with its placeholder. Among the engine's
    // flags that is "--renderer software|opengl|auto", 10 + 1 + 20 = 31.
    std::size_t width = 0;
    for (const LaunchFlagText& flag : texts) {
        width = std::max(width, flag.name.size() + (flag.valueName.empty() ? 0 : flag.valueName.size() + 1));
    }
    std::string help = launchUsage(program, appFlags) + "\n\n";
    for (const LaunchFlagText& flag : texts) {
        std::string left = flag.name + (flag.valueName.empty() ? "" : " " + flag.valueName);
        // width is the maximum of these same lengths, so the subtraction cannot wrap. At width 31,
        // "--size WxH" (10) is followed by 23 spaces and the longest flag by 2.
        help += "  " + left + std::string(width - left.size() + 2, ' ') + flag.help + "\n";
    }
    return help;
}

}  // namespace ve
