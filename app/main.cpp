// velmora: the game on a desktop (windowed) or headless.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/WindowMemory.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/balance/BalanceReport.h"
#include "app/crash/CrashNotice.h"
#include "app/replay/FlightRecorder.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplaySetup.h"
#include "engine/base/AppName.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/loop/Director.h"
#include "engine/render/TextureCache.h"
#include "gameplay/AutoPlayer.h"
#include "host/Host.h"
#include "screens/PictureFailures.h"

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
/// The data folder (the one --data-dir names, if any), ending with '/'.
std::string dataFolder(const ve::LaunchOptions& launch) {
    ve::FileUtils& files = ve::FileUtils::getInstance();
    if (!launch.dataDir.empty()) files.setWritablePath(launch.dataDir);
    return files.getWritablePath();
}

void saveBugReport(FlightRecorder& flight) {
    const std::string folder = flight.saveBugReport();
    if (folder.empty()) {
        ve::engineLog("bug report: cannot be written in %s", ve::FileUtils::getInstance().getWritablePath().c_str());
        Host::current().showNote("Report not saved");
        return;
    }
    ve::engineLog("bug report: saved in %s", folder.c_str());
    Host::current().showNote("Report saved");
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (int code = beginGame(std::vector<std::string>(argv + 1, argv + argc), GameStartDef{}, commandLine); code >= 0)
        return code;
    std::string error;
    if (!commandLine.game.balanceDir.empty()) return balance(commandLine, "/proc/self/exe");

    std::string hostKind = hostKindFor(commandLine.launch);
    ReplayPlayer player;
    const bool replaying = !commandLine.game.replayPath.empty();
    if (replaying) {
        if (!player.load(commandLine.game.replayPath, error) ||
            !applyReplay(player.getLog(), commandLine.game.replayAnyVersion, commandLine, error)) {
            return fail(error, 2);
        }
        hostKind = player.getLog().host;
    }
    ReplayRecorder recorder;
    FlightRecorder flight;
    const bool recording = !commandLine.game.recordPath.empty();
    // Every run in a window keeps its replay for a report; a headless one only when it records.
    const bool flying = !replaying && (recording || !commandLine.launch.headless);
    // The last run's crash is told before this run can crash and report anew.
    if (!replaying) postCrashNoticeOnce(dataFolder(commandLine.launch));
    if (flying) flight.start(recorder, dataFolder(commandLine.launch));
    const ReplayLog header = recording || flying ? recordingHeader(commandLine, hostKind, recording) : ReplayLog();
    if (recording && !recorder.open(commandLine.game.recordPath, header, error)) return fail(error, 2);
    if (flying && !recording) recorder.start(header);
    installGame(commandLine, makeHost(hostKind));
    AppDelegate app;
    if (replaying || recorder.isRecording()) {
        // Pictures then arrive on the same frame in every run, windowed or headless.
        ve::Director::getInstance()->getTextureCache()->setDeliverInNextFrame(true);
    }
    if (replaying) {
        player.attach(app);
        // The recorded run's length in ticks, unless --frames asks for another (in steps).
        if (!commandLine.launch.frames) app.setTickLimit(player.getFrameCount());
    }
    if (recorder.isRecording()) recorder.attach(app);
    if (flying) {
        flight.attach();
        app.setBugReportHandler([&flight] { saveBugReport(flight); });
    }
    int code = app.run(commandLine.launch);
    if (code == 0 && AutoPlayer::getIsStartFailed()) code = 1;
    if (code == 0 && PictureFailures::getInstance().hasStoppedTheRun()) code = 1;
    AppDelegate::saveRunningLevel();
    // Only a window the player sized and placed is remembered, not one a flag or a replay gave.
    if (!commandLine.launch.sizeGiven && !recording) storeWindowState(ve::Director::getInstance()->getRenderView());
    // The player and the recorder were made before the application and would outlive it: they let go now.
    player.detach();
    recorder.finish();
    flight.stop();
    // The host goes while the engine it draws on is still there; then the engine, so nothing is
    // left behind at exit.
    Host::setCurrent(nullptr);
    ve::ui::FocusNavigator::getInstance().uninstall();
    app.shutDown();
    return code;
}
