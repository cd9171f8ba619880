#include "app/replay/ReplaySetup.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "host/Host.h"
#include "data/GameSettings.h"
#include "data/UserModel.h"
#include "host/desktop/DesktopHost.h"
#include "host/recording/RecordingHost.h"
#include "screens/BuyCoinScene.h"
#include "screens/QuestionPopUp.h"

std::string hostKindFor(const ve::LaunchOptions& launch) {
    // Headless runs have nobody to show ads or dialogs to: their host only records.
    if (launch.headless) return "recording";
    const char* noVideo = std::getenv("VELMORA_NO_VIDEO");
    // Only the exact value "1" turns video off; unset, empty or "true" leaves it on.
    return noVideo && std::string(noVideo) == "1" ? "desktop-no-video" : "desktop";
}

std::unique_ptr<Host> makeHost(const std::string& kind) {
    if (kind != "desktop" && kind != "desktop-no-video") return std::make_unique<RecordingHost>();
    DesktopHostDef def;
    def.videoAvailable = kind == "desktop";
    // The store's packs by name, and its questions drawn by the game as its own pop-ups.
    for (const std::string& id : BuyCoinScene::getProductList())
        def.products.push_back({id, std::to_string(UserModel::coinsForProduct(id)) + " coins"});
    def.ask = QuestionPopUp::ask;
    // The player may keep the window still: the vibration still reaches the host, unshaken.
    def.shakeWanted = [] { return GameSettings::getInstance()->values().screenShake; };
    return std::make_unique<DesktopHost>(def);
}

ReplayLog recordingHeader(CommandLine& commandLine, const std::string& hostKind, bool pickSeed) {
    ve::LaunchOptions& launch = commandLine.launch;
    if (!launch.seed && pickSeed)
        launch.seed = static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(getpid());
    ReplayLog header;
    header.version = GAME_VERSION;
    header.seed = launch.seed.value_or(UNSEEDED);
    header.width = launch.width;
    header.height = launch.height;
    header.host = hostKind;
    header.level = commandLine.game.level;
    return header;
}

bool applyReplay(const ReplayLog& log, bool anyVersion, CommandLine& commandLine, std::string& error) {
    if (log.version != GAME_VERSION && !anyVersion) {
        error = "the replay was made by version " + log.version + " and this is version " + GAME_VERSION +
                "; --replay-any-version plays it all the same";
        return false;
    }
    ve::LaunchOptions& launch = commandLine.launch;
    launch.seed = log.seed;
    launch.width = log.width;
    launch.height = log.height;
    launch.sizeGiven = true;  // the recorded window, not a remembered one
    commandLine.game.level = log.level;
    // The replay gives the input; the built-in player would add its own.
    commandLine.game.autoplay = false;
    return true;
}
