// Leaving the foreground during a level pauses it with the pause pop-up; elsewhere only the loop stops.
#include "ScreensFixture.h"
#include "app/AppDelegate.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/store/KeyValueStore.h"
#include "gameplay/GameScene.h"
#include "screens/PausePopUp.h"
#include "screens/ShopScene.h"

TEST_F(ScreensTest, GoingToTheBackgroundPausesALevelInPlayOnce) {
    EnemyWaves::setEnemyTypesSource([] { return std::vector<int>{0}; });
    harness_->runScene(GameScene::createScene());
    step(10);
    auto* game = dynamic_cast<GameScene*>(harness_->findByName(GAME_SCENE_NAME));
    ASSERT_NE(game, nullptr);
    AppDelegate::pauseRunningLevel();
    EXPECT_TRUE(game->getFlow().getIsPause());
    step(2);
    EXPECT_NE(harness_->findByName(PAUSE_LAYER_NAME), nullptr);
    // Already paused: a second trip to the background does not resume it.
    AppDelegate::pauseRunningLevel();
    EXPECT_TRUE(game->getFlow().getIsPause());
    EnemyWaves::setEnemyTypesSource(nullptr);
}

// Closing the window mid-level lost every coin picked up since the last save.
TEST_F(ScreensTest, ARunEndingDuringALevelSavesTheCoinsAndElsewhereSavesNothing) {
    UserModel* user = UserModel::getInstance();
    EnemyWaves::setEnemyTypesSource([] { return std::vector<int>{0}; });
    harness_->runScene(GameScene::createScene());
    step(10);
    const int saved = user->getCoin();
    user->addCoins(7);  // picked up in play
    AppDelegate::saveRunningLevel();
    user->setCoin(0);
    user->loadSetting();
    EXPECT_EQ(user->getCoin(), saved + 7);
    EnemyWaves::setEnemyTypesSource(nullptr);

    harness_->runScene(ShopScene::createScene());
    step(2);
    const std::string before = ve::KeyValueStore::getInstance().getStringForKey(UserDataController::SAVE_KEY);
    user->addCoins(5);
    AppDelegate::saveRunningLevel();
    EXPECT_EQ(ve::KeyValueStore::getInstance().getStringForKey(UserDataController::SAVE_KEY), before);
}

TEST_F(ScreensTest, GoingToTheBackgroundElsewhereChangesNothing) {
    harness_->runScene(ShopScene::createScene());
    step(2);
    AppDelegate::pauseRunningLevel();
    step(2);
    EXPECT_NE(screen<ShopScene>(), nullptr);
    EXPECT_EQ(harness_->findByName(PAUSE_LAYER_NAME), nullptr);
}
