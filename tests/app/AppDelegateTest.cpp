#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameLaunchOptions.h"
#include "data/GameTables.h"
#include "data/LevelModel.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"
#include "screens/LoadingScene.h"

namespace {

TEST(AppDelegate, EveryWindowGetsALandscapeLayoutAndArtSizedToIt) {
    // Art keeps its share of a 16:9 screen: of the width on narrower screens, of the height on
    // wider ones. Portrait and too-wide windows lay the game out in the nearest landscape shape.
    struct Case {
        ve::Size window, design;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 1.5f},
        {{1920, 1080}, {1920, 1080}, 1.0f},
        {{1440, 1080}, {1440, 1080}, 4.0f / 3},
        {{2560, 1080}, {2560, 1080}, 1.0f},
        {{3840, 1080}, {3840, 1080}, 1.0f},
        {{1600, 600}, {1600, 600}, 1.8f},
        {{1080, 1920}, {1080, 810}, 1920.0f / 1080},
        {{5000, 1000}, {3556, 1000}, 1.08f},
    };
    for (const Case& c : cases) {
        Harness harness(c.window);
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(harness.director()->getVisibleSize(), c.design) << c.window.width << "x" << c.window.height;
        EXPECT_NEAR(harness.director()->getContentScaleFactor(), c.scale, 1e-3)
            << c.window.width << "x" << c.window.height;
    }
}

TEST(AppDelegate, StartUpConfiguresTheEngineAndRunsTheLoadingScreen) {
    Harness harness(ve::Size(1280, 720));
    ve::Director* director = harness.director();
    ve::RenderView* view = director->getRenderView();
    // Both settings get values start-up must replace, so the checks below cannot pass on
    // leftovers.
    director->setDisplayStats(true);
    director->setAnimationInterval(0.5);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    harness.step();

    EXPECT_EQ(director->getRenderView(), view) << "an existing view is reused";
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    // The game names its files bare: after start-up each is found in its own folder of the pack.
    const std::vector<std::pair<std::string, std::string>> bareNames = {
        {"Run_000.png", "/image/ninja/Run_000.png"},
        {"Orange_Walk_00.png", "/image/enemy/orange/Orange_Walk_00.png"},
        {"coin_bg.png", "/image/ui/coin_bg.png"},
        {"Button_2.mp3", "/sound/button_sound/Button_2.mp3"},
    };
    for (const auto& [name, place] : bareNames) {
        const std::string path = ve::FileUtils::getInstance().fullPathForFilename(name);
        EXPECT_TRUE(path.ends_with(place)) << name << " found at " << path;
    }
    ve::Scene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    // Stops the test before front() is called on an empty list.
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LoadingScene*>(running->getChildren().front()), nullptr);
}

TEST(AppDelegate, BackgroundStopsTheFrameLoopUntilForeground) {
    Harness harness;
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.enterBackground();
    EXPECT_FALSE(harness.director()->isAnimating());
    app.enterForeground();
    EXPECT_TRUE(harness.director()->isAnimating());
}

TEST(AppDelegate, ALevelStartedStraightAwayHasEveryCopyMadeBeforeItsFirstFrame) {
    // Portrait at two pixels a point: the scenery fills the margins at a scale of its own, and
    // the window's scale differs from the one a renderer assumes before its first frame.
    Harness harness(ve::Size(540, 960));
    ve::Director* director = harness.director();
    director->getRenderView()->setPixelDensity(2);
    director->setPreparesScenes(true);  // as a window's run sets it
    GameLaunchOptions options;
    options.level = 1;
    GameLaunchOptions::set(options);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ve::Renderer* renderer = director->getRenderer();
    ASSERT_NE(renderer, nullptr) << "the renderer is there before the level decodes its pictures";
    // An enemy of the level, not yet in the scene: its copy was made as it arrived, at the window's scale.
    const int kind = LevelModel::getInstance()->getLevelEnemyTypes().front();
    ve::Texture2D* enemy = director->getTextureCache()->addImage(ENEMY_TEXTURE_FILES[kind].front());
    ASSERT_NE(enemy, nullptr);
    ve::Scene* level = director->getRunningScene();
    ASSERT_NE(level, nullptr);
    level->addChild(ve::Sprite::createWithTexture(enemy));
    const std::size_t copies = ve::PictureMemory::getInstance().copyCount();
    EXPECT_GT(copies, 0u);
    renderer->renderScene(*level);
    EXPECT_EQ(ve::PictureMemory::getInstance().copyCount(), copies);
}

TEST(LoadingScene, DoubleBackKeyEndsTheApplication) {
    Harness harness;
    harness.runScene(LoadingScene::createScene());
    harness.step();
    harness.releaseBack();
    // One release alone must not end the game; the second one does, seen after a further frame.
    EXPECT_FALSE(harness.director()->isEnded());
    harness.releaseBack();
    harness.step();
    EXPECT_TRUE(harness.director()->isEnded());
}

}  // namespace
