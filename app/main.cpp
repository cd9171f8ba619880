// velmora: the game on a desktop (windowed) or headless.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/GameManual.h"
#include "app/balance/BalanceReport.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplaySetup.h"
#include "engine/base/AppName.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/loop/Director.h"
#include "engine/render/TextureCache.h"
#include "gameplay/AutoPlayer.h"
#include "host/Host.h"

namespace {
int fail(const std::string& message, int code) {
    std::fprintf(stderr, "%s: %s\n", GAME_NAME, message.c_str());
    return code;
}

int balance(const CommandLine& commandLine, const char* program) {
    BalanceReportDef def;
    def.dir = commandLine.game.balanceDir;
    def.seeds = commandLine.game.balanceSeeds;
    def.executable = program;
    def.assetsDir = commandLine.launch.assetsDir;
    return runBalanceReport(def);
}
}  // namespace

int main(int argc, char** argv) {
    ve::setAppName(GAME_NAME);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::printf("%s", commandLineHelp().c_str());
        return 0;
    }
    CommandLine commandLine;
    std::string error;
    if (!parseCommandLine(arguments, commandLine, error)) return fail(error + "\n" + commandLineUsage(), 2);
    if (commandLine.game.manualPage) {
        std::printf("%s", gameManualPage().c_str());
        return 0;
    }
    if (commandLine.game.version) {
        std::printf("%s %s\n", GAME_NAME, GAME_VERSION);
        return 0;
    }
    if (!commandLine.game.balanceDir.empty()) return balance(commandLine, "/proc/self/exe");

    std::string hostKind = hostKindFor(commandLine.launch);
    ReplayPlayer player;
    const bool replaying = !commandLine.game.replayPath.empty();
    if (replaying) {
        if (!player.load(commandLine.game.replayPath, error) ||
            !applyReplay(player.getLog(), player.getFrameCount(), commandLine.game.replayAnyVersion, commandLine, error)) {
            return fail(error, 2);
        }
        hostKind = player.getLog().host;
    }
    ReplayRecorder recorder;
    const bool recording = !commandLine.game.recordPath.empty();
    if (recording && !recorder.open(commandLine.game.recordPath, recordingHeader(commandLine, hostKind), error)) {
        return fail(error, 2);
    }
    GameLaunchOptions::set(commandLine.game);
    Host::setCurrent(makeHost(hostKind));
    AppDelegate app;
    if (replaying || recording) {
        // Pictures then arrive on the same frame in every run, windowed or headless.
        ve::Director::getInstance()->getTextureCache()->setDeliverInNextFrame(true);
    }
    if (replaying) player.attach(app);
    if (recording) recorder.attach(app);
    int code = app.run(commandLine.launch);
    if (code == 0 && AutoPlayer::getIsStartFailed()) code = 1;
    AppDelegate::saveRunningLevel();
    // The player and the recorder were made before the application and would outlive it: they let go now.
    player.detach();
    recorder.finish();
    // The host goes while the engine it draws on is still there; then the engine, so nothing is
    // left behind at exit.
    Host::setCurrent(nullptr);
    ve::ui::FocusNavigator::getInstance().uninstall();
    app.shutDown();
    return code;
}
