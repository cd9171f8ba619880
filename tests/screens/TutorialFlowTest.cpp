// The first level ever played goes through the tutorial, whose seven steps come in order.
#include "ScreensFixture.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/text/Label.h"
#include "gameplay/GameScene.h"
#include "screens/LevelLoadingScene.h"
#include "screens/BackAgainNote.h"
#include "screens/DailyGiftScene.h"

#include <algorithm>
#include "screens/TutorialScene.h"

namespace {
// The first label among the direct children is taken as the caption, so a label added to the
// tutorial ahead of it would break the tests that compare this text.
std::string caption(TutorialScene* tutorial) {
    for (ve::Node* child : tutorial->getChildren())
        if (auto* label = dynamic_cast<ve::Label*>(child)) return label->getString();
    return "";
}

/// The guiding hands on the screen that are shown.
int handsShown(TutorialScene* tutorial) {
    // Each comparison adds 0 or 1, so a hand that exists but is hidden is not counted.
    int shown = 0;
    for (ve::Node* child : tutorial->getChildren())
        shown += child->getName() == "ACTION_GUIDE_SPRITE" && child->isVisible();
    return shown;
}
}  // namespace

TEST_F(ScreensTest, FirstPlayGoesToTheTutorialAndClearsTheFlagLaterOnesToTheGame) {
    UserModel* user = UserModel::getInstance();
    // Set by hand, so that the route does not depend on what was saved before.
    user->setIsFirstOpen(true);
    harness_->runScene(LevelLoadingScene::createScene({0, 1}));
    ASSERT_GT(stepUntil([this] { return screen<TutorialScene>() != nullptr; }), 0);
    // The flag is already down when the tutorial comes up, not only once it has been played
    // through.
    EXPECT_FALSE(user->getIsFirstOpen());
    EXPECT_TRUE(logged("------------------------ go to game scene"));

    // The arguments are the same as before and only the flag differs, so it is the flag that picks
    // the game over the tutorial.
    harness_->runScene(LevelLoadingScene::createScene({0, 1}));
    ASSERT_GT(stepUntil([this] { return screen<GameScene>() != nullptr; }), 0);
}

TEST_F(ScreensTest, TutorialStepsComeInOrderThenTheGameStarts) {
    harness_->runScene(TutorialScene::createScene());
    step();
    auto* tutorial = screen<TutorialScene>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(caption(tutorial), "WELCOME");

    // Step 0 needs no input: the opening run has to end by itself within 1200 frames.
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 1; }, 60 * 20), 0);
    EXPECT_EQ(caption(tutorial), "TAP TO JUMP");
    EXPECT_TRUE(tutorial->getIsNinjaFinishRunning());
    step();
    EXPECT_EQ(handsShown(tutorial), 1) << "the hand shows where to tap";

    // With no input the tutorial waits at step 1.
    step(60 * 3);
    EXPECT_EQ(tutorial->getTaskIdx(), 1);
    // The first touch completes the jump. The second comes 20 frames later, and after 60 more the
    // index must be 2, not 3.
    tutorial->onGestureSwipe(SINGLE_TOUCH);
    step(20);
    tutorial->onGestureSwipe(SINGLE_TOUCH);  // a second jump does not advance twice
    step(60);
    EXPECT_EQ(tutorial->getTaskIdx(), 2);
    EXPECT_EQ(caption(tutorial), "TAP THE BUTTON");
    // Another 60 frames without input: step 2 waits for the player just as step 1 does.
    step(60);
    EXPECT_EQ(tutorial->getTaskIdx(), 2);

    // The weapon button is picked out by its local z order of 101, so changing that value in the
    // tutorial means changing it here.
    ve::Node* basic = nullptr;
    for (ve::Node* child : tutorial->getChildren())
        if (child->getLocalZOrder() == 101) basic = child;
    ASSERT_NE(basic, nullptr);
    tapNode(basic);
    // One frame more than a second at 60 frames a second.
    step(61);
    EXPECT_EQ(tutorial->getTaskIdx(), 3);
    EXPECT_EQ(caption(tutorial), "TAP 3 TIMES");

    step(50);  // the weapon buttons slide in
    // The handler is called directly with no sender, so no button has to be found. One call is
    // enough to reach step 4 within 150 frames, though the caption asks for three taps.
    tutorial->onWeaponFire(nullptr);
    step(150);
    EXPECT_EQ(tutorial->getTaskIdx(), 4);
    EXPECT_EQ(caption(tutorial), "GOOD JOB!");
    // The remaining steps run without input, and the game must follow within 240 frames.
    ASSERT_GT(stepUntil([this] { return screen<GameScene>() != nullptr; }, 60 * 4), 0);
}

