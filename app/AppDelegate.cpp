#include "app/AppDelegate.h"

#include <algorithm>
#include <cmath>

#include "app/AssetPackCheck.h"
#include "app/GameLaunchOptions.h"
#include "app/NativeCallbacks.h"
#include "app/WindowMemory.h"
#include "data/AssetFolders.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusNavigator.h"
#include "gameplay/GameScene.h"
#include "gameplay/LevelLaunch.h"
#include "host/Host.h"
#include "screens/LoadingScene.h"
#include "screens/NoticeShower.h"
#include "screens/PictureFailures.h"
#include "util/GameLog.h"
#include "util/UiKit.h"

namespace {

/// Buffer bits the render view is asked for.
struct RenderViewAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24;
    int stencil = 8;
};

constexpr double FRAME_INTERVAL = 1.0 / 60;
/// The game's icon, shown by the window (the desktop entry names the same drawing).
constexpr const char* APP_ICON_PICTURE = "velmora_icon.png";

}  // namespace

void AppDelegate::initRenderViewAttributes() {
    // The engine's views choose their own buffers; the request is recorded for developers.
    RenderViewAttributes attributes;
    ve::engineLog("render view attributes: rgba %d/%d/%d/%d depth %d stencil %d", attributes.red, attributes.green,
                  attributes.blue, attributes.alpha, attributes.depth, attributes.stencil);
}

ve::Size AppDelegate::designSizeFor(const ve::Size& window) {
    if (window.width <= 0 || window.height <= 0) return window;
    const float aspect = window.width / window.height;
    if (aspect < NARROWEST_ASPECT) return ve::Size(window.width, std::round(window.width / NARROWEST_ASPECT));
    if (aspect > WIDEST_ASPECT) return ve::Size(std::round(window.height * WIDEST_ASPECT), window.height);
    return window;
}

float AppDelegate::contentScaleFor(const ve::Size& visible) {
    if (visible.width <= 0 || visible.height <= 0) return 1.0f;
    const float referenceAspect = ART_REFERENCE_WIDTH / ART_REFERENCE_HEIGHT;
    return ART_REFERENCE_WIDTH / std::min(visible.width, visible.height * referenceAspect);
}

bool AppDelegate::applicationDidFinishLaunching() {
    ve::Director* director = ve::Director::getInstance();
    if (!director->getRenderView()) director->setRenderView(ve::RenderView::create("Velmora"));
    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_INTERVAL);
    ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
    // Without its pictures and fonts the game would show black screens: better to say what is missing.
    if (!AssetPackCheck::run()) return false;
    ve::RenderView* view = director->getRenderView();
    if (!view->isOffscreen()) view->setIcon(ve::FileUtils::getInstance().fullPathForFilename(APP_ICON_PICTURE));
    // Before the game takes its shape from the window's size.
    const GameLaunchOptions& launch = GameLaunchOptions::get();
    rememberWindow(view, !getLaunchOptions().sizeGiven && launch.recordPath.empty() && launch.replayPath.empty());
    view->setDesignSize(designSizeFor(view->getFrameSize()));
    director->setContentScaleFactor(contentScaleFor(director->getVisibleSize()));
    // The renderer before the first scene: a level launched directly decodes its pictures now, and
    // they are readied for the window as they arrive, as behind the level's loading screen.
    ensureRenderer();

    NativeCallbacks::getInstance().install();
    // Arrows, Tab and a controller's d-pad move a focus over every screen's buttons.
    ve::ui::FocusNavigator::getInstance().install();
    uikit::installFocusLook();
    // A picture the game cannot be played without stops the run with a message, never a frozen screen.
    PictureFailures::getInstance().install();
    // What the player must be told (a disk that filled up, a store set aside) shows on any screen.
    NoticeShower::getInstance().install();
    Host::current().start();
    // --level N goes straight into that level's game scene (--autoplay lets the built-in player play).
    const GameLaunchOptions& game = launch;
    EnemyWaves::setStressEnemyCount(game.stress);
    director->runWithScene(game.level ? createLevelLaunchScene(*game.level, game.autoplay)
                                      : LoadingScene::createScene());
    if (game.autoplay && !game.level) {
        menuAutoPlayer_ = std::make_unique<MenuAutoPlayer>();
        menuAutoPlayer_->start();
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    logEnter("virtual void AppDelegate::applicationDidEnterBackground()");
    pauseRunningLevel();
    ve::Director::getInstance()->stopAnimation();
}

void AppDelegate::pauseRunningLevel() {
    // A phone call or a switched window must not cost the player a life: a level in play pauses
    // with its pause pop-up, exactly as the pause button does. Other screens only stop the loop.
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    auto* game = scene ? dynamic_cast<GameScene*>(scene->getChildByName(GAME_SCENE_NAME)) : nullptr;
    if (!game) return;
    PauseFlow& flow = game->getFlow();
    if (!flow.getIsGameOver() && !flow.getIsPause()) flow.onPauseBtn();
}

void AppDelegate::saveRunningLevel() {
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    if (scene && dynamic_cast<GameScene*>(scene->getChildByName(GAME_SCENE_NAME)))
        UserModel::getInstance()->commitSetting();
}

void AppDelegate::applicationWillEnterForeground() {
    logEnter("virtual void AppDelegate::applicationWillEnterForeground()");
    ve::Director::getInstance()->startAnimation();
}
