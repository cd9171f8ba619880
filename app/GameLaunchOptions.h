#pragma once
#include <optional>
#include <string>

/// The game's own start options from the command line, read by the screens that act on them.
struct GameLaunchOptions {
    /// Start straight into the game scene of this level (1 to 100).
    std::optional<int> level;
    /// Let the built-in player play.
    bool autoplay = false;
    /// Write everything from outside that changes the run into this replay file.
    std::string recordPath;
    /// Play this replay file back instead of taking the player's input.
    std::string replayPath;
    /// Play a replay made by another version of the game all the same.
    bool replayAnyVersion = false;
    /// Play every level with the built-in player and write the balance report into this folder.
    std::string balanceDir;
    /// Seeds a level for the balance report.
    int balanceSeeds = 3;
    /// Print the game's version and exit.
    bool version = false;
    /// Print the manual page (troff) and exit; the build installs it as velmora.6.
    bool manualPage = false;
    /// Extra enemies that join every level at its start, for measurements under load.
    int stress = 0;

    /// The options of this run (defaults until main sets them).
    bool operator==(const GameLaunchOptions&) const = default;
    static const GameLaunchOptions& get();
    static void set(const GameLaunchOptions& options);
};
