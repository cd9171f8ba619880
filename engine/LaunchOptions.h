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
};

}  // namespace ve
