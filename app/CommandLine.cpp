/*
 * Turns the program's arguments into engine and game options, and builds the usage text from the
 * same flag rows, so the two cannot drift apart. Each row made by gameFlags() is tied to a field
 * of the GameLaunchOptions passed in, which must therefore outlive the rows.
 */
#include "app/CommandLine.h"

#include "data/GameTables.h"

namespace {

/// The game's own flags, after the engine's, in usage order. A new flag is a field of
/// GameLaunchOptions and a row here.
std::vector<ve::LaunchFlag> gameFlags(GameLaunchOptions& game) {
    return {
        ve::numberFlag("--level", 1, LEVEL_COUNT, game.level, "(1 to " + std::to_string(LEVEL_COUNT) + ")"),
        ve::switchFlag("--autoplay", game.autoplay),
        ve::textFlag("--record", "FILE", game.recordPath),
        ve::textFlag("--replay", "FILE", game.replayPath),
        ve::switchFlag("--replay-any-version", game.replayAnyVersion),
        ve::textFlag("--balance", "DIR", game.balanceDir),
        ve::numberFlag("--seeds", 1, 1000, game.balanceSeeds, "(1 to 1000)"),
        ve::switchFlag("--version", game.version),
        ve::numberFlag("--stress", 1, 10000, game.stress, "(1 to 10000)"),
    };
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine& out, std::string& error) {
    // The arguments come without the program name, so GAME_NAME takes slot 0: "--level 5" makes
    // three entries. The pointers refer to the caller's strings, which stay alive for the whole
    // call.
    std::vector<const char*> argv{GAME_NAME};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    // Parsing fills a local copy, so out keeps its old contents when a flag is rejected.
    CommandLine parsed;
    if (!ve::parseLaunchOptions(static_cast<int>(argv.size()), argv.data(), parsed.launch, error,
                                gameFlags(parsed.game))) {
        return false;
    }
    out = parsed;
    return true;
}

std::string commandLineUsage() {
    GameLaunchOptions unused;
    return ve::launchUsage(GAME_NAME, gameFlags(unused));
}
