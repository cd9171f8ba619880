#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "data/AssetFolders.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "harness/Harness.h"
#include "screens/LoadingScene.h"

namespace {

TEST(AppDelegate, ContentScaleMakesArtCoverTheSameWidth) {
    struct Case {
        float width, scale;
    };
    for (Case c : {Case{1280, 1.5f}, Case{1920, 1.0f}, Case{3840, 0.5f}}) {
        Harness harness(ve::Size(c.width, 720));
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_FLOAT_EQ(harness.director()->getContentScaleFactor(), c.scale) << c.width;
    }
}

TEST(AppDelegate, StartUpConfiguresTheEngineAndRunsTheLoadingScreen) {
    Harness harness(ve::Size(1280, 720));
    ve::Director* director = harness.director();
    ve::RenderView* view = director->getRenderView();
    director->setDisplayStats(true);
    director->setAnimationInterval(0.5);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    harness.step();

    EXPECT_EQ(director->getRenderView(), view) << "an existing view is reused";
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    const auto& folders = ve::FileUtils::getInstance().getSearchResolutionsOrder();
    EXPECT_EQ(folders, assetSubFolders());
    ASSERT_EQ(folders.size(), 58u);
    EXPECT_EQ(folders.front(), "image");
    EXPECT_EQ(folders[24], "image/enemy/Shiledman/Death");
    EXPECT_EQ(folders.back(), "body");
    ve::Scene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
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

TEST(LoadingScene, DoubleBackKeyEndsTheApplication) {
    Harness harness;
    harness.runScene(LoadingScene::createScene());
    harness.step();
    harness.releaseBack();
    EXPECT_FALSE(harness.director()->isEnded());
    harness.releaseBack();
    harness.step();
    EXPECT_TRUE(harness.director()->isEnded());
}

}  // namespace
