// From the loading screen to the daily gift or level select, and the level select's pages.
#include <algorithm>
#include <climits>

#include "ScreensFixture.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/files/FileDelivery.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "data/LevelModel.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "screens/DailyGiftScene.h"
#include "screens/LevelLoadingScene.h"
#include "screens/LoadingScene.h"
#include "screens/SelectLevelScene.h"

namespace {

/// The level buttons shown on the board, as their level numbers, in order.
std::vector<int> shownLevels(SelectLevelScene* select) {
    std::vector<int> levels;
    ve::Node* board = nullptr;
    // The board is recognised by what it holds: it is the child of the screen with a
    // level_elements node directly below it, the name that the level buttons share.
    for (ve::Node* child : select->getChildren())
        if (child->getChildByName("level_elements")) board = child;
    if (!board) return levels;
    for (ve::Node* child : board->getChildren()) {
        if (child->getName() != "level_elements") continue;
        auto* button = dynamic_cast<ve::ui::Button*>(child);
        // std::stoi throws on a title that does not begin with a number, so each button of this
        // name needs its level as the title, locked ones included.
        if (button) levels.push_back(std::stoi(button->getTitleText()));
    }
    return levels;
}

// The eight consecutive levels of a full page, first included: page(93) is 93 to 100.
std::vector<int> page(int first) {
    std::vector<int> levels;
    for (int level = first; level < first + 8; ++level) levels.push_back(level);
    return levels;
}

}  // namespace

TEST_F(ScreensTest, FirstStartShowsTheDailyGiftSavesItAndEndsInLevelSelect) {
    UserModel::getInstance()->loadSetting();
    const int before = UserModel::getInstance()->getCoin();  // a new player's balance
    harness_->runScene(LoadingScene::createScene());
    ASSERT_GT(stepUntil([this] { return screen<DailyGiftScene>() != nullptr; }), 0);
    EXPECT_TRUE(logged("***** daily gift effect"));
    // Credited with the save that recorded today, before the chest opens.
    UserModel::getInstance()->setCoin(0);
    UserModel::getInstance()->loadSetting();
    EXPECT_EQ(UserModel::getInstance()->getCoin(), before + 500);
    ASSERT_GT(stepUntil([this] { return screen<SelectLevelScene>() != nullptr; }, 60 * 10), 0);
    UserModel::getInstance()->loadSetting();
    EXPECT_EQ(UserModel::getInstance()->getCoin(), before + 500) << "shown, not credited again";
}

// As in a browser page: level select's pictures are still on their way when the daily gift ends
// (or, the second start of a day, when the loading screen does); the screen before stays up.
TEST_F(ScreensTest, LevelSelectWaitsForItsPicturesStillOnTheirWay) {
    for (bool secondStart : {false, true}) {
        SCOPED_TRACE(secondStart ? "from the loading screen" : "from the daily gift");
        std::vector<std::function<void()>> pending;
        ve::FileDelivery::getInstance().setFetcher(
            [&](const std::vector<std::string>&, std::function<void()> done) { pending.push_back(std::move(done)); },
            {"image/ui/level_dot.png"});
        harness_->runScene(LoadingScene::createScene());
        EXPECT_EQ(stepUntil([this] { return screen<SelectLevelScene>() != nullptr; }, 60 * 10), -1);
        EXPECT_TRUE(screen<LoadingScene>() != nullptr || screen<DailyGiftScene>() != nullptr);
        EXPECT_EQ(screen<DailyGiftScene>() != nullptr, !secondStart);
        ASSERT_EQ(pending.size(), 1u);
        pending[0]();
        EXPECT_GT(stepUntil([this] { return screen<SelectLevelScene>() != nullptr; }), 0) << "shown once they are here";
        ve::FileDelivery::getInstance().reset();
    }
}

// The loading screen saved today's date before the chest credited the coins: an exit in the first
// seconds of the gift screen lost the day's gift. Whatever frame the game ends in, the next start
// finds the gift credited once, full health, and no second gift that day.
TEST_F(ScreensTest, TheDailyGiftIsCreditedOnceWhateverFrameTheGameEndsIn) {
    UserModel* user = UserModel::getInstance();
    user->setCoin(120);
    user->setPlayerBlood(10);
    ve::KeyValueStore::getInstance().setStringForKey(
        UserDataController::SAVE_KEY, UserDataController::getInstace()->writeUserData(user, "1", "1", "2000"));
    const auto nextStart = [] {
        UserModel model;
        UserDataController::getInstace()->loadUserLastGame(&model);
        return model;
    };
    harness_->runScene(LoadingScene::createScene());
    // An exit while the pictures load leaves the gift for the next start.
    EXPECT_TRUE(nextStart().getIsDailyGift());
    EXPECT_EQ(nextStart().getCoin(), 120);
    ASSERT_GT(stepUntil([this] { return screen<DailyGiftScene>() != nullptr; }), 0);
    for (int frame = 0; frame <= 3 * 60; ++frame) {
        UserModel after = nextStart();
        ASSERT_EQ(after.getCoin(), 620) << "an exit at frame " << frame;
        ASSERT_FALSE(after.getIsDailyGift()) << "an exit at frame " << frame;
        ASSERT_EQ(after.getPlayerBlood(), UserModel::MAX_PLAYER_BLOOD) << "an exit at frame " << frame;
        step();
    }
    // The double back press that the gift screen offers ends the game: the gift stays.
    harness_->pressBack();
    harness_->releaseBack();
    harness_->pressBack();
    harness_->releaseBack();
    step(2);
    EXPECT_TRUE(harness_->director()->isEnded());
    EXPECT_EQ(nextStart().getCoin(), 620);
    EXPECT_FALSE(nextStart().getIsDailyGift());
}

