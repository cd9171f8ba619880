/*
 * Reads the command line and produces its usage, help and manual texts from a single flag table.
 * gameFlags() ties each row to a field of the options object it is given, so parsing fills that
 * object, while the text functions pass a throwaway one. Because they share the table, a new row
 * shows up in parsing and in all the texts at once.
 */
#include "app/CommandLine.h"

#include "data/GameTables.h"

namespace {

/// The game's own flags, after the engine's, in usage order. A new flag is a field of
/// GameLaunchOptions and a row here.
std::vector<ve::LaunchFlag> gameFlags(GameLaunchOptions& game) {
    // The rows refer to the fields of game, so that object must outlive the use of the table. The
    // default of 3 in the --seeds help is written out here and set in
    // GameLaunchOptions::balanceSeeds; change both together.
    return {
        ve::withHelp(
            ve::numberFlag("--level", 1, LEVEL_COUNT, game.level, "(1 to " + std::to_string(LEVEL_COUNT) + ")"),
            "start straight in level N (1 to " + std::to_string(LEVEL_COUNT) + "), skipping the menus"),
        ve::withHelp(ve::switchFlag("--autoplay", game.autoplay),
                     "a simple built-in player plays the level, prints its result and ends the run"),
        ve::withHelp(ve::textFlag("--record", "FILE", game.recordPath), "write a replay file of the run"),
        ve::withHelp(ve::textFlag("--replay", "FILE", game.replayPath),
                     "play a replay file back, headless or in a window; the player's own input is ignored"),
        ve::withHelp(ve::switchFlag("--replay-any-version", game.replayAnyVersion),
                     "play a replay made by another version all the same"),
        ve::withHelp(ve::textFlag("--balance", "DIR", game.balanceDir),
                     "play every level with the built-in player on all cores and write the balance report into DIR"),
        ve::withHelp(ve::numberFlag("--seeds", 1, 1000, game.balanceSeeds, "(1 to 1000)"),
                     "seeds a level for --balance (default 3)"),
        ve::withHelp(ve::switchFlag("--version", game.version), "print the version and exit"),
        ve::withHelp(ve::numberFlag("--stress", 1, 10000, game.stress, "(1 to 10000)"),
                     "N extra enemies of the level's kinds join every level at its start: the game under load"),
        ve::withHelp(ve::switchFlag("--manual-page", game.manualPage), "print this manual page (troff) and exit"),
    };
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine& out, std::string& error) {
    // The arguments come without a program name, so the game's name fills that first slot. The
    // pointers borrow from the strings in arguments and hold only while those stay unchanged.
    std::vector<const char*> argv{GAME_NAME};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    // Parsing goes into a local copy, so a bad argument leaves out as the caller had it.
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

std::string commandLineHelp() {
    GameLaunchOptions unused;
    return ve::launchHelp(GAME_NAME, gameFlags(unused));
}

std::vector<ve::LaunchFlagText> commandLineFlagTexts() {
    GameLaunchOptions unused;
    return ve::launchFlagTexts(gameFlags(unused));
}
