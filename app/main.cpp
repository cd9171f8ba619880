// velmora: the game on a desktop (windowed) or headless.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "host/Host.h"
#include "host/desktop/DesktopHost.h"
#include "host/recording/RecordingHost.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLine commandLine;
    std::string error;
    if (!parseCommandLine(arguments, commandLine, error)) {
        std::fprintf(stderr, "velmora: %s\n%s\n", error.c_str(), commandLineUsage().c_str());
        return 2;
    }
    GameLaunchOptions::set(commandLine.game);
    // Headless runs have nobody to show ads or dialogs to: their host only records.
    if (commandLine.launch.headless) {
        Host::setCurrent(std::make_unique<RecordingHost>());
    } else {
        Host::setCurrent(std::make_unique<DesktopHost>());
    }
    AppDelegate app;
    return app.run(commandLine.launch);
}
