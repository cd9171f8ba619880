// One whole first session: launch, daily gift, level select, the tutorial, the first level played by
// the built-in player, the level-complete screen and the next level's loading.
#include <algorithm>
#include <functional>

#include "ScreensFixture.h"
#include "app/AppDelegate.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "data/GameTables.h"
#include "engine/files/FileDelivery.h"
#include "engine/ui/Button.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameScene.h"
#include "screens/CompleteLevelScene.h"
#include "screens/DailyGiftScene.h"
#include "engine/render/TextureCache.h"
#include "screens/LevelLoadingScene.h"
#include "screens/SelectLevelScene.h"
#include "screens/TutorialScene.h"

TEST_F(ScreensTest, AFirstSessionFromLaunchToTheSecondLevel) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    step();

    ASSERT_GT(stepUntil([this] { return screen<DailyGiftScene>() != nullptr; }), 0);
    ASSERT_GT(stepUntil([this] { return screen<SelectLevelScene>() != nullptr; }, 60 * 10), 0);
    // A new player: only level 1 is open and the first play goes through the tutorial.
    EXPECT_EQ(UserModel::getInstance()->getMaxOpenLv(), 1);
    EXPECT_TRUE(UserModel::getInstance()->getIsFirstOpen());

    SelectLevelScene* select = screen<SelectLevelScene>();
    ve::Node* levelOne = nullptr;
    std::function<void(ve::Node*)> find = [&](ve::Node* node) {
        for (ve::Node* child : node->getChildren()) {
            if (child->getName() == "level_elements" && !levelOne) levelOne = child;
            find(child);
        }
    };
    find(select);
    tapNode(levelOne);
    ASSERT_GT(stepUntil([this] { return screen<TutorialScene>() != nullptr; }), 0);

    // The tutorial: wait for each step and do what it asks.
    TutorialScene* tutorial = screen<TutorialScene>();
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 1; }, 60 * 20), 0);
    tutorial->onGestureSwipe(SINGLE_TOUCH);
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 2; }, 60 * 3), 0);
    ve::Node* basic = nullptr;
    for (ve::Node* child : tutorial->getChildren())
        if (child->getLocalZOrder() == 101) basic = child;
    tapNode(basic);
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 3; }, 60 * 3), 0);
    step(50);
    tutorial->onWeaponFire(nullptr);
    ASSERT_GT(stepUntil([this] { return screen<GameScene>() != nullptr; }, 60 * 10), 0);

    // The first level, played by the built-in player; the test watches the hand-over itself.
    // Its loading screen decoded every picture it can show: none is decoded from here on.
    const std::size_t decodedAtStart = harness_->director()->getTextureCache()->getDecodeCount();
    GameScene* game = screen<GameScene>();
    AutoPlayer::attach(game);
    bool won = false, handedOver = false;
    GameScene::setHandOverObserver([&](GameScene&, bool result) {
        handedOver = true;
        won = result;
    });
    ASSERT_GT(stepUntil([&] { return handedOver; }, 60 * 180), 0);
    GameScene::setHandOverObserver(nullptr);
    ASSERT_TRUE(won) << "the built-in player lost level 1";
    ASSERT_GT(stepUntil([this] { return screen<CompleteLevelScene>() != nullptr; }, 60 * 5), 0);
    EXPECT_EQ(LevelModel::getInstance()->getLevel(), 2);
    EXPECT_GE(UserModel::getInstance()->getMaxOpenLv(), 2);
    step(5);
    EXPECT_EQ(harness_->director()->getTextureCache()->getDecodeCount(), decodedAtStart);

    // Next level: its loading screen, then its game.
    clearHost();
    ve::Node* next = nullptr;
    std::function<void(ve::Node*)> findNext = [&](ve::Node* node) {
        for (ve::Node* child : node->getChildren()) {
            auto* button = dynamic_cast<ve::ui::Button*>(child);
            if (button && button->getAnchorPoint() == ve::Vec2(0, 0) && !next) next = child;
            findNext(child);
        }
    };
    findNext(screen<CompleteLevelScene>());
    tapNode(next);
    step();
    EXPECT_NE(screen<LevelLoadingScene>(), nullptr);
    const std::vector<std::string> sent = events();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "Next_Level_To_2"), sent.end());
    ASSERT_GT(stepUntil([this] { return screen<GameScene>() != nullptr; }), 0);
}

TEST_F(ScreensTest, ALevelsLoadingScreenWaitsForPicturesStillOnTheirWay) {
    // As in a browser page: the boss's pictures and the player's are fetched when a level needs them.
    std::vector<std::string> coming = ENEMY_TEXTURE_FILES[12];
    coming.push_back("Run_001.png");
    std::vector<std::vector<std::string>> asked;
    std::vector<std::function<void()>> pending;
    ve::FileDelivery::getInstance().setFetcher(
        [&](const std::vector<std::string>& names, std::function<void()> done) {
            asked.push_back(names);
            pending.push_back(std::move(done));
        },
        coming);
    UserModel::getInstance()->setIsFirstOpen(false);
    LevelModel::getInstance()->setLevel(12);
    harness_->runScene(LevelLoadingScene::createScene({12, 0}));
    EXPECT_EQ(stepUntil([this] { return screen<GameScene>() != nullptr; }, 120), -1);
    EXPECT_NE(screen<LevelLoadingScene>(), nullptr) << "waits on its loading screen";
    ASSERT_EQ(asked.size(), 1u);
    for (const std::string& name : coming)
        EXPECT_NE(std::find(asked[0].begin(), asked[0].end(), name), asked[0].end()) << name << " is asked for";
    pending[0]();
    EXPECT_GT(stepUntil([this] { return screen<GameScene>() != nullptr; }), 0) << "and plays once they are here";
    ve::FileDelivery::getInstance().reset();
}
