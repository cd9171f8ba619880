#pragma once
#include <optional>

/// The game's own start options from the command line, read by the screens that act on them.
struct GameLaunchOptions {
    /// Start straight into the game scene of this level (1 to 100).
    std::optional<int> level;
    /// Let the built-in player play.
    bool autoplay = false;
    /// Print the game's version and exit.
    bool version = false;

    /// The options of this run (defaults until main sets them).
    static const GameLaunchOptions& get();
    static void set(const GameLaunchOptions& options);
};
