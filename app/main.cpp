// velmora: the game on a desktop (windowed) or headless.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "engine/AppName.h"
#include "gameplay/AutoPlayer.h"
#include "host/Host.h"
#include "host/desktop/DesktopHost.h"
#include "host/recording/RecordingHost.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    ve::setAppName(GAME_NAME);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::printf("%s\n", commandLineUsage().c_str());
        return 0;
    }
    CommandLine commandLine;
    std::string error;
    if (!parseCommandLine(arguments, commandLine, error)) {
        std::fprintf(stderr, "%s: %s\n%s\n", GAME_NAME, error.c_str(), commandLineUsage().c_str());
        return 2;
    }
    if (commandLine.game.version) {
        std::printf("%s %s\n", GAME_NAME, VELMORA_VERSION);
        return 0;
    }
    GameLaunchOptions::set(commandLine.game);
    // Headless runs have nobody to show ads or dialogs to: their host only records.
    if (commandLine.launch.headless) {
        Host::setCurrent(std::make_unique<RecordingHost>());
    } else {
        // VELMORA_NO_VIDEO=1 plays a desktop where no rewarded video is ever available.
        DesktopHostDef def;
        const char* noVideo = std::getenv("VELMORA_NO_VIDEO");
        def.videoAvailable = !(noVideo && std::string(noVideo) == "1");
        Host::setCurrent(std::make_unique<DesktopHost>(def));
    }
    AppDelegate app;
    int code = app.run(commandLine.launch);
    if (code == 0 && AutoPlayer::getIsStartFailed()) code = 1;
    AppDelegate::saveRunningLevel();
    // The host goes while the engine it draws on is still there; then the engine, so nothing is
    // left behind at exit.
    Host::setCurrent(nullptr);
    app.shutDown();
    return code;
}