// The shower of coins used to end before the count: a player with 120 coins saw it stop near 495.
TEST_F(ScreensTest, TheDailyGiftCountEndsOnTheNewBalanceBeforeLevelSelect) {
    UserModel::getInstance()->setCoin(120);
    harness_->runScene(DailyGiftScene::createScene(UserModel::getInstance()->creditDailyGift()));
    step();
    DailyGiftScene* gift = screen<DailyGiftScene>();
    ASSERT_NE(gift, nullptr);
    // The balance label is the coin box's only label (the title is the screen's own child).
    ve::Label* count = nullptr;
    for (ve::Node* child : gift->getChildren())
        for (ve::Node* inner : child->getChildren())
            if (auto* label = dynamic_cast<ve::Label*>(inner)) count = label;
    ASSERT_NE(count, nullptr);
    std::string lastShown;
    const int frames = stepUntil(
        [&] {
            if (screen<DailyGiftScene>()) lastShown = count->getString();
            return screen<SelectLevelScene>() != nullptr;
        },
        60 * 15);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(lastShown, "620");
}

// A purse near the top wrapped into a negative balance (undefined behaviour) that was saved as 0.
TEST_F(ScreensTest, TheDailyGiftFillsANearlyFullPurseToTheTopAndNoFurther) {
    UserModel* user = UserModel::getInstance();
    user->setCoin(INT_MAX - 100);
    user->commitSetting();
    // Written after commitSetting, so that this record, with the nearly full purse and the old
    // last-played value, is the one the loading screen finds. The old value is what makes the gift
    // due.
    ve::KeyValueStore::getInstance().setStringForKey(
        UserDataController::SAVE_KEY,
        UserDataController::getInstace()->writeUserData(user, "1", "1", "2000"));  // last played long ago
    harness_->runScene(LoadingScene::createScene());
    ASSERT_GT(stepUntil([this] { return screen<DailyGiftScene>() != nullptr; }), 0);
    step(60 * 2 + 10);
    // INT_MAX - 100 + 500 would pass the largest int by 400, so the balance may grow by only 100.
    // The copy in memory is zeroed so that the check sees the saved balance.
    user->setCoin(0);
    user->loadSetting();
    EXPECT_EQ(user->getCoin(), INT_MAX);
}

TEST_F(ScreensTest, SecondStartTheSameDayGoesStraightToLevelSelect) {
    harness_->runScene(LoadingScene::createScene());
    ASSERT_GT(stepUntil([this] { return screen<DailyGiftScene>() != nullptr; }), 0);
    // A new launch: nothing in the texture cache yet.
    ve::Director::getInstance()->getTextureCache()->removeAllTextures();
    harness_->runScene(LoadingScene::createScene());
    ASSERT_GT(
        stepUntil([this] { return screen<SelectLevelScene>() != nullptr || screen<DailyGiftScene>() != nullptr; }), 0);
    EXPECT_NE(screen<SelectLevelScene>(), nullptr);
}

TEST_F(ScreensTest, PreloadListsHoldNinetyThreePicturesAndTwentySounds) {
    harness_->runScene(LoadingScene::createScene());
    step();
    auto* loading = screen<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(LoadingScene::preloadImages().size(), 93u);
    // The chest's 31 pictures end the list, at indices 62 to 92. Their names carry a fixed "000"
    // followed by the plain number, so 0 gives 0000 and 30 gives 00030, and the lengths differ.
    EXPECT_EQ(LoadingScene::preloadImages()[62], "BigChest_Disappear_0000.png");
    EXPECT_EQ(LoadingScene::preloadImages()[92], "BigChest_Disappear_00030.png");
    EXPECT_EQ(LoadingScene::preloadSounds().size(), 20u);
}

