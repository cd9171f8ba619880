// The first level ever played goes through the tutorial, whose seven steps come in order.
#include "ScreensFixture.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/text/Label.h"
#include "gameplay/GameScene.h"
#include "screens/LevelLoadingScene.h"
#include "screens/TutorialScene.h"

namespace {
std::string caption(TutorialScene* tutorial) {
    for (ve::Node* child : tutorial->getChildren())
        if (auto* label = dynamic_cast<ve::Label*>(child)) return label->getString();
    return "";
}
}  // namespace

TEST_F(ScreensTest, FirstPlayGoesToTheTutorialAndClearsTheFlagLaterOnesToTheGame) {
    UserModel* user = UserModel::getInstance();
    user->setIsFirstOpen(true);
    harness_->runScene(LevelLoadingScene::createScene({0, 1}));
    ASSERT_GT(stepUntil([this] { return screen<TutorialScene>() != nullptr; }), 0);
    EXPECT_FALSE(user->getIsFirstOpen());
    EXPECT_TRUE(logged("------------------------ go to game scene"));

    harness_->runScene(LevelLoadingScene::createScene({0, 1}));
    ASSERT_GT(stepUntil([this] { return screen<GameScene>() != nullptr; }), 0);
}

TEST_F(ScreensTest, TutorialStepsComeInOrderThenTheGameStarts) {
    harness_->runScene(TutorialScene::createScene());
    step();
    auto* tutorial = screen<TutorialScene>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(caption(tutorial), "WELCOME");

    // A tap during the opening run does nothing.
    tutorial->onGestureSwipe(SINGLE_TOUCH);
    EXPECT_EQ(tutorial->getTaskIdx(), 0);
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 1; }, 60 * 20), 0);
    EXPECT_EQ(caption(tutorial), "TAP TO JUMP");
    EXPECT_TRUE(tutorial->getIsNinjaFinishRunning());

    // With no input the tutorial waits at step 1.
    step(60 * 3);
    EXPECT_EQ(tutorial->getTaskIdx(), 1);
    tutorial->onGestureSwipe(SINGLE_TOUCH);
    step(20);
    tutorial->onGestureSwipe(SINGLE_TOUCH);  // a second jump does not advance twice
    step(60);
    EXPECT_EQ(tutorial->getTaskIdx(), 2);
    EXPECT_EQ(caption(tutorial), "TAP THE BUTTON");
    step(60);
    EXPECT_EQ(tutorial->getTaskIdx(), 2);

    ve::Node* basic = nullptr;
    for (ve::Node* child : tutorial->getChildren())
        if (child->getLocalZOrder() == 101) basic = child;
    ASSERT_NE(basic, nullptr);
    tapNode(basic);
    step(61);
    EXPECT_EQ(tutorial->getTaskIdx(), 3);
    EXPECT_EQ(caption(tutorial), "TAP 3 TIMES");

    step(50);  // the weapon buttons slide in
    tutorial->onWeaponFire(nullptr);
    step(150);
    EXPECT_EQ(tutorial->getTaskIdx(), 4);
    EXPECT_EQ(caption(tutorial), "GOOD JOB!");
    ASSERT_GT(stepUntil([this] { return screen<GameScene>() != nullptr; }, 60 * 4), 0);
}

TEST_F(ScreensTest, TheTutorialTakesTheLevelsKeys) {
    harness_->runScene(TutorialScene::createScene());
    step();
    auto* tutorial = screen<TutorialScene>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 1; }, 60 * 20), 0);
    ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
    auto key = [&](ve::KeyCode code) {
        events->queueKeyPressed(code);
        events->queueKeyReleased(code);
    };
    key(ve::KeyCode::SPACE);  // jump
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 2; }, 120), 0);
    step(30);                 // the plain weapon button is there
    key(ve::KeyCode::KEY_F);
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 3; }, 120), 0);
    step(50);                 // the weapon buttons slide in
    key(ve::KeyCode::KEY_2);
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 4; }, 60 * 3), 0);
    EXPECT_TRUE(tutorial->getIsSuperWeaponComplete());
}
