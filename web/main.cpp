// velmora in a browser page: the command line comes from the page's address (see page/platform.js),
// the desktop host runs without ads or videos, and the page can ask which screen is showing.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/replay/FlightRecorder.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplaySetup.h"
#include "engine/loop/Director.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameScene.h"
#include "data/GameTables.h"
#include "data/UserModel.h"
#include "host/Host.h"
#include "host/desktop/DesktopHost.h"
#include "screens/CompleteLevelScene.h"
#include "screens/DailyGiftScene.h"
#include "screens/GameOverScene.h"
#include "screens/LevelLoadingScene.h"
#include "screens/LoadingScene.h"
#include "screens/SelectLevelScene.h"
#include "screens/TutorialScene.h"

namespace {

/// The screens a page (and its tests) can tell apart, by the layer the running scene holds.
struct ScreenName {
    const char* name;
    bool (*is)(ve::Node*);
};

template <class T>
bool isA(ve::Node* node) {
    return dynamic_cast<T*>(node) != nullptr;
}

const ScreenName SCREENS[] = {
    {"loading", isA<LoadingScene>},
    {"select_level", isA<SelectLevelScene>},
    {"level_loading", isA<LevelLoadingScene>},
    {"game", isA<GameScene>},
    {"complete_level", isA<CompleteLevelScene>},
    {"game_over", isA<GameOverScene>},
    {"tutorial", isA<TutorialScene>},
    {"daily_gift", isA<DailyGiftScene>},
};

}  // namespace

extern "C" {

/// The name of the screen showing ("" between screens or for one without a name here).
EMSCRIPTEN_KEEPALIVE const char* velmora_screen() {
    ve::Director* director = ve::Director::getInstanceIfExists();
    ve::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) return "";
    for (ve::Node* child : scene->getChildren()) {
        for (const ScreenName& screen : SCREENS) {
            if (screen.is(child)) return screen.name;
        }
    }
    return "";
}

/// Chooses a level on level select as a tap on its tile would, locked or not (the page's tests load
/// any level this way); false when level select is not showing.
EMSCRIPTEN_KEEPALIVE int velmora_choose_level(int level) {
    ve::Director* director = ve::Director::getInstanceIfExists();
    ve::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene || level < 1 || level > LEVEL_COUNT) return 0;
    for (ve::Node* child : scene->getChildren()) {
        if (auto* select = dynamic_cast<SelectLevelScene*>(child)) {
            select->onLevelButton(level, true);
            return 1;
        }
    }
    return 0;
}

/// The player's coins (the page's tests see the profile through this).
EMSCRIPTEN_KEEPALIVE int velmora_coins() {
    return ve::Director::getInstanceIfExists() ? UserModel::getInstance()->getCoin() : -1;
}

/// Whether a level is in play and paused (its pause pop-up showing).
EMSCRIPTEN_KEEPALIVE int velmora_level_paused() {
    ve::Director* director = ve::Director::getInstanceIfExists();
    ve::Scene* scene = director ? director->getRunningScene() : nullptr;
    auto* game = scene ? dynamic_cast<GameScene*>(scene->getChildByName(GAME_SCENE_NAME)) : nullptr;
    return game && game->getFlow().getIsPause() ? 1 : 0;
}

/// The page is being hidden or closed: a level in play pauses and is saved now, while the page
/// still runs (a hidden page gets no more frames to do it in).
EMSCRIPTEN_KEEPALIVE void velmora_page_hidden() {
    ve::Application* app = ve::Application::getInstance();
    if (!app || !ve::Director::getInstanceIfExists()) return;
    app->enterBackground();
    AppDelegate::saveRunningLevel();
}

/// The page is showing again.
EMSCRIPTEN_KEEPALIVE void velmora_page_shown() {
    ve::Application* app = ve::Application::getInstance();
    if (app && ve::Director::getInstanceIfExists()) app->enterForeground();
}

}  // extern "C"

namespace {

/// The page writes the packs into /assets; it keeps the data in the folder its script loaded
/// from the browser's storage; a second window to probe GL would take the page's only canvas.
void pageOptions(CommandLine& commandLine) {
    if (commandLine.launch.assetsDir.empty()) commandLine.launch.assetsDir = "/assets";
    if (commandLine.launch.dataDir.empty()) commandLine.launch.dataDir = "/data";
    if (commandLine.launch.renderer == "auto") commandLine.launch.renderer = "opengl";
    commandLine.launch.headless = false;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (int code = beginGame(std::vector<std::string>(argv + 1, argv + argc), GameStartDef{pageOptions}, commandLine);
        code >= 0)
        return code;
    // The run keeps its replay as it goes, for the report the page offers when the game stops.
    static ReplayRecorder recorder;
    static FlightRecorder flight;
    flight.start(recorder, commandLine.launch.dataDir + "/");
    recorder.start(recordingHeader(commandLine, "desktop", false));
    EM_ASM(
        {
            Module.velmoraReplayPath = UTF8ToString($0);
            Module.velmoraVersion = UTF8ToString($1);
        },
        flight.getPath().c_str(), GAME_VERSION);
    // A page has no ads and no videos: nothing stands in for them.
    DesktopHostDef host;
    host.adsAndVideosOffered = false;
    installGame(commandLine, std::make_unique<DesktopHost>(host));
    // Lives as long as the page: the frame loop keeps running after main has handed over, so
    // coming back here means the game could not start (it has said why on its error output).
    static AppDelegate app;
    recorder.attach(app);
    flight.attach();
    const int result = app.run(commandLine.launch);
    EM_ASM({
        if (Module.velmoraStartFailed) Module.velmoraStartFailed();
    });
    return result;
}
