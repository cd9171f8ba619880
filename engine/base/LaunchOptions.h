#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ve {

/// How the application runs, from the command line.
struct LaunchOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    /// The size came from the command line (it wins over a remembered window).
    bool sizeGiven = false;
    /// Quit after this many frames (none: run until the app ends).
    std::optional<long> frames;
    /// Write the last frame as PNG here (with frames).
    std::string screenshotPath;
    std::string dataDir;
    std::string assetsDir;
    std::optional<unsigned> seed;
    bool verbose = false;
    /// "auto", "software" or "opengl".
    std::string renderer = "auto";
    /// The frame rate and frame time in a corner (F3 switches them in a window).
    bool showFps = false;
};

/// One command-line flag: the engine's own, or one the application adds to them.
struct LaunchFlag {
    /// "--name"; a value comes as the next argument or after '='.
    std::string name;
    /// The value's placeholder in the usage line ("N", "FILE"); empty for a switch, which takes none.
    std::string valueName;
    /// Takes the value ("" for a switch); false when the value is not acceptable.
    std::function<bool(const std::string& value)> set;
    /// Added to the error for a bad value, e.g. "(1 to 100)"; may be empty.
    std::string valueHint = {};
    /// What the flag does, one sentence for --help and the manual page.
    std::string help = {};
};

/// What --help and the manual page say of one flag.
struct LaunchFlagText {
    std::string name;
    std::string valueName;
    std::string help;
};

/// flag with its help text.
LaunchFlag withHelp(LaunchFlag flag, std::string help);

/// Reads the command line (argv[0] is the program): the engine's flags into out, then the
/// application's own flags (appFlags) through their setters. False, with a one-line reason in
/// error, for an unknown flag, a missing or malformed value or a value out of range.
bool parseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out, std::string& error,
                        const std::vector<LaunchFlag>& appFlags = {});
/// The usage line printed with a bad argument: the engine's flags, then appFlags.
std::string launchUsage(const std::string& program, const std::vector<LaunchFlag>& appFlags = {});
/// The engine's flags, then appFlags, as --help and the manual page list them.
std::vector<LaunchFlagText> launchFlagTexts(const std::vector<LaunchFlag>& appFlags = {});
/// What --help prints: the usage line, then one line a flag with what it does.
std::string launchHelp(const std::string& program, const std::vector<LaunchFlag>& appFlags = {});

/// A whole decimal number in [low, high], the entire text and nothing else (for flag setters).
bool parseWholeNumber(const std::string& text, long long low, long long high, long long& out);

/// A switch that sets field.
LaunchFlag switchFlag(const std::string& name, bool& field);
/// A flag whose value, any non-empty text, goes into field.
LaunchFlag textFlag(const std::string& name, const std::string& valueName, std::string& field);

template <typename T>
struct LaunchFieldValue {
    using type = T;
};
template <typename T>
struct LaunchFieldValue<std::optional<T>> {
    using type = T;
};

/// A flag whose value, a whole number in [low, high], goes into field (a number or an optional one).
template <typename Field>
LaunchFlag numberFlag(const std::string& name, long long low, long long high, Field& field,
                      const std::string& valueHint = "") {
    auto set = [&field, low, high](const std::string& value) {
        long long n = 0;
        if (!parseWholeNumber(value, low, high, n)) return false;
        field = static_cast<typename LaunchFieldValue<Field>::type>(n);
        return true;
    };
    return {name, "N", set, valueHint};
}

}  // namespace ve
