#pragma once
#include <optional>
#include <string>

namespace ve {

/// How the application runs, from the command line.
struct LaunchOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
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
    /// The game's own start options: go straight into this level, let the built-in player play.
    std::optional<int> level;
    bool autoplay = false;
};

/// Reads the command line (argv[0] is the program). False, with a one-line reason in error, for an
/// unknown flag, a missing or malformed value or a value out of range.
bool parseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out, std::string& error);
/// The usage line printed with a bad argument.
std::string launchUsage(const std::string& program);

}  // namespace ve
