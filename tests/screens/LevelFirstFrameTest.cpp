// A level reached through its loading screen is drawn once unseen behind it, so the level's first
// frame makes no copies of its pictures, in a window of the game's shape and in portrait.
#include "ScreensFixture.h"
#include "data/LevelModel.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/Renderer.h"
#include "gameplay/GameScene.h"
#include "screens/LevelLoadingScene.h"

TEST_F(ScreensTest, ALevelBehindItsLoadingScreenMakesNoCopiesInItsFirstFrame) {
    for (ve::Size window : {ve::Size(960, 540), ve::Size(540, 960)}) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        startAt(window);
        ve::Renderer* renderer = harness_->renderer();
        ASSERT_NE(renderer, nullptr);
        harness_->director()->setPreparesScenes(true);  // as a window's run sets it
        LevelModel* model = LevelModel::getInstance();
        model->setLevel(31);
        harness_->runScene(LevelLoadingScene::createScene(model->getLevelEnemyTypes()));
        ASSERT_GT(stepUntil([this] { return screen<GameScene>() != nullptr; }), 0);
        const std::size_t copies = ve::PictureMemory::getInstance().copyCount();
        renderer->renderScene(*harness_->runningScene());
        EXPECT_EQ(ve::PictureMemory::getInstance().copyCount(), copies);
    }
}