TEST_F(ScreensTest, LevelSelectPagesWrapAroundBothWays) {
    struct Case {
        int maxOpen;
        std::vector<int> swipes;  // -1 left (previous page), +1 right (next page)
        int expectedFirst;
    };
    // A swipe moves the first level by 8. From 1, left gives -7, which wraps to 93, and right from
    // there gives 101, which wraps to 1. With 100 levels open the page starts at 93, and left
    // gives 85. The case of 96 is put on page 89 below, so that right gives 97, which is pulled
    // back to 93.
    const Case cases[] = {
        {1, {}, 1}, {100, {}, 93}, {1, {-1}, 93}, {1, {-1, 1}, 1}, {96, {1}, 93}, {100, {-1}, 85}, {1, {1, 1}, 17},
    };
    for (const Case& c : cases) {
        UserModel::getInstance()->setMaxOpenLv(c.maxOpen);
        harness_->runScene(SelectLevelScene::createScene());
        step(2);
        auto* select = screen<SelectLevelScene>();
        ASSERT_NE(select, nullptr);
        if (c.maxOpen == 96) {
            select->updateLevels(89);
        }
        for (int swipe : c.swipes) select->onGestureSwipe(swipe < 0 ? SWIPE_LEFT : SWIPE_RIGHT);
        EXPECT_EQ(select->getCurrentFirstLv(), c.expectedFirst) << "max open " << c.maxOpen;
        EXPECT_EQ(shownLevels(select), page(c.expectedFirst));
    }
}

TEST_F(ScreensTest, NormalisingTheFirstLevel) {
    // Of the low values, -7 is one page before 1 and wraps to the end, while 0 and -3 fall back to
    // 1. Of the high ones, 101 is one page after 93 and wraps to the start, while 97 becomes 93,
    // so that the last page still holds eight levels, 93 to 100.
    const int cases[][2] = {{-7, 93}, {0, 1}, {-3, 1}, {101, 1}, {97, 93}, {93, 93}, {9, 9}};
    for (const auto& c : cases) EXPECT_EQ(SelectLevelScene::normaliseFirstLevel(c[0]), c[1]) << c[0];
}

TEST_F(ScreensTest, ALockedLevelDoesNothingAndAnOpenOneStartsLoading) {
    UserModel::getInstance()->setMaxOpenLv(2);
    UserModel::getInstance()->updateStarForLevel(1, 2);
    harness_->runScene(SelectLevelScene::createScene());
    step(2);
    auto* select = screen<SelectLevelScene>();
    ASSERT_NE(select, nullptr);
    ve::Node* board = nullptr;
    for (ve::Node* child : select->getChildren())
        if (child->getChildByName("level_elements")) board = child;
    ASSERT_NE(board, nullptr);
    std::vector<ve::Node*> buttons;
    for (ve::Node* child : board->getChildren())
        if (child->getName() == "level_elements") buttons.push_back(child);
    // A full page is needed before indexing: it starts at level 1 here, so buttons[i] is level i +
    // 1.
    ASSERT_EQ(buttons.size(), 8u);

    clearHost();
    tapNode(buttons[2]);  // level 3 is locked
    step();
    EXPECT_EQ(screen<SelectLevelScene>(), select);
    EXPECT_TRUE(events().empty());

    tapNode(buttons[0]);
    step();
    EXPECT_NE(screen<LevelLoadingScene>(), nullptr);
    EXPECT_EQ(events(), (std::vector<std::string>{"Select_Level_1", "Select_Level_From_Menu"}));
}

TEST_F(ScreensTest, LevelSelectTurnsPagesByKeyAndStartsTheFocusedLevel) {
    ve::ui::FocusNavigator& focus = ve::ui::FocusNavigator::getInstance();
    focus.install();
    UserModel::getInstance()->setMaxOpenLv(12);
    harness_->runScene(SelectLevelScene::createScene());
    step(2);
    auto* select = screen<SelectLevelScene>();
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->getCurrentFirstLv(), 5);
    ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
    auto key = [&](ve::KeyCode code) {
        events->queueKeyPressed(code);
        step();
        events->queueKeyReleased(code);
        step();
    };
    auto focusedLevel = [&focus] {
        auto* button = dynamic_cast<ve::ui::Button*>(focus.getFocused());
        return button ? button->getTitleText() : "";
    };
    key(ve::KeyCode::DOWN_ARROW);  // shows the focus on the first level
    key(ve::KeyCode::DOWN_ARROW);
    EXPECT_EQ(focusedLevel(), "6");
    const struct {
        ve::KeyCode key;
        int first;
    } pages[] = {{ve::KeyCode::RIGHT_ARROW, 13},
                 {ve::KeyCode::PAGE_UP, 5},
                 {ve::KeyCode::PAGE_DOWN, 13},
                 {ve::KeyCode::LEFT_ARROW, 5}};
    for (const auto& p : pages) {
        key(p.key);
        EXPECT_EQ(select->getCurrentFirstLv(), p.first);
        EXPECT_EQ(shownLevels(select), page(p.first));
    }
    EXPECT_EQ(focusedLevel(), "6") << "the focus keeps its place on the page";
    key(ve::KeyCode::ENTER);
    ASSERT_GT(stepUntil([this] { return screen<LevelLoadingScene>() != nullptr; }, 10), 0);
    EXPECT_EQ(LevelModel::getInstance()->getLevel(), 6);
}