TEST_F(ScreensTest, TheTutorialTakesTheLevelsKeys) {
    harness_->runScene(TutorialScene::createScene());
    step();
    auto* tutorial = screen<TutorialScene>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 1; }, 60 * 20), 0);
    ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
    // Press and release are queued together with no frame between them, so a key tapped within one
    // frame must count. The caller does the stepping.
    auto key = [&](ve::KeyCode code) {
        events->queueKeyPressed(code);
        events->queueKeyReleased(code);
    };
    key(ve::KeyCode::SPACE);  // jump
    step();
    // The caption names the keys once the keyboard is in use.
    EXPECT_EQ(caption(tutorial), "PRESS SPACE TO JUMP");
    EXPECT_EQ(handsShown(tutorial), 0) << "no hand tapping the screen for a key";
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 2; }, 120), 0);
    EXPECT_EQ(caption(tutorial), "PRESS F TO SHOOT");
    step(30);  // the plain weapon button is there
    key(ve::KeyCode::KEY_F);
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 3; }, 120), 0);
    EXPECT_EQ(caption(tutorial), "PRESS 1 3 TIMES");
    step(50);  // the weapon buttons slide in
    // Hidden hands count here too, unlike in handsShown: the check is that only one such node
    // exists, not that only one is visible.
    int hands = 0;
    for (ve::Node* child : tutorial->getChildren()) hands += child->getName() == "ACTION_GUIDE_SPRITE";
    EXPECT_EQ(hands, 1) << "one hand, at the button the caption means";
    // The caption names key 1 but key 2 is pressed, so the step also accepts another weapon's key.
    key(ve::KeyCode::KEY_2);
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 4; }, 60 * 3), 0);
    EXPECT_TRUE(tutorial->getIsSuperWeaponComplete());
}

TEST_F(ScreensTest, AKeyDuringTheWelcomeIsKeptForTheFirstStep) {
    harness_->runScene(TutorialScene::createScene());
    step();
    auto* tutorial = screen<TutorialScene>();
    ASSERT_NE(tutorial, nullptr);
    ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
    events->queueKeyPressed(ve::KeyCode::SPACE);
    events->queueKeyReleased(ve::KeyCode::SPACE);
    step(2);
    // No jump during the opening run, but the key is not lost: the first step ends by itself
    // a second after the run.
    EXPECT_EQ(tutorial->getTaskIdx(), 0);
    EXPECT_FALSE(tutorial->getIsJumpTaskComplete());
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 1; }, 60 * 20), 0);
    EXPECT_TRUE(tutorial->getIsJumpTaskComplete());
    // No further key is sent. A second is 60 frames, and the limit of 90 leaves 30 to spare.
    ASSERT_GT(stepUntil([tutorial] { return tutorial->getTaskIdx() == 2; }, 90), 0);
}

TEST_F(ScreensTest, BackOnceOnTheTutorialOrTheDailyGiftSaysThatASecondPressLeaves) {
    const struct {
        const char* name;
        // Captureless lambdas convert to plain function pointers, which puts off making each scene
        // until startAt has run in the loop.
        ve::Scene* (*make)();
    } screens[] = {{"tutorial", [] { return TutorialScene::createScene(); }},
                   {"daily gift", [] { return DailyGiftScene::createScene(); }}};
    for (const auto& shown : screens) {
        // Each round finishes with the director ended, so the next one needs a fresh start.
        startAt(ve::Size(1920, 1080));
        harness_->runScene(shown.make());
        step();
        harness_->pressBack();
        harness_->releaseBack();
        step();
        ve::Node* note = harness_->findByName(BACK_AGAIN_NOTE_NAME);
        ASSERT_NE(note, nullptr) << shown.name;
        bool says = false;
        for (ve::Node* child : note->getChildren())
            if (auto* label = dynamic_cast<ve::Label*>(child)) says = label->getString() == BACK_AGAIN_TEXT;
        EXPECT_TRUE(says) << shown.name;
        EXPECT_FALSE(harness_->director()->isEnded()) << shown.name;
        // Gone when a second press would no longer count; a press within it still leaves.
        step(61);
        EXPECT_EQ(harness_->findByName(BACK_AGAIN_NOTE_NAME), nullptr) << shown.name;
        // The first press has lapsed, so this one counts as a first press again. The one 10 frames
        // later falls within its time and ends the game.
        harness_->pressBack();
        harness_->releaseBack();
        step(10);
        harness_->pressBack();
        harness_->releaseBack();
        step();
        EXPECT_TRUE(harness_->director()->isEnded()) << shown.name;
    }
}

TEST_F(ScreensTest, TheDailyGiftSaysWhatItGivesAndWhichDay) {
    harness_->runScene(DailyGiftScene::createScene());
    step();
    std::vector<std::string> texts;
    // Only the screen's own labels are gathered. The balance sits deeper, inside the coin box, and
    // stays out of the list.
    for (ve::Node* child : screen<DailyGiftScene>()->getChildren())
        if (auto* label = dynamic_cast<ve::Label*>(child)) texts.push_back(label->getString());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "DAY 1 \u00b7 +500"), texts.end());
    // A second day is tried directly, so that a fixed "DAY 1" could not pass.
    EXPECT_EQ(DailyGiftScene::giftWords(3, 500), "DAY 3 \u00b7 +500");
}
