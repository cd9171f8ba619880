#pragma once
// The command line of the velmora executable.
#include <string>
#include <vector>

#include "app/GameLaunchOptions.h"
#include "engine/base/LaunchOptions.h"

/// The game's name: the executable, the player's data folder and the start of its messages; given
/// to the engine at start-up (ve::setAppName).
inline constexpr const char* GAME_NAME = "velmora";

/// The game's version ("0.1"): printed by --version and written into replay files.
inline constexpr const char* GAME_VERSION = VELMORA_VERSION;

/// The engine's launch options and the game's own, read from one command line.
struct CommandLine {
    ve::LaunchOptions launch;
    GameLaunchOptions game;
};

/// Reads the arguments after the program name: the engine's flags, then the game's own. False,
/// with a one-line reason, for an unknown flag, a missing or malformed value, or a level outside
/// 1 to 100.
bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine& out, std::string& error);
/// "usage: velmora [--headless] ...".
std::string commandLineUsage();
/// What --help prints: the usage line and a line a flag.
std::string commandLineHelp();
/// Every flag, the engine's and the game's, as --help lists them.
std::vector<ve::LaunchFlagText> commandLineFlagTexts();
