/*
 * Splits the start of a run in two: beginGame() answers or parses the command line, and
 * installGame() later publishes the options and the host to the rest of the game.
 */
#include "app/GameStart.h"

#include <cstdio>

#include "app/GameLaunchOptions.h"
#include "app/GameManual.h"
#include "engine/base/AppName.h"
#include "host/Host.h"

int beginGame(const std::vector<std::string>& arguments, const GameStartDef& def, CommandLine& commandLine) {
    ve::setAppName(GAME_NAME);
    // Help is answered here only as the sole argument; beside others it goes to the parser.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::printf("%s", commandLineHelp().c_str());
        return 0;
    }
    std::string error;
    if (!parseCommandLine(arguments, commandLine, error)) {
        std::fprintf(stderr, "%s: %s\n%s\n", GAME_NAME, error.c_str(), commandLineUsage().c_str());
        return 2;
    }
    // With both flags given, the manual page wins over the version.
    if (commandLine.game.manualPage) {
        std::printf("%s", gameManualPage().c_str());
        return 0;
    }
    if (commandLine.game.version) {
        std::printf("%s %s\n", GAME_NAME, GAME_VERSION);
        return 0;
    }
    if (def.platformOptions) def.platformOptions(commandLine);
    return -1;
}

void installGame(const CommandLine& commandLine, std::unique_ptr<Host> host) {
    GameLaunchOptions::set(commandLine.game);
    Host::setCurrent(std::move(host));
}
